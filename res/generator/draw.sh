#!/usr/bin/env bash
# Builds the picture generator and redraws the pictures of res/ (see DrawPictures.cpp).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$here/DrawPictures.cpp" "$here/ShellPictures.cpp" -o "$work/draw-pictures" \
  $(pkg-config --cflags --libs Qt6Widgets)
QT_QPA_PLATFORM=offscreen "$work/draw-pictures" "$here/.."

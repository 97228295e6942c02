#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the normal build, then the
# sanitizer build of the engine and its fuzz-style tests.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
BUILD_DIR="$here/build" bash "$here/scripts/build.sh"
ctest --test-dir "$here/build" --output-on-failure --parallel "$(nproc)"

BUILD_DIR="$here/build-sanitize" bash "$here/scripts/build.sh" -DDBFREC_SANITIZE=ON -DDBFREC_BUILD_UI=OFF
ctest --test-dir "$here/build-sanitize" --output-on-failure --parallel "$(nproc)" -L sanitize

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the application.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bash "$here/scripts/install-deps.sh"
bash "$here/scripts/build.sh"
app="${BUILD_DIR:-$here/build}/app/dorvane"
if [ ! -x "$app" ]; then
  echo "The application window is not built yet: only the table engine and its tools exist so far." >&2
  exit 1
fi
exec "$app" "$@"

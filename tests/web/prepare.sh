#!/usr/bin/env bash
# Builds the web preset (or $STALL_WEB_BUILD) and installs the test runner's one package, when either is out of date.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${STALL_WEB_BUILD:-build/web}"
if [ "$(realpath -m "$build")" = "$(realpath -m build/web)" ]; then
  cmake --preset web >/dev/null
  cmake --build --preset web
else
  NODE_PATH=/usr/share/nodejs cmake --build "$build"
fi
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
fi

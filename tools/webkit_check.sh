#!/usr/bin/env bash
# The phone build in WebKit (WebKitGTK's MiniBrowser through WebKitWebDriver, on a virtual screen):
# title, a first tap into the game, taps that save money, a reload that continues. Runs the check
# RUNS times (default 5) and prints how many passed; exits 1 when any run failed.
# Not a ctest: WebKitGTK's WebDriver now and then refuses an action or a script right after a page
# load (an empty error, or "Could not parse script result"); on a quiet machine most runs pass, on
# a busy one (parallel builds) most fail, for no fault of the game.
# usage: tools/webkit_check.sh [RUNS]   (builds nothing: run cmake --build --preset web first)
set -uo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
command -v WebKitWebDriver >/dev/null || { echo "webkit_check: WebKitWebDriver missing (run scripts/setup)"; exit 2; }
[ -f build/web/dist/stallstream.wasm ] || { echo "webkit_check: build/web/dist missing (cmake --build --preset web)"; exit 2; }
[ -d node_modules/selenium-webdriver ] || { echo "webkit_check: selenium-webdriver missing (npm ci)"; exit 2; }
passed=0
for i in $(seq 1 "$runs"); do
  log="$(mktemp)"
  if node --test tools/webkit_check.mjs >"$log" 2>&1; then
    passed=$((passed + 1))
    echo "run $i: ok ($(grep -o 'WebKit saw: .*' "$log" | head -1))"
  else
    echo "run $i: FAILED"
    grep -E "error:|timed out" "$log" | head -3 | sed 's/^/  /'
  fi
  rm -f "$log"
done
echo "webkit_check: $passed of $runs runs passed"
[ "$passed" -eq "$runs" ]

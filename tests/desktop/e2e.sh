#!/usr/bin/env bash
# The desktop game end to end under Xvfb: a real window, real input events, a screenshot and the
# SQLite save read back with the sqlite3 client. Usage: e2e.sh STALLSTREAM_BINARY OUTPUT_DIR
set -euo pipefail
game="$1"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"
save="$out/e2e-save.db"
rm -f "$save" "$save-wal" "$save-shm" "$out"/e2e-*.png
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

run() {
  xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --save "$save" --size 1280x720 --script "$1" --screenshot "$2" --exit >"$out/e2e.log" 2>&1 ||
    { echo "the game failed on $1:"; grep -v "Save Long" "$out/e2e.log" | tail -20; exit 1; }
}

money() { sqlite3 "$save" "select value from kv where key = 'db_money_count'"; }

check_picture() {
  local size spread
  size=$(identify -format "%wx%h" "$1")
  [ "$size" = "1280x720" ] || { echo "screenshot $1 is $size, expected the 16:9 window 1280x720"; exit 1; }
  # A blank or single-colour frame has almost no spread of brightness.
  spread=$(convert "$1" -colorspace Gray -format "%[fx:standard_deviation]" info:)
  awk -v s="$spread" 'BEGIN { exit !(s > 0.05) }' || { echo "screenshot $1 looks blank (spread $spread)"; exit 1; }
}

run "$here/first_run.sim" "$out/e2e-first.png"
check_picture "$out/e2e-first.png"
first=$(money)
[ "$first" -gt 10000 ] || { echo "the save holds $first won after the first run, expected more than 10000"; exit 1; }

sed "s/MONEY/$first/g" "$here/second_run.sim" >"$out/e2e-second.sim"
run "$out/e2e-second.sim" "$out/e2e-second.png"
check_picture "$out/e2e-second.png"
[ "$(money)" -gt "$first" ] || { echo "the save holds $(money) won after the second run, expected more than $first"; exit 1; }
[ "$(sqlite3 "$save" 'pragma integrity_check')" = "ok" ] || { echo "the save is damaged"; exit 1; }
echo "1 passed, 0 failed"

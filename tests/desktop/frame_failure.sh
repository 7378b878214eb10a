#!/usr/bin/env bash
# A failure inside a frame of the desktop game, under Xvfb: a layout whose picture path climbs out
# of the asset folder. The game must keep running, show the failure on its banner, exit normally
# and keep its save. Usage: frame_failure.sh STALLSTREAM_BINARY OUTPUT_DIR
set -euo pipefail
game="$1"
out="$2"
repo="$(cd "$(dirname "$0")/../.." && pwd)"
rm -rf "$out"
mkdir -p "$out/assets/layouts"
for folder in Json anims sounds sprites; do ln -s "$repo/assets/$folder" "$out/assets/$folder"; done
for layout in "$repo"/assets/layouts/*; do ln -s "$layout" "$out/assets/layouts/"; done
rm "$out/assets/layouts/StartScene.json"
sed 's#"UI/title_logo"#"UI/../../title_logo"#' "$repo/assets/layouts/StartScene.json" >"$out/assets/layouts/StartScene.json"
grep -q '"UI/../../title_logo"' "$out/assets/layouts/StartScene.json" || { echo "the title layout has no title_logo picture to break"; exit 1; }
printf 'frames 5\n' >"$out/frames.sim"

save="$out/save.db"
sqlite3 "$save" "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;
  INSERT INTO kv VALUES('game_nth', 2, 1), ('game_nth_init_ok_1', 3, 1), ('db_money_count', 1, 987654321),
  ('db_curr_stage_id', 2, 4)"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" STALL_ASSETS="$out/assets"
code=0
xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --save "$save" --size 1280x720 --script "$out/frames.sim" \
  --screenshot "$out/banner.png" --exit >"$out/game.log" 2>&1 || code=$?
[ "$code" -eq 0 ] || { echo "the game ended with $code:"; tail -5 "$out/game.log"; exit 1; }
grep -q 'frame failed: resource path "sprites/UI/../../title_logo" climbs out' "$out/game.log" ||
  { echo "the failure was not reported:"; tail -5 "$out/game.log"; exit 1; }
[ "$(grep -c 'frame failed' "$out/game.log")" -eq 1 ] || { echo "the same failure was reported more than once"; exit 1; }
# The banner is a wide dark-red band across the bottom of the window.
red=$(convert "$out/banner.png" -crop 1280x60+0+640 -resize 1x1 -format "%[fx:int(255*r)] %[fx:int(255*g)]" info:)
read -r r g <<<"$red"
[ "$r" -gt 100 ] && [ "$g" -lt 60 ] || { echo "no error banner on the screenshot (bottom band $red)"; exit 1; }
[ "$(sqlite3 "$save" "select value from kv where key = 'db_money_count'")" = "987654321" ] ||
  { echo "the save lost its money"; exit 1; }
[ "$(sqlite3 "$save" 'pragma integrity_check')" = "ok" ] || { echo "the save is damaged"; exit 1; }
echo "1 passed, 0 failed"

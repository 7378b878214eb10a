#!/usr/bin/env bash
# A read-only save in the desktop game, under Xvfb, as an unprivileged user (root may write any
# file, so as root the game runs as user 65534 through setpriv): the game must say why in a message
# box of its own, keep the save byte for byte where it is and move nothing aside.
# Usage: save_refused.sh STALLSTREAM_BINARY OUTPUT_DIR
set -euo pipefail
game="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out/saves"
save="$out/saves/save.db"
sqlite3 "$save" "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;
  INSERT INTO kv VALUES('game_nth', 2, 1), ('game_nth_init_ok_1', 3, 1), ('db_money_count', 1, 987654321),
  ('db_curr_stage_id', 2, 6)"
before=$(sha256sum "$save" | cut -d' ' -f1)
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$out"
  as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 444 "$save"

export SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" HOME="$out"
# The box waits for the player; the script finds it among the screen's windows, photographs the
# screen and ends the game.
xvfb-run -a -f "$out/Xauthority" -s "-screen 0 1280x800x24" bash -c '
  chmod a+r "$XAUTHORITY"
  setsid "$@" >"'"$out"'/game.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 100); do
    xwininfo -root -tree >"'"$out"'/windows.txt" 2>/dev/null || true
    grep -q "저장 파일" "'"$out"'/windows.txt" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  sleep 0.5
  import -window root "'"$out"'/box.png" || true
  # The box runs in a child of the game: end the whole group the game leads.
  kill -KILL -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
' _ "${as_player[@]}" "$game" --save "$save" --size 1280x720

grep -q "저장 파일" "$out/windows.txt" ||
  { echo "no message box on the screen; windows:"; cat "$out/windows.txt"; tail -5 "$out/game.log"; exit 1; }
grep -q "save.db: is read-only" "$out/game.log" || { echo "the reason was not given:"; tail -5 "$out/game.log"; exit 1; }
[ "$(sha256sum "$save" | cut -d' ' -f1)" = "$before" ] || { echo "the save was changed"; exit 1; }
[ "$(ls "$out/saves")" = "save.db" ] || { echo "files beside the save:"; ls "$out/saves"; exit 1; }
# The box is drawn: the screen is no longer one flat colour.
spread=$(convert "$out/box.png" -colorspace gray -format "%[fx:standard_deviation]" info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.01) }' || { echo "the screenshot shows no box (spread $spread)"; exit 1; }
echo "1 passed, 0 failed"

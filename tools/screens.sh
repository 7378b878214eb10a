#!/usr/bin/env bash
# Takes the screenshots under docs/screens/ in the desktop build (a real window under Xvfb).
# Usage: tools/screens.sh [BUILD_DIR]   (default build/dev; builds nothing)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/dev}/stallstream"
out="$root/docs/screens"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# shot NAME SETUP: SETUP is a script run in a fresh save; the frame after it is saved as NAME.png.
shot() {
  local name="$1"
  printf '%s\n' "$2" >"$work/$name.sim"
  rm -f "$work/save.db"*
  xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --save "$work/save.db" --size 1280x720 \
    --script "$work/$name.sim" --screenshot "$out/$name.png" --exit >"$work/$name.log" 2>&1 ||
    { echo "screenshot $name failed:"; grep -v "Save Long" "$work/$name.log" | tail -5; return 1; }
  echo "docs/screens/$name.png"
}

into_stage=$'press canvas/StartButton\nframes 2\ntap 6\nframes 10'

shot title 'frames 10'
shot start_cut $'press canvas/StartButton\nframes 10'
shot char_script $'press canvas/StartButton\nframes 2\ntap 3\nframes 10'
shot stage1 "$into_stage"$'\ntap 8\nframes 5'
shot levelup_window "$into_stage"$'\ncall levelupWindow.OpenWindow\nframes 5'
shot mission_window "$into_stage"$'\ncall missionWindow.OpenWindow\nframes 5'
shot ad_question "$into_stage"$'\ncall gameController.OnAdButtonClick\nframes 5'
shot error_message "$into_stage"$'\nstore set db_money_count long 0\ncall levelupWindow.OpenWindow\ncall levelupWindow.OnMainUpgradeClick\nframes 5'

#!/usr/bin/env bash
# Takes the screenshots of the save's windows under docs/screens/ (option window with the save
# buttons, the backup list, the import and restore questions) in the desktop build under Xvfb.
# Usage: tools/save_screens.sh [BUILD_DIR]   (default build/dev; builds nothing)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/dev}/stallstream"
out="$root/docs/screens"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# shot NAME SETUP [SIZE]: SETUP runs in a fresh save in a folder of its own ($dir in SETUP).
shot() {
  local name="$1" size="${3:-1280x720}" dir="$work/$1"
  mkdir -p "$dir"
  printf '%s\n' "${2//\$dir/$dir}" >"$dir/shot.sim"
  xvfb-run -a -s "-screen 0 2560x1440x24" "$game" --save "$dir/save.db" --size "$size" \
    --script "$dir/shot.sim" --screenshot "$out/$name.png" --exit >"$dir/log" 2>&1 ||
    { echo "screenshot $name failed:"; grep -v "Save Long" "$dir/log" | tail -5; return 1; }
  echo "docs/screens/$name.png"
}

# offer_shot NAME: a save with a stage backup beside it is damaged before the game opens it, so the
# title offers the backup (the simulator writes the save and its backup first).
offer_shot() {
  local name="$1" dir="$work/$1"
  mkdir -p "$dir"
  printf '%s\n' 'store set game_nth int 1' 'store set game_nth_init_ok_1 bool true' 'store set db_curr_stage_id int 4' \
    'store set db_money_count long 987654321' 'store backup stage' >"$dir/setup.sim"
  "$(dirname "$game")/stallstream-sim" --save "$dir/save.db" "$dir/setup.sim" >"$dir/setup.log" 2>&1
  printf 'this save was damaged on the way' >"$dir/save.db"
  rm -f "$dir/save.db-wal" "$dir/save.db-shm"
  printf 'frames 10\n' >"$dir/shot.sim"
  xvfb-run -a -s "-screen 0 2560x1440x24" "$game" --save "$dir/save.db" --size 1280x720 \
    --script "$dir/shot.sim" --screenshot "$out/$name.png" --exit >"$dir/log" 2>&1 ||
    { echo "screenshot $name failed:"; grep -v "Save Long" "$dir/log" | tail -5; return 1; }
  echo "docs/screens/$name.png"
}

seen=$'store set is_char_script_done_st01_start bool true\nstore set is_char_script_done_st02_start bool true\nstore set is_char_script_done_st03_start bool true\nstore set is_short_cut_done_start bool true'
into_options=$'press canvas/StartButton\nframes 10\npress canvas/HUD/OptionButton\nframes 3'
# Four backups as a player gathers them: a session, two stage moves and a new playthrough.
backups=$'store set db_money_count long 15200\nstore backup session\nstore set db_money_count long 482300\nstore set db_curr_stage_id int 2\nstore backup stage\nstore set game_nth int 2\nstore set db_curr_stage_id int 1\nstore set db_money_count long 1000000\nstore backup playthrough\nstore set db_curr_stage_id int 3\nstore set db_money_count long 73519000\nstore backup stage'
# A save of playthrough 2 exported into the save's folder, then a fresh game to bring it into.
exported=$'store set db_money_count long 73519000\nstore set db_curr_stage_id int 3\nstore set game_nth int 2\nstore set game_nth_init_ok_2 bool true\nstore export $dir/stallstream-save-20261224-130000.txt\nstore set game_nth int 1\nstore set db_money_count long 10000\nstore set db_curr_stage_id int 1'

shot option_window "$seen"$'\n'"$into_options"$'\nframes 2'
shot option_window_small_phone_740x360 "$seen"$'\n'"$into_options"$'\nframes 2' 740x360
shot backup_list "$seen"$'\n'"$backups"$'\n'"$into_options"$'\npress canvas/Windows/OptionWindow/Window/Box/BackupsButton\nframes 5'
shot backup_list_small_phone_740x360 "$seen"$'\n'"$backups"$'\n'"$into_options"$'\npress canvas/Windows/OptionWindow/Window/Box/BackupsButton\nframes 5' 740x360
shot backup_restore_question "$seen"$'\n'"$backups"$'\n'"$into_options"$'\npress canvas/Windows/OptionWindow/Window/Box/BackupsButton\nframes 3\npress canvas/Windows/BackupWindow/Window/Box/Row03\nframes 5'
shot save_import_question "$seen"$'\n'"$exported"$'\n'"$into_options"$'\npress canvas/Windows/OptionWindow/Window/Box/ImportButton\nframes 5'
shot save_import_refused "$seen"$'\n'"$into_options"$'\npress canvas/Windows/OptionWindow/Window/Box/ImportButton\nframes 5'
offer_shot title_backup_offer_after_damage

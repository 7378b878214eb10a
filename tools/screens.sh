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

# capture NAME SIZE [FLAGS...]: opens the save in $work/NAME, runs its shot.sim, saves the frame after it.
capture() {
  local name="$1" size="$2" dir="$work/$1"
  shift 2
  xvfb-run -a -s "-screen 0 2560x1440x24" "$game" --save "$dir/save.db" --size "$size" "$@" \
    --script "$dir/shot.sim" --screenshot "$out/$name.png" --exit >"$dir/log" 2>&1 ||
    { echo "screenshot $name failed:"; grep -v "Save Long" "$dir/log" | tail -5; return 1; }
  echo "docs/screens/$name.png"
}

# shot NAME SETUP [SIZE] [FLAGS]: SETUP is a script run in a fresh save in a folder of its own ($dir in
# SETUP names it); the frame after it is saved as NAME.png.
# SIZE is the window size (default 1280x720; 2400x1080, 2532x1170 (a 19.5:9 phone), 2520x1080 (21:9)
# 1440x1080 (4:3) and 1180x820 (an iPad's CSS size) check the scenery and the edge-hugging layout; 740x360 is a small phone's CSS size).
# FLAGS (fourth argument) are extra game options, e.g. --dev for the developer panel.
# ONLY="a b" takes just the shots named there (for a quick look after a change).
wanted() { [[ -z "${ONLY:-}" || " $ONLY " == *" $1 "* ]]; }
shot() {
  local name="$1" size="${3:-1280x720}" flags=() dir="$work/$1"
  [[ -n "${4:-}" ]] && read -r -a flags <<<"$4"
  wanted "$name" || return 0
  mkdir -p "$dir"
  printf '%s\n' "${2//\$dir/$dir}" >"$dir/shot.sim"
  capture "$name" "$size" ${flags[@]+"${flags[@]}"}
}

# offer_shot NAME: a save with a stage backup beside it is damaged before the game opens it, so the
# title offers the backup (the simulator writes the save and its backup first).
offer_shot() {
  local name="$1" dir="$work/$1"
  wanted "$name" || return 0
  mkdir -p "$dir"
  printf '%s\n' 'store set game_nth int 1' 'store set game_nth_init_ok_1 bool true' 'store set db_curr_stage_id int 4' \
    'store set db_money_count long 987654321' 'store backup stage' >"$dir/setup.sim"
  "$(dirname "$game")/stallstream-sim" --save "$dir/save.db" "$dir/setup.sim" >"$dir/setup.log" 2>&1
  printf 'this save was damaged on the way' >"$dir/save.db"
  rm -f "$dir/save.db-wal" "$dir/save.db-shm"
  printf 'frames 10\n' >"$dir/shot.sim"
  capture "$name" 1280x720
}

# Stage 1 with its opening script and cuts already seen, so the stage itself shows.
seen=$'store set is_char_script_done_st01_start bool true\nstore set is_short_cut_done_start bool true'
into_stage="$seen"$'\npress canvas/StartButton\nframes 10'
max_money=$'store set db_money_count long 12345678901234567\nstore set db_gem_count long 1234567\nstore set streaming_coupon_count int 2147483647'

shot title 'frames 10'
# The title's questions and its one-OK notice, on the game's popup card.
second=$'store set game_nth int 2\nscene StartScene\nframes 5'
shot title_continue_question "$second"$'\npress canvas/ContinueButton\nframes 5'
shot title_restart_question "$second"$'\npress canvas/RestartButton\nframes 5'
shot title_save_recovered_notice $'store set is_save_recovered bool true\nscene StartScene\nframes 10'
shot start_cut $'press canvas/StartButton\nframes 10'
shot start_cut_04 $'press canvas/StartButton\nframes 2\ncall gameController.shortCutPlayer.OnCutClick\ncall gameController.shortCutPlayer.OnCutClick\ncall gameController.shortCutPlayer.OnCutClick\nframes 5'
shot char_script $'store set is_short_cut_done_start bool true\npress canvas/StartButton\nframes 10'
shot stage1 "$into_stage"$'\ntap 8\nframes 5'
shot hud_max_numbers "$max_money"$'\n'"$into_stage"$'\nframes 5'
shot hud_wide_2400x1080 "$max_money"$'\n'"$into_stage"$'\nframes 5' 2400x1080
shot hud_4x3_1440x1080 "$into_stage"$'\nframes 5' 1440x1080
shot hud_phone_2532x1170 "$max_money"$'\n'"$into_stage"$'\nframes 5' 2532x1170
shot hud_21x9_2520x1080 "$into_stage"$'\nframes 5' 2520x1080
shot hud_small_phone_740x360 "$into_stage"$'\nframes 5' 740x360
shot title_phone_2532x1170 'frames 10' 2532x1170
shot title_4x3_1440x1080 'frames 10' 1440x1080
stage6=$'store set db_curr_stage_id int 6\nstore set stage_main_level_6 int 30\nstore set subscriber_count long 1234567\nstore set is_char_script_done_st06_start bool true'
shot stage6_hud "$stage6"$'\n'"$into_stage"$'\nframes 5'
shot stage6_levelup_window "$stage6"$'\n'"$into_stage"$'\ncall levelupWindow.OpenWindow\nframes 5'
shot booster "$into_stage"$'\nframes 200\npress canvas/HUD/BoosterButtonBox/BoosterButton\nframes 40'
shot levelup_window "$into_stage"$'\ncall levelupWindow.OpenWindow\nframes 5'
# The level-up bars at a quarter (level 10 of 40) and at MAX (level 40, gem level 30).
shot bars_quarter $'store set stage_main_level_1 int 10\n'"$into_stage"$'\ncall levelupWindow.OpenWindow\nframes 5'
shot bars_max $'store set stage_main_level_1 int 40\nstore set gem_level int 30\n'"$into_stage"$'\ncall levelupWindow.OpenWindow\nframes 5'
# Started at 1280x720, then the window is resized: the same screen as a fresh start at that size.
shot resized_4x3 "$into_stage"$'\nframes 5' 1280x720 "--then-size 1440x1080"
shot resized_1900x800 "$into_stage"$'\nframes 5' 1280x720 "--then-size 1900x800"
shot mission_window "$into_stage"$'\ncall missionWindow.OpenWindow\nframes 5'
shot ad_question "$into_stage"$'\ncall gameController.OnAdButtonClick\nframes 5'
shot error_message $'store set db_money_count long 100\n'"$into_stage"$'\ncall levelupWindow.OpenWindow\ncall levelupWindow.OnMainUpgradeClick\nframes 5'
shot notice_message "$into_stage"$'\ncall noticeMessageWindow.SetTitle "토탈 분식 오픈"\ncall noticeMessageWindow.ShowMessage "가게가 토탈 분식으로 바뀌었어요! 수입이 늘어나요."\nframes 5'
shot warning_popup "$into_stage"$'\ncall optionWindow.OnRestartButtonClick\nframes 5'
shot ending_cut "$into_stage"$'\ncall gameController.shortCutPlayer.PlayEndingCuts\nframes 5'
shot loading_panel "$into_stage"$'\ncall gameController.gameUIController.SetLoadingPanelVisible true\nframes 3'

# Shop, employee and buff-employee windows on stage 1 and stage 6, with 100,000,000 won and 30 gems
# so some offers are affordable and some are not.
rich=$'store set db_money_count long 100000000\nstore set db_gem_count long 30'
shot shop_window "$rich"$'\n'"$into_stage"$'\ncall shopWindow.OpenWindow\nframes 5'
# After half a minute of four taps a second: the dearer items and levels say how long until they are paid.
pace=""
for i in $(seq 120); do pace+=$'\ntap\nframes 14'; done
broke=$'store set db_money_count long 0\n'"$into_stage"
shot shop_window_estimate "$broke$pace"$'\ncall shopWindow.OpenWindow\nframes 5'
shot levelup_window_estimate "$broke$pace"$'\ncall levelupWindow.OpenWindow\nframes 5'
shot mission_window_progress "$into_stage$pace"$'\ncall missionWindow.OpenWindow\nframes 5'
shot stage6_shop_window "$rich"$'\n'"$stage6"$'\n'"$into_stage"$'\ncall shopWindow.OpenWindow\nframes 5'
shot employ_window "$rich"$'\n'"$into_stage"$'\ncall employWindow.OpenWindow\nframes 5'
shot stage6_buff_emp_window "$rich"$'\n'"$stage6"$'\n'"$into_stage"$'\ncall buffEmpWindow.OpenWindow\nframes 5'
# The shop's second page; the windows at a small phone's size and at 19.5:9.
shot stage6_shop_window_page2 "$rich"$'\n'"$stage6"$'\n'"$into_stage"$'\ncall shopWindow.OpenWindow\npress canvas/Windows/ShopWindow/Window/Box/Pager/NextButton\nframes 5'
shot shop_window_small_phone_740x360 "$rich"$'\n'"$into_stage"$'\ncall shopWindow.OpenWindow\nframes 5' 740x360
shot stage6_shop_window_phone_2532x1170 "$rich"$'\n'"$stage6"$'\n'"$into_stage"$'\ncall shopWindow.OpenWindow\nframes 5' 2532x1170
shot stage6_phone_2532x1170 "$stage6"$'\n'"$into_stage"$'\nframes 5' 2532x1170
shot stage6_wide_2400x1080 "$stage6"$'\n'"$into_stage"$'\nframes 5' 2400x1080
shot stage6_4x3_1440x1080 "$stage6"$'\n'"$into_stage"$'\nframes 5' 1440x1080

# Every stage's scenery: stall, streamer, employee and props on one floor.
for s in 2 3 4 5 6; do
  shot "stage$s" $'store set db_curr_stage_id int '"$s"$'\nstore set is_char_script_done_st0'"$s"$'_start bool true\n'"$into_stage"$'\ntap 8\nframes 5'
done
# A tablet (4:3, and an iPad's 1.44:1) sees each stage's whole height: more sky above, more pavement below.
for s in 2 3 4 5; do
  shot "stage${s}_4x3_1440x1080" $'store set db_curr_stage_id int '"$s"$'\nstore set is_char_script_done_st0'"$s"$'_start bool true\n'"$into_stage"$'\nframes 5' 1440x1080
done
shot stage1_ipad_1180x820 "$into_stage"$'\nframes 5' 1180x820
# The same windows later on: the stage's employee hired (greyed button); alba upgrading, emo at the top level.
shot employ_window_hired "$rich"$'\nstore set is_mission_clear_st01_employ bool true\n'"$into_stage"$'\ncall employWindow.OpenWindow\nframes 5'
buff_later=$'store set mission_clear_count_employ_alba_01 int 5\nstore set is_mission_clear_employ_alba_01 bool true\nstore set mission_clear_count_employ_emo_01 int 5\nstore set is_mission_clear_employ_emo_01 bool true\nstore set is_mission_clear_employ_emo_02 bool true\nstore set is_mission_clear_employ_emo_03 bool true\nstore set mission_clear_count_employ_emo_03 int 5\nstore set mission_clear_count_employ_delivery_01 int 4'
shot stage6_buff_emp_window_later "$rich"$'\n'"$stage6"$'\n'"$buff_later"$'\n'"$into_stage"$'\ncall buffEmpWindow.OpenWindow\nframes 5'

# An attack on stage 2: the countdown (28 s, from about a second after the start) runs out, the lit avoid
# button waits for a press (half a second); then the failure with the attacker's hit.
stage2=$'store set db_curr_stage_id int 2\nstore set is_char_script_done_st02_start bool true'
shot attack_countdown "$stage2"$'\n'"$into_stage"$'\nwait 26.2'
shot attack "$stage2"$'\n'"$into_stage"$'\nwait 28.8'
# Stage 5 shows its three avoid buttons, numbered in the order they must be pressed.
shot attack_stage5 $'store set db_curr_stage_id int 5\nstore set is_char_script_done_st05_start bool true\n'"$into_stage"$'\nframes 5'
shot attack_fail "$stage2"$'\n'"$into_stage"$'\nwait 30.3'

# The broadcast on stage 6 (main level 30, ten tickets, guests up to level 5 open): the studio before the
# start, the countdown with plates stacked and the level-3 guest speaking, a booster during it, the
# result; the invite window. Then the map on stage 3, the option window (both switches on, then off)
# and the developer panel (only with --dev).
onair=$'store set db_curr_stage_id int 6\nstore set stage_main_level_6 int 30\nstore set subscriber_count long 1234567\nstore set is_char_script_done_st06_start bool true\nstore set streaming_coupon_count int 10\nstore set db_money_count long 100000000000\nstore set guest_open_level int 4'
studio="$onair"$'\n'"$into_stage"$'\npress canvas/HUD/OnAirButton\nframes 5'
on_air="$studio"$'\ncall gameController.OnInviteButtonClick 3\npress canvas/MukbangScreen/StartButton'
shot mukbang_ready "$studio"
shot mukbang_guest_invited "$studio"$'\ncall gameController.OnInviteButtonClick 3\nframes 5'
shot mukbang_countdown "$on_air"$'\ntap 60\nwait 3.2\nframes 2'
shot mukbang_countdown_wide_2400x1080 "$on_air"$'\ntap 60\nwait 6.2\nframes 2' 2400x1080
shot mukbang_booster "$on_air"$'\nframes 30\npress canvas/HUD/BoosterButtonBox/BoosterButton\nframes 40'
shot mukbang_result "$on_air"$'\ntap 200\nwait 18\nframes 5'
shot mukbang_ready_4x3_1440x1080 "$studio" 1440x1080
shot mukbang_result_4x3_1440x1080 "$on_air"$'\ntap 200\nwait 18\nframes 5' 1440x1080
shot mukbang_countdown_phone_2532x1170 "$on_air"$'\ntap 60\nwait 6.2\nframes 2' 2532x1170
shot mukbang_ready_small_phone_740x360 "$studio" 740x360
shot invite_window "$studio"$'\npress canvas/MukbangScreen/InviteButton\nframes 5'
shot invite_window_small_phone_740x360 "$studio"$'\npress canvas/MukbangScreen/InviteButton\nframes 5' 740x360
shot map_window $'store set db_curr_stage_id int 3\nstore set is_char_script_done_st03_start bool true\n'"$into_stage"$'\ncall mapWindow.OpenWindow\nframes 5'
shot option_window "$into_stage"$'\npress canvas/HUD/OptionButton\nframes 5'
shot option_window_off "$into_stage"$'\npress canvas/HUD/OptionButton\npress canvas/Windows/OptionWindow/Window/Box/SoundButton\npress canvas/Windows/OptionWindow/Window/Box/AutoClickButton\nframes 5'
shot dev_panel "$into_stage"$'\ncall gameSceneTest.ShowTestPanel\nframes 5' 1280x720 --dev
# Shop things in the scenery: the speaker on stage 1 (with the employee's empty balloon) and the umbrella on stage 2.
shot stage1_speaker_balloon $'store set is_mission_clear_Speaker bool true\n'"$into_stage"$'\nframes 5\ncall gameController.gameActionController.OnEmployCharTouched\nframes 10'
shot stage2_umbrella "$stage2"$'\nstore set is_mission_clear_sell_umbrella bool true\n'"$into_stage"$'\nframes 5'
# Stage 6 with the buff employees hired, every menu food added and the total-bunsik storefront.
s6_full=$'store set mission_clear_count_employ_alba_01 int 3\nstore set mission_clear_count_employ_emo_01 int 2\nstore set mission_clear_count_employ_delivery_01 int 1\nstore set is_mission_clear_shop_level_up bool true'
for i in 1 2 3 4 5 6 7; do s6_full+=$'\nstore set is_mission_clear_add_menu_0'"$i"$' bool true'; done
shot stage6_full "$stage6"$'\n'"$s6_full"$'\n'"$into_stage"$'\nwait 2'

# Every window and message at a small phone's CSS size (the smallest text and buttons a player meets).
small=740x360
shot levelup_window_small_phone_740x360 "$into_stage"$'\ncall levelupWindow.OpenWindow\nframes 5' $small
shot mission_window_small_phone_740x360 "$into_stage"$'\ncall missionWindow.OpenWindow\nframes 5' $small
shot employ_window_small_phone_740x360 "$rich"$'\n'"$into_stage"$'\ncall employWindow.OpenWindow\nframes 5' $small
shot stage6_buff_emp_window_small_phone_740x360 "$rich"$'\n'"$stage6"$'\n'"$into_stage"$'\ncall buffEmpWindow.OpenWindow\nframes 5' $small
shot stage6_shop_window_small_phone_740x360 "$rich"$'\n'"$stage6"$'\n'"$into_stage"$'\ncall shopWindow.OpenWindow\nframes 5' $small
shot map_window_small_phone_740x360 $'store set db_curr_stage_id int 3\nstore set is_char_script_done_st03_start bool true\n'"$into_stage"$'\ncall mapWindow.OpenWindow\nframes 5' $small
shot option_window_small_phone_740x360 "$into_stage"$'\npress canvas/HUD/OptionButton\nframes 5' $small
shot warning_popup_small_phone_740x360 "$into_stage"$'\ncall optionWindow.OnRestartButtonClick\nframes 5' $small
shot ad_question_small_phone_740x360 "$into_stage"$'\ncall gameController.OnAdButtonClick\nframes 5' $small
shot notice_message_small_phone_740x360 "$into_stage"$'\ncall noticeMessageWindow.SetTitle "토탈 분식 오픈"\ncall noticeMessageWindow.ShowMessage "가게가 토탈 분식으로 바뀌었어요! 수입이 늘어나요."\nframes 5' $small

# The save's windows: the option window with the save buttons, the backup list, the import and restore
# questions, and the title offering a backup after the save was damaged.
save_seen=$'store set is_char_script_done_st01_start bool true\nstore set is_char_script_done_st02_start bool true\nstore set is_char_script_done_st03_start bool true\nstore set is_short_cut_done_start bool true'
into_options=$'press canvas/StartButton\nframes 10\npress canvas/HUD/OptionButton\nframes 3'
# Four backups as a player gathers them: a session, two stage moves and a new playthrough.
backups=$'store set db_money_count long 15200\nstore backup session\nstore set db_money_count long 482300\nstore set db_curr_stage_id int 2\nstore backup stage\nstore set game_nth int 2\nstore set db_curr_stage_id int 1\nstore set db_money_count long 1000000\nstore backup playthrough\nstore set db_curr_stage_id int 3\nstore set db_money_count long 73519000\nstore backup stage'
# A save of playthrough 2 exported into the save's folder, then a fresh game to bring it into.
exported=$'store set db_money_count long 73519000\nstore set db_curr_stage_id int 3\nstore set game_nth int 2\nstore set game_nth_init_ok_2 bool true\nstore export $dir/stallstream-save-20261224-130000.txt\nstore set game_nth int 1\nstore set db_money_count long 10000\nstore set db_curr_stage_id int 1'

shot backup_list "$save_seen"$'\n'"$backups"$'\n'"$into_options"$'\npress canvas/Windows/OptionWindow/Window/Box/BackupsButton\nframes 5'
shot backup_list_small_phone_740x360 "$save_seen"$'\n'"$backups"$'\n'"$into_options"$'\npress canvas/Windows/OptionWindow/Window/Box/BackupsButton\nframes 5' 740x360
shot backup_restore_question "$save_seen"$'\n'"$backups"$'\n'"$into_options"$'\npress canvas/Windows/OptionWindow/Window/Box/BackupsButton\nframes 3\npress canvas/Windows/BackupWindow/Window/Box/Row03\nframes 5'
shot save_import_question "$save_seen"$'\n'"$exported"$'\n'"$into_options"$'\npress canvas/Windows/OptionWindow/Window/Box/ImportButton\nframes 5'
shot save_import_refused "$save_seen"$'\n'"$into_options"$'\npress canvas/Windows/OptionWindow/Window/Box/ImportButton\nframes 5'
offer_shot title_backup_offer_after_damage

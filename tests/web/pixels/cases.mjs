// Game states drawn by both renderers, as scripts of the simulator's language (as in tools/screens.sh).
// Each starts with a seed so random draws (money effects, guests) replay alike on both sides.
const seen = 'store set is_char_script_done_st01_start bool true\nstore set is_short_cut_done_start bool true';
const intoStage = `${seen}\npress canvas/StartButton\nframes 10`;
const rich = 'store set db_money_count long 100000000\nstore set db_gem_count long 30';
// The speaker is bought: its shop row shows as done.
const speakerBought = 'store set is_mission_clear_Speaker bool true';
const onAir = [
  'store set db_curr_stage_id int 6', 'store set stage_main_level_6 int 30', 'store set subscriber_count long 1234567',
  'store set is_char_script_done_st06_start bool true', 'store set streaming_coupon_count int 10',
  'store set db_money_count long 100000000000', 'store set guest_open_level int 4',
  intoStage, 'press canvas/HUD/OnAirButton', 'frames 5',
  'call gameController.OnInviteButtonClick 3', 'press canvas/MukbangScreen/StartButton',
].join('\n');

export const HUD = `seed 11\n${intoStage}\nframes 5`;
export const RESTART_WARNING = `seed 11\n${intoStage}\ncall optionWindow.OnRestartButtonClick\nframes 5`;
export const SHOP_WINDOW = `seed 11\n${rich}\n${speakerBought}\n${intoStage}\ncall shopWindow.OpenWindow\nframes 5`;

// The level-up window's bars: the main one at a quarter (level 10 of 40), the gem one at MAX.
export const LEVELUP_BARS = `seed 11\n${rich}\nstore set stage_main_level_1 int 10\nstore set gem_level int 30\n${intoStage}\ncall levelupWindow.OpenWindow\nframes 5`;

// A file name wider than the error window's line: broken after the last character that fits, the
// same on both sides (the desktop used to run it out of the window, the page to wrap it).
export const LONG_WORD = `seed 11\n${intoStage}\ncall saveTransfer.OnFilePicked "stallstreamsavefrommyoldphonekeptsincethefirststage20261224backup.json" "x"\nframes 5`;

export const CASES = [
  { name: 'stage1_hud', script: `seed 11\n${intoStage}\ntap 8\nframes 5` },
  { name: 'shop_window', script: SHOP_WINDOW },
  { name: 'restart_warning', script: RESTART_WARNING },
  { name: 'mukbang_countdown', script: `seed 11\n${onAir}\ntap 60\nwait 3.2\nframes 2` },
  { name: 'levelup_bars', script: LEVELUP_BARS },
  { name: 'long_word', script: LONG_WORD },
];

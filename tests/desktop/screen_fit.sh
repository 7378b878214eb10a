#!/usr/bin/env bash
# The desktop window fits the screen it is given, under Xvfb without a window manager:
#  - resized from 1280x720 to 4:3 and to 1900x800, the window shows what a fresh start at that size
#    shows (the same frame of the same seeded script, compared pixel by pixel);
#  - --fullscreen covers the whole display with the whole frame (what X shows is the game's frame).
# Usage: screen_fit.sh STALLSTREAM_BINARY OUTPUT_DIR
set -euo pipefail
game="$1"
out="$2"
mkdir -p "$out"
rm -f "$out"/fit-*
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

seen=$'seed 11\nstore set is_char_script_done_st01_start bool true\nstore set is_short_cut_done_start bool true'
stage="$seen"$'\npress canvas/StartButton\nframes 10'
# The last frames of the fresh run match the frames the resized one runs after its resize.
printf '%s\n' "$stage" >"$out/fit-stage.sim"
printf '%s\nframes 40\n' "$stage" >"$out/fit-stage-settled.sim"

play() {  # NAME SIZE [FLAGS...]
  local name="$1" size="$2"
  shift 2
  rm -f "$out/fit-$name.db"*
  xvfb-run -a -s "-screen 0 2560x1440x24" "$game" --save "$out/fit-$name.db" --size "$size" --still "$@" \
    --screenshot "$out/fit-$name.png" --exit >"$out/fit-$name.log" 2>&1 ||
    { echo "the game failed ($name):"; grep -v "Save Long" "$out/fit-$name.log" | tail -20; exit 1; }
}

# Pixels differing by more than 10 % in some channel, as a share of the picture.
differing() {
  local ae total
  ae=$(compare -metric AE -fuzz 10% "$1" "$2" null: 2>&1 >/dev/null | awk '{print $1 + 0}') || true
  total=$(identify -format "%[fx:w*h]" "$1")
  awk -v a="$ae" -v t="$total" 'BEGIN { printf "%.4f", a / t }'
}

failed=0
for size in 1440x1080 1900x800; do
  play "fresh-$size" "$size" --script "$out/fit-stage-settled.sim"
  play "resized-$size" 1280x720 --script "$out/fit-stage.sim" --then-size "$size"
  got=$(identify -format "%wx%h" "$out/fit-resized-$size.png")
  [ "$got" = "$size" ] || { echo "resized to $size the window drew $got"; failed=1; continue; }
  share=$(differing "$out/fit-fresh-$size.png" "$out/fit-resized-$size.png")
  echo "resized to $size: $share of the pixels differ from a fresh start at that size"
  # A stale fit moves or scales most of the screen; what is left is a glyph edge here and there.
  awk -v s="$share" 'BEGIN { exit !(s < 0.005) }' || { echo "  too many (limit 0.005): see $out/fit-*-$size.png"; failed=1; }
done

# Full screen on a 1600x900 display with no window manager: the whole display shows the game.
printf 'seed 11\nframes 30\n' >"$out/fit-full.sim"
xvfb-run -a -s "-screen 0 1600x900x24" bash -c '
  "$1" --save "$2/fit-full.db" --fullscreen --still --script "$2/fit-full.sim" --screenshot "$2/fit-full.png" >"$2/fit-full.log" 2>&1 &
  pid=$!
  for _ in $(seq 1 600); do [ -s "$2/fit-full.png" ] && break; sleep 0.1; done
  sleep 0.5
  import -window root "$2/fit-full-display.png" || true
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true' _ "$game" "$out"
if [ ! -s "$out/fit-full.png" ] || [ ! -s "$out/fit-full-display.png" ]; then
  echo "full screen: no picture"; tail -20 "$out/fit-full.log"; failed=1
else
  got=$(identify -format "%wx%h" "$out/fit-full.png")
  [ "$got" = "1600x900" ] || { echo "full screen on a 1600x900 display drew $got"; failed=1; }
  share=$(differing "$out/fit-full.png" "$out/fit-full-display.png")
  echo "full screen: $share of the display differs from the game's frame"
  awk -v s="$share" 'BEGIN { exit !(s < 0.02) }' || { echo "  too many (limit 0.02): see $out/fit-full*.png"; failed=1; }
fi
[ "$failed" = 0 ] && echo "passed" || exit 1

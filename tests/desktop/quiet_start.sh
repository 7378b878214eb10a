#!/usr/bin/env bash
# A player's first start on a machine without a sound card, under Xvfb: stderr holds the game's own
# one-line warning and nothing else (none of the ALSA library's probe lines before it).
# ALSA_CARD names a card that exists nowhere, so ALSA fails the same way on any machine.
# Usage: quiet_start.sh STALLSTREAM_BINARY OUTPUT_DIR
set -euo pipefail
game="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
printf 'frames 10\n' >"$out/start.sim"

# HOME without an .asoundrc, so only the system's ALSA configuration is read.
export SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard HOME="$out" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --save "$out/save.db" --size 1280x720 \
  --script "$out/start.sim" --exit 2>"$out/stderr.txt" >/dev/null ||
  { echo "the game failed to start:"; tail -20 "$out/stderr.txt"; exit 1; }

expected="warning: no sound device, the game plays silently (ALSA: Couldn't open audio device: No such device)"
if [ "$(cat "$out/stderr.txt")" != "$expected" ]; then
  echo "a first start without a sound card should print only:"
  echo "  $expected"
  echo "it printed:"
  sed 's/^/  /' "$out/stderr.txt"
  exit 1
fi
echo "1 passed, 0 failed"

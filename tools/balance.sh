#!/bin/sh
# Regenerates docs/balance/: the pacing table of every player model on the shipped tables and the
# typical player's chart, and fails when a model breaks one of its pacing bounds.
# Usage: tools/balance.sh   (SIM=path/to/stallstream-sim to use a simulator already built)
set -eu
cd "$(dirname "$0")/.."
if [ -z "${SIM:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build build/release --target stallstream-sim >/dev/null
  SIM=build/release/stallstream-sim
fi
out=docs/balance
mkdir -p "$out"
tmp="$out/README.md.tmp"
status=0
{
  cat <<'TEXT'
# Balance report

Made by `tools/balance.sh` from the shipped tables (`tools/make_starter_tables.py` writes them);
do not edit by hand. Each model plays five playthroughs headless with `stallstream-sim balance`
(seed 1), through the game controller's real operations on an in-memory save store.

Player models:

- `typical`: 5 taps a second without a break; buys the purchase with the best tap income per won
  (main levels, shop items, buff employees, gem-luck levels valued at the exchange rate of their
  gems), hires the stage's employee as soon as it may, presses the booster whenever it has one,
  watches an advert every 10 minutes, misses every tenth attack, and on stage 6 goes on air
  whenever a broadcast is ready, inviting the best guest it can afford (buying missing tickets
  with gems). Gems go to the employee, then to mukbang levels; boosters are never bought.
- `casual`: 3 taps a second in 10-minute sittings (each sitting starts the game scene anew), buys
  the cheapest thing it can afford, watches no advert, misses every fourth attack.
- `fast`: 8 taps a second, never misses an attack, an advert every 10 minutes, and spends the gems
  it does not need on boosters.

What is the game's own and what is modelled:

- The game's own rules, called as the buttons call them: taps (`OnFingerClickerDown`/`Up`),
  level-ups, shop items, employees and buff employees, the booster (`HandleBoosterClick` and its
  taps), the advert reward (`OnAdResult(FINISHED)`), attack outcomes (`OnAttackTime`,
  `OnAvoidFail`, `OnAvoidSuccess`, with the penalty and guard pause on the real game timer),
  broadcasts (`OnOnAirButtonClick`, `OnInviteButtonClick`, `HandleMukbangStartClick`,
  `HandleMukbangExit`, the cool time on the real mukbang timer, `CalcPoint`), the move to the next
  stage (the three next-stage operations and a new game scene) and the next playthrough
  (`GameLogics::InitGameNth`, as the title scene's continue).
- Modelled, because the bare game scene has no display objects: the attack countdown (the stage's
  `guard_time` of game-timer time; avoiding takes 0.5 s per avoid button plus 0.5 s), the booster's
  100 ticks, the broadcast plates (eating taps over 18 s divided by the mukbang level's taps per
  plate) and the subscriber step of the countdown's end, replayed with the controller's own
  `CalcPoint` and `CalcNewSubCount`.
- Not modelled: time spent in windows, scripts and cut scenes; an advert is 15 s away from the
  stall and always finishes; taps come at a steady rate; the idle auto-click is not used.

"Longest wait" is the longest stretch with nothing affordable: no level, item, employee or (with
every mission done) the next stage that the money and gems would pay for.

Each model's pacing bounds and their verdict follow its table; `stallstream-sim balance --model M
--check` exits non-zero naming each bound that broke, and the tests run it for every model.

TEXT
  echo "## Typical player"
  echo
  echo "![Money and tap income over each stage of playthrough 1](typical.svg)"
  echo
  "$SIM" balance --model typical --chart "$out/typical.svg" --check || status=1
  echo
  echo "## Other players"
  echo
  "$SIM" balance --model casual --check || status=1
  echo
  "$SIM" balance --model fast --check || status=1
} > "$tmp"
mv "$tmp" "$out/README.md"
if [ "$status" -ne 0 ]; then
  echo "tools/balance.sh: a player model breaks a pacing bound; see the FAILED lines in $out/README.md" >&2
fi
exit "$status"

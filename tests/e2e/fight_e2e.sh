#!/usr/bin/env bash
# A fight as a player meets it: a saved game is changed so that the ship's
# sector holds one pirate and five police ships, loaded with L, attacked with
# C and stepped with the space bar until the fight ends; the screen shows the
# outcome and a save made afterwards holds it.
source "$(dirname "$0")/e2e_lib.sh"

CELL=$(((30 * 35 + 29) * 14))  # the start sector, (30,29), in the file's grid
PIRATES=$((CELL + 2))
POLICE=$((CELL + 3))
NEUTRALS=$((CELL + 4))
SHIP_STATS=3148740          # after the 51 grids
SHIP_CREDITS=3148841

start_display
start_play_and_save

int_put "$save" "$PIRATES" 1
int_put "$save" "$POLICE" 5
int_put "$save" "$NEUTRALS" 0
int_put "$save" $((SHIP_STATS + 3)) 6  # defences
key l
expect_text "GAME LOADED" 275 423
expect_text "Heavy Armor/Heavy Shield (6)" 10 40

key c
expect_text "SHIP to SHIP COMBAT" 275 423

play_out_fight
outcome="$FIGHT_OUTCOME"
cp "$WORK/screen.png" "$WORK/end.png"

key s
expect_text "GAME SAVED" 275 423
credits="$(int_at "$save" "$SHIP_CREDITS")"
class="$(int_at "$save" $((SHIP_STATS + 1)))"
pirates="$(int_at "$save" "$PIRATES")"
if [ "$outcome" = won ]; then
  [ "$class" -eq 2 ] || fail "the ship class in the file is $class after a won fight"
  "$CHECK" "$WORK/end.png" text "No Ships Are Attacking Bounty/Plunder=$credits" 275 443 >/dev/null || fail "the plunder shown is not the $credits saved"
  expect_text "Credits on Ship = $credits" 10 270
  if [ "$credits" -gt 0 ]; then
    [ "$pirates" -eq 0 ] || fail "plunder was paid but the pirate is still in the file"
  fi
else
  [ "$class" -eq 1 ] || fail "the ship class in the file is $class after a lost fight"
  [ "$credits" -eq 0 ] || fail "ship credits $credits in the file after a lost fight"
  [ "$(int_at "$save" $((SHIP_STATS + 3)))" -eq 0 ] || fail "defences left in the file after a lost fight"
  expect_text "Escape Pod (1)" 10 10
fi
key Escape
expect_exit 0
pass "fight ($outcome, ship credits $credits)"

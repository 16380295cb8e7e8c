#!/usr/bin/env bash
# Saving writes the whole game beside the program; loading brings it back,
# and saving again gives the same file.
source "$(dirname "$0")/e2e_lib.sh"

SAVE_VALUES=3148851
SHIP_CREDITS=3148841  # the values after the 51 grids and the ship record

start_display
copy="$(private_copy)"
save="$copy/save.dat"

# A fight met on a move blocks the save and the load: the run returns 1 and
# starts again in a new galaxy;
# anything else that goes wrong fails the test.
save_and_load() {
  rm -f "$save"
  start_game "$copy/starpardon"
  expect_text "Press Enter" 50 30
  key Return
  expect_text "Sector [405]" 10 105
  key Right
  see_text "Sector [406]" 10 105 || return 1
  key Right
  see_text "Sector [407]" 10 105 || return 1
  key Down
  see_text "Sector [507]" 10 105 || return 1
  key s
  # Pirates who ambush the last arrival, or hunters who board after it, leave
  # the sector shown but refuse the save.
  see_text "GAME SAVED" 275 423 || return 1

  [ -f "$save" ] || fail "no save.dat after S"
  size="$(stat -c %s "$save")"
  [ "$size" -eq $((SAVE_VALUES * 4)) ] || fail "save.dat has $size bytes"
  [ "$(int_at "$save" $((SHIP_CREDITS + 2)))" -eq 2 ] || fail "PositionX is not 2 in the file"
  [ "$(int_at "$save" $((SHIP_CREDITS + 3)))" -eq 1 ] || fail "PositionY is not 1 in the file"
  [ "$(int_at "$save" $((SHIP_CREDITS + 5)))" -eq 1 ] || fail "CurrentSystem is not 1 in the file"
  [ "$(int_at "$save" $((SHIP_CREDITS + 6)))" -eq 32 ] || fail "PlayerX is not 32 in the file"
  [ "$(int_at "$save" $((SHIP_CREDITS + 1)))" -eq 20000 ] || fail "banked credits are not 20000 in the file"
  cp "$save" "$WORK/first.dat"

  key Left
  see_text "Sector [506]" 10 105 || return 1
  key l
  see_text "GAME LOADED" 275 423 || return 1
  expect_text "Sector [507]" 10 105
  key s
  expect_text "GAME SAVED" 275 423
  cmp -s "$save" "$WORK/first.dat" || fail "saving after loading gave another file"
  key Escape
  expect_exit 0
}

pass_in_some_galaxy "save and load" save_and_load

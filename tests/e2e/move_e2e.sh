#!/usr/bin/env bash
# The arrow keys move the ship: the status display shows the new sector.
source "$(dirname "$0")/e2e_lib.sh"

start_display

# A fight met on the first move blocks the second: the run returns 1 and
# starts again in a new galaxy.
move_twice() {
  start_game
  expect_text "Press Enter" 50 30
  key Return
  expect_text "Sector [405]" 10 105
  key Right
  expect_text "Sector [406]" 10 105
  key Down
  see_text "Sector [506]" 10 105 || return 1
  key Escape
  expect_exit 0
}

pass_in_some_galaxy "move" move_twice

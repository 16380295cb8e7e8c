#!/usr/bin/env bash
# The arrow keys move the ship: the status display shows the new sector.
source "$(dirname "$0")/e2e_lib.sh"

start_display

# The galaxy is new on every run, and the first move can meet pirates who
# attack on arrival or hunters who board: the fight then blocks the second
# move. A run that meets one starts again with another galaxy.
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

for attempt in 1 2 3 4 5 6; do
  if move_twice; then
    echo "PASS move"
    exit 0
  fi
  echo "run $attempt met a fight; starting again" >&2
  stop_game
done
fail "every run met a fight"

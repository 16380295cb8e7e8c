#!/usr/bin/env bash
# The arrow keys move the ship: the status display shows the new sector.
source "$(dirname "$0")/e2e_lib.sh"

start_display
start_game
key Return
shot="$(screenshot start 1.5)"
expect_text "$shot" "Sector [405]" 10 105
key Right
shot="$(screenshot right)"
expect_text "$shot" "Sector [406]" 10 105
key Down
shot="$(screenshot down)"
expect_text "$shot" "Sector [506]" 10 105
key Escape
expect_exit 0
echo "PASS move"

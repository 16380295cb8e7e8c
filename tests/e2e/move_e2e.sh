#!/usr/bin/env bash
# The arrow keys move the ship: the status display shows the new sector.
source "$(dirname "$0")/e2e_lib.sh"

start_display
start_game
expect_text "Press Enter" 50 30
key Return
expect_text "Sector [405]" 10 105
key Right
expect_text "Sector [406]" 10 105
key Down
expect_text "Sector [506]" 10 105
key Escape
expect_exit 0
echo "PASS move"

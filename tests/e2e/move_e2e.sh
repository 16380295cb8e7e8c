#!/usr/bin/env bash
# The arrow keys move the ship: the status display shows the new sector.
source "$(dirname "$0")/e2e_lib.sh"

# Nothing here counts credits, and running away ends a fight in one key.
end_fight=run_away

start_display
start_game
expect_text "Press Enter" 50 30
key Return
expect_text "Sector [405]" 10 105
press_past_fights Right "Sector [406]" 10 105
press_past_fights Down "Sector [506]" 10 105
key Escape
expect_exit 0
expect_renderer
pass "move"

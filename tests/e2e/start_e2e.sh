#!/usr/bin/env bash
# The real program starts in a window, shows its title, starts the game on
# Enter and ends with exit code 0 on Escape.
source "$(dirname "$0")/e2e_lib.sh"

start_display
start_game
expect_text "Press Enter" 50 30
key Return
expect_picture gameart/bridge.png 665 75
key Escape
expect_exit 0
echo "PASS start"

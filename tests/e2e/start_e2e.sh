#!/usr/bin/env bash
# The real program starts in a window, shows its title, starts the game on
# Enter and ends with exit code 0 on Escape.
source "$(dirname "$0")/e2e_lib.sh"

start_display
start_game
shot="$(screenshot title)"
expect_text "$shot" "Press Enter" 50 30
key Return
shot="$(screenshot first-frame 1.5)"
expect_picture "$shot" gameart/bridge.png 665 75
key Escape
expect_exit 0
echo "PASS start"

#!/usr/bin/env bash
# Buying a special weapon takes its price from the bank: the status display
# shows the new banked credits and the weapon carried.
source "$(dirname "$0")/e2e_lib.sh"

start_display
start_game
expect_text "Press Enter" 50 30
key Return
expect_text "Banked Credits = 20000" 10 255
expect_text "Total Special Weapons = 0" 10 210
key 6
expect_text "Banked Credits = 18000" 10 255
expect_text "Total Special Weapons = 1" 10 210
key Escape
expect_exit 0
pass "shop"

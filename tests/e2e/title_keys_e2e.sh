#!/usr/bin/env bash
# A key hit on the title never acts in play: S then Enter on the title starts
# a new game and leaves the saved game on the disk as it was, byte for byte.
source "$(dirname "$0")/e2e_lib.sh"

start_display

# A saved game worth keeping, from a first run.
start_play_and_save
key Escape
expect_exit 0
cp "$save" "$WORK/kept.dat"

# The second run's galaxy is another one: had S acted in play, the file
# would hold it now.
start_game "$copy/starpardon"
expect_text "Press Enter" 50 30
key s Return
expect_text "Sector [405]" 10 105
if seen "GAME SAVED" 275 423; then fail "S hit on the title saved the game in play"; fi
cmp "$save" "$WORK/kept.dat" >&2 || fail "the saved game changed"
key Escape
expect_exit 0
cmp "$save" "$WORK/kept.dat" >&2 || fail "the saved game changed"
pass "title keys"

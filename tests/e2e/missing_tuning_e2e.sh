#!/usr/bin/env bash
# Without its tuning file the game refuses to start, says which file it
# misses and ends with exit code 1.
source "$(dirname "$0")/e2e_lib.sh"

start_display
copy="$(private_copy)"
rm "$copy/gameart/values.dat"
start_game "$copy/starpardon"
expect_text "Press Enter" 50 30
key Return
expect_exit 1
grep -q "values.dat" "$WORK/game.err" || fail "the message does not name the tuning file"
echo "PASS missing tuning file"

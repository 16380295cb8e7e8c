#!/usr/bin/env bash
# Without its tuning file the game cannot start: after the title it shows
# why on the screen (and on standard error) until Enter, then ends with exit
# code 1.
source "$(dirname "$0")/e2e_lib.sh"

start_display
copy="$(private_copy)"
rm "$copy/gameart/values.dat"
start_game "$copy/starpardon"
expect_text "Press Enter" 50 30
key Return
expect_text "Star Pardon cannot start:" 50 30
# The heading says "cannot start"; the reason under it does not say it again.
expect_text "no usable tuning file: cannot open gameart/values.dat: no such file or directory" 50 50
expect_text "Press Enter or Escape to leave." 50 90
# The reason stays up until the player has read it.
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before a key was hit"
grep -qx "starpardon: cannot start: no usable tuning file: cannot open gameart/values.dat: no such file or directory" "$WORK/game.err" ||
  fail "standard error does not name the tuning file"
key Return
expect_exit 1
pass "missing tuning file"

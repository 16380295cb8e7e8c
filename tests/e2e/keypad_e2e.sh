#!/usr/bin/env bash
# The keypad steers and never buys. NumLock switched on by a real Num_Lock
# key, keypad 6 and keypad 1, which on the main row would buy a special
# weapon and upgrade the ship, do nothing. With NumLock off the same keys
# are the keypad's Right and Left: the ship moves and nothing is spent.
source "$(dirname "$0")/e2e_lib.sh"

# The bank must stay as a new game has it: a fight met on the way is played
# out, never paid off.
end_fight=play_out_fight

BANKED=3148842  # the values after the 51 grids, the ship record and the ship's credits
POSITION_X=$((BANKED + 1))
POSITION_Y=$((BANKED + 2))

# The bank, the special weapons and the sector as a new game has them, or as
# the moves left them.
expect_nothing_spent() {
  expect_text "Banked Credits = 20000" 10 255
  expect_text "Total Special Weapons = 0" 10 210
}

start_display
copy="$(private_copy)"
start_play "$copy/starpardon"
expect_nothing_spent

# NumLock on first, while no move has opened a fight that would refuse the
# keys: KP_Right and KP_End are then keypad 6 and keypad 1 (Xvfb starts with
# NumLock off). S afterwards shows when they have been taken.
key Num_Lock KP_Right KP_End s
expect_text "GAME SAVED" 275 423
expect_text "Sector [405]" 10 105
expect_nothing_spent
save="$copy/save.dat"
[ "$(int_at "$save" "$BANKED")" -eq 20000 ] || fail "the saved bank is not 20000"
[ "$(int_at "$save" "$POSITION_X")" -eq 0 ] || fail "the saved ship moved across"
[ "$(int_at "$save" "$POSITION_Y")" -eq 0 ] || fail "the saved ship moved up or down"

# NumLock off again: the same keys are the keypad's Right and Left.
key Num_Lock
press_past_fights KP_Right "Sector [406]" 10 105
expect_nothing_spent
press_past_fights KP_Left "Sector [405]" 10 105
expect_nothing_spent
key Escape
expect_exit 0
pass "keypad"

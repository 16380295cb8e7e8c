#!/usr/bin/env bash
# Saving writes the whole game beside the program; loading brings it back,
# and saving again gives the same file.
source "$(dirname "$0")/e2e_lib.sh"

SAVE_VALUES=3148851
SHIP_CREDITS=3148841  # the values after the 51 grids and the ship record

# A fight met on the way is played out (the default end_fight): running away
# would pay the ransom from the bank, and the file must hold the untouched
# 20000. Won or lost, a fight leaves the position and the bank as they were.
start_display
copy="$(private_copy)"
save="$copy/save.dat"
start_play "$copy/starpardon"
press_past_fights Right "Sector [406]" 10 105
press_past_fights Right "Sector [407]" 10 105
press_past_fights Down "Sector [507]" 10 105
press_past_fights s "GAME SAVED" 275 423

[ -f "$save" ] || fail "no save.dat after S"
size="$(stat -c %s "$save")"
[ "$size" -eq $((SAVE_VALUES * 4)) ] || fail "save.dat has $size bytes"
[ "$(int_at "$save" $((SHIP_CREDITS + 2)))" -eq 2 ] || fail "PositionX is not 2 in the file"
[ "$(int_at "$save" $((SHIP_CREDITS + 3)))" -eq 1 ] || fail "PositionY is not 1 in the file"
[ "$(int_at "$save" $((SHIP_CREDITS + 5)))" -eq 1 ] || fail "CurrentSystem is not 1 in the file"
[ "$(int_at "$save" $((SHIP_CREDITS + 6)))" -eq 32 ] || fail "PlayerX is not 32 in the file"
[ "$(int_at "$save" $((SHIP_CREDITS + 1)))" -eq 20000 ] || fail "banked credits are not 20000 in the file"
cp "$save" "$WORK/first.dat"

press_past_fights Left "Sector [506]" 10 105
press_past_fights l "GAME LOADED" 275 423
expect_text "Sector [507]" 10 105
key s
expect_text "GAME SAVED" 275 423
cmp -s "$save" "$WORK/first.dat" || fail "saving after loading gave another file"
key Escape
expect_exit 0
pass "save and load"

#!/usr/bin/env bash
# A price list open at a base shares the second message line with the
# messages. A save or a load that goes through leaves that line empty and
# the list open under it; one that fails closes the list, so that its
# reason can be read alone on the line.
source "$(dirname "$0")/e2e_lib.sh"

SHIP_CREDITS=3148841 # the values after the 51 grids and the ship record
# A cell of the live grid: 490 values a column, 14 a row; its base's kind
# and strength are fields 1 and 6.
COLUMN_VALUES=490
CELL_VALUES=14
BASE_KIND=1
BASE_STRENGTH=6

start_display
start_play_and_save

# The save made into one where the player stands at a space station (kind
# 1) at full strength (6): it sells special weapons, whatever the new
# galaxy put in the player's sector.
player_x="$(int_at "$save" $((SHIP_CREDITS + 6)))"
player_y="$(int_at "$save" $((SHIP_CREDITS + 7)))"
cell=$((player_x * COLUMN_VALUES + player_y * CELL_VALUES))
int_put "$save" $((cell + BASE_KIND)) 1
int_put "$save" $((cell + BASE_STRENGTH)) 6
[ "$(int_at "$save" $((cell + BASE_KIND)))" -eq 1 ] || fail "the base's kind is not 1 in the save"
[ "$(int_at "$save" $((cell + BASE_STRENGTH)))" -eq 6 ] || fail "the base's strength is not 6 in the save"
cp "$save" "$WORK/station.dat"

press_past_fights l "GAME LOADED" 275 423
press_past_fights w "SPECIAL WEAPON PRICES" 275 423
expect_text "EMP BOMB cost 2000 Press'6'" 275 443

# A folder where the save's temporary file goes: the save fails.
mkdir "$copy/save.tmp"
press_past_fights s "GAME NOT SAVED" 275 423
expect_text "save.tmp is not a file" 275 443
rmdir "$copy/save.tmp"

# A save one byte short: the load fails.
press_past_fights w "SPECIAL WEAPON PRICES" 275 423
expect_text "EMP BOMB cost 2000 Press'6'" 275 443
truncate -s -1 "$save"
press_past_fights l "GAME NOT LOADED" 275 423
expect_text "save.dat is damaged: too short" 275 443

# The whole save back: it loads, and a save with the list open goes through
# and leaves the list as it was.
cp "$WORK/station.dat" "$save"
press_past_fights l "GAME LOADED" 275 423
press_past_fights w "SPECIAL WEAPON PRICES" 275 423
expect_text "EMP BOMB cost 2000 Press'6'" 275 443
press_past_fights s "GAME SAVED" 275 423
expect_text "EMP BOMB cost 2000 Press'6'" 275 443
cmp -s "$save" "$WORK/station.dat" || fail "saving the loaded game gave another file"
key Escape
expect_exit 0
pass "a failed save or load shows its reason over an open price list"

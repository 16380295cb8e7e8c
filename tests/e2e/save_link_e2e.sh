#!/usr/bin/env bash
# A player who keeps the saved game elsewhere, with save.dat a link to it:
# L loads through the link, S saves into the file it names, and the link
# stays a link.
source "$(dirname "$0")/e2e_lib.sh"

SHIP_CREDITS=3148841 # the values after the 51 grids and the ship record

# A fight met on the way is run from: one key, and the file compared at the
# end is made from the same game either way.
end_fight=run_away

start_display
kept="$WORK/saves/kept.dat"

# A saved game, moved into a folder of the player's and linked back.
start_play_and_save
mkdir -p "$WORK/saves"
mv "$save" "$kept"
ln -s "$kept" "$save"
cp "$kept" "$WORK/first.dat"

# Loaded through the link, moved, saved through the link.
press_past_fights l "GAME LOADED" 275 423
press_past_fights Right "Sector [406]" 10 105
press_past_fights s "GAME SAVED" 275 423
[ -L "$save" ] || fail "save.dat is no longer a link"
[ "$(readlink "$save")" = "$kept" ] || fail "save.dat links to $(readlink "$save") now"
[ -f "$kept" ] && [ ! -L "$kept" ] || fail "the linked save is not a plain file"
[ "$(int_at "$kept" $((SHIP_CREDITS + 2)))" -eq 1 ] || fail "PositionX is not 1 in the linked save"
if cmp -s "$kept" "$WORK/first.dat"; then fail "the linked save still holds the first game"; fi
[ "$(ls -A "$WORK/saves")" = kept.dat ] || fail "the save's folder holds $(ls -A "$WORK/saves" | tr '\n' ' ')"

# The same game saved again without the link, once loaded back through it:
# byte for byte what the link's file holds.
press_past_fights l "GAME LOADED" 275 423
rm "$save"
key s
expect_text "GAME SAVED" 275 423
[ -f "$save" ] && [ ! -L "$save" ] || fail "no plain save.dat after S without the link"
cmp "$save" "$kept" >&2 || fail "the save through the link differs from the game's own save"
[ ! -e "$copy/save.tmp" ] || fail "save.tmp was left behind"
key Escape
expect_exit 0
pass "save through a link"

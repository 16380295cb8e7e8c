#!/usr/bin/env bash
# K in a sector with ships opens the cockpit fight in the real window; the
# space bar and the arrows play it, Escape runs away, and the saved game shows
# the ransom taken from the bank and the ship's credits gone.
source "$(dirname "$0")/e2e_lib.sh"

SHIP_CREDITS=3148841  # the values after the 51 grids and the ship record
HOME_CELL=15106       # live grid cell [30][29]: 30 x 490 + 29 x 14

# Writes the 32-bit little-endian integer $3 at value index $2 of file $1.
put_int() {
  local v=$(($3 & 0xFFFFFFFF))
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24 & 255)))" |
    dd of="$1" bs=4 seek="$2" conv=notrunc status=none
}

start_display
copy="$(private_copy)"
start_game "$copy/starpardon"
expect_text "Press Enter" 50 30
key Return
expect_text "Sector [405]" 10 105
key s
expect_text "GAME SAVED" 275 423

# The home sector gets two pirates and a neutral ship, the ship 5000 credits.
save="$copy/save.dat"
put_int "$save" $((HOME_CELL + 2)) 2
put_int "$save" $((HOME_CELL + 4)) 1
put_int "$save" "$SHIP_CREDITS" 5000
key l
expect_text "GAME LOADED" 275 423

key k
expect_text "Cursor Keys To Move and SPACE to Fire" 30 670
expect_text "Only Tiny Force Shield (2)" 10 600
key space Right space Left Up Down
expect_text "Burst Laser (2)" 10 625
key Escape
expect_text "YOU HAVE RUN AWAY ship credits lost and" 275 423
expect_text "No Ships Are Attacking Bounty/Plunder=0" 275 443

key s
expect_text "GAME SAVED" 275 423
[ "$(int_at "$save" $((SHIP_CREDITS + 1)))" -eq 18000 ] || fail "the bank did not pay the ransom of 2000"
[ "$(int_at "$save" "$SHIP_CREDITS")" -eq 0 ] || fail "the ship's credits were not lost"
[ "$(int_at "$save" $((HOME_CELL + 2)))" -eq 0 ] || fail "the pirates are still in the sector"
[ "$(int_at "$save" $((HOME_CELL + 4)))" -eq 0 ] || fail "the neutral ship is still in the sector"
[ "$(int_at "$save" $((SHIP_CREDITS - 101 + 3)))" -eq 2 ] || fail "the defences changed"
key Escape
expect_exit 0
expect_renderer
pass "fly combat"

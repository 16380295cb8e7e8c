#!/usr/bin/env bash
# A virtual X server gives no vertical sync, so only the window backend's
# wait between frames keeps the game at its 60 frames a second. Without it
# the real program spins a whole core, and the cockpit fight runs many times
# too fast. Measured from outside: the processor time the game takes over a
# few seconds on the title, idle on the bridge and in the cockpit fight must
# stay well under one core.
#
# Processor time, not frames counted against the clock: a busy machine slows
# the game, which only lowers its share.
source "$(dirname "$0")/e2e_lib.sh"

WINDOW_SECONDS=3
# Paced, the sanitizer build takes up to 0.05 of a core on the title, 0.17
# on the bridge (it draws every frame anew) and 0.27 in the cockpit fight on
# a busy machine, the release build 0.06 anywhere; unpaced, either takes a
# whole core everywhere, and still 0.75 with six other busy programs.
LIMIT=0.5
HOME_CELL=15106 # live grid cell [30][29]: 30 x 490 + 29 x 14

# The game's user plus system time so far, in clock ticks (fields 14 and 15
# of its stat line; the fields are counted after the name in brackets, which
# could hold spaces).
game_ticks() {
  local stat fields
  stat="$(cat "/proc/$GAME_PID/stat" 2>/dev/null)" || return 1
  stat="${stat##*) }"
  read -r -a fields <<<"$stat"
  echo $((fields[11] + fields[12]))
}

# Puts in share[$1] the share of one core the game takes over
# $WINDOW_SECONDS, with no keys or screenshots in the window.
measure() {
  local ticks0 ticks1 wall0 wall1
  ticks0="$(game_ticks)" || fail "the game is gone before the $1 window"
  wall0="$EPOCHREALTIME"
  sleep "$WINDOW_SECONDS"
  ticks1="$(game_ticks)" || fail "the game is gone during the $1 window"
  wall1="$EPOCHREALTIME"
  share[$1]="$(awk -v t="$((ticks1 - ticks0))" -v hz="$(getconf CLK_TCK)" -v a="$wall0" -v b="$wall1" \
    'BEGIN { printf "%.3f", t / hz / (b - a) }')"
}

declare -A share
start_display
copy="$(private_copy)"
start_game "$copy/starpardon"
expect_text "Press Enter" 50 30
measure title

key Return
expect_text "Sector [405]" 10 105
measure play

# Two pirates in the home sector (a 32-bit little-endian count in the
# saved grid), so that K opens the cockpit fight at once.
key s
expect_text "GAME SAVED" 275 423
printf '\x02\x00\x00\x00' | dd of="$copy/save.dat" bs=4 seek=$((HOME_CELL + 2)) conv=notrunc status=none
key l
expect_text "GAME LOADED" 275 423
key k
expect_text "Cursor Keys To Move and SPACE to Fire" 30 670
measure "fly combat"

over=""
for place in title play "fly combat"; do
  echo "$place: ${share[$place]} of a core"
  if awk -v s="${share[$place]}" -v l="$LIMIT" 'BEGIN { exit !(s >= l) }'; then over+=" $place"; fi
done
[ -z "$over" ] || fail "the frames are not paced: the game takes $LIMIT of a core or more in:$over" \
  "(title ${share[title]}, play ${share[play]}, fly combat ${share[fly combat]})"

key Escape
expect_text "YOU HAVE RUN AWAY" 275 423
key Escape
expect_exit 0
pass "frame wait"

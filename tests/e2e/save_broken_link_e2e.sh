#!/usr/bin/env bash
# A player whose save.dat link leads nowhere, its links going round or
# naming a file that is gone: S and L both say so in the same words, read
# from the screen, the files stay as they were, and the game goes on.
source "$(dirname "$0")/e2e_lib.sh"

# A fight met on the way is run from: one key.
end_fight=run_away

start_display
copy="$(private_copy)"
save="$copy/save.dat"

# Presses $1 and reads its refusal: the heading on the first message line,
# the reason on the second. L and S take turns, so each heading is new on
# the screen.
expect_refused() {
  press_past_fights "$1" "$2" 275 423
  expect_text "$3" 275 443
}

start_play "$copy/starpardon"

# Links that go round: save.dat names round.lnk, which names save.dat.
ln -s round.lnk "$save"
ln -s save.dat "$copy/round.lnk"
expect_refused l "GAME NOT LOADED" "save.dat is a link to nothing"
expect_refused s "GAME NOT SAVED" "save.dat is a link to nothing"
[ "$(readlink "$save")" = round.lnk ] || fail "save.dat links to $(readlink "$save") now"
[ "$(readlink "$copy/round.lnk")" = save.dat ] || fail "round.lnk links to $(readlink "$copy/round.lnk") now"

# A link to a file that is gone.
rm "$save" "$copy/round.lnk"
ln -s "$WORK/gone/kept.dat" "$save"
expect_refused l "GAME NOT LOADED" "save.dat is a link to nothing"
expect_refused s "GAME NOT SAVED" "save.dat is a link to nothing"
[ "$(readlink "$save")" = "$WORK/gone/kept.dat" ] || fail "save.dat links to $(readlink "$save") now"
[ ! -e "$WORK/gone" ] || fail "the folder the link names was made"
[ ! -e "$copy/save.tmp" ] && [ ! -L "$copy/save.tmp" ] || fail "save.tmp was left behind"

# The game goes on: the bridge still answers, and without the link the
# next S saves and L loads.
press_past_fights Right "Sector [406]" 10 105
rm "$save"
press_past_fights s "GAME SAVED" 275 423
[ -f "$save" ] && [ ! -L "$save" ] || fail "no plain save.dat after S without the link"
press_past_fights l "GAME LOADED" 275 423
key Escape
expect_exit 0
pass "S and L through a save.dat link that leads nowhere"

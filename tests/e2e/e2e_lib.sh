#!/usr/bin/env bash
# Shared steps of the end-to-end tests: a virtual X server, the real game in
# its real window, real key events, screenshots checked against what the game
# must show. Each test sources this with the build folder as $1, and ends with
# `pass MESSAGE`.
#
# A test never retries a failure away. The only thing it may get past is a
# fight that the galaxy, new on every start, put in its way; anything else
# that goes wrong (a wrong screen, a game that crashed or ended, a refused
# command, a sanitizer report in any run of the game) fails it at once, with
# that run's screenshot and standard error.
set -euo pipefail

BUILD_DIR="$(cd "$1" && pwd)"
GAME="$BUILD_DIR/starpardon"
CHECK="$BUILD_DIR/screen_check"
TEST_NAME="$(basename "$0" .sh)"
# The present path under test. By default the game finds Xvfb's GL to be a
# software rasteriser and presents through SDL's software renderer; the
# *_accelerated_e2e runs set STARPARDON_RENDERER=accelerated, and the game
# presents as on a desktop with a graphics card: SDL's accelerated renderer,
# here on Xvfb's software GL.
RENDERER=software
GL_DRIVER=""
if [ "${STARPARDON_RENDERER:-}" = accelerated ]; then
  RENDERER=accelerated
  TEST_NAME="${TEST_NAME%_e2e}_accelerated_e2e"
  # Mesa unloads its GL driver when SDL closes the display, and the leak
  # checker, which looks after that, would take what the driver's globals
  # held for leaks it cannot even name. Loaded with the game, the driver
  # stays to the end.
  GL_DRIVER="$(ls /usr/lib/*/dri/swrast_dri.so 2>/dev/null | head -n1)"
fi
FAILURES="$BUILD_DIR/e2e-failures"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual_display.sh"
begin_session e2e
trap end_test EXIT
WINDOW=""
ATTEMPT=0          # games started so far; each keeps its own standard error
FAIL_SHOWN=0       # the attempt whose standard error fail() has printed
PASS_MESSAGE=""

# The step fights that moves can open (pirates who jump an arrival, bounty
# hunters who board after a press) refuse every command until they end. The
# test chooses how it ends one: play_out_fight keeps the bank untouched;
# run_away is quicker but pays the ransom from the bank.
end_fight=play_out_fight

fail() {
  echo "FAIL $TEST_NAME: $*" >&2
  if [ "$ATTEMPT" -gt 0 ]; then
    mkdir -p "$FAILURES"
    local shot="$FAILURES/$TEST_NAME-attempt$ATTEMPT.png"
    if import -window root "$shot" 2>/dev/null; then
      echo "screenshot of attempt $ATTEMPT: $shot" >&2
    else
      echo "no screenshot of attempt $ATTEMPT could be taken" >&2
    fi
    echo "--- standard error of attempt $ATTEMPT:" >&2
    cat "$WORK/game-$ATTEMPT.err" >&2
    echo "--- end of standard error of attempt $ATTEMPT" >&2
    FAIL_SHOWN=$ATTEMPT
  fi
  exit 1
}

# Ends the test: a sanitizer report in the standard error of any run of the
# game fails it, even when a later run went through. A run ended with kill -9
# writes none (leaks are only looked for at a normal exit), so an abandoned
# run is no fault.
end_test() {
  local status=$? file n
  stop_game
  echo "attempts: $ATTEMPT"
  for file in "$WORK"/game-*.err; do
    [ -f "$file" ] || continue
    n="${file##*/game-}"
    n="${n%.err}"
    if grep -qE 'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:' "$file"; then
      echo "FAIL $TEST_NAME: a sanitizer report in the standard error of attempt $n" >&2
      if [ "$n" != "$FAIL_SHOWN" ]; then cat "$file" >&2; fi
      status=1
    fi
  done
  if [ "$status" -eq 0 ] && [ -n "$PASS_MESSAGE" ]; then echo "PASS $PASS_MESSAGE"; fi
  end_session
  exit "$status"
}

pass() {
  PASS_MESSAGE="$1"
  exit 0
}

start_display() {
  start_virtual_display || fail "Xvfb did not start"
  if [ "$RENDERER" = accelerated ] && [ -z "$GL_DRIVER" ]; then
    fail "Mesa's software GL driver (swrast_dri.so, package libgl1-mesa-dri) is not installed"
  fi
}

# Starts the program from a given folder (default: the build folder) and
# gives its window the keyboard. $WORK/game.err always names the standard
# error of the game running now.
start_game() {
  local program="${1:-$GAME}"
  ATTEMPT=$((ATTEMPT + 1))
  ln -sfn "game-$ATTEMPT.err" "$WORK/game.err"
  if [ -n "$GL_DRIVER" ]; then
    LD_PRELOAD="$GL_DRIVER" "$program" >"$WORK/game-$ATTEMPT.out" 2>"$WORK/game-$ATTEMPT.err" &
  else
    "$program" >"$WORK/game-$ATTEMPT.out" 2>"$WORK/game-$ATTEMPT.err" &
  fi
  GAME_PID=$!
  find_window "before its window showed"
}

# Starts the program as start_game does and goes from its title into play:
# the new game's bridge, in its home sector.
start_play() {
  start_game "$@"
  expect_text "Press Enter" 50 30
  key Return
  expect_text "Sector [405]" 10 105
}

# Puts the game's visible window in WINDOW, waiting up to a minute for it
# while the game runs. xdotool walks every window of the display, and one
# that closes under it (SDL opens and closes windows of its own while the
# game starts) stops it with BadWindow: that, and a window not shown yet,
# are looked for again; anything else fails. $1 says, for a game that is
# gone, what it is gone before.
find_window() {
  local deadline=$((SECONDS + 60)) found code
  while :; do
    require_game "$1"
    code=0
    found="$(timeout 2 xdotool search --sync --onlyvisible --pid "$GAME_PID" 2>"$WORK/xdotool.err")" || code=$?
    if [ "$code" -eq 0 ]; then
      WINDOW="$(tail -n1 <<<"$found")"
      return 0
    fi
    if [ "$SECONDS" -ge "$deadline" ] || { [ "$code" -ne 124 ] && ! grep -q BadWindow "$WORK/xdotool.err"; }; then
      cat "$WORK/xdotool.err" >&2
      fail "no game window (xdotool's exit code $code)"
    fi
    if [ "$code" -ne 124 ]; then echo "a window closed while xdotool looked for the game's; looking again" >&2; fi
  done
}

# A game that is gone fails the test at once: a crash is not a slow screen.
require_game() {
  if [ -z "$GAME_PID" ] || kill -0 "$GAME_PID" 2>/dev/null; then return 0; fi
  local code=0
  wait "$GAME_PID" || code=$?
  GAME_PID=""
  fail "the game ended with exit code $code $1"
}

focus_game() {
  find_window "before a key could be sent"
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
}

# Real key events (XTEST) to the focused game window, one at a time.
key() {
  local each
  focus_game
  for each in "$@"; do
    xdotool key "$each"
    sleep 0.2
  done
}

# The game names on its standard error the renderer it chose, once: the
# one this run is for.
expect_renderer() {
  local line="drawing with SDL's $RENDERER renderer"
  # Asked for, the accelerated renderer is SDL's GL one, on Xvfb's GL.
  if [ "$RENDERER" = accelerated ]; then line+=" (opengl on "; fi
  grep -qF "$line" "$WORK/game.err" || fail "the $RENDERER renderer was not chosen"
  [ "$(grep -c "drawing with SDL's" "$WORK/game.err")" -eq 1 ] || fail "not exactly one line on the renderer"
}

# One look at the screen, then checks of what that one look shows.
look() {
  require_game "$1"
  import -window root "$WORK/screen.png" 2>/dev/null || true
}
seen() { "$CHECK" "$WORK/screen.png" text "$1" "$2" "$3" >/dev/null 2>&1; }

# Waits until a check of the screen passes; a slow machine gets time, a
# wrong screen fails after 30 seconds.
wait_for() {
  local what="$1"
  shift
  local deadline=$((SECONDS + 30))
  while :; do
    look "while waiting for $what"
    if "$CHECK" "$WORK/screen.png" "$@" >"$WORK/check.out" 2>&1; then return 0; fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$WORK/check.out" >&2
      fail "$what not seen"
    fi
    sleep 0.3
  done
}

expect_text() {
  wait_for "\"$1\" at ($2,$3)" text "$1" "$2" "$3"
}

expect_picture() {
  wait_for "$1 at ($2,$3)" picture "$BUILD_DIR/$1" "$2" "$3"
}

# Whether the last look shows a step fight: every fight screen draws the
# plunder so far first, and no other screen draws it. (The space-bar prompt
# above it cannot be read apart: its last row lies on the panel's frame.)
fight_on_screen() {
  seen "Bounty/Plunder in Credits So Far = " 300 580
}

# Who the fight of the last look is with, for the log: the hunters' screen
# counts the hunters, the ship fights label their sides.
fight_name() {
  if seen "Hunters " 560 534; then echo "bounty hunters"; else echo "a ship fight"; fi
}

# How a step fight ends on the screen: outcome, position, text. A ship fight
# tells on the second message line, a hunters' fight on the first.
FIGHT_ENDS="won 275 443 No Ships Are Attacking Bounty/Plunder=
won 275 443 BASE is Not Attacking Bounty/Plunder=
lost 275 443 SHIP DESTROYED Pod Launched & ship credits lost
won 275 423 All Bounty Hunters Killed
lost 275 423 All Crew Killed or captured"

# Steps the fight on screen with the space bar until one of its ends shows;
# FIGHT_OUTCOME is then won or lost, and $WORK/screen.png holds the end. The
# fight and nothing else must be on screen until then. The fight's screen is
# gone the frame after it ends, so while it shows the loop only steps: a long
# fight takes a hundred steps, and every check costs time.
play_out_fight() {
  local outcome x y text
  for _ in $(seq 1 200); do
    look "during the fight"
    if fight_on_screen; then
      key space
      continue
    fi
    while read -r outcome x y text; do
      if seen "$text" "$x" "$y"; then
        FIGHT_OUTCOME="$outcome"
        return 0
      fi
    done <<<"$FIGHT_ENDS"
    fail "neither the fight nor its end on screen"
  done
  fail "the fight did not end in 200 steps"
}

run_away() {
  key r
  expect_text "YOU HAVE RUN AWAY ship credits lost and" 275 423
  FIGHT_OUTCOME="ran away"
}

# Presses $1 and waits for text $2 at ($3,$4). Where a fight blocks the key
# (its press is then spent, not kept for later), the fight is ended with
# $end_fight and the key pressed again. Any other miss fails at once.
press_past_fights() {
  local k="$1" text="$2" x="$3" y="$4" fights=0 deadline
  key "$k"
  deadline=$((SECONDS + 30))
  while :; do
    look "after $k"
    if seen "$text" "$x" "$y"; then return 0; fi
    if fight_on_screen; then
      # Each fight has its own roll; five on end would be a game that opens
      # fights by itself.
      fights=$((fights + 1))
      [ "$fights" -le 5 ] || fail "$k met five fights in a row"
      echo "$k met $(fight_name); ending it with $end_fight" >&2
      "$end_fight"
      echo "the fight: $FIGHT_OUTCOME" >&2
      key "$k"
      deadline=$((SECONDS + 30))
    elif [ "$SECONDS" -ge "$deadline" ]; then
      "$CHECK" "$WORK/screen.png" text "$text" "$x" "$y" >&2 || true
      fail "\"$text\" at ($x,$y) not seen after $k, and no fight on screen"
    else
      sleep 0.3
    fi
  done
}

# Ends the running game at once (a run given up on).
stop_game() {
  if [ -n "$GAME_PID" ]; then
    kill -9 "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  GAME_PID=""
}

# Waits for the game to end and checks its exit code.
expect_exit() {
  local want="$1" code=0
  for _ in $(seq 1 100); do
    if ! kill -0 "$GAME_PID" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then fail "the game did not end"; fi
  wait "$GAME_PID" || code=$?
  GAME_PID=""
  [ "$code" -eq "$want" ] || fail "exit code $code, expected $want"
}

# A private copy of the game (program, pictures, tuning file) in the work
# folder, so that files the game writes beside itself stay in the test.
private_copy() {
  local copy="$WORK/game"
  mkdir -p "$copy"
  cp "$GAME" "$copy/"
  cp -r "$BUILD_DIR/gameart" "$BUILD_DIR/QuennoxArt" "$copy/"
  echo "$copy"
}

# A private copy of the game started into play and saved at once, in its
# start sector: for a test that works on a saved game. Sets copy (the copy's
# folder) and save (its save.dat).
start_play_and_save() {
  copy="$(private_copy)"
  save="$copy/save.dat"
  start_play "$copy/starpardon"
  key s
  expect_text "GAME SAVED" 275 423
}

# The 32-bit little-endian signed integer at value index $2 of file $1.
int_at() {
  od -An -t d4 -j $(($2 * 4)) -N 4 --endian=little "$1" | tr -d ' '
}

# Writes $3 as the 32-bit little-endian integer at value index $2 of file
# $1, in place (printf and dd: a fresh machine may have no python).
int_put() {
  local bits=$(($3 & 0xFFFFFFFF))
  printf "$(printf '\\%03o' $((bits & 255)) $((bits >> 8 & 255)) $((bits >> 16 & 255)) $((bits >> 24)))" |
    dd of="$1" bs=4 seek="$2" count=1 conv=notrunc iflag=fullblock status=none
}

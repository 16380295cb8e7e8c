#!/usr/bin/env bash
# Shared steps of the end-to-end tests: a virtual X server, the real game in
# its real window, real key events, screenshots checked against what the game
# must show. Each test sources this with the build folder as $1.
set -euo pipefail

BUILD_DIR="$(cd "$1" && pwd)"
GAME="$BUILD_DIR/starpardon"
CHECK="$BUILD_DIR/screen_check"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual_display.sh"
begin_session e2e
WINDOW=""

fail() {
  echo "FAIL: $*" >&2
  if [ -f "$WORK/game.err" ]; then echo "--- game stderr:" >&2; cat "$WORK/game.err" >&2; fi
  exit 1
}

start_display() {
  start_virtual_display || fail "Xvfb did not start"
}

# Starts the program from a given folder (default: the build folder) and
# gives its window the keyboard.
start_game() {
  local program="${1:-$GAME}"
  "$program" >"$WORK/game.out" 2>"$WORK/game.err" &
  GAME_PID=$!
  timeout 60 xdotool search --sync --onlyvisible --pid "$GAME_PID" >/dev/null || fail "no game window"
}

focus_game() {
  WINDOW="$(xdotool search --onlyvisible --pid "$GAME_PID" | tail -n1)"
  [ -n "$WINDOW" ] || fail "the game window is gone"
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
}

# Real key events (XTEST) to the focused game window, one at a time.
key() {
  focus_game
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.2
  done
}

# Waits until a check of the screen passes; a slow machine gets time, a
# wrong screen fails after 30 seconds with the last screenshot kept.
wait_for() {
  local what="$1"
  shift
  local deadline=$((SECONDS + 30))
  while :; do
    import -window root "$WORK/screen.png" 2>/dev/null || true
    if "$CHECK" "$WORK/screen.png" "$@" >"$WORK/check.out" 2>&1; then return 0; fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      mkdir -p "$BUILD_DIR/e2e-failures"
      cp "$WORK/screen.png" "$BUILD_DIR/e2e-failures/$(basename "$0" .sh).png" 2>/dev/null || true
      cat "$WORK/check.out" >&2
      fail "$what not seen"
    fi
    sleep 0.3
  done
}

expect_text() {
  wait_for "\"$1\" at ($2,$3)" text "$1" "$2" "$3"
}

# Like expect_text, but gives up quietly after $4 seconds (default 10): for
# a step that a random encounter may block.
see_text() {
  local deadline=$((SECONDS + ${4:-10}))
  while :; do
    import -window root "$WORK/screen.png" 2>/dev/null || true
    if "$CHECK" "$WORK/screen.png" text "$1" "$2" "$3" >/dev/null 2>&1; then return 0; fi
    if [ "$SECONDS" -ge "$deadline" ]; then return 1; fi
    sleep 0.3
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

# Runs a play-through (a function that starts the game and returns 1 where
# a fight got in its way) up to six times, each in a new galaxy, and passes
# at the first that goes through. The galaxy is new on every start, and a
# move can meet pirates who attack on arrival or hunters who board: the
# fight then blocks the commands the play-through needs.
pass_in_some_galaxy() {
  local name="$1" play="$2" attempt
  for attempt in 1 2 3 4 5 6; do
    if "$play"; then
      echo "PASS $name"
      exit 0
    fi
    echo "run $attempt met a fight; starting again" >&2
    stop_game
  done
  fail "every run met a fight"
}

expect_picture() {
  wait_for "$1 at ($2,$3)" picture "$BUILD_DIR/$1" "$2" "$3"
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

# The 32-bit little-endian signed integer at value index $2 of file $1.
int_at() {
  od -An -t d4 -j $(($2 * 4)) -N 4 --endian=little "$1" | tr -d ' '
}

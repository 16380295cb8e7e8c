#!/usr/bin/env bash
# Started where no window can be shown, the game ends at once with exit code
# 1 and one line on standard error that says why: DISPLAY or WAYLAND_DISPLAY
# not set, the display it names not there, or SDL_VIDEODRIVER asking for a
# driver that shows no window. Nothing else may show up on that line's way:
# no word from SDL or a window system's library, no sanitizer report.
source "$(dirname "$0")/e2e_lib.sh"

# Once SDL has started, the sanitizer build ends every run with a table of
# the leaks it let pass: the buffer D-Bus keeps to the end of the process,
# which SDL never frees (tests/lsan.supp says why). The table is the
# sanitizer's, not the game's; a leak it does not let pass still reports in
# full, and ends the game with the sanitizer's own exit code.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

# How long a refusal may take; a game that waits for a display hangs past it.
REFUSED_WITHIN_S=10

# A display number no X server holds: neither its socket nor its lock file.
free_display_number() {
  local n=77
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo "$n"
}

# Runs the game with no display of any kind in its environment but what
# env's arguments after $1 add, and checks that it ends in time with exit
# code 1 and standard error exactly the line $1.
expect_refusal() {
  local line="$1" code=0
  shift
  ATTEMPT=$((ATTEMPT + 1))
  ln -sfn "game-$ATTEMPT.err" "$WORK/game.err"
  timeout -k 5 "$REFUSED_WITHIN_S" env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u XDG_RUNTIME_DIR \
    -u SDL_VIDEODRIVER "$@" "$GAME" >"$WORK/game-$ATTEMPT.out" 2>"$WORK/game-$ATTEMPT.err" || code=$?
  [ "$code" -ne 124 ] && [ "$code" -ne 137 ] || fail "the game did not end within $REFUSED_WITHIN_S seconds ($*)"
  [ "$code" -eq 1 ] || fail "exit code $code, expected 1 ($*)"
  if ! diff <(printf '%s\n' "$line") "$WORK/game-$ATTEMPT.err" >&2; then
    fail "standard error is not the one line expected ($*)"
  fi
}

expect_refusal "starpardon: cannot open the display: DISPLAY is not set; start the game on a desktop"
display=":$(free_display_number)"
expect_refusal "starpardon: cannot open the display: DISPLAY \"$display\" cannot be opened" DISPLAY="$display"
# Set empty, SDL_VIDEODRIVER is no choice of driver, to SDL nor to the game.
expect_refusal "starpardon: cannot open the display: DISPLAY \"$display\" cannot be opened" DISPLAY="$display" \
  SDL_VIDEODRIVER=
# The player's own choice of X11 is SDL's to try, and fails for the same
# reasons, said the same way.
expect_refusal "starpardon: cannot open the display: DISPLAY is not set; start the game on a desktop" \
  SDL_VIDEODRIVER=x11
expect_refusal "starpardon: cannot open the display: DISPLAY \"$display\" cannot be opened" DISPLAY="$display" \
  SDL_VIDEODRIVER=x11
# SDL_VIDEODRIVER as SDL reads it: any case, a comma list. Wayland is not
# tried without a Wayland display, so its library has nothing to say.
expect_refusal "starpardon: cannot open the display: DISPLAY is not set; start the game on a desktop" \
  SDL_VIDEODRIVER=X11
expect_refusal "starpardon: cannot open the display: DISPLAY \"$display\" cannot be opened" DISPLAY="$display" \
  SDL_VIDEODRIVER=X11
expect_refusal "starpardon: cannot open the display: WAYLAND_DISPLAY is not set; start the game on a desktop" \
  SDL_VIDEODRIVER=wayland
expect_refusal \
  "starpardon: cannot open the display: DISPLAY and WAYLAND_DISPLAY are not set; start the game on a desktop" \
  SDL_VIDEODRIVER=x11,wayland
# Both displays named and neither there: SDL tries both and the reason
# names both. An empty runtime folder holds no Wayland socket.
runtime="$WORK/runtime"
mkdir -m 700 "$runtime"
expect_refusal \
  "starpardon: cannot open the display: DISPLAY \"$display\" and WAYLAND_DISPLAY \"wayland-9\" cannot be opened" \
  DISPLAY="$display" WAYLAND_DISPLAY=wayland-9 XDG_RUNTIME_DIR="$runtime" SDL_VIDEODRIVER=x11,Wayland
# A driver that shows no window is the player's own choice, not SDL's
# last resort.
expect_refusal "starpardon: cannot open the display: SDL_VIDEODRIVER asks for \"dummy\", which shows no window" \
  SDL_VIDEODRIVER=dummy
pass "no display"

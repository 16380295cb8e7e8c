#!/usr/bin/env bash
# A window hidden and shown again shows the game at once, on the title and on
# the bridge, though nothing on the screen changed meanwhile: the window
# system keeps nothing of a hidden window, so the game must send its frame
# again when told the window is back, even a frame it has sent before. Under
# Xvfb there is no window manager: the X server itself tells SDL that the
# window is shown and uncovered.
source "$(dirname "$0")/e2e_lib.sh"

# The game's window must show its text again within this many microseconds
# of being mapped.
SHOWN_AGAIN_WITHIN_US=1000000

microseconds() { echo "${EPOCHREALTIME/./}"; }

# Hides the game's window, sees its text $2 at ($3,$4) gone with it, shows
# the window again and reads the text back. A look that misses the text is
# taken again while it began within the time allowed; a look that cannot be
# read, or a miss after that time, fails. $1 names the screen for the log.
hide_and_show() {
  local place="$1" text="$2" x="$3" y="$4" mapped began code
  # The window of now: SDL makes the window anew for a GL renderer.
  find_window "before its window was hidden on $place"
  xdotool windowunmap --sync "$WINDOW" || fail "the window on $place could not be hidden"
  look "with its window hidden on $place"
  if seen "$text" "$x" "$y"; then fail "\"$text\" at ($x,$y) still on the screen with the window hidden on $place"; fi
  xdotool windowmap --sync "$WINDOW" || fail "the window on $place could not be shown again"
  mapped="$(microseconds)"
  while :; do
    began="$(microseconds)"
    look "after its window was shown again on $place"
    code=0
    "$CHECK" "$WORK/screen.png" text "$text" "$x" "$y" >"$WORK/check.out" 2>&1 || code=$?
    if [ "$code" -eq 0 ]; then break; fi
    if [ "$code" -ne 1 ]; then
      cat "$WORK/check.out" >&2
      fail "the screen check could not read the screenshot on $place (exit code $code)"
    fi
    if [ $((began - mapped)) -ge "$SHOWN_AGAIN_WITHIN_US" ]; then
      cat "$WORK/check.out" >&2
      fail "\"$text\" at ($x,$y) not seen within a second of the window shown again on $place"
    fi
  done
  echo "$place: the text seen in a look begun $(((began - mapped) / 1000)) ms after the window was shown again"
}

start_display
start_game
expect_text "Press Enter" 50 30
hide_and_show "the title" "Press Enter" 50 30
key Return
expect_text "Sector [405]" 10 105
hide_and_show "the bridge" "Sector [405]" 10 105
key Escape
expect_exit 0
expect_renderer
pass "window"

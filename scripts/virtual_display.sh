# The real game in a virtual X server, for the scripts and the end-to-end
# tests that run it: sourced, never run on its own.
#   begin_session NAME     makes the scratch folder $WORK and, on exit, ends
#                          the game ($GAME_PID) and the X server and removes
#                          $WORK
#   start_virtual_display  starts Xvfb at 1024 x 768 x 24 and exports DISPLAY;
#                          fails when the server does not come up

begin_session() {
  WORK="$(mktemp -d "/tmp/starpardon-$1-XXXXXX")"
  XVFB_PID=""
  GAME_PID=""
  trap end_session EXIT
}

end_session() {
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill -9 "$GAME_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}

start_virtual_display() {
  exec 5>"$WORK/display"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    if [ -s "$WORK/display" ]; then break; fi
    sleep 0.1
  done
  [ -s "$WORK/display" ] || return 1
  export DISPLAY=":$(head -n1 "$WORK/display")"
}

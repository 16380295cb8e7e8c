#!/usr/bin/env bash
# Takes the README's two screenshots from the real game in a virtual X
# server: docs/bridge.png, the bridge in play, and docs/fly-combat.png, a
# fly-combat fight from the cockpit with the laser firing.
#   scripts/screenshots.sh            builds the game as ./play does (build-play/)
#   scripts/screenshots.sh BUILD_DIR  uses the game already built there
# The game runs from a copy in a scratch folder, so its save never touches
# the save.dat of a game you play.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh test >/dev/null

if [ $# -ge 1 ]; then
  BUILD_DIR="$1"
else
  BUILD_DIR=build-play
  cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DSTARPARDON_SANITIZE=OFF -DSTARPARDON_WERROR=OFF \
    -DSTARPARDON_TESTS=OFF -DSTARPARDON_BENCH=OFF >/dev/null
  cmake --build build-play -j"$(nproc)" --target starpardon >/dev/null
fi
[ -x "$BUILD_DIR/starpardon" ] || { echo "no game in $BUILD_DIR" >&2; exit 1; }

source scripts/virtual_display.sh
begin_session shots
mkdir -p "$WORK/game" docs
cp "$BUILD_DIR/starpardon" "$WORK/game/"
cp -r "$BUILD_DIR/gameart" "$BUILD_DIR/QuennoxArt" "$WORK/game/"
start_virtual_display || { echo "Xvfb did not start" >&2; exit 1; }

"$WORK/game/starpardon" >/dev/null 2>"$WORK/game.err" &
GAME_PID=$!
window="$(timeout 60 xdotool search --sync --onlyvisible --pid "$GAME_PID" | tail -n1)"
xdotool windowfocus --sync "$window" 2>/dev/null || true
key() {
  for k in "$@"; do
    xdotool key "$k"
    sleep 0.3
  done
}
# Small files: the screen holds few colours, so a palette loses nothing a
# reader would see.
shot() { import -window root -strip -colors 256 -define png:compression-level=9 "PNG8:$1"; }

sleep 1
key Return
sleep 1
shot docs/bridge.png

# A fight needs ships in the sector, so whatever the galaxy put there, the
# saved game gets two pirates and two neutral ships in the home sector (cell
# [30][29] of the live grid, fields 2 and 4) and is loaded back.
HOME_CELL=15106
put_int() {
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($3 & 255)) $(($3 >> 8 & 255)) $(($3 >> 16 & 255)) $(($3 >> 24 & 255)))" |
    dd of="$1" bs=4 seek="$2" conv=notrunc status=none
}
key s
sleep 1
[ -f "$WORK/game/save.dat" ] || { echo "the game did not save" >&2; exit 1; }
put_int "$WORK/game/save.dat" $((HOME_CELL + 2)) 2
put_int "$WORK/game/save.dat" $((HOME_CELL + 4)) 2
key l
sleep 1

key k
sleep 1
key space Right space Up space Left
# The laser flash shows for a third of a second after a shot.
xdotool key space
shot docs/fly-combat.png

key Escape
sleep 1
key Escape
for _ in $(seq 1 50); do
  if ! kill -0 "$GAME_PID" 2>/dev/null; then break; fi
  sleep 0.1
done
ls -l docs/bridge.png docs/fly-combat.png

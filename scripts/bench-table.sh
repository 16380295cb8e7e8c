#!/usr/bin/env bash
# Prints the table of what the player waits on, each figure against its
# target, as the README shows it. Builds the release build (build/), runs
# the cold benchmarks, times the game's start-up to its title side by side
# with the least SDL program that shows a frame, and plays the real game in
# a virtual X server: idle for its processor use, then a save and a load for
# its peak memory. Takes about two minutes; the machine should be otherwise
# quiet.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh test >/dev/null

# The release build as ./test makes it, with gcc named by its full path, so
# neither command finds the folder made with another compiler.
cmake -S . -B build -DCMAKE_C_COMPILER="$(command -v gcc)" -DCMAKE_CXX_COMPILER="$(command -v g++)" \
  -DCMAKE_BUILD_TYPE=Release -DSTARPARDON_SANITIZE=OFF -DSTARPARDON_WERROR=ON \
  -DSTARPARDON_TESTS=ON -DSTARPARDON_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)" --target benchmarks starpardon title_shown one_sdl_frame screen_check >/dev/null

source scripts/virtual_display.sh
begin_session bench
start_virtual_display || { echo "Xvfb did not start" >&2; exit 1; }

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# ---- The cold benchmarks (each the median of single runs in fresh processes)
echo "Running the benchmarks..." >&2
build/benchmarks --benchmark_color=false \
  --benchmark_filter='Cold|PresentFrame|FirstSave|FirstLoad|SaveYardstick' 2>/dev/null >"$WORK/bench.txt"
# The median of a benchmark in milliseconds, or of one of its counters.
figure() {
  awk -v name="BM_$1/" -v counter="${2:-}" '
    index($1, name) == 1 && $1 ~ /_median$/ {
      if (counter == "") {
        scale = ($3 == "ns") ? 1e-6 : ($3 == "us") ? 1e-3 : ($3 == "s") ? 1e3 : 1
        printf "%.3g\n", $2 * scale
      } else {
        for (i = 4; i <= NF; i++) if (index($i, counter "=") == 1) print substr($i, length(counter) + 2)
      }
    }' "$WORK/bench.txt"
}

# ---- Start-up to the title shown, whole processes, in turn -----------------
echo "Timing start-up to the title beside the least SDL program..." >&2
runs=11
for _ in $(seq 1 "$runs"); do
  start=$(now_ms)
  build/title_shown >/dev/null 2>&1
  middle=$(now_ms)
  build/one_sdl_frame >/dev/null 2>&1
  end=$(now_ms)
  echo "$((middle - start)) $((end - middle))" >>"$WORK/title.txt"
done
title_ms=$(awk '{ print $1 }' "$WORK/title.txt" | median)
yard_ms=$(awk '{ print $2 }' "$WORK/title.txt" | median)
title_ratio=$(awk '{ printf "%.4f\n", $1 / $2 }' "$WORK/title.txt" | median | xargs printf "%.2f")
without_window_ratio=$(awk -v a="$(figure StartToTitleWithoutWindowCold)" -v b="$yard_ms" 'BEGIN { printf "%.2f", a / b }')

# ---- In play: the real game, Enter on the title, idle, then a save and a load
# The game runs from a copy, so its save.dat stays in the scratch folder.
echo "Playing the game idle for ten seconds, then saving and loading..." >&2
mkdir -p "$WORK/game"
cp build/starpardon "$WORK/game/"
cp -r build/gameart build/QuennoxArt "$WORK/game/"
"$WORK/game/starpardon" >/dev/null 2>"$WORK/game.err" &
GAME_PID=$!
window="$(timeout 60 xdotool search --sync --onlyvisible --pid "$GAME_PID" | tail -n1)"
xdotool windowfocus --sync "$window" 2>/dev/null || true
sleep 1
xdotool key Return
sleep 3
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
before=$(cpu_ticks)
start=$(now_ms)
sleep 10
after=$(cpu_ticks)
end=$(now_ms)
idle_cpu=$(awk -v t=$((after - before)) -v hz="$ticks" -v ms=$((end - start)) 'BEGIN { printf "%.1f", 100 * t / hz / (ms / 1000) }')
peak_mib() { awk '/^VmHWM:/ { printf "%.0f", $2 / 1024 }' "/proc/$GAME_PID/status"; }
idle_peak_mib=$(peak_mib)
# A load holds the whole file (12.6 MB) while it checks it: the peak of play
# counts one. Each step waits until the game says it is done.
until_shown() {
  for _ in $(seq 1 100); do
    import -window root "$WORK/screen.png" 2>/dev/null || true
    if build/screen_check "$WORK/screen.png" text "$1" 275 423 >/dev/null 2>&1; then return 0; fi
    sleep 0.2
  done
  echo "\"$1\" was not shown" >&2
  exit 1
}
xdotool key s
until_shown "GAME SAVED"
xdotool key l
until_shown "GAME LOADED"
play_peak_mib=$(peak_mib)
renderer=$(grep -o "SDL's [a-z]* renderer" "$WORK/game.err" | head -n1 || true)
xdotool key Escape
wait "$GAME_PID" || true
GAME_PID=""

save_ratio=$(figure FirstSave x_SaveYardstick | xargs -r printf "%.2f")
cold_read=$(figure FirstLoad ColdRead_ms | xargs -r printf "%.3g")

cat <<TABLE
| What the player waits on | Figure | Target |
|---|---|---|
| Enter on the title to the first frame of play, cold | $(figure EnterToFirstFrameCold) ms | at most 60 ms |
| Start to the title shown, whole process | $title_ms ms, $title_ratio x the least SDL program ($yard_ms ms) | at most 1.3 x |
| Start to the title without the window, cold | $(figure StartToTitleWithoutWindowCold) ms, $without_window_ratio x the least SDL program | at most 1.0 x |
| Travel step: an arrow key's frame, cold | $(figure TravelStepCold) ms | at most 16.7 ms (one frame) |
| Presenting a frame ($renderer) | $(figure PresentFrame) ms | at most 16.7 ms (one frame) |
| The first generation, cold | $(figure FirstGenerationCold) ms | at most 60 ms (within Enter to play) |
| The first save, cold | $(figure FirstSave) ms, ${save_ratio:-?} x the yardstick | at most 1.5 x |
| Yardstick: the same bytes written and synced with plain writes | $(figure SaveYardstick) ms | |
| The first load, cold | $(figure FirstLoad) ms (the same file read cold: ${cold_read:-?} ms) | |
| Processor in play, idle | $idle_cpu % of a core | at most 10 % |
| Peak memory in play, with a save and a load | $play_peak_mib MiB (idle before them: $idle_peak_mib MiB) | at most 160 MiB |
TABLE

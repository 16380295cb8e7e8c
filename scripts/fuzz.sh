#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer, with address and
# undefined-behaviour sanitizers) in build-fuzz/ and runs each for SECONDS:
#   scripts/fuzz.sh SECONDS
# The save reader works on a real save the game makes when the fuzzer
# starts, held in memory (its inputs say how to cut and change it and which
# keys to play after the load), the tuning reader starts from tools/values.dat, the
# picture loader from the generated pictures. What a run finds stays in build-fuzz/findings/ and the script
# fails; fix it and keep the input as a test case under tests/fuzz_cases/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: scripts/fuzz.sh SECONDS}"
jobs="$(nproc)"

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DSTARPARDON_FUZZ=ON -DSTARPARDON_SANITIZE=ON -DSTARPARDON_WERROR=ON -DSTARPARDON_TESTS=OFF \
  -DSTARPARDON_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzz_save_reader fuzz_tuning_reader fuzz_picture_loader art

seeds=build-fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds/save_reader" "$seeds/tuning_reader" "$seeds/picture_loader" build-fuzz/findings
# The whole save as the game wrote it; then with keys played after the
# load; then with the player moved to the far corner of the play area; then
# cut one byte short.
printf '\x00\x00' >"$seeds/save_reader/whole"
printf '\x00\x00\x0a\x13\x11\x0c\x00\x02\x01\x03' >"$seeds/save_reader/keys"
printf '\x00\x04\x2b\x0c\x30\x00\x5f\x00\x00\x00\x2c\x0c\x30\x00\x05\x00\x00\x00\x2f\x0c\x30\x00\x7d\x00\x00\x00\x30\x0c\x30\x00\x22\x00\x00\x00\x01\x02' >"$seeds/save_reader/corner"
printf '\xf0\xcb\x30\xc0\x00\x00' >"$seeds/save_reader/short"
cp tools/values.dat "$seeds/tuning_reader/"
cp build-fuzz/gameart/*.png build-fuzz/QuennoxArt/*.png "$seeds/picture_loader/"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"

# target, largest input
targets=(
  "save_reader 4096"
  "tuning_reader 4096"
  "picture_loader 400000"
)
for entry in "${targets[@]}"; do
  read -r name max_len <<<"$entry"
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  # Inputs kept from earlier findings run first, as tests.
  if compgen -G "tests/fuzz_cases/$name/*" >/dev/null; then
    "build-fuzz/fuzz_$name" tests/fuzz_cases/"$name"/*
  fi
  echo "fuzzing $name for ${seconds}s"
  "build-fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=4096 \
    -artifact_prefix="build-fuzz/findings/$name-" -print_final_stats=1 "$corpus" "$seeds/$name" \
    2>"build-fuzz/$name.log" || {
    tail -40 "build-fuzz/$name.log"
    echo "fuzz_$name found a fault; the input is in build-fuzz/findings/" >&2
    exit 1
  }
  # The rate says whether a run of this length gets far: libFuzzer's own
  # count, over the whole run, start-up included.
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "build-fuzz/$name.log")"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "build-fuzz/$name.log")"
  echo "$name: ${runs:-?} runs, ${rate:-?} runs a second"
  # The save reader counts the runs that kept a whole save and loaded it.
  sed -n "s/^$name tally: /$name: /p" "build-fuzz/$name.log"
done
echo "fuzzing clean"

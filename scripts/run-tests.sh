#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with AddressSanitizer and UBSan and runs every test,
# then builds the game and tests again as a Release build and runs every test there too: some
# faults (uninitialised values, reused addresses, optimiser-visible undefined behaviour) show only
# in one of the two.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFT_SANITIZE=ON -DFT_BUILD_TESTS=ON -DFT_BUILD_BENCHMARKS=OFF
cmake --build "$build" -j "$jobs"
(
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cd "$build"
    ctest --output-on-failure -j "$jobs" --timeout 600
)

# The Release pass builds the benchmarks (their figures mean something only without sanitizers)
# but not a second fuzzer.
release="$root/build/test-release"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFT_SANITIZE=OFF -DFT_BUILD_TESTS=ON \
    -DFT_BUILD_BENCHMARKS=ON -DFT_BUILD_FUZZER=OFF
cmake --build "$release" -j "$jobs"
cd "$release"
ctest --output-on-failure -j "$jobs" --timeout 600

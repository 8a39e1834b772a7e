#!/usr/bin/env bash
# Sets up a fresh machine, builds the game with its resources and starts it.
# Extra arguments go to the game (see README for the options).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build/release"
# The same compiler as the tests (scripts/run-tests.sh).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFT_BUILD_TESTS=OFF -DFT_BUILD_BENCHMARKS=OFF
cmake --build "$build" --target fivetigers
exec "$build/app/fivetigers" "$@"

#!/usr/bin/env bash
# Sets up a fresh machine, builds everything with AddressSanitizer and UBSan and runs every test,
# then builds the game and tests again as a Release build and runs every test there too: some
# faults (uninitialised values, reused addresses, optimiser-visible undefined behaviour) show only
# in one of the two. Both passes use clang, which compiles this tree about twice as fast as g++ and
# is what the fuzz targets need; the Release pass reuses the resources the first pass generated.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
# Several tests spend much of their time waiting on the processes they start (a quit signal's
# bound, a child's first line, a scratch build's cmake): one test more than there are cores keeps
# the cores busy meanwhile. On two cores it took a tenth off the sanitizer tests.
test_jobs=$((jobs + 1))
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
# The compilers and the Release tests spend much of their time taking fresh memory page by page;
# where the system gives huge pages on request, the C library's heap asks for them. On a two-core
# machine it took a fifth off the Release build and tests. Elsewhere the setting does nothing.
export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1"
# Both passes treat warnings as errors.
compilers=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFT_WERROR=ON)

# Each phase's wall time, printed at the end.
phases=()
phase_start=$SECONDS
phase() {
    phases+=("$(printf '%-18s %4d s' "$1" $((SECONDS - phase_start)))")
    phase_start=$SECONDS
}
trap 'printf "%s\n" "${phases[@]}"' EXIT
phase "packages"

# The tree keeps the house style of .clang-format: a source file that differs from it fails the run
# here, named, before anything is built. clang-format-14 -i FILE puts one right.
unformatted=$(
    cd "$root"
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files '*.cpp' '*.h' '*.hpp' '*.c'
    else
        find Classes app engine tools tests benchmarks \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.c' \)
    fi | xargs -r clang-format-14 --dry-run 2>&1 | sed -n 's/^\(.*\):[0-9]*:[0-9]*: warning: .*clang-format.*/\1/p' | sort -u
)
if [ -n "$unformatted" ]; then
    echo "These files differ from the house style (.clang-format); run clang-format-14 -i on them:"
    echo "$unformatted"
    exit 1
fi
phase "format check"

build="$root/build/test"
# The benchmarks are built here, so that they keep compiling; they are run by hand, in Release.
# In both passes each test executable's files are compiled at most sixteen to a unit.
cmake -S "$root" -B "$build" -G Ninja "${compilers[@]}" -DCMAKE_BUILD_TYPE=Debug -DFT_SANITIZE=ON \
    -DFT_BUILD_TESTS=ON -DFT_BUILD_BENCHMARKS=ON -DFT_UNITY_TESTS=ON
cmake --build "$build" -j "$jobs"
phase "sanitizer build"
(
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    cd "$build"
    ctest --output-on-failure -j "$test_jobs" --timeout 600
)
phase "sanitizer tests"

# The Release pass builds only what it runs: the game, the tools and the tests, not the fuzz targets
# or the benchmarks.
release="$root/build/test-release"
cmake -S "$root" -B "$release" -G Ninja "${compilers[@]}" -DCMAKE_BUILD_TYPE=Release -DFT_SANITIZE=OFF \
    -DFT_BUILD_TESTS=ON -DFT_BUILD_BENCHMARKS=OFF -DFT_BUILD_FUZZER=OFF -DFT_UNITY_TESTS=ON -DFT_PREBUILT_RESOURCES="$build/Resources"
cmake --build "$release" -j "$jobs"
phase "release build"
(
    cd "$release"
    ctest --output-on-failure -j "$test_jobs" --timeout 600
)
phase "release tests"

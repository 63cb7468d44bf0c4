#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
ensure_packages "${SUITE_BUILD_PACKAGES[@]}" "${SUITE_DESKTOP_PACKAGES[@]}" libbenchmark-dev clang-format

# Every C++ file as .clang-format has it, before anything is built.
echo "Checking the C++ formatting"
scripts/format_check.sh

# The build's own chatter goes to a log, shown when the build fails; the tests' output is shown.
mkdir -p build
log=build/test.log
echo "Building the suite with the sanitizers in build/test (log: $log)"
if ! { cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSUITE_SANITIZE=ON &&
       cmake --build build/test; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "The build failed." >&2
    exit 1
fi

echo "Running the tests"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
cd build/test
ctest --output-on-failure -j2 --timeout 300

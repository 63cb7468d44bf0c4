#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/lib.sh
ensure_packages "${SUITE_BUILD_PACKAGES[@]}" "${SUITE_DESKTOP_PACKAGES[@]}" "${SUITE_TEST_PACKAGES[@]}" libbenchmark-dev \
    clang-format shellcheck

# Every C++ file as .clang-format has it, no function longer than 60 lines, and every shell script
# as shellcheck wants it, before anything is built.
echo "Checking the C++ formatting"
scripts/format_check.sh
echo "Checking that no function is longer than 60 lines"
scripts/function_length_check.sh
echo "Checking the shell scripts"
mapfile -t scripts < <(git ls-files '*.sh' .ci/run)
shellcheck -x "${scripts[@]}"

# The build's own chatter goes to a log, shown when the build fails; the tests' output is shown.
mkdir -p build
log=build/test.log
echo "Building the suite with the sanitizers in build/test (log: $log)"
if ! { cmake --preset test && cmake --build --preset test; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "The build failed." >&2
    exit 1
fi

# The sanitizers' options and the offscreen windows are the test preset's.
echo "Running the tests"
ctest --preset test

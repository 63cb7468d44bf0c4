#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ and runs each for SECONDS (30 by default) on a copy of
# its seeds in fuzz/corpus/. Fails when any harness finds a crash, a sanitizer report, a leak, an
# input slower than one second (five for the card engine, below) or memory over the bound; the
# input that did it is kept in build/fuzz/findings/HARNESS/ and can be replayed with
# `build/fuzz/bin/HARNESS FILE`.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh [SECONDS]" >&2
    exit 2
fi
source scripts/lib.sh
# libclang-rt-14-dev holds libFuzzer and the sanitizers' runtimes for clang 14.
ensure_packages cmake ninja-build clang-14 libclang-rt-14-dev

build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# The bound on a harness's memory, in MB: the sanitizers' and the fuzzer's own share (with the
# freed-memory quarantine kept small) and room to spare. A reader whose memory grows with its
# input crosses it at once; one allocation beyond it fails the run as well.
rss_limit_mb=256
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:quarantine_size_mb=16"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"

# Harness, its longest input and the seconds an input may take, as fuzz/CMakeLists.txt declares them.
mapfile -t harnesses <"$build/fuzzers.txt"

# The corpus copies and the files that the settings harnesses write, in memory where there is a
# place for it: written and read back on every run, they would otherwise wait for the disk.
scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
at_exit rm -rf "$scratch"
mkdir "$scratch/files"
export TMPDIR="$scratch/files"
start_counting
for entry in "${harnesses[@]}"; do
    read -r name max_len timeout <<<"$entry"
    corpus="$scratch/$name"
    findings="$PWD/$build/findings/$name"
    log="$PWD/$build/findings/$name.log"
    rm -rf "$findings"
    mkdir -p "$corpus" "$findings"
    cp fuzz/corpus/"$name"/* "$corpus"/
    # A harness's dictionary, fuzz/corpus/NAME.dict, gives the mutations the words its reader knows.
    dictionary=()
    if [ -f "fuzz/corpus/$name.dict" ]; then dictionary=(-dict="$PWD/fuzz/corpus/$name.dict"); fi
    status=0
    "$build/bin/$name" "$corpus" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb="$rss_limit_mb" \
        -max_len="$max_len" -artifact_prefix="$findings/" -print_final_stats=1 "${dictionary[@]}" >"$log" 2>&1 ||
        status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [ "$status" -eq 0 ] && ! grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:' "$log"; then
        pass "$name: ${runs:-?} runs in ${seconds} s, nothing found"
    else
        what=$(grep -m1 -oE '(ERROR: [A-Za-z]+: [^ ]+( [^ ]+)?|runtime error: .*|ALARM: .*)' "$log" || echo "exit status $status")
        finding=$(find "$findings" -type f | head -1)
        fail "$name: $what; input: ${finding:-none kept}; log: $log"
    fi
done
finish_counting

#!/usr/bin/env bash
# Speed and memory of the fitness test scorer on a long roster.
#   bench/vemo_bench.sh [VEMO]    VEMO defaults to dist/vemo (built in Release by ./run.sh)
# Writes a roster of one million persons (ages 0 to 99, both sexes, every spelling of the sex
# word), runs vemo on it with both output streams into /dev/null, and prints persons per second
# and the peak memory. A run on a tenth of the roster shows that the memory does not grow with it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/lib.sh"
ensure_packages time

vemo="${1:-$root/dist/vemo}"
if [ ! -x "$vemo" ]; then
    echo "No vemo at $vemo: run ./run.sh first, or give the path of a Release-built vemo." >&2
    exit 2
fi

work="$(mktemp -d)"
at_exit rm -rf "$work"

write_roster() {  # PERSONS FILE
    awk -v persons="$1" 'BEGIN {
        split("M m Male male F f Female female", sexes, " ")
        for (i = 0; i < persons; i++)
            printf "P%d %d %s %d %d %d %d\n", i, (i * 37) % 100, sexes[i % 8 + 1], (i * 7) % 90,
                   (i * 11) % 100, 9 + (i * 3) % 20, (i * 13) % 60
        print "quit"
    }' >"$2"
}

# Runs vemo on FILE; sets elapsed_ns, cpu_seconds (user + system) and peak_kb.
measure() {  # FILE
    local start end status=0
    start=$(date +%s%N)
    /usr/bin/time -v -o "$work/time.txt" "$vemo" "$1" >/dev/null 2>/dev/null || status=$?
    end=$(date +%s%N)
    if [ "$status" -ne 0 ]; then
        echo "vemo ended with exit status $status" >&2
        exit 1
    fi
    elapsed_ns=$((end - start))
    peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
    cpu_seconds=$(awk -F': ' '/User time|System time/ { sum += $2 } END { print sum }' "$work/time.txt")
}

persons=1000000
write_roster "$persons" "$work/roster.txt"
write_roster $((persons / 10)) "$work/small.txt"

measure "$work/small.txt"
small_peak_kb=$peak_kb
measure "$work/roster.txt"

echo "vemo:               $vemo"
echo "roster:             $persons persons, $(stat -c %s "$work/roster.txt") bytes"
echo "time:               $(awk -v ns="$elapsed_ns" 'BEGIN { printf "%.3f s", ns / 1e9 }')"
echo "persons per second: $(awk -v n="$persons" -v ns="$elapsed_ns" 'BEGIN { printf "%.0f", n / (ns / 1e9) }')"
# On a shared machine the wall time includes waiting for a core; the processor time does not.
echo "processor time:     $cpu_seconds s user + system," \
    "$(awk -v n="$persons" -v s="$cpu_seconds" 'BEGIN { printf "%.0f", (s > 0 ? n / s : 0) }') persons per second of it"
echo "peak memory:        $peak_kb kB ($small_peak_kb kB for $((persons / 10)) persons)"

#!/usr/bin/env bash
# Speed and memory of the card payoff engine on a large answer stream: 100 cards and budgets that
# take a few hundred months to pay them off, with the report into /dev/null.
#
#   bench/mervak_bench.sh [FOLDER]
#
# FOLDER holds a Release-built mervak: dist/ as ./run.sh installs it (the default), or a build's
# bin/ folder such as build/release/bin. Prints the card lines per second of the long run (target:
# at least 1 million) and the peak memory of a short and a long run (target: the same for both).
set -euo pipefail
cd "$(dirname "$0")/.."

folder="${1:-dist}"
program="$folder/mervak"
if [ ! -x "$program" ]; then
    echo "There is no mervak in $folder/: run ./run.sh first, or name a folder with a Release build." >&2
    exit 2
fi

cards=100
long_budget=5250   # dollars a month: a few hundred months
short_budget=6000  # about a third as many months
repeats=20         # timed runs of the long stream

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The answer stream, one item a line with CR LF as the front-end writes it: $cards cards with
# rates from 9.49 to 29.49 % and debts from 800.99 to 6700.99 dollars, then the monthly amount
# $1 with a twentieth of it for priority cards and a tenth for high debts.
write_stream() {
    awk -v cards="$cards" -v monthly="$1" 'BEGIN {
        printf "%d\r\n", cards
        for (i = 1; i <= cards; i++)
            printf "Card_%03d\r\n%.2f\r\n%.2f\r\n%d\r\n", i, 9.49 + (i * 7) % 21, 800.99 + (i * 37) % 60 * 100, 10000
        printf "%.2f\r\n%.2f\r\n%.2f\r\n", monthly, monthly / 20, monthly / 10
    }'
}

# Months in the report of stream $1; the run must pay off.
count_months() {
    local status=0
    "$program" <"$1" 2>/dev/null >"$work/report.txt" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "mervak ended with exit status $status on $1; the stream must pay off." >&2
        exit 1
    fi
    grep -c 'Sequence:' "$work/report.txt"
}

# Peak resident memory in kilobytes of one run on stream $1.
peak_memory_kb() {
    if [ ! -x /usr/bin/time ] && [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time >/dev/null 2>&1 || true
    fi
    if [ -x /usr/bin/time ]; then
        /usr/bin/time -v -o "$work/time.txt" "$program" <"$1" >/dev/null 2>/dev/null
        awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt"
    else
        # Without GNU time, the kernel's account of a finished child gives the same figure.
        python3 -c 'import resource, subprocess, sys
subprocess.run([sys.argv[1]], stdin=open(sys.argv[2]), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)' "$program" "$1"
    fi
}

write_stream "$long_budget" >"$work/long.txt"
write_stream "$short_budget" >"$work/short.txt"
long_months=$(count_months "$work/long.txt")
short_months=$(count_months "$work/short.txt")
card_lines=$((long_months * cards))

"$program" <"$work/long.txt" >/dev/null 2>&1  # warm the caches
# Wall clock and processor time of each timed run. The fastest run tells the engine's own speed
# best when other work shares the machine; the mean is printed beside it.
TIMEFORMAT='%3R %3U %3S'
for ((i = 0; i < repeats; i++)); do
    { time "$program" <"$work/long.txt" >/dev/null 2>&1; } 2>>"$work/times.txt"
done

echo "mervak: $program"
echo "stream: $cards cards, $long_months months ($card_lines card lines), run $repeats times"
awk -v lines="$card_lines" '
    { wall = $1; cpu = $2 + $3; sum_wall += wall; sum_cpu += cpu
      if (NR == 1 || wall < best_wall) best_wall = wall
      if (NR == 1 || cpu < best_cpu) best_cpu = cpu }
    END {
        printf "time a run, process start included: fastest %.1f ms wall clock and %.1f ms processor, mean %.1f and %.1f ms\n", best_wall * 1000, best_cpu * 1000, sum_wall * 1000 / NR, sum_cpu * 1000 / NR
        printf "speed: %.2f million card lines per second (fastest run, wall clock), %.2f (mean)\n", lines / best_wall / 1e6, lines * NR / sum_wall / 1e6
    }' "$work/times.txt"
echo "peak memory: $(peak_memory_kb "$work/short.txt") kB with $short_months months," \
    "$(peak_memory_kb "$work/long.txt") kB with $long_months months"

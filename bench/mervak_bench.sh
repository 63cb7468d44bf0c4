#!/usr/bin/env bash
# Speed and memory of the card payoff engine on a large answer stream: 100 cards and budgets that
# take a few hundred months to pay them off, with the report into /dev/null.
#
#   bench/mervak_bench.sh [FOLDER]
#
# FOLDER holds a Release-built mervak: dist/ as ./run.sh installs it (the default), or a build's
# bin/ folder such as build/release/bin. Beside it runs mervak_printf_baseline, the same dialogue
# and months with one printf per report line as mervak wrote its report before: from FOLDER, or
# else from build/release/bin, where ./run.sh builds it. Both must write the same bytes. The two
# are run in turn, in alternating order, so that both meet the same load of the machine.
#
# Prints for each the time of a run and card lines per second (target for mervak: at least 3
# million), mervak's time against the baseline's (target: at most 0.5) and mervak's peak memory
# on a short and a long run (target: the same for both).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
# GNU time measures the peak memory.
ensure_packages time

folder="${1:-dist}"
program="$folder/mervak"
if [ ! -x "$program" ]; then
    echo "There is no mervak in $folder/: run ./run.sh first, or name a folder with a Release build." >&2
    exit 2
fi
baseline="$folder/mervak_printf_baseline"
[ -x "$baseline" ] || baseline=build/release/bin/mervak_printf_baseline
if [ ! -x "$baseline" ]; then
    echo "There is no mervak_printf_baseline in $folder/ or build/release/bin/: run ./run.sh first," \
        "or build the target mervak_printf_baseline in the Release build of $folder/." >&2
    exit 2
fi
if [ -z "${EPOCHREALTIME:-}" ]; then
    echo "This script needs bash 5 or later, for its microsecond clock." >&2
    exit 2
fi

cards=100
long_budget=5250   # dollars a month: a few hundred months
short_budget=6000  # about a third as many months
repeats=20         # timed runs of the long stream

work=$(mktemp -d)
at_exit rm -rf "$work"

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

# Months in the report of stream $1; the run must pay off, and the baseline must write the same.
count_months() {
    local status=0
    "$program" <"$1" 2>/dev/null >"$work/report.txt" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "mervak ended with exit status $status on $1; the stream must pay off." >&2
        exit 1
    fi
    "$baseline" <"$1" 2>/dev/null >"$work/baseline_report.txt" || true
    if ! cmp -s "$work/report.txt" "$work/baseline_report.txt"; then
        echo "mervak and $baseline write different reports for $1:" >&2
        cmp "$work/report.txt" "$work/baseline_report.txt" >&2 || true
        exit 1
    fi
    grep -c 'Sequence:' "$work/report.txt"
}

# Peak resident memory in kilobytes of one run on stream $1.
peak_memory_kb() {
    /usr/bin/time -v -o "$work/time.txt" "$program" <"$1" >/dev/null 2>/dev/null
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt"
}

write_stream "$long_budget" >"$work/long.txt"
write_stream "$short_budget" >"$work/short.txt"
long_months=$(count_months "$work/long.txt")
short_months=$(count_months "$work/short.txt")
card_lines=$((long_months * cards))

# One timed run of $1 on the long stream, added to file $2 as a line "wall clock in microseconds,
# user and system time in seconds". The wall clock includes the start of the process, as a user
# meets it.
timed_run() {
    local start end
    start=$EPOCHREALTIME
    { time "$1" <"$work/long.txt" >/dev/null 2>&1; } 2>"$work/cpu.txt"
    end=$EPOCHREALTIME
    echo "$((${end//[.,]/} - ${start//[.,]/})) $(cat "$work/cpu.txt")" >>"$2"
}

for each in "$program" "$baseline"; do "$each" <"$work/long.txt" >/dev/null 2>&1 || true; done  # warm the caches
TIMEFORMAT='%3U %3S'
for ((i = 0; i < repeats; i++)); do
    if ((i % 2 == 0)); then
        timed_run "$program" "$work/mervak_times.txt"
        timed_run "$baseline" "$work/baseline_times.txt"
    else
        timed_run "$baseline" "$work/baseline_times.txt"
        timed_run "$program" "$work/mervak_times.txt"
    fi
done

echo "mervak:   $program"
echo "baseline: $baseline (one printf per line)"
echo "stream:   $cards cards, $long_months months ($card_lines card lines), each program run $repeats times in turn"
# Per program: fastest and mean wall clock and mean processor time; the fastest run tells a
# program's own speed best when other work shares the machine. Pairs are the two runs side by side.
paste -d ' ' "$work/mervak_times.txt" "$work/baseline_times.txt" >"$work/pairs.txt"
median=$(awk '{ print $1 / $4 }' "$work/pairs.txt" | sort -g |
    awk '{ ratio[NR] = $1 } END { print NR % 2 ? ratio[(NR + 1) / 2] : (ratio[NR / 2] + ratio[NR / 2 + 1]) / 2 }')
awk -v lines="$card_lines" -v median="$median" '
    { own_sum += $1; base_sum += $4; own_cpu += $2 + $3; base_cpu += $5 + $6
      if (NR == 1 || $1 < own_best) own_best = $1
      if (NR == 1 || $4 < base_best) base_best = $4 }
    END {
        printf "mervak:   fastest %.1f ms, mean %.1f ms wall clock a run, process start included; mean processor time %.1f ms\n", own_best / 1000, own_sum / NR / 1000, own_cpu / NR * 1000
        printf "baseline: fastest %.1f ms, mean %.1f ms wall clock a run, process start included; mean processor time %.1f ms\n", base_best / 1000, base_sum / NR / 1000, base_cpu / NR * 1000
        printf "speed:    mervak %.2f million card lines per second (fastest run, wall clock), %.2f (mean); baseline %.2f, %.2f\n", lines / own_best, lines * NR / own_sum, lines / base_best, lines * NR / base_sum
        printf "against the baseline: mervak takes %.2f of its time (fastest runs), %.2f (means), %.2f (median of the pairs)\n", own_best / base_best, own_sum / base_sum, median
    }' "$work/pairs.txt"
echo "peak memory: $(peak_memory_kb "$work/short.txt") kB with $short_months months," \
    "$(peak_memory_kb "$work/long.txt") kB with $long_months months"

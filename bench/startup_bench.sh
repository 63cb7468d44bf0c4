#!/usr/bin/env bash
# How long each window program keeps a person waiting: the time from its start to its first frame
# on the screen, against a bare Qt window of the same size, which is what Qt's own start costs.
#
#   bench/startup_bench.sh [ROUNDS]
#
# Builds mervak_win, vemo_gui, sendral and the benchmarks' bare_window and first_frame in the
# Release build (build/release, as ./run.sh has it), and runs them on a virtual screen of their own
# with a session bus of their own, as on a desktop. first_frame starts a program and watches the
# screen's pixels until the window's first frame is there. Each program is started ROUNDS times
# (default 9), each time beside a bare window of its size, in turn and in alternating order, so
# that both meet the same load of the machine; the first start of each is not counted.
#
# Prints for each program the median time to its first frame and the bare window's, and the ratio
# (goal: at most 1.15), in wall-clock time and in the processor time the program had taken by then,
# which other work sharing the machine inflates less.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages "${SUITE_SCREEN_PACKAGES[@]}" dbus-daemon

rounds="${1:-9}"
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
    echo "Usage: bench/startup_bench.sh [ROUNDS]" >&2
    exit 2
fi
window_programs=(mervak_win vemo_gui sendral)

mkdir -p build
log=build/startup.log
if ! { cmake --preset release &&
       cmake --build --preset release --target "${window_programs[@]}" bare_window first_frame; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "The build failed." >&2
    exit 1
fi
bin="$PWD/build/release/bin"

work=$(mktemp -d)
at_exit rm -rf "$work"
# A black background (-br), so that any window's first frame changes the screen; -fbdir keeps the
# screen in a file that first_frame reads.
mkdir -p "$work/frame"
start_screen "$work/screen" -br -fbdir "$work/frame"
screen_file="$work/frame/Xvfb_screen0"
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
at_exit kill "${bus##*$'\n'}"
export DBUS_SESSION_BUS_ADDRESS="${bus%%$'\n'*}"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The programs keep their working files here, as started from a folder of the user's.
mkdir "$work/folder"
cd "$work/folder"

# window_size PROGRAM: prints "WIDTH HEIGHT" of the program's first window, from a start of it that
# also fills the caches, as any earlier start on a desktop would.
window_size() {
    "$bin/$1" >>"$work/programs.log" 2>&1 &
    local pid=$! window
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
    local WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$WIDTH $HEIGHT"
}

# timed NAME COMMAND...: one start, its "WALL CPU" milliseconds added to $work/NAME.
timed() {
    local name="$1"
    shift
    if ! "$bin/first_frame" "$screen_file" "$@" >>"$work/$name" 2>>"$work/programs.log"; then
        cat "$work/programs.log" >&2
        echo "$* showed no window." >&2
        exit 1
    fi
}

declare -A size
for program in "${window_programs[@]}"; do
    size[$program]=$(window_size "$program")
    read -r -a bare <<<"${size[$program]}"
    "$bin/first_frame" "$screen_file" "$bin/bare_window" "${bare[@]}" >/dev/null 2>>"$work/programs.log"
done

for ((round = 0; round < rounds; ++round)); do
    for ((i = 0; i < ${#window_programs[@]}; ++i)); do
        program=${window_programs[(i + round) % ${#window_programs[@]}]}
        read -r -a bare <<<"${size[$program]}"
        if (((round + i) % 2 == 0)); then
            timed "$program" "$bin/$program"
            timed "$program.bare" "$bin/bare_window" "${bare[@]}"
        else
            timed "$program.bare" "$bin/bare_window" "${bare[@]}"
            timed "$program" "$bin/$program"
        fi
    done
done

# median FILE COLUMN: the median of that column.
median() {
    awk -v column="$2" '{ print $column }' "$1" | sort -g |
        awk '{ value[NR] = $1 } END { print NR % 2 ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}

echo "Time from the start to the first frame, medians of $rounds starts each, in turn with a bare Qt window"
echo "of the same size (Xvfb, Release build; goal: at most 1.15 times the bare window's):"
printf '%-11s %-9s %11s %11s %6s %11s %11s %6s\n' program size "wall" "bare wall" ratio "processor" "bare proc." ratio
for program in "${window_programs[@]}"; do
    wall=$(median "$work/$program" 1)
    cpu=$(median "$work/$program" 2)
    bare_wall=$(median "$work/$program.bare" 1)
    bare_cpu=$(median "$work/$program.bare" 2)
    awk -v p="$program" -v s="${size[$program]/ /x}" -v w="$wall" -v bw="$bare_wall" -v c="$cpu" -v bc="$bare_cpu" \
        'BEGIN { printf "%-11s %-9s %8.1f ms %8.1f ms %6.2f %8.1f ms %8.1f ms %6.2f\n", p, s, w, bw, w / bw, c, bc, c / bc }'
done

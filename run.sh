#!/usr/bin/env bash
# Builds the suite in Release, installs every program side by side into dist/ (the flat layout,
# not the desktop's) and runs one.
#   ./run.sh                 the card payoff engine on examples/two_cards.txt, printing its report
#   ./run.sh PROGRAM [ARG...] PROGRAM from dist/, with dist/ as its working folder
set -euo pipefail
cd "$(dirname "$0")"
source scripts/lib.sh
ensure_packages "${SUITE_BUILD_PACKAGES[@]}" xdg-utils

# The build's own chatter goes to a log, shown only when the build fails, so that what the
# program writes on its streams is all there is to see.
mkdir -p build
log=build/run.log
[ -t 2 ] && echo "Building the suite into dist/ (log: $log)" >&2
if ! { cmake --preset release && cmake --build --preset release &&
       cmake --install build/release --prefix dist; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "The build failed." >&2
    exit 1
fi

if [ $# -eq 0 ]; then
    cd dist
    # The questions go to standard error; only the report is of interest here.
    exec ./mervak <../examples/two_cards.txt 2>/dev/null
fi

program="$1"
shift
mapfile -t known < <(programs build/release)
if [[ " ${known[*]} " != *" $program "* ]]; then
    echo "Unknown program '$program'. Choose one of: ${known[*]}" >&2
    exit 2
fi
if [ ! -x "dist/$program" ]; then
    echo "dist/$program was not built." >&2
    exit 2
fi
cd dist
exec "./$program" "$@"

#!/usr/bin/env bash
# Regenerates card_frontend/assets/howto_read.png, and its drawings for screens scaled to 150 % and 200 %
# (howto_read@1.5x.png, howto_read@2x.png), from a real run of the engine on sample_input.txt, so
# that the picture shows exactly what mervak prints.
#   tools/picture_generator/make_picture.sh [BUILD_DIR]
# BUILD_DIR defaults to the checkout's build/release, configured by the release preset when it does
# not exist yet; only mervak and howto_read_picture are built in it. The picture depends on the fonts installed
# (DejaVu Sans Mono and DejaVu Serif, from fonts-dejavu-core, which the script installs as the
# other scripts install what they need, through scripts/lib.sh).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
build="$(realpath -m "${1:-$repo/build/release}")"
cd "$repo"
source scripts/lib.sh
ensure_packages "${SUITE_BUILD_PACKAGES[@]}" fonts-dejavu-core

if [ ! -f "$build/CMakeCache.txt" ]; then
    if [ $# -gt 0 ]; then
        echo "$build is not a configured build folder." >&2
        exit 2
    fi
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target mervak howto_read_picture

report="$(mktemp)"
at_exit rm -f "$report"
# The questions go to standard error; only the report is wanted.
"$build/bin/mervak" <"$here/sample_input.txt" >"$report" 2>/dev/null
mkdir -p "$repo/card_frontend/assets"
for ratio in 1 1.5 2; do
    case $ratio in 1) name=howto_read.png ;; *) name="howto_read@${ratio}x.png" ;; esac
    QT_QPA_PLATFORM=offscreen "$build/bin/howto_read_picture" "$report" "$repo/card_frontend/assets/$name" "$ratio"
    echo "Wrote $repo/card_frontend/assets/$name"
done

#!/usr/bin/env bash
# Copies from Qt's source the attribution files (qt_attribution.json) of the parts of Qt that the
# Windows programs ship (third_party/qt/included.txt), the licence files they name, and Qt's own
# LGPL 3 and GPL 3 texts, into third_party/qt, from which the build writes the notices of the
# Windows install folder (cmake/windows_notices.cmake). Run again when the Qt source or the list
# changes, and commit what it changed.
#   scripts/qt_attributions.sh [QT_SOURCE]    (default: Debian's, fetched by scripts/qt_source.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
if [ $# -ge 1 ]; then
    source_dir="$1"
else
    scratch="$(mktemp -d)"
    at_exit rm -rf "$scratch"
    source_dir="$(scripts/qt_source.sh "$scratch" | tail -n 1)"
fi
out=third_party/qt
rm -rf "$out/attributions" "$out/LICENSES"
mkdir -p "$out/LICENSES"
cp "$source_dir/LICENSES/LGPL-3.0-only.txt" "$source_dir/LICENSES/GPL-3.0-only.txt" "$out/LICENSES/"
grep -v '^#' "$out/included.txt" | while read -r folder extra; do
    [ -n "$folder" ] || continue
    json="$source_dir/$folder/qt_attribution.json"
    if [ ! -f "$json" ]; then
        echo "No attribution file in $folder of $source_dir." >&2
        exit 1
    fi
    mkdir -p "$out/attributions/$folder"
    cp "$json" "$out/attributions/$folder/"
    # The licence files it names, relative to its folder (a few lie in a sibling's).
    for file in $(sed -n 's/^ *"LicenseFile" *: *"\(.*\)",\{0,1\} *$/\1/p' "$json") $extra; do
        target="$out/attributions/$(realpath -m --relative-to=. "$folder/$file")"
        mkdir -p "$(dirname "$target")"
        cp "$source_dir/$folder/$file" "$target"
    done
done
echo "Copied the attributions of $(grep -cv '^#' "$out/included.txt") folders into $out."

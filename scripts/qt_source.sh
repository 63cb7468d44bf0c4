#!/usr/bin/env bash
# Fetches Debian's qt6-base source, the source of the Qt the Windows programs ship, into FOLDER,
# unpacks it and applies our changes (third_party/qt/patches, in order). Prints the source tree's
# folder last. The package lists that apt-get source needs are kept in FOLDER too: nothing of the
# machine's apt configuration is changed.
#   scripts/qt_source.sh FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages xz-utils patch
patches="$PWD/third_party/qt/patches"
version="$SUITE_QT_VERSION"
debian_version="$SUITE_QT_DEBIAN_VERSION"
work="$(mkdir -p "$1" && cd "$1" && pwd)"
source_dir="$work/qtbase-everywhere-src-$version"
# Written once the patches are in, so that a tree cut short is unpacked again.
stamp="$source_dir/.suite-patched"

if [ ! -f "$work/qt6-base_$version+dfsg.orig.tar.xz" ]; then
    # The machine's own archive, as a source line in a private copy of apt's configuration.
    apt_dir="$work/apt"
    mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    found=0
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] || continue
        sed 's/^Types: deb$/Types: deb-src/' "$sources" >"$apt_dir/sources/$(basename "$sources")"
        found=1
    done
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
        found=1
    else
        : >"$apt_dir/sources.list"
    fi
    if [ "$found" -eq 0 ]; then
        echo "No apt source configured to take Debian's source from." >&2
        exit 1
    fi
    apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources"
                 -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
    apt-get "${apt_options[@]}" update -qq >&2
    (cd "$work" && apt-get "${apt_options[@]}" source --download-only qt6-base="$debian_version") >&2
fi

if [ ! -f "$stamp" ]; then
    rm -rf "$source_dir"
    tar -xJf "$work/qt6-base_$version+dfsg.orig.tar.xz" -C "$work"
    for patch in "$patches"/*.patch; do
        patch -d "$source_dir" -p1 --forward --quiet <"$patch" >&2
    done
    touch "$stamp"
fi
echo "$source_dir"

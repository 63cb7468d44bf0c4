#!/usr/bin/env bash
# Provides Qt 6 for MinGW-w64 (qtbase: Core, Gui, Widgets, Test), which Debian does not package,
# so that the window programs can be cross-built for Windows here. Prints the Qt folder last.
#   scripts/windows_qt.sh [ARCHIVE]
# With ARCHIVE (or else SUITE_QT_ARCHIVE, which reaches it through the Windows check, or else
# ../shared/qt6-mingw/qt6-mingw-VERSION.tar.xz beside the repository, which CI has; a git worktree
# elsewhere has none there), the prebuilt Qt is unpacked; without one, Qt is cross-built from Debian's own qt6-base source
# (about 32 minutes on two idle cores, see docs/windows.md) with our changes to it, the patches in
# third_party/qt/patches (scripts/qt_source.sh). Either way it goes into the cache
# folder SUITE_QT_CACHE (default ~/.cache/calculator-suite), is reused while it is whole, and must
# be the version of Debian's host Qt, whose moc, rcc and uic the cross build uses.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages g++-mingw-w64-x86-64-posix cmake ninja-build qt6-base-dev qt6-base-dev-tools xz-utils

version="$SUITE_QT_VERSION"
debian_version="$SUITE_QT_DEBIAN_VERSION"
cache="${SUITE_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/calculator-suite}"
qt="$cache/qt6-mingw"
# Written last, so that an unpack or build that was cut short is not taken for a whole Qt.
stamp="$qt/.suite-ready"
archive="${1:-${SUITE_QT_ARCHIVE:-}}"
if [ -z "$archive" ] && [ -f "../shared/qt6-mingw/qt6-mingw-$version.tar.xz" ]; then
    archive="../shared/qt6-mingw/qt6-mingw-$version.tar.xz"
fi

host_version="$(/usr/lib/qt6/libexec/moc -v | awk '{ print $2 }')"
if [ "$host_version" != "$version" ]; then
    echo "Debian's host Qt is $host_version, but the cross build needs its tools at $version." >&2
    exit 1
fi

# The Qt a stamp stands for: the archive's checksum, or the source package's version.
if [ -n "$archive" ]; then
    wanted="archive $(sha256sum "$archive" | awk '{ print $1 }')"
else
    wanted="source $debian_version, patches $(cat third_party/qt/patches/*.patch | sha256sum | awk '{ print $1 }')"
fi

if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ]; then
    rm -rf "$qt"
    mkdir -p "$cache"
    if [ -n "$archive" ]; then
        echo "Unpacking $archive into $cache" >&2
        tar -xJf "$archive" -C "$cache"
    else
        work="$cache/qt6-source"
        echo "Building Qt $version for MinGW-w64 from Debian's source in $work (about half an hour)" >&2
        # Debian's source with our changes to it (third_party/qt/patches: two faults of this Qt
        # with this feature set, in the Windows platform plugin).
        source_dir="$(scripts/qt_source.sh "$work" | tail -n 1)"
        # Our own toolchain file, which the suite's cross build chain-loads from Qt's as well.
        toolchain="$PWD/cmake/mingw-w64.cmake"
        # Only what the suite uses; every third-party library bundled, so nothing of the host
        # (its .pc files, say) leaks into a Windows build.
        PKG_CONFIG=/bin/false cmake -G Ninja -S "$source_dir" -B "$work/build" \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$qt" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DBUILD_SHARED_LIBS=ON \
            -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF \
            -DFEATURE_pkg_config=OFF -DFEATURE_gui=ON -DFEATURE_widgets=ON -DFEATURE_testlib=ON \
            -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
            -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
            -DFEATURE_openssl=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
            -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
            -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_jpeg=OFF \
            -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF -DFEATURE_system_md4c=OFF \
            -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON -DFEATURE_jpeg=OFF \
            -DFEATURE_direct2d=OFF -DFEATURE_direct2d1_1=OFF -DFEATURE_tabletevent=OFF \
            -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work/=" -DCMAKE_C_FLAGS="-ffile-prefix-map=$work/="
        cmake --build "$work/build" --parallel 2
        cmake --install "$work/build"
        # As in the archive: qt.toolchain.cmake chain-loads the compilers' file that travels with it.
        cp "$toolchain" "$qt/mingw-toolchain.cmake"
        sed -i "s#^set(__qt_initially_configured_toolchain_file .*#set(__qt_initially_configured_toolchain_file \"\${CMAKE_CURRENT_LIST_DIR}/../../../mingw-toolchain.cmake\")#" \
            "$qt/lib/cmake/Qt6/qt.toolchain.cmake"
    fi
    echo "$wanted" >"$stamp"
fi

# Its moc, rcc and uic are the host's: a Qt of another version would not take their output.
cross_version="$(sed -n 's/^#define QT_VERSION_STR "\(.*\)"$/\1/p' "$qt/include/QtCore/qconfig.h")"
if [ "$cross_version" != "$host_version" ]; then
    echo "The Qt in $qt is $cross_version, Debian's host Qt tools are $host_version." >&2
    exit 1
fi
echo "$qt"

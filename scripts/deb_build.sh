#!/usr/bin/env bash
# Builds the Debian package as Debian builds its own: Release, prefix /usr, with the compiler and
# linker flags of dpkg-buildflags (fortify, stack protector, relro and bindnow, and the build
# folder mapped away) and the time of the last commit as SOURCE_DATE_EPOCH, so that two builds of
# one commit give the same bytes wherever and whenever they run. Prints the package's path last.
#   scripts/deb_build.sh [BUILD_FOLDER]      (default build/package, relative to the repository)
# The build's output goes to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
build="${1:-build/package}"

export_release_time
# Files the build writes get no write bits for others, whatever the caller's umask, since they
# end up in the package as they are.
umask 022

# Run from the repository's top, so that -ffile-prefix-map maps this clone's path to ".". CMake
# reads CFLAGS, CXXFLAGS and LDFLAGS, not CPPFLAGS: those go with the compiler flags, as
# debhelper passes them.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" LDFLAGS

# Only what the package holds is built (the benchmarks and tools are not), and cpack installs
# without building everything first. A cache of an earlier configure would keep its old flags.
rm -f "$build/CMakeCache.txt"
{
    cmake --preset package -B "$build"
    mapfile -t every_program < <(programs "$build")
    cmake --build "$build" --target "${every_program[@]}" manual_pages package_changelog
    (cd "$build" && rm -f ./*.deb && cpack -G DEB)
} >&2
ls "$build"/calculator-suite_*.deb

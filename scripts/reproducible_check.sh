#!/usr/bin/env bash
# Proves that the packages come out bit for bit the same from the same commit: clones the
# repository's HEAD twice, into two folders of different names and depths, builds in each, one
# after the other (so at two different times), and compares what the builds give. What differs is
# named, and shown by diffoscope when it is installed (its full report is kept under
# build/reproducible/). Uncommitted changes are not in the clones.
#   scripts/reproducible_check.sh [deb] [windows]      (default: deb)
#     deb:     the Debian package (scripts/deb_build.sh) and every ELF program it is made from;
#     windows: the cross build's zip and installer (cpack) and every .exe and .dll installed.
# Prints one line per comparison and "N passed, M failed" last; exits non-zero on a difference.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
source scripts/lib.sh
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(deb)
for kind in "${kinds[@]}"; do
    case "$kind" in
        deb) ensure_packages "${SUITE_BUILD_PACKAGES[@]}" "${SUITE_DESKTOP_PACKAGES[@]}" dpkg-dev git ;;
        windows) ensure_packages "${SUITE_BUILD_PACKAGES[@]}" g++-mingw-w64-x86-64-posix nsis git ;;
        *) echo "Unknown kind '$kind': deb or windows." >&2; exit 2 ;;
    esac
done

work="$PWD/build/reproducible"
rm -rf "$work"
mkdir -p "$work"
log="$work/build.log"
: >"$log"
# Two clones whose paths differ in name and length, so that a path left in a file shows.
first="$work/first/calculator-suite"
second="$work/the/second/clone"
start_counting

# compare NAME FILE_IN_FIRST FILE_IN_SECOND: passes when the two are the same bytes.
compare() {
    local name="$1" a="$2" b="$3"
    if [ ! -f "$a" ] || [ ! -f "$b" ]; then
        fail "$name: built in both clones"
    elif cmp -s "$a" "$b"; then
        pass "$name is the same in both builds"
    else
        fail "$name differs between the builds"
        if command -v diffoscope >/dev/null; then
            local report
            report="$work/diffoscope-$(basename "$a").txt"
            diffoscope --text "$report" "$a" "$b" >/dev/null 2>&1
            head -n 40 "$report" | sed 's/^/    /'
            echo "    (diffoscope's whole report: $report)"
        else
            cmp "$a" "$b" | sed 's/^/    /'
        fi
    fi
}

echo "Cloning $(git rev-parse --short HEAD) into $first and $second (log: $log)"
for clone in "$first" "$second"; do
    mkdir -p "$(dirname "$clone")"
    if ! git clone -q --no-local . "$clone" >>"$log" 2>&1; then
        fail "cloning into $clone"
        finish_counting
    fi
done

# Both builds use the Qt for MinGW of the cache, which windows_qt.sh provides once.
qt=""
build_windows() {  # build_windows CLONE: the install folder and cpack's packages, in CLONE/build/windows
    local clone="$1"
    (cd "$clone" && export_release_time &&
        SUITE_QT_MINGW="$qt" cmake --preset windows -DBUILD_TESTING=OFF &&
        cmake --build build/windows &&
        cmake --install build/windows --prefix build/windows/install &&
        (cd build/windows && cpack -G "ZIP;NSIS"))
}

for kind in "${kinds[@]}"; do
    if [ "$kind" = deb ]; then
        for clone in "$first" "$second"; do
            echo "Building the Debian package in $clone"
            if ! (cd "$clone" && scripts/deb_build.sh build/package) >>"$log" 2>&1; then
                tail -n 30 "$log"
                fail "the Debian package builds in $clone"
                finish_counting
            fi
        done
        deb="$(cd "$first/build/package" && ls calculator-suite_*.deb)"
        compare "$deb" "$first/build/package/$deb" "$second/build/package/$deb"
        for program in $(programs "$first/build/package"); do
            compare "the ELF program $program (before stripping)" \
                "$first/build/package/bin/$program" "$second/build/package/bin/$program"
        done
    else
        if ! qt="$(scripts/windows_qt.sh 2>>"$log" | tail -n 1)" || [ ! -d "$qt" ]; then
            fail "providing Qt for MinGW"
            finish_counting
        fi
        for clone in "$first" "$second"; do
            echo "Cross-building for Windows in $clone"
            if ! build_windows "$clone" >>"$log" 2>&1; then
                tail -n 30 "$log"
                fail "the Windows build in $clone"
                finish_counting
            fi
        done
        for package in "$first"/build/windows/calculator-suite-*.{zip,exe}; do
            compare "$(basename "$package")" "$package" "$second/build/windows/$(basename "$package")"
        done
        while IFS= read -r file; do
            compare "$file" "$first/build/windows/install/$file" "$second/build/windows/install/$file"
        done < <(cd "$first/build/windows/install" && find . -iname '*.exe' -o -iname '*.dll' | sort)
    fi
done
finish_counting

#!/usr/bin/env bash
# Builds the Debian package (scripts/deb_build.sh), lints it, installs it as a person would, uses it from
# the PATH and from the menu's entries, removes it and checks that nothing of it is left. Needs
# root (apt-get). Prints one line per check and "N passed, M failed" last; exits non-zero on a
# failure.
#   scripts/package_check.sh
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
source scripts/lib.sh
# xdg-utils, which the package depends on, is installed here too, so that apt needs no fresh lists.
ensure_packages "${SUITE_BUILD_PACKAGES[@]}" "${SUITE_DESKTOP_PACKAGES[@]}" "${SUITE_SCREEN_PACKAGES[@]}" \
    dpkg-dev lintian xdg-utils

package=calculator-suite
build=build/package
log=build/package_check.log
mkdir -p build
: >"$log"
start_counting
scratch=$(mktemp -d)
at_exit rm -rf "$scratch"

# --- The package -------------------------------------------------------------------------------
echo "Building the package in $build (log: $log)"
if ! deb=$(scripts/deb_build.sh "$build" 2>>"$log" | tail -n 1) || [ ! -f "$deb" ]; then
    cat "$log"
    fail "the package builds"
    finish_counting
fi
pass "the package builds: $deb"

# Every tag lintian knows, down to the pedantic and experimental ones; a tag that stands is
# overridden in desktop/lintian-overrides, which says why.
# Its one remark about being run as root, as here and in CI, is no finding.
lintian --pedantic --info --display-experimental --tag-display-limit 0 "$deb" 2>&1 |
    grep -vx 'running with root privileges is not recommended!' >"$scratch/lintian"
if [ -s "$scratch/lintian" ]; then
    cat "$scratch/lintian"
    fail "lintian --pedantic finds nothing"
else
    pass "lintian --pedantic finds nothing"
fi

# --- Installing ----------------------------------------------------------------------------------
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'installed'; then
    apt-get remove -y "$package" >>"$log" 2>&1
fi
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=600 "./$deb" >>"$log" 2>&1; then
    tail -30 "$log"
    fail "apt-get installs the package"
    finish_counting
fi
pass "apt-get installs the package"
dpkg -L "$package" >"$scratch/files"
# What a software centre reads, as installed; its validator exits 0 on remarks, which count here.
metainfo=$(grep '^/usr/share/metainfo/.*\.metainfo\.xml$' "$scratch/files")
if remarks=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) && ! grep -q '^[EWIP]: ' <<<"$remarks"; then
    pass "appstreamcli validate --pedantic finds nothing in $metainfo"
else
    echo "$remarks"
    fail "appstreamcli validate --pedantic finds nothing in $metainfo"
fi

# --- From the PATH -------------------------------------------------------------------------------
version=$(sed -n 's/^project(.* VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
check "mervak --version from the PATH says $version" \
    test "$(cd / && mervak --version)" = "mervak (calculator-suite) $version"
check "vemo --help from the PATH" sh -c 'cd / && vemo --help | head -1 | grep -qx "Usage: vemo \[ROSTER \[ANY-SECOND-WORD\]\]"'
check "mervak from the PATH prints the expected report for examples/two_cards.txt" \
    sh -c "mervak <examples/two_cards.txt 2>/dev/null | cmp - examples/two_cards_report.txt"
for program in $(programs "$build"); do
    check "$program on the PATH is /usr/bin/$program" test "$(command -v "$program")" = "/usr/bin/$program"
done
# shellcheck disable=SC2016 # the inner shell expands it
check "u2d from the PATH turns line feeds into CR LF" \
    sh -c 'test "$(printf "a\nb\n" | u2d | od -An -tx1 | tr -d " \n")" = 610d0a620d0a'

# --- Manual pages ----------------------------------------------------------------------------------
for program in $(programs "$build"); do
    page=$(man -w "$program" 2>/dev/null)
    if [ "$page" = "/usr/share/man/man1/$program.1.gz" ] &&
       warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) && [ -z "$warnings" ]; then
        pass "man $program renders without a warning"
    else
        echo "$warnings" >>"$log"
        fail "man $program renders without a warning"
    fi
done

# --- The menu's entries, each started by its Exec line under Xvfb ----------------------------------
# has_icon WINDOW: whether the window has the program's icon, 16 and 128 pixels among its sizes.
# Read whole first: grep -q would stop xprop's long picture of the icon with a broken pipe.
has_icon() {
    xprop -id "$1" _NET_WM_ICON >"$scratch/icon" 2>&1 &&
        grep -q '^_NET_WM_ICON(CARDINAL) = ' "$scratch/icon" &&
        grep -q 'Icon (16 x 16)' "$scratch/icon" && grep -q 'Icon (128 x 128)' "$scratch/icon"
}
start_screen "$scratch/screen"
home="$scratch/home"
mkdir -p "$home"
for program in $(programs "$build" window); do
    entry=/usr/share/applications/$program.desktop
    check "$program: the desktop entry is valid" desktop-file-validate "$entry"
    check "$program: its icon is in the hicolor theme" \
        test -f "/usr/share/icons/hicolor/scalable/apps/$program.svg" -a -f "/usr/share/icons/hicolor/48x48/apps/$program.png"
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    read -ra exec_words <<<"$exec_line"
    # As a menu starts it: from the home folder, with the default data folder (no XDG_DATA_HOME).
    (cd "$home" && exec env -u XDG_DATA_HOME HOME="$home" "${exec_words[@]}") >>"$log" 2>&1 &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1)
    if [ -n "$window" ]; then pass "$program: its Exec line ($exec_line) shows a window"; else fail "$program: its Exec line ($exec_line) shows a window"; fi
    # The icon comes a moment after the window's first frame, so it is waited for.
    for _ in $(seq 50); do
        if [ -z "$window" ] || has_icon "$window"; then break; fi
        sleep 0.1
    done
    if [ -n "$window" ] && has_icon "$window"; then
        pass "$program: the window has its icon"
    else
        fail "$program: the window has its icon"
    fi
    folder="$home/.local/share/calculator-suite/$program"
    check "$program: works in $folder" test "$(readlink "/proc/$pid/cwd")" = "$folder"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
done
check "nothing but the data folder in the home folder" test "$(ls -A "$home")" = ".local"

# --- Removing ----------------------------------------------------------------------------------------
check "apt-get removes the package" env DEBIAN_FRONTEND=noninteractive apt-get remove -y "$package"
left=0
while IFS= read -r path; do
    # Folders such as /usr/share/applications belong to the system too; the package's own are checked below.
    [ -d "$path" ] && [ ! -L "$path" ] && continue
    if [ -e "$path" ] || [ -L "$path" ]; then
        echo "left behind: $path" >>"$log"
        left=$((left + 1))
    fi
done <"$scratch/files"
check "nothing of the package is left ($left files)" test "$left" -eq 0
check "its folders are gone" test ! -e /usr/lib/calculator-suite -a ! -e /usr/share/doc/calculator-suite
check "the user's files stay" test -d "$home/.local/share/calculator-suite/sendral"
finish_counting

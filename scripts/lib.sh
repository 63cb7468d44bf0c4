# shellcheck shell=bash
# Sourced by run.sh, test.sh and every script under scripts/: the Debian packages the suite needs,
# the counting of checks, a virtual screen, wine's paths and the list of programs.

# --- Packages ---------------------------------------------------------------------------------------
# (The lists are for the scripts that source this file.)
# shellcheck disable=SC2034

# The packages every build needs; rsvg-convert (librsvg2-bin) renders the window programs' icons,
# icotool (icoutils) makes their Windows icon files, lowdown the manual pages.
SUITE_BUILD_PACKAGES=(cmake g++ ninja-build libgtest-dev qt6-base-dev librsvg2-bin icoutils lowdown)
# What the tests of the desktop layout need: groff and man render the manual pages, the
# validators check the desktop entries and the metainfo, dbus-run-session (dbus-daemon) gives
# sendral's notification test a session bus of its own.
SUITE_DESKTOP_PACKAGES=(groff-base man-db desktop-file-utils appstream dbus-daemon)
# What the tests need beyond the build: pdftotext (poppler-utils) reads back the text of the PDF
# documents that the windows save.
SUITE_TEST_PACKAGES=(poppler-utils)
# What starting and watching windows on a virtual screen needs.
SUITE_SCREEN_PACKAGES=(xvfb xdotool x11-utils)

# The Qt the Windows programs ship: the version of Debian's host Qt (qt6-base-dev), whose moc, rcc
# and uic the cross build uses, and the Debian source package it is built from.
SUITE_QT_VERSION=6.4.2
SUITE_QT_DEBIAN_VERSION="$SUITE_QT_VERSION+dfsg-10"

# ensure_packages PACKAGE...: installs those that are missing, with one line saying which; apt's
# own output goes to a log, shown only when the installation fails.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them as root with:" >&2
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    mkdir -p build
    local log=build/packages.log
    echo "Installing ${missing[*]} (log: $log)" >&2
    # Another apt run on the machine holds dpkg's lock for a while: wait for it instead of failing.
    if ! { apt-get update &&
           DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=600 "${missing[@]}"; } \
           >"$log" 2>&1; then
        cat "$log" >&2
        echo "Installing ${missing[*]} failed." >&2
        exit 1
    fi
}

# --- Leaving nothing behind ---------------------------------------------------------------------------

# at_exit COMMAND [ARGUMENT...]: runs the command, quietly, when the script ends, however it ends,
# after those given before. Scripts register what they start here rather than setting their own
# trap.
suite_exit_commands=()
at_exit() {
    suite_exit_commands+=("$(printf '%q ' "$@")")
    trap suite_run_exit_commands EXIT
}
suite_run_exit_commands() {
    local command
    for command in "${suite_exit_commands[@]}"; do
        eval "$command" >/dev/null 2>&1 || true
    done
}

# --- Counting checks --------------------------------------------------------------------------------
# Every check ends in pass or fail. A check script started by another one adds to its caller's
# counts (SUITE_COUNTS, a file with a line per check, which the outermost script makes), and only
# the outermost prints the closing "N passed, N failed".

# start_counting: call once, before the first check.
start_counting() {
    if [ -z "${SUITE_COUNTS:-}" ]; then
        SUITE_COUNTS="$(mktemp)"
        export SUITE_COUNTS
        suite_counting_owner=yes
        at_exit rm -f "$SUITE_COUNTS"
    fi
    # A nested script's own verdict counts only its own checks, not its caller's earlier failures.
    suite_failures_before="$(failures_counted)"
}
# pass [WHAT]: one check passed, printed as "ok   WHAT" when WHAT is given.
pass() {
    echo pass >>"$SUITE_COUNTS"
    if [ $# -gt 0 ]; then echo "ok   $*"; fi
}
# fail WHAT: one check failed, printed as "FAILED: WHAT".
fail() {
    echo fail >>"$SUITE_COUNTS"
    echo "FAILED: $*"
}
# check WHAT COMMAND...: passes when COMMAND succeeds; its output goes to $log.
check() {
    local what="$1"
    shift
    if "$@" >>"$log" 2>&1; then pass "$what"; else fail "$what"; fi
}
# failures_counted: the number of checks that failed so far.
failures_counted() { grep -c '^fail$' "$SUITE_COUNTS" || true; }
# finish_counting: prints "N passed, N failed" (in the outermost script) and exits, non-zero when
# any check of this script failed.
finish_counting() {
    local passed failed
    passed="$(grep -c '^pass$' "$SUITE_COUNTS" || true)"
    failed="$(failures_counted)"
    if [ "${suite_counting_owner:-}" = yes ]; then
        echo "$passed passed, $failed failed"
    fi
    [ "$failed" -eq "${suite_failures_before:-0}" ]
    exit
}

# --- A virtual screen -----------------------------------------------------------------------------

# start_screen FOLDER [XVFB_OPTION...]: starts Xvfb on a free display, with those options if any,
# waits until it is ready and exports DISPLAY; Xvfb's output goes to FOLDER/xvfb.log and it is
# stopped when the script ends.
start_screen() {
    local folder="$1"
    shift
    mkdir -p "$folder"
    rm -f "$folder/display"
    # Xvfb picks a free display and writes its number once it is ready.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" 3>"$folder/display" >"$folder/xvfb.log" 2>&1 &
    at_exit kill $!
    local _
    for _ in $(seq 100); do
        [ -s "$folder/display" ] && break
        sleep 0.1
    done
    DISPLAY=":$(cat "$folder/display")"
    export DISPLAY
}

# --- Wine ---------------------------------------------------------------------------------------------

# windows_path PATH: the path as a Windows program under wine sees it (drive Z: is the root).
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# The suite's Windows programs are 64-bit, and so must be wine's own programs that deal with them
# (cmd, start, taskkill, winepath, wineboot). Where wine32 is installed beside wine64, as Debian's
# wine documentation has it, the command wine (and wineboot, winepath) is the 32-bit loader, which
# runs the 32-bit builds of those: a 32-bit taskkill finds no 64-bit process ("Could not find
# process"), so no window would close. The scripts therefore run every Windows program with the
# 64-bit loader, which Debian keeps off the PATH.

# wine64_loader: prints the path of wine's 64-bit loader: wine64 on the PATH or in Debian's
# /usr/lib/wine, else wine (a wine whose one loader runs programs of both kinds).
wine64_loader() {
    local loader
    for loader in "$(type -P wine64)" /usr/lib/wine/wine64 "$(type -P wine)"; do
        if [ -n "$loader" ] && [ -x "$loader" ]; then
            echo "$loader"
            return 0
        fi
    done
    echo "No wine here: install wine and wine64." >&2
    return 1
}
# wine64 PROGRAM [ARGUMENT...]: runs a Windows program, or one of wine's own, with the 64-bit
# loader, which also starts the programs that it starts (WINELOADER, as Debian's wine script sets).
wine64() {
    local loader
    loader="$(wine64_loader)" || return 1
    WINELOADER="$loader" "$loader" "$@"
}

# wine_start_failure: prints the first line of its standard input by which wine says that it could
# not start a program, and fails when there is none: its connection to the wine server lost, its
# loader or kernel32 not loaded, or cmd not finding a program on the PATH, which wine's cmd now and
# then says of a program that is there. Only such a failure of wine itself is worth a second run;
# a program that started and did wrong never is. (It reads all its input, so that a writer into
# the pipe never dies of a pipe closed early.)
wine_start_failure() {
    local lines
    lines="$(grep -F -e 'wine client error:' -e 'wine: failed to start' -e 'wine: failed to open' \
        -e 'wine: failed to load start.exe' -e 'wine: could not load' -e 'wine: failed to create main module' \
        -e 'could not exec the wine loader' -e 'could not exec wineserver' -e 'the wine server failed to run' \
        -e 'as an internal or external command, or batch script')" || return 1
    lines="${lines%%$'\n'*}"
    printf '%s\n' "${lines%$'\r'}"
}

# --- Builds of a release -------------------------------------------------------------------------------

# export_release_time: exports SOURCE_DATE_EPOCH, the time of the last commit unless it is given,
# so that what a build stamps with a time (Qt's resources, the files' times in the packages) is
# the same in every build of one commit. Fails, saying so, outside a git clone without it.
export_release_time() {
    if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
        if ! SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null); then
            echo "Not a git clone: give the release time as SOURCE_DATE_EPOCH." >&2
            return 1
        fi
    fi
    export SOURCE_DATE_EPOCH
}

# --- The programs ---------------------------------------------------------------------------------------

# programs BUILD_DIR [KIND...]: the names of the suite's programs built in BUILD_DIR, of the kinds
# given (console, window, helper) or of every kind, from the list CMake writes there at configure time.
programs() {
    local list="$1/programs.txt"
    shift
    if [ ! -f "$list" ]; then
        echo "No list of programs in $list: configure that build first." >&2
        return 1
    fi
    local name kind wanted
    while read -r name kind; do
        if [ $# -eq 0 ]; then
            echo "$name"
            continue
        fi
        for wanted in "$@"; do
            if [ "$kind" = "$wanted" ]; then echo "$name"; fi
        done
    done <"$list"
}

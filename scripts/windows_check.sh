#!/usr/bin/env bash
# Proves on Debian that the suite works on Windows, its home platform:
#   1. cross-builds every program, the three windows included (against Qt for MinGW, which
#      scripts/windows_qt.sh provides), with MinGW-w64 and runs all their tests under wine;
#   2. installs them into one folder as a Windows user gets them, has the front-ends' own code
#      write the working files for many inputs (card answer streams and rosters), runs each
#      generated batch file under wine's command interpreter with the installed Windows programs
#      and compares the reports and the engines' exit statuses byte for byte with the same files
#      run here by the Linux programs;
#   3. runs the three windows under wine on a virtual screen as a person does, and builds and
#      proves the zip and the installer (scripts/windows_desktop_check.sh).
# Every Windows program runs with wine's 64-bit loader (wine64 in scripts/lib.sh). A test or case
# that fails is run once more only where wine itself did not start a program (wine_start_failure
# there), and says so; any other failure fails the check.
# Prints one line per failure and "N passed, M failed" last; exits non-zero on any failure.
#   scripts/windows_check.sh [CARD_CASES [ROSTER_CASES [SEED]]]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages "${SUITE_BUILD_PACKAGES[@]}" g++-mingw-w64-x86-64-posix wine wine64 fonts-wine

card_cases="${1:-320}"
roster_cases="${2:-220}"
seed="${3:-$(date +%Y%m%d)}"
work="$PWD/build/windows-check"
log="$work/build.log"
# Each case that agrees counts silently (pass without words); a failure is named.
start_counting
started=$SECONDS
stage() { echo "$* (at $((SECONDS - started)) s)"; }

export WINEDEBUG=-all
export WINEPREFIX="$work/wineprefix"
unset DISPLAY WAYLAND_DISPLAY
rm -rf "$work/cases-linux" "$work/cases-windows"
mkdir -p "$work"
: >"$log"

# The wine prefix is made once; its first start takes a while and says so on standard error.
if [ ! -d "$WINEPREFIX" ]; then
    wine64 wineboot --init >>"$log" 2>&1 || true
fi
# One wine server for the whole check: left to itself it quits a few seconds after its last
# program ended, and a program starting just then loses its connection ("wine client error:0:
# recvmsg: Connection reset by peer") and dies before it ran, which looks like an empty report or a
# failed test. Wine's own background programs start with the first program of a server and keep
# its standard streams: started here they hold the log, not the pipe of a test run that would then
# wait for them.
wineserver -k >/dev/null 2>&1 || true
wineserver -p >>"$log" 2>&1 || true
at_exit wineserver -k
wine64 cmd /c exit </dev/null >>"$log" 2>&1 || true

# test_output NAME: what the Windows test NAME printed at its last run, from CTest's log.
test_output() {
    # Through the environment: awk -v would read the backslashes of a name as escapes.
    name="$1" awk '
        /^[0-9]+\/[0-9]+ Test: / { mine = substr($0, index($0, "Test: ") + 6) == ENVIRON["name"]; output = 0; next }
        !mine { next }
        output == 2 && /^<end of output>$/ { output = 0; next }
        output == 2 { print; next }
        output == 1 { output = 2; next }
        /^Output:$/ { output = 1 }' build/windows/Testing/Temporary/LastTest.log
}

# rerun_failed_tests: after a test run with failures, runs again each failed test that wine did
# not start, saying why, and counts one pass when every test then passed; a test that failed
# otherwise fails the check, with the end of what it printed.
rerun_failed_tests() {
    local name reason again=() failed=()
    while IFS=: read -r _ name; do
        if reason="$(test_output "$name" | wine_start_failure)"; then
            echo "  run again: test $name, as wine did not start a program (\"$reason\")"
            # As a regular expression, matching this name alone.
            again+=("^$(printf '%s' "$name" | sed 's/[][\\.^$*+?(){}|]/\\&/g')\$")
        else
            echo "  failed under wine: test $name; the end of what it printed:"
            test_output "$name" | tail -n 12 | sed 's/^/    /'
            failed+=("$name")
        fi
    done <"$failed_list"
    if [ ${#again[@]} -gt 0 ] && ! ctest --preset windows -R "$(IFS='|'; echo "${again[*]}")" >>"$log" 2>&1; then
        echo "  failed when run again (see $log):"
        sed 's/^[0-9]*:/    /' "$failed_list"
        failed+=("run again")
    fi
    if [ ${#failed[@]} -eq 0 ]; then
        pass
    else
        fail "the Windows tests under wine (see $log)"
    fi
}

stage "Cross-building for Windows (log: $log)"
# Qt for MinGW: the prebuilt archive (SUITE_QT_ARCHIVE, or the one beside the repository) when
# there is one, else built from Debian's source once into a cache. Its toolchain file chain-loads ours, which runs the tests
# under wine.
if ! qt="$(scripts/windows_qt.sh 2>>"$log" | tail -n 1)" || [ ! -d "$qt" ]; then
    tail -20 "$log"
    fail "providing Qt for MinGW"
    finish_counting
fi
install_dir="$work/install"
rm -rf "$install_dir"
export SUITE_QT_MINGW="$qt"
# Stamped with the last commit's time, as a release is, so that the zip and the installer made
# from this build are the same whenever it runs; a folder that is no clone builds without.
export_release_time 2>>"$log" || true
if ! { cmake --preset windows && cmake --build --preset windows &&
       cmake --install build/windows --prefix "$install_dir"; } >>"$log" 2>&1; then
    tail -40 "$log"
    fail "the cross build for Windows"
    finish_counting
fi
pass

# Whoever passes the folder on must be able to pass on the licence of everything in it: each DLL
# it ships is named in a notice under licenses/.
unnamed=""
while IFS= read -r dll; do
    grep -rqF "$(basename "$dll")" "$install_dir/licenses" 2>/dev/null || unnamed="$unnamed $dll"
done < <(cd "$install_dir" && find . -iname '*.dll' | sort)
if [ -z "$unnamed" ] && [ -f "$install_dir/licenses/LGPL-3.0.txt" ]; then
    pass
else
    fail "licenses/ of the install folder names no licence for:${unnamed:- (no licenses/ folder)}"
fi

stage "Running the Windows tests under wine"
failed_list=build/windows/Testing/Temporary/LastTestsFailed.log
rm -f "$failed_list"
tests_status=0
ctest --preset windows >"$work/tests.log" 2>&1 || tests_status=$?
cat "$work/tests.log" >>"$log"
if [ "$tests_status" -eq 0 ]; then
    pass
elif grep -q "CMake Error" "$work/tests.log" || [ ! -s "$failed_list" ]; then
    # The run itself failed (a program whose test list could not be read, say): running the
    # failed tests again would leave out the tests that never ran.
    grep -A4 "CMake Error" "$work/tests.log" | head -20 | sed 's/^/  /' || true
    fail "the Windows tests under wine (see $log)"
else
    rerun_failed_tests
fi

stage "Building the Linux programs and the case writer"
# The build ./run.sh makes as well.
if ! { cmake --preset release && cmake --build --preset release --target pipeline_files mervak vemo u2d; } \
     >>"$log" 2>&1; then
    tail -40 "$log"
    fail "the Linux build of the programs and the case writer"
    finish_counting
fi
linux_bin="$PWD/build/release/bin"
# The installed programs, with the Qt and compiler runtime deployed beside them.
windows_bin="$install_dir"

stage "Writing $card_cases answer streams and $roster_cases rosters (seed $seed)"
mkdir -p "$work/cases-linux"
"$linux_bin/pipeline_files" cards "$card_cases" "$seed" "$work/cases-linux"
"$linux_bin/pipeline_files" rosters "$roster_cases" "$((seed + 1))" "$work/cases-linux"
cp -r "$work/cases-linux" "$work/cases-windows"

# The first line of every batch run, here and when a case is run again.
set_path="set PATH=$(windows_path "$windows_bin");%PATH%"

# Linux: the engine line and the conversion as the batch file has them, by the Linux programs.
# Windows: the generated batch file's own lines, with the viewer line left out (nobody is there to
# close it) and the engine's exit status saved after the engine line, before the checks that end
# the run on a lost output; run by cmd, which finds the programs on the PATH as it does for a
# front-end.
all_bat="$work/cases-windows/all.bat"
printf '%s\r\n' "$set_path" >"$all_bat"
for dir in "$work"/cases-linux/*/; do
    name="$(basename "$dir")"
    windows_dir="$work/cases-windows/$name"
    if [ -f "$dir/temp.bat" ]; then
        (cd "$dir" && { "$linux_bin/mervak" <temp.txt >temp2.txt 2>/dev/null; echo $? >status.txt; } &&
            "$linux_bin/u2d" <temp2.txt >out.txt)
        batch="$windows_dir/temp.bat"
    else
        arguments=(vemo.txt)
        if head -n 1 "$dir/vemo_val.bat" | grep -q ' max_100 '; then arguments+=(max_100); fi
        (cd "$dir" && { "$linux_bin/vemo" "${arguments[@]}" >/dev/null 2>output.txt; echo $? >status.txt; } &&
            "$linux_bin/u2d" output.txt)
        batch="$windows_dir/vemo_val.bat"
    fi
    {
        head -n 1 "$batch"
        printf '>status.txt echo %%ERRORLEVEL%%\r\n'
        sed -n '2,$p' "$batch" | grep -v -i '^notepad\.exe '
    } >"$windows_dir/check.bat"
    printf 'cd /d "%s"\r\ncall check.bat\r\n' "$(windows_path "$windows_dir")" >>"$all_bat"
done

stage "Running $((card_cases + roster_cases)) batch files under wine's command interpreter"
# Echo stays on so that the log shows, case by case, the lines cmd ran and what it said about them.
(cd "$work/cases-windows" && wine64 cmd /c all.bat) >"$work/batch-run.log" 2>&1 || true
cat "$work/batch-run.log" >>"$log"

# Prints why a case's Windows results differ from the Linux ones, or nothing when they agree.
case_difference() {
    local name="$1" report=out.txt
    [ -f "$work/cases-linux/$name/vemo_val.bat" ] && report=output.txt
    local here="$work/cases-linux/$name" there="$work/cases-windows/$name"
    local status_here status_there
    status_here="$(cat "$here/status.txt")"
    status_there="$(tr -d '\r \n' <"$there/status.txt" 2>/dev/null || true)"
    if [ ! -f "$there/$report" ]; then
        echo "no $report on Windows"
    elif ! cmp -s "$here/$report" "$there/$report"; then
        echo "$report differs ($(cmp "$here/$report" "$there/$report" 2>&1 | head -n 1))"
    elif [ "$status_here" != "$status_there" ]; then
        echo "exit status $status_here here, $status_there on Windows"
    fi
}

# A case that differs is run once more on its own only where wine did not start one of its
# programs (a line of wine_start_failure among what cmd printed for it), and says so: a program
# that computes other bytes is told apart from a hiccup of wine. The first run's lines from the
# log are shown for every case that differs.
for dir in "$work"/cases-linux/*/; do
    name="$(basename "$dir")"
    difference="$(case_difference "$name")"
    if [ -z "$difference" ]; then
        pass
        continue
    fi
    windows_dir="$work/cases-windows/$name"
    # Through the environment: awk -v would read the backslashes of the path as escapes.
    printed="$(dir="$(windows_path "$windows_dir")" awk '
        index($0, "cd /d") { inside = index($0, "cd /d \"" ENVIRON["dir"] "\"") > 0 } inside' \
        "$work/batch-run.log")"
    echo "  $name, first run: $difference; what cmd printed:"
    printf '%s\n' "$printed" | sed 's/^/    /'
    if ! reason="$(printf '%s\n' "$printed" | wine_start_failure)"; then
        fail "$name: $difference"
        continue
    fi
    echo "  run again: $name, as wine did not start a program (\"$reason\")"
    rm -f "$windows_dir"/{out.txt,temp2.txt,output.txt,status.txt}
    printf '%s\r\ncall check.bat\r\n' "$set_path" >"$windows_dir/again.bat"
    (cd "$windows_dir" && wine64 cmd /c again.bat) >>"$log" 2>&1 || true
    difference="$(case_difference "$name")"
    if [ -z "$difference" ]; then
        echo "  $name passed when run again"
        pass
    else
        fail "$name, run again: $difference"
    fi
done

stage "The windows under wine as a person uses them, the zip and the installer"
# That script counts its checks with these (SUITE_COUNTS) and prints its failures; what passed is
# in its log. Ending badly without a failure counted, it was cut short.
desktop_log="$work/desktop.log"
failures_before="$(failures_counted)"
{
    desktop_status=0
    scripts/windows_desktop_check.sh "$install_dir" build/windows "$linux_bin" || desktop_status=$?
    echo "$desktop_status" >"$work/desktop.status"
} 2>&1 | tee "$desktop_log" | grep -v '^ok ' || true
if [ "$(cat "$work/desktop.status")" -ne 0 ] && [ "$(failures_counted)" -eq "$failures_before" ]; then
    fail "the desktop check ended early (see $desktop_log)"
fi

finish_counting

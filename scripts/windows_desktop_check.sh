#!/usr/bin/env bash
# The three windows under wine on a virtual screen (Xvfb), used as a person uses them (xdotool
# clicks and types), then the zip and the installer that a Windows user downloads:
#   - mervak_win: a card and a budget typed in, GO; wine's cmd runs temp.bat, out.txt is the Linux
#     programs' report for the same temp.txt byte for byte, and notepad.exe out.txt is started;
#     the plan window opens, Ctrl+S there and a path typed into wine's save dialog save a CSV
#     that is byte for byte the one the window's code writes on Linux from the Linux report, and
#     a PNG picture and a PDF document the same way; $100 more a month typed in, the planner's
#     answer shows in the headline (copied out through the clipboard); three cards saved with
#     Ctrl+S, opened after a restart with Ctrl+O, and a spreadsheet's list of cards opened, GO
#     writing their answers (at the end, after the installer);
#   - mervak_win again: a second GO with another payment while the first report's Notepad is open
#     runs the new plan, and that Notepad stays;
#   - vemo_gui: a roster typed in, the button; output.txt likewise, and the roster comes back
#     after a restart through vemo.ini; a spreadsheet's CSV read in through Ctrl+O and the open
#     dialog, its scores saved as CSV from the scores window, byte for byte the Linux code's CSV;
#     a CSV of "Łukasz", "李明" and "Zoë" in a folder named with such letters, the names as UTF-8
#     in vemo.txt, the report and the scores' CSV, and the scores window open beside the report's
#     Notepad;
#   - sendral: the countdown moves once a second, its caption follows, sendral.ini is written at
#     close; counting to a zone's midnight 20 seconds ahead, its tray icon appears when it comes;
#   - the zip unpacked into an empty folder, each window program started from there with no
#     other DLL on the path; the installer run silently, a Start-menu shortcut's program started
#     and GO writing its report and the plan's CSV in its own folder under %LOCALAPPDATA%, the
#     shortcut's vemo_gui taking over an earlier install's vemo.ini from Documents and leaving
#     Documents as it was; the uninstaller leaving nothing of the suite.
# Every Windows program, wine's own included, runs with wine's 64-bit loader (wine64 in
# scripts/lib.sh). Called by scripts/windows_check.sh, whose wine prefix it uses:
#   scripts/windows_desktop_check.sh INSTALL_DIR WINDOWS_BUILD_DIR LINUX_BIN_DIR
# Prints one line per step ("ok ..." or "FAILED: ...") and, run alone, "N passed, M failed" last.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
source scripts/lib.sh
ensure_packages wine wine64 fonts-wine "${SUITE_SCREEN_PACKAGES[@]}" xclip imagemagick nsis unzip

install_dir="$(cd "$1" && pwd)"
build_dir="$(cd "$2" && pwd)"
linux_bin="$(cd "$3" && pwd)"
work="$PWD/build/windows-check/desktop"
export WINEDEBUG=-all
export WINEPREFIX="${WINEPREFIX:-$PWD/build/windows-check/wineprefix}"
# No folder of the build on wine's path: the programs must find what they load beside them.
unset WINEPATH
start_counting
rm -rf "$work"
mkdir -p "$work"

# A wine server keeps the display it started with: the one of the console part ends first.
wineserver -k >/dev/null 2>&1 || true
wineserver -w >/dev/null 2>&1 || true
at_exit wineserver -k
start_screen "$work"
wineserver -p >/dev/null 2>&1 || true

# Prints the id of the first visible window whose name matches the pattern, waiting up to
# 60 seconds for it; nothing when none came.
find_window() {
    local id
    for _ in $(seq 120); do
        id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)"
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.5
    done
    return 1
}
# Waits up to 60 seconds for a file to exist and stop growing.
wait_for_file() {
    for _ in $(seq 120); do
        if [ -s "$1" ]; then
            sleep 1
            return 0
        fi
        sleep 0.5
    done
    return 1
}
# Whether a window whose name matches the pattern is shown.
window_shown() { [ -n "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ]; }
# Waits up to 30 seconds for the windows whose name matches the pattern to go.
wait_window_gone() {
    for _ in $(seq 60); do
        window_shown "$1" || return 0
        sleep 0.5
    done
    return 1
}
# Asks a window program to close, as the system does at log-off (WM_CLOSE to its windows), and
# waits for its window (matching the pattern) to go. The 64-bit taskkill: a 32-bit one finds no
# 64-bit program to ask.
close_program() {
    wine64 taskkill /im "$1" >/dev/null 2>&1 || true
    wait_window_gone "$2"
}
# Clicks into a window at a point given in its own pixels, which gives it the keyboard.
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}
type_text() { xdotool type --delay 30 "$1"; }
# What a window program copied (Ctrl+C): wine hands its clipboard to X's.
clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null; }
key() { xdotool key --delay 80 "$@"; }
screenshot() { import -window "$1" "$2" 2>/dev/null; }
# Enters TEXT into the box that has the keyboard: typed, or, with letters that no key of the virtual
# keyboard makes ("Zoë", "李明"), pasted through X's clipboard, which wine takes as its own.
enter_text() {
    if LC_ALL=C grep -q '[^ -~]' <<<"$1"; then
        printf '%s' "$1" | xclip -selection clipboard
        sleep 0.5
        key ctrl+v
    else
        type_text "$1"
    fi
}

# --- mervak_win: a card and a budget, GO ---------------------------------------------------------
# save_through_dialog WINDOW DIALOG FILE TYPE WHAT: Ctrl+S in the window, FILE's full Windows path
# typed into the file name box of the save dialog (whose caption is DIALOG), the kind chosen in its
# "Save as type" box (TYPE steps down from CSV, the first), Return; waits for FILE.
save_through_dialog() {
    local window="$1" caption="$2" file="$3" type="$4" what="$5" dialog
    rm -f "$file"
    click_at "$window" 20 20
    key ctrl+s
    if ! dialog="$(find_window "^$caption\$")"; then
        fail "$what: Ctrl+S showed no save dialog (see $work/save_dialog_failed.png)"
        import -window root "$work/save_dialog_failed.png" 2>/dev/null
        return 1
    fi
    # The dialog starts in its file name box with a suggested name: replaced by a full path.
    key Home shift+End
    # The name without its suffix, and the kind chosen in the type box, as a person does: the
    # dialog adds the chosen type's suffix to any name typed.
    enter_text "$(wine64 winepath -w "${file%.*}" 2>/dev/null)"
    if [ "$type" -gt 0 ]; then
        key Tab
        for _ in $(seq "$type"); do key Down; done
    fi
    screenshot "$dialog" "$work/save_dialog_$(basename "$(dirname "$file")").png"
    key Return
    if wait_for_file "$file"; then
        pass "$what: Ctrl+S and the save dialog saved $(basename "$file")"
        return 0
    fi
    fail "$what: no $(basename "$file") after typing its path into the save dialog (see $work/save_dialog_failed.png)"
    import -window root "$work/save_dialog_failed.png" 2>/dev/null
    # A dialog or message box left open would keep the program from closing.
    window_shown "^$caption\$" && key Escape
    return 1
}

# In the plan window: $100 typed into "Extra each month" (Alt+E, its label's key); the planner's
# answer comes into the headline, which is selectable text: Ctrl+A, Ctrl+C there, read back from
# the clipboard until the answer replaces "asking the planner".
plan_extra() {
    local plan="$1" what="$2" headline="" asked="With \$100 more a month: "
    click_at "$plan" 20 20
    key alt+e ctrl+a
    type_text 100
    for _ in $(seq 60); do
        sleep 0.5
        click_at "$plan" 20 20
        key ctrl+a ctrl+c
        headline="$(clipboard)"
        [[ $headline == *"$asked"* && $headline != *'asking the planner'* ]] && break
    done
    screenshot "$plan" "$work/plan_extra_mervak_win.png"
    if [[ $headline == *"$asked"* && $headline != *'asking the planner'* ]]; then
        pass "$what: \$100 more a month answered in the headline ($(grep -F "$asked" <<<"$headline"))"
    else
        fail "$what: no answer for \$100 more a month in the headline (it read: $(tr '\n' ' ' <<<"$headline"))"
    fi
}

# With the plan window shown after a run in FOLDER: saves it through the save dialog, as a person
# does, as FOLDER/plan.csv, compared with the CSV that the window's own code writes on Linux from
# the Linux programs' report (expected_out.txt), and as a PNG picture and a PDF document; then
# closes the plan window.
plan_save() {
    local folder="$1" what="$2"
    local plan csv="$folder/plan.csv" png="$folder/plan.png" pdf="$folder/plan.pdf"
    if ! plan="$(find_window '^Payoff plan$')"; then
        fail "$what: the plan window did not appear after GO"
        return 1
    fi
    pass "$what: the plan window opened"
    # It opens beside the card window; dragged to the top left corner, as a person may, it shows
    # whole in the picture whatever room the screen had. A click on its headline gives it the
    # keyboard.
    xdotool windowmove "$plan" 0 0
    if save_through_dialog "$plan" 'Save the payoff plan' "$csv" 0 "$what"; then
        local expected="$work/expected_plan.csv"
        if ! "$linux_bin/pipeline_files" plan-csv "$work/expected_out.txt" "$expected" 2>"$work/expected_plan.log"; then
            fail "$what: no Linux CSV of the Linux report ($(head -n 1 "$work/expected_plan.log"))"
        elif cmp -s "$expected" "$csv"; then
            pass "$what: plan.csv is the CSV written on Linux from the Linux programs' report"
        else
            fail "$what: plan.csv differs from the CSV written on Linux ($(cmp "$expected" "$csv" 2>&1 | head -n 1))"
        fi
    fi
    screenshot "$plan" "$work/plan_window_mervak_win.png"
    # The picture and the document: whole files of their kind.
    if save_through_dialog "$plan" 'Save the payoff plan' "$png" 1 "$what"; then
        if [[ "$(identify -format '%m %w %h' "$png" 2>/dev/null)" =~ ^PNG\ [1-9][0-9]*\ [1-9][0-9]*$ ]]; then
            pass "$what: plan.png is a PNG picture"
        else
            fail "$what: plan.png is no PNG picture"
        fi
    fi
    if save_through_dialog "$plan" 'Save the payoff plan' "$pdf" 2 "$what"; then
        if [ "$(head -c 5 "$pdf")" = "%PDF-" ] && tail -c 64 "$pdf" | grep -q '%%EOF'; then
            pass "$what: plan.pdf is a whole PDF document"
        else
            fail "$what: plan.pdf is no whole PDF document"
        fi
    fi
    plan_extra "$plan" "$what"
    # Esc closes the plan window, as its Close button does.
    click_at "$plan" 20 20
    key Escape
    if wait_window_gone '^Payoff plan$'; then
        pass "$what: Esc closed the plan window"
    else
        fail "$what: the plan window did not close on Esc"
    fi
}

# card_fill WINDOW PAYMENT: one card and a budget paying PAYMENT a month. Each box is clicked before
# it is typed into, so that no keystroke depends on where the focus was: row 1 (ticked at start) and
# the budget, at their places in the design (pixels of the window), Ctrl+A replacing the
# design-time texts.
card_fill() {
    local entries=("60 9 Visa" "190 9 18.9" "310 9 5000" "430 9 6000"
                   "70 164 $2" "190 164 30" "310 164 30")
    local entry
    for entry in "${entries[@]}"; do
        read -r x y text <<<"$entry"
        click_at "$1" "$x" "$y"
        key ctrl+a
        type_text "$text"
    done
}

# With the card window started in FOLDER: types one card and a budget, presses GO and checks the
# report against the Linux programs' and that Notepad shows it, and the plan window's CSV; then
# closes them all.
card_run() {
    local folder="$1" what="$2"
    local window
    if ! window="$(find_window '^Quillaby$')"; then
        fail "$what: the card window did not appear"
        return 1
    fi
    card_fill "$window" 150
    screenshot "$window" "$work/form1_mervak_win.png"
    # GO.
    click_at "$window" 430 172
    if ! wait_for_file "$folder/out.txt"; then
        fail "$what: GO wrote no out.txt"
        return 1
    fi
    local expected="$work/expected_out.txt"
    "$linux_bin/mervak" <"$folder/temp.txt" 2>/dev/null | "$linux_bin/u2d" >"$expected"
    if cmp -s "$expected" "$folder/out.txt"; then
        pass "$what: out.txt is the Linux programs' report for the same answers"
    else
        fail "$what: out.txt differs from the Linux programs' report ($(cmp "$expected" "$folder/out.txt" 2>&1 | head -n 1))"
    fi
    if find_window '^out.txt - Notepad$' >/dev/null; then
        pass "$what: notepad.exe out.txt was started"
    else
        fail "$what: no notepad.exe after GO"
    fi
    # Notepad goes first: it opened over the plan window.
    close_program notepad.exe 'Notepad$' || true
    plan_save "$folder" "$what"
    if ! close_program mervak_win.exe '^Quillaby$'; then
        fail "$what: the card window did not close"
        # Ended by force, so that no window of it is taken for the next run's.
        wine64 taskkill /f /im mervak_win.exe >/dev/null 2>&1 || true
        wait_window_gone '^(Quillaby|Payoff plan|Save the payoff plan)$' || true
    fi
}

folder="$work/mervak_win"
mkdir -p "$folder"
(cd "$folder" && wine64 "$install_dir/mervak_win.exe" >"$work/mervak_win.log" 2>&1) &
card_run "$folder" "mervak_win"

# --- mervak_win: a second GO while the first report's Notepad is open -----------------------------
# Notepad shows a copy of its own, so a later GO with another payment runs at once and writes the
# new plan's report, while the first report's Notepad stays open.
card_again() {
    local folder="$work/mervak_win_again" window first expected="$work/expected_again.txt" other
    mkdir -p "$folder"
    (cd "$folder" && wine64 "$install_dir/mervak_win.exe" >"$work/mervak_win_again.log" 2>&1) &
    if ! window="$(find_window '^Quillaby$')"; then
        fail "mervak_win: the card window did not appear for a second GO"
        return 1
    fi
    xdotool windowmove "$window" 0 0
    card_fill "$window" 150
    click_at "$window" 430 172
    if ! wait_for_file "$folder/out.txt" || ! first="$(find_window '^out.txt - Notepad$')"; then
        fail "mervak_win: no report in Notepad after the first GO"
    else
        # The first report's Notepad and the plan window moved aside, as a person may, so that the
        # card window is there to type into.
        for other in $(xdotool search --onlyvisible --name '^(out.txt - Notepad|Payoff plan)$' 2>/dev/null); do
            xdotool windowmove "$other" 700 300
        done
        rm -f "$folder/out.txt"
        xdotool windowraise "$window"
        click_at "$window" 70 164
        key ctrl+a
        type_text 250
        click_at "$window" 430 172
        "$linux_bin/mervak" <"$folder/temp.txt" 2>/dev/null | "$linux_bin/u2d" >"$expected"
        if ! wait_for_file "$folder/out.txt"; then
            fail "mervak_win: a second GO while the first report's Notepad was open wrote no report"
        elif grep -q $'^250\r$' "$folder/temp.txt" && cmp -s "$expected" "$folder/out.txt"; then
            pass "mervak_win: a second GO ran the new plan while the first report's Notepad was open"
        else
            fail "mervak_win: the second GO's out.txt is not the Linux programs' report for \$250 a month"
        fi
        if xdotool search --onlyvisible --name '^out.txt - Notepad$' 2>/dev/null | grep -qx "$first"; then
            pass "mervak_win: the first report's Notepad stayed open through the second GO"
        else
            fail "mervak_win: the first report's Notepad went away at the second GO"
        fi
    fi
    close_program notepad.exe 'Notepad$' || true
    if ! close_program mervak_win.exe '^Quillaby$'; then
        wine64 taskkill /f /im mervak_win.exe >/dev/null 2>&1 || true
        wait_window_gone '^(Quillaby|Payoff plan)$' || true
    fi
}
card_again

# --- vemo_gui: a roster, the button, a restart -----------------------------------------------------
# Clicks the button "Full Calculate to Notepad".
vemo_press() { click_at "$1" 310 160; }
folder="$work/vemo_gui"
mkdir -p "$folder"
(cd "$folder" && wine64 "$install_dir/vemo_gui.exe" >"$work/vemo_gui.log" 2>&1) &
if window="$(find_window '^Simple VEMO calculator$')"; then
    click_at "$window" 40 40
    key ctrl+a
    type_text "Ann 31 F 20 40 15 0"
    key Return
    type_text "Bob 45 M 35 30 14 30"
    screenshot "$window" "$work/form1_vemo_gui.png"
    vemo_press "$window"
    # The scorer's batch file runs hidden: no command window shows while it runs.
    shown=""
    for _ in $(seq 300); do
        window_shown '^C:.*cmd.exe$' && shown=yes
        [ -s "$folder/output.txt" ] && break
        sleep 0.2
    done
    window_shown '^C:.*cmd.exe$' && shown=yes
    if [ -z "$shown" ]; then
        pass "vemo_gui: the batch file ran without a command window"
    else
        fail "vemo_gui: a command window showed for the hidden batch run"
    fi
    if wait_for_file "$folder/output.txt"; then
        arguments=(vemo.txt)
        head -n 1 "$folder/vemo_val.bat" | grep -q ' max_100 ' && arguments+=(max_100)
        mkdir -p "$work/vemo_linux"
        cp "$folder/vemo.txt" "$work/vemo_linux/"
        (cd "$work/vemo_linux" && "$linux_bin/vemo" "${arguments[@]}" >/dev/null 2>output.txt; "$linux_bin/u2d" output.txt)
        if cmp -s "$work/vemo_linux/output.txt" "$folder/output.txt"; then
            pass "vemo_gui: output.txt is the Linux programs' report for the same roster"
        else
            fail "vemo_gui: output.txt differs from the Linux programs' report"
        fi
        if find_window '^output.txt - Notepad$' >/dev/null; then
            pass "vemo_gui: notepad.exe output.txt was started"
        else
            fail "vemo_gui: no notepad.exe after the button"
        fi
    else
        fail "vemo_gui: the button wrote no output.txt"
    fi
    close_program notepad.exe 'Notepad$' || true
    close_program vemo_gui.exe '^Simple VEMO calculator$' || fail "vemo_gui: the window did not close"
    if grep -q "Bob 45 M 35 30 14 30" "$folder/vemo.ini" 2>/dev/null; then
        pass "vemo_gui: vemo.ini holds the roster after closing"
    else
        fail "vemo_gui: no roster in vemo.ini after closing"
    fi
    # Started again, the same roster is there: the button writes the same report again.
    mv "$folder/output.txt" "$work/vemo_first_output.txt"
    (cd "$folder" && wine64 "$install_dir/vemo_gui.exe" >>"$work/vemo_gui.log" 2>&1) &
    if window="$(find_window '^Simple VEMO calculator$')"; then
        click_at "$window" 40 40
        vemo_press "$window"
        if wait_for_file "$folder/output.txt" && cmp -s "$work/vemo_first_output.txt" "$folder/output.txt"; then
            pass "vemo_gui: the roster survived a restart"
        else
            fail "vemo_gui: after a restart the roster was not the one typed before"
        fi
    else
        fail "vemo_gui: the window did not appear a second time"
    fi
    close_program notepad.exe 'Notepad$' || true
    close_program vemo_gui.exe '^Simple VEMO calculator$' || true
else
    fail "vemo_gui: the window did not appear"
fi

# --- vemo_gui: a spreadsheet's roster, its scores as a spreadsheet ---------------------------------
# A CSV as a spreadsheet saves it where the decimal mark is a comma: a byte-order mark, semicolons,
# the columns in another order; one person the scorer does not score.
write_roster_csv() {
    printf '\xEF\xBB\xBFSex;Name;Run seconds;Run minutes;Sit-ups;Push-ups;Age\r\n%s' \
        'F;Ann;0;15;40;20;31'$'\r\n''M;Bob;30;14;30;35;45'$'\r\n''X;Cy;10;12;20;20;30'$'\r\n' >"$1"
}

# Ctrl+O and the CSV's full Windows path typed into the open dialog; then the box holds its roster.
vemo_open_csv() {
    local window="$1" csv="$2" dialog
    click_at "$window" 40 40
    key ctrl+o
    if ! dialog="$(find_window '^Open a roster$')"; then
        fail "vemo_gui: Ctrl+O showed no open dialog (see $work/open_dialog_failed.png)"
        import -window root "$work/open_dialog_failed.png" 2>/dev/null
        return 1
    fi
    key Home shift+End
    enter_text "$(wine64 winepath -w "$csv" 2>/dev/null)"
    screenshot "$dialog" "$work/open_dialog_vemo_gui.png"
    key Return
    if ! wait_window_gone '^Open a roster$'; then
        fail "vemo_gui: the open dialog did not close after typing the CSV's path"
        key Escape
        return 1
    fi
    sleep 1
    screenshot "$window" "$work/form1_vemo_gui_imported.png"
}

# The scores window after a run in FOLDER: Ctrl+S saves scores.csv through the save dialog, byte for
# byte the CSV that the window's own code writes on Linux from the Linux report and the roster.
scores_save() {
    local folder="$1" expected_report="$2" scores expected="$work/expected_scores.csv"
    if ! scores="$(find_window '^Scores')"; then
        fail "vemo_gui: no scores window after the run"
        return 1
    fi
    pass "vemo_gui: the scores window opened"
    xdotool windowmove "$scores" 0 0
    screenshot "$scores" "$work/scores_vemo_gui.png"
    save_through_dialog "$scores" 'Save the scores' "$folder/scores.csv" 0 "vemo_gui" || return 1
    if ! "$linux_bin/pipeline_files" scores-csv "$expected_report" "$folder/vemo.txt" "$expected" \
        2>"$work/expected_scores.log"; then
        fail "vemo_gui: no Linux CSV of the Linux report ($(head -n 1 "$work/expected_scores.log"))"
    elif cmp -s "$expected" "$folder/scores.csv"; then
        pass "vemo_gui: scores.csv is the CSV written on Linux from the Linux programs' report"
    else
        fail "vemo_gui: scores.csv differs from the CSV written on Linux ($(cmp "$expected" "$folder/scores.csv" 2>&1 | head -n 1))"
    fi
}

# Started in a fresh folder: the CSV read in, the button, the report and the scores' CSV compared
# with the Linux programs'.
vemo_import() {
    local folder="$work/vemo_gui_import" window linux="$work/vemo_import_linux"
    mkdir -p "$folder" "$linux"
    write_roster_csv "$folder/class 7b.csv"
    (cd "$folder" && wine64 "$install_dir/vemo_gui.exe" >"$work/vemo_gui_import.log" 2>&1) &
    if ! window="$(find_window '^Simple VEMO calculator$')"; then
        fail "vemo_gui: the window did not appear for the CSV"
        return 1
    fi
    if vemo_open_csv "$window" "$folder/class 7b.csv"; then
        vemo_press "$window"
        if ! wait_for_file "$folder/output.txt"; then
            fail "vemo_gui: the button wrote no output.txt after the CSV was read"
        elif [ "$(tr -s '\r\n' '  ' <"$folder/vemo.txt")" != "Ann 31 F 20 40 15 0 Bob 45 M 35 30 14 30 Cy 30 X 20 20 12 10 quit " ]; then
            fail "vemo_gui: the roster run is not the CSV's ($(tr -s '\r\n' '  ' <"$folder/vemo.txt"))"
        else
            pass "vemo_gui: Ctrl+O and the open dialog read the CSV's roster into the box"
            local arguments=(vemo.txt)
            head -n 1 "$folder/vemo_val.bat" | grep -q ' max_100 ' && arguments+=(max_100)
            cp "$folder/vemo.txt" "$linux/"
            (cd "$linux" && "$linux_bin/vemo" "${arguments[@]}" >/dev/null 2>output.txt; "$linux_bin/u2d" output.txt)
            if cmp -s "$linux/output.txt" "$folder/output.txt"; then
                pass "vemo_gui: output.txt of the CSV's roster is the Linux programs' report"
            else
                fail "vemo_gui: output.txt of the CSV's roster differs from the Linux programs' report"
            fi
            close_program notepad.exe 'Notepad$' || true
            scores_save "$folder" "$linux/output.txt"
        fi
    fi
    vemo_close "the CSV"
}

# vemo_close WHAT: closes Notepad and the scorer's windows after WHAT, by force if they stay.
vemo_close() {
    close_program notepad.exe 'Notepad$' || true
    if ! close_program vemo_gui.exe '^Simple VEMO calculator$'; then
        fail "vemo_gui: the window did not close after $1"
        wine64 taskkill /f /im vemo_gui.exe >/dev/null 2>&1 || true
        wait_window_gone '^(Simple VEMO calculator|Scores.*|Save the scores|Open a roster)$' || true
    fi
}
vemo_import

# --- vemo_gui: names in any script, in a folder named with them; the scores beside Notepad --------
# A CSV of names outside any one code page, in a folder whose name has such letters: vemo.txt, the
# report and the saved scores hold them as UTF-8, byte for byte as the Linux programs and code
# write them; and the scores window opens while the report's Notepad is still open.
vemo_letters() {
    local folder="$work/Zoë Łukasz 李明" window linux="$work/vemo_letters_linux" name
    mkdir -p "$folder" "$linux"
    printf 'Name,Age,Sex,Push-ups,Sit-ups,Run minutes,Run seconds\r\n%s' \
        'Łukasz,31,M,35,30,14,30'$'\r\n''李明,45,M,20,25,15,0'$'\r\n''Zoë,23,F,45,45,14,20'$'\r\n' >"$folder/roster.csv"
    (cd "$folder" && wine64 "$install_dir/vemo_gui.exe" >"$work/vemo_gui_letters.log" 2>&1) &
    if ! window="$(find_window '^Simple VEMO calculator$')"; then
        fail "vemo_gui: the window did not appear in a folder named with other letters"
        return 1
    fi
    if vemo_open_csv "$window" "$folder/roster.csv"; then
        vemo_press "$window"
        if ! wait_for_file "$folder/output.txt"; then
            fail "vemo_gui: no output.txt in a folder named with other letters"
        elif [ "$(tr -s '\r\n' '  ' <"$folder/vemo.txt")" != "Łukasz 31 M 35 30 14 30 李明 45 M 20 25 15 0 Zoë 23 F 45 45 14 20 quit " ]; then
            fail "vemo_gui: the names did not reach vemo.txt unchanged ($(tr -s '\r\n' '  ' <"$folder/vemo.txt"))"
        else
            pass "vemo_gui: Łukasz, 李明 and Zoë reached vemo.txt as UTF-8"
            if find_window '^Scores' >/dev/null && window_shown '^output.txt - Notepad$'; then
                pass "vemo_gui: the scores window opened while the report's Notepad was still open"
            else
                fail "vemo_gui: no scores window while the report's Notepad was open"
            fi
            cp "$folder/vemo.txt" "$linux/"
            (cd "$linux" && "$linux_bin/vemo" vemo.txt >/dev/null 2>output.txt; "$linux_bin/u2d" output.txt)
            if cmp -s "$linux/output.txt" "$folder/output.txt"; then
                pass "vemo_gui: output.txt with the three names is the Linux programs' report"
            else
                fail "vemo_gui: output.txt with the three names differs from the Linux programs' report"
            fi
            close_program notepad.exe 'Notepad$' || true
            scores_save "$folder" "$linux/output.txt"
            for name in Łukasz 李明 Zoë; do
                if ! { grep -qF "$name" "$folder/output.txt" && grep -qF "$name" "$folder/scores.csv"; }; then
                    fail "vemo_gui: $name is not in both output.txt and scores.csv"
                fi
            done
        fi
    fi
    vemo_close "the names"
}
vemo_letters

# --- sendral: the countdown ------------------------------------------------------------------------
folder="$work/sendral"
mkdir -p "$folder"
(cd "$folder" && wine64 "$install_dir/sendral.exe" >"$work/sendral.log" 2>&1) &
if window="$(find_window '^Sendral')"; then
    # Today in the first box, a date a month ahead in the third, then the check box that starts
    # the countdown (a first start has no settings to fill them).
    click_at "$window" 40 8
    key ctrl+a
    type_text "$(date +%m/%d/%Y)"
    click_at "$window" 40 24
    key ctrl+a
    type_text "$(date -d '+30 days' +%m/%d/%Y)"
    click_at "$window" 60 48
    sleep 2
    screenshot "$window" "$work/countdown_1.png"
    caption="$(xdotool getwindowname "$window")"
    sleep 1.2
    screenshot "$window" "$work/countdown_2.png"
    second_caption="$(xdotool getwindowname "$window")"
    cp "$work/countdown_2.png" "$work/form1_sendral.png"
    # The caption follows the countdown: a second later it still shows it.
    for shown_caption in "$caption" "$second_caption"; do
        if [[ $shown_caption == "Sendral - ("*" Weeks and"*" days) ("*" days)" ]]; then
            pass "sendral: the caption shows the countdown ($shown_caption)"
        else
            fail "sendral: the caption is '$shown_caption'"
        fi
    done
    # Once a second the time of the countdown changes: two pictures a second apart differ.
    if ! compare -metric AE "$work/countdown_1.png" "$work/countdown_2.png" null: 2>/dev/null; then
        pass "sendral: the countdown moved within a second"
    else
        fail "sendral: the window did not change within a second"
    fi
    close_program sendral.exe '^Sendral' || fail "sendral: the window did not close"
    if [ -s "$folder/sendral.ini" ]; then
        pass "sendral: sendral.ini written at close"
    else
        fail "sendral: no sendral.ini after closing"
    fi
else
    fail "sendral: the window did not appear"
fi

# The alert: a target date whose zone's midnight comes 20 seconds after the start. When the count
# passes zero, sendral's tray icon appears in wine's system tray with its message (shown in
# sendral_alert.png), and nothing says that no notification could be shown.
seconds_to_midnight=$(($(date -d 'tomorrow 00:00' +%s) - $(date +%s)))
zone="$(awk -v seconds="$seconds_to_midnight" 'BEGIN { printf "%.6f", (seconds - 20) / 3600 }')"
printf 'x\r\n0\r\n%s\r\n%s\r\n' "$(date -d tomorrow +%-m/%-d/%Y)" "$zone" >"$folder/sendral.ini"
(cd "$folder" && wine64 "$install_dir/sendral.exe" >"$work/sendral_alert.log" 2>&1) &
if find_window '^Sendral' >/dev/null; then
    if window_shown '^Wine System Tray$'; then
        fail "sendral: a tray icon before the date came"
    elif find_window '^Wine System Tray$' >/dev/null; then
        pass "sendral: its tray icon appeared when the count passed zero"
        sleep 1
        screenshot root "$work/sendral_alert.png"
    else
        fail "sendral: no tray icon when the count passed zero"
    fi
    if grep -q 'no notification could be shown' "$work/sendral_alert.log"; then
        fail "sendral: $(grep 'no notification could be shown' "$work/sendral_alert.log")"
    else
        pass "sendral: nothing said that no notification could be shown"
    fi
    close_program sendral.exe '^Sendral' || fail "sendral: the window did not close after the alert"
else
    fail "sendral: the window did not appear for the alert"
fi

# --- The zip and the installer ---------------------------------------------------------------------
if (cd "$build_dir" && cpack -G "ZIP;NSIS" -B "$work/packages") >"$work/cpack.log" 2>&1; then
    pass "cpack made the zip and the installer"
else
    fail "cpack (see $work/cpack.log)"
fi
zip="$(find "$work/packages" -maxdepth 1 -name '*.zip' 2>/dev/null | head -n 1)"
installer="$(find "$work/packages" -maxdepth 1 -name '*.exe' 2>/dev/null | head -n 1)"

if [ -n "$zip" ]; then
    mkdir -p "$work/unzipped"
    (cd "$work/unzipped" && unzip -q "$zip")
    top="$(find "$work/unzipped" -name mervak_win.exe -printf '%h\n' | head -n 1)"
    for entry in "mervak_win|^Quillaby$" "vemo_gui|^Simple VEMO calculator$" "sendral|^Sendral"; do
        program="${entry%%|*}"
        mkdir -p "$work/zip_run_$program"
        (cd "$work/zip_run_$program" && wine64 "$top/$program.exe" >/dev/null 2>&1) &
        if find_window "${entry#*|}" >/dev/null; then
            pass "zip: $program starts from the unpacked folder"
        else
            fail "zip: $program did not start from the unpacked folder"
        fi
        close_program "$program.exe" "${entry#*|}" || true
    done
    # The console programs from there too, their reports compared with the Linux programs'.
    answers="$PWD/examples/two_cards.txt"
    (cd "$work/zip_run_mervak_win" && wine64 "$top/mervak.exe" <"$answers" 2>/dev/null >mervak.txt)
    "$linux_bin/mervak" <examples/two_cards.txt 2>/dev/null >"$work/expected_mervak.txt"
    if [ -s "$work/expected_mervak.txt" ] && cmp -s "$work/expected_mervak.txt" "$work/zip_run_mervak_win/mervak.txt"; then
        pass "zip: mervak.exe prints the Linux program's report"
    else
        fail "zip: mervak.exe's report differs from the Linux program's"
    fi
    if [ -f "$work/vemo_gui/vemo.txt" ]; then
        cp "$work/vemo_gui/vemo.txt" "$work/zip_run_vemo_gui/"
        (cd "$work/zip_run_vemo_gui" && wine64 "$top/vemo.exe" vemo.txt >/dev/null 2>output.txt && wine64 "$top/u2d.exe" output.txt) >/dev/null 2>&1
        if cmp -s "$work/vemo_linux/output.txt" "$work/zip_run_vemo_gui/output.txt"; then
            pass "zip: vemo.exe and u2d.exe write the Linux programs' report"
        else
            fail "zip: vemo.exe and u2d.exe wrote another report than the Linux programs"
        fi
    fi
else
    fail "no zip was made"
fi

# shortcut_settings START_MENU SUITE_DATA DOCUMENTS LISTING: the installed shortcut's vemo_gui takes
# over the roster that an earlier install left in DOCUMENTS (its vemo.ini, byte for byte, as the
# box was not edited) into its own folder under SUITE_DATA, and writes it there at close; DOCUMENTS
# is then as LISTING says it was before the install.
shortcut_settings() {
    local kept="$2/vemo_gui/vemo.ini"
    (cd "$work" && wine64 start "$(wine64 winepath -w "$1/Fitness test scorer.lnk")" >/dev/null 2>&1) &
    if find_window '^Simple VEMO calculator$' >/dev/null; then
        close_program vemo_gui.exe '^Simple VEMO calculator$' || fail "installer: the shortcut's vemo_gui did not close"
    else
        fail "installer: the shortcut's vemo_gui did not appear"
    fi
    if [ -f "$kept" ] && cmp -s "$3/vemo.ini" "$kept"; then
        pass "installer: the shortcut's vemo_gui took over the earlier roster and keeps vemo.ini in its own folder"
    else
        fail "installer: no vemo.ini with the earlier roster in $kept"
    fi
    if [ "$(find "$3" -printf '%P %s %T@\n' | sort)" = "$4" ]; then
        pass "installer: the shortcuts' programs left Documents as it was"
    else
        fail "installer: Documents changed ($(diff <(echo "$4") <(find "$3" -printf '%P %s %T@\n' | sort) | head -n 3 | tr '\n' ' '))"
    fi
}

if [ -n "$installer" ]; then
    program_files="$WINEPREFIX/drive_c/Program Files/Calculator Suite"
    start_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Calculator Suite"
    documents="$(wine64 cmd /c 'echo %USERPROFILE%' 2>/dev/null | tr -d '\r')\\Documents"
    documents_unix="$(wine64 winepath -u "$documents" 2>/dev/null)"
    # Where the shortcuts' programs keep their files: the user's local application data.
    suite_data="$(wine64 winepath -u "$(wine64 cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')" 2>/dev/null)/Calculator Suite"
    rm -rf "$suite_data"
    # What an earlier install left in Documents: the roster "Zoë ..." in the system's code page.
    mkdir -p "$documents_unix"
    printf 'Zo\xEB 23 F 45 45 14 20\r\n' >"$documents_unix/vemo.ini"
    documents_before="$(find "$documents_unix" -printf '%P %s %T@\n' | sort)"
    wine64 "$installer" /S >"$work/installer.log" 2>&1
    for _ in $(seq 60); do [ -f "$program_files/Uninstall.exe" ] && break; sleep 1; done
    if [ -f "$program_files/mervak_win.exe" ] && [ -f "$program_files/Uninstall.exe" ]; then
        pass "installer: installed into Program Files"
    else
        fail "installer: nothing in $program_files"
    fi
    if [ -f "$start_menu/Credit card payoff planner.lnk" ] && [ -f "$start_menu/Fitness test scorer.lnk" ] &&
        [ -f "$start_menu/Date countdown.lnk" ]; then
        pass "installer: the three Start-menu shortcuts"
    else
        fail "installer: Start-menu shortcuts missing ($(find "$start_menu" -mindepth 1 -maxdepth 1 -printf '%f ' 2>&1))"
    fi
    (cd "$work" && wine64 start "$(wine64 winepath -w "$start_menu/Credit card payoff planner.lnk")" >/dev/null 2>&1) &
    card_run "$suite_data/mervak_win" "installer: the shortcut's mervak_win in its own folder"
    shortcut_settings "$start_menu" "$suite_data" "$documents_unix" "$documents_before"
    wine64 "$program_files/Uninstall.exe" /S >>"$work/installer.log" 2>&1
    for _ in $(seq 60); do [ -e "$program_files" ] || break; sleep 1; done
    if [ ! -e "$program_files" ] && [ ! -e "$start_menu" ]; then
        pass "uninstaller: nothing of the suite left"
    else
        fail "uninstaller: left $(find "$program_files" "$start_menu" 2>/dev/null | head -5 | tr '\n' ' ')"
    fi
    if [ -f "$suite_data/mervak_win/out.txt" ]; then
        pass "uninstaller: the user's out.txt stays"
    else
        fail "uninstaller: the user's out.txt is gone"
    fi
else
    fail "no installer was made"
fi


# --- mervak_win: the cards saved and opened, a spreadsheet's list opened ---------------------------
# Three cards and a budget typed into the card window and saved with Ctrl+S through the save dialog;
# the program closed and started again, the file opened with Ctrl+O through the open dialog: GO
# writes the answers typed before, and the report is the Linux programs' for them. Then a
# spreadsheet's list (a byte-order mark, semicolons, its own headings in another order, money and
# percentages as it formats them, a budget) opened the same way and run.

# Ctrl+O in the card window and FILE's full Windows path typed into the open dialog.
card_open_through_dialog() {
    local window="$1" file="$2" what="$3" dialog
    click_at "$window" 20 20
    key ctrl+o
    if ! dialog="$(find_window '^Open cards$')"; then
        fail "$what: Ctrl+O showed no open dialog (see $work/card_open_failed.png)"
        import -window root "$work/card_open_failed.png" 2>/dev/null
        return 1
    fi
    key Home shift+End
    type_text "$(wine64 winepath -w "$file" 2>/dev/null)"
    screenshot "$dialog" "$work/open_dialog_mervak_win.png"
    key Return
    if ! wait_window_gone '^Open cards$'; then
        fail "$what: the open dialog did not close after typing the file's path"
        key Escape
        return 1
    fi
    sleep 1
}

# GO in the card window started in FOLDER: temp.txt must be EXPECTED's bytes and out.txt the Linux
# programs' report for them. Notepad and the plan window are closed again.
card_go_writes() {
    local window="$1" folder="$2" expected="$3" what="$4" report="$work/expected_file_out.txt"
    rm -f "$folder/out.txt" "$folder/temp.txt"
    click_at "$window" 430 172
    if ! wait_for_file "$folder/out.txt"; then
        fail "$what: GO wrote no out.txt"
        return 1
    fi
    if cmp -s "$expected" "$folder/temp.txt"; then
        pass "$what: GO wrote the answers of the file's cards ($(tr -s '\r\n' '  ' <"$folder/temp.txt"))"
    else
        fail "$what: GO wrote other answers than the file's ($(tr -s '\r\n' '  ' <"$folder/temp.txt"))"
    fi
    "$linux_bin/mervak" <"$expected" 2>/dev/null | "$linux_bin/u2d" >"$report"
    if cmp -s "$report" "$folder/out.txt"; then
        pass "$what: out.txt is the Linux programs' report for them"
    else
        fail "$what: out.txt differs from the Linux programs' report"
    fi
    close_program notepad.exe 'Notepad$' || true
    local plan
    if plan="$(find_window '^Payoff plan$')"; then
        click_at "$plan" 20 20
        key Escape
        wait_window_gone '^Payoff plan$' || true
    fi
}

card_file() {
    local folder="$work/mervak_win_file" window what="mervak_win cards"
    mkdir -p "$folder"
    (cd "$folder" && wine64 "$install_dir/mervak_win.exe" >"$work/mervak_win_file.log" 2>&1) &
    if ! window="$(find_window '^Quillaby$')"; then
        fail "$what: the card window did not appear"
        return 1
    fi
    # Rows 2 and 3 ticked (their check boxes at the left of the rows, 24 pixels apart), then the
    # three cards and the budget, each box clicked and its text replaced.
    click_at "$window" 14 32
    click_at "$window" 14 56
    local entries=("60 9 Visa" "190 9 18.9" "310 9 5000" "430 9 6000"
                   "60 33 Store" "190 33 24" "310 33 300" "430 33 1000"
                   "60 57 Gas" "190 57 9.5" "310 57 120" "430 57 500"
                   "70 164 150" "190 164 30" "310 164 30")
    local entry
    for entry in "${entries[@]}"; do
        read -r x y text <<<"$entry"
        click_at "$window" "$x" "$y"
        key ctrl+a
        type_text "$text"
    done
    local defaults='No,Credit Card,Interest,Debt,Max Chargability'$'\r\n'
    printf 'Use,Name,Interest,Debt,Max charge\r\nYes,Visa,18.9,5000,6000\r\nYes,Store,24,300,1000\r\nYes,Gas,9.5,120,500\r\n%s%s%s\r\nBudget,Amount\r\nPayment per month,150\r\nAmount for high priority,30\r\nAmount for high debts,30\r\n' \
        "$defaults" "$defaults" "$defaults" >"$work/expected_cards.csv"
    if save_through_dialog "$window" 'Save the cards' "$folder/cards.csv" 0 "$what"; then
        if cmp -s "$work/expected_cards.csv" "$folder/cards.csv"; then
            pass "$what: cards.csv holds the six rows and the budget as typed"
        else
            fail "$what: cards.csv is not the rows as typed ($(cmp "$work/expected_cards.csv" "$folder/cards.csv" 2>&1 | head -n 1))"
        fi
    fi
    close_program mervak_win.exe '^Quillaby$' || fail "$what: the card window did not close"

    # Started again: the design's texts, until the file is opened.
    (cd "$folder" && wine64 "$install_dir/mervak_win.exe" >>"$work/mervak_win_file.log" 2>&1) &
    if ! window="$(find_window '^Quillaby$')"; then
        fail "$what: the card window did not appear a second time"
        return 1
    fi
    printf '3\r\nVisa\r\n18.9\r\n5000\r\n6000\r\nStore\r\n24\r\n300\r\n1000\r\nGas\r\n9.5\r\n120\r\n500\r\n150\r\n30\r\n30\r\n' \
        >"$work/expected_file_temp.txt"
    if card_open_through_dialog "$window" "$folder/cards.csv" "$what"; then
        screenshot "$window" "$work/form1_mervak_win_opened.png"
        card_go_writes "$window" "$folder" "$work/expected_file_temp.txt" "$what: the saved cards opened after a restart"
    fi

    # A spreadsheet's list, with a budget of its own.
    # shellcheck disable=SC2016 # the dollars are the file's money, not the shell's
    printf '\xEF\xBB\xBFCredit limit;APR;Notes;Creditor;Balance\r\n"$5,000.00";19.99%%;paid on the 5th;Visa;"$2,140.18"\r\n1000;24%%;;Store;$300.00\r\n\r\nBudget;Amount\r\nPayment per month;"$1,250.00"\r\nAmount for high priority;$20\r\nAmount for high debts;30\r\n' \
        >"$folder/debts.csv"
    printf '2\r\nVisa\r\n19.99\r\n2140.18\r\n5000.00\r\nStore\r\n24\r\n300.00\r\n1000\r\n1250.00\r\n20\r\n30\r\n' \
        >"$work/expected_list_temp.txt"
    if card_open_through_dialog "$window" "$folder/debts.csv" "$what"; then
        screenshot "$window" "$work/form1_mervak_win_list.png"
        card_go_writes "$window" "$folder" "$work/expected_list_temp.txt" "$what: a spreadsheet's list of cards"
    fi
    if ! close_program mervak_win.exe '^Quillaby$'; then
        fail "$what: the card window did not close after the files"
        wine64 taskkill /f /im mervak_win.exe >/dev/null 2>&1 || true
        wait_window_gone '^(Quillaby|Payoff plan|Save the cards|Open cards)$' || true
    fi
}
card_file

finish_counting

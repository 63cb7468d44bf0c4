#!/usr/bin/env bash
# Compiles every Qt source of the suite for Windows with MinGW-w64 and -fsyntax-only against
# Debian's Qt 6 headers. Debian has no Qt built for MinGW, so the window programs cannot be
# linked here; this at least proves that their sources, the Windows-only ones included, compile
# for Windows with all warnings and none reported.
#
# A Qt source is a .cpp file of the project that includes a Qt header, directly or through the
# project's own headers. Skipped: the sources for other systems (_posix, _posix_test, and _qt
# where a _win sibling exists). The tests' own path macros
# (NAME="$<TARGET_FILE:...>") get placeholder values.
#
# Needs the packages g++-mingw-w64-x86-64-posix and qt6-base-dev (googletest for the GoogleTest
# sources). Prints one line per file and "N passed, M failed" last; exits non-zero on a failure.
set -uo pipefail
cd "$(dirname "$0")/.."

compiler=x86_64-w64-mingw32-g++-posix
qt=/usr/include/x86_64-linux-gnu/qt6
googletest=/usr/src/googletest/googletest/include

for needed in "$compiler:g++-mingw-w64-x86-64-posix" "$qt/QtWidgets:qt6-base-dev"; do
    if ! command -v "${needed%%:*}" >/dev/null 2>&1 && [ ! -e "${needed%%:*}" ]; then
        echo "Missing ${needed%%:*}: install the package ${needed#*:}." >&2
        exit 2
    fi
done

# Qt's headers are system headers here, as CMake makes them: their own warnings are not ours.
# The macros are those Qt's CMake package sets for a Windows target: the QT_*_LIB ones for the
# modules it links (they switch on the widget parts of QTest), UNICODE for the wide Windows API.
flags=(-std=c++20 -Wall -Wextra -Wpedantic -I. -isystem "$qt" -DUNICODE -D_UNICODE
       -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DQT_TESTLIB_LIB)
for module in QtCore QtGui QtWidgets QtTest; do
    flags+=(-isystem "$qt/$module")
done
[ -d "$googletest" ] && flags+=(-isystem "$googletest")

# Moc output is not compiled, but a test with its Q_OBJECT class in the .cpp includes it: an
# empty stand-in lets the rest of the file be checked.
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
flags+=(-I "$stubs")

# The tests' program paths, which CMake fills in.
while read -r macro; do
    flags+=("-D$macro=\"placeholder.exe\"")
done < <(grep -rhoE --include=CMakeLists.txt --exclude-dir=build --exclude-dir='.?*' \
             '[A-Z][A-Z0-9_]*="\$<TARGET_FILE' . | sed 's/=.*//' | sort -u)

# The files to compile, in order; the Qt sources that are skipped are said at once.
sources=()
while read -r file; do
    for moc in $(grep -hoE '#include "[^"/]*\.moc"|#include "moc_[^"/]*\.cpp"' "$file" | sed 's/.*"\(.*\)"/\1/'); do
        : >"$stubs/$moc"
    done
    # Whether Qt is among what the file includes, found by the compiler itself.
    included=$("$compiler" "${flags[@]}" -M -MG "$file" 2>/dev/null)
    [[ $included == *"$qt/"* ]] || continue
    case "$file" in
    *_posix.cpp | *_posix_test.cpp)
        echo "skipped  $file (for POSIX systems)"
        continue
        ;;
    *_qt.cpp)
        if [ -e "${file%_qt.cpp}_win.cpp" ]; then
            echo "skipped  $file (Windows builds ${file%_qt.cpp}_win.cpp instead)"
            continue
        fi
        ;;
    esac
    sources+=("$file")
done < <(find . \( -path ./build -o -path './.*' \) -prune -o -name '*.cpp' -print | sed 's|^\./||' | sort)

# Each check takes seconds, so they run side by side, one per processor.
results="$stubs/results"
mkdir -p "$results"
for index in "${!sources[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
        wait -n
    done
    "$compiler" "${flags[@]}" -fsyntax-only "${sources[$index]}" >"$results/$index" 2>&1 &
done
wait

passed=0
failed=0
for index in "${!sources[@]}"; do
    if [ -s "$results/$index" ]; then
        echo "FAILED   ${sources[$index]}"
        head -30 "$results/$index" | sed 's/^/    /'
        failed=$((failed + 1))
    else
        echo "passed   ${sources[$index]}"
        passed=$((passed + 1))
    fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]

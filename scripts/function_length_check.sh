#!/usr/bin/env bash
# Fails, naming each one, when a function of the project's C++ files is longer than 60 lines, from
# the first line of its signature to its closing brace.
#   scripts/function_length_check.sh [FILE...]     (default: every tracked .cpp and .h file)
# It reads the files as clang-format leaves them (scripts/format_check.sh runs first): a definition
# at namespace level starts in the first column and its body ends with a "}" there, and nothing in
# between starts in the first column but preprocessor lines. That is enough to measure every
# function of the .cpp files, on every system, without compiling anything; functions defined
# inside a class body (in headers, kept short by habit) are not measured.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
limit=60
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi
# shellcheck disable=SC2016
program='
function finish(end_line) {
    if (start && opened && is_function && end_line - start + 1 > limit) {
        printf "%s:%d: a function of %d lines (at most %d): %s\n", FILENAME, start,
               end_line - start + 1, limit, signature
        too_long++
    }
    start = 0
}
FNR == 1 { start = 0 }
# Until its body opens, a declaration ends at a semicolon and a one-line definition at its brace.
start && !opened {
    if ($0 ~ /;[ \t]*(\/\/.*)?$/) { start = 0; next }
    if ($0 ~ /\{[ \t]*$/) { opened = 1; next }
    if (FNR != start && $0 ~ /}[ \t]*$/) { start = 0; next }
}
/^[ \t]/ || /^$/ || /^#/ || /^\/\// || /^\/\*/ { next }
/^}/ { finish(FNR); next }
!start {
    start = FNR
    signature = $0
    opened = 0
    is_function = 1
    # A namespace holds the definitions; types and data given at namespace level are not functions.
    if ($0 ~ /^(namespace|extern "C")([ \t]|$)/) { start = 0; next }
    if ($0 ~ /^(class|struct|enum|union|using|typedef|static_assert)([ \t]|$)/) is_function = 0
    if ($0 ~ /^template[ \t]*</ && $0 ~ />[ \t]*(class|struct|union)[ \t]/) is_function = 0
    if ($0 ~ /=[ \t]*\{[ \t]*$/) is_function = 0
    # A macro that declares (Q_DECLARE_METATYPE(T)) or instantiates a table of test cases.
    if ($0 ~ /^[A-Z][A-Z0-9_]*\(.*\)[ \t]*$/ || $0 ~ /^(INSTANTIATE_|Q_)/) { start = 0; next }
    if ($0 ~ /;[ \t]*(\/\/.*)?$/ || $0 ~ /}[ \t]*;?[ \t]*$/) { start = 0; next }
    if ($0 ~ /\{[ \t]*$/) opened = 1
    next
}
END { exit too_long ? 1 : 0 }
'
if ! awk -v limit="$limit" "$program" "${files[@]}"; then
    echo "Split the functions above into parts that each do one thing." >&2
    exit 1
fi

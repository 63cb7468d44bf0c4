#!/usr/bin/env bash
# Proves that scripts/function_length_check.sh fails on a function of 61 lines wherever it stands
# (right after a namespace opens, with its signature on two lines), passes one of 60, and passes
# what is not a function: a long class, a long table of data, declarations and one-line definitions.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/lib.sh"
check="$root/scripts/function_length_check.sh"
work=$(mktemp -d)
at_exit rm -rf "$work"

body() {  # body N: N statement lines
    local i
    for ((i = 0; i < $1; i++)); do echo '    ++x;'; done
}
{
    echo 'namespace a {'
    echo 'int first(int x,'
    echo '          int y) {'
    body 58
    echo '}'
    echo 'int second(int x) {'
    body 58
    echo '}'
    echo '}  // namespace a'
} >"$work/long.cpp"
{
    echo 'namespace a {'
    echo 'int fits(int x) {'
    body 58
    echo '}'
    echo 'int one() { return 1; }'
    echo 'int declared(int x,'
    echo '             int y);'
    echo 'class Long {'
    echo 'public:'
    body 70
    echo '};'
    echo 'const int table[] = {'
    body 70
    echo '};'
    echo 'Q_DECLARE_METATYPE(Long)'
    echo '}  // namespace a'
} >"$work/short.cpp"

failures=0
if output=$("$check" "$work/long.cpp" 2>&1); then
    echo "FAIL: a file with two functions of 61 lines passed"
    failures=$((failures + 1))
elif ! grep -q 'long.cpp:2: a function of 61 lines' <<<"$output" ||
     [ "$(grep -c 'a function of' <<<"$output")" -ne 1 ]; then
    echo "FAIL: the long functions were not named as they should be:"
    echo "$output"
    failures=$((failures + 1))
fi
if ! output=$("$check" "$work/short.cpp" 2>&1); then
    echo "FAIL: a file without a long function failed:"
    echo "$output"
    failures=$((failures + 1))
fi
echo "$((2 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]

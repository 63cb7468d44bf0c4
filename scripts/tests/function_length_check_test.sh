#!/usr/bin/env bash
# Proves that scripts/function_length_check.sh fails on a function of 61 lines wherever it stands,
# naming it with its first line and its true length, and passes one of 60 and what is not a
# function. Each case is a file written by the function of the same name below, and what the
# check must name in it ("LINE:LENGTH ..."), or nothing when the check must pass it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/lib.sh"
check="$root/scripts/function_length_check.sh"
work=$(mktemp -d)
at_exit rm -rf "$work"

cases=(
    # Right after a namespace opens, with its signature on two lines; the next one, of 60, passes.
    "namespace_functions.cpp 2:61"
    # Inside a class body, in a header and in a test's .cpp (Qt Test slots after Q_OBJECT).
    "class_method.h 4:61"
    "test_slots.cpp 9:61"
    # A struct in a class, and a constructor whose members are initialized with braces.
    "nested_struct.h 3:61 65:61"
    # The fuzzers' entry points: extern "C" on the definition, and functions in an extern "C" block.
    "extern_c.cpp 3:61 65:61"
    # A raw string whose lines start with "}" does not end the function that holds it.
    "raw_string.cpp 1:61"
    # A lambda given a name at namespace level, and a signature with a braced default argument.
    "named_lambda.cpp 2:61"
    "braced_default.cpp 1:61"
    # What cannot be followed is a failure, never a pass.
    "unclosed_raw_string.cpp unclosed"
    "fits.cpp"
    "not_functions.cpp"
)

body() {  # body N [INDENT]: N statement lines
    local i
    for ((i = 0; i < $1; i++)); do echo "${2:-}    ++x;"; done
}
namespace_functions.cpp() {
    echo 'namespace a {'
    echo 'int first(int x,'
    echo '          int y) {'
    body 58
    echo '}'
    echo 'int second(int x) {'
    body 58
    echo '}'
    echo '}  // namespace a'
}
class_method.h() {
    echo '#pragma once'
    echo 'class Window {'
    echo 'public:'
    echo '    void paint(int x) {'
    body 59 '    '
    echo '    }'
    echo '    int short_one() const { return 1; }'
    echo '};'
}
test_slots.cpp() {
    echo '#include <QTest>'
    echo ''
    echo 'class PlanTest : public QObject {'
    echo '    Q_OBJECT'
    echo ''
    echo 'private slots:'
    echo '    void fits() { QVERIFY(true); }'
    echo '    // A comment before it is not part of it.'
    echo '    void refuses_what_the_engine_cannot_read() {'
    body 59 '    '
    echo '    }'
    echo '};'
    echo ''
    echo 'QTEST_MAIN(PlanTest)'
    echo '#include "test_slots.moc"'
}
nested_struct.h() {
    echo 'class Outer {'
    echo '    struct Inner {'
    echo '        int measure(int x) const {'
    body 59 '        '
    echo '        }'
    echo '    };'
    echo '    Outer(int x)'
    echo '        : a_{x},'
    echo '          b_(x) {'
    body 57 '    '
    echo '    }'
    echo '    int a_{0};'
    echo '    int b_ = 0;'
    echo '};'
}
extern_c.cpp() {
    echo '#include <cstdint>'
    echo ''
    echo 'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {'
    body 59
    echo '}'
    echo 'extern "C" {'
    echo 'int entry(int x) {'
    body 59
    echo '}'
    echo '}'
}
raw_string.cpp() {
    echo 'const char* report(int x) {'
    echo '    const char* text = R"x(a plan {'
    echo '}'
    echo '}'
    echo ')x";'
    echo "    const char brace = '}';"
    echo '    const char* quoted = "}\"}";  // }'
    echo "    const long big = 1'000'000;"
    echo '    /* }'
    echo '}   */'
    body 49
    echo '    return text;'
    echo '}'
}
named_lambda.cpp() {
    echo 'namespace {'
    echo 'const auto measure = [](int x) {'
    body 59
    echo '};'
    echo '}  // namespace'
}
braced_default.cpp() {
    echo 'int at(int x, Time now = {12, 0, 0},'
    echo '       int y = 0) {'
    body 58
    echo '}'
}
unclosed_raw_string.cpp() {
    echo 'int f(int x) {'
    echo '    return R"(never closed'
    echo '}'
}
fits.cpp() {
    echo 'namespace a {'
    echo 'int fits(int x) {'
    body 58
    echo '}'
    echo 'class Long {'
    echo 'public:'
    echo '    int fits(int x) {'
    body 58 '    '
    echo '    }'
    echo '};'
    echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, unsigned long size) {'
    echo '    const char* text = R"(}'
    echo '{'
    echo '{'
    echo ')";'
    body 54
    echo '}'
    echo '}  // namespace a'
}
not_functions.cpp() {
    echo 'namespace a {'
    echo 'int one() { return 1; }'
    echo 'int declared(int x,'
    echo '             int y);'
    echo 'class Long {'
    echo 'public:'
    body 70
    echo '};'
    echo 'enum class Kind {'
    body 70
    echo '};'
    echo 'const int table[] = {'
    body 70
    echo '};'
    echo 'const Long made(1, {'
    body 70
    echo '});'
    echo 'Q_DECLARE_METATYPE(Long)'
    echo '}  // namespace a'
}

failures=0
for case in "${cases[@]}"; do
    read -r file expected <<<"$case"
    "$file" >"$work/$file"
    status=0
    output=$("$check" "$work/$file" 2>&1) || status=$?
    if [ -z "$expected" ]; then
        if [ "$status" -ne 0 ]; then
            echo "FAIL: $file has no function over 60 lines, but the check failed:"
            echo "$output"
            failures=$((failures + 1))
        fi
        continue
    fi
    wanted=()
    if [ "$expected" = unclosed ]; then
        wanted=("$file: its braces, comments or raw strings do not close")
    else
        for place in $expected; do
            wanted+=("$file:${place%%:*}: a function of ${place##*:} lines (at most 60)")
        done
    fi
    unnamed=0
    for line in "${wanted[@]}"; do
        grep -qF "$line" <<<"$output" || unnamed=1
    done
    named=$(grep -c -e ': a function of ' -e 'do not close' <<<"$output" || true)
    if [ "$status" -eq 0 ] || [ "$unnamed" -ne 0 ] || [ "$named" -ne "${#wanted[@]}" ]; then
        echo "FAIL: $file: the check should have named (and failed on) only:"
        printf '  %s\n' "${wanted[@]}"
        echo "but said (status $status):"
        echo "$output"
        failures=$((failures + 1))
    fi
done
echo "$((${#cases[@]} - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]

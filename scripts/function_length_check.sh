#!/usr/bin/env bash
# Fails, naming each one, when a function of the project's C++ files is longer than 60 lines, from
# the first line of its signature to its closing brace.
#   scripts/function_length_check.sh [FILE...]     (default: every tracked C++ file)
# It follows the braces of the code as a compiler would see them, with comments, strings, raw
# strings and character literals set aside, so every function is measured wherever it is defined:
# in a namespace, in a class or struct body (in headers and in .cpp files alike), or in an
# extern "C" block or declaration. A brace opens a function's body when it follows a signature
# (a closed parameter list, outside an initializer) at namespace, class or file level; what is
# inside a body, lambdas and local classes included, counts as that function's lines. It compiles
# nothing, so it runs on every system.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
limit=60
if [ $# -gt 0 ]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files '*.cpp' '*.cc' '*.cxx' '*.h' '*.hpp')
fi
# shellcheck disable=SC2016
program='
function reset_header() { header = ""; header_line = 0; header_text = "" }
function start_file() {
    depth = 0; function_depth = 0; in_comment = 0; raw_end = ""; in_macro = 0
    reset_header()
}
function end_file(name) {
    if (name != "" && (depth != 0 || in_comment || raw_end != "")) {
        printf "%s: its braces, comments or raw strings do not close, so its functions cannot be measured\n", name
        faults++
    }
}
# What the brace that ends HEADER opens: "namespace" (a namespace or extern "C" block), "class",
# "function", "init" (braces the header goes on after: in a parameter or argument list, or a member
# initialized with braces in a constructor'"'"'s list) or "other" (data, an enum, an initializer). BEFORE is the character just before the brace.
function opens(h, before,    s, i, c, parens, closed, equals, angles) {
    s = h
    gsub(/[ \t]+/, " ", s); sub(/^ /, "", s); sub(/ $/, "", s)
    if (s ~ /^(inline )?namespace( |$)/ || s == "extern \"\"") return "namespace"
    while (1) {
        if (substr(s, 1, 2) == "[[" && (i = index(s, "]]"))) { s = substr(s, i + 2); sub(/^ /, "", s); continue }
        if (s ~ /^template ?</) {
            angles = 0
            for (i = 1; i <= length(s); i++) {
                c = substr(s, i, 1)
                if (c == "<") angles++
                else if (c == ">" && --angles == 0) break
            }
            s = substr(s, i + 1); sub(/^ /, "", s)
            continue
        }
        break
    }
    if (s ~ /^(class|struct|union)( |$)/) return "class"
    if (s ~ /^enum( |$)/) return "other"
    gsub(/operator ?[^A-Za-z_( ]+/, "operator@", s)
    parens = 0; closed = 0; equals = 0
    for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == "(") parens++
        else if (c == ")" && --parens == 0) closed = 1
        else if (c == "=" && parens == 0 && !equals) equals = i
    }
    # Inside a parameter or argument list (a default argument, a braced argument): the header goes on.
    if (parens != 0) return "init"
    # A lambda given a name at namespace or class level is measured as a function.
    if (equals) return substr(s, equals + 1) ~ /^ ?\[/ ? "function" : "other"
    if (!closed) return "other"
    c = s; gsub(/::/, "", c)
    if (before ~ /[A-Za-z0-9_>]/ && c ~ /\) ?:/) return "init"
    return "function"
}
function open_brace(before,    kind) {
    if (function_depth) { depth++; return }
    if (depth > 0 && kind_at[depth] != "namespace" && kind_at[depth] != "class") {
        kind_at[++depth] = "other"
        return
    }
    kind = opens(header, before)
    kind_at[++depth] = kind
    if (kind == "function") {
        function_depth = depth
        function_line = header_line
        function_text = header_text
    }
    if (kind != "init") reset_header()
}
function close_brace(    kind) {
    if (depth == 0) return
    kind = kind_at[depth--]
    if (function_depth && depth < function_depth) {
        if (FNR - function_line + 1 > limit) {
            printf "%s:%d: a function of %d lines (at most %d): %s\n", FILENAME, function_line,
                   FNR - function_line + 1, limit, function_text
            too_long++
        }
        function_depth = 0
        reset_header()
        return
    }
    if (function_depth) return
    if (depth == 0 || kind_at[depth] == "namespace" || kind_at[depth] == "class")
        if (kind != "init") reset_header()
}
# Code character C of the current line, at column I.
function code(c, i) {
    if (c == "{") open_brace(i > 1 ? substr($0, i - 1, 1) : " ")
    else if (c == "}") close_brace()
    else if (function_depth || (depth > 0 && kind_at[depth] != "namespace" && kind_at[depth] != "class")) return
    else if (c == ";") reset_header()
    else {
        if (!header_line && c !~ /[ \t]/) { header_line = FNR; header_text = $0; sub(/^[ \t]+/, "", header_text) }
        header = header c
    }
}
FNR == 1 { end_file(file); file = FILENAME; start_file() }
{
    line = $0
    n = length(line)
    i = 1
    if (in_macro) { in_macro = line ~ /\\$/; next }
    if (!in_comment && raw_end == "" && line ~ /^[ \t]*#/) { in_macro = line ~ /\\$/; next }
    while (i <= n) {
        if (in_comment) {
            j = index(substr(line, i), "*/")
            if (!j) break
            in_comment = 0; i += j + 1; continue
        }
        if (raw_end != "") {
            j = index(substr(line, i), raw_end)
            if (!j) break
            i += j + length(raw_end) - 1; raw_end = ""; continue
        }
        c = substr(line, i, 1)
        two = substr(line, i, 2)
        if (two == "//") break
        if (two == "/*") { in_comment = 1; i += 2; continue }
        if (c == "\"" || c == "\047") {
            # The word just before: a raw string prefix, or the digits a separator stands in.
            for (j = i - 1; j >= 1 && substr(line, j, 1) ~ /[A-Za-z0-9_]/; j--) ;
            word = substr(line, j + 1, i - j - 1)
            if (c == "\047" && word ~ /^[0-9]/) { i++; continue }
            if (c == "\"" && word ~ /^(u8|u|U|L)?R$/) {
                j = index(substr(line, i + 1), "(")
                raw_end = ")" substr(line, i + 1, j - 1) "\""
                i += j + 1
                code("\"", i); code("\"", i)
                continue
            }
            for (j = i + 1; j <= n; j++) {
                d = substr(line, j, 1)
                if (d == "\\") j++
                else if (d == c) break
            }
            code(c, i); code(c, i)
            i = j + 1
            continue
        }
        code(c, i)
        i++
    }
    if (!function_depth && (depth == 0 || kind_at[depth] == "namespace" || kind_at[depth] == "class")) {
        # Lines that end nothing with a semicolon: access labels and macros (Q_OBJECT, QTEST_MAIN(T)).
        s = header; gsub(/[ \t]+/, " ", s); sub(/^ /, "", s); sub(/ $/, "", s)
        if (s ~ /^((public|protected|private)( (slots|Q_SLOTS))?|signals|Q_SIGNALS) ?:$/ ||
            s ~ /^[A-Z][A-Z0-9_]*(\(.*\))?$/)
            reset_header()
    }
}
END {
    end_file(file)
    if (too_long) printf "%d function%s longer than %d lines.\n", too_long, too_long == 1 ? " is" : "s are", limit
    exit (too_long || faults) ? 1 : 0
}
'
if ! awk -v limit="$limit" "$program" "${files[@]}"; then
    echo "Split each function named above into parts that each do one thing." >&2
    exit 1
fi

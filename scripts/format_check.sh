#!/usr/bin/env bash
# Fails, naming the files, when a C++ file of the project differs from .clang-format.
#   scripts/format_check.sh          check
#   scripts/format_check.sh --fix    rewrite the files in place
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
ensure_packages clang-format
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    echo "$report" | grep -oE '^[^:]+\.(cpp|h)' | sort -u | sed 's/^/not formatted: /'
    echo "Run scripts/format_check.sh --fix to format them." >&2
    exit 1
fi

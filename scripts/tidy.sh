#!/usr/bin/env bash
# Runs clang-tidy's checks (.clang-tidy) over src/, tools/, tests/ and bench/, and fails on any finding.
# Its build folder has no precompiled headers, since clang cannot read GCC's. An argument narrows the files: a regex.
# JOBS=3 scripts/tidy.sh shares the machine; by default it takes every core.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-tidy
tidy=clang-tidy-16

command -v "$tidy" >/dev/null || scripts/install-packages.sh --test
cmake -S . -B "$dir" -G Ninja -DKELVARA_TESTS=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
log="$dir/tidy.log"
status=0
"run-$tidy" -clang-tidy-binary "$tidy" -p "$dir" -j "${JOBS:-$(nproc)}" -quiet "${1:-$PWD/(src|tools|tests|bench)/}" \
    >"$log" 2>&1 || status=$?
# The tool prints every command it runs; a finding is a line with "warning:" or "error:", followed by its context.
findings=$(grep -cE '(warning|error): ' "$log" || true)
if [ "$status" != 0 ] || [ "$findings" != 0 ]; then
    grep -vE '^clang-tidy-[0-9]+ |^[0-9]+ warnings? generated|^Suppressed [0-9]+ warnings|^Use -header-filter' "$log"
    echo "clang-tidy: $findings findings (exit $status)" >&2
    exit 1
fi
echo "clang-tidy: no findings in $(grep -c '^clang-tidy-' "$log") files"

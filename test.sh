#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests. Arguments go to ctest: ./test.sh -R Splicer
# PRESET=sanitize runs them under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
preset=${PRESET:-default}

scripts/install-packages.sh --test
cmake --preset "$preset" -DKELVARA_TESTS=ON -DKELVARA_WERROR="${CI:-OFF}" >/dev/null
cmake --build --preset "$preset"
# The game syncs every save it writes, and on a busy disk a sync can take seconds: where there is room, the tests' folders
# are kept in memory, unless TMPDIR names a place for them.
if [[ -z ${TMPDIR:-} ]] && (($(df --output=avail -k /dev/shm 2>/dev/null | tail -n 1 || echo 0) > 4 * 1024 * 1024)); then
    export TMPDIR=/dev/shm
fi
ctest --preset "$preset" -j "$(nproc)" "$@"

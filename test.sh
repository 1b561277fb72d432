#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests. Arguments go to ctest: ./test.sh -R Splicer
# PRESET=sanitize runs them under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
preset=${PRESET:-default}

scripts/install-packages.sh --test
cmake --preset "$preset" -DKELVARA_TESTS=ON -DKELVARA_WERROR="${CI:-OFF}" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)" "$@"

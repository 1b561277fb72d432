#!/bin/bash
# monkey.sh PLAYTEST [INPUTS] [RUNS] [SEED]: RUNS runs of INPUTS random inputs, JOBS at a time, on seeds from SEED on.
# The seed also picks the town. A run that fails prints the command that replays it aloud.
set -euo pipefail
playtest=$(realpath "$1")
inputs=${2:-10000}
runs=${3:-100}
first=${4:-1}
export TZ=UTC LC_ALL=C
cd "$(dirname "$0")"

run() {
    # Half of the runs play a town that has nothing to pay with.
    local towns=(grown_town first_start grown_town new_town poor_grown_town poor_new_town poor_grown_town poor_new_town)
    local log script="include $PWD/steps/${towns[$3 % ${#towns[@]}]}.play\nmonkey $2"
    if log=$(echo -e "$script" | "$1" --strict --seed "$3" - 2>&1); then
        echo "seed $3: $2 inputs"
    else
        echo "seed $3 FAILED: printf '$script aloud\n' | $1 --strict --seed $3 -"$'\n'"$(tail -n 60 <<<"$log")"
        return 1
    fi
}
export -f run

seq "$first" $((first + runs - 1)) | xargs -n 1 -P "${JOBS:-$(nproc)}" bash -c 'run "$@"' - "$playtest" "$inputs"

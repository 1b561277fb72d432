#!/bin/bash
# killed.sh PLAYTEST [KILLS] [SEED]: kills the game at random moments of play, then lets it play on a full and on a
# read-only folder. Every next start must load the town; the monkey's audit checks that it is at most seconds old.
set -euo pipefail
playtest=$(realpath "$1")
kills=${2:-4}
seed=${3:-1}
RANDOM=$seed
export TZ=UTC LC_ALL=C
cd "$(dirname "$0")"

source scratch_home.sh

# play SCRIPT [WRAPPER...]; through a pipe, which no limit on files can fill.
play() {
    (echo -e "$1" | "${@:2}" "$playtest" --home "$home" --seed "$seed" - 2>&1) | cat >"$work/log"
}

kill_in_play() {
    : >"$work/log"
    "$playtest" --home "$home" --seed "$seed" - >"$work/log" 2>&1 <<<$'include steps/continue.play\nmonkey 1000000 aloud' &
    local game=$!
    # One kill in five falls into the start, which writes the saves too.
    if ((RANDOM % 5)); then
        while kill -0 $game 2>/dev/null && ! grep -q '^[0-9][0-9]*: ' "$work/log"; do sleep 0.02; done
    fi
    sleep "0.$(printf %03d $((RANDOM % 1000)))"
    kill -KILL $game 2>/dev/null || true
    local status=0
    wait $game 2>/dev/null || status=$?
    ((status == 128 + 9)) || fail "the game ended by itself before kill $1"
}

on_full_disk() {
    trap '' XFSZ
    ulimit -f 0
    "$@"
}

play 'include steps/grown_town.play\nmonkey 1' || fail "the first start"
for ((round = 1; round <= kills; ++round, ++seed)); do
    kill_in_play $round
done

short_play='include steps/continue.play\nmonkey 20'
play "$short_play" on_full_disk || fail "on a full disk"
grep -q 'the game is not saved' "$work/log" || fail "the disk was not full"
chmod -R a-w "$home"
play "$short_play" without_privilege || fail "in a read-only folder"
grep -q 'the game is not saved' "$work/log" || fail "the folder was not read-only"
chmod -R u+w "$home"
play 'include steps/continue.play\nmonkey 1' || fail "the last start"
echo "The town outlived $kills kills, a full disk and a read-only folder."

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

# traced COMMAND...: the leak checker of a sanitized build cannot run under a tracer.
traced() {
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 "$@"
}

# The save that ends the tutorial, killed as it replaces each of its last files. The next start tells of no damage, and
# the two files agree: both hold the town, or both the tutorial, which starts again.
kill_end_of_tutorial() {
    local trace=$work/trace saved=$work/saved last kill
    rm -rf "$home" && mkdir -p "$home"
    echo 'include tutorial.play' |
        traced strace -qq -o "$trace" -e trace=rename "$playtest" --home "$home" - >"$work/log" 2>&1 || fail "the tutorial"
    # The setting that the tutorial is over follows its two saves.
    last=$(grep '^rename' "$trace" | grep -n 'settings.txt' | tail -n 1 | cut -d: -f1)
    for ((kill = last - 6; kill < last; ++kill)); do
        rm -rf "$home" && mkdir -p "$home"
        (echo 'include tutorial.play' | traced strace -qq -o /dev/null -e trace=rename -e inject=rename:signal=KILL:when=$kill \
            "$playtest" --home "$home" - >"$work/log" 2>&1) 2>/dev/null && fail "the tutorial was not killed at $kill"
        play 'wait 0.6\ntap start_btn\nwait 2' || fail "the start after a kill at replacement $kill"
        compgen -G "$home/*_damaged" >/dev/null && fail "a kill at replacement $kill left a save taken for damage"
        decipher "$home" SaveData >"$saved"
        decipher "$home" CityLayout >>"$saved"
        if grep -qx GQKENDSAVE "$saved" || grep -qx BUILDINGSTART "$saved"; then
            grep -qx GQKENDSAVE "$saved" && grep -qx CITYENDSAVE "$saved" ||
                fail "a kill at replacement $kill left one save of the town without the other"
        fi
    done
}

# strace cannot follow a game that another tracer already follows, as the watch for unlisted packages does.
if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
    kill_end_of_tutorial
else
    echo "Without a working strace, the end of the tutorial is not killed."
fi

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

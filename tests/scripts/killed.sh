#!/bin/bash
# killed.sh PLAYTEST [KILLS] [SEED] [STEP]: kills the game at random moments of play, then lets it play on a full and on
# a read-only folder. Every next start must load the town; the monkey's audit checks that it is at most seconds old.
# Before that it kills a save of the pair, a move of both backups and a save to a slot at every STEPth call on a file (10;
# 1 for every call), and fails that call with EIO (a write with ENOSPC too).
set -euo pipefail
playtest=$(realpath "$1")
kills=${2:-4}
seed=${3:-1}
step=${4:-10}
RANDOM=$seed
export TZ=UTC LC_ALL=C
cd "$(dirname "$0")"

source scratch_home.sh
source pieces.sh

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

# The calls on files that the sweep kills at.
file_calls=openat,read,write,close,newfstatat,fstat,statx,fdatasync,fsync,rename,renameat,renameat2,unlink,unlinkat
file_calls+=,getdents64,ftruncate

# play_in FOLDER SCRIPT: a game of its own, which a sweep runs beside others.
play_in() {
    echo -e "$2" | "$playtest" --home "$1" --seed "$seed" - >"$1.log" 2>&1
}

# call_of FOLDER: the calls that strace printed, each as its name and the first file in FOLDER that it names, as HOME.
call_of() {
    awk -v home="$1" '{
        named = index($0, "\"" home); open = index($0, "<" home)
        at = named && (!open || named < open) ? named : open
        if (!at) next
        file = substr($0, at + 1 + length(home)); sub(/[">].*/, "", file)
        print substr($0, 1, index($0, "(") - 1), "HOME" file
    }'
}

# calls_in_save TRACE FOLDER: each call on a file in FOLDER between the last two reads of LanguageFile, which mark where
# the save starts and ends: its name, how many calls of that name the game had made up to it, the file, and the whole
# line.
calls_in_save() {
    awk -v home="$2" '
        { name = substr($0, 1, index($0, "(") - 1); count[name]++; line[NR] = $0; countOf[NR] = count[name] }
        name == "openat" && index($0, home "/LanguageFile\"") { marks[++m] = NR }
        END {
            for (i = marks[m - 1] + 1; i < marks[m]; ++i)
                if (index(line[i], home) && !index(line[i], "LanguageFile"))
                    print countOf[i], line[i]
        }' "$1" | while read -r count line; do echo "$(call_of "$2" <<<"$line") $count $line"; done
}

# folder_syncs CALLS: the steps of the saves, in order, whose order a power cut must keep: M a marker written, P a draft
# put in place, U a marker removed, S the folder synced.
folder_syncs() {
    awk '$1 == "rename" && / = 0$/ && $0 ~ /_unfinished"\) = 0$/ { printf "M"; next }
         $1 == "rename" && / = 0$/ && $2 ~ /\.pair$/ { printf "P"; next }
         $1 == "unlink" && / = 0$/ && $2 ~ /_unfinished$/ { printf "U"; next }
         $1 == "fsync" && / = 0$/ { printf "S" }' "$1"
}

# kill_at FOLDER SCRIPT NAME FILE COUNT: plays SCRIPT on FOLDER under strace, killed at the COUNTth call of that name,
# which must be the one on FILE.
kill_at() {
    (echo -e "$2" | traced strace -qq -y -o "$1.trace" -e trace=$file_calls -e inject="$3":signal=KILL:when="$5" \
        "$playtest" --home "$1" --seed "$seed" - >"$1.log" 2>&1) 2>/dev/null && return 1
    [[ $(grep -v '^+++' "$1.trace" | tail -n 1 | call_of "$1") == "$3 $4" ]]
}

# fail_at FOLDER SCRIPT NAME FILE COUNT ERROR: plays SCRIPT on FOLDER under strace, with the COUNTth call of that name,
# which must be the one on FILE, failing with ERROR. The game plays on.
fail_at() {
    echo -e "$2" | traced strace -qq -y -o "$1.trace" -e trace=$file_calls -e inject="$3":error="$6":when="$5" \
        "$playtest" --home "$1" --seed "$seed" - >"$1.log" 2>&1 || return 1
    [[ $(grep '(INJECTED)' "$1.trace" | call_of "$1") == "$3 $4" ]]
}

# The next start after a kill or an error, with room: before the town saves, the backups agree, as does the slot; then
# the start tells of no damage, and its pair agrees, as do the backups and the slot, as the start left it and as loaded.
check_after_kill() {
    local folder=$1 kind=$2
    local start='include steps/continue.play\nexpect !title_text\nwait 1\nbackground'
    local load='include steps/load_slot.play\nexpect !title_text\nbackground'
    play_in "$folder" 'wait 0.1' || { echo "the start screen failed" && return; }
    [[ $(spent "$folder" _backup) == "$sweep_spent" ]] ||
        { echo "the backups spent $(spent "$folder" _backup) before the start" && return; }
    [[ $kind != slot || $(spent "$folder" _1) == "$sweep_spent" ]] ||
        { echo "the slot spent $(spent "$folder" _1) before the start" && return; }
    play_in "$folder" "$start" || { echo "the next start failed" && return; }
    compgen -G "$folder/*_damaged" >/dev/null && echo "a save was taken for damage" && return
    compgen -G "$folder/*_unfinished" >/dev/null && echo "the start left $(cd "$folder" && echo *_unfinished)" && return
    [[ $(spent "$folder") == "$sweep_spent" ]] || { echo "the pair spent $(spent "$folder")" && return; }
    [[ $(spent "$folder" _backup) == "$sweep_spent" ]] || { echo "the backups spent $(spent "$folder" _backup)" && return; }
    [[ $kind == slot ]] || return 0
    [[ $(spent "$folder" _1) == "$sweep_spent" ]] || { echo "the slot spent $(spent "$folder" _1)" && return; }
    play_in "$folder" "$load" || { echo "loading the slot failed" && return; }
    [[ $(spent "$folder") == "$sweep_spent" ]] || echo "the slot loaded spent $(spent "$folder")"
}

# What the player is told when a save of that kind fails; a slot that holds a further town asks before anything is
# written.
# shellcheck disable=SC2034 # each is read by its name
readonly told_pair='Town not saved' told_backups='Town not saved' \
    told_slot='could not be saved to that slot\|holds a town further on'

# stored FOLDER WHOLE KIND: whether the files of that kind in FOLDER hold what the save played whole stored.
stored() {
    local suffix file
    [[ $3 == slot ]] && suffix=_1
    for file in SaveData CityLayout; do
        [[ $(decipher "$1" "$file${suffix:-}") == "$(decipher "$2" "$file${suffix:-}")" ]] || return 1
    done
}

# A save that an error cut short is told, unless it stored all that it would have; the next start then agrees.
check_after_error() {
    local folder=$1 kind=$2 whole=$3 told=told_$2
    grep -q "${!told}" "$folder.log" || stored "$folder" "$whole" "$kind" || { echo "its failure was not told" && return; }
    check_after_kill "$folder" "$kind"
}

# sweep KIND TOWN SCRIPT: kills SCRIPT, played on a copy of TOWN, at every STEPth call on a file of its marked save, and
# fails each such call in turn: with EIO, and a write also with ENOSPC.
sweep() {
    local kind=$1 town=$2 script=$3 dir=$work/sweep/$1
    mkdir -p "$dir" && cp -a "$town" "$dir/whole"
    echo -e "$script" | traced strace -qq -y -o "$dir/trace" -e trace=$file_calls "$playtest" --home "$dir/whole" \
        --seed "$seed" - >"$work/log" 2>&1 || fail "the $kind save, played whole"
    calls_in_save "$dir/trace" "$dir/whole" >"$dir/calls"
    [[ $(folder_syncs "$dir/calls") =~ ^([^M]*MSP+SUS)+[^M]*$ ]] ||
        fail "the $kind save syncs its folder out of order: $(folder_syncs "$dir/calls")"
    local total number=0 name file count line cuts=0
    total=$(wc -l <"$dir/calls")
    ((total > 0)) || fail "the $kind save made no call on a file"
    while read -r name file count line; do
        ((number++ % step == 0)) || continue
        local errors=EIO
        [[ $name == write ]] && errors+=" ENOSPC"
        for cut in KILL $errors; do
            piece || continue
            ((++cuts))
            while (($(jobs -rp | wc -l) >= 3)); do wait -n || true; done
            (
                folder=$dir/$number-$cut
                cp -a "$town" "$folder"
                if [[ $cut == KILL ]]; then
                    kill_at "$folder" "$script" "$name" "$file" "$count" || problem="not killed there"
                    problem=${problem:-$(check_after_kill "$folder" "$kind")}
                else
                    fail_at "$folder" "$script" "$name" "$file" "$count" "$cut" || problem="no error there"
                    problem=${problem:-$(check_after_error "$folder" "$kind" "$dir/whole")}
                fi
                [[ -z $problem ]] || echo "$kind save cut short by $cut at call $number, $name on $file: $problem" \
                    >"$folder.result"
                rm -rf "$folder"
            ) &
        done
    done <"$dir/calls"
    wait
    local found
    found=$(cat "$dir"/*.result 2>/dev/null || true)
    [[ -z $found ]] || fail "$(wc -l <<<"$found") of $cuts cuts: $(head -n 5 <<<"$found")"
    echo "A $kind save killed, or failing, at $(((total + step - 1) / step)) of its $total calls on files ($cuts cuts)" \
        "left a pair, backups and a slot that agree, and told of every failure."
}

# A pair saved as a cottage is bought, the backups moved on, and a slot saved from a town that holds one more cottage than
# the slot.
sweep_saves() {
    local town=$work/sweep_grown marked='cat LanguageFile\n%s\ncat LanguageFile\nwait 1\ntree'
    local into='include steps/continue.play\nwait 1\ntap ?popup_base/*/button\nwait 1'
    play_in "$town" 'include steps/grown_town.play\nbackground' || fail "growing the town of the sweep"
    sweep_spent=$(spent "$town")
    # shellcheck disable=SC2059 # the marks are the format
    sweep pair "$town" "$into\n$(head -n -2 steps/cottage.play)\n$(printf "$marked" 'tap yes\nwait 0.1')"
    # Both files of that pair are newer than their backups, so the next save moves both backups on.
    # shellcheck disable=SC2059
    sweep backups "$town" "$into\n$(head -n -2 steps/cottage.play)\ntap yes\nwait 0.1\n$(printf "$marked" 'wait 1')"
    for file in SaveData CityLayout; do cp -a "$town/$file" "$town/${file}_1"; done
    play_in "$town" "$into\ninclude steps/cottage.play\nbackground" || fail "buying a cottage for the slot sweep"
    # shellcheck disable=SC2059
    sweep slot "$town" "$into\ninclude steps/save_slots.play\n$(printf "$marked" 'tap slot1/btn')"
}

# Sourced for its machinery, as by second_fault.sh: what follows is this scenario's own.
[[ ${BASH_SOURCE[0]} == "$0" ]] || return 0

# strace cannot follow a game that another tracer already follows, as the watch for unlisted packages does.
if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
    if piece; then kill_end_of_tutorial; fi
    sweep_saves
else
    echo "Without a working strace, the end of the tutorial and the saves are not killed at each call."
    pieces_without "a working strace"
fi

if piece; then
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
fi
pieces_end

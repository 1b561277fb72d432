#!/bin/bash
# second_fault.sh PLAYTEST [PIECE] [KILL_STEP] [CUT_STEP] [PART/PARTS] [SEED]: a second fault on the way back from a
# first. A save to a slot, a save of the pair and a move of both backups are killed at every KILL_STEPth call on a file
# (1 for every call); each kill that leaves a marker or a draft is started again with an EIO at every CUT_STEPth call
# on a file of that start (1), and then once more without one. The slot, the pair and the backups must then each be
# whole, never a new file beside an old one, and every save that was cut short finished. PIECE is marker (a pair's
# marker that cannot be removed), pair, backups or slot, or all (the default); PART/PARTS plays every PARTSth of the
# states that the kills leave, from the PARTth (1/1).
set -euo pipefail
playtest=$(realpath "$1")
piece=${2:-all}
kill_step=${3:-1}
cut_step=${4:-1}
part=${5:-1/1}
seed=${6:-1}
self=$(realpath "$0")

# The machinery of the kills: strace at the Nth call on a file, the coins that a pair spent, deciphering. It moves into
# the folder of the scripts.
# shellcheck source-path=SCRIPTDIR source=killed.sh
source "$(dirname "$0")/killed.sh" "$playtest" 0 "$seed" "$kill_step"

into='include steps/continue.play\nwait 1\ntap ?popup_base/*/button\nwait 1'
marked='cat LanguageFile\n%s\ncat LanguageFile\nwait 1\ntree'
# The starts that follow a kill, into the town or into the town that slot 1 holds, as far as its first save; played
# whole, and on into the town.
first_start='wait 0.6\ntap start_btn\nwait 1'
first_slot_start='wait 0.6\ntap load_btn\nwait 2\ntap ?slot1/btn\nwait 1\ntap ?popup/yes\nwait 1'
next_start='include steps/continue.play\nwait 1\nbackground'
slot_start='include steps/load_slot.play\nwait 1\nbackground'
# Games at once, and the files whose calls the second fault is put at: those of the saves, unless KELVARA_CUT names
# some of them by an extended expression, such as 'SaveSlot_unfinished|_1\.pair'.
parallel=${KELVARA_JOBS:-3}
cut_names=${KELVARA_CUT:-.}

# start_calls TRACE FOLDER: each call on a save file, a marker, a draft or the folder itself in FOLDER, as its name, the
# file as HOME..., and how many calls of that name the game had made up to it, which is how strace counts them.
start_calls() {
    awk -v home="$2" -v names="$cut_names" '{
        name = substr($0, 1, index($0, "(") - 1); if (name == "") next
        count[name]++
        named = index($0, "\"" home); open = index($0, "<" home)
        at = named && (!open || named < open) ? named : open
        if (!at) next
        file = substr($0, at + 1 + length(home)); sub(/[">].*/, "", file)
        if ((file ~ /^\/?$/ || file ~ /^\/(SaveData|CityLayout|Save[A-Za-z]*_unfinished)/) && file ~ names)
            print name, "HOME" file, count[name]
    }' "$1"
}

# state_of FOLDER: what a start makes of the saves, which two kills that leave the same state share.
state_of() {
    (cd "$1" && find . -maxdepth 1 \( -name 'SaveData*' -o -name 'CityLayout*' -o -name '*_unfinished*' \
        -o -name playtest-clock \) -printf '%P %y\n' -exec md5sum {} + 2>/dev/null | sort | md5sum)
}

# What tells the player that a save or a start failed: a notice, a message box or the start screen's refusal.
readonly told='Town not saved\|could not be saved to that slot\|Save damaged\|does not start\|cannot create the writable folder\|cannot create the folder for saves'

# after_second FOLDER KIND START: the start without errors that follows the one with an error. The pair, the backups
# and for a slot save the slot agree, and no save is left unfinished.
after_second() {
    local folder=$1 kind=$2
    play_in "$folder" "$3" || { echo "the start after it failed" && return; }
    compgen -G "$folder/*_unfinished" >/dev/null && echo "the start after it left $(cd "$folder" && echo *_unfinished)" &&
        return
    [[ $(spent "$folder") == "$sweep_spent" ]] || { echo "the pair spent $(spent "$folder")" && return; }
    [[ $(spent "$folder" _backup) == "$sweep_spent" ]] || { echo "the backups spent $(spent "$folder" _backup)" && return; }
    [[ $kind != slot || $(spent "$folder" _1) == "$sweep_spent" ]] || echo "the slot spent $(spent "$folder" _1)"
}

# second_cut STATE KIND FIRST NEXT NAME FILE COUNT: the start FIRST on a copy of STATE with the COUNTth call of NAME,
# which must be the one on FILE, failing with EIO, then NEXT without. The first must not crash, nor stop untold.
second_cut() {
    local folder=$1.$5-$7 status=0
    cp -a "$1" "$folder"
    echo -e "$3" | traced strace -qq -y -o "$folder.trace" -e trace="$file_calls" -e inject="$5":error=EIO:when="$7" \
        "$playtest" --home "$folder" --seed "$seed" - >"$folder.log" 2>&1 || status=$?
    if [[ $(grep '(INJECTED)' "$folder.trace" | call_of "$folder") != "$5 $6" ]]; then
        echo "no error at $5 on $6"
    elif ((status > 1)) || grep -q 'runtime error\|AddressSanitizer' "$folder.log"; then
        echo "the start with it ended with $status"
    elif ((status == 1)) && ! grep -q "$told" "$folder.log"; then
        echo "the start with it stopped untold: $(tail -n 1 "$folder.log")"
    else
        after_second "$folder" "$2" "$4"
    fi
    rm -rf "$folder" "$folder.trace" "$folder.log"
}

# second_sweep KIND TOWN SCRIPT FIRST NEXT: kills SCRIPT, played on a copy of TOWN, at every KILL_STEPth call on a file of its
# marked save; each distinct state that a kill leaves with a marker or a draft is started with an EIO at every
# CUT_STEPth call on a file, then started without.
second_sweep() {
    local kind=$1 town=$2 script=$3 first=$4 next=$5 dir=$work/second/$1
    mkdir -p "$dir" && cp -a "$town" "$dir/whole"
    echo -e "$script" | traced strace -qq -y -o "$dir/trace" -e trace="$file_calls" "$playtest" --home "$dir/whole" \
        --seed "$seed" - >"$work/log" 2>&1 || fail "the $kind save, played whole"
    calls_in_save "$dir/trace" "$dir/whole" >"$dir/calls"
    local number=0 kills=0 name file count line
    while read -r name file count line; do
        ((number++ % kill_step == 0)) || continue
        ((++kills))
        while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
        (
            folder=$dir/kill-$number
            cp -a "$town" "$folder"
            if ! kill_at "$folder" "$script" "$name" "$file" "$count"; then
                echo "not killed at call $number, $name on $file" >"$folder.result"
            elif compgen -G "$folder/*_unfinished" >/dev/null || compgen -G "$folder/*.pair" >/dev/null ||
                compgen -G "$folder/*.part" >/dev/null; then
                # The first kill to leave a state keeps it.
                state=$dir/states/$(state_of "$folder" | cut -c1-16)
                mkdir -p "$dir/states"
                if mkdir "$state" 2>/dev/null; then cp -a "$folder" "$state/home"; fi
                touch "$folder.left"
            fi
            rm -rf "$folder" "$folder.trace"
        ) &
    done <"$dir/calls"
    wait
    local found left states
    found=$(cat "$dir"/*.result 2>/dev/null || true)
    [[ -z $found ]] || fail "$(head -n 5 <<<"$found")"
    left=$(find "$dir" -maxdepth 1 -name '*.left' | wc -l)
    mapfile -t states < <(find "$dir/states" -mindepth 1 -maxdepth 1 2>/dev/null | sort)
    local index=0 cuts=0 from=${part%/*} every=${part#*/} state
    for state in "${states[@]}"; do
        ((index++ % every == from - 1)) || continue
        cp -a "$state/home" "$state/probe"
        echo -e "$first" | traced strace -qq -y -o "$state/trace" -e trace="$file_calls" "$playtest" --home "$state/probe" \
            --seed "$seed" - >/dev/null 2>&1 || true
        local at=0
        while read -r name file count; do
            ((at++ % cut_step == 0)) || continue
            ((++cuts))
            while (($(jobs -rp | wc -l) >= parallel)); do wait -n || true; done
            (
                problem=$(second_cut "$state/home" "$kind" "$first" "$next" "$name" "$file" "$count")
                [[ -z $problem ]] ||
                    echo "$kind save killed to state $(basename "$state"), then EIO at $name on $file ($count): $problem" \
                        >"$state.$name-$count.result"
            ) &
        done < <(start_calls "$state/trace" "$state/probe")
    done
    wait
    found=$(cat "$dir"/states/*.result 2>/dev/null || true)
    local faults=0
    [[ -z $found ]] || faults=$(wc -l <<<"$found")
    echo "A $kind save killed at $kills of its $(wc -l <"$dir/calls") calls on files: $left left a marker or a draft," \
        "in ${#states[@]} states; their next start failed at $cuts calls on files ($part), $faults faults."
    [[ -z $found ]] || fail "$(head -n 5 <<<"$found")"
}

# A pair's marker that cannot be removed once both files are in place: the cottage bought is in the town that the next
# start loads, or the player was told that it is not saved.
marker_unremovable() {
    local folder=$work/marker before
    cp -a "$town" "$folder"
    before=$(decipher "$folder" CityLayout | grep -c '^Residence1_')
    echo -e "$into\ninclude steps/cottage.play\nbackground" |
        traced strace -qq -o /dev/null -P "$folder/$1" -e trace=unlink,unlinkat -e inject=unlink,unlinkat:error=EIO \
            "$playtest" --home "$folder" --seed "$seed" - >"$work/log" 2>&1 || fail "buying a cottage while $1 stays"
    grep -q "$told" "$work/log" && return
    play_in "$folder" "$next_start" || fail "the start after $1 stayed"
    [[ $(spent "$folder") == "$sweep_spent" ]] || fail "the pair spent $(spent "$folder") after $1 stayed"
    (($(decipher "$folder" CityLayout | grep -c '^Residence1_') == before + 1)) ||
        fail "the cottage bought while $1 stayed is gone, and the player was not told"
    compgen -G "$folder/*_unfinished" >/dev/null && fail "the start left $1"
    rm -rf "$folder"
    echo "A pair saved while $1 cannot be removed is the pair that the next start loads."
}

# strace cannot follow a game that another tracer already follows, as the watch for unlisted packages does.
if ! command -v strace >/dev/null || ! strace -qq -o /dev/null true 2>/dev/null; then
    echo "Without a working strace, no save is cut short twice."
    exit 0
fi

if [[ $piece == all ]]; then
    status=0
    for each in marker pair backups slot; do
        "$self" "$playtest" "$each" "$kill_step" "$cut_step" "$part" "$seed" || status=1
    done
    exit $status
fi

town=$work/town
play_in "$town" 'include steps/grown_town.play\nbackground' || fail "growing the town"
sweep_spent=$(spent "$town")
# shellcheck disable=SC2059 # the marks are the format
case $piece in
marker) marker_unremovable SavePair_unfinished ;;
pair) second_sweep pair "$town" "$into\n$(head -n -2 steps/cottage.play)\n$(printf "$marked" 'tap yes\nwait 0.1')" \
    "$first_start" "$next_start" ;;
backups) second_sweep backups "$town" \
    "$into\n$(head -n -2 steps/cottage.play)\ntap yes\nwait 0.1\n$(printf "$marked" 'wait 1')" "$first_start" \
    "$next_start" ;;
slot)
    # The slot holds the town as it was, and the town one cottage more.
    for file in SaveData CityLayout; do cp -a "$town/$file" "$town/${file}_1"; done
    play_in "$town" "$into\ninclude steps/cottage.play\nbackground" || fail "buying a cottage for the slot"
    second_sweep slot "$town" "$into\ninclude steps/save_slots.play\n$(printf "$marked" 'tap slot1/btn')" \
        "$first_slot_start" "$slot_start"
    ;;
*) fail "no piece $piece" ;;
esac

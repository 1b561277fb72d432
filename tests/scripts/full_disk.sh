#!/bin/bash
# full_disk.sh PLAYTEST [table] [SEED]: plays a new, a grown and a poor town on a disk too small for their saves, quits
# or is killed, then starts again with room. The player must be told once; the next start must load a pair of saves
# that agrees, so that no coin, reward or building is lost or doubled beyond the last pair stored whole; and a good
# file is never left shorter or blank. It prints a line for each case. Without `table` it plays the few that CI has time
# for; with it, files of 1 to 16 KB and a disk with 1 to 3 pages free, which needs the right to mount. A town saved to a
# slot must leave that slot holding a pair that agrees, which loads.
set -euo pipefail
playtest=$(realpath "$1")
mode=${2:-short}
seed=${3:-1}
export TZ=UTC LC_ALL=C
cd "$(dirname "$0")"

source scratch_home.sh
source pieces.sh

# play HOME SCRIPT [WRAPPER...]
play() {
    echo -e "$2" | "${@:3}" "$playtest" --home "$1" --seed "$seed" - >>"$work/log" 2>&1
}

# The kinds of building that the rewards queued in HOME bring.
rewarded_kinds() {
    decipher "$1" SaveData | sed -n 's/^CURRENT_PACKET_QUEUE //p' | tr '|' '\n' | grep -E ',(6|7),' | cut -d, -f1 |
        sort -u || true
}

# ledger HOME KINDS...: what spans the two files: coins spent against cottages owned, and for each kind of building
# that a reward brings, rewards queued and buildings placed.
ledger() {
    local user city
    user=$(decipher "$1" SaveData)
    city=$(decipher "$1" CityLayout)
    shift
    if ! grep -q '^GQKENDSAVE' <<<"$user" || ! grep -qx CITYENDSAVE <<<"$city"; then
        grep -q '^GQKENDSAVE' <<<"$user" && echo "user save without a town" && return
        grep -q '^BUILDINGSTART' <<<"$city" && echo "a town without its user save" && return
        echo "tutorial" && return
    fi
    local life coins cottages
    life=$(sed -n 's/^LIFE_TIME_COINS //p' <<<"$user")
    coins=$(sed -n 's/^CURRENT_COINS //p' <<<"$user")
    cottages=$(grep -c '^Residence1_' <<<"$city" || true)
    echo "spent-cottages $((life - coins - 6000 * cottages))"
    local queue kind
    queue=$(sed -n 's/^CURRENT_PACKET_QUEUE //p' <<<"$user" | tr '|' '\n')
    for kind in "$@"; do
        echo "$kind $(($(grep -cE "^$kind,(6|7)," <<<"$queue" || true) + $(grep -c "^${kind}_" <<<"$city" || true)))"
    done
}

# The lines of the two saves in HOME that differ from those in BEFORE, except those of the clock, which the user save
# alone stores while no save of the pair has failed yet.
changed_lines() {
    local clock='^[<>] (LAST_LOCAL_TIME|LAST_TICK_TIME|LATEST_TIME|CALENDAR_LATEST_TIME|PLAY_TIME|NEXT_AUTOSAVE_TIME) '
    for file in SaveData CityLayout; do
        diff <(decipher "$2" $file) <(decipher "$1" $file) | grep '^[<>]' | grep -Ev "$clock" | sed "s/^/$file /" ||
            true
    done
}

whole() {
    [[ $2 == SaveData* ]] && grep -q '^GQKENDSAVE' <(decipher "$1" "$2") && return
    [[ $2 == CityLayout* ]] && grep -qx CITYENDSAVE <(decipher "$1" "$2")
}

# The towns, each prepared once with room.
prepare() {
    mkdir -p "$work/towns/fresh"
    play "$work/towns/grown" 'include steps/grown_town.play\nbackground'
    play "$work/towns/poor" 'include steps/poor_grown_town.play\nbackground'
    cp -a "$work/towns/grown" "$work/towns/renewed"
    cp -a "$work/towns/grown" "$work/towns/unsaved"
    rm "$work/towns/unsaved/SaveData"
    # The grown town, with a slot that holds it with one more cottage.
    cp -a "$work/towns/grown" "$work/towns/slot"
    play "$work/towns/slot" 'include steps/continue.play\ninclude steps/cottage.play\nbackground'
    for file in SaveData CityLayout; do
        mv "$work/towns/slot/$file" "$work/towns/slot/${file}_1" && cp -a "$work/towns/grown/$file" "$work/towns/slot/"
    done
    # The other way round: the grown town with one more cottage, and a slot that holds it without, into which the
    # town is saved.
    cp -a "$work/towns/slot" "$work/towns/toslot"
    for file in SaveData CityLayout; do
        mv "$work/towns/toslot/${file}_1" "$work/towns/toslot/$file"
        cp -a "$work/towns/grown/$file" "$work/towns/toslot/${file}_1"
    done
}

# A slot saved on the small disk: once the game has started again, it holds a pair that agrees, the town saved into it
# or the one it held, and loading it gives that town.
check_saved_slot() {
    local slot cottages
    slot=$(spent "$home" _1)
    [[ $slot == "$(spent "$work/towns/toslot" _1)" ]] || problems+=("the slot spent $slot")
    cottages=$(decipher "$home" CityLayout_1 | grep -c '^Residence1_' || true)
    if ((cottages > $(decipher "$work/towns/toslot" CityLayout_1 | grep -c '^Residence1_'))); then
        loaded="agrees, slot new"
    else
        loaded="agrees, slot old"
    fi
    play "$home" 'include steps/load_slot.play\nexpect !title_text\nbackground' ||
        problems+=("loading the slot failed: $(grep -A1 FAILED "$work/log" | tail -1)")
    [[ $(spent "$home") == "$slot" ]] || problems+=("the slot loaded spent $(spent "$home")")
}

# What is played on the small disk: the end of the tutorial, a cottage bought, and one followed by the day's renewal,
# which saves at once; three building rewards placed, a town whose user save is lost played on, a slot loaded, and the
# town saved to a slot.
session() {
    local cottage='include steps/continue.play\nwait 1\ntap ?popup_base/*/button\nwait 1\ninclude steps/cottage.play\nwait 3'
    case $1 in
    fresh) echo 'include tutorial.play\nwait 3' ;;
    grown) echo "$cottage" ;;
    renewed) echo "$cottage"'\ntap ?popup_base/*/button\njump 86400\nwait 3' ;;
    poor) echo 'include steps/continue.play\ninclude steps/place_rewards.play\nwait 3' ;;
    unsaved) echo 'include steps/continue.play\nwait 3' ;;
    slot) echo 'wait 0.6\ntap load_btn\nwait 2\ntap slot1/btn\nwait 1\ntap popup/yes\nwait 3' ;;
    toslot)
        echo 'include steps/continue.play\nwait 3\ntap ?popup_base/*/button\nwait 1\ninclude steps/save_slots.play'
        echo 'tap slot1/btn\nwait 1\ntap exit_button\nwait 2'
        ;;
    esac
}

# Runs SCRIPT on HOME with files of at most KB kilobytes.
with_file_limit() {
    local kb=$1
    shift
    trap '' XFSZ
    ulimit -f "$kb"
    "$@"
}

disk=$work/disk
# on_small_disk PAGES SCRIPT: copies the town onto a disk with that many 4 KB pages left, plays, and copies it back.
on_small_disk() {
    rm -rf "${disk:?}"/* && cp -a "$home/." "$disk/"
    local free
    free=$(df -B1 --output=avail "$disk" | tail -1)
    head -c $((free - $1 * 4096)) /dev/zero >"$disk/filler"
    play "$disk" "$2" || true
    rm "$disk/filler" && rm -rf "$home" && cp -a "$disk" "$home"
}

failures=0
# run TOWN LIMIT ENDING: LIMIT is "KB" for a limit on file size, or "Np" for N pages left on a small disk.
run() {
    piece || return 0
    local town=$1 limit=$2 ending=$3 script
    script=$(session "$town")
    [[ $ending == quit ]] && script+='\nbackground'
    rm -rf "$home" && cp -a "$work/towns/$town" "$home"
    : >"$work/log"
    local kinds before
    kinds=$(rewarded_kinds "$home")
    # shellcheck disable=SC2086 # one word a kind
    before=$(ledger "$home" $kinds)
    declare -A good=()
    for file in SaveData SaveData_backup CityLayout CityLayout_backup; do
        [[ -e $home/$file ]] && whole "$home" "$file" && good[$file]=1
    done
    if [[ $limit == *p ]]; then
        on_small_disk "${limit%p}" "$script"
    else
        play "$home" "$script" with_file_limit "$limit" || true
    fi
    local unstored told problems=()
    unstored=$(grep -c 'the game is not saved' "$work/log" || true)
    told=$(grep -c 'the player is told that the town cannot be saved' "$work/log" || true)
    grep -q FAILED "$work/log" && problems+=("the session failed: $(grep -A1 FAILED "$work/log" | tail -1)")
    ((told <= 1)) || problems+=("told $told times")
    # Also where a building that a reward brings waits to be placed, as in the poor town at the end; but a save that
    # fails as the game leaves has no frame after it in which to tell.
    local leaving=0
    [[ $ending == quit ]] && leaving=$(grep -c "^stdin:$(echo -e "$script" | wc -l): .*the game is not saved" "$work/log" || true)
    if ((unstored > leaving && told == 0)); then problems+=("not told"); fi
    for file in "${!good[@]}"; do
        whole "$home" "$file" || problems+=("$file was good and is not whole now")
    done
    # Where the city's file is larger than any file may be, no save of the pair is stored, and both stay as they were.
    if [[ $town == grown || $town == renewed || $town == poor ]] && [[ $limit != *p ]] && ((limit < 10)); then
        local changed
        changed=$(changed_lines "$home" "$work/towns/$town")
        [[ -z $changed ]] || problems+=("a save changed: $(tr "\n" ";" <<<"$changed" | head -c 300)")
    fi
    [[ -e $home/SavePair_unfinished ]] && problems+=("the pair is left unfinished")
    # The next start, with room.
    rm -f "$home/playtest-audit"
    if [[ $town == fresh ]]; then
        play "$home" 'wait 0.6\ntap start_btn\nwait 2' || problems+=("the next start failed")
    else
        play "$home" 'include steps/continue.play\nexpect !title_text\nwait 1\nbackground' ||
            problems+=("the next start failed: $(grep -A1 FAILED "$work/log" | tail -1)")
    fi
    local after
    # shellcheck disable=SC2086
    after=$(ledger "$home" $kinds)
    # The monkey's audit: the saves are whole and the town's records agree with each other.
    if [[ $town == grown || $town == renewed || $town == poor || $town == *slot ]] && ! play "$home" 'include steps/continue.play\nmonkey 1'; then
        problems+=("the audit failed: $(grep -A1 FAILED "$work/log" | tail -1)")
    fi
    if [[ $town == unsaved ]]; then
        # The user save's backup is whole, so the town that the backups hold loads: the grown town, nothing lost.
        # shellcheck disable=SC2086
        [[ $after == "$(ledger "$work/towns/grown" $kinds)" ]] || problems+=("not the grown town: $after")
        ((told == 1)) || problems+=("not told that the town is not saved")
    elif [[ $town == fresh ]]; then
        [[ $after == tutorial || $after == spent-cottages* ]] || problems+=("the pair disagrees: $after")
    elif [[ $after != "$before" ]]; then
        problems+=("lost or doubled: $(diff <(echo "$before") <(echo "$after") | grep "^[<>]" | tr "\n" " " || true)")
    fi
    local loaded=agrees
    [[ $town == fresh && $after == tutorial ]] && loaded="the tutorial"
    [[ $town == fresh && $after != tutorial ]] && loaded="its town"
    [[ $town == toslot ]] && check_saved_slot
    printf '%-7s %-4s %-4s failed writes %-2s told %s  next start: %-12s %s\n' "$town" "$limit" "$ending" "$unstored" \
        "$told" "$loaded" "${problems[*]:+FAULT: ${problems[*]}}"
    ((${#problems[@]} == 0)) || failures=$((failures + 1))
}

# A disk of its own, which only the superuser can mount.
small_disk() {
    mkdir -p "$disk"
    mount -t tmpfs -o size=192k tmpfs "$disk" 2>/dev/null || return 1
    trap 'umount "$disk"; chmod -R u+rw "$work"; rm -rf "$work"' EXIT
}

prepare
if [[ $mode == table ]]; then
    small_disk || fail "a small disk cannot be mounted here"
    for town in fresh grown renewed poor toslot; do
        for limit in 1 2 4 8 16 1p 2p 3p; do
            for ending in quit kill; do run "$town" "$limit" "$ending"; done
        done
    done
else
    run fresh 1 quit
    run unsaved 2 quit
    run grown 2 kill
    run grown 4 quit
    run renewed 8 kill
    run poor 8 kill
    run slot 4 quit
    run toslot 8 quit
    run toslot 16 kill
    if small_disk; then
        run grown 2p quit
        run poor 2p kill
        run toslot 3p kill
        run fresh 2p quit
    else
        echo "No small disk can be mounted here, so only the limit on file sizes stands in for a full disk."
    fi
fi
((failures == 0)) || { echo "FAILED: $failures cases (seed $seed)"; exit 1; }
pieces_end
echo "Every town whose save failed in play was told once, and each loaded a pair that agrees."

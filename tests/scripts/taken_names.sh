#!/bin/bash
# taken_names.sh PLAYTEST [SEED]: starts a grown town while something that the game did not write stands at a name of
# its drafts or markers: a folder, a folder with a file of the player's in it, a pipe, a link to a folder, a marker of
# 256 MB. The start clears it, or sets a folder that holds something aside, within 64 MB; the town saves again, into a
# slot too, and the next start loads it. What cannot be cleared or set aside is told by name.
set -euo pipefail
playtest=$(realpath "$1")
seed=${2:-1}
export TZ=UTC LC_ALL=C
cd "$(dirname "$0")"

source scratch_home.sh
source pieces.sh

# The start may use 64 MB of data, which a marker read whole would pass. A build under the sanitizers reserves far more
# for itself, so where a new game does not start within them it plays without the limit.
limit=65536
echo 'wait 1' | (ulimit -d $limit && timeout 60 "$playtest" --home "$work/probe" -) >/dev/null 2>&1 || limit=unlimited

# play SCRIPT
play() {
    echo -e "$1" | (ulimit -d $limit && timeout 60 "$playtest" --home "$home" --seed "$seed" - >"$work/log" 2>&1)
}

mkdir -p "$home"
play 'include steps/grown_town.play\nmonkey 1' || fail "the first start"
cp -a "$home" "$work/good"
restore() { rm -rf "$home" && cp -a "$work/good" "$home"; }

# plant KIND PATH
plant() {
    case $1 in
    folder) mkdir "$2" ;;
    full) mkdir "$2" && echo "the player's" >"$2/note" ;;
    pipe) mkfifo "$2" ;;
    link) mkdir -p "$work/elsewhere" && ln -s "$work/elsewhere" "$2" ;;
    huge) truncate -s 256M "$2" ;;
    esac
}

# coins FOLDER: the lifetime coins of its user save.
coins() { decipher "$1" SaveData | sed -n 's/^LIFE_TIME_COINS //p'; }
before=$(coins "$work/good")

into_town='include steps/continue.play'
names=(SaveData.pair SaveData_backup.pair CityLayout.pair CityLayout_backup.pair SaveData_1.pair CityLayout_1.pair
    SavePair_unfinished SaveSlot_unfinished SaveBackups_unfinished SaveData.pair.part)
for name in "${names[@]}"; do
    kinds=(folder full pipe link)
    [[ $name == *_unfinished ]] && kinds+=(huge)
    for kind in "${kinds[@]}"; do
        piece || continue
        what="a $kind at $name"
        restore
        plant "$kind" "$home/$name"
        play "$into_town\nwait 3\ninclude steps/save_slots.play\ntap slot1/btn\nwait 1\nbackground" ||
            fail "the game did not play with $what"
        case $kind in
        full) grep -qx "the player's" "$home/${name}_kept/note" || fail "$what was not set aside whole" ;;
        link) [[ -d $work/elsewhere ]] || fail "the folder behind $what is gone" ;;
        esac
        [[ -e $home/$name ]] && fail "$what still stands"
        saved=$(coins "$home")
        ((saved > before)) || fail "the town did not save with $what"
        [[ $(decipher "$home" SaveData_1) == *GQKENDSAVE* ]] || fail "the slot did not save with $what"
        play "$into_town\nwait 1\nbackground" || fail "the next start after $what"
        grep -q 'damaged' "$work/log" && fail "the next start after $what found a damaged save"
        (($(coins "$home") >= saved)) || fail "the next start after $what did not load the town saved"
    done
done

# A folder that holds something and whose set-aside name is taken is told by name, and left as it is.
if piece; then
    restore
    plant full "$home/SaveData.pair"
    echo "mine too" >"$home/SaveData.pair_kept"
    if play "$into_town"; then fail "the game started beside a folder that it could not clear"; fi
    grep -qF "SaveData.pair in $home/ is not a file" "$work/log" || fail "the player was not told what to move away"
    grep -qx "the player's" "$home/SaveData.pair/note" || fail "the folder that could not be cleared changed"
fi

pieces_end
echo "Folders, pipes, links and huge markers at the game's own names were cleared, and the town saved again."

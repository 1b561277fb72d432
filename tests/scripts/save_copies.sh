#!/bin/bash
# save_copies.sh PLAYTEST: the copies of the town beside its two saves hold a pair that agrees. The backups, loaded
# when a save is cut short, hold the town as one moment saw it; a slot holds the town as it is when it is saved, paid
# for the time away, and the same as the pair just stored.
set -euo pipefail
playtest=$(realpath "$1")
seed=1
export LC_ALL=C TZ=UTC
cd "$(dirname "$0")"

source scratch_home.sh

# play FOLDER SCRIPT
play() {
    echo -e "$2" | "$playtest" --strict --home "$1" --seed "$seed" - >"$work/log" 2>&1 || fail "playing on $1"
}

# agrees WHAT FOLDER [SUFFIX]
agrees() {
    local got
    got=$(spent "$2" "${3:-}")
    [[ $got == "$grown_spent" ]] || fail "$1 spent $got beside its cottages, not $grown_spent"
}

town=$work/grown
play "$town" 'include steps/grown_town.play\nbackground'
grown_spent=$(spent "$town")
into_town='include steps/continue.play\nwait 1\ntap ?popup_base/*/button\nwait 1'

# A cottage is bought, then the user save alone is written for a few seconds, and the game is killed. The backups
# move on as a pair; when a main file is then cut short, the start loads them, and they agree.
cp -a "$town" "$work/cottage"
play "$work/cottage" "$into_town\ninclude steps/cottage.play\nwait 3"
agrees "the backups" "$work/cottage" _backup
for file in SaveData CityLayout; do
    rm -rf "$home" && cp -a "$work/cottage" "$home"
    head -c 2000 "$work/cottage/$file" >"$home/$file"
    play "$home" "$into_town\ntap ?popup_base/*/button\nwait 1\nbackground"
    agrees "the town loaded beside a $file cut short" "$home"
done

# The mine is 100 s into its shift when the game leaves for an hour with the popup of the slots open. A slot saved
# 0.2 s after the return, before the first tick, held the coins from before the hour.
for moment in 0.2 2.5; do
    rm -rf "$home" && cp -a "$town" "$home"
    play "$home" "$into_town\ndrag 150 300 250 300\nwait 1\ncell 6 0\ninclude steps/save_slots.play\nwait 94
background\njump 3600\nforeground\nwait $moment\ntap slot1/btn"
    for file in SaveData CityLayout; do
        [[ $(decipher "$home" "${file}_1") == "$(decipher "$home" $file)" ]] ||
            fail "the slot saved $moment s after the return does not hold the $file just stored"
    done
    coins=$(decipher "$home" SaveData_1 | grep -E '^(CURRENT|LIFE_TIME)_COINS ' | tr '\n' ' ')
    # Both shifts paid in full: the mine's 2,400 and the town hall's 1,800, which the way to the slots started.
    [[ $coins == "LIFE_TIME_COINS 4200 CURRENT_COINS 50004200 " ]] ||
        fail "the slot saved $moment s after the return holds $coins"
done

echo "The backups and the slots held pairs that agree, and a slot the town as it was."

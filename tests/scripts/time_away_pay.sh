#!/bin/bash
# time_away_pay.sh PLAYTEST [table]: the bank, which doubles what a full workplace earns, finishes while the game is
# away. The time before its end is paid at the rate before it and the rest at the new rate, whether the game was
# closed, in the background or on a machine that slept: the town earns what it would have earned left open over the
# same time, but for the second that a shift ending while the game was closed gives up. Each case is played on copies
# of one grown town whose bank is back under construction, left open, returned to, woken and restarted; and woken or
# returned to, then quit and restarted at once, before a frame has paid the time away, which the quit pays as the
# return would. An arcade finishes with the bank: in every way it counts once for the park's quest, which the quit saves
# with it. A clock set back while the machine slept is taken in by such a quit as by a return's. Without "table" a few
# cases are played; with it, every one, and each prints its figures.
set -euo pipefail
playtest=$(realpath "$1")
table=${2:-}
seed=1
export LC_ALL=C TZ=UTC
cd "$(dirname "$0")"

source scratch_home.sh
source pieces.sh

workplaces=../../assets/tables/workplace_building_static_data.tsv

declare -A towns
# The mine, full, earns 4 coins a second and 8 with the bank; it is 100 s into its shift of 300 s when the game
# leaves, and every other workplace has ended its shift.
towns[mine]='include steps/continue.play\ncell 6 0\nwait 100'
# The mine is started, then the financial center, whose "Back to Work" starts every other workplace for a doubled
# shift of up to 8 h.
towns[every]='include steps/continue.play\ncell 6 0\nwait 1\ndrag 213 450 213 100\nwait 1\ncell 14 8\nwait 1\ncell 14 8
wait 0.5\ntap special_button/button\nwait 0.5\ntap yn_btns/yes\nwait 95'
# After the time measured, every shift ends, at the rate that holds then, in all the ways alike.
finish='wait 3\njump 36000\nwait 3\nbackground\ncat SaveData\ncat CityLayout'

# run NAME SCRIPT: plays on the folder "$work/NAME", which goes on from an earlier run when it exists, and keeps what
# the script printed in "$work/NAME.out".
run() {
    [[ -d $work/$1 ]] || cp -a "$home" "$work/$1"
    echo -e "$2" | "$playtest" --strict --home "$work/$1" --seed "$seed" - >"$work/$1.out" 2>"$work/log" || fail "$1"
}

# key NAME KEY: the value of the user save's KEY that the run printed last.
key() {
    awk -v key="$2" '$1 == key { value = $2 } END { print value }' "$work/$1.out"
}

# buildings NAME: the buildings of the city save that the run printed, but for the trees' countdowns, which run only
# while the game is on.
buildings() {
    sed -n '/^BUILDINGSTART/,/^ANIMALSTART/p' "$work/$1.out" | grep -v '^Tree'
}

# bank_under_construction END: the grown town's city, its bank and its arcade, which earns nothing until it is tapped,
# sites that end at the game time END.
bank_under_construction() {
    decipher "$home" CityLayout | awk -F'|' -v OFS='|' -v end="$1" '$1 ~ /^(Bank|Arcade)_/ { $7 = 1; $8 = end } 1' \
        >"$work/bank_city"
}

# lost CITY AWAY BANK_END: what the shifts that end while the game is closed for AWAY seconds give up, a second each,
# in the city that the game saved as it left at its last tick LEFT.
lost() {
    awk -v left="$left" -v away="$2" -v bank="$3" -v table="$workplaces" '
        BEGIN {
            FS = "\t"
            while ((getline < table) > 0) { minutes[$3] = $4; rate[$3] = $5 }
            FS = "|"
        }
        /^PEEPDATASTART/ { section = "peeps"; next }
        /^BUILDINGSTART/ { section = "buildings"; next }
        /^ANIMALSTART/ { section = ""; next }
        section == "peeps" { level[$1] = $4 }
        section == "buildings" && NF >= 16 && $9 != -1 {
            kind = $1; sub(/_.*/, "", kind)
            end = $9 + minutes[kind] * 60 * $11 * ($14 ? 2 : 1) * ($15 ? 2 : 1)
            if (end <= left || end >= left + away) next
            levels = 0; slots = split($12, peep, ",")
            for (i = 1; i <= slots; ++i) levels += level[peep[i]]
            # The bank doubles the last second of a full workplace when it was finished the second before.
            total += levels * rate[kind] * ($5 == $4 && end > bank + 1 ? 2 : 1)
        }
        END { print total + 0 }' "$1"
}

echo -e 'include steps/grown_town.play\ndrag 150 300 250 300\nwait 1\ninclude steps/season_page_to_calendar.play
key back\nwait 1\nbackground' | "$playtest" --strict --home "$home" --seed "$seed" - >"$work/log" 2>&1 ||
    fail "growing the town"
coins=$(decipher "$home" SaveData | sed -n 's/^CURRENT_COINS //p')

printf '%-6s %6s %8s %12s %12s %12s %12s %12s %12s %6s\n' town away bank open return wake restart \
    return+quit wake+quit lost
# case TOWN AWAY BANK: the game leaves the town TOWN ("mine" or "every") for AWAY seconds, and the bank is finished
# BANK seconds after it left.
case_() {
    piece || return 0
    local town=${towns[$1]} name="$1_$2_$3" end open_coins
    # Where the game leaves, learnt from a run with the bank finished long after.
    bank_under_construction 9999999999
    rm -rf "$work/$name"*
    run "$name.left" "put CityLayout $work/bank_city\n$town\nbackground\ncat CityLayout\ncat SaveData"
    left=$(key "$name.left" LAST_TICK_TIME)
    end=$((left + $3))
    bank_under_construction "$end"

    local start="put CityLayout $work/bank_city\n$town"
    run "$name.open" "$start\nwait $2\n$finish"
    run "$name.return" "$start\nbackground\njump $2\nforeground\n$finish"
    run "$name.wake" "$start\njump $2\n$finish"
    run "$name.restart" "$start\nbackground"
    run "$name.restart" "jump $2\nwait 0.6\ntap start_btn\n$finish"
    run "$name.return_quit" "$start\nbackground\njump $2\nforeground\nbackground"
    run "$name.wake_quit" "$start\njump $2\nbackground"
    local way
    for way in return_quit wake_quit; do
        run "$name.$way" "wait 0.6\ntap start_btn\n$finish"
    done

    local given_up
    given_up=$(lost "$work/$name.left.out" "$2" "$end")
    open_coins=$(key "$name.open" CURRENT_COINS)
    printf '%-6s %6s %8s %12s' "$1" "$2" "$3" $((open_coins - coins))
    for way in return wake restart return_quit wake_quit; do
        printf ' %12s' $(($(key "$name.$way" CURRENT_COINS) - coins))
    done
    printf ' %6s\n' "$given_up"

    for way in return wake restart return_quit wake_quit; do
        local due=$open_coins
        [[ $way == restart ]] && due=$((open_coins - given_up))
        [[ $(key "$name.$way" CURRENT_COINS) == "$due" ]] || {
            echo "coins $(key "$name.$way" CURRENT_COINS), not $due" >"$work/log"
            fail "$name: $way"
        }
        diff <(buildings "$name.open") <(buildings "$name.$way") >"$work/log" || fail "$name: $way left other buildings"
        [[ $(key "$name.$way" MINIQUEST) == "$(key "$name.open" MINIQUEST)" ]] || {
            echo "quests $(key "$name.$way" MINIQUEST), not $(key "$name.open" MINIQUEST)" >"$work/log"
            fail "$name: $way counted other quests"
        }
    done
}

# The bank is finished 100 s into a half hour away, while the mine still works, 199 s in, the second before its shift
# ends, and 250 s in, after its shift.
case_ mine 1800 100
case_ mine 1800 199
case_ mine 1800 250
case_ every 3600 1800
if [[ $table == table ]]; then
    case_ every 3600 300
    case_ every 3600 3600
    for bank in 300 1800 3600 14400; do
        case_ every 28800 $bank
    done
fi

# The clock set back by a second or by ten minutes while the machine slept: the quit saves what a return's quit saves,
# every wait back by as far as the clock went. The next start could tell the set-back only to the second.
for back in 1 600; do
    piece || continue
    # The bank as the last case left it, or, in a piece that played none, a site that ends long after.
    [[ -f $work/bank_city ]] || bank_under_construction 9999999999
    start="put CityLayout $work/bank_city\n${towns[mine]}"
    run "back_$back.wake_quit" "$start\njump -$back\nbackground\ncat SaveData\ncat CityLayout"
    run "back_$back.return_quit" "$start\nbackground\njump -$back\nforeground\nbackground\ncat SaveData\ncat CityLayout"
    diff "$work/back_$back.return_quit.out" "$work/back_$back.wake_quit.out" >"$work/log" ||
        fail "a quit after the clock went back by $back s"
done
pieces_end
echo "Every second away was paid at the rate it was earned at."

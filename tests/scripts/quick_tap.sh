#!/bin/bash
# quick_tap.sh PLAYTEST: taps that come before the first tick after the game comes back, or between two ticks, take
# no pay away. Each case is played twice on copies of one grown town, with the tap early and with it late, and must
# leave the same save files, whole; the coins are those of every shift paid in full.
set -euo pipefail
playtest=$(realpath "$1")
seed=1
export LC_ALL=C TZ=UTC
cd "$(dirname "$0")"

source scratch_home.sh
source pieces.sh

# The grown town holds 50,000,000 coins. A shift of the mine pays 2,400, one of the town hall 1,800; the boost doubles
# a shift. Every other workplace has ended its shift.
coins=50000000
mine=2400
town_hall=1800

# play NAME SCRIPT: plays on a copy of the folder "$town", and keeps both save files in "$work/NAME".
town=$home
play() {
    rm -rf "$work/copy"
    cp -a "$town" "$work/copy"
    echo -e "$2\njump 36000\nwait 3\nbackground\ncat SaveData\ncat CityLayout" |
        "$playtest" --strict --home "$work/copy" --seed "$seed" - >"$work/$1" 2>"$work/log" || fail "$1"
}

# same NAME NAME: the two runs left the same files.
same() {
    diff "$work/$1" "$work/$2" >"$work/log" || fail "$1 and $2 left different saves"
}

# early_and_late NAME SCRIPT TAP EARLY LATE [AFTER]: plays SCRIPT with TAP after EARLY seconds, as NAME_early, and after
# LATE, as NAME_late, both on until AFTER (0.8) s past the late tap, and checks that the two left the same files.
early_and_late() {
    local after=${6:-0.8}
    play "$1_early" "$2\nwait $4\n$3\nwait $(echo "$5 + $after - $4" | bc)"
    play "$1_late" "$2\nwait $5\n$3\nwait $after"
    same "$1_early" "$1_late"
}

# paid NAME COINS: the run ended with that many coins.
paid() {
    local got
    got=$(sed -n 's/^CURRENT_COINS //p' "$work/$1")
    [[ $got == "$2" ]] || {
        echo "coins $got, not $2" >"$work/log"
        fail "$1"
    }
}

echo -e 'include steps/grown_town.play\ndrag 150 300 250 300\nwait 1\ninclude steps/season_page_to_calendar.play
key back\nwait 1\nbackground' | "$playtest" --strict --home "$home" --seed "$seed" - >"$work/log" 2>&1 ||
    fail "growing the town"

# The mine is 100 s into its shift when the game leaves for an hour. A tap on the idle town hall 0.3 s after the
# return, before the first tick, used to lose the 1,600 that the mine still had to earn.
if piece; then
    away='include steps/continue.play\ncell 6 0\nwait 100\nbackground\njump 3600\nforeground'
    early_and_late return "$away" 'cell 2 0' 0.3 2.5
    paid return_early $((coins + mine + town_hall))
fi

# A machine that slept: the clock jumps an hour and no frame runs meanwhile.
if piece; then
    asleep='include steps/continue.play\ncell 6 0\nwait 100\njump 3600'
    early_and_late wake "$asleep" 'cell 2 0' 0.3 2.5
    paid wake_early $((coins + mine + town_hall))
fi

# A restart an hour later: a tap 1.02 to 1.45 s after the start button lost the same. The mine's shift ended while
# the game was closed, so it pays a second short, as it always has.
if piece; then
    town=$work/mine_started
    cp -a "$home" "$town"
    echo -e 'include steps/continue.play\ncell 6 0\nwait 100\nbackground' |
        "$playtest" --strict --home "$town" --seed "$seed" - >"$work/log" 2>&1 || fail "starting the mine"
    restart='jump 3600\nwait 0.6\ntap start_btn'
    early_and_late restart "$restart" 'cell 2 0' 1.2 2.5 1.7
    paid restart_early $((coins + mine - 8 + town_hall))
    town=$home
fi

# The financial center's "Back to Work", waiting for a yes when the game left: it restarts the mine, the center and
# every other idle workplace, and takes none of the hour away.
if piece; then
    boost='include steps/continue.play\ncell 6 0\nwait 1\ndrag 213 450 213 100\nwait 1\ncell 14 8\nwait 98
cell 14 8\nwait 0.5\ntap special_button/button\nwait 0.5\nbackground\njump 3600\nforeground'
    early_and_late boost "$boost" 'tap yn_btns/yes' 0.3 2.5
fi

# The calendar left open: its collect lost 2,296 of the mine's pay.
if piece; then
    calendar='include steps/continue.play\ncell 6 0\nwait 100\ntap season_btn\nwait 0.5\nbackground\njump 3600\nforeground'
    early_and_late calendar "$calendar" 'tap collect_btn' 0.3 2.5
    paid calendar_early $((coins + mine))
fi

# A rocket waits for a yes when the game leaves, with a clone on its way that arrives while the game is away and is
# housed. Placed in the first ten frames after the return, or after a wake, the rocket used to take that clone as its
# crew. Each early frame must leave the saves of a rocket placed after the first tick, but for what the moment of the yes
# changes itself: the edit it ends holds the cloud save, and the town draws in the meantime.
town=$work/rocket_town
echo -e 'include steps/grown_town.play\nbackground' | "$playtest" --strict --home "$town" --seed "$seed" - >"$work/log" 2>&1 ||
    fail "growing the rocket's town"
rocket='include steps/continue.play\ndrag 213 450 213 250\nwait 1\ncell 8 8\nwait 0.5\ncell 8 8\nwait 1
tap special_button/button\nwait 2\ntap notif_bars/*/ok\nwait 1\ntap notif_bars/*/ok\nwait 1\ntap notif_bars/*/ok\nwait 1
tap mission_list/slot5/button\nwait 1\ntap m_btn\nwait 1\ntap continue_btn\nwait 1\ndrag 213 250 213 450\nwait 1
cell 1 -2\nwait 1'
# rocket_saves NAME: the saves of that run, without what the moment of the yes changes.
rocket_saves() {
    grep -v -E '^(LAST_AUTOSAVE_TIME|DIVINATION_PEEP_ID|HOUSES_DECOR_DEALS) ' "$work/$1"
}
for comeback in return wake; do
    piece || continue
    case $comeback in
    return) away="$rocket\nbackground\njump 3600\nforeground" ;;
    *) away="$rocket\njump 3600" ;;
    esac
    play "rocket_${comeback}_late" "$away\nwait 2.5\ntap yn_btns/yes\nwait 0.6"
    grep -q '^MISSIONS BoomTown,RocketShip_[0-9]*,.*,J-14@-,' "$work/rocket_${comeback}_late" ||
        fail "the rocket placed late after a $comeback did not wait for its crew"
    for frame in $(seq 0 20); do
        at=$(echo "scale=6; $frame / 60" | bc)
        play "rocket_${comeback}_at_$frame" "$away\nwait $at\ntap yn_btns/yes\nwait $(echo "3.1 - $at" | bc)"
        diff <(rocket_saves "rocket_${comeback}_late") <(rocket_saves "rocket_${comeback}_at_$frame") >"$work/log" ||
            fail "a rocket placed $frame frames after a $comeback"
    done
done
town=$home

# In play, a tap 10.8 or 10.9 s after the mine started lost a second of its pay, while other moments paid in full;
# which moments lose depends on where the tick falls. The calendar's collect did the same. Every tenth of a second is
# tried.
if piece; then
    for tenth in 0 1 2 3 4 5 6 7 8 9; do
        at=10.$tenth
        rest=$(echo "20 - $at" | bc)
        play "town_hall_at_$at" "include steps/continue.play\ncell 6 0\nwait $at\ncell 2 0\nwait $rest"
        paid "town_hall_at_$at" $((coins + mine + town_hall))
        same "town_hall_at_$at" town_hall_at_10.0
        play "calendar_at_$at" "include steps/continue.play\ncell 6 0\nwait $at\ntap season_btn\nwait 0.5\ntap collect_btn
wait $(echo "$rest - 0.5" | bc)"
        paid "calendar_at_$at" $((coins + mine))
        same "calendar_at_$at" calendar_at_10.0
    done
fi

pieces_end
echo "No tap took any pay away."

#!/bin/bash
# clock_set_back.sh PLAYTEST: a clock that ran a day, a week or a year ahead and is set right, during play and across
# a restart. Everything that waits (a construction, a splice, a clone on its way, the daily renewal, the cloud autosave
# and the next heart) keeps the time it had left, the daily renewal too where a set-back crosses a noon; the renewal
# lies at most a day and the autosave at most one interval away. A wait begun in the moment after a set-back, before the
# next tick, takes its full time, and a rush costs the time left from the first frame. Then a restart with the clock in the first minutes of 1970, a clock
# without its battery, with the mine in the middle of its shift: it is paid in full and once, and the saves are those of
# a restart that kept the clock. Prints the table of what each had left before and after.
set -euo pipefail
playtest=$(realpath "$1")
seed=1
export LC_ALL=C TZ=UTC0
cd "$(dirname "$0")"

source scratch_home.sh
source pieces.sh

# play WHAT SCRIPT [OPTIONS...]: the output goes to "$work/log".
play() {
    echo -e "$2" | "$playtest" --strict --home "$home" --seed "$seed" "${@:3}" - >"$work/log" 2>&1 || fail "$1"
}

# Dumps both saves; within one log the dumps are counted from 1.
dump='cat SaveData\ncat CityLayout'

# key N: the value of the user save's KEY in the log's Nth dump.
key() {
    awk -v key="$1" -v n="$2" '$1 == key && ++seen == n { print $2; exit }' "$work/log"
}

# slot INDEX N: the end time of that clone slot in the Nth dump; status STATUS is required of it.
slot() {
    key CURRENT_AC_SLOTS "$3" | awk -F'|' -v i="$1" -v status="$2" '{
        split($(i + 1), f, ","); if (f[2] != status) exit 1; print f[4] }'
}

# shift N: the end time of the mine's shift in the Nth dump, which lasts 5 minutes.
shift_end() {
    awk -F'|' -v n="$1" '/^BUILDINGSTART/ { ++seen } seen == n && $1 ~ /^Utopium Mine_/ && $9 > 0 { print $9 + 300; exit }' \
        "$work/log"
}

# site N: the end time of the cottage under construction in the Nth dump.
site() {
    awk -F'|' -v n="$1" '/^PEEPDATASTART/ { ++seen } seen == n && $1 ~ /^Residence1_/ && $7 == 1 { print $8; exit }' \
        "$work/log"
}

# The deadlines of the Nth dump, as time left from its last tick: site, splice, arrival, renewal, autosave.
declare -A left
measure() {
    local tick name value
    tick=$(key LAST_TICK_TIME "$2")
    for name in site splice arrival renewal autosave; do
        case $name in
        site) value=$(site "$2") ;;
        splice) value=$(slot 0 4 "$2") ;;
        arrival) value=$(slot 1 2 "$2") ;;
        renewal) value=$(key DAILY_RESET_TIME "$2") ;;
        autosave) value=$(key NEXT_AUTOSAVE_TIME "$2") ;;
        esac
        [[ -n $value && -n $tick ]] || fail "no $name in the saves of $1"
        left[$1.$name]=$((value - tick))
    done
    left[$1.played]=$(key PLAY_TIME "$2")
}

min() { echo $(($1 < $2 ? $1 : $2)); }

# check CASE EARLY LATE: every deadline kept its time left, less the seconds played, give or take: the second in which
# the clock goes back counts as none, as it does for a shift, and after a restart the clock runs from the load, which
# may come up to a second before the first tick.
table=""
check() {
    local played=$((left[after.played] - left[before.played])) name want
    for name in site splice arrival renewal autosave; do
        want=$((left[before.$name] - played))
        case $name in
        renewal) want=$(min "$want" 86400) ;; # never more than a day away
        autosave) want=$(min "$want" 180) ;;
        esac
        local got=${left[after.$name]}
        # A cloud save that was due went out, and the next is one interval after it.
        [[ $name == autosave ]] && ((want < 0 && got > 0 && got <= 180)) && want=$got
        table+=$(printf '%-26s %-9s %10s %7s %10s\\n' "$1" "$name" "${left[before.$name]}" "$played" "$got")
        ((got >= want - $2 && got <= want + $3)) || fail "$1: the $name has $got s left, not $want"
    done
}

# A heart is shown over a residence.
heart_shown() {
    grep -q 'stimulate/bubble_heart.png' "$work/log"
}

# At the space port, the clone of the first slot is to be spliced into a librarian; the splice button remains.
librarian='include steps/librarian.play'

# A cottage is chosen in the build menu and shown on its cell, where a yes places it.
cottage="cell 1 -2
wait 1
tap build_button
wait 1
tap btn0/button
wait 1
tap btn0/button
wait 1
tap build_button
wait 1
cell 1 -2
wait 1"

# A town grown with the clock ahead: its first clone arrives and is spliced into a librarian while the next is on its
# way, and a cottage is placed.
ahead="drag 150 300 250 300
wait 700
$cottage
tap yn_btns/yes
wait 2
$librarian
tap SpliceButton
wait 1
key back
wait 1
key back
wait 2"

# The town's first heart is due 3 s after it is built, so none is shown yet when the clock goes back below.
if piece; then
    rm -rf "$home"
    play "the town before its first heart" "include steps/grown_town.play
tree"
    ! heart_shown || fail "the first heart came before its time"
fi

start=1710234000 # 12 March 2024, 09:00
for ahead_by in 86400 604800 31536000; do
    case $ahead_by in 86400) span="a day" ;; 604800) span="a week" ;; *) span="a year" ;; esac

    # During play. Rushing the cottage costs what its time left costs, from the first frame after the set-back.
    if piece; then
        rm -rf "$home"
        play "$span ahead, set right during play" "include steps/grown_town.play
$ahead
$dump
jump -$ahead_by
cell 1 -2
expect speedup_btn/text 1
key back
wait 3
$dump" --time $((start + ahead_by))
        measure before 1
        measure after 2
        check "$span, during play" 0 1

        rm -rf "$home"
        play "the first heart, with the clock set back by $span" "include steps/grown_town.play
jump -$ahead_by
wait 2
tree"
        heart_shown || fail "the first heart waits for the $span that the clock was set back"
        table+=$(printf '%-26s %-9s %10s %7s %10s\\n' "$span, during play" heart 3 2 shown)
    fi

    # Ten set-backs, half a second of play apart and 0.4 s after a tick, so that the clock passes a second between a
    # tick and every other set-back: each keeps the time left exactly, and together they leave no wait longer than one
    # does. The mine, 10 s into its shift, keeps its time left as exactly and is paid for every second played, at 8
    # coins. The first heart, due in the first of those seconds, comes in them.
    if piece; then
        ten_back=$(printf 'jump -%s\\nwait 0.5\\n' $(seq 10 | sed "s/.*/$ahead_by/"))
        rm -rf "$home"
        play "$span ahead, set right ten times during play" "include steps/grown_town.play
$ahead
cell 6 0
wait 10
$dump
wait 0.4
$ten_back
wait 1
$dump" --time $((start + 10 * ahead_by))
        measure before 1
        measure after 2
        check "$span, ten times in play" 0 1
        played=$((left[after.played] - left[before.played]))
        mine_before=$(($(shift_end 1) - $(key LAST_TICK_TIME 1)))
        mine_after=$(($(shift_end 2) - $(key LAST_TICK_TIME 2)))
        mine_paid=$(($(key CURRENT_COINS 2) - $(key CURRENT_COINS 1)))
        table+=$(printf '%-26s %-9s %10s %7s %10s\\n' "$span, ten times in play" mine "$mine_before" "$played" "$mine_after")
        ((mine_before == 290 && mine_after == mine_before - played)) ||
            fail "$span, ten times in play: the mine has $mine_after s left of $mine_before after $played s played"
        ((mine_paid == 8 * played)) ||
            fail "$span, ten times in play: the mine paid $mine_paid coins for $played s played"

        rm -rf "$home"
        play "the first heart, with the clock set back ten times by $span" "include steps/grown_town.play
$ten_back
tree"
        heart_shown || fail "the first heart waits for the ten set-backs by $span"
        table+=$(printf '%-26s %-9s %10s %7s %10s\\n' "$span, ten times in play" heart 3 5 shown)
    fi

    # Across a restart: the town is left ahead, and the clock is set right while it is closed.
    if piece; then
        rm -rf "$home"
        play "$span ahead, then left" "include steps/grown_town.play
$ahead
background
$dump" --time $((start + ahead_by))
        measure before 1
        play "$span ahead, set right across a restart" "jump -$ahead_by
include steps/continue.play
wait 3
$dump
tree"
        measure after 1
        check "$span, across a restart" 1 1
        heart_shown || fail "no heart after a restart with the clock set back by $span"
        table+=$(printf '%-26s %-9s %10s %7s %10s\\n' "$span, across a restart" heart "3" 5 "shown")
    fi
done

# The game is left, or killed, in the moment after it has seen the clock set back and before its next tick: the saves it
# writes then count in the clock as it reads now, and the next start does not take what waits back once more.
for left_how in "on the return" "in play" "after a restart"; do
    piece || continue
    rm -rf "$home"
    play "ahead, to be left at once $left_how" "include steps/grown_town.play
$ahead
$dump" --time $((start + 86400))
    measure before 1
    case $left_how in
    "on the return") at_once="include steps/continue.play
background
jump -86400
foreground
background" ;;
    "in play") at_once="include steps/continue.play
jump -86400
wait 0.05
background" ;;
    *) at_once="jump -86400
wait 0.6
tap start_btn
wait 1.2" ;;
    esac
    play "left at once $left_how" "$at_once"
    play "started again after leaving at once $left_how" "include steps/continue.play
wait 3
$dump"
    measure after 1
    left[before.autosave]=0 # Leaving sends the cloud save.
    check "a day, left $left_how" 6 6
done

# The clock goes back while the game is away, and a splice starts the moment it returns: the splice runs in the clock
# as it reads now, and takes its full time.
if piece; then
    rm -rf "$home"
    play "a splice started on the return" "include steps/grown_town.play
wait 700
$librarian
background
jump -86400
foreground
tap SpliceButton
wait 3
$dump" --time $((start + 86400))
    spliced=$(slot 0 4 1) || fail "the splice started on the return is over at once"
    table+=$(printf '%-26s %-9s %10s %7s %10s\\n' "a day, splice on return" splice 568 3 $((spliced - $(key LAST_TICK_TIME 1))))
fi

# The clock goes back during play, and a cottage is placed and a splice started before the next tick: each runs in the
# clock as it reads now and takes its full time.
if piece; then
    rm -rf "$home"
    play "waits begun right after a set-back in play" "include steps/grown_town.play
drag 150 300 250 300
wait 700
$cottage
jump -86400
tap yn_btns/yes
wait 2
$librarian
jump -86400
tap SpliceButton
wait 3
$dump" --time $((start + 2 * 86400))
    tick=$(key LAST_TICK_TIME 1)
    spliced=$(slot 0 4 1) || fail "the splice started right after a set-back is over at once"
    built=$(site 1) || true
    [[ -n $built ]] || fail "the cottage placed right after a set-back is built at once"
    ((spliced - tick > 540 && built - tick > 1300)) ||
        fail "begun right after a set-back, the splice has $((spliced - tick)) s left and the cottage $((built - tick)) s"
    table+=$(printf '%-26s %-9s %10s %7s %10s\\n' "a day, splice in play" splice 568 3 $((spliced - tick)))
    table+=$(printf '%-26s %-9s %10s %7s %10s\\n' "a day, site in play" site 1312 13 $((built - tick)))
fi

# The clock set back from 09:00, three hours before noon, in play or while the game is away: across a noon of the clock
# as it then reads, which lies nearer than the renewal (21.5 h, 23 h), and not (2 h, 12 h, 25 h). The renewal keeps its
# time left, as with the clock kept. Set right again, the clock finds it due as much earlier as it was set back, as any
# wait: at once where that was its time left or more, and the renewal after it is the true noon's.
for by in 7200 43200 77400 82800 90000; do
    for how in "in play" away; do
        piece || continue
        back="jump -$by"
        [[ $how == "in play" ]] || back="background\njump -$by\nforeground"
        rm -rf "$home"
        play "set back by $by s $how" "include steps/grown_town.play
$dump
$back
wait 3
$dump
jump $by
wait 2
$dump" --time $start
        for n in 1 2 3; do
            to_renewal[n]=$(($(key DAILY_RESET_TIME $n) - $(key LAST_TICK_TIME $n)))
            plays[n]=$(key PLAY_TIME $n)
        done
        label="$(awk -v h="$by" 'BEGIN { print h / 3600 }') h, $how"
        kept=$((to_renewal[1] - plays[2] + plays[1]))
        table+=$(printf '%-26s %-9s %10s %7s %10s\\n' "$label" renewal "${to_renewal[1]}" $((plays[2] - plays[1])) \
            "${to_renewal[2]}")
        ((to_renewal[2] == kept)) || fail "$label: the renewal has ${to_renewal[2]} s left, $kept with the clock kept"
        noon=$((start + 3 * 3600))
        kept=$((kept - plays[3] + plays[2]))
        due=$(key DAILY_RESET_TIME 3)
        table+=$(printf '%-26s %-9s %10s %7s %10s\\n' "$label, set right" renewal "${to_renewal[1]}" \
            $((plays[3] - plays[1])) "${to_renewal[3]}")
        if ((by < to_renewal[1])); then
            ((to_renewal[3] == kept - by)) ||
                fail "$label, set right: the renewal has ${to_renewal[3]} s left, not $((kept - by))"
        else
            ((due == noon)) || fail "$label, set right: the day was not renewed, or the next renewal is not at noon"
        fi
    done
done

# The mine, 100 s into its shift of 300 s at 8 coins a second, and the game left. It is restarted once with the clock as
# it was, and then with the clock in the first minutes of 1970, where its shift began before 1970. A tap on the working
# mine opens it, and no second shift starts.
mined='drag 150 300 250 300
wait 1
cell 6 0
wait 100
background'
after_restart='include steps/continue.play
cell 6 0
wait 1
expect working_base
key back
wait 300
background
cat SaveData
cat CityLayout'

# The saves without the times, which count from another moment in each run; a clone on its way tells its time left.
timeless() {
    local tick
    tick=$(key LAST_TICK_TIME 1)
    grep -v -E '^(LAST_LOCAL_TIME|LAST_TICK_TIME|LATEST_TIME|NEXT_AUTOSAVE_TIME|LAST_AUTOSAVE_TIME|DAILY_RESET_TIME|CALENDAR_LATEST_TIME|TERRAIN_CAMERA) ' "$work/log" |
        grep -v '^TeapotNativeActivity' |
        awk -v tick="$tick" '$1 == "CURRENT_AC_SLOTS" {
            n = split($2, slots, "|"); line = ""
            for (i = 1; i <= n; ++i) {
                split(slots[i], f, ",")
                if (f[2] == 2) f[4] = "in " f[4] - tick
                line = line (i > 1 ? "|" : "") f[1] "," f[2] "," f[3] "," f[4] "," f[5]
            }
            $2 = line
        } { print }'
}

# The mine left in its shift, in "$work/left", and the saves of a restart with the clock kept, in "$work/kept".
kept_clock() {
    rm -rf "$home"
    play "the mine in its shift" "include steps/grown_town.play
$mined"
    cp -r "$home" "$work/left"
    play "a restart with the clock kept" "$after_restart"
    timeless >"$work/kept"
    kept_coins=$(key CURRENT_COINS 1)
    ((kept_coins == 50000000 + 2400)) || fail "the mine paid $kept_coins - 50,000,000 coins with the clock kept"
}

for since_1970 in 0 37 60 97 98 99 100 150; do
    piece || continue
    [[ -f $work/kept ]] || kept_clock
    rm -rf "$home"
    cp -r "$work/left" "$home"
    play "a restart $since_1970 s after the start of 1970" "$after_restart" --time "$since_1970"
    timeless >"$work/1970"
    coins=$(key CURRENT_COINS 1)
    table+=$(printf '%-26s %-9s %10s %7s %10s\\n' "restart at 1970 + $since_1970 s" "mine owed" 1600 - $((coins - 50000000 - 800)))
    diff "$work/kept" "$work/1970" >"$work/log" || fail "1970 + $since_1970 s: the saves differ from those of a clock kept"
done

printf '%-26s %-9s %10s %7s %10s\n' case deadline "left ahead" played "left after"
echo -e "$table"
pieces_end
echo "Every wait kept its time left across a clock set right, and nothing was paid twice."

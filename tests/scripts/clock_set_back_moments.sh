#!/bin/bash
# clock_set_back_moments.sh PLAYTEST [all]: the clock set back by 1 s, 2 s, a minute or a day, once or ten times half a
# second of play apart, during play or while the game is away, at each moment of a second (the frame of the 60 in a
# second at which it happens). The town has a cottage and the bank under construction, a splice, a clone on its way,
# the mine in its shift and the autosave ahead. Every wait keeps its time left less the seconds played, as in the same
# play with the clock kept, both sites stay sites, and the mine pays the coins it pays with the clock kept. Without
# `all` a sample of the moments is played; with it, all 60, and the table tells the figures of each case.
set -euo pipefail
playtest=$(realpath "$1")
full=${2:-}
seed=1
export LC_ALL=C TZ=UTC0
cd "$(dirname "$0")"

source scratch_home.sh
source pieces.sh

# The cottage, the librarian's splice beside a clone on its way and the mine 10 s into its shift; then the town is
# left.
cat >"$work/town.play" <<'EOF'
include steps/grown_town.play
drag 150 300 250 300
wait 700
include steps/cottage.play
include steps/librarian.play
tap SpliceButton
wait 1
key back
wait 1
key back
wait 2
cell 6 0
wait 10
background
cat SaveData
EOF
start=1710320400 # 13 March 2024, 09:00
"$playtest" --strict --home "$home" --seed "$seed" --time "$start" - <"$work/town.play" >"$work/log" 2>&1 ||
    fail "the town with its waits"
# The town is taken up again with its clock as it was left, on a whole second.
resume=$(($(awk '$1 == "LAST_TICK_TIME" { print $2 }' "$work/log") + 1))
# The bank, which doubles what the full mine earns, is a site again, two hours from its end.
decipher "$home" CityLayout | awk -F'|' -v OFS='|' -v end=$((resume + 7200)) '$1 ~ /^Bank_/ { $7 = 1; $8 = end } 1' \
    >"$work/city"
echo "put CityLayout $work/city" | "$playtest" --home "$home" - >"$work/log" 2>&1 || fail "the bank made a site"
cp -r "$home" "$work/town"

if [[ $full == all ]]; then
    moments=$(seq 0 59)
else
    moments="0 20 25 50"
fi

# script BY TIMES HOW MOMENT: the town taken up again, MOMENT frames, both saves, the set-backs, both saves again.
script() {
    local step=$'jump -'$1
    [[ $3 == away ]] && step=$'background\njump -'$1$'\nforeground'
    echo "include steps/continue.play"
    (($4 > 0)) && echo "wait $(awk -v f="$4" 'BEGIN { printf "%.6f", f / 60 }')"
    echo -e "cat SaveData\ncat CityLayout"
    if (($2 == 1)); then
        echo -e "$step\nwait 2"
    else
        for _ in $(seq "$2"); do echo -e "$step\nwait 0.5"; done
        echo "wait 1"
    fi
    echo -e "cat SaveData\ncat CityLayout"
}

# run NAME BY TIMES HOW MOMENT: plays it on a copy of the town; the log is "$work/NAME.log".
run() {
    local copy="$work/home.$1"
    rm -rf "$copy"
    cp -r "$work/town" "$copy"
    script "${@:2}" | "$playtest" --strict --home "$copy" --seed "$seed" --time "$resume" - >"$work/$1.log" 2>&1 ||
        echo "FAILED" >>"$work/$1.log"
    rm -rf "$copy"
}

# The waits of the Nth dump of a log, as time left from its last tick, the sites' counters, the coins and the seconds
# played: site bank splice arrival mine autosave renewal counters coins played.
waits() {
    awk -v n="$2" '
        $1 == "LAST_TICK_TIME" && ++ticks == n { tick = $2 }
        $1 == "CURRENT_COINS" && ++coins == n { coin = $2 }
        $1 == "PLAY_TIME" && ++plays == n { played = $2 }
        $1 == "NEXT_AUTOSAVE_TIME" && ++saves == n { autosave = $2 }
        $1 == "DAILY_RESET_TIME" && ++resets == n { renewal = $2 }
        $1 == "CURRENT_AC_SLOTS" && ++slots == n {
            split($2, s, "|"); split(s[1], a, ","); split(s[2], b, ",")
            splice = a[2] == 4 ? a[4] : "none"; arrival = b[2] == 2 ? b[4] : "none"
        }
        /^PEEPDATASTART/ { ++cities }
        cities == n && $0 ~ /^Residence1_71\|/ { split($0, f, "|"); counter = counter f[7]; site = f[8] }
        cities == n && $0 ~ /^Bank_/ { split($0, f, "|"); counter = counter f[7]; bank = f[8] }
        cities == n && $0 ~ /^Utopium Mine_/ { split($0, f, "|"); mine = f[9] > 0 ? f[9] + 300 : "none" }
        END {
            if (tick == "") { print "none"; exit }
            split(site " " bank " " splice " " arrival " " mine " " autosave " " renewal, v, " ")
            for (i = 1; i <= 7; ++i) printf "%s ", v[i] == "none" || v[i] == "" ? "none" : v[i] - tick
            print counter, coin, played
        }' "$work/$1.log"
}

names=(site bank splice arrival mine autosave renewal)
table=""
failures=0
for how in play away; do
    for times in 1 10; do
        piece || continue
        # The same play with the clock kept, at each moment.
        for moment in $moments; do
            run "kept.$how.$times.$moment" 0 "$times" "$how" "$moment" &
            (($(jobs -r | wc -l) < 3)) || wait -n
        done
        for by in 1 2 60 86400; do
            for moment in $moments; do
                run "$by.$how.$times.$moment" "$by" "$times" "$how" "$moment" &
                (($(jobs -r | wc -l) < 3)) || wait -n
            done
        done
        wait
        for by in 1 2 60 86400; do
            case $by in 1) span="1 s" ;; 2) span="2 s" ;; 60) span="a minute" ;; *) span="a day" ;; esac
            label="$span, $( ((times == 1)) && echo once || echo "ten times")"
            label+=", $([[ $how == play ]] && echo "in play" || echo away)"
            declare -A low=() high=() kept=()
            for moment in $moments; do
                name="$by.$how.$times.$moment"
                read -r -a before <<<"$(waits "$name" 1)"
                read -r -a after <<<"$(waits "$name" 2)"
                read -r -a kept0 <<<"$(waits "kept.$how.$times.$moment" 1)"
                read -r -a kept1 <<<"$(waits "kept.$how.$times.$moment" 2)"
                if grep -q '^FAILED' "$work/$name.log" "$work/kept.$how.$times.$moment.log" || ((${#after[@]} < 10)) ||
                    ((${#kept1[@]} < 10)); then
                    echo "$label, moment $moment: the play failed"
                    tail -n 5 "$work/$name.log"
                    ((++failures))
                    continue
                fi
                played=$((after[9] - before[9]))
                problems=""
                [[ ${after[7]} == 11 ]] || problems+=" a site was finished with ${before[0]} and ${before[1]} s left;"
                for i in "${!names[@]}"; do
                    [[ ${after[i]} == "${kept1[i]}" ]] ||
                        problems+=" the ${names[i]} has ${after[i]} s left, ${kept1[i]} with the clock kept;"
                    row="${before[i]}/$played/${after[i]}"
                    [[ -v "low[${names[i]}]" ]] || low[${names[i]}]=$row
                    high[${names[i]}]=$row
                    [[ ${after[i]} == "${kept1[i]}" ]] && kept[${names[i]}]=$((${kept[${names[i]}]:-0} + 1))
                done
                paid=$((after[8] - before[8]))
                kept_paid=$((kept1[8] - kept0[8]))
                ((paid == kept_paid)) || problems+=" the mine paid $paid coins, $kept_paid with the clock kept;"
                [[ -v "low[coins]" ]] || low[coins]="$paid/$kept_paid"
                high[coins]="$paid/$kept_paid"
                ((paid == kept_paid)) && kept[coins]=$((${kept[coins]:-0} + 1))
                if [[ -n $problems ]]; then
                    echo "$label, moment $moment:$problems"
                    ((++failures))
                fi
            done
            count=$(wc -w <<<"$moments")
            for name in "${names[@]}" coins; do
                table+=$(printf '%-24s %-9s %22s %22s %5s\\n' "$label" "$name" "${low[$name]:-}" "${high[$name]:-}" \
                    "${kept[$name]:-0}/$count")
            done
            unset low high kept
        done
    done
done

printf '%-24s %-9s %22s %22s %5s\n' case wait "first moment" "last moment" kept
echo "(a wait: time left before / seconds played / left after; the coins: paid / paid with the clock kept)"
echo -e "$table"
((failures == 0)) || {
    echo "FAILED: $failures plays of a set-back left a wait or the coins unlike those of the clock kept"
    exit 1
}
pieces_end
echo "Every set-back kept each wait's time left and paid the coins of the clock kept."

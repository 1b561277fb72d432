#!/bin/bash
# lesser_city.sh PLAYTEST [CASE|all|sweep]: a grown town with a cloud save and a slot of itself loses its city, has it
# cut, or loses its user save, with the backup each time. The player is told of the loss, and that the town does not
# replace the cloud save or a slot until they load a save or agree in the save slots; they close the notice, place
# every building handed back, play 200 s and leave, twice, and are told in words why the cloud save is kept. The cloud
# save and the slot still hold the town from before, buildings, clones and animals, whatever the rebuilt town counts:
# the town without animals or the enterprise upgrade ("plain") rebuilds as many kinds of workplace as it had, and a
# city cut inside its last animal line keeps that kind of animal. Loading the cloud save on the start screen brings it
# all back. Two towns whose saves are whole, with fewer kinds of animal or without the upgrade bought, do not replace
# the cloud save either, and are told why. Last, a user save of a new town without a city starts a city of its own
# without a word. Prints a row of figures (buildings/clones/animals) for each case. Without CASE it plays a sample;
# "all" plays every case; "sweep" cuts the plain town at 10 random offsets.
set -euo pipefail
playtest=$(realpath "$1")
seed=${SEED:-1}
export TZ=UTC LC_ALL=C
cd "$(dirname "$0")"

source scratch_home.sh
source cloud_city.sh

# The camera of every town shows the whole grid, on a screen wide enough, so that each building handed back can be
# placed on a cell of its own.
camera=0,0,0.2,0.2
size=852x1136

# play FOLDER SCRIPT
play() {
    echo -e "$2" | timeout 120 "$playtest" --home "$1" --seed "$seed" --size "$size" - >"$work/log" 2>&1
}

# Each case: a name, the town, what is done to its folder (evaluated there), what the start tells, in how many of the
# two sessions the player is told why the cloud save is kept (2 when not given), and what the player loads at last
# ("cloud" when not given, or "slot").
cases=(
    'plain_city_lost|plain|rm CityLayout CityLayout_backup|missing'
    'plain_cut_5000|plain|cut_city 5000|damaged'
    'plain_cut_line_1|plain|cut_city $(line_end 1)|damaged'
    'plain_cut_line_90|plain|cut_city $(line_end 90)|damaged'
    'plain_cut_half|plain|cut_city $((city_size / 2))|damaged'
    'plain_user_lost|plain|rm SaveData SaveData_backup|missing'
    'grown_city_lost|grown|rm CityLayout CityLayout_backup|missing'
    'grown_cut_5000|grown|cut_city 5000|damaged'
    'grown_cut_line_1|grown|cut_city $(line_end 1)|damaged'
    'grown_cut_line_90|grown|cut_city $(line_end 90)|damaged'
    'grown_cut_half|grown|cut_city $((city_size / 2))|damaged'
    'grown_cut_in_last_animal|grown|cut_city $(($(line_end $((last_animal - 1))) + ${#last_animal_kind} + 1))|damaged'
    'grown_user_lost|grown|rm SaveData SaveData_backup|missing'
    # Loading the slot, not the cloud save, ends the hold as well.
    'grown_cut_half_then_the_slot_loaded|grown|cut_city $((city_size / 2))|damaged|2|slot'
    'bought_cut_after_last_workplace|bought|cut_city $(line_end "$last_workplace")|damaged'
    'bought_cut_before_animals|bought|cut_city $(line_end "$animal_heading")|damaged'
    'bought_cut_before_upgrade|bought|cut_city $(line_end "$upgrade")|damaged'
    # Without its tutorial step, the user save begins the tutorial over what is left, and nothing is uploaded.
    'bought_city_lost_beside_a_cut_user_save|bought|rm CityLayout CityLayout_backup; cut_user|missing|0'
    'whole_city_with_fewer_animals|grown|whole_city "$(grep -v -E "^[0-9]+,[0-9]+,[YN]$" <<<"$city_lines")"|none'
    'whole_city_without_the_upgrade|bought|whole_city "$(sed "/^$upgrade_heading$/{n;s/.*/0/}" <<<"$city_lines")"|none'
)
case ${2:-sample} in
all) ;;
sample) cases=("${cases[0]}" "${cases[11]}") ;;
sweep)
    RANDOM=$seed
    picked=()
    for _ in $(seq 10); do
        picked+=('plain_cut_at_random|plain|cut_city $cut_at|damaged')
    done
    cases=("${picked[@]}")
    ;;
new_town) cases=() ;;
*)
    picked=()
    for entry in "${cases[@]}"; do [[ ${entry%%|*} == "$2" ]] && picked+=("$entry"); done
    ((${#picked[@]} == 1)) || fail "there is no case $2"
    cases=("${picked[@]}")
    ;;
esac

base=$work/base
play "$base" 'include steps/grown_town.play\nwait 5\nbackground' || fail "growing the town"

# prepare_town NAME: sets `town` to the folder of the town NAME, prepared once: "grown" as `grow` leaves it, with
# animals; "plain" with the animal lines taken out; "bought" with the enterprise upgrade bought. Its cloud save and
# slot 1 hold it, and both city files the same text, long enough for every cut.
prepare_town() {
    town=$work/$1
    [[ -d $town ]] && return
    cp -a "$base" "$town"
    rm -r "$town/cloud" # The cloud is to hold this town, whatever the grown town's upload holds.
    decipher "$base" SaveData | sed "s/^TERRAIN_CAMERA .*/TERRAIN_CAMERA $camera/" >"$work/$1.user"
    case $1 in
    plain) decipher "$base" CityLayout | grep -v -E '^[0-9]+,[0-9]+,[YN]$' ;;
    bought) decipher "$base" CityLayout | sed '/^ENTERPRISE_UPGRADE$/{n;s/.*/1/}' ;;
    *) decipher "$base" CityLayout ;;
    esac >"$work/$1.city"
    local put=""
    for file in SaveData SaveData_backup; do put+="put $file $work/$1.user\n"; done
    for file in CityLayout CityLayout_backup; do put+="put $file $work/$1.city\n"; done
    play "$town" "${put}include steps/continue.play\nwait 5\nbackground" || fail "preparing the town $1"
    cp "$town/SaveData" "$town/SaveData_1"
    cp "$town/CityLayout" "$town/CityLayout_1"
    cp "$town/CityLayout" "$town/CityLayout_backup"
}

# What a case's damage may use: the town's city text, its size and where its lines end.
upgrade_heading=ENTERPRISE_UPGRADE
cut_city() {
    truncate -s "$1" CityLayout CityLayout_backup
}
cut_user() {
    truncate -s $(($(stat -c %s SaveData) / 2)) SaveData SaveData_backup
}
line_end() {
    head -n "$1" <<<"$city_lines" | wc -c
}
# whole_city TEXT: both city files hold TEXT, a whole city.
whole_city() {
    echo "$1" >"$work/whole.city"
    play . "put CityLayout $work/whole.city\nput CityLayout_backup $work/whole.city" || fail "putting a whole city"
}

# placements FOLDER: a tap on each free cell of the town in its folder, each followed by a "yes" that places the
# building waiting there, if any. The cells are two apart, as `grow` leaves them, clear of the starter city; what
# does not fit on one is placed on a later one. A tap where no building waits opens the build menu, which is closed.
placements() {
    local taken x y
    taken=$(decipher "$1" CityLayout | awk -F'|' '/^BUILDINGSTART$/ { on = 1; next } /^ANIMALSTART$/ { on = 0 }
        on && NF > 2 { print $2 " " $3 }')
    for y in 0 2 4 6 8 10 12 14; do
        for x in 0 2 4 6 8 10 12 14; do
            ((x <= 2 && y <= 4)) || grep -qx "$x $y" <<<"$taken" ||
                printf '%s\\n' "cell $x $y" "wait 1" "tap ?yn_btns/yes" "wait 2" "tap ?popup_base/*/button" \
                    "tap ?exit_button/button" "wait 0.5"
        done
    done
}

# zoomed_out FOLDER: whether the camera of its user save shows the whole grid.
zoomed_out() {
    decipher "$1" SaveData | grep -q "^TERRAIN_CAMERA .*,0.200000,0.200000$\|^TERRAIN_CAMERA $camera$"
}

# opening FOLDER: the player closes what the start tells, and leaves. A starter town in place of a lost city is shown
# whole, close up, so to place what is handed back the player zooms out as far as before: the playtest has no pinch,
# and the camera that it leaves is put in the save. A town without its user save starts with a camera of its own.
opening() {
    local zoomed=no
    zoomed_out "$1" && zoomed=yes
    play "$1" "include steps/continue.play\nwait 1\ntap ?popup_base/*/button\nwait 1\nbackground" || return
    cp "$work/log" "$work/opening.log"
    [[ $zoomed == yes ]] || return 0
    decipher "$1" SaveData | sed "s/^TERRAIN_CAMERA .*/TERRAIN_CAMERA $camera/" >"$work/zoomed.user"
    play "$1" "put SaveData $work/zoomed.user"
}

# session FOLDER: the player closes what the start tells, places every building handed back where the camera shows
# the grid (a town without its user save starts with another), plays 200 s and leaves.
session() {
    local place=""
    zoomed_out "$1" && place=$(placements "$1")
    play "$1" "include steps/continue.play\nwait 1\ntap ?popup_base/*/button\nwait 1\n${place}wait 200\nbackground"
}

# figures FOLDER: buildings/clones/animals of the cloud save and of slot 1.
figures() {
    printf '%-9s %-9s' "$(cloud_city "$1" | counts)" "$(decipher "$1" CityLayout_1 | counts)"
}

kept_told='the player is told why the cloud save is kept'
declare -A notices=([missing]='the player is told that saves are missing'
    [damaged]='the player is told that the damaged saves are kept' [none]='the player is told that')
failures=()
played=0
((${#cases[@]} == 0)) ||
    printf '%-40s %-9s %-9s %-9s %-9s %-9s %-6s %-6s %s\n' case cloud slot device "cloud after" slot notice "kept" \
        "loaded back"
for entry in "${cases[@]}"; do
    IFS='|' read -r name kind damage notice uploads load <<<"$entry"
    prepare_town "$kind"
    folder=$work/$name.$((++played))
    cp -a "$town" "$folder"
    city_lines=$(decipher "$town" CityLayout)
    city_size=$(stat -c %s "$town/CityLayout")
    last_workplace=$(awk -F'|' '/^BUILDINGSTART$/ { on = 1; next } /^ANIMALSTART$/ { on = 0 } on && NF > 12 { n = NR }
        END { print n }' <<<"$city_lines")
    animal_heading=$(grep -n -x ANIMALSTART <<<"$city_lines" | cut -d: -f1)
    upgrade=$(grep -n -x ENTERPRISE_UPGRADE <<<"$city_lines" | cut -d: -f1)
    last_animal=$(($(grep -n -x RESIDENCECOLORSTART <<<"$city_lines" | cut -d: -f1) - 1))
    last_animal_kind=$(sed -n "${last_animal}p" <<<"$city_lines" | cut -d, -f1)
    cut_at=$(((RANDOM * 32768 + RANDOM) % city_size)) # Drawn here: a subshell draws from a seed of its own.
    before=$(figures "$folder")
    (cd "$folder" && eval "$damage")
    [[ $name != *random ]] || name=plain_cut_at_byte_$cut_at

    told=no kept=0
    opening "$folder" || fail "the start after the $name"
    grep -q "${notices[$notice]}" "$work/opening.log" && told=yes
    for round in 1 2; do
        session "$folder" || fail "play $round after the $name"
        # Once a session, each of which uploads at least once past its first 180 s.
        [[ $(grep -c "$kept_told" "$work/log") == 1 ]] && kept=$((kept + 1))
    done
    after=$(figures "$folder")
    rebuilt=$(decipher "$folder" CityLayout | counts)
    cmp -s "$folder/cloud/SaveData" "$town/cloud/SaveData" || failures+=("the cloud save was replaced after the $name")
    for file in SaveData_1 CityLayout_1; do
        cmp -s "$folder/$file" "$town/$file" || failures+=("$file changed after the $name")
    done
    if [[ $notice == none ]]; then
        [[ $told == yes ]] && failures+=("the player was told of damage after the $name") && told=wrongly
    else
        [[ $told == yes ]] || failures+=("the player was not told of the $name")
    fi
    ((kept == ${uploads:-2})) ||
        failures+=("the player was not told once in each session why the cloud save is kept, $name")
    # The player gets the town from before back from the cloud, or the slot, on the start screen.
    if [[ ${load:-cloud} == cloud ]]; then
        play "$folder" 'wait 0.6\ntap load_btn\nwait 2\ntap slot0/btn\nwait 1\ntap popup/yes\nwait 3\nbackground'
    else
        play "$folder" 'include steps/load_slot.play\nwait 1\nbackground'
    fi || fail "loading the town from before after the $name"
    back=$(decipher "$folder" CityLayout | counts)
    printf '%-40s %s %-9s %s %-6s %-6s %s\n' "$name" "$before" "$rebuilt" "$after" "$told" "$kept/2" "$back"
    [[ $back == "$(cloud_city "$town" | counts)" ]] || failures+=("the ${load:-cloud} loaded $back after the $name")
    ! grep -q '"keep_copies_of_damaged_town" "true"' "$folder/settings.txt" ||
        failures+=("loading the town from before did not end the hold on the copies, $name")
done

if [[ ${2:-} == new_town || ${2:-} == all || ${2:-sample} == sample ]]; then
    # A user save that uses no land tells of no city: without one it starts a new town of its own, without a word.
    new_town=$work/new_town
    cp -a "$base" "$new_town"
    rm "$new_town"/CityLayout*
    decipher "$base" SaveData | sed 's/^CURRENT_LAND_COUNT .*/CURRENT_LAND_COUNT 0/' >"$work/new_town.user"
    put="put SaveData $work/new_town.user\nput SaveData_backup $work/new_town.user"
    play "$new_town" "$put\ninclude steps/continue.play\nwait 5\nbackground" || fail "the start of a new town"
    grep -q 'the player is told' "$work/log" && failures+=("the player was told of a new town's missing city")
    grep -qx CITYENDSAVE <(decipher "$new_town" CityLayout) || failures+=("the new town has no city")
fi

((${#failures[@]} == 0)) || fail "$(printf '%s; ' "${failures[@]}")"
echo "No lesser or damaged town replaced the cloud save or the slot, and the player was told of each in words."

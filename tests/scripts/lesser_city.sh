#!/bin/bash
# lesser_city.sh PLAYTEST [all]: a grown town with a cloud save and a slot of itself loses its city, or has it cut, or
# loses its user save, with the backup each time; a city cut after its last workplace keeps every kind of workplace,
# but not its homes, trees and animals, and one cut later still loses the enterprise upgrade. The player is told, and
# after 200 s of play and leaving, the cloud save and the slot still hold the grown town: what a loss leaves never
# replaces a further town or city on its own, and the player loads the grown town back from the cloud. Prints a row of
# figures (bytes / buildings) for each case; without "all" it plays a sample of them. Last, a user save of a new town
# without a city starts a city of its own without a word.
set -euo pipefail
playtest=$(realpath "$1")
seed=1
export TZ=UTC LC_ALL=C
cd "$(dirname "$0")"

source scratch_home.sh
source pieces.sh
source cloud_city.sh

# play FOLDER SCRIPT
play() {
    echo -e "$2" | timeout 120 "$playtest" --home "$1" --seed "$seed" - >"$work/log" 2>&1
}

# figures FOLDER: bytes / buildings of the cloud save and of slot 1.
figures() {
    printf '%6s / %-3s %6s / %-3s' "$(stat -c %s "$1/cloud/SaveData")" "$(cloud_city "$1" | buildings)" \
        "$(stat -c %s "$1/CityLayout_1")" "$(decipher "$1" CityLayout_1 | buildings)"
}

grown=$work/grown
play "$grown" 'include steps/grown_town.play\nwait 5\nbackground' || fail "the first start"
# With the enterprise upgrade bought, which a city cut before its line loses.
decipher "$grown" CityLayout | sed '/^ENTERPRISE_UPGRADE$/{n;s/.*/1/}' >"$work/bought.city"
play "$grown" "put CityLayout $work/bought.city\ninclude steps/continue.play\nwait 5\nbackground" ||
    fail "the start with the upgrade bought"
cp "$grown/SaveData" "$grown/SaveData_1"
cp "$grown/CityLayout" "$grown/CityLayout_1"
# Both city files hold the same town, long enough for every cut.
cp "$grown/CityLayout" "$grown/CityLayout_backup"
city_lines=$(decipher "$grown" CityLayout)
# line_end N: where line N of the city ends, with its line end.
line_end() {
    head -n "$1" <<<"$city_lines" | wc -c
}
size=$(stat -c %s "$grown/CityLayout")
cut_user="truncate -s $(($(stat -c %s "$grown/SaveData") / 2)) SaveData SaveData_backup"
# The line of the last workplace, which the homes, trees and decor placed later follow, and the heading of the animals.
last_workplace=$(awk -F'|' '/^BUILDINGSTART$/ { on = 1; next } /^ANIMALSTART$/ { on = 0 } on && NF > 12 { n = NR }
    END { print n }' <<<"$city_lines")
animals=$(grep -n -x ANIMALSTART <<<"$city_lines" | cut -d: -f1)
upgrade=$(grep -n -x ENTERPRISE_UPGRADE <<<"$city_lines" | cut -d: -f1)
[[ $(sed -n "$((upgrade + 1))p" <<<"$city_lines") == 1 ]] || fail "the upgrade was not kept"

# Each case: a name, what is done to the folder, and what the game logs when it tells the player.
missing='saves are missing' damaged='the damaged saves are kept'
cases=(
    "city lost|rm CityLayout CityLayout_backup|$missing"
    "city cut at 5000 bytes|truncate -s 5000 CityLayout CityLayout_backup|$damaged"
    "city cut after line 1|truncate -s $(line_end 1) CityLayout CityLayout_backup|$damaged"
    "city cut after line 90|truncate -s $(line_end 90) CityLayout CityLayout_backup|$damaged"
    "city cut at half|truncate -s $((size / 2)) CityLayout CityLayout_backup|$damaged"
    "city cut after its last workplace|truncate -s $(line_end "$last_workplace") CityLayout CityLayout_backup|$damaged"
    "city cut before its animals|truncate -s $(line_end "$animals") CityLayout CityLayout_backup|$damaged"
    "city cut before its upgrade|truncate -s $(line_end "$upgrade") CityLayout CityLayout_backup|$damaged"
    "user save lost|rm SaveData SaveData_backup|$missing"
    "city lost beside a cut user save|rm CityLayout CityLayout_backup; $cut_user|$missing"
)
[[ ${2:-} == all ]] || cases=("${cases[0]}" "${cases[4]}")

printf '%-34s %-13s %-13s %-13s %-13s %-4s %s\n' case "cloud before" slot "cloud after" slot told "loaded back"
failures=()
for entry in "${cases[@]}"; do
    piece || continue
    IFS='|' read -r name damage notice <<<"$entry"
    town=$work/${name// /_}
    cp -a "$grown" "$town"
    before=$(figures "$town")
    (cd "$town" && eval "$damage")
    # The notice is closed where it came; the play goes on without it too, so that the table shows what a start that
    # tells nothing does to the copies.
    play "$town" 'include steps/continue.play\nwait 1\ntap ?popup_base/*/button\nwait 200\nbackground' || fail "the start after the $name"
    grep -q "the player is told that $notice" "$work/log" && told=yes || told=no
    after=$(figures "$town")
    cmp -s "$town/cloud/SaveData" "$grown/cloud/SaveData" || failures+=("the cloud save was replaced after the $name")
    for file in SaveData_1 CityLayout_1; do
        cmp -s "$town/$file" "$grown/$file" || failures+=("$file changed after the $name")
    done
    [[ $told == yes ]] || failures+=("the player was not told of the $name")
    # The player gets the grown town back from the cloud on the start screen.
    play "$town" 'wait 0.6\ntap load_btn\nwait 2\ntap slot0/btn\nwait 1\ntap popup/yes\nwait 3\nbackground' ||
        fail "loading the cloud save after the $name"
    back=$(decipher "$town" CityLayout | buildings)
    printf '%-34s %s    %s  %-4s %s\n' "$name" "$before" "$after" "$told" "$back"
    [[ $back == "$(decipher "$grown" CityLayout | buildings)" ]] || failures+=("the cloud save loaded $back buildings after the $name")
done

# A user save that uses no land tells of no city: without one it starts a new town of its own, without a word.
new_town=$work/new_town
cp -a "$grown" "$new_town"
rm "$new_town"/CityLayout*
decipher "$grown" SaveData | sed 's/^CURRENT_LAND_COUNT .*/CURRENT_LAND_COUNT 0/' >"$work/new_town.user"
put="put SaveData $work/new_town.user\nput SaveData_backup $work/new_town.user"
play "$new_town" "$put\ninclude steps/continue.play\nwait 5\nbackground" || fail "the start of a new town"
grep -q 'the player is told' "$work/log" && failures+=("the player was told of a new town's missing city")
grep -qx CITYENDSAVE <(decipher "$new_town" CityLayout) || failures+=("the new town has no city")

((${#failures[@]} == 0)) || fail "$(printf '%s; ' "${failures[@]}")"
pieces_end
echo "No lesser town or city replaced the cloud save or the slot, and the player was told of each loss."

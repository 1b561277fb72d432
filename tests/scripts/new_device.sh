#!/bin/bash
# new_device.sh PLAYTEST [PART]: a new device, whose cloud holds a grown town, starts a town of its own. The start
# screen warns that going on replaces the cloud save with the town on this device, and after "yes" the first upload
# past the tutorial does, without a failure shown: with the tutorial played at once, quit halfway and played again
# after a restart (which does not ask again), or killed between its end and that upload. Later uploads follow the usual
# rule again, so a city lost after that keeps the new town in the cloud, and so does a grown town that another device
# uploads after the upload on leaving that used the word. The word is for the town on the device alone: a "no" that
# loads the cloud save instead, or a load of it after the "yes", gives none for what is played after it.
set -euo pipefail
playtest=$(realpath "$1")
seed=1
# first_upload, leaving_at_once or loaded plays that part alone, so that CTest can play them side by side.
part=${2:-all}
wanted() {
    [[ $part == all || $part == "$1" ]]
}
export TZ=UTC LC_ALL=C
cd "$(dirname "$0")"

source scratch_home.sh
source cloud_city.sh

# play FOLDER SCRIPT
play() {
    echo -e "$2" | timeout 120 "$playtest" --home "$1" --seed "$seed" - >"$work/log" 2>&1
}

grown=$work/grown
play "$grown" 'include steps/grown_town.play\nwait 5\nbackground' || fail "the grown town"
grown_buildings=$(cloud_city "$grown" | buildings)

# new_device NAME: a folder that holds nothing but the cloud save of the grown town.
new_device() {
    mkdir -p "$work/$1/cloud"
    cp "$grown/cloud/SaveData" "$work/$1/cloud/"
    echo "$work/$1"
}

# one_line FILE: the script on one line, for `play`.
one_line() {
    awk '{ printf "%s\\n", $0 }' "$1"
}
tutorial=$(one_line tutorial.play)
# The tutorial past its start button: whole, as far as its splice, and up to the tap that ends it.
after_start=$(one_line <(sed '1,/^tap start_btn$/d' tutorial.play))
halfway=$(one_line <(sed '1,/^tap start_btn$/d; /^# The splice$/q' tutorial.play))
ended=$(one_line <(sed '1,/^tap start_btn$/d' tutorial.play | tac | sed '1,/^wait /d' | tac))
agree='wait 0.6\ntap start_btn\nwait 2\ntap popup/yes'
load_cloud='wait 0.6\ntap load_btn\nwait 2\ntap slot0/btn\nwait 1'
continued='include steps/continue.play\nwait 1\ntap ?popup_base/*/button'
kept='the cloud keeps a town further on'
failures=()

# tutorial_step FOLDER
tutorial_step() {
    decipher "$1" SaveData | sed -n 's/^CURRENT_TUTORIAL //p'
}

# prepare FOLDER NAME SCRIPT...: plays each script in a process of its own, none of which may upload.
prepare() {
    local town=$1 name=$2 script
    shift 2
    for script in "$@"; do
        play "$town" "$script" || fail "a play of the case $name"
        cmp -s "$town/cloud/SaveData" "$grown/cloud/SaveData" && ! grep -q "$kept" "$work/log" ||
            failures+=("an upload came too early, $name")
    done
}

# lose_city FOLDER NAME CLOUD: the city is lost with its backup, and the town goes on and leaves, which uploads. Sets
# `outcome` to whether the cloud save is still CLOUD.
lose_city() {
    rm "$1/CityLayout" "$1/CityLayout_backup"
    play "$1" "$continued\nwait 200\nbackground" || fail "going on without the city, $2"
    outcome=kept
    cmp -s "$1/cloud/SaveData" "$3" || outcome=replaced
    [[ $outcome == kept ]] || failures+=("the lost city replaced the cloud save, $2")
}

if wanted first_upload; then
# Each case: a name, the plays that prepare it, each a process of its own, and last the play that uploads, split at
# "|". The last case ends in a kill after the end of the tutorial.
cases=(
    "the tutorial played at once|$agree\n$after_start\nwait 200"
    "the tutorial quit halfway and played again|$agree\n$halfway\nbackground|$tutorial\nwait 200"
    "a kill after the end of the tutorial|$agree\n$ended|$continued\nwait 200"
)
printf '%-53s %-9s %-9s %-9s %s\n' case grown "new town" cloud "tutorial step saved at the restart"
for entry in "${cases[@]}"; do
    IFS='|' read -r -a scripts <<<"$entry"
    name=${scripts[0]}
    town=$(new_device "${name// /_}")
    prepare "$town" "$name" "${scripts[@]:1:${#scripts[@]}-2}"
    step=-
    ((${#scripts[@]} == 2)) || step=$(tutorial_step "$town")
    play "$town" "${scripts[-1]}" || fail "the upload of the case $name"
    grep -q "$kept" "$work/log" && failures+=("a failure was shown after $name")
    new_buildings=$(decipher "$town" CityLayout | buildings)
    cloud_buildings=$(cloud_city "$town" | buildings)
    [[ $cloud_buildings == "$new_buildings" ]] || failures+=("the cloud does not hold the new town after $name")
    printf '%-53s %-9s %-9s %-9s %s\n' "$name" "$grown_buildings" "$new_buildings" "$cloud_buildings" "${step:-none}"
done
[[ $step == -1 ]] || failures+=("the kill came before the end of the tutorial")

# After the word was used, the usual rule keeps the new town in the cloud.
cp "$town/cloud/SaveData" "$work/new_town.cloud"
lose_city "$town" "after the new town's upload" "$work/new_town.cloud"
printf '%-53s the cloud save %s\n' "then the city lost" "$outcome"
fi # first_upload

if wanted leaving_at_once; then
# The word covers one upload, whichever stores it: after the tutorial and leaving at once, the upload on leaving
# replaces the cloud save, and a grown town that another device uploads after that is kept by the next session here.
name="leaving at once, a grown town uploaded elsewhere"
left=$(new_device left_at_once)
play "$left" "$agree\n$after_start\nbackground" || fail "leaving at once after the tutorial"
new_buildings=$(decipher "$left" CityLayout | buildings)
[[ $(cloud_city "$left" | buildings) == "$new_buildings" ]] ||
    failures+=("the upload on leaving did not store the new town")
cp "$grown/cloud/SaveData" "$left/cloud/SaveData"
play "$left" "$continued\nwait 200\nbackground" || fail "the session after the grown town's upload"
outcome=kept
cmp -s "$left/cloud/SaveData" "$grown/cloud/SaveData" || outcome=replaced
[[ $outcome == kept ]] || failures+=("the word replaced a second cloud save, $name")
grep -q "$kept" "$work/log" || failures+=("no failure was shown for the grown town kept, $name")
printf '%-53s %-9s %-9s the grown town %s\n' "$name" "$grown_buildings" "$new_buildings" "$outcome"
fi # leaving_at_once

if wanted loaded; then
# No word for a town loaded in place of the new one: each case loads the cloud save, and then loses the city.
cases=(
    "no, and the cloud save loaded|wait 0.6\ntap start_btn\nwait 2\ntap popup/no\nwait 1\n$load_cloud"
    "yes, a kill after the tutorial, the cloud save loaded|$agree\n$ended|$load_cloud\ntap popup/yes\nwait 1"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r -a scripts <<<"$entry"
    name=${scripts[0]}
    town=$(new_device "${name// /_}")
    prepare "$town" "$name" "${scripts[@]:1}"
    loaded=$(decipher "$town" CityLayout | buildings)
    [[ $loaded == "$grown_buildings" ]] || failures+=("the cloud save was not loaded, $name")
    lose_city "$town" "$name" "$grown/cloud/SaveData"
    printf '%-53s %-9s loaded %s, then the city lost: the cloud save %s\n' "$name" "$grown_buildings" "$loaded" \
        "$outcome"
done
fi # loaded

((${#failures[@]} == 0)) || fail "$(printf '%s; ' "${failures[@]}")"
echo "The player's word replaced the cloud save with the new town once, and only that."

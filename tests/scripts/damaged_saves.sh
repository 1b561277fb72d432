#!/bin/bash
# damaged_saves.sh PLAYTEST [SEED [PART]]: starts a grown town from a city cut short, a whole city that lost a line, and
# saves emptied beside a grown partner. The town loads as far as it can, with clones and buildings that agree; the
# player is told once and the damaged file is kept; from then on the town as loaded is saved as usual. A tutorial's
# blank save is no damage.
set -euo pipefail
playtest=$(realpath "$1")
seed=${2:-1}
# cut_cities, colored_and_removed, emptied or lost_and_new plays that part alone, so that CTest can play them side by side.
part=${3:-all}
export TZ=UTC LC_ALL=C
cd "$(dirname "$0")"

source scratch_home.sh

wanted() {
    [[ $part == all || $part == "$1" ]]
}

# play FOLDER SCRIPT
play() {
    echo -e "$2" | timeout 120 "$playtest" --home "$1" --seed "$seed" - >"$work/log" 2>&1
}

# The city text that the game printed last in "$work/log".
printed_city() {
    awk '/^PEEPDATASTART( 2)?$/ { text = ""; on = 1 } on { text = text $0 "\n" } /^CITYENDSAVE$/ { on = 0 }
        END { printf "%s", text }' "$work/log"
}

# agree FOLDER: the city's clones and buildings name each other: a clone works where a building holds it, lives in a
# building that stands (or in a hotel's room, or nowhere), and a building holds only clones that live or work there.
agree() {
    local problems
    problems=$(decipher "$1" CityLayout | awk -F'|' '
        /^PEEPDATASTART( 2)?$/ { section = "peeps"; next }
        /^BUILDINGSTART$/ { section = "buildings"; next }
        /^ANIMALSTART$/ { section = "" }
        section == "peeps" { home[$1] = $2; work[$1] = $6 }
        section == "buildings" {
            standing[$1] = 1
            n = split($12, slots, ",")
            for (i = 1; i <= n; i++) if (slots[i] != "empty") held[$1, slots[i]] = 1
        }
        END {
            for (clone in work) {
                if (work[clone] != "null" && !((work[clone], clone) in held))
                    print clone " works in " work[clone] ", which does not hold it"
                split(home[clone], room, "_")
                if (home[clone] != "" && !(home[clone] in standing) && !((room[1] "_" room[2]) in standing))
                    print clone " lives in " home[clone] ", which is gone"
            }
            for (pair in held) {
                split(pair, key, SUBSEP)
                if (home[key[2]] != key[1] && work[key[2]] != key[1])
                    print key[1] " holds " key[2] ", who neither lives nor works there"
            }
        }')
    [[ -z $problems ]] || fail "$(head -n 3 <<<"$problems")"
}

# whole FOLDER: both saves are whole texts.
whole() {
    decipher "$1" SaveData | tail -n 1 | grep -qx GQKENDSAVE || fail "SaveData in $1 is not whole"
    decipher "$1" CityLayout | tail -n 1 | grep -qx CITYENDSAVE || fail "CityLayout in $1 is not whole"
}

# told FILE: the player was told that FILE is damaged and kept.
told() {
    grep -qE "The damaged files are kept in $2/ as ([A-Za-z]+_damaged, )?$1_damaged" "$work/log" ||
        fail "the player was not told that $1 is kept"
}

kept_copies() {
    (cd "$1" && { compgen -G '*_damaged' || true; } | xargs -r md5sum)
}

# calm FOLDER: a start that tells of no damage and keeps no further copy. The town that the damage left keeps the
# cloud save until the player loads it or replaces it, and may say so.
calm() {
    local before
    before=$(kept_copies "$1")
    play "$1" 'include steps/continue.play\nwait 1\nbackground' || fail "a calm start"
    ! grep -q 'the player is told that' "$work/log" || fail "a notice came back"
    [[ $(kept_copies "$1") == "$before" ]] || fail "a damaged copy changed"
}

# held FOLDER FILE SCRIPT [KB]: plays where the copy of the damaged FILE cannot be kept, though the saves could be
# written: a folder stands in its name, or files may hold KB kilobytes, enough for the town as loaded but not for the
# copy. The player is told that the town is not saved, and every save file is left byte for byte as it was.
held() {
    local before case="$2 in $(basename "$1")${4:+ with files of $4 KB}"
    before=$(cd "$1" && md5sum SaveData SaveData_backup CityLayout CityLayout_backup)
    cp "$1/playtest-clock" "$work/clock"
    if [[ -n ${4:-} ]]; then
        (trap '' XFSZ && ulimit -f "$4" && play "$1" "$3") || fail "the start on $case"
    else
        mkdir "$1/$2_damaged"
        play "$1" "$3" || fail "the start on $case"
        rmdir "$1/$2_damaged"
    fi
    [[ $(cd "$1" && md5sum SaveData SaveData_backup CityLayout CityLayout_backup) == "$before" ]] ||
        fail "a save was written over the damaged $case before its copy was kept"
    grep -q 'the player is told that the town cannot be saved' "$work/log" || fail "not told that $case is not saved"
    [[ $(grep -c 'the player is told that' "$work/log") == 1 ]] || fail "told more than once of $case"
    # Nothing of that session was kept, so the next start, with room, goes on from where the saves stood.
    cp "$work/clock" "$1/playtest-clock"
}

play "$work/grown" 'include steps/grown_town.play\nwait 5\nbackground' || fail "the first start"
decipher "$work/grown" CityLayout >"$work/grown.city"
# Both city files hold the same town, long enough for every cut.
cp "$work/grown/CityLayout" "$work/grown/CityLayout_backup"

# The missing building that the start queued, placed on a free cell: the change to the town.
place='tap 311 136\nwait 1\ntap yn_btns/yes\nwait 1'
# The notice that the town is not saved, shown with the town and closed.
told_unsaved='expect title_text "Town not saved"\ntap button\nwait 1'

if wanted cut_cities; then
# A city cut short loads as far as it goes, the cut is kept, and the town as loaded is saved: the same files come out
# as from a start on that town written whole.
for cut in 6000 9869; do
    damaged=$work/cut$cut control=$work/control$cut
    cp -a "$work/grown" "$damaged" && truncate -s "$cut" "$damaged/CityLayout" "$damaged/CityLayout_backup"
    # First where the copy cannot be kept, though the city could be written: the player is told that the town is not
    # saved, and no save writes over the damaged files, nor over the user save that goes with them.
    held "$damaged" CityLayout "include steps/continue.play\n$told_unsaved\n$place\nwait 20\nbackground"
    # Files of 5 KB hold the town as loaded from the shorter cut, and the user save, but not its copy.
    ((cut > 6000)) ||
        held "$damaged" CityLayout "include steps/continue.play\n$told_unsaved\n$place\nwait 20\nbackground" 5
    play "$damaged" "include steps/continue.play\nexpect title_text \"Save damaged\"\ntext text\ntap button\nwait 1\ncat CityLayout
$place\nwait 200\nbackground" || fail "the start on a city cut at $cut"
    told CityLayout "$damaged"
    cmp -s "$damaged/CityLayout_damaged" <(head -c "$cut" "$work/grown/CityLayout") || fail "the cut was not kept"
    printed_city >"$work/loaded.city"
    tail -n 1 "$work/loaded.city" | grep -qx CITYENDSAVE || fail "the town as loaded was not saved at $cut"
    whole "$damaged"
    agree "$damaged"

    cp -a "$work/grown" "$control"
    play "$control" "put CityLayout $work/loaded.city\nput CityLayout_backup $work/loaded.city
include steps/continue.play\nwait 1\n$place\nwait 200\nbackground" || fail "the start on the town as loaded"
    for file in SaveData CityLayout; do
        cmp -s <(decipher "$damaged" $file) <(decipher "$control" $file) ||
            fail "$file after the cut at $cut is not the town as loaded with its change"
    done
    calm "$damaged"
done

# The copy cannot be kept at the start, and can be later in the same session: the next save keeps it first, the player
# is told of the damage once, and the town as loaded is saved with its changes.
later=$work/later
cp -a "$work/grown" "$later" && truncate -s 6000 "$later/CityLayout" "$later/CityLayout_backup"
mkdir "$later/CityLayout_damaged"
: >"$work/log"
{
    # The game reads its script as it plays: the name is freed once it has told the notice and placed the building,
    # which the user save printed after them marks in the log.
    echo -e "include steps/continue.play\n$told_unsaved\n$place\nwait 5\ncat SaveData"
    for _ in {1..600}; do grep -qx GQKENDSAVE "$work/log" && break; sleep 0.1; done
    grep -q 'the player is told that the town cannot be saved' "$work/log" || fail "not told that the town is not saved"
    rmdir "$later/CityLayout_damaged"
    echo -e 'wait 3\nexpect title_text "Save damaged"\ntext text\ntap button\nwait 1\ncell 0 -2\nwait 1\ntap yn_btns/yes\nwait 5\nbackground'
} | timeout 120 "$playtest" --home "$later" --seed "$seed" - >"$work/log" 2>&1 || fail "the copy kept later in the session"
grep -q "CityLayout is kept at last" "$work/log" || fail "the copy was not kept by a later save"
told CityLayout "$later"
[[ $(grep -c 'the player is told' "$work/log") == 2 ]] || fail "told more than the two notices in the session"
cmp -s "$later/CityLayout_damaged" <(head -c 6000 "$work/grown/CityLayout") || fail "the cut was not kept later"
whole "$later"
agree "$later"
calm "$later"
fi # cut_cities

if wanted colored_and_removed; then
# A city cut anywhere after its colours' heading is damage as well, though every building is there. Where its backup is
# whole, the start loads that without a word and keeps what the cut lost: the same files come out as from the whole
# town.
bought=$work/bought
cp -a "$work/grown" "$bought"
sed '/^ENTERPRISE_UPGRADE$/{n;s/.*/1/}' "$work/grown.city" >"$work/bought.city"
cp "$bought/SaveData" "$bought/SaveData_backup"
play "$bought" "put CityLayout $work/bought.city\nput CityLayout_backup $work/bought.city" || fail "the upgrade bought"
# Where the line after the colours' heading starts, and where the end line is cut.
colors=$(grep -b -A1 -x RESIDENCECOLORSTART "$work/bought.city" | sed -n '2s/[-:].*//p')
for cut in $colors $(($(stat -c %s "$bought/CityLayout") - 3)); do
    damaged=$work/colors$cut control=$work/colorscontrol$cut
    cp -a "$bought" "$damaged" && cp -a "$bought" "$control" && truncate -s "$cut" "$damaged/CityLayout"
    for town in "$damaged" "$control"; do
        play "$town" 'include steps/continue.play\nexpect !title_text\nwait 5\nbackground' || fail "the start on $town"
    done
    for file in SaveData CityLayout; do
        cmp -s <(decipher "$damaged" $file) <(decipher "$control" $file) ||
            fail "$file after the city was cut at $cut is not the whole town"
    done
    decipher "$damaged" CityLayout | grep -A1 -x ENTERPRISE_UPGRADE | grep -qx 1 || fail "the upgrade was lost at $cut"
    # Both cut: told, kept, and saved whole again.
    rm -rf "$damaged" && cp -a "$bought" "$damaged" && truncate -s "$cut" "$damaged/CityLayout" "$damaged/CityLayout_backup"
    play "$damaged" 'include steps/continue.play\nexpect title_text "Save damaged"\ntext text\ntap button\nwait 1\nbackground' ||
        fail "the start on a city and backup cut at $cut"
    told CityLayout "$damaged"
    cmp -s "$damaged/CityLayout_damaged" <(head -c "$cut" "$bought/CityLayout") || fail "the cut at $cut was not kept"
    whole "$damaged"
    calm "$damaged"
done

# A whole city without the lines of a residence and of a workplace: their clones move to free beds and are out of work.
removed=$work/removed
cp -a "$work/grown" "$removed"
grep -v '^Residence2_5|\|^Gadget Shed_9|' "$work/grown.city" >"$work/removed.city"
play "$removed" "put CityLayout $work/removed.city\nput CityLayout_backup $work/removed.city
include steps/continue.play\nexpect !title_text\n$place\nbackground" || fail "the start without two lines"
agree "$removed"
decipher "$removed" CityLayout | grep -q '^Clone_\([6-9]\|10\)|Residence2_5|' && fail "the clones kept the lost home"
play "$removed" 'include steps/continue.play\nmonkey 200\nbackground' || fail "the monkey in the town without two lines"
agree "$removed"
fi # colored_and_removed

if wanted emptied; then
# Saves emptied, or cut to their header, beside a grown town are damage. The town keeps its city, and the save as
# loaded is stored, so the next start is calm.
trees='s/^\(Tree[^|]*\(|[^|]*\)\{7\}\)|[^|]*/\1|/'
for size in 0 7 13 19; do
    emptied=$work/user$size
    cp -a "$work/grown" "$emptied" && truncate -s "$size" "$emptied/SaveData" "$emptied/SaveData_backup"
    held "$emptied" SaveData "include steps/continue.play\n$told_unsaved\nwait 20\nbackground"
    play "$emptied" 'include steps/continue.play\nexpect title_text "Save damaged"\ntext text\ntap button\nwait 1\nbackground' ||
        fail "the start beside a user save of $size bytes"
    told SaveData "$emptied"
    cmp -s "$emptied/SaveData_damaged" <(head -c "$size" "$work/grown/SaveData") || fail "SaveData was not kept"
    whole "$emptied"
    # The trees count their loot from the user save's clock, which starts again.
    cmp -s <(decipher "$emptied" CityLayout | sed "$trees") <(sed "$trees" "$work/grown.city") ||
        fail "the city changed beside an emptied user save"
    calm "$emptied"
done

emptied=$work/city
cp -a "$work/grown" "$emptied" && truncate -s 0 "$emptied/CityLayout" "$emptied/CityLayout_backup"
play "$emptied" 'include steps/continue.play\nexpect title_text "Save damaged"\ntext text\ntap button\nwait 1\nbackground' ||
    fail "the start beside an emptied city"
told CityLayout "$emptied"
[[ -f $emptied/CityLayout_damaged && ! -s $emptied/CityLayout_damaged ]] || fail "the emptied city was not kept"
whole "$emptied"
calm "$emptied"
fi # emptied

if wanted lost_and_new; then
# A user save lost with its backup beside a grown town: the player is told, the town keeps its city, and the cloud
# keeps the further town, which no autosave replaces and which the player can load again.
lost=$work/lost
cp -a "$work/grown" "$lost" && rm "$lost/SaveData" "$lost/SaveData_backup"
cp "$lost/cloud/SaveData" "$work/cloud"
play "$lost" 'include steps/continue.play\nexpect title_text "Save missing"\ntext text\ntap button\nwait 1\nbackground' ||
    fail "the start beside a lost user save"
grep -q 'the player is told that saves are missing' "$work/log" || fail "not told of the lost user save"
whole "$lost"
cmp -s <(decipher "$lost" CityLayout | sed "$trees") <(sed "$trees" "$work/grown.city") ||
    fail "the city changed beside a lost user save"
calm "$lost"
play "$lost" 'include steps/continue.play\nwait 400\nbackground' || fail "the town played on without its user save"
cmp -s "$lost/cloud/SaveData" "$work/cloud" || fail "the cloud's further town was replaced"
play "$lost" 'wait 0.6\ntap load_btn\nwait 2\ntap slot0/btn\nwait 1\ntap popup/yes\nwait 3\nbackground' ||
    fail "the cloud save loaded back"
for key in CURRENT_LEVEL CURRENT_LAND_LIMIT CURRENT_UNLOCKED_JOBS; do
    [[ $(decipher "$lost" SaveData | grep "^$key ") == $(decipher "$work/grown" SaveData | grep "^$key ") ]] ||
        fail "$key is not the cloud's after it was loaded back"
done

# A kill at the tutorial's first write leaves an empty user save: the start asks nothing where the cloud holds no save,
# and asks where it holds one. Nor does a town on a device where the game was not entered yet, with no cloud save that
# going on would replace, bring the question.
for cloud in none grown town; do
    killed=$work/killed$cloud
    mkdir -p "$killed" && : >"$killed/SaveData"
    [[ $cloud != grown ]] || cp -a "$work/grown/cloud" "$killed/"
    [[ $cloud != town ]] || cp "$work/grown/SaveData" "$work/grown/CityLayout" "$killed/"
    if [[ $cloud == none ]]; then
        play "$killed" 'wait 0.6\ntap start_btn\nwait 5\nexpect !popup/yes\ntap ok' || fail "asked with no cloud save"
    elif [[ $cloud == town ]]; then
        play "$killed" 'wait 0.6\ntap start_btn\nwait 5\nexpect !popup/yes\nexpect !start_btn\nexpect land_text' ||
            fail "asked about a cloud save beside a town, with none in the cloud"
    else
        play "$killed" 'wait 0.6\ntap start_btn\nwait 4\nexpect popup/yes\ntap popup/no\nwait 1\nexpect start_btn' ||
            fail "not asked before a cloud save is replaced"
        cmp -s "$killed/cloud/SaveData" "$work/grown/cloud/SaveData" || fail "the cloud save changed"
    fi
done

# The blank files of a tutorial under way are a new game, not damage.
tutorial=$work/tutorial
play "$tutorial" 'include steps/first_start.play\nwait 5' || fail "the first start of the tutorial"
for file in SaveData CityLayout; do
    [[ -f $tutorial/$file && -z $(decipher "$tutorial" $file | tr -d '\n') ]] || fail "the tutorial left no blank $file"
done
play "$tutorial" 'include steps/first_start.play\nwait 5' || fail "the second start of the tutorial"
grep -qs 'damaged' "$tutorial/errors.log" && fail "the tutorial's blank save was taken for damage"
compgen -G "$tutorial/*_damaged" >/dev/null && fail "the tutorial's blank save was kept as damaged"
fi # lost_and_new

echo "Cut, shortened and emptied saves loaded as far as they go, told once, and were saved again whole."

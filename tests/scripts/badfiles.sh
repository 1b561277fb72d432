#!/bin/bash
# badfiles.sh PLAYTEST [SEED]: starts the game on a save folder whose files cannot be read, are not files, are damaged
# beyond use, or are settings that a stray word or their size spoils. The game must say what is wrong, and never write
# over what the player has.
set -euo pipefail
playtest=$(realpath "$1")
seed=${2:-1}
export TZ=UTC LC_ALL=C
cd "$(dirname "$0")"

source scratch_home.sh

# play SCRIPT [WRAPPER...]; a start that would wait for ever counts as a failure.
play() {
    echo -e "$1" | "${@:2}" timeout 60 "$playtest" --home "$home" --seed "$seed" - >"$work/log" 2>&1
}

# What the player would lose: the saves, their backups, the cloud copy and the settings. A file that the player cannot
# read is told by its size and mode alone.
fingerprint() {
    (cd "$home" && find SaveData* CityLayout* cloud settings.txt -maxdepth 1 -printf '%p %y %s %m\n' | sort &&
        find SaveData* CityLayout* cloud settings.txt -maxdepth 1 -type f -readable -exec md5sum {} + | sort)
}

# refused WHAT MESSAGE [WRAPPER...]: the start must stop with MESSAGE and leave every file as it was.
refused() {
    local before
    before=$(fingerprint)
    if play 'include steps/continue.play' "${@:3}"; then fail "the game started with $1"; fi
    grep -qF "$2" "$work/log" || fail "the game did not say that $1"
    [[ $(fingerprint) == "$before" ]] || fail "a file changed with $1"
}

# Saves under a key of the player's own cannot be read without the settings.
mkdir -p "$home" && echo '"save_key" "0123456789abcdef0123456789abcdef"' >"$home/settings.txt"
play 'include steps/grown_town.play\nmonkey 1' || fail "the first start"
cp -a "$home" "$work/good"
restore() { rm -rf "$home" && cp -a "$work/good" "$home"; }

chmod 000 "$home/SaveData" "$home/SaveData_backup"
refused "an unreadable pair" "SaveData in $home/ cannot be read" without_privilege
restore

rm "$home/SaveData" && mkfifo "$home/SaveData"
refused "a pipe for a save" "SaveData in $home/ is not a file"
restore

rm "$home/SaveData" && mkdir "$home/SaveData"
refused "a folder for a save" "SaveData in $home/ is not a file"
restore

chmod 000 "$home/settings.txt"
refused "unreadable settings" "settings.txt in $home/ cannot be read" without_privilege
restore

truncate -s 100M "$home/settings.txt"
refused "huge settings" "settings.txt in $home/ is larger than"
restore

sed -i '1i stray' "$home/settings.txt"
play 'include steps/continue.play\nmonkey 1' || fail "a stray word in the settings"
grep -qx 'stray' "$home/settings.txt" || fail "the stray word was not kept"
grep -qF "$(grep save_key "$work/good/settings.txt")" "$home/settings.txt" || fail "the save key was lost"
restore

for file in SaveData SaveData_backup CityLayout CityLayout_backup; do truncate -s 300 "$home/$file"; done
play 'include steps/continue.play\nexpect title_text "Save damaged"\ntext text\ntap button\nwait 1\nexpect !title_text' ||
    fail "a damaged pair"
grep -qE "are kept in $home/ as (SaveData|CityLayout)_damaged, (SaveData|CityLayout)_damaged\.( |$)" "$work/log" ||
    fail "the player was not told where the damaged pair is kept"
for file in SaveData CityLayout; do
    cmp -s "$home/${file}_damaged" <(head -c 300 "$work/good/$file") || fail "$file was not kept as it was"
done

echo "The saves outlived an unreadable pair, a pipe, a folder, unreadable, huge and spoilt settings, and a damaged pair."

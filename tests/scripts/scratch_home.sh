# Sourced by a scenario that plays on a home folder of its own: sets `work`, a folder that is removed at the end, and
# `home` in it; `fail` ends the scenario with the tail of "$work/log". Needs `seed`, and `playtest` for `decipher`.
work=$(mktemp -d)
home=$work/home
trap 'chmod -R u+rw "$work"; rm -rf "$work"' EXIT

fail() {
    echo "FAILED: $1 (seed $seed)"
    tail -n 40 "$work/log"
    exit 1
}

# decipher FOLDER NAME: the text of a save, read without starting the game.
decipher() {
    echo "cat $2" | "$playtest" --home "$1" - 2>/dev/null
}

# spent FOLDER [SUFFIX]: the coins that the pair of saves in FOLDER, or in its slot SUFFIX, spent beside its cottages,
# which a pair that agrees keeps: one that holds the coins of a cottage without it, or the cottage without its coins,
# is 6,000 off.
spent() {
    local user city
    user=$(decipher "$1" "SaveData${2:-}")
    city=$(decipher "$1" "CityLayout${2:-}")
    grep -qx GQKENDSAVE <<<"$user" && grep -qx CITYENDSAVE <<<"$city" || { echo "a pair not whole" && return; }
    echo $(($(sed -n 's/^LIFE_TIME_COINS //p' <<<"$user") - $(sed -n 's/^CURRENT_COINS //p' <<<"$user") -
        6000 * $(grep -c '^Residence1_' <<<"$city")))
}

# The superuser reads and writes anything, unless it gives those rights up.
without_privilege() {
    if ((EUID == 0)); then setpriv --bounding-set=-dac_override,-dac_read_search "$@"; else "$@"; fi
}

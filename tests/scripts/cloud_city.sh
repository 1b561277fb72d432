# Sourced by a scenario that counts the buildings of a city, in a save or in the cloud save of a folder.

# The number of building lines of the city text on standard input.
buildings() {
    awk '/^BUILDINGSTART$/ { on = 1; next } /^ANIMALSTART$/ { on = 0 } on { n++ } END { print n + 0 }'
}

# byte FILE OFFSET: the byte at OFFSET, as a number.
byte() {
    echo $(($(od -An -tu1 -j "$2" -N1 "$1")))
}

# cloud_city FOLDER: the city text of the cloud save, which ends the snapshot: one byte counts the digits of each
# length, and the city's length follows the user save's.
cloud_city() {
    local blob=$1/cloud/SaveData user_digits city_digits
    user_digits=$(byte "$blob" 0)
    city_digits=$(byte "$blob" $((1 + user_digits)))
    tail -c "$(tail -c +$((3 + user_digits)) "$blob" | head -c "$city_digits")" "$blob"
}

# The number of clones of the city text on standard input.
clones() {
    awk '/^PEEPDATASTART/ { on = 1; next } /^BUILDINGSTART$/ { on = 0 } on { n++ } END { print n + 0 }'
}

# The animals that the city text on standard input owns, of every kind.
animals() {
    awk -F, '/^ANIMALSTART$/ { on = 1; next } /^RESIDENCECOLORSTART$/ { on = 0 } on { n += $2 } END { print n + 0 }'
}

# The buildings, clones and animals of the city text on standard input, as "B/C/A".
counts() {
    local city
    city=$(cat)
    echo "$(buildings <<<"$city")/$(clones <<<"$city")/$(animals <<<"$city")"
}

#!/bin/bash
# calendar_zones.sh PLAYTEST: a town played across the date line, where the same moment is Saturday in one zone and
# Monday of the next week in another. Each start is a restart on the same folder, in the zone of the player's phone.
# No day of the calendar may pay twice, and the calendar must pay again once the week it last saw is over.
set -euo pipefail
playtest=$(realpath "$1")
seed=1
export LC_ALL=C
cd "$(dirname "$0")"

source scratch_home.sh

utc=UTC0
east=EAST-14 # UTC+14
west=WEST12  # UTC-12

# paid CELL: in the week's calendar, CELL is today and was paid, such as 0/weekday for Monday.
paid() {
    printf 'expect %s/highlight\nexpect %s/tick\nexpect !collect_btn' "$1" "$1"
}

# play WHAT ZONE SCRIPT [OPTIONS...]
play() {
    echo -e "$3" | TZ=$2 "$playtest" --strict --home "$home" --seed "$seed" "${@:4}" - >"$work/log" 2>&1 ||
        fail "$1"
}

# Sunday 17 March 2024, 09:00 UTC: Sunday's reward is five Utopium.
play "collecting on Sunday in UTC" $utc 'include steps/grown_town.play
include steps/season_page_to_calendar.play
expect 6/weekend/highlight
expect utopium_count 2,000
include steps/collect_today.play
expect utopium_count 2,005
background' --time 1710666000

# An hour later it is Monday 00:00 in UTC+14, the first day of the next week.
play "collecting on Monday in UTC+14" $east 'jump 3600
include steps/continue.play
include steps/season_page_to_calendar.play
expect 0/weekday/highlight
expect !6/weekend/tick
include steps/collect_today.play
background'

# In UTC-12 it is Saturday 22:00 of the week before: the calendar cannot tell which of its days were paid. The game is
# opened two minutes before midnight, and played past it.
play "playing past midnight in UTC-12" $west 'jump 7080
include steps/continue.play
include steps/season_page_to_calendar.play
expect 5/weekend/highlight
expect !collect_btn
expect collect_lbl "Come back tomorrow!"
expect !0/weekday/tick
wait 220
expect 6/weekend/highlight
expect !collect_btn
expect collect_lbl "Come back tomorrow!"
key back
wait 1
expect utopium_count 2,005
background'

play "returning to Monday in UTC+14" $east "include steps/continue.play
include steps/season_page_to_calendar.play
$(paid 0/weekday)
key back
jump 86400
include steps/calendar.play
expect 1/weekday/highlight
include steps/collect_today.play
include steps/calendar.play
$(paid 1/weekday)
expect utopium_count 2,005
background"

# West and east again within that week: Monday and Tuesday stay paid.
play "a day back, in UTC-12" $west "include steps/continue.play
include steps/calendar.play
$(paid 0/weekday)
expect 1/weekday/tick
background"

play "a day forward, in UTC+14" $east "include steps/continue.play
include steps/calendar.play
$(paid 1/weekday)
background"

# The clock set back into the week before and forward again: Monday and Tuesday stay paid, and Wednesday pays.
play "the clock set back and forward again, in UTC" $utc "jump -90000
include steps/continue.play
include steps/season_page_to_calendar.play
expect 6/weekend/highlight
expect !collect_btn
key back
jump 90000
include steps/season_page_to_calendar.play
$(paid 0/weekday)
key back
jump 86400
include steps/calendar.play
$(paid 1/weekday)
key back
jump 86400
include steps/calendar.play
expect 2/weekday/highlight
include steps/collect_today.play
background"
echo "No calendar day was paid twice across the date line."

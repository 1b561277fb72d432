#!/usr/bin/env bash
# Installs the build in $1, starts the installed game from elsewhere, and clicks from the start screen into the town.
# Needs a display with no window manager: run it under xvfb-run.
set -euo pipefail
folder=$(mktemp -d)
trap 'kill "${game:-}" 2>/dev/null || true; rm -rf "$folder"' EXIT

cmake --install "$1" --prefix "$folder/usr" >/dev/null
test -s "$folder/usr/share/applications/kelvara.desktop"
test -s "$folder/usr/share/icons/hicolor/256x256/apps/kelvara.png"

cd /
XDG_DATA_HOME=$folder SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none LC_ALL=C "$folder/usr/bin/kelvara" 2>"$folder/log" &
game=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name Kelvara)

in_town() { grep -qs '"entered_gamescene" "true"' "$folder/kelvara/settings.txt"; }
for _ in $(seq 120); do
    in_town && break
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove --window "$window" $((WIDTH / 2)) $((HEIGHT * 3 / 4)) click 1 # START
    sleep 0.5
done

sleep 2 # Past the fade.
kill -TERM "$game"
wait "$game" || { cat "$folder/log"; exit 1; }
in_town
! grep 'warning: ' "$folder/log"

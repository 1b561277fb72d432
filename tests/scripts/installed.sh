#!/usr/bin/env bash
# Installs the build in $1, starts the installed game from elsewhere, and clicks from the start screen into the town.
# Needs a display with no window manager: run it under xvfb-run.
set -euo pipefail
folder=$(mktemp -d)
trap 'kill "${game:-}" 2>/dev/null || true; rm -rf "$folder"' EXIT

usr=$folder/usr
cmake --install "$1" --prefix "$usr" >/dev/null
# The program in bin/, and everything else, the same on every architecture, in share/.
[ "$(ls "$usr")" = "$(printf 'bin\nshare')" ]
test -x "$usr/bin/kelvara" && test ! -L "$usr/bin/kelvara"
test -s "$usr/share/kelvara/staticdata/jobs_static_data.tsv"
test ! -e "$usr/share/kelvara/app" # The icons go to the theme alone.
test -s "$usr/share/applications/kelvara.desktop"
for size in 16 32 48 64 128 256 512; do
    test -s "$usr/share/icons/hicolor/${size}x$size/apps/kelvara.png"
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/kelvara.svg"
appstreamcli validate --no-net "$usr/share/metainfo/org.kelvara.Kelvara.metainfo.xml" >"$folder/validation" ||
    { cat "$folder/validation"; exit 1; }

cd /
XDG_DATA_HOME=$folder SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=none LC_ALL=C "$usr/bin/kelvara" 2>"$folder/log" &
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

#!/usr/bin/env bash
# Plays the built game in a real window on a virtual X server with a window manager, and checks what a
# player sees: the window opens at its size with its title and draws the park, prints nothing on standard
# output, goes full screen when asked and with F11, fills its window when resized or maximised, rests while
# minimised, draws again when restored, ends cleanly on SIGTERM, and in a tall window opens what a click lands on.
# Usage: tools/check-window.sh [PROGRAM [SCREENSHOT]]
set -euo pipefail
cd "$(dirname "$0")/.."

program=${1:-build/bin/taffyton}
screenshot=${2:-build/window.png}
tools/install-packages.sh

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "check-window: $*" >&2
    [ ! -s "$work/game.log" ] || tail -n 20 "$work/game.log" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "the virtual X server did not start"
export DISPLAY=":$(cat "$work/display")"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Starts the game with the options given, and sets `game` and `window`.
start() {
    "$program" --data-dir "$work/park" "$@" >"$work/game.out" 2>"$work/game.log" &
    game=$!
    pids+=("$game")
    window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Taffyton$' | head -n 1) ||
        fail "no window appeared"
}
expect_size() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] || fail "the window is ${WIDTH}x${HEIGHT}, not $1x$2"
}
# Waits until the picture shows more than the loading screen's plain colours.
expect_picture() {
    for _ in $(seq 60); do
        xwd -id "$window" -silent | convert xwd:- "$screenshot"
        spread=$(convert "$screenshot" -colorspace Gray -format '%[fx:standard_deviation]' info:)
        awk -v s="$spread" 'BEGIN { exit !(s > 0.1) }' && return
        sleep 1
    done
    fail "the window shows no picture"
}
# Prints the share of one core, in per cent, that the game used over `seconds`.
cpu_share() {
    local before
    before=$(cpu_ticks "$game")
    sleep "$1"
    awk -v used=$(($(cpu_ticks "$game") - before)) -v hz="$ticks_per_second" -v s="$1" \
        'BEGIN { printf "%.2f", 100 * used / hz / s }'
}
# Waits until the window has that size, or fails.
await_size() {
    for _ in $(seq 50); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ] && return
        sleep 0.1
    done
    fail "the window is ${WIDTH}x${HEIGHT}, not $1x$2"
}
# Fails when a band along the top or the bottom of the picture is black: the park was laid out for another
# size.
expect_filled() {
    sleep 1
    expect_picture
    for band in "x8+0+0" "x8+0+$(($(identify -format %h "$screenshot") - 8))"; do
        level=$(convert "$screenshot" -crop "$(identify -format %w "$screenshot")$band" +repage \
            -colorspace Gray -format '%[fx:mean]' info:)
        awk -v l="$level" 'BEGIN { exit !(l > 0.05) }' || fail "at $1 the window has a black band ($band)"
    done
}
stop() {
    kill -TERM "$game"
    local status=0
    wait "$game" || status=$?
    [ "$status" -eq 0 ] || fail "the game ended with status $status on SIGTERM"
    [ ! -s "$work/game.out" ] || fail "the game printed on standard output: $(head -n 3 "$work/game.out")"
}

start --fullscreen
expect_size 1280 800
stop

start
expect_size 960 640
xprop -id "$window" -f _NET_WM_ICON 32c ' $0 $1\n' _NET_WM_ICON | grep -q ' 256 256$' || fail "the window has no icon"
expect_picture
echo "check-window: the window opened at 960x640 and drew its picture; visible, it used $(cpu_share 5)% of a core"

for size in "1136 640" "1024 768" "800 600"; do
    read -r w h <<<"$size"
    xdotool windowsize --sync "$window" "$w" "$h"
    await_size "$w" "$h"
    expect_filled "${w}x${h}"
done
wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
sleep 1
expect_filled "maximised"
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
xdotool windowactivate --sync "$window" 2>/dev/null
xdotool key --window "$window" F11
await_size 1280 800
expect_filled "full screen"
xdotool key --window "$window" F11
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" != 1280 ] || [ "$HEIGHT" != 800 ] || fail "F11 did not leave full screen"
xdotool windowsize --sync "$window" 960 640
await_size 960 640
echo "check-window: resized, maximised and full screen (F11 and back), it filled its window"

xdotool windowminimize --sync "$window"
sleep 1
minimised=$(cpu_share 10)
awk -v s="$minimised" 'BEGIN { exit !(s < 1) }' || fail "minimised, the game used $minimised% of a core"
xdotool windowactivate --sync "$window" 2>/dev/null
restored=$(cpu_share 3)
awk -v s="$restored" 'BEGIN { exit !(s > 1) }' || fail "restored, the game did not draw again"
echo "check-window: minimised, it used $minimised% of a core; restored, $restored%"

stop
echo "check-window: SIGTERM ended it cleanly"

# In a window taller than it is wide (as tall as the screen allows), a click where the question-mark button is drawn opens How to play. Where
# it is drawn follows from where the game lays it out: the landscape area spans the window's width, in the
# middle of its height.
mkdir -p "$work/tall"
echo '{}' >"$work/tall/currenttutorial.json"
cp -r "$work/tall" "$work/tall-playtest"
read -r x y < <(printf 'wait 8000\nstate\n' |
    "$(dirname "$program")/taffyton-playtest" --data-dir "$work/tall-playtest" --size 540x780 2>/dev/null |
    python3 -c '
import json, sys
for line in sys.stdin:
    for button in json.loads(line).get("buttons", []):
        if button["name"] == "bt_tutorial_notpressed":
            scale = 540 / 480
            print(round(button["x"] * scale), round(390 + (button["y"] - 160) * scale))
            sys.exit()
')
[ -n "${x:-}" ] || fail "the playtest found no question-mark button"
"$program" --data-dir "$work/tall" --size 540x780 >"$work/game.out" 2>"$work/game.log" &
game=$!
pids+=("$game")
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Taffyton$' | head -n 1) || fail "no tall window appeared"
expect_size 540 780
sleep 8
xwd -id "$window" -silent | convert xwd:- "$work/before.png"
xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 2
xwd -id "$window" -silent | convert xwd:- "$screenshot"
changed=$(compare -metric AE -fuzz 15% "$work/before.png" "$screenshot" null: 2>&1 || true)
awk -v c="${changed%% *}" 'BEGIN { exit !(c > 540 * 780 / 4) }' ||
    fail "a click at $x,$y on the question-mark button of a 540x780 window changed only $changed pixels"
echo "check-window: in a 540x780 window a click on the question-mark button at $x,$y opened How to play"
stop
echo "check-window: the last picture is in $screenshot"

#!/usr/bin/env bash
# Installs the game into a home of its own and opens it through its link scheme, as a browser or another app
# would on a desktop that knows the installed entry: the first link starts the game, which receives it as the
# link it was opened with; the next is handed to the running game, which receives it too, and the second start
# ends at once. Takes the build tree and a folder that this test owns. Runs on a virtual X server.
set -euo pipefail
build=$1
work=$2
# Without a virtual X server or a desktop's link opener, there is nothing to open the game with.
command -v Xvfb >/dev/null && command -v gio >/dev/null || exit 77

rm -rf "$work"
mkdir -p "$work/home"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
fail() {
    echo "link test: $*" >&2
    [ ! -s "$log" ] || tail -n 20 "$log" >&2
    exit 1
}

prefix="$work/home/.local"
cmake --install "$build" --prefix "$prefix" >/dev/null
log="$prefix/share/taffyton/taffyton.log"

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "the virtual X server did not start"
export DISPLAY=":$(cat "$work/display")" HOME="$work/home" XDG_DATA_HOME="$prefix/share" \
    XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work" PATH="$prefix/bin:$PATH"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER DBUS_SESSION_BUS_ADDRESS

# What a desktop does for a new entry that names the scheme.
gio mime x-scheme-handler/taffyton taffyton.desktop >/dev/null
# The game running on the installed park, whatever started it.
game() {
    for exe in /proc/[0-9]*/exe; do
        [ "$(readlink "$exe" 2>/dev/null)" = "$prefix/bin/taffyton" ] && basename "$(dirname "$exe")"
    done
    true
}
# Waits until the log says that the link arrived.
expect_link() {
    for _ in $(seq 600); do
        grep -qF " Opened by $1" "$log" 2>/dev/null && return
        sleep 0.1
    done
    fail "the game did not receive $1"
}

first='taffyton://quillmarkgames/data;%7B%22from%22%3A%22test%22%7D'
# The widest umask: the park and its socket must still be the player's alone.
(umask 000 && gio open "$first") >>"$work/open.log" 2>&1 || fail "nothing opens taffyton: links: $(cat "$work/open.log")"
expect_link "$first"
running=$(game)
[ -n "$running" ] || fail "the game is not running"
pids+=($running)
modes=$(stat -c %a "$prefix/share/taffyton" "$prefix/share/taffyton/.links" 2>&1 || true)
[ "$modes" = $'700\n600' ] || fail "the data directory and the socket are open to others: $(echo $modes)"

second='taffyton://park?visit=2'
gio open "$second" >>"$work/open.log" 2>&1 || fail "the second link did not open: $(cat "$work/open.log")"
expect_link "$second"
sleep 1
[ "$(game)" = "$running" ] || fail "a second copy stayed: $(game | tr '\n' ' ')"

kill "$running"
for _ in $(seq 100); do [ -z "$(game)" ] && break; sleep 0.1; done
[ -z "$(game)" ] || fail "the game did not end"
rm -rf "$work"

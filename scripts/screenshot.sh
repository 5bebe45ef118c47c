#!/usr/bin/env bash
# Starts the real window on a virtual X server with the examples loaded and writes a picture of it:
#   scripts/screenshot.sh [OUT.png]     (default docs/window.png)
# Builds Release into build/ first. The settings live in a temporary folder, so yours stay untouched.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/window.png}"
mkdir -p "$(dirname "$out")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORBLE_BUILD_TESTS=OFF -DQUORBLE_BUILD_BENCH=OFF >/dev/null
cmake --build build --target quorble

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Not the first start (no notice), and a window large enough to show the grid.
mkdir -p "$work/config/Varnholt"
cat >"$work/config/Varnholt/Quorble.ini" <<'INI'
[main]
installed=45000
formleft=0
formtop=0
formwidth=1280
formheight=760
INI

# The server picks a free display number and writes it to the pipe.
Xvfb -displayfd 3 -screen 0 1280x760x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
display=":$(head -n1 "$work/display")"

# The last file must not end in .qif: that would ask for a conversion without window into it.
DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 \
    ./build/quorble examples/household.qif examples/checking.ofx examples/checking-statement.pdf examples/girokonto.pdf &
app_pid=$!

window=""
for _ in $(seq 100); do
    window="$(DISPLAY="$display" xwininfo -root -tree 2>/dev/null | awk '/"Quorble \(/ { print $1; exit }')"
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "screenshot: the window did not appear" >&2
    exit 1
fi
# Let the loads finish and the window paint.
sleep 4
DISPLAY="$display" import -window "$window" "$out"
echo "wrote $out"

#!/bin/sh
# Drives windowtest with a real X input tool: a press on the overlay button,
# then a drag across the ground. Run inside xvfb-run.
# Usage: window_smoke.sh <windowtest binary> <output folder>
set -u
bin=$1
out=$2
"$bin" --seconds 12 --screenshot "$out/shot.png" >"$out/windowtest.txt" 2>&1 &
pid=$!

wid=""
for _ in $(seq 1 600); do
    wid=$(xdotool search --name '^ropeslide$' 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    sleep 0.1
done
if [ -z "$wid" ]; then
    echo "smoke: the window did not appear"
    kill "$pid" 2>/dev/null
    wait "$pid"
    cat "$out/windowtest.txt"
    exit 1
fi
sleep 0.5

# The button sits 60..160 px above the bottom of the 960 px window, x 170..370.
xdotool mousemove --window "$wid" 270 850
xdotool mousedown 1
sleep 0.3
xdotool mouseup 1
sleep 0.2

# Drag the yellow box from the middle towards the lower right.
xdotool mousemove --window "$wid" 270 480
xdotool mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$wid" $((270 + step * 15)) $((480 + step * 20))
    sleep 0.05
done
xdotool mouseup 1
sleep 0.3
xdotool key --window "$wid" Escape

for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill "$pid" 2>/dev/null
wait "$pid"
status=$?
echo "smoke: windowtest exited with $status"
cat "$out/windowtest.txt"
exit "$status"

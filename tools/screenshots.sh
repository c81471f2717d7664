#!/usr/bin/env bash
# Makes the README's pictures of the fly and plan views with the program itself: the real
# window on a 1600x900 Xvfb screen, a private home, the local tile server's plain map and a
# simulated PX4 quadrotor. It clicks what a person clicks (xdotool): in the fly view Takeoff,
# confirmed on its slider, in the plan view Takeoff, five waypoints and Return, then Upload; the fly view then shows
# the vehicle in the air with the uploaded plan. Where the system allows it, everything runs
# in a network namespace of its own, so the fixed ports (UDP 14550, TCP 8088) meet no other
# program. The clicks are screen positions of this layout: after a change of the fly or plan
# view's layout, look at the pictures and mend the positions below; ZVR_SCREENSHOTS_STEPS=DIR
# keeps a picture of every step in DIR to find them.
#
#   bash tools/screenshots.sh [OUTPUT_DIR]      # docs/images by default
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZVR_BUILD_DIR:-$here/build}"
out="$(realpath -m "${1:-$here/docs/images}")"

if [ -z "${ZVR_SCREENSHOTS_STAGE:-}" ]; then
    for tool in xdotool import ip xvfb-run; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "screenshots: needs xdotool, ImageMagick's import, ip and xvfb-run:" \
                 "apt-get install xdotool imagemagick iproute2 xvfb" >&2
            exit 1
        fi
    done
    bash "$here/tools/build.sh" --target zelvaro simulated-vehicle tile-server
    mkdir -p "$out"
    export ZVR_SCREENSHOTS_STAGE=namespace
    if unshare -n true 2>/dev/null; then
        exec unshare -n bash "${BASH_SOURCE[0]}" "$out"
    elif unshare -rn true 2>/dev/null; then
        exec unshare -rn bash "${BASH_SOURCE[0]}" "$out"
    fi
    echo "screenshots: no network namespace here; UDP 14550 and TCP 8088 must be free" >&2
    exec bash "${BASH_SOURCE[0]}" "$out"
fi

if [ "$ZVR_SCREENSHOTS_STAGE" = namespace ]; then
    # A new namespace has its loopback down and no route: the program would count the
    # network as unreachable and fetch no tiles.
    ip link set lo up 2>/dev/null || true
    ip route add default dev lo 2>/dev/null || true
    export ZVR_SCREENSHOTS_STAGE=display
    exec xvfb-run -a -s "-screen 0 1600x900x24" bash "${BASH_SOURCE[0]}" "$out"
fi

work="$(mktemp -d /tmp/zelvaro-screenshots.XXXXXX)"
pids=()
finish() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME/.config/Zelvaro" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The map on the local tile server, the whole screen, the first-start questions answered.
cat > "$HOME/.config/Zelvaro/ZVR-Brantel-Mod.ini" <<'EOF'
[General]
customURL=http://127.0.0.1:8088/{z}/{x}/{y}.png
firstRunPromptIdsShown=3

[FlightMap]
elevationServiceUrl=http://127.0.0.1:8088
mapProvider=CustomURL
mapType=Custom

[MainWindowState]
height=900
visibility=2
width=1600
x=0
y=0
EOF

"$build/tile-server" --grid > "$work/tiles.log" 2>&1 &
pids+=($!)
"$build/zelvaro" > "$work/zelvaro.log" 2>&1 &
pids+=($!)
xdotool search --sync --name "Zelvaro" > /dev/null
"$build/simulated-vehicle" --autopilot px4 --type 2 --firmware-version 1.15.0 --log-mission --log-received \
    --param-file "$here/test/Vehicle/AutoPilotPlugins/params/px4-quad.params" > "$work/vehicle.log" 2>&1 &
pids+=($!)

# Waits until the vehicle's log has a line matching $1; two minutes only name a step that
# never comes (a click that missed: see ZVR_SCREENSHOTS_STEPS).
await() {
    local waited=0
    until grep -q -- "$1" "$work/vehicle.log"; do
        if ! kill -0 "${pids[1]}" 2>/dev/null; then
            echo "screenshots: the program ended; its log:" >&2
            tail -20 "$work/zelvaro.log" >&2
            exit 1
        fi
        if [ $((waited += 1)) -gt 240 ]; then
            echo "screenshots: the vehicle never logged \"$1\"" >&2
            exit 1
        fi
        sleep 0.5
    done
}
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-1}"; }
# A picture of the step, when asked for.
step() {
    if [ -n "${ZVR_SCREENSHOTS_STEPS:-}" ]; then
        mkdir -p "$ZVR_SCREENSHOTS_STEPS"
        import -window root "$ZVR_SCREENSHOTS_STEPS/$1.png"
    fi
}
# Lets the window finish what it animates and moves the pointer off every button.
settle() { xdotool mousemove 800 890; sleep "${1:-2}"; }
# The screen in 64 colours: the interface's flat colours lose nothing, the file two thirds.
picture() {
    import -window root "$work/screen.png"
    convert "$work/screen.png" -dither None -colors 64 "PNG8:$out/$1"
}

# Connected: the program has read the vehicle's rally points, the last list it asks for.
await "mission <- ACK type 2"
settle 3
step 1-connected

# Fly view: Takeoff on the tool strip, confirmed on the slider that asks by a click on its
# handle and Space held. The slider sits in the middle of the toolbar, as wide as its text:
# it is found as the span of the toolbar's middle that is not the toolbar's own colour.
click 35 88 2
step 2-takeoff-slider
import -window root "$work/slider.png"
left=$(convert "$work/slider.png" -crop 600x1+500+26 txt:- |
    awk 'NR > 1 && $3 != "#222222" && !l { l = substr($1, 1, index($1, ",") - 1) + 500 } END { print l }')
if [ -z "$left" ]; then
    echo "screenshots: no confirmation slider in the toolbar (see ZVR_SCREENSHOTS_STEPS)" >&2
    exit 1
fi
click $((left + 15)) 26 0.5
xdotool keydown space
sleep 2.5
xdotool keyup space
await "^command 22 "
sleep 10
step 3-flying

# Plan view: Takeoff, five waypoints, Return, Upload.
click 26 26
click 192 93 3
click 66 78
click 66 157
for point in "1022 253" "1165 462" "989 670" "615 659" "516 363"; do
    # shellcheck disable=SC2086
    click $point 0.7
done
click 66 157
click 66 235 1.5
step 4-plan
click 270 26 2
await "mission -> ACK type 0 result 0"
# The third waypoint selected, so the editor shows a waypoint's fields.
click 1165 462 1
settle
picture plan-view.png

# Fly view with the uploaded plan.
click 26 26
click 73 93 3
settle 3
picture fly-view.png
echo "screenshots: $out/fly-view.png $out/plan-view.png"

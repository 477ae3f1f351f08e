#!/usr/bin/env bash
# Real play in the real window: the real build/rotorcave under Xvfb at its
# 2x window (1280 x 960 on a 1280 x 1024 screen), each figure printed
# against its goal:
#
#   bench/window_play.sh [build dir]
#
# - exec to the first frame and to the intro shown, the median of 5 starts,
#   with a sound device (SDL's dummy driver) and with one that cannot open
#   (ALSA asked for a device that does not exist), by bench_window_start;
# - the whole process's processor share (every thread, its schedstat) over
#   20 s waiting in the main menu (with and without a sound device), over
#   20 s of play on a fixture level 1 whose first screen holds two chasers
#   kept moving by rock between them and the helicopter, which the keys
#   (xdotool) fly to and fro, and over 20 s on the shipped level 1 with keys
#   held and rockets fired; the X server's own share beside each; and the
#   floor in the same run, a window that only waits for events;
# - the peak resident memory (VmHWM) at the end of play;
# - the processor time of a frame in which one sprite moved (bench_present,
#   every thread counted), on both presenting paths.
# ROTORCAVE_PRESENT, if set, is passed on to the game; ROTORCAVE_BENCH_GAME
# names another build of the game to measure (an older one, say). Not part of the test
# suite: it takes about three minutes and its figures depend on the machine.
set -uo pipefail

build=$(cd "${1:-build}" && pwd)
game=${ROTORCAVE_BENCH_GAME:-$build/rotorcave}
watch=$build/bench/bench_window_start
present=$build/bench/bench_present
probe=$build/tests/e2e/e2e_probe
for f in "$game" "$watch" "$present" "$probe" "$build/data/levels.inf"; do
    [ -e "$f" ] || { echo "window_play: $f is missing; build first"; exit 2; }
done
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "window_play: $tool is missing (scripts/setup.sh --test)"; exit 2; }
done

scratch=$(mktemp -d /tmp/rotorcave-bench-XXXXXX)
xvfb_pid=""
game_pid=""
keys_pid=""
cleanup() {
    [ -n "$keys_pid" ] && kill "$keys_pid" 2>/dev/null
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# The root window white, so a window not yet drawn is told from a black frame.
source "$(dirname "$0")/../tests/e2e/start_xvfb.sh"
start_xvfb "$scratch" -wr || { echo "window_play: Xvfb did not start"; exit 2; }

missed=0
# report NAME VALUE GOAL UNIT: VALUE against a goal it must not exceed
# (GOAL "-" for a figure without one).
report() {
    local verdict=""
    if [ "$3" != "-" ]; then
        if awk -v v="$2" -v g="$3" 'BEGIN { exit !(v <= g) }'; then verdict="ok"; else verdict="MISSED"; missed=1; fi
        printf '%-52s %9s %-3s  goal <= %s %s  %s\n' "$1" "$2" "$4" "$3" "$4" "$verdict"
    else
        printf '%-52s %9s %-3s\n' "$1" "$2" "$4"
    fi
}

# Processor time of a process so far, in nanoseconds (every thread's
# schedstat: finer than the clock ticks of /proc/PID/stat, which a process
# using 0.1 % of a core meets twice in 20 s).
ticks() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d\n", s }'; }
now_ms() { date +%s%3N; }

# share SECONDS PID...: the percent of one core each process used over the
# next SECONDS seconds, one figure a line.
share() {
    local seconds=$1 pid
    shift
    local before=() start
    for pid in "$@"; do before+=("$(ticks "$pid")"); done
    start=$(now_ms)
    sleep "$seconds"
    local wall=$(($(now_ms) - start)) i=0
    for pid in "$@"; do
        awk -v a="${before[$i]}" -v b="$(ticks "$pid")" -v ms="$wall" \
            'BEGIN { printf "%.3f\n", (b - a) / 10000 / ms }'
        i=$((i + 1))
    done
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

cd "$build/data" || exit 2
echo "Rotor Cave in the real window: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //')"
echo "presenting path: ${ROTORCAVE_PRESENT:-as the game chooses}; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# ------------------------------------------------------------- start-up
start_up() {
    local label=$1
    shift
    local runs=$scratch/start-$label
    for _ in 1 2 3 4 5; do env "$@" "$watch" "$game" 2>/dev/null >>"$runs" </dev/null; done
    report "exec to first frame, $label" "$(awk '{ print $2 }' "$runs" | median)" - ms
    report "exec to intro shown, $label" "$(awk '{ print $3 }' "$runs" | median)" 150 ms
}
start_up "sound device" SDL_AUDIODRIVER=dummy
start_up "no sound device" SDL_AUDIODRIVER=alsa AUDIODEV=rotorcave-no-such-device
# The failing device is reported in one line.
SDL_AUDIODRIVER=alsa AUDIODEV=rotorcave-no-such-device "$watch" "$game" >/dev/null 2>"$scratch/no-sound.txt" </dev/null
grep -q "no sound device" "$scratch/no-sound.txt" || echo "  (the sound device opened after all: $(cat "$scratch/no-sound.txt"))"

# ------------------------------------------------------------- menu, play
"$probe" fixture "$build/data" "$scratch/play" chase || { echo "window_play: no fixture"; exit 2; }
cd "$scratch/play" || exit 2
SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>"$scratch/play.txt" </dev/null &
game_pid=$!
win=""
for _ in $(seq 1 100); do
    win=$(xdotool search --pid "$game_pid" --name "Rotor Cave" 2>/dev/null | tail -1)
    [ -n "$win" ] && break
    sleep 0.1
done
[ -n "$win" ] || { echo "window_play: no window"; exit 2; }
size=$(xdotool getwindowgeometry "$win" | awk '/Geometry/ { print $2 }')
[ "$size" = "1280x960" ] || echo "  (the window is $size, not 1280x960)"

sleep 11  # the intro
read -r menu_game menu_x < <(share 20 "$game_pid" "$xvfb_pid" | paste -sd' ')
report "menu, whole process, % of a core (20 s)" "$menu_game" 0.1 %
report "menu, the X server, % of a core" "$menu_x" - %

xdotool key --window "$win" --delay 200 Return Return
sleep 3
# Flying to and fro left of the wall, while the chasers press against it.
(
    while :; do
        xdotool key --window "$win" --delay 120 m m m m m m 2>/dev/null
        sleep 1
        xdotool key --window "$win" --delay 120 k k k k k k 2>/dev/null
        sleep 1
    done
) &
keys_pid=$!
read -r play_game play_x < <(share 20 "$game_pid" "$xvfb_pid" | paste -sd' ')
kill "$keys_pid" 2>/dev/null
wait "$keys_pid" 2>/dev/null
keys_pid=""
report "play, two enemies moving, whole process, % of a core (20 s)" "$play_game" 5 %
report "play, the X server, % of a core" "$play_x" - %
hwm=$(awk '/VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$game_pid/status")
report "peak resident memory (VmHWM)" "$hwm" 40 MB
# Still in the game: the helicopter (colour 1) left of the wall.
if command -v import >/dev/null && command -v convert >/dev/null; then
    import -window "$win" "$scratch/play.png" && convert "$scratch/play.png" "$scratch/play.ppm" &&
        "$probe" shot "$scratch/play.ppm" "any:0,0,199,479=1/100" "all:200,1,259,219=6" >/dev/null &&
        echo "  (checked: still flying at the end)" || echo "  (the game was not in play at the end: figures void)"
fi
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""

# ------------------------------------------------------------- shipped level
# The shipped level 1 with its bat: the up and down keys held in turn (the
# PC's typematic repeat moves the helicopter every tick), a rocket fired
# every second and a half at the bat and the rock, each ending in an
# explosion. Beside it, the floor in the same run: an SDL window of the same
# size that only waits for events.
cd "$build/data" || exit 2
SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>&1 </dev/null &
game_pid=$!
sleep 11
win=$(xdotool search --pid "$game_pid" --name "Rotor Cave" 2>/dev/null | tail -1)
xdotool key --window "$win" --delay 200 Return Return
sleep 3
(
    while :; do
        xdotool keydown --window "$win" Up 2>/dev/null; sleep 0.4; xdotool keyup --window "$win" Up 2>/dev/null
        xdotool key --window "$win" space 2>/dev/null; sleep 0.35
        xdotool keydown --window "$win" Down 2>/dev/null; sleep 0.4; xdotool keyup --window "$win" Down 2>/dev/null
        xdotool key --window "$win" space 2>/dev/null; sleep 0.35
    done
) &
keys_pid=$!
read -r level_game level_x < <(share 20 "$game_pid" "$xvfb_pid" | paste -sd' ')
kill "$keys_pid" 2>/dev/null
wait "$keys_pid" 2>/dev/null
keys_pid=""
report "shipped level 1, held keys, rockets, whole process (20 s)" "$level_game" 1 %
report "shipped level 1, game and X server together" "$(awk -v a="$level_game" -v b="$level_x" 'BEGIN { printf "%.2f", a + b }')" 2 %
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
"$build/bench/bench_window_floor" >/dev/null 2>&1 </dev/null &
game_pid=$!
sleep 3
read -r floor_game floor_x < <(share 20 "$game_pid" "$xvfb_pid" | paste -sd' ')
report "floor: a window that only waits, whole process" "$floor_game" - %
report "floor: its X server" "$floor_x" - %
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""

# The menu once more without a sound device: what the device's own thread
# costs shows in the difference.
SDL_AUDIODRIVER=alsa AUDIODEV=rotorcave-no-such-device "$game" >/dev/null 2>&1 </dev/null &
game_pid=$!
sleep 12
report "menu, no sound device, whole process, % of a core (20 s)" "$(share 20 "$game_pid")" - %
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""

# ------------------------------------------------------------- one frame
cd "$build/data" || exit 2
for path in surface renderer; do
    cpu=$(ROTORCAVE_PRESENT=$path "$present" --benchmark_filter=PresentMovedSprite \
        --benchmark_format=csv 2>/dev/null | awk -F, '$1 ~ /PresentMovedSprite/ { printf "%.3f", $4 / 1000 }')
    goal=0.5
    [ "$path" = renderer ] && goal=-
    report "one sprite moved, $path path, processor time a frame" "${cpu:-none}" "$goal" ms
done

echo
[ "$missed" -eq 0 ] && echo "window_play: every goal met" || echo "window_play: some goals missed"
exit "$missed"

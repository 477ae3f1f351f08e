#!/usr/bin/env bash
# The real program in a real window: Xvfb, keys typed with xdotool, the
# window's screenshots read back to colour numbers and the speaker's
# recording measured by e2e_probe. Every case starts build/rotorcave in a
# scratch directory holding a copy of the shipped data (or a fixture made
# from it).
#
#   tests/e2e/run_e2e.sh [build dir] [artifacts dir] [cases file]
#
# The cases file holds the cases run (default: cases.sh and
# window_cases.sh beside this script); E2E_GAME names another program to
# start (an installed one) in place of <build>/rotorcave; ROTORCAVE_PRESENT,
# if set, reaches the game.
#
# The screenshots of every case that failed stay in the artifacts dir
# (default <build>/e2e-artifacts); the others are removed.
set -uo pipefail

build=$(cd "${1:-build}" && pwd)
e2e_dir=$(cd "$(dirname "$0")" && pwd)
artifacts=${2:-$build/e2e-artifacts}
game=${E2E_GAME:-$build/rotorcave}
if [ -n "${3:-}" ]; then
    case_files=("$(cd "$(dirname "$3")" && pwd)/$(basename "$3")")
else
    case_files=("$e2e_dir/cases.sh" "$e2e_dir/window_cases.sh")
fi
probe=$build/tests/e2e/e2e_probe
closer=$build/tests/e2e/e2e_close_window
data=$build/data
for f in "$game" "$probe" "$closer" "$data/levels.inf"; do
    [ -e "$f" ] || { echo "e2e: $f is missing; build first"; exit 2; }
done
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/setup.sh --test)"; exit 2; }
done

rm -rf "$artifacts"
mkdir -p "$artifacts"
# The cases run in directories of their own.
artifacts=$(cd "$artifacts" && pwd)
scratch=$(mktemp -d /tmp/rotorcave-e2e-XXXXXX)
xvfb_pid=""
game_pid=""
extra_pids=()  # programs and X servers a case starts beside the usual ones
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    for pid in "${extra_pids[@]}"; do kill "$pid" 2>/dev/null; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# The X server, on a display number it picks itself.
# (display_in, used by the golden demos' own servers, comes with it.)
source "$e2e_dir/start_xvfb.sh"
# The settings a case changes stay in the scratch directory.
export XDG_CONFIG_HOME=$scratch/config

failed_cases=()
case_name=""
case_dir=""
case_ok=1
win=""

fail() {
    echo "  FAILED $*"
    case_ok=0
}

# start_case NAME [fixture]: a scratch directory with the data, fresh logs.
# The fixture "none" leaves the directory empty: the program then finds the
# data installed with it.
start_case() {
    case_name=$1
    case_dir=$artifacts/$case_name
    case_ok=1
    win=""
    mkdir -p "$case_dir"
    echo "--- $case_name"
    # Each case on an X server of its own: a key still down in the server
    # when the last case's window went (the key that ended its game) would
    # come to the next window as held. -noreset keeps the server as it is
    # between the case's clients; without it the server starts itself anew
    # whenever its last client has gone, and a game connecting in that
    # moment (beside the window search, on a busy machine) finds no display.
    mkdir -p "$scratch/x-$case_name"
    start_xvfb "$scratch/x-$case_name" -noreset || { echo "e2e: Xvfb did not start"; exit 2; }
    local run=$scratch/$case_name
    if [ "${2:-}" = none ]; then
        mkdir -p "$run"
    elif [ -n "${2:-}" ]; then
        "$probe" fixture "$data" "$run" "$2" || { fail "fixture $2"; return; }
    else
        cp -r "$data" "$run"
    fi
    cd "$run" || exit 2
}

# launch: the game in the case's directory, sound recorded, output kept;
# GAME_OPTIONS are its command line.
launch() {
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$case_dir/sound.raw" \
        "$game" ${GAME_OPTIONS:-} >"$case_dir/stdout.txt" 2>"$case_dir/stderr.txt" <"${1:-/dev/null}" &
    game_pid=$!
    # SDL may make its window anew while it sets up the renderer: the window
    # counts once the same one is found twice, 0.3 s apart.
    local i found=""
    for i in $(seq 1 100); do
        win=$(xdotool search --pid "$game_pid" --name "Rotor Cave" 2>/dev/null | tail -1)
        [ -n "$win" ] && [ "$win" = "$found" ] && return 0
        found=$win
        sleep 0.3
    done
    win=""
    fail "no window appeared"
}

# keys KEY...: typed into the window one after the other.
keys() {
    [ -n "$win" ] || return
    # A key that ends the program may find the window gone before its release.
    xdotool key --window "$win" --delay "${KEY_DELAY:-80}" "$@" 2>/dev/null
}

# shot NAME CHECK...: a screenshot of the window and the checks on it;
# with SHOT_CROP=WxH+X+Y set, of that part of the window.
shot() {
    local name=$1
    shift
    [ -n "$win" ] || { fail "shot $name: no window"; return; }
    sleep 0.3  # the frame after the last key
    if ! timeout 10 import -window "$win" "$case_dir/$name.png" 2>/dev/null; then
        fail "shot $name could not be taken"
        return
    fi
    convert "$case_dir/$name.png" ${SHOT_CROP:+-crop "$SHOT_CROP" +repage} "$case_dir/$name.ppm"
    "$probe" shot "$case_dir/$name.ppm" "$@" | sed "s/^/[$name]/" || fail "shot $name"
    rm -f "$case_dir/$name.ppm"
}

# ends_with CODE SECONDS: the program ends by itself within the time, with
# that exit code.
ends_with() {
    local i
    for i in $(seq 1 $(($2 * 10))); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            local code=$?
            game_pid=""
            [ "$code" -eq "$1" ] || fail "exit code $code, not $1"
            return
        fi
        sleep 0.1
    done
    fail "still running after $2 s"
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    game_pid=""
}

ends_with_zero() { ends_with 0 "$1"; }

# still_running: the program has not ended.
still_running() {
    kill -0 "$game_pid" 2>/dev/null || fail "ended before its time"
}

# close_window: the player closes the window (WM_DELETE_WINDOW).
close_window() {
    [ -n "$win" ] && "$closer" "$win" || fail "close window"
}

stdout_has() {
    grep -qF -- "$1" "$case_dir/stdout.txt" || fail "standard output lacks \"$1\""
}

sound() {
    "$probe" sound "$case_dir/sound.raw" "$@" | sed "s/^/[sound]/" || fail "sound $*"
}

end_case() {
    cd "$scratch" || exit 2
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
    if [ "$case_ok" -eq 1 ]; then
        rm -rf "$case_dir"
        echo "    ok"
    else
        failed_cases+=("$case_name")
        echo "    kept: $case_dir"
    fi
}

# ------------------------------------------------------------- the player

# The menu: the helicopter cursor at x 100, rows 160 + 62 n.
cursor_on() {
    local n=$1 checks=() e
    for e in 0 1 2 3; do
        local top=$((161 + 62 * e))
        if [ "$e" -eq "$n" ]; then
            checks+=("any:100,$top,150,$((top + 29))=1/100")
        else
            checks+=("none:100,$top,150,$((top + 29))=1")
        fi
    done
    echo "${checks[@]}"
}

for cases in "${case_files[@]}"; do
    # shellcheck source=/dev/null
    source "$cases"
done

echo
if [ ${#failed_cases[@]} -eq 0 ]; then
    echo "e2e: every case passed"
    rm -rf "$artifacts"
    exit 0
fi
echo "e2e: ${#failed_cases[@]} case(s) failed: ${failed_cases[*]}"
echo "e2e: screenshots, output and sound of the failed cases:"
find "$artifacts" -type f | sort | sed 's/^/  /'
exit 1

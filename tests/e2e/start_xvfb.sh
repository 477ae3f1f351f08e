# display_in FILE: the display number an Xvfb started with -displayfd
# writes into FILE, once it has (empty after 10 s).
display_in() {
    local number="" _
    for _ in $(seq 1 100); do
        number=$(tr -dc 0-9 <"$1")
        [ -n "$number" ] && break
        sleep 0.1
    done
    echo "$number"
}

# start_xvfb SCRATCH [Xvfb option...]: an X server with a 1280 x 1024 screen
# (the game's window at twice its size fits) on a display number it picks
# itself, so other runs beside this one do not collide. Sets xvfb_pid and
# DISPLAY; false, with Xvfb's log, when it did not start. Sourced by
# run_e2e.sh and bench/window_play.sh.
start_xvfb() {
    local scratch=$1
    shift
    Xvfb -displayfd 5 -screen 0 1280x1024x24 "$@" -nolisten tcp 5>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local display_number
    display_number=$(display_in "$scratch/display")
    [ -n "$display_number" ] || { cat "$scratch/xvfb.log"; return 1; }
    export DISPLAY=":$display_number"
    unset SDL_VIDEODRIVER
}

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
    local display_number="" _
    for _ in $(seq 1 100); do
        display_number=$(tr -dc 0-9 <"$scratch/display")
        [ -n "$display_number" ] && break
        sleep 0.1
    done
    [ -n "$display_number" ] || { cat "$scratch/xvfb.log"; return 1; }
    export DISPLAY=":$display_number"
    unset SDL_VIDEODRIVER
}

# The cases of run_e2e.sh about the window itself, on whichever way it
# presents (ci-extra.sh runs them again with ROTORCAVE_PRESENT=renderer):
# made larger and smaller with the picture letterboxed at a whole scale,
# fullscreen on and off, the frames of play still shown, and closed.

# bars NAME WIDTH HEIGHT: screenshot NAME of a window of that size is black
# outside the picture's letterbox at the largest whole scale.
bars() {
    local png=$case_dir/$1.png scale w h left top
    scale=$(( $2 / 640 < $3 / 480 ? $2 / 640 : $3 / 480 ))
    w=$((640 * scale)) h=$((480 * scale)) left=$((($2 - 640 * scale) / 2)) top=$((($3 - 480 * scale) / 2))
    [ -f "$png" ] || return
    local strip
    for strip in "${left}x$3+0+0" "$(($2 - left - w))x$3+$((left + w))+0" "${w}x${top}+${left}+0" \
        "${w}x$(($3 - top - h))+${left}+$((top + h))"; do
        case $strip in 0x* | *x0+*) continue ;; esac
        [ "$(convert "$png" -crop "$strip" +repage -format '%[max]' info:)" = 0 ] ||
            fail "$1: the bar $strip is not black"
    done
}

start_case window
launch
keys Return Return
sleep 10.5
shot game-start "any:10,11,60,40=1/100"
xdotool windowsize "$win" 1280 990
SHOT_CROP=1280x960+0+15 shot larger "any:10,11,60,40=1/100"
bars larger 1280 990
xdotool windowsize "$win" 700 500
keys m m m m m m m m m m
SHOT_CROP=640x480+30+10 shot smaller-flying "any:60,11,110,40=1/100" "none:10,11,55,40=1"
bars smaller-flying 700 500
xdotool windowsize "$win" 1280 960
keys alt+Return
keys k k k k k k k k k k
shot fullscreen-flying-back "any:10,11,60,40=1/100" "none:65,11,110,40=1"
keys alt+Return
shot windowed-again "any:10,11,60,40=1/100"
xdotool windowsize "$win" 700 500
sleep 0.3
close_window
ends_with_zero 5
sound "silent-end:5"
# The window's last size (not the full screen's) and the picture's scale in
# it are remembered, and the next run opens so; then the file goes, so that
# the cases after this one start as a first run does.
settings=$XDG_CONFIG_HOME/rotorcave/settings.ini
for line in window_width=700 window_height=500 scale=1; do
    grep -qx "$line" "$settings" || fail "$line not remembered"
done
launch
xdotool getwindowgeometry "$win" | grep -q "Geometry: 700x500" || fail "not opened at its remembered size"
close_window
ends_with_zero 5
rm -f "$settings"
end_case

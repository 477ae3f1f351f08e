# The cases of run_e2e.sh: what a player does and sees.

# ----- A whole visit: intro, menu, help, level selection, a game, Esc, exit.
start_case player
launch
sleep 2
shot intro "at:0,0=0" "any:60,90,580,170=14/2000" "any:0,200,639,400=7/20000"
sleep 8.5
shot menu-play $(cursor_on 0)
keys Down
shot menu-help $(cursor_on 1)
keys Down
shot menu-about $(cursor_on 2)
keys Down
shot menu-exit $(cursor_on 3)
keys Up Up
shot menu-help-again $(cursor_on 1)
keys Return
shot help-page
keys space
shot menu-after-help $(cursor_on 0)
keys Return
shot level-selection "any:350,113,639,160=15/50" "any:350,161,639,208=15/50" \
    "any:350,209,639,256=15/50" "any:350,257,639,304=15/50" "any:350,305,639,352=15/50" \
    "none:336,113,347,352=15" "any:350,113,362,352=15/20"
keys Return
shot game-start "any:10,11,60,40=1/100"
keys m m m m m m m m m m
shot flying-right "any:60,11,110,40=1/100" "none:10,11,55,40=1"
keys Escape
shot menu-after-esc $(cursor_on 0)
# The last click ends before the exit entry is chosen.
keys Down Down Down
sleep 0.5
keys Return
ends_with_zero 5
stdout_has "Графический драйвер успешно загружен!"
# Six clicks of the cursor in the main menu, then silence at the exit.
sound "beeps:1000/6" "silent-end:100"
end_case

# ----- A rocket's hole in rock, a crash into it, the wreck, the menu again.
# Level 1's first screen is a fixture: a wall of rock (colour 6) at x 200
# to 259, all the way down. Keys typed during the intro wait for the menu.
start_case rock rock
launch
keys Return Return
sleep 10.5
shot game-start "any:10,11,60,40=1/100" "all:200,1,259,479=6"
keys space
sleep 1
shot rocket-hole "any:200,15,215,40=7/40" "none:235,0,259,479=7" "all:200,100,259,479=6"
# 28 steps right bring the helicopter's box to the wall.
KEY_DELAY=40 keys $(printf 'm %.0s' $(seq 28))
sleep 1
shot wreck "any:260,201,379,270=4/5000"
sleep 5.5
shot menu-after-crash $(cursor_on 0)
close_window
ends_with_zero 5
sound "silent-end:5"
end_case

# ----- Closing the window, or SIGTERM, at any point ends with code 0 and
# leaves no tone sounding.
start_case close-during-intro
launch
sleep 2
close_window
ends_with_zero 5
sound "silent-end:5"
end_case

start_case close-in-game
launch
keys Return Return
sleep 11
keys m m m
close_window
ends_with_zero 5
sound "silent-end:5"
end_case

# After a crash the explosion's last tone sounds on through the pause.
start_case close-after-crash rock
launch
keys Return Return
sleep 10.5
KEY_DELAY=40 keys $(printf 'm %.0s' $(seq 28))
sleep 1.5
shot wreck "any:260,201,379,270=4/5000"
close_window
ends_with_zero 5
# The recording stops with the sound device, a buffer before the fade-out
# it was given last: the tone is heard up to the close.
sound "beeps:2000/1"
end_case

start_case sigterm-in-game
launch
keys Return Return
sleep 11
keys m m m
kill -TERM "$game_pid"
ends_with_zero 5
sound "silent-end:5"
end_case

start_case sigterm-in-menu
launch
sleep 10.5
keys Down
sleep 0.5
kill -TERM "$game_pid"
ends_with_zero 5
sound "silent-end:5"
end_case

# ----- The failures a player can meet.
# A missing picture: the message on the console in the window and on
# standard output, a key, code 3.
start_case missing-picture
rm "images/menu.stg"
launch
sleep 11
shot message "any:0,40,639,60=7/50" "none:0,0,639,479=6"
stdout_has " Ошибка файла images\\menu.stg! "
keys space
ends_with 3 5
end_case

start_case missing-level-names
rm "levels.inf"
launch
keys Return
sleep 11
shot message "any:0,40,639,60=7/50"
stdout_has " Ошибка файла levels.inf! "
keys space
ends_with 3 5
end_case

# A run-time error in play (a letter in the first screen's enemy file): the
# report on the console in the window and on standard output, kept until a
# key, then the error's code.
start_case enemy-file-with-a-letter
printf '1\r\nx\r\n' >level1/1.txt
launch
keys Return Return
sleep 11
shot report "any:0,40,639,120=7/50" "none:0,0,639,479=1" "none:0,0,639,479=6"
stdout_has " Ошибка ввода-вывода 106 (неверный числовой формат) в файле level1\1.txt "
sleep 1
still_running
keys space
ends_with 106 5
end_case

# ----- The victory: level 1 of five empty screens, flown through with 575
# steps right; the picture and the sweep from 200 to 2000 Hz.
start_case victory empty
launch
keys Return Return
sleep 10.5
KEY_DELAY=25 keys $(printf 'm %.0s' $(seq 575))
sleep 0.8
shot win "any:250,201,389,270=2/6000"
sleep 5
shot menu-after-victory $(cursor_on 0)
keys Down Down Down
sleep 0.5
keys Return
ends_with_zero 5
sound "sweep:200-2000" "silent-end:100"
end_case

# ----- The golden demos replayed in the window, all at once, each in a
# directory holding its data set and on an X server of its own (a window
# that loses the focus pauses the game): every one must give the state dump
# that the headless replay gives (the one checked in beside the demo).
start_case golden-demos
demos_dir=$(cd "$e2e_dir/../demo" && pwd)
golden=$build/tests/demo/golden_demos
names=()
game_pids=()
for demo in "$demos_dir"/*.demo; do
    name=$(basename "$demo" .demo)
    names+=("$name")
    "$golden" fixture "$name" "$scratch/golden-$name" || fail "fixture $name"
    Xvfb -displayfd 5 -screen 0 800x600x24 -nolisten tcp 5>"$scratch/golden-$name.display" >/dev/null 2>&1 &
    extra_pids+=($!)
done
for name in "${names[@]}"; do
    number=$(display_in "$scratch/golden-$name.display")
    [ -n "$number" ] || fail "$name: Xvfb did not start"
    (cd "$scratch/golden-$name" && DISPLAY=":$number" SDL_AUDIODRIVER=dummy \
        exec "$game" --scale 1 --playdemo "$demos_dir/$name.demo" --statdump "$case_dir/$name.dump" \
        >"$case_dir/$name.stdout.txt" 2>"$case_dir/$name.stderr.txt") &
    game_pids+=($!)
    extra_pids+=($!)
done
for i in "${!names[@]}"; do
    name=${names[$i]}
    # The longest demo plays for about 40 s at the game's own pace.
    for _ in $(seq 1 1200); do
        kill -0 "${game_pids[$i]}" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "${game_pids[$i]}" 2>/dev/null; then
        fail "$name still running after 120 s"
        kill -KILL "${game_pids[$i]}" 2>/dev/null
    fi
    wait "${game_pids[$i]}" || fail "$name: exit code $?"
    if ! cmp -s "$demos_dir/$name.dump" "$case_dir/$name.dump"; then
        fail "$name: the window's dump differs from the headless one:"
        diff "$demos_dir/$name.dump" "$case_dir/$name.dump" | head -4 | cut -c1-200
    fi
done
for pid in "${extra_pids[@]}"; do kill "$pid" 2>/dev/null; done
extra_pids=()
end_case

# ----- The window's own keys: Pause holds the game under its note and the
# key that ends it is not the game's; F10 shows the volume for a moment and
# the new volume is remembered; --volume from the command line is not.
start_case pause-and-volume
GAME_OPTIONS="--volume 50 --scale 1" launch
keys Return Return
sleep 10.5
xdotool getwindowgeometry "$win" | grep -q "Geometry: 640x480" || fail "--scale 1 is not 640 x 480"
shot game-start "any:10,11,60,40=1/100"
keys Pause
# The note says how to go on, under "Пауза — Pause": "любая клавиша — any key".
shot paused "any:236,224,403,255=15/300" "none:236,224,403,255=7" "any:10,11,60,40=1/100" \
    "any:180,258,460,289=15/400" "none:180,258,460,289=7"
sleep 1
# Ends the pause; the helicopter does not move right.
keys m
shot resumed "any:236,224,403,255=7/4000" "any:10,11,60,40=1/100" "none:60,11,110,40=1"
# The rock under the volume note shows through again when it goes.
keys F10
shot volume "any:146,424,493,455=15/300" "none:146,424,493,455=6"
sleep 2
shot volume-gone "any:146,424,493,455=6/1000"
keys Escape
sleep 0.5
keys Down Down Down
sleep 0.5
keys Return
ends_with_zero 5
grep -qx "volume=60" "$XDG_CONFIG_HOME/rotorcave/settings.ini" || fail "volume 60 not remembered"
grep -qx "fullscreen=0" "$XDG_CONFIG_HOME/rotorcave/settings.ini" || fail "fullscreen not remembered"
rm -rf "$XDG_CONFIG_HOME"
end_case

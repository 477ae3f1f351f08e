# The case of run_e2e.sh for an installed program (E2E_GAME): started from
# an empty directory, it finds the data and the fonts installed with it.
start_case installed none
launch
sleep 2
shot intro "at:0,0=0" "any:60,90,580,170=14/2000" "any:0,200,639,400=7/20000"
sleep 8.5
shot menu $(cursor_on 0)
keys Return
# The level names, in the stroked font with its Cyrillic letters.
shot level-selection "any:350,113,639,160=15/50" "any:350,305,639,352=15/50"
keys Return
shot game-start "any:10,11,60,40=1/100"
keys m m m m m
shot flying-right "any:30,11,85,40=1/100"
keys Escape
shot menu-after-esc $(cursor_on 0)
close_window
ends_with_zero 5
stdout_has "Графический драйвер успешно загружен!"
end_case

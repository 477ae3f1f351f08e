#!/bin/sh
# No display at all: the graphics error on standard output, a key from
# standard input, code 4. A damaged settings file is named once on standard
# error and left as it was.
# usage: no_display.sh PROGRAM
game=$1
scratch=$(mktemp -d /tmp/rotorcave-no-display-XXXXXX) || exit 1
trap 'rm -rf "$scratch"' EXIT
fail() { echo "no display: $*" >&2; exit 1; }

mkdir -p "$scratch/config/rotorcave"
printf 'volume=loud\n' >"$scratch/config/rotorcave/settings.ini"
echo x >"$scratch/one-key"
(
    unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
    cd "$scratch" && XDG_CONFIG_HOME="$scratch/config" SDL_AUDIODRIVER=dummy \
        timeout 60 "$game" <"$scratch/one-key" >"$scratch/stdout.txt" 2>"$scratch/stderr.txt"
)
code=$?
[ "$code" -eq 4 ] || fail "exit code $code"
grep -qF "  Ошибка графического режима! <Нажмите любую клавишу> " "$scratch/stdout.txt" ||
    fail "no graphics error on standard output: $(cat "$scratch/stdout.txt")"
[ "$(grep -c "settings.ini: line 1: volume wants a number from 0 to 100, not 'loud'; it stays at 70" \
    "$scratch/stderr.txt")" -eq 1 ] || fail "the damaged settings not named once: $(cat "$scratch/stderr.txt")"
[ "$(cat "$scratch/config/rotorcave/settings.ini")" = "volume=loud" ] || fail "the damaged settings rewritten"
echo "no display: 1 passed, 0 failed"

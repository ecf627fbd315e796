#!/usr/bin/env bash
# The program on an X screen of 256 colours (Xvfb at 8 bits per pixel): the warning about the
# colours can be read, with its text and buttons; without an argument OK ends the program with
# exit code 1 before any other window; with one, Cancel goes on to a main window that can be read
# too, and the program ends normally. What the windows show is read from the X server through each
# window's own colour map, as a screen would show it.
#   test_low_colour.sh <program> <window shot tool>
set -uo pipefail
program=$(realpath "$1")
shot=$(realpath "$2")
. "$(dirname "$0")/xserver.sh"
start_x_server 1280x1024x8

window() {  # name pattern: the first visible window of that name
    wait_for_window "$1"
}

# A window can be read when it shows many grey levels, mostly light with some dark text. A window
# just mapped may not be painted yet: it is read again for up to ten seconds.
expect_readable() {  # what, window id, least share of dark pixels in per cent
    local summary="" levels dark light readable=no
    for _ in $(seq 10); do
        sleep 1
        summary=$("$shot" "$2" "$work/$1.png") || summary=""
        read -r levels dark light < <(sed 's/[a-z]*=//g' <<< "${summary:-levels=0 dark=0 light=0}")
        [ "$levels" -ge 8 ] && [ "$dark" -ge "$3" ] && [ "$light" -ge 40 ] && readable=yes && break
    done
    echo "$1: ${summary:-not read from the X server}"
    if [ "$readable" = no ]; then
        fail "$1 cannot be read: ${summary:-not read from the X server}"
        cp "$work/$1.png" "${TMPDIR:-/tmp}/low-colour-$1.png" 2> /dev/null
    fi
}

wait_for_exit() {  # pid: its exit code in $code
    for _ in $(seq 100); do kill -0 "$1" 2> /dev/null || break; sleep 0.1; done
    kill "$1" 2> /dev/null
    wait "$1" 2> /dev/null
    code=$?
}

echo "--- without an argument: the short warning, OK ends the program"
(cd "$work" && exec "$program") > "$work/short.log" 2>&1 &
pid=$!
if box=$(window '^Uwaga!$') && [ -n "$box" ]; then
    expect_readable short-warning "$box" 1
    xdotool key Return
    wait_for_exit "$pid"
    [ "$code" = 1 ] || fail "OK ended the program with exit code $code, not 1"
else
    fail "no warning without an argument"
    kill "$pid" 2> /dev/null
fi

echo "--- with an argument: the long warning, Cancel goes on to the main window"
(cd "$work" && exec "$program" --dalej) > "$work/long.log" 2>&1 &
pid=$!
if box=$(window '^Uwaga!$') && [ -n "$box" ]; then
    expect_readable long-warning "$box" 1
    xdotool key Escape
    if main=$(window '^Tarnevik 1.0$') && [ -n "$main" ]; then
        expect_readable main-window "$main" 5
        xdotool key Escape
        if question=$(window '^Nie uciekaj') && [ -n "$question" ]; then
            xdotool key Return
        else
            fail "no exit question"
        fi
    else
        fail "no main window after Cancel"
    fi
    wait_for_exit "$pid"
    [ "$code" = 0 ] || fail "the program ended with exit code $code, not 0"
else
    fail "no warning with an argument"
    kill "$pid" 2> /dev/null
fi
if grep -h "QPainter" "$work/short.log" "$work/long.log" | head -3 | grep .; then
    fail "the toolkit could not paint"
fi

finish

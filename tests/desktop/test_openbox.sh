#!/usr/bin/env bash
# The program under a real window manager (openbox on Xvfb), for what only a window manager shows:
# on every start the exit question opens centred over the main window and Shift+F10 opens the
# caption's menu under the caption (pop-ups placed from the window's true position), the window
# has the icon name and class a task bar and the desktop entry go by.
#   test_openbox.sh <program> [starts]
# The X server takes the first free display number.
set -uo pipefail
program=$(realpath "$1")
starts=${2:-3}
. "$(dirname "$0")/xserver.sh"
start_x_server 1280x1024x24
openbox > "$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

# The geometry of the first visible window whose name matches, as X=, Y=, WIDTH=, HEIGHT=.
find_window() {
    local id
    id=$(wait_for_window "$1")
    [ -n "$id" ] || return 1
    echo "WINDOW=$id"
    xdotool getwindowgeometry --shell "$id" | grep -E '^(X|Y|WIDTH|HEIGHT)='
}

for start in $(seq "$starts"); do
    (cd "$work" && exec "$program") > "$work/program.log" 2>&1 &
    program_pid=$!
    if ! main=$(find_window '^Tarnevik 1.0$'); then
        fail "start $start: no main window"
        kill "$program_pid" 2> /dev/null
        continue
    fi
    eval "$main"
    main_window=$WINDOW mx=$X my=$Y mw=$WIDTH mh=$HEIGHT
    sleep 1
    if [ "$start" = 1 ]; then
        xprop -id "$main_window" _NET_WM_ICON_NAME | grep -q '= "Tarnevik"$' ||
            fail "icon name: $(xprop -id "$main_window" _NET_WM_ICON_NAME)"
        xprop -id "$main_window" WM_CLASS | grep -q '"Tarnevik"$' ||
            fail "window class: $(xprop -id "$main_window" WM_CLASS)"
        # The caption's menu from the keyboard, under the caption's left end.
        xdotool key shift+F10
        sleep 1
        menu=$(xdotool search --onlyvisible --class 'tarnevik' 2> /dev/null | while read -r id; do
            [ "$id" = "$main_window" ] && continue
            xdotool getwindowgeometry --shell "$id" | tr '\n' ' '
            echo
        done | head -1)
        eval "$menu"
        if [ -z "$menu" ] || [ $((X - mx)) -lt 0 ] || [ $((X - mx)) -gt 8 ] ||
            [ $((Y - my)) -lt 18 ] || [ $((Y - my)) -gt 30 ]; then
            fail "start $start: the caption menu opened at ${X:-?},${Y:-?}, not under the caption of the window at $mx,$my"
        fi
        xdotool key Escape
        sleep 0.5
    fi
    xdotool key Escape
    if box=$(find_window '^Nie uciekaj'); then
        eval "$box"
        dx=$(((X + WIDTH / 2) - (mx + mw / 2)))
        dy=$(((Y + HEIGHT / 2) - (my + mh / 2)))
        echo "start $start: window at $mx,$my, question at $X,$Y"
        if [ "${dx#-}" -gt 30 ] || [ "${dy#-}" -gt 40 ]; then
            fail "start $start: the question is ($dx, $dy) away from the window's middle"
            import -window root "$work/../openbox-start-$start.png" 2> /dev/null
        fi
        xdotool key Return
    else
        fail "start $start: no exit question"
    fi
    for _ in $(seq 100); do kill -0 "$program_pid" 2> /dev/null || break; sleep 0.1; done
    kill "$program_pid" 2> /dev/null
    wait "$program_pid" 2> /dev/null
done

finish

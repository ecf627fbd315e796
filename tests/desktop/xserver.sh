# What the desktop tests share, sourced by them: a work folder, failures counted, and an X server
# of their own on the first free display, which goes, with every process the test lists in
# `pids`, when the test ends.
#   . xserver.sh; start_x_server <Xvfb screen, e.g. 1280x1024x24>; …; finish
work=$(mktemp -d)
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

start_x_server() {
    Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
    export DISPLAY=:$(head -1 "$work/display")
}

# The id of the first visible window whose name matches, waiting up to 60 s for one. A search
# that fails (a window of an earlier start going away while it is read) is made again.
wait_for_window() {
    local id deadline=$((SECONDS + 60))
    while :; do
        id=$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# Ends the test: exit code 1 when anything failed.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failure(s)"
        exit 1
    fi
    echo "all good"
}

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

# Ends the test: exit code 1 when anything failed.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failure(s)"
        exit 1
    fi
    echo "all good"
}

#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time (FUZZ_SECONDS, 60 by default) on a
# copy of its seed corpus in tests/fuzz/corpus. A crash, a sanitizer report or a failed check
# fails the run and prints the reproducer. The figures of the run go to build-fuzz/fuzz-results.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
build="$top/build-fuzz"

"$top/scripts/setup.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DTARNEVIK_FUZZ=ON -DTARNEVIK_BENCH=OFF -DBUILD_TESTING=OFF
cmake --build "$build" --target tarnevik_fuzzers -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
results="$build/fuzz-results"
rm -rf "$results"
mkdir -p "$results"
summary="$results/summary.txt"
printf '%-18s %8s %12s %9s %7s %7s  %s\n' target seconds executions exec/s cov ft result \
    >"$summary"

failed=0
for target in fuzz_number fuzz_scan fuzz_columns fuzz_import fuzz_spectrum_text fuzz_fits; do
    work="$results/$target"
    mkdir -p "$work/corpus" "$work/artifacts"
    cp "$top/tests/fuzz/corpus/$target/"* "$work/corpus/"
    echo "== $target: ${seconds} s"
    result=clean
    if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -max_len=16384 -timeout=20 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
        "$work/corpus" >"$work/log" 2>&1; then
        result=FAILED
        failed=1
    fi
    # A target may also leave a reproducer and still end (a timeout or an out-of-memory input).
    if compgen -G "$work/artifacts/*" >/dev/null; then
        result=FAILED
        failed=1
    fi
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log" | tail -n 1)
    cov=$(grep -o 'cov: [0-9]*' "$work/log" | tail -n 1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$work/log" | tail -n 1 | cut -d' ' -f2)
    printf '%-18s %8s %12s %9s %7s %7s  %s\n' "$target" "$seconds" "${executions:-?}" \
        "${rate:-?}" "${cov:-?}" "${ft:-?}" "$result" >>"$summary"
    if [ "$result" != clean ]; then
        echo "-- $target failed; the end of its log:"
        tail -n 60 "$work/log"
        for artifact in "$work/artifacts/"*; do
            [ -e "$artifact" ] || continue
            echo "-- reproducer $(basename "$artifact") ($(stat -c %s "$artifact") bytes);" \
                "run it again with: $build/tests/fuzz/$target $artifact"
            od -A d -c "$artifact" | head -n 40
            echo "-- base64:"
            base64 -w 76 "$artifact" | head -n 40
        done
    fi
done
echo "== fuzzing ($(date -u +%Y-%m-%dT%H:%MZ), $(clang --version | head -n 1))"
cat "$summary"
exit "$failed"

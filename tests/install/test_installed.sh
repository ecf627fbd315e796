#!/usr/bin/env bash
# The program as `cmake --install` lays it out: installed into a temporary DESTDIR under /usr, it
# has every file of the desktop, the desktop files pass their validators, no binary names the
# folders it was built in, and the installed program starts from an empty folder on the installed
# catalogue, prefers a catalog.dat in the folder it starts from, and names the places it looked
# when there is none.
#   test_installed.sh <build folder> <source folder> <probe plugin folder> [full|hydrogenic]
# "hydrogenic": the build has no line list, so its catalogue holds the hydrogen-like spectra only;
# the program is then expected to find no iron lines, and once everything else has passed the
# test ends with exit code 77 (skipped), as painting iron needs the full catalogue.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
probes=$(cd "$3" && pwd)
catalogue=${4:-full}
id=org.tarnevik.Tarnevik
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
expect_line() {  # report file, exact line
    grep -qxF -- "$2" "$1" || fail "$(basename "$1") has no line \"$2\"; it says:$(printf '\n%s' "$(cat "$1")")"
}

DESTDIR="$work/root" cmake --install "$build" --prefix /usr > "$work/install.log"
prefix=$work/root/usr

echo "--- the files"
for file in bin/tarnevik bin/tarnevik-catalog bin/tarnevik-spectrum \
    share/tarnevik/catalog.dat share/tarnevik/help/index.html share/tarnevik/help/topic7.html \
    share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
    share/icons/hicolor/scalable/apps/$id.svg \
    share/man/man1/tarnevik.1.gz share/man/man1/tarnevik-catalog.1.gz \
    share/man/man1/tarnevik-spectrum.1.gz \
    share/man/pl/man1/tarnevik.1.gz share/man/pl/man1/tarnevik-catalog.1.gz \
    share/man/pl/man1/tarnevik-spectrum.1.gz \
    share/doc/tarnevik/copyright share/doc/tarnevik/changelog.gz; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for program in tarnevik tarnevik-catalog tarnevik-spectrum; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
done
cmp -s "$prefix/share/tarnevik/catalog.dat" "$build/share/tarnevik/catalog.dat" ||
    fail "the installed catalogue is not the build's"
for size in 16 32; do  # the same emblem as the program's window icon
    cmp -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" "$source/resources/icon$size.png" ||
        fail "the ${size}-pixel icon is not the program's own"
done
for size in 16 24 32 48 64 128 256; do
    # A PNG's width and height: big-endian, at bytes 16 and 20.
    read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png")
    [ $(((w1 << 24) + (w2 << 16) + (w3 << 8) + w4))x$(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4)) = "${size}x${size}" ] ||
        fail "the ${size}x${size} icon has another size"
done

echo "--- the validators"
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop" || fail "the desktop entry names another icon"
# Docks match the window to its launcher by the window's class, which is the program's name.
grep -qx "StartupWMClass=Tarnevik" "$prefix/share/applications/$id.desktop" || fail "the desktop entry names no window class Tarnevik"
for page in tarnevik tarnevik-catalog tarnevik-spectrum; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man page $page: $warnings"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$prefix/share/man/pl/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "Polish man page $page: $warnings"
done

if [ "${TARNEVIK_PATHS_IN_BINARIES:-none}" = sanitizer-reports ]; then
    echo "--- a sanitized build names its source files for its reports: not searched for folders"
else
    echo "--- no folder of the build machine in the binaries"
    for program in tarnevik tarnevik-catalog tarnevik-spectrum; do
        for folder in "$source" "$build"; do
            if strings -a "$prefix/bin/$program" | grep -F "$folder" >/dev/null; then
                fail "$program holds the path $folder: $(strings -a "$prefix/bin/$program" | grep -F "$folder" | head -3)"
            fi
        done
    done
fi
version=$(sed -n 's/^project(Tarnevik VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ "$("$prefix/bin/tarnevik-catalog" --version)" = "tarnevik-catalog $version" ] ||
    fail "tarnevik-catalog --version says: $("$prefix/bin/tarnevik-catalog" --version 2>&1)"
[ "$("$prefix/bin/tarnevik-spectrum" --version)" = "tarnevik-spectrum $version" ] ||
    fail "tarnevik-spectrum --version says: $("$prefix/bin/tarnevik-spectrum" --version 2>&1)"
printf 'wavelength_nm,intensity\n400,1\n401,2\n402,3\n' > "$work/widmo.csv"
[ "$("$prefix/bin/tarnevik-spectrum" calibrate "$work/widmo.csv" 2>/dev/null | head -n 2)" = \
  "$(printf 'wavelength_nm,intensity\n400.0000,1')" ] || fail "the installed tarnevik-spectrum does not calibrate"

# Starts the installed program in folder $1 on the offscreen platform with the probe, whose
# report goes to $2; the exit code goes to $2.code.
run_installed() {
    local code=0
    (cd "$1" && env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$probes" \
        LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" \
        QT_QPA_GENERIC_PLUGINS="tarnevikprobe:$2" "$prefix/bin/tarnevik") > "$2.log" 2>&1 || code=$?
    echo "$code" > "$2.code"
    [ -f "$2" ] || touch "$2"
    sed 's/^/    /' "$2"
    echo "    (exit code $code)"
}
no_lines=$(printf 'Brak linii do wy\305\233wietlenia przy takim wyborze typu linii i zakresu spektrum.')

echo "--- started from an empty folder: the installed catalogue"
mkdir "$work/empty"
run_installed "$work/empty" "$work/installed"
[ "$(cat "$work/installed.code")" = 0 ] || fail "exit code $(cat "$work/installed.code"): $(cat "$work/installed.log")"
expect_line "$work/installed" "main enabled=1 splash=hidden status=OK."
if [ "$catalogue" = full ]; then
    grep -q '^iron status=OK\. columns=[1-9]' "$work/installed" || fail "iron painted no lines"
else
    expect_line "$work/installed" "iron status=$no_lines columns=0"
fi
grep -q '^box ' "$work/installed" && fail "a box was shown: $(grep '^box ' "$work/installed")"
[ -z "$(ls -A "$work/empty")" ] || fail "the program wrote into the folder it started in: $(ls -A "$work/empty")"

echo "--- started from a folder with a catalog.dat of its own: that one is read"
mkdir "$work/own"
"$prefix/bin/tarnevik-catalog" --hydrogenic "$work/own/catalog.dat" > /dev/null
run_installed "$work/own" "$work/own-report"
[ "$(cat "$work/own-report.code")" = 0 ] || fail "exit code $(cat "$work/own-report.code"): $(cat "$work/own-report.log")"
expect_line "$work/own-report" "main enabled=1 splash=hidden status=OK."
expect_line "$work/own-report" "iron status=$no_lines columns=0"

echo "--- no catalogue anywhere: the GetLastError box names the places looked"
rm "$prefix/share/tarnevik/catalog.dat"
run_installed "$work/empty" "$work/missing"
[ "$(cat "$work/missing.code")" = 1 ] || fail "exit code $(cat "$work/missing.code"), not 1"
expect_line "$work/missing" "box GetLastError: No such file or directory\\nSzukano pliku z danymi: $work/empty/catalog.dat, $prefix/share/tarnevik/catalog.dat"
grep -q '^main ' "$work/missing" && fail "the main window was shown"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
if [ "$catalogue" != full ]; then
    echo "all good on the hydrogen-like catalogue; skipped: iron painted from the full catalogue" \
        "(no line list in this build: configure with TARNEVIK_LINES=/path/to/lines.csv)"
    exit 77
fi
echo "all good"

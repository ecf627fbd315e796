#!/usr/bin/env bash
# The Debian package, as a user gets it: an optimised build of the program in a folder of its own,
# `cpack -G DEB`, and then the package's name, fields and files, the binaries in it, and lintian.
#   test_package.sh <source folder> <package build folder> <line list>
# CMAKE_CXX_COMPILER_LAUNCHER in the environment (e.g. ccache) is passed on to the build. The
# package is made only with a line list; without one (an empty third argument) the test ends with
# exit code 77, skipped.
set -euo pipefail
# With pipefail a `grep -q` that stops reading at its first match can fail the writer of its pipe
# (SIGPIPE): in pipelines the checks read everything and throw the output away instead.
source=$(cd "$1" && pwd)
mkdir -p "$2"
build=$(cd "$2" && pwd)
lines=${3:-}
if [ -z "$lines" ]; then
    echo "skipped: no line list in this build, and Tarnevik is packaged only with one" \
        "(configure with TARNEVIK_LINES=/path/to/lines.csv)"
    exit 77
fi
id=org.tarnevik.Tarnevik
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

launcher=()
[ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER")
# The package names whoever builds it as its maintainer; this test builds it as a made-up tester.
export DEBFULLNAME="Tarnevik package test" DEBEMAIL="package-test@example.org"
unset TARNEVIK_MAINTAINER
echo "--- building in $build"
env -u TARNEVIK_LINES cmake -S "$source" -B "$build" -DTARNEVIK_MAINTAINER= -DCMAKE_BUILD_TYPE=Release -DTARNEVIK_LINES="$lines" \
    -DBUILD_TESTING=OFF -DTARNEVIK_BENCH=OFF -DTARNEVIK_SANITIZE=OFF "${launcher[@]}" > "$build/configure.log"
cmake --build "$build" -j "$(nproc)" > "$build/build.log" || { tail -40 "$build/build.log"; exit 1; }
rm -f "$build"/tarnevik_*.deb
(cd "$build" && cpack -G DEB > cpack.log) || { cat "$build/cpack.log"; exit 1; }

version=$(sed -n 's/^project(Tarnevik VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
arch=$(dpkg --print-architecture)
deb=$build/tarnevik_${version}_$arch.deb
[ -f "$deb" ] || { fail "no $(basename "$deb"): $(ls "$build"/*.deb 2>&1)"; exit 1; }
echo "--- $(basename "$deb")"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tarnevik ] || fail "Package: $(field Package)"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
# Every address the package names must exist: the maintainer is whoever built it, and there is no
# web site to name yet.
[ "$(field Maintainer)" = "$DEBFULLNAME <$DEBEMAIL>" ] || fail "Maintainer: $(field Maintainer)"
[ -z "$(field Homepage)" ] || fail "Homepage: $(field Homepage)"
depends=$(field Depends)
packages=$(tr ',' '\n' <<< "$depends" | awk '{print $1}')
for needed in fonts-liberation qt6-translations-l10n qt6-image-formats-plugins gstreamer1.0-plugins-good libqt6multimedia6 libqt6widgets6 libqt6gui6 libqt6core6 libcfitsio10 libc6 libstdc++6; do
    grep -qxF "$needed" <<< "$packages" || fail "Depends lacks $needed: $depends"
done
grep -q 'libasan\|libubsan' <<< "$depends" && fail "Depends names a sanitizer: $depends"

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for file in /usr/bin/tarnevik /usr/bin/tarnevik-catalog /usr/bin/tarnevik-spectrum \
    /usr/share/tarnevik/catalog.dat /usr/share/tarnevik/help/index.html \
    /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
    /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
    /usr/share/icons/hicolor/scalable/apps/$id.svg \
    /usr/share/man/man1/tarnevik.1.gz /usr/share/man/man1/tarnevik-catalog.1.gz \
    /usr/share/man/man1/tarnevik-spectrum.1.gz \
    /usr/share/man/pl/man1/tarnevik.1.gz /usr/share/man/pl/man1/tarnevik-catalog.1.gz \
    /usr/share/man/pl/man1/tarnevik-spectrum.1.gz \
    /usr/share/doc/tarnevik/copyright /usr/share/doc/tarnevik/changelog.gz; do
    grep -qxF "$file" <<< "$contents" || fail "the package lacks $file"
done
# Owned by root, and nothing outside /usr.
dpkg-deb --contents "$deb" | awk '$2 != "root/root" {print}' | grep . >/dev/null && fail "files not owned by root"
grep -v '^/usr\(/\|$\)' <<< "$contents" | grep -v '^/$' >/dev/null && fail "files outside /usr: $(grep -v '^/usr' <<< "$contents")"

echo "--- the files in it"
unpacked=$build/unpacked
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
cmp -s "$unpacked/usr/share/tarnevik/catalog.dat" "$build/share/tarnevik/catalog.dat" || fail "the packaged catalogue is not the build's"
rows=$(grep -c '[^[:space:]]' "$lines")
rows=$((rows - 1))  # the header
[ "$(stat -c %s "$unpacked/usr/share/tarnevik/catalog.dat")" = $((rows * 60)) ] ||
    fail "the packaged catalogue does not hold the $rows lines of the list"
for program in tarnevik tarnevik-catalog tarnevik-spectrum; do
    for folder in "$source" "$build"; do
        strings -a "$unpacked/usr/bin/$program" | grep -F "$folder" >/dev/null && fail "$program holds the path $folder"
    done
done
[ "$("$unpacked/usr/bin/tarnevik-catalog" --version)" = "tarnevik-catalog $version" ] || fail "tarnevik-catalog --version"
desktop-file-validate "$unpacked/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -q '<url\|https\?://' "$unpacked/usr/share/metainfo/$id.metainfo.xml" && fail "the metainfo names a web address"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"

echo "--- lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" > "$build/lintian.log" 2>&1 || fail "lintian: errors"
cat "$build/lintian.log"
grep -q '^E: ' "$build/lintian.log" && fail "lintian reports errors"
# The hardening Debian builds with: no hardening tag even in the pedantic run, and the binaries'
# relocations read-only and bound at start.
lintian --pedantic --display-info --tag-display-limit 0 "$deb" > "$build/lintian-pedantic.log" 2>&1 || true
grep 'hardening-' "$build/lintian-pedantic.log" && fail "lintian reports missing hardening"
for program in tarnevik tarnevik-catalog; do
    headers=$(readelf -lW "$unpacked/usr/bin/$program")
    dynamic=$(readelf -dW "$unpacked/usr/bin/$program")
    grep -q 'GNU_RELRO' <<< "$headers" || fail "$program: no relro"
    grep -q 'BIND_NOW\|FLAGS.*NOW' <<< "$dynamic" || fail "$program: not bound at start (-z now)"
    symbols=$(nm -D "$unpacked/usr/bin/$program")
    grep -v '__stack_chk_fail' <<< "$symbols" | grep '__[a-z_]*_chk@' >/dev/null || fail "$program: no fortified calls"
done

# The change log is signed by the maintainer; without one no package is made.
zcat "$unpacked/usr/share/doc/tarnevik/changelog.gz" | grep -F -- " -- $DEBFULLNAME <$DEBEMAIL>  " >/dev/null ||
    fail "the change log is not signed by the maintainer"
echo "--- without a maintainer"
env -u TARNEVIK_LINES -u DEBEMAIL -u DEBFULLNAME cmake -S "$source" -B "$build" -DTARNEVIK_MAINTAINER= > "$build/configure-nobody.log"
if (cd "$build" && env -u DEBEMAIL -u DEBFULLNAME cpack -G DEB > cpack-nobody.log 2>&1); then
    fail "a package was made without a maintainer"
fi
grep -q 'The package needs a maintainer' "$build/cpack-nobody.log" || fail "cpack without a maintainer: $(tail -5 "$build/cpack-nobody.log")"
# Setting the names afterwards is not enough: the message says to configure again.
grep -q 'configure again' "$build/cpack-nobody.log" || fail "cpack without a maintainer does not say to configure again"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "all good"

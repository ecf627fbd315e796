#!/usr/bin/env bash
# Installs what Tarnevik needs to build, test and run on Debian 12, if anything is missing.
set -euo pipefail

packages=(
    build-essential cmake
    qt6-base-dev qt6-svg-dev qt6-translations-l10n qt6-image-formats-plugins libgl-dev
    libcfitsio-dev pkg-config libxcb1-dev
    qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-liberation clang-format
    clang libclang-rt-dev
    desktop-file-utils appstream lintian man-db dpkg-dev binutils
    python3
    poppler-utils
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"

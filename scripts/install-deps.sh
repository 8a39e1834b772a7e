#!/usr/bin/env bash
# Installs the Debian packages the game, its asset generator and its tests need (run as root).
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libmpg123-dev # the engine quiets the MP3 decoders SDL_mixer makes with it
    libtinyxml2-dev zlib1g-dev libfontconfig-dev fonts-wqy-microhei
    libcairo2-dev libpango1.0-dev libpng-dev libjpeg-dev libmp3lame-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    xdg-utils # the store page opens in the browser through xdg-open
    clang lld libclang-rt-14-dev clang-format-14
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

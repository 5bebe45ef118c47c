#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Only missing packages are installed, so running it twice is harmless.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git python3 ccache
    qt6-base-dev qt6-base-dev-tools
    libqt6svg6
    qt6-translations-l10n
    libbenchmark-dev
    clang libclang-rt-14-dev llvm
    libpoppler-qt6-dev poppler-utils
    libmupdf-dev mupdf-tools libmujs-dev libgumbo-dev libopenjp2-7-dev libjbig2dec0-dev
    libjpeg-dev libfreetype-dev libharfbuzz-dev
    ofx
    libsodium-dev libzip-dev openssl
    desktop-file-utils appstream shared-mime-info libxml2-utils groff-base bash-completion librsvg2-bin
    dpkg-dev lintian
    xvfb imagemagick x11-utils fonts-dejavu-core
    locales
)

# Locales the tests run under (some tests run once per locale).
test_locales=(en_US.UTF-8 de_DE.UTF-8 sv_SE.UTF-8)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Generates only the locales that `locale -a` lacks (it lists en_US.UTF-8 as en_US.utf8).
missing_locales=()
for l in "${test_locales[@]}"; do
    if ! locale -a 2>/dev/null | grep -qix "${l%%.*}.utf8"; then
        missing_locales+=("$l")
    fi
done
if [ ${#missing_locales[@]} -gt 0 ]; then
    echo "Generating locales: ${missing_locales[*]}"
    for l in "${missing_locales[@]}"; do
        if grep -q "^# *${l} UTF-8" /etc/locale.gen; then
            $SUDO sed -i "s/^# *${l} UTF-8/${l} UTF-8/" /etc/locale.gen
        elif ! grep -q "^${l} UTF-8" /etc/locale.gen; then
            echo "${l} UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
        fi
    done
    $SUDO locale-gen >/dev/null
fi

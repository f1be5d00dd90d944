#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need.
set -euo pipefail
PACOTES=(
  build-essential cmake ninja-build ccache lld pkg-config git locales clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  qt6-translations-l10n
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libzip-dev libdeflate-dev libpugixml-dev libfreexl-dev libgeographiclib-dev libfreetype-dev
  fonts-liberation xvfb xauth
  libreoffice-writer-nogui
  libreoffice-calc-nogui
  python3-ezdxf
  libqpdf-dev qpdf
  poppler-utils libpoppler-qt6-dev
  libqt6sql6-sqlite
)
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
faltam=()
for p in "${PACOTES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
if [ ${#faltam[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${faltam[@]}"
fi
# The tests run under pt_BR.UTF-8 as well as C.
if ! locale -a 2>/dev/null | grep -qi '^pt_BR\.utf-\?8$'; then
  $SUDO sed -i 's/^# *pt_BR.UTF-8 UTF-8/pt_BR.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^pt_BR.UTF-8 UTF-8' /etc/locale.gen || echo 'pt_BR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen
fi

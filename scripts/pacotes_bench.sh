#!/usr/bin/env bash
# Installs the Debian packages only the benchmarks use (the C++ DXF reader they compare with).
set -euo pipefail
PACOTES=(libdxflib-dev)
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

#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs every test.
set -euo pipefail
RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="${KELDARA_BUILD:-$RAIZ/build}"
bash "$RAIZ/scripts/pacotes.sh"
bash "$RAIZ/scripts/compilar.sh" -DKELDARA_TESTS=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" --timeout 300

#!/usr/bin/env bash
# Configures and builds every program (Tarvo, Ostrim, Prancheta, geooffice-server) into
# $KELDARA_BUILD (default build/ in the checkout); $KELDARA_ALVOS, when set, names the only
# targets to build.
set -euo pipefail
RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="${KELDARA_BUILD:-$RAIZ/build}"
# ccache hits from any checkout folder (CI clones elsewhere).
export CCACHE_BASEDIR="$RAIZ"
export CCACHE_NOHASHDIR=1
cmake -S "$RAIZ" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
if [ -n "${KELDARA_ALVOS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$BUILD" -j "$(nproc)" --target $KELDARA_ALVOS
else
  cmake --build "$BUILD" -j "$(nproc)"
fi

#!/usr/bin/env bash
# Configures and builds into $KELDARA_BUILD (default build/ in the checkout). Sourced by the others.
set -euo pipefail
RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="${KELDARA_BUILD:-$RAIZ/build}"
# ccache hits from any checkout folder (CI clones elsewhere).
export CCACHE_BASEDIR="$RAIZ"
export CCACHE_NOHASHDIR=1
cmake -S "$RAIZ" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$BUILD" -j "$(nproc)"

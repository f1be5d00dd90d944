#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the test run).
set -euo pipefail
RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="${KELDARA_BUILD_BENCH:-$RAIZ/build-bench}"
bash "$RAIZ/scripts/pacotes.sh"
bash "$RAIZ/scripts/pacotes_bench.sh"
KELDARA_BUILD="$BUILD" bash "$RAIZ/scripts/compilar.sh" -DCMAKE_BUILD_TYPE=Release -DKELDARA_BENCH=ON
for b in $(find "$BUILD/bench" -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $(basename "$b")"
  "$b" "$@"
done

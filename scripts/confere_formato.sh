#!/usr/bin/env bash
# Fails, naming the files, when a C++ source of the tree differs from the repository's .clang-format.
set -euo pipefail
RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$RAIZ"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  lista() { git ls-files -co --exclude-standard -z '*.h' '*.cpp'; }
else
  lista() { find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0; }
fi
saida=$(lista | xargs -0 -r -P "$(nproc)" -n 16 clang-format --dry-run 2>&1 || true)
fora=$(printf '%s\n' "$saida" | grep -oE '^[^:]+\.(h|cpp):[0-9]+:[0-9]+: (warning|error)' | cut -d: -f1 | sort -u || true)
if [ -n "$fora" ]; then
  echo "Fora do formato (clang-format -i corrige):"
  printf '  %s\n' $fora
  exit 1
fi
echo "$(lista | tr -cd '\0' | wc -c) arquivos no formato"

#!/usr/bin/env bash
# Fails, naming the lines, when a grid cell of the programs' code is read or written by a literal
# column number: every grid's columns are named once, in its column table.
set -euo pipefail
RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$RAIZ"
pastas=(app areas cad common documents geodesy import ostrim platform projeto registros substitutos)
linhas=$(grep -rnE '\.(texto|defineTexto)\([^,()]+(\([^()]*\))?, *[0-9]+[,)]' --include='*.cpp' --include='*.h' \
  "${pastas[@]}" || true)
if [ -n "$linhas" ]; then
  echo "Coluna de grade por número (use a tabela de colunas da grade):"
  printf '  %s\n' "$linhas"
  exit 1
fi
echo "nenhuma coluna de grade por número"

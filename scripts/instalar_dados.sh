#!/usr/bin/env bash
# Copies the default data of data/ (line types, wmm.cof, the block drawings, the sheet formats) into
# the base folder. A file the user already has is never overwritten.
set -euo pipefail
RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BASE="${KELDARA_DIR:-$HOME/keldara}"
mkdir -p "$BASE" "$HOME/Projetos_Geo"
if [ -d "$RAIZ/data" ]; then
  (cd "$RAIZ/data" && find . -type d -exec mkdir -p "$BASE/{}" \;)
  (cd "$RAIZ/data" && find . -type f ! -name README.md -print0) |
    while IFS= read -r -d '' f; do
      [ -e "$BASE/$f" ] || install -m 644 "$RAIZ/data/$f" "$BASE/$f"
    done
fi
echo "Dados padrão em $BASE"

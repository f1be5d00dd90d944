#!/usr/bin/env bash
# Installs what the programs need, builds them, installs the default data and starts them:
# the CAD program first, then Tarvo. Ostrim (started by Tarvo) and geooffice-server (the
# survey-office stand-in, started by the user: geooffice-server --pasta <projects>) are built too.
set -euo pipefail
RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="${KELDARA_BUILD:-$RAIZ/build}"
bash "$RAIZ/scripts/pacotes.sh"
# Only the programs: the tests are built by the test command.
KELDARA_ALVOS="Prancheta Tarvo Ostrim geooffice-server" bash "$RAIZ/scripts/compilar.sh"
bash "$RAIZ/scripts/instalar_dados.sh"
# Windows are placed by the programs themselves: X11 (XWayland under a Wayland desktop).
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -n "${DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=xcb
fi
prancheta=$(find "$BUILD" -type f -name Prancheta -perm -u+x | head -n 1)
tarvo=$(find "$BUILD" -type f -name Tarvo -perm -u+x | head -n 1)
ostrim=$(find "$BUILD" -type f -name Ostrim -perm -u+x | head -n 1)
BASE="${KELDARA_DIR:-$HOME/keldara}"
# Tarvo runs Ostrim from the base folder (c:\keldara\ostrim.exe); a file the user put there stays
if [ -n "$ostrim" ] && { [ -L "$BASE/Ostrim" ] || [ ! -e "$BASE/Ostrim" ]; }; then
  ln -sfn "$ostrim" "$BASE/Ostrim"
fi
if [ -n "$prancheta" ]; then
  "$prancheta" &
  sleep 1
fi
if [ -n "$tarvo" ]; then
  exec "$tarvo" "$@"
fi
[ -n "$prancheta" ] && wait

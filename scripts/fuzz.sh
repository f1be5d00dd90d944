#!/usr/bin/env bash
# Fuzzes every reader with libFuzzer under AddressSanitizer and UBSan, outside the default build:
# builds the tree with clang into build-fuzz/ (KELDARA_FUZZ=ON), makes the seed inputs (the
# fixtures of each format and small files of our own writers) and runs each target for a number
# of inputs. A crash, a sanitizer report, a memory blow-up, an input over 5 s, an exception other
# than our Erro, a saved file our reader refuses or reads back changed is a fault; the input is
# kept in build-fuzz/falhas/<target>/ with the reason beside it (<file>.txt).
#
# Usage: scripts/fuzz.sh [-n INPUTS] [-a TARGET]... [-s SEED] [-j JOBS] [--sem-compilar]
#   -n INPUTS    inputs tried per target (default 5000)
#   -s SEED      first random seed of libFuzzer (default 1): the same seed repeats a run
#   -a TARGET    only this target (repeatable): tabela configuracao projeto dxf docx modelo_wmm
#                expressao_lisp quadros_cbor rtf gnss_solutions texto_usuario topcon ezsurv xlsx xls
#                saida_xls
#   -j JOBS      parallel compile jobs (default 4)
#   --sem-compilar  use the targets already built
# Replay one input: build-fuzz/fuzz/fuzz_<target> build-fuzz/falhas/<target>/<file>
# Exit status 1 when any target found a fault.
set -euo pipefail
RAIZ=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="${KELDARA_BUILD_FUZZ:-$RAIZ/build-fuzz}"
TODOS=(tabela configuracao projeto dxf docx modelo_wmm expressao_lisp quadros_cbor rtf gnss_solutions texto_usuario topcon ezsurv xlsx xls saida_xls)
ENTRADAS=5000
JOBS=4
SEMENTE=1
COMPILA=1
ALVOS=()
while [ $# -gt 0 ]; do
  case "$1" in
    -n) ENTRADAS="$2"; shift 2 ;;
    -a) ALVOS+=("$2"); shift 2 ;;
    -s) SEMENTE="$2"; shift 2 ;;
    -j) JOBS="$2"; shift 2 ;;
    --sem-compilar) COMPILA=0; shift ;;
    -h|--help) awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "${BASH_SOURCE[0]}"; exit 0 ;;
    *) echo "opção desconhecida: $1" >&2; exit 2 ;;
  esac
done
[ ${#ALVOS[@]} -gt 0 ] || ALVOS=("${TODOS[@]}")
for a in "${ALVOS[@]}"; do
  [[ " ${TODOS[*]} " == *" $a "* ]] || { echo "alvo desconhecido: $a" >&2; exit 2; }
done

# Largest input per target: room for deep nesting and long runs of records. Memory is bounded by
# libFuzzer (2 GB resident, 512 MB in one allocation), since ASan's shadow memory rules out ulimit -v.
declare -A MAIOR=(
  [tabela]=65536 [configuracao]=65536 [projeto]=262144 [dxf]=262144
  [docx]=524288 [modelo_wmm]=65536 [expressao_lisp]=262144 [quadros_cbor]=65536
  [rtf]=262144 [gnss_solutions]=262144 [texto_usuario]=65536 [topcon]=262144 [ezsurv]=262144 [xlsx]=524288 [xls]=262144
  [saida_xls]=262144)

if [ "$COMPILA" = 1 ]; then
  bash "$RAIZ/scripts/pacotes.sh"
  # libFuzzer and the sanitizer runtimes come with clang's compiler-rt.
  if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
  faltam=()
  for p in clang-14 libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
  done
  if [ ${#faltam[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    $SUDO apt-get install -y --no-install-recommends "${faltam[@]}"
  fi
  export CCACHE_BASEDIR="$RAIZ" CCACHE_NOHASHDIR=1
  # Every library the readers live in is instrumented; only the targets link libFuzzer itself.
  cmake -S "$RAIZ" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELDARA_TESTS=OFF -DKELDARA_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" >/dev/null
  cmake --build "$BUILD" -j "$JOBS" --target fuzz_sementes "${ALVOS[@]/#/fuzz_}"
fi

export QT_QPA_PLATFORM=offscreen
# Sanitizer reports with symbols; a leak of the readers is a fault as well.
export ASAN_OPTIONS="${ASAN_OPTIONS:-symbolize=1:detect_stack_use_after_return=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Seeds: made fresh on every run.
SEMENTES="$BUILD/sementes"
rm -rf "$SEMENTES"
"$BUILD/fuzz/fuzz_sementes" "$SEMENTES" "$RAIZ" 2>/dev/null
if python3 -c 'import ezdxf' 2>/dev/null; then
  for v in R2000 R2018; do
    python3 "$RAIZ/tests/prancheta/ezdxf/gera_desenho.py" "$SEMENTES/dxf/ezdxf_$v.dxf" "$v"
  done
fi

# The reason of a libFuzzer artifact: the sanitizer's summary and the first frame in our code.
anota_artefatos() {
  local log="$1"
  awk -v raiz="$RAIZ/" '
    / runtime error: / && !resumo { resumo = $0 }
    /^SUMMARY: / && !resumo { resumo = $0 }
    /ERROR: libFuzzer: / && !resumo { sub(/^==[0-9]+== ?/, ""); resumo = $0 }
    /^ +#[0-9]+ 0x/ && !quadro && match($0, " " raiz "[^ ]*[.](cpp|h):[0-9]+") && !match($0, "/fuzz/(fuzz_|alvo_fuzz)") {
      quadro = $0; sub(/^ +/, "", quadro)
    }
    /Test unit written to / {
      arquivo = $NF
      print resumo > (arquivo ".txt")
      if (quadro) print "  " quadro >> (arquivo ".txt")
      close(arquivo ".txt")
      resumo = ""; quadro = ""
    }' "$log"
}

conta() { find "$1" -maxdepth 1 -type f -name "$2" ! -name '*.txt' 2>/dev/null | wc -l; }

declare -A TENTADAS
falhou=0
for alvo in "${ALVOS[@]}"; do
  binario="$BUILD/fuzz/fuzz_$alvo"
  corpus="$BUILD/corpus/$alvo"
  falhas="$BUILD/falhas/$alvo"
  logs="$BUILD/logs/$alvo"
  export KELDARA_FUZZ_TMP="$BUILD/tmp/$alvo"
  export KELDARA_FUZZ_FALHAS="$falhas"
  rm -rf "$corpus" "$falhas" "$logs" "$KELDARA_FUZZ_TMP"
  mkdir -p "$corpus" "$falhas" "$logs"
  # corpus files are named by their SHA-1, as libFuzzer names those it adds
  for s in "$SEMENTES/$alvo"/*; do
    cp "$s" "$corpus/$(sha1sum "$s" | cut -d' ' -f1)"
  done
  feitas=0
  rodada=0
  paradas=0
  echo "== $alvo: $ENTRADAS entradas"
  # libFuzzer stops at the first crash: each round goes on from the corpus grown so far.
  while [ "$feitas" -lt "$ENTRADAS" ] && [ "$paradas" -lt 3 ]; do
    restam=$((ENTRADAS - feitas))
    nocorpus=$(find "$corpus" -type f | wc -l)
    log="$logs/rodada$rodada.log"
    # The watchdog of the whole round stands behind libFuzzer's own 5 s limit per input. The
    # replay of the corpus counts among the runs, and may take more runs than it has files.
    timeout --kill-after=30 $((restam * 6 + 600)) "$binario" \
      -runs=$((restam + 2 * nocorpus + 10)) -seed=$((SEMENTE + rodada)) -timeout=5 \
      -rss_limit_mb=2048 -malloc_limit_mb=512 -max_len="${MAIOR[$alvo]}" \
      -dict="$RAIZ/fuzz/dicionarios/$alvo.dict" -artifact_prefix="$falhas/" \
      -print_final_stats=1 "$corpus" >"$log" 2>&1 || true
    anota_artefatos "$log"
    executadas=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    iniciais=$(sed -n 's/^#\([0-9]*\)[[:space:]]*INITED.*/\1/p' "$log" | tail -1)
    executadas=${executadas:-0}
    if [ "$rodada" -eq 0 ]; then
      novas=$executadas
    elif [ -n "$iniciais" ]; then
      novas=$((executadas - iniciais))
    else
      novas=0 # fell while replaying the corpus
    fi
    [ "$novas" -lt 0 ] && novas=0
    # An input of the corpus that fell on replay leaves it, so the next round can start.
    artefato=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
    if [ -n "$artefato" ]; then
      rm -f "$corpus/$(basename "$artefato" | sed 's/^[a-z-]*-//')"
    fi
    if [ "$novas" -eq 0 ]; then paradas=$((paradas + 1)); else paradas=0; fi
    feitas=$((feitas + novas))
    rodada=$((rodada + 1))
  done
  TENTADAS[$alvo]=$feitas
done

echo
printf '%-15s %9s %8s %8s %12s %8s %10s %9s\n' alvo entradas quebras memória "travadas>5s" impuros recusados alterados
for alvo in "${ALVOS[@]}"; do
  f="$BUILD/falhas/$alvo"
  quebras=$(( $(conta "$f" 'crash-*') + $(conta "$f" 'leak-*') ))
  memoria=$(conta "$f" 'oom-*')
  travadas=$(conta "$f" 'timeout-*')
  impuros=$(conta "$f" 'unclean-*')
  recusados=$(conta "$f" 'reread-*')
  alterados=$(conta "$f" 'changed-*')
  printf '%-15s %9s %8s %8s %12s %8s %10s %9s\n' "$alvo" "${TENTADAS[$alvo]}" "$quebras" "$memoria" "$travadas" \
    "$impuros" "$recusados" "$alterados"
  [ $((quebras + memoria + travadas + impuros + recusados + alterados)) -eq 0 ] || falhou=1
done
echo
echo "impuros: exceção que não é Erro ou resultado inválido; recusados: arquivo gravado recusado na releitura;"
echo "alterados: relido com outros valores. Entradas e motivos em $BUILD/falhas/<alvo>/."
exit "$falhou"

"""Whole-process measurements of the file layers and of the automation link, in paired runs.

    /usr/bin/python3 bench/medida/mede.py <pasta de build> [--execucoes 5] [--pasta /tmp/x]
                                          [--so dxf,projeto,tabela,automacao] [--referencia <build>]

Each pair runs our process and its reference back to back, both cold (a fresh process each); the
ratio of each pair is the figure, printed as min/median/max over the pairs, with peak memory
(maximum resident set from /usr/bin/time -v) against the input file's size. The DXF row also
compares both warm (the fastest of repeated runs inside one process), so that the two ways are
never mixed. References: ezdxf loading and saving the drawing; dxflib's reader walking it (the C++
peer of our load, which builds the whole model); a process that only reads the
project's bytes; one that decodes the table's lines and splits them into cells without a grid
(--referencia takes them from another build, so two versions are compared with the same ones).
The automation row times property reads from a running Prancheta and a bare Unix-socket echo of
the same frame sizes in one process, round after round (the CPU and context switches each end
spends per call beside them), once as the scheduler places the processes and once with each end
held on a CPU of its own, and counts the system calls per call on each end with strace.
Build with -DCMAKE_BUILD_TYPE=Release -DKELDARA_BENCH=ON.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

AQUI = os.path.dirname(os.path.abspath(__file__))


def roda(cmd, **kw):
    """Wall seconds, peak resident MiB, output and CPU seconds (user + system) of one whole process."""
    t = time.perf_counter()
    r = subprocess.run(["/usr/bin/time", "-v"] + cmd, capture_output=True, text=True, **kw)
    dt = time.perf_counter() - t
    if r.returncode != 0:
        sys.exit(f"falhou: {' '.join(cmd)}\n{r.stdout}{r.stderr}")
    pico = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", r.stderr).group(1)) / 1024
    cpu = sum(float(re.search(rf"{k} time \(seconds\): ([\d.]+)", r.stderr).group(1)) for k in ("User", "System"))
    return dt, pico, r.stdout, cpu


def resumo(valores, fmt="{:.2f}"):
    return "/".join(fmt.format(v) for v in (min(valores), statistics.median(valores), max(valores)))


def pares(n, nosso, referencia):
    """n pairs, the reference first in odd pairs, ours first in even ones."""
    a, b = [], []
    for i in range(n):
        if i % 2:
            a.append(roda(nosso))
            b.append(roda(referencia))
        else:
            b.append(roda(referencia))
            a.append(roda(nosso))
    return a, b


def linha_arquivo(titulo, arquivo, nosso, referencia, nome_ref, n, limite_pico, meta=""):
    mb = os.path.getsize(arquivo) / 2**20
    a, b = pares(n, nosso, referencia)
    def razoes(k):
        return [y[k] / x[k] if nome_ref == "ezdxf" else x[k] / y[k] for x, y in zip(a, b)]

    picos = [x[1] for x in a]
    print(f"\n{titulo} ({mb:.1f} MiB, {n} pares, min/mediana/max)")
    for nome, v in (("nosso", a), (nome_ref, b)):
        print(f"  {nome:<12} s {resumo([x[0] for x in v], '{:.3f}')}  CPU s {resumo([x[3] for x in v], '{:.3f}')}"
              f"  pico MiB {resumo([x[1] for x in v], '{:.0f}')}")
    # CPU time (user + system) moves less than the wall clock on a busy machine
    if nome_ref == "ezdxf":
        print(f"  vezes mais rápido que ezdxf (frio, o que se julga): relógio {resumo(razoes(0))}, CPU {resumo(razoes(3))}"
              " (meta ≥ 10×)")
    else:
        print(f"  vezes o tempo de '{nome_ref}': relógio {resumo(razoes(0))}, CPU {resumo(razoes(3))}{meta}")
    print(f"  pico / tamanho do arquivo: {resumo([p / mb for p in picos])} (meta ≤ {limite_pico}×)")


def gera(build, tarefa, arquivo):
    if not os.path.exists(arquivo):
        roda([os.path.join(build, "bench/medida/medida_arquivos"), tarefa, arquivo])


def chamadas_ao_sistema(arq):
    """Calls of each system call in an `strace -c` summary."""
    r = {}
    for linha in open(arq):
        campos = linha.split()
        # % time, seconds, usecs/call, calls, [errors,] name
        if len(campos) >= 5 and campos[3].isdigit() and campos[-1] != "total":
            r[campos[-1]] = r.get(campos[-1], 0) + int(campos[3])
    return r


def automacao(build, pasta, n):
    prancheta = os.path.join(build, "prancheta/Prancheta")
    medida = os.path.join(build, "bench/medida/medida_automacao")
    sock = os.path.join(tempfile.mkdtemp(dir=pasta), "cad.sock")  # a private folder, as the server asks
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    p = subprocess.Popen([prancheta, "--soquete", sock], stdout=subprocess.PIPE, text=True, env=env)
    try:
        while "pronta" not in (linha := p.stdout.readline()):
            if not linha:
                sys.exit("o Prancheta não iniciou")
        # our calls and the bare echo in one process, round after round, the order switched each time;
        # then again with each end held on a CPU of its own (the same two for both), which takes the
        # scheduler's placement out of the comparison
        cpus = sorted(os.sched_getaffinity(0))
        fixas = [[str(cpus[-2]), str(cpus[-1])]] if len(cpus) >= 2 else []
        for extra in [[]] + fixas:
            saida = subprocess.run([medida, "par", sock, "50000", str(n)] + extra, capture_output=True,
                                   text=True, check=True).stdout
            print(f"\nchamada de automação (leitura de propriedade) e eco simples, {n} rodadas no mesmo processo")
            for linha in saida.splitlines():
                print("  " + linha)

        # system calls per call on each end: strace while the client makes k calls, for two values of
        # k, so that the start of the process and of the connection cancel out
        def conta(k):
            srv = os.path.join(pasta, f"servidor-{k}.strace")
            cli = os.path.join(pasta, f"cliente-{k}.strace")
            s = subprocess.Popen(["strace", "-f", "-c", "-o", srv, "-p", str(p.pid)], stderr=subprocess.DEVNULL)
            time.sleep(0.5)
            subprocess.run(["strace", "-f", "-c", "-o", cli, medida, "chamadas", sock, str(k)],
                           capture_output=True, check=True)
            s.send_signal(2)
            s.wait()
            return chamadas_ao_sistema(srv), chamadas_ao_sistema(cli)

        k1, k2 = 2000, 22000
        (s1, c1), (s2, c2) = conta(k1), conta(k2)
        for nome, a, b in (("servidor", s1, s2), ("cliente", c1, c2)):
            por = {c: (b.get(c, 0) - a.get(c, 0)) / (k2 - k1) for c in set(a) | set(b)}
            partes = ", ".join(f"{c} {v:.2f}" for c, v in sorted(por.items(), key=lambda x: -x[1]) if v >= 0.01)
            print(f"  chamadas ao sistema por chamada, {nome}: {sum(por.values()):.2f} ({partes})")
    finally:
        p.kill()
        p.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--execucoes", type=int, default=5)
    ap.add_argument("--pasta", default=os.path.join(tempfile.gettempdir(), "keldara-medida"))
    ap.add_argument("--so", default="dxf,projeto,tabela,automacao")
    # the reference processes of another build (the same ones when comparing two versions)
    ap.add_argument("--referencia", help="pasta de build dos processos de referência")
    a = ap.parse_args()
    build = os.path.abspath(a.build)
    os.makedirs(a.pasta, exist_ok=True)
    med = os.path.join(build, "bench/medida/medida_arquivos")
    ref = os.path.join(os.path.abspath(a.referencia or build), "bench/medida/medida_arquivos")
    so = a.so.split(",")
    n = a.execucoes

    if "dxf" in so:
        dxf = os.path.join(a.pasta, "pontos.dxf")
        gera(build, "gera-dxf", dxf)
        py = ["/usr/bin/python3", os.path.join(AQUI, "ezdxf_carrega_grava.py")]
        linha_arquivo("DXF: carregar + gravar 100.000 POINTs com dados estendidos", dxf,
                      [med, "dxf", dxf, os.path.join(a.pasta, "nosso.dxf")],
                      py + [dxf, os.path.join(a.pasta, "ezdxf.dxf")], "ezdxf", n, 3)
        # warm apart from cold: in each process the fastest of 3 repetitions after the first
        q, r = pares(n, [med, "dxf-quente", dxf, os.path.join(a.pasta, "nosso.dxf")],
                     py + ["--quente", dxf, os.path.join(a.pasta, "ezdxf.dxf")])
        nosso = [float(x[2].split()[0]) for x in q]
        ezdxf = [float(x[2].split()[0]) for x in r]
        print(f"  quente (o mais rápido de 3 repetições após a primeira, no mesmo processo), {n} pares:"
              f" nosso s {resumo(nosso, '{:.3f}')}, ezdxf s {resumo(ezdxf, '{:.3f}')},"
              f" vezes mais rápido {resumo([e / o for o, e in zip(nosso, ezdxf)])}")
        # the C++ peer: dxflib's SAX reader, which builds nothing, against our load of the whole model
        dxflib = os.path.join(build, "bench/medida/referencia_dxflib")
        if os.path.exists(dxflib):
            linha_arquivo("DXF: carregar 100.000 POINTs (nosso modelo inteiro; dxflib só percorre)", dxf,
                          [med, "dxf-carrega", dxf], [dxflib, dxf], "dxflib", n, 3, " (meta ≤ 2×)")
        else:
            print("  (sem referencia_dxflib: instale-a com scripts/pacotes_bench.sh e configure de novo)")
    if "projeto" in so:
        prg = os.path.join(a.pasta, "Fazenda Grande.prg")
        gera(build, "gera-projeto", prg)
        linha_arquivo("Projeto: LeProjeto, 50 áreas × 2.000 vértices", prg, [med, "projeto", prg],
                      [ref, "bytes", prg], "bytes", n, 4)
    if "tabela" in so:
        tbp = os.path.join(a.pasta, "grande.tbp")
        gera(build, "gera-tabela", tbp)
        linha_arquivo("Tabela: CarregaTabela, 200.000 × 22", tbp, [med, "tabela", tbp], [ref, "celulas", tbp],
                      "celulas", n, 3)
    if "automacao" in so:
        automacao(build, a.pasta, n)


if __name__ == "__main__":
    main()

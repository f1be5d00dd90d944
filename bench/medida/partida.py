"""Start of Tarvo's main window against a bare QMainWindow, both to their first idle event-loop turn.

    /usr/bin/python3 bench/medida/partida.py <pasta de build> [--pares 15] [--plataforma offscreen,xvfb]

Each pair starts `partida_tarvo` (the main window and the long-lived forms as the program builds
them) and `partida_janela_vazia` back to back, the order switched every pair, each a fresh process
after one discarded warm-up run of both. A third run of each round, `partida_janela_texto` (a window
with one label and one line edit), shows what text alone costs: the font configuration and the
first font, which the bare window never loads. The figure is the ratio of each pair (wall time from just
before the process starts to its first idle turn), printed as min/median/max over the pairs with
each side's wall and CPU times and the machine's load average. Under "xvfb" the pairs run inside
one xvfb-run server (QT_QPA_PLATFORM=xcb). Tarvo reads a fresh base folder holding the default
data of data/ and finds the CAD, a Prancheta started once for all the pairs (without a CAD the start
stops at the message that none answers). Build with -DKELDARA_BENCH=ON.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def resumo(v, fmt="{:.1f}"):
    return "/".join(fmt.format(x) for x in (min(v), statistics.median(v), max(v)))


def roda(exe, env):
    env = dict(env, PARTIDA_T0_NS=str(time.monotonic_ns()))
    r = subprocess.run([exe], env=env, capture_output=True, text=True, timeout=120)
    if r.returncode != 0 or not r.stdout.strip():
        sys.exit(f"falhou: {exe}\n{r.stdout}{r.stderr}")
    parede, cpu = (float(x) for x in r.stdout.split()[-2:])
    return parede, cpu


def mede(build, pares, plataforma):
    nosso = os.path.join(build, "bench/medida/partida_tarvo")
    vazia = os.path.join(build, "bench/medida/partida_janela_vazia")
    texto = os.path.join(build, "bench/medida/partida_janela_texto")
    with tempfile.TemporaryDirectory() as base:
        shutil.copytree(os.path.join(RAIZ, "data"), base, dirs_exist_ok=True,
                        ignore=shutil.ignore_patterns("README.md"))
        soquetes = os.path.join(base, "soquetes")
        os.mkdir(soquetes, 0o700)  # the CAD refuses a socket folder open to others
        env = dict(os.environ, KELDARA_DIR=base, KELDARA_SOQUETES=soquetes)
        if plataforma == "offscreen":
            env["QT_QPA_PLATFORM"] = "offscreen"
        else:
            env["QT_QPA_PLATFORM"] = "xcb"
        cad = subprocess.Popen([os.path.join(build, "prancheta/Prancheta"), "--soquete",
                                os.path.join(soquetes, "AutoCAD.Application.sock")],
                               env=dict(env, QT_QPA_PLATFORM="offscreen"), stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
        try:
            if "pronta" not in cad.stdout.readline():
                sys.exit("o Prancheta não ficou pronto")
            a, b, c, carga0, carga1 = pares_medidos(nosso, vazia, texto, env, pares)
        finally:
            cad.kill()
            cad.wait()
    razoes = [x[0] / y[0] for x, y in zip(a, b)]
    razoes_cpu = [x[1] / y[1] for x, y in zip(a, b)]
    print(f"\n{plataforma}: {pares} pares, min/mediana/max; carga média (1 min) {carga0[0]:.1f} → {carga1[0]:.1f}")
    print(f"  Tarvo         ms {resumo([x[0] for x in a])}  CPU ms {resumo([x[1] for x in a])}")
    print(f"  janela vazia  ms {resumo([x[0] for x in b])}  CPU ms {resumo([x[1] for x in b])}")
    print(f"  janela c/ texto ms {resumo([x[0] for x in c])}  CPU ms {resumo([x[1] for x in c])}")
    print(f"  vezes a janela vazia: relógio {resumo(razoes, '{:.2f}')}, CPU {resumo(razoes_cpu, '{:.2f}')} (meta ≤ 1,5×)")
    razoes_texto = [x[0] / y[0] for x, y in zip(a, c)]
    razoes_texto_vazia = [x[0] / y[0] for x, y in zip(c, b)]
    print(f"  vezes a janela com texto: relógio {resumo(razoes_texto, '{:.2f}')}"
          f" (a janela com texto, vezes a vazia: {resumo(razoes_texto_vazia, '{:.2f}')})")


def pares_medidos(nosso, vazia, texto, env, pares):
    roda(vazia, env), roda(nosso, env), roda(texto, env)  # warm-up: caches, fonts
    carga0 = os.getloadavg()
    a, b, c = [], [], []
    for i in range(pares):
        if i % 2:
            a.append(roda(nosso, env))
            b.append(roda(vazia, env))
        else:
            b.append(roda(vazia, env))
            a.append(roda(nosso, env))
        c.append(roda(texto, env))
    carga1 = os.getloadavg()
    return a, b, c, carga0, carga1


def main():
    p = argparse.ArgumentParser()
    p.add_argument("build")
    p.add_argument("--pares", type=int, default=15)
    p.add_argument("--plataforma", default="offscreen,xvfb")
    p.add_argument("--dentro-do-xvfb", action="store_true", help=argparse.SUPPRESS)
    a = p.parse_args()
    build = os.path.abspath(a.build)
    for plataforma in a.plataforma.split(","):
        if plataforma == "xvfb" and not a.dentro_do_xvfb:
            sys.stdout.flush()
            subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", sys.executable, os.path.abspath(__file__),
                            build, "--pares", str(a.pares), "--plataforma", "xvfb", "--dentro-do-xvfb"], check=True)
        else:
            mede(build, a.pares, plataforma)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Checks every include of the tree against the module order of the root CMakeLists.txt: a
module may include its own headers and those of modules listed before it, never after."""
import pathlib
import re
import sys

raiz = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
cmake = (raiz / "CMakeLists.txt").read_text(encoding="utf-8")
lista = re.search(r"set\(KELDARA_MODULES\s+(.*?)\)", cmake, re.S)
modulos = lista.group(1).split()
ordem = {m: i for i, m in enumerate(modulos)}
# The longest module prefix owns a path: "cad/codigos/x.h" is in cad/codigos, not cad.
por_tamanho = sorted(modulos, key=len, reverse=True)


def modulo_de(caminho):
    for m in por_tamanho:
        if caminho == m or caminho.startswith(m + "/"):
            return m
    return None


inclusao = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
erros = []
for arquivo in sorted(raiz.rglob("*")):
    if arquivo.suffix not in (".h", ".cpp") or not arquivo.is_file():
        continue
    relativo = arquivo.relative_to(raiz).as_posix()
    dono = modulo_de(relativo)
    if dono is None:
        continue
    for alvo in inclusao.findall(arquivo.read_text(encoding="utf-8", errors="replace")):
        incluido = modulo_de(alvo)
        if incluido is not None and ordem[incluido] > ordem[dono]:
            erros.append(f"{relativo}: inclui {alvo} ({incluido} vem depois de {dono})")
for e in erros:
    print(e)
print(f"{len(erros)} inclusões fora da ordem das camadas")
sys.exit(1 if erros else 0)

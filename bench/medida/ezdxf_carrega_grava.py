"""The reference of the DXF row: ezdxf loads a drawing and saves it.

    ezdxf_carrega_grava.py <entrada> <saída>           once (a cold whole process)
    ezdxf_carrega_grava.py --quente <entrada> <saída>  4 times, prints the fastest of the last 3
"""
import sys
import time

import ezdxf

args = sys.argv[1:]
quente = args[:1] == ["--quente"]
if quente:
    args = args[1:]
entrada, saida = args
if not quente:
    ezdxf.readfile(entrada).saveas(saida)
else:
    melhor = None
    for i in range(4):
        t = time.perf_counter()
        ezdxf.readfile(entrada).saveas(saida)
        if i > 0:
            d = time.perf_counter() - t
            melhor = d if melhor is None else min(melhor, d)
    print(f"{melhor:.4f} s")

# Prints, as JSON, what a second reader sees in a DXF file: entities with handles, layers,
# attributes and extended data, and for old-style polylines and attributes the handles of their
# sub-entities; one line per file. Usage: resumo.py [--sem-handles] <file> [[--sem-handles] <file> ...],
# --sem-handles for a file written without handles, whose handles ezdxf makes up on reading.
import json
import re
import sys
import ezdxf


def arred(v):
    return [round(float(c), 6) for c in v]


def u(texto):
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), texto)


def entidade(e):
    t = e.dxftype()
    r = {"tipo": t, "handle": e.dxf.handle, "layer": e.dxf.layer.lower()}
    if not com_handles:
        del r["handle"]
    if e.xdata:
        r["xdata"] = {app: [[c, (arred(v) if isinstance(v, tuple) or hasattr(v, "x") else v)] for c, v in tags]
                      for app, tags in e.xdata.data.items()}
    if com_handles and t in ("POLYLINE", "INSERT") and e.seqend is not None:
        r["fim"] = e.seqend.dxf.handle
    if t == "POLYLINE" and e.is_2d_polyline:
        r["pontos"] = [arred(v.dxf.location)[:2] + [round(v.dxf.bulge, 6)] for v in e.vertices]
        if com_handles:
            r["vertices"] = [v.dxf.handle for v in e.vertices]
        r["elevacao"] = round(e.dxf.elevation[2], 6)
        r["fechada"] = e.is_closed
    elif t == "LWPOLYLINE":
        r["pontos"] = [arred(p[:2]) + [round(p[4], 6)] for p in e.get_points()]
        r["elevacao"] = round(e.dxf.elevation, 6)
        r["fechada"] = e.closed
    elif t == "POLYLINE":
        r["pontos"] = [arred(v.dxf.location) for v in e.vertices]
        if com_handles:
            r["vertices"] = [v.dxf.handle for v in e.vertices]
    elif t in ("TEXT", "MTEXT"):
        r["texto"] = u(e.dxf.text if t == "TEXT" else e.text)
    elif t == "INSERT":
        r["bloco"] = e.dxf.name
        r["atributos"] = {a.dxf.tag: [a.dxf.text, a.is_invisible] + ([a.dxf.handle] if com_handles else [])
                          for a in e.attribs}
        r["ponto"] = arred(e.dxf.insert)
    elif t == "POINT":
        r["ponto"] = arred(e.dxf.location)
    elif t == "SPLINE":
        r["controle"] = [arred(p) for p in e.control_points]
        r["ajuste"] = [arred(p) for p in e.fit_points]
    elif t == "HATCH":
        r["padrao"] = e.dxf.pattern_name
    return r


def resumo(arquivo):
    doc = ezdxf.readfile(arquivo)
    saida = {
        "entidades": [entidade(e) for e in doc.modelspace()],
        "papel": [entidade(e) for e in doc.layout()],
        "layers": sorted(l.dxf.name.lower() for l in doc.layers),
        "blocos": {b.name: sorted(e.dxftype() + ":" + (e.dxf.tag if e.dxftype() == "ATTDEF" else "") for e in b)
                   for b in doc.blocks if not b.name.lower().startswith("*")},
        "appids": sorted(a.dxf.name.upper() for a in doc.appids),
    }
    grupos = {nome: sorted(e.dxf.handle for e in g) for nome, g in doc.groups}
    if grupos:
        saida["grupos"] = grupos
    return json.dumps(saida, ensure_ascii=False, sort_keys=True)


com_handles = True
for argumento in sys.argv[1:]:
    if argumento == "--sem-handles":
        com_handles = False
        continue
    print(resumo(argumento))
    com_handles = True

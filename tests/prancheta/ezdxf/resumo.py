# Prints, as JSON, what a second reader sees in a DXF file: entities with handles, layers,
# attributes and extended data; old-style 2D polylines are shown as lightweight ones.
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
    if e.xdata:
        r["xdata"] = {app: [[c, (arred(v) if isinstance(v, tuple) or hasattr(v, "x") else v)] for c, v in tags]
                      for app, tags in e.xdata.data.items()}
    if t == "POLYLINE" and e.is_2d_polyline:
        r["tipo"] = "LWPOLYLINE"
        r["pontos"] = [arred(v.dxf.location)[:2] for v in e.vertices]
        r["fechada"] = e.is_closed
    elif t == "LWPOLYLINE":
        r["pontos"] = [arred(p[:2]) for p in e.get_points()]
        r["fechada"] = e.closed
    elif t == "POLYLINE":
        r["pontos"] = [arred(v.dxf.location) for v in e.vertices]
    elif t in ("TEXT", "MTEXT"):
        r["texto"] = u(e.dxf.text if t == "TEXT" else e.text)
    elif t == "INSERT":
        r["bloco"] = e.dxf.name
        r["atributos"] = {a.dxf.tag: [a.dxf.text, a.is_invisible] for a in e.attribs}
        r["ponto"] = arred(e.dxf.insert)
    elif t == "POINT":
        r["ponto"] = arred(e.dxf.location)
    elif t == "SPLINE":
        r["controle"] = [arred(p) for p in e.control_points]
        r["ajuste"] = [arred(p) for p in e.fit_points]
    elif t == "HATCH":
        r["padrao"] = e.dxf.pattern_name
    return r


doc = ezdxf.readfile(sys.argv[1])
saida = {
    "entidades": [entidade(e) for e in doc.modelspace()],
    "layers": sorted(l.dxf.name.lower() for l in doc.layers),
    "blocos": {b.name: sorted(e.dxftype() + ":" + (e.dxf.tag if e.dxftype() == "ATTDEF" else "") for e in b)
               for b in doc.blocks if not b.name.lower().startswith("*")},
    "appids": sorted(a.dxf.name.upper() for a in doc.appids),
}
grupos = {nome: sorted(e.dxf.handle for e in g) for nome, g in doc.groups}
if grupos:
    saida["grupos"] = grupos
print(json.dumps(saida, ensure_ascii=False, sort_keys=True))

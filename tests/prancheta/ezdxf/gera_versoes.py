# Writes drawings as other programs do, in every DXF version ezdxf knows: each version in full
# (ezdxf's header and tables), with the header cut to what ezdxf cannot leave out, and one drawing
# with nothing but its entities (ezdxf's minimal R12 writer). Prints one file name per line, followed
# by " sem-handles" when the file has no handles (R12 without $HANDLING).
# Usage: gera_versoes.py <folder>
import os
import sys
import ezdxf
from ezdxf.addons import r12writer

pasta = sys.argv[1]
VERSOES = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]


def desenho(versao):
    doc = ezdxf.new(versao)
    doc.layers.add("Divisa", color=3)
    doc.appids.add("PT1")
    msp = doc.modelspace()
    bloco = doc.blocks.new("MARCO")
    bloco.add_circle((0, 0), radius=1.0)
    bloco.add_attdef("NOME", (1.2, 0.5), dxfattribs={"height": 0.8})
    p = msp.add_point((500000.5, 7500000.25, 812.3))
    p.set_xdata("PT1", [(1000, "Marco"), (1040, 812.3)])
    msp.add_line((0, 0), (100, 50), dxfattribs={"layer": "Divisa"})
    msp.add_circle((5, 5), 2)
    msp.add_arc((5, 5), 3, 10, 170)
    msp.add_text("Vértice", dxfattribs={"height": 2.5}).set_placement((5, 5))
    pl = msp.add_polyline2d([(0, 0), (10, 0), (10, 10)], dxfattribs={"layer": "Divisa", "elevation": (0, 0, 812.5)})
    pl.close(True)
    pl[1].dxf.bulge = 0.5
    msp.add_polyline3d([(0, 0, 0), (5, 5, 5)])
    msp.add_blockref("MARCO", (10, 10)).add_auto_attribs({"NOME": "M-01"})
    # kinds the engine keeps raw, some with sub-entities of their own
    msp.add_polyline2d([(0, 0, 0.1, 0.2), (1, 1, 0.3, 0.4)], format="xyse")
    msp.add_polyface().append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
    msp.add_polymesh(size=(2, 2))
    msp.add_solid([(0, 0), (1, 0), (1, 1)])
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
    msp.add_linear_dim(base=(0, 2), p1=(0, 0), p2=(3, 0)).render()
    doc.layout().add_line((0, 0), (10, 10))
    if versao != "R12":
        msp.add_lwpolyline([(1, 1), (2, 1), (2, 2)], dxfattribs={"closed": True})
        msp.add_mtext("Memorial", dxfattribs={"char_height": 1.0})
        h = msp.add_hatch(color=2)
        h.paths.add_polyline_path([(0, 0), (4, 0), (4, 4)], is_closed=True)
        msp.add_spline([(0, 0), (3, 4), (6, 0)])
        msp.add_ellipse((0, 0), major_axis=(2, 0), ratio=0.5)
        msp.add_leader([(0, 0), (1, 1), (2, 1)])
        definicao = doc.add_image_def(filename="foto.png", size_in_pixel=(640, 480))
        msp.add_image(definicao, insert=(0, 0), size_in_units=(6.4, 4.8))
        doc.groups.new("DIVISAS").extend([msp.add_point((1, 1))])
    return doc


for versao in VERSOES:
    completo = os.path.join(pasta, versao.lower() + "_completo.dxf")
    desenho(versao).saveas(completo)
    print(completo)
    # without the optional header variables ($OSMODE, $LTSCALE, $CLAYER, $INSBASE ...)
    doc = desenho(versao)
    for nome in list(doc.header.varnames()):
        if nome not in ("$ACADVER", "$HANDSEED"):
            del doc.header[nome]
    curto = os.path.join(pasta, versao.lower() + "_sem_variaveis.dxf")
    doc.saveas(curto)
    print(curto + (" sem-handles" if versao == "R12" else ""))

so_entidades = os.path.join(pasta, "r12_so_entidades.dxf")
with r12writer(so_entidades) as dxf:
    dxf.add_line((0, 0), (10, 10), layer="Divisa")
    dxf.add_point((3, 4, 5))
    dxf.add_polyline_2d([(0, 0), (5, 0), (5, 5)], closed=True)
    dxf.add_text("Vértice", insert=(1, 1), height=2.5)
print(so_entidades + " sem-handles")

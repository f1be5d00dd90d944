# Writes a drawing with ezdxf for the codec tests: blocks with attributes, an old-style polyline,
# a 3D polyline, extended data, a spline, accented texts. Usage: gera_desenho.py <file> <R2000|R2018>
import sys
import ezdxf

saida, versao = sys.argv[1], sys.argv[2]
doc = ezdxf.new(versao)
doc.layers.add("Ponto", color=1)
doc.layers.add("Divisa-Área", color=3, linetype="DASHED")
doc.appids.add("PT$E1$P2")
doc.appids.add("DIVISA")
msp = doc.modelspace()

bloco = doc.blocks.new("VERTICE_TIPO_M", base_point=(0, 0))
bloco.add_circle((0, 0), radius=1.0)
bloco.add_attdef("NOME", (1.2, 0.5), dxfattribs={"height": 0.8})
bloco.add_attdef("COTA", (1.2, -0.5), dxfattribs={"height": 0.8, "flags": 1})

p = msp.add_point((500000.1235, 7500000.5, 812.3), dxfattribs={"layer": "Ponto"})
p.set_xdata("PT$E1$P2", [(1000, "812.3000"), (1000, "Marco de concreto"), (1000, "São João"), (1070, 7), (1040, 2.5),
                         (1010, (1.0, 2.0, 3.0))])
ins = msp.add_blockref("VERTICE_TIPO_M", (500000, 7500000), dxfattribs={"layer": "Ponto", "rotation": 30})
ins.add_auto_attribs({"NOME": "ABC-M-0001", "COTA": "812,30"})
pl = msp.add_polyline2d([(0, 0), (10, 0), (10, 10), (0, 10)],
                        dxfattribs={"layer": "Divisa-Área", "elevation": (0, 0, 812.5)})
pl.close(True)
pl.set_xdata("DIVISA", [(1000, "Divisa 1"), (1000, "0")])
msp.add_polyline3d([(0, 0, 0), (5, 5, 5), (10, 0, 2)])
msp.add_lwpolyline([(1, 1), (2, 1), (2, 2)], dxfattribs={"closed": True})
msp.add_spline([(0, 0), (3, 4), (6, 0), (9, 4)])
msp.add_text("Vértice São João ç", dxfattribs={"height": 2.5, "layer": "Divisa-Área"}).set_placement((5, 5))
msp.add_mtext("Memorial " * 60 + "ção", dxfattribs={"char_height": 1.0, "width": 80})
msp.add_line((0, 0), (100, 50))
msp.add_arc((5, 5), 3, 10, 170)
h = msp.add_hatch(color=2)
h.set_pattern_fill("ANSI31", scale=0.5)
h.paths.add_polyline_path([(0, 0), (4, 0), (4, 4)], is_closed=True)
doc.saveas(saida)

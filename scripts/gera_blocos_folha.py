#!/usr/bin/python3
"""Draws the sheet formats A0_GEO..A3_GEO and the north block NORTE_TARVO into data/.

Sheet formats are drawn in paper millimetres with the insertion point at the centre of the
sheet's drawing area (the grid's window); the title column at the right carries the attributes.
The north block is a north arrow with the ten north-data attributes below it.
Run with Debian's python3 (python3-ezdxf): /usr/bin/python3 scripts/gera_blocos_folha.py
"""
import os
import ezdxf

RAIZ = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DADOS = os.path.join(RAIZ, "data")
PASTA_FORMATOS = "TARVO"

# sheet: paper size and drawing area (mm), as the settings' defaults
FOLHAS = {
    "A0_GEO": (1189, 841, 979, 821),
    "A1_GEO": (841, 594, 631, 574),
    "A2_GEO": (594, 420, 384, 400),
    "A3_GEO": (420, 297, 210, 214),
}
MARGEM = 10
COLUNA = 180


def novo():
    d = ezdxf.new("R2000")
    d.header["$INSUNITS"] = 4  # millimetres
    d.header["$INSBASE"] = (0, 0, 0)
    return d


def retangulo(msp, x0, y0, x1, y1):
    msp.add_lwpolyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], close=True)


class Coluna:
    """Writes rows downward in the title column: captions as texts, values as attributes."""

    def __init__(self, msp, x0, x1, topo, passo):
        self.msp, self.x0, self.x1, self.y, self.passo = msp, x0, x1, topo, passo
        self.h = passo * 0.5

    def texto(self, t, x=None, altura=None):
        self.msp.add_text(t, dxfattribs={"height": altura or self.h, "insert": (x if x is not None else self.x0 + 2, self.y - self.passo * 0.75)})

    def atributo(self, tag, x=None, prompt=None, padrao=""):
        self.msp.add_attdef(tag, insert=(x if x is not None else self.x0 + 2, self.y - self.passo * 0.75),
                            text=padrao, dxfattribs={"height": self.h, "prompt": prompt or tag})

    def desce(self, n=1):
        self.y -= self.passo * n

    def divisa(self):
        self.msp.add_line((self.x0, self.y), (self.x1, self.y))

    def titulo(self, t):
        self.divisa()
        self.texto(t, altura=self.h * 1.2)
        self.desce()


def formato(nome, larg, alt, w, h):
    d = novo()
    msp = d.modelspace()
    esq, topo = -w / 2 - MARGEM, h / 2 + MARGEM
    dir_, base = esq + larg, topo - alt
    retangulo(msp, esq, base, dir_, topo)  # sheet edge
    retangulo(msp, -w / 2, -h / 2, w / 2, h / 2)  # drawing area
    cx0, cx1 = w / 2 + MARGEM, w / 2 + MARGEM + COLUNA
    retangulo(msp, cx0, base + MARGEM, cx1, topo - MARGEM)  # title column
    linhas = 62
    passo = min(5.0, (alt - 2 * MARGEM) / linhas)
    c = Coluna(msp, cx0, cx1, topo - MARGEM, passo)
    meio = cx0 + COLUNA / 2

    c.titulo("DADOS DO NORTE")
    for tag in ("$VERTICE_NORTE", "$LATITUDE_NORTE", "$LONGITUDE_NORTE"):
        c.atributo(tag)
        c.desce()
    c.texto("MC:")
    c.atributo("$MCENTRAL_NORTE", x=cx0 + 14)
    c.texto("DATUM:", x=meio)
    c.atributo("$DATUM_NORTE", x=meio + 16)
    c.desce()
    for rotulo, tag in (("DATA:", "$DATA_NORTE"), ("FATOR DE ESCALA:", "$FATOR_ESCALA_NORTE"),
                        ("DECLINAÇÃO MAGNÉTICA:", "$DECLINACAO_MAG_NORTE"),
                        ("VARIAÇÃO ANUAL:", "$VARIACAO_ANUAL_NORTE"),
                        ("CONVERGÊNCIA MERIDIANA:", "$CONVERGENCIA_NORTE")):
        c.texto(rotulo)
        c.atributo(tag, x=meio)
        c.desce()

    c.titulo("IMÓVEL")
    c.atributo("$IMOVEL_NOME")
    c.desce()
    c.texto("PROPRIETÁRIO(S):")
    c.desce()
    for i in range(5):
        c.atributo("$PROPRIETARIO_NOME%d" % i)
        c.desce()
    for rotulo, tag in (("MUNICÍPIO:", "$IMOVEL_MUNICIPIO"), ("COMARCA:", "$IMOVEL_COMARCA"),
                        ("CARTÓRIO:", "$IMOVEL_CARTORIO"), ("UF:", "$IMOVEL_UF"),
                        ("CÓDIGO SNCR:", "$IMOVEL_SNCR")):
        c.texto(rotulo)
        c.atributo(tag, x=cx0 + 40)
        c.desce()
    c.atributo("$DOCUMENTO")
    c.atributo("$IMOVEL_MATRICULA", x=cx0 + 40)
    c.desce()
    c.texto("ÁREA:")
    c.atributo("$AREAHA", x=cx0 + 40)
    c.desce()
    c.texto("PERÍMETRO:")
    c.atributo("$PERIMETRO", x=cx0 + 40)
    c.desce()

    c.titulo("ÁREAS")
    xa, xp = cx0 + 100, cx0 + 140
    c.texto("ÁREA")
    c.texto("ha", x=xa)
    c.texto("PERÍMETRO (m)", x=xp)
    c.desce()
    for i in range(1, 12):
        s = "%02d" % i
        c.atributo("$NOME_AREA_" + s)
        c.atributo("$AREAHA_" + s, x=xa)
        c.atributo("$PERIMETRO_" + s, x=xp)
        c.desce()
    c.texto("TOTAL")
    c.atributo("$AREAHA_TOT", x=xa)
    c.atributo("$PERIMETRO_TOT", x=xp)
    c.desce()

    c.titulo("ESCALA")
    c.atributo("$ESCALA")
    c.texto("(m)", x=cx0 + 150)
    c.desce()
    # scale bar: one 10 mm division left of zero, five to the right
    y = c.y - passo * 0.2
    x0 = cx0 + 30
    for k in range(-1, 5):
        xa_, xb_ = x0 + 10 * k, x0 + 10 * (k + 1)
        if k % 2:
            msp.add_solid([(xa_, y), (xb_, y), (xa_, y - passo * 0.4), (xb_, y - passo * 0.4)])
        retangulo(msp, xa_, y - passo * 0.4, xb_, y)
    c.desce()
    for k, tag in enumerate(("$EZ", None, "$EA", "$EB", "$EC", "$ED", "$EE")):
        x = x0 + 10 * (k - 1) - 1.5
        if tag:
            c.atributo(tag, x=x)
        else:
            c.texto("0", x=x)
    c.desce()

    c.titulo("LEVANTAMENTO")
    c.texto("DATA DO LEVANTAMENTO:")
    c.atributo("$DATA_LEV", x=meio)
    c.desce()
    c.texto("DATA:")
    c.atributo("$DATA_HOJE", x=meio)
    c.desce()

    c.titulo("RESPONSÁVEIS")
    c.desce()
    c.divisa()
    c.atributo("$PROPRIETARIO_NOME_ASSINATURA")
    c.desce()
    c.texto("PROPRIETÁRIO(S)")
    c.desce(2)
    c.divisa()
    for tag in ("$NOME_PROFISSIONAL", "$PROFISSÃO_CREA", "$CODIGO_CREDENCIAMENTO", "$NUMERO_ART"):
        c.atributo(tag)
        c.desce()
    d.saveas(os.path.join(DADOS, "formatos", PASTA_FORMATOS, nome + ".dxf"))


def norte():
    d = novo()
    msp = d.modelspace()
    # arrow of 30 units, half dark; the insertion point at its foot
    msp.add_lwpolyline([(0, 0), (-6, -4), (0, 30), (6, -4)], close=True)
    msp.add_solid([(0, 0), (0, 30), (6, -4)])
    msp.add_text("N", dxfattribs={"height": 6, "insert": (-2, 33)})
    msp.add_circle((0, 12), 10)
    h, passo, y = 1.5, 2.6, -9.0
    for rotulo, tag in (("", "$VERTICE_NORTE"), ("", "$LATITUDE_NORTE"), ("", "$LONGITUDE_NORTE"),
                        ("MC:", "$MCENTRAL_NORTE"), ("DATUM:", "$DATUM_NORTE"), ("DATA:", "$DATA_NORTE"),
                        ("FATOR DE ESCALA:", "$FATOR_ESCALA_NORTE"),
                        ("DECLINAÇÃO MAG.:", "$DECLINACAO_MAG_NORTE"),
                        ("VARIAÇÃO ANUAL:", "$VARIACAO_ANUAL_NORTE"),
                        ("CONVERGÊNCIA:", "$CONVERGENCIA_NORTE")):
        if rotulo:
            msp.add_text(rotulo, dxfattribs={"height": h, "insert": (-22, y)})
        msp.add_attdef(tag, insert=(-22 + (21 if rotulo else 0), y), text="",
                       dxfattribs={"height": h, "prompt": tag})
        y -= passo
    d.saveas(os.path.join(DADOS, "NORTE_TARVO.dxf"))


if __name__ == "__main__":
    os.makedirs(os.path.join(DADOS, "formatos", PASTA_FORMATOS), exist_ok=True)
    for nome, medidas in FOLHAS.items():
        formato(nome, *medidas)
    norte()
    with open(os.path.join(DADOS, "formatos.cfg"), "w", newline="\r\n") as f:
        f.write(PASTA_FORMATOS + "\n")

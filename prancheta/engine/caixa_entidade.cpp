/*
 * Computes axis-aligned bounding boxes of entities by feeding their defining points to an
 * accumulator. Texts take their width from the style's font through LarguraTexto, and MTEXTs take
 * their wrapped width and height through MedeMText. The four corners of a text are turned by
 * GiraPonto by the entity's rotation and then moved to the insertion point.
 */
#include "prancheta/engine/caixa_entidade.h"

#include "common/erros.h"
#include "prancheta/engine/fonte_estilo.h"
#include "prancheta/engine/texto_mtext.h"

#include <algorithm>
#include <cmath>

namespace
{

struct Acumula {
    // Starting from ±1e300 lets the first point set both corners; with no point at all the box
    // stays inverted, minimum 1e300 and maximum -1e300.
    double x0 = 1e300, y0 = 1e300, z0 = 1e300, x1 = -1e300, y1 = -1e300, z1 = -1e300;
    void inclui(Ponto3 p)
    {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        z0 = std::min(z0, p.z);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
        z1 = std::max(z1, p.z);
    }
    Caixa caixa() const { return {{x0, y0, z0}, {x1, y1, z1}}; }
};

} // namespace

double LarguraTexto(const Documento& d, const QString& estilo, const QString& texto, double altura, bool fatorDoEstilo)
{
    // A style missing from the document is measured with arial.ttf and gets no width factor.
    const EstiloTexto* s = const_cast<Documento&>(d).estilo(estilo);
    const double largura = LarguraEmMaiusculas(texto, s ? s->arquivoFonte : QStringLiteral("arial.ttf")) * altura;
    return fatorDoEstilo && s ? largura * s->fatorLargura : largura;
}

QStringList LinhasMText(const QString& mtext)
{
    return TextoSimplesMText(mtext).split(QLatin1Char('\n'));
}

MedidaMText MedeMText(const Documento& d, const Entidade& e)
{
    MedidaMText m;
    // LinhasMText returns at least one item even for empty text, so linhas ends at 1 or more.
    m.linhas = 0;
    for (const QString& l : LinhasMText(e.texto)) {
        const double w = LarguraTexto(d, e.estilo, l, e.altura, false);
        m.largura = std::max(m.largura, w);
        // With a box width each paragraph takes ceil(w / largura) lines, at least one: width 25 in
        // a box of 10 gives 3. The ratio is capped at 1e6 so the conversion to int stays in range.
        m.linhas += e.largura > 0 ? std::max(1, int(std::ceil(std::min(w / e.largura, 1e6)))) : 1;
    }
    if (e.largura > 0)
        m.largura = std::min(m.largura, e.largura);
    // Lines are spaced 0.667 of the height apart: 3 lines of height 2 give 2 × (3 + 2 × 0.667) =
    // 8.668.
    m.altura = e.altura * (m.linhas + (m.linhas - 1) * 0.667);
    return m;
}

Caixa CaixaEntidade(Documento& d, const Entidade& e)
{
    Acumula a;
    switch (e.tipo) {
    case TipoEntidade::Ponto:
    case TipoEntidade::Insercao:
        a.inclui(e.p0);
        break;
    case TipoEntidade::Linha:
        a.inclui(e.p0);
        a.inclui(e.p1);
        break;
    case TipoEntidade::Polilinha:
    case TipoEntidade::Hachura:
        for (qsizetype i = 0; i + 1 < e.coordenadas.size(); i += 2)
            a.inclui({e.coordenadas[i], e.coordenadas[i + 1], e.elevacao});
        break;
    case TipoEntidade::Circulo:
    case TipoEntidade::Arco:
        a.inclui(e.p0 - Ponto3 {e.raio, e.raio, 0});
        a.inclui(e.p0 + Ponto3 {e.raio, e.raio, 0});
        break;
    case TipoEntidade::Texto:
    case TipoEntidade::DefAtributo:
    case TipoEntidade::TextoM: {
        double largura = 0, altura = e.altura;
        if (e.tipo == TipoEntidade::TextoM) {
            const MedidaMText m = MedeMText(d, e);
            largura = m.largura;
            altura = m.altura;
        } else {
            largura = LarguraTexto(d, e.estilo, e.texto, e.altura);
        }
        // corners relative to the insertion point, before rotation
        double dx = 0, dy = 0;
        if (e.tipo == TipoEntidade::TextoM) {
            // Attachment points 1 to 9 give a column and a row: 5 gives col 1 and lin 1, shifting
            // the box half its width left and half its height down, while 1 gives dy = -altura, so
            // the box hangs below the insertion point.
            const int col = (e.pontoFixacao - 1) % 3, lin = (e.pontoFixacao - 1) / 3;
            dx = -largura * col / 2.0;
            dy = -altura + altura * lin / 2.0;
        }
        const Ponto3 cantos[]
            = {{dx, dy, 0}, {dx + largura, dy, 0}, {dx, dy + altura, 0}, {dx + largura, dy + altura, 0}};
        for (const Ponto3& c : cantos)
            a.inclui(GiraPonto(c, e.rotacao) + e.p0);
        break;
    }
    case TipoEntidade::Imagem:
        a.inclui(e.p0);
        // The far corner is the origin plus U times its pixel count plus V times its pixel count;
        // z is left out.
        a.inclui(e.p0
            + Ponto3 {
                e.vetorU.x * e.pixelsU + e.vetorV.x * e.pixelsV, e.vetorU.y * e.pixelsU + e.vetorV.y * e.pixelsV, 0});
        break;
    case TipoEntidade::Bruta:
        throw Erro(QStringLiteral("Extensão desconhecida para a entidade %1.").arg(e.tipoBruto));
    }
    return a.caixa();
}

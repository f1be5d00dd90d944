#include "cad/analise_vertices_cad.h"

#include "cad/blocos_vertice.h"
#include "cad/entidades_desenho.h"
#include "cad/pontos_vertice.h"
#include "common/grade_texto.h"

#include <QSet>

#include <algorithm>

namespace
{
const QString kLayerPonto = QStringLiteral("Ponto");
constexpr int kCorLayerPonto = 1;

std::optional<double> LeCoordenada(const QString& texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}
} // namespace

int ComparaVerticesExistentes(const LigacaoCad& cad, tArea& area, const VerticesUtilizados& utilizados,
    const ContextoCaptura& contexto, PerguntasCaptura& perguntas)
{
    // The CAD is only asked when some vertex has a certified vertex near it.
    const bool algumPerto = std::any_of(area.Linhas.cbegin(), area.Linhas.cend(), [&](const tLinhaPlanilha& l) {
        const std::optional<double> este = LeCoordenada(l.EsteCalculo);
        const std::optional<double> norte = LeCoordenada(l.NorteCalculo);
        return este && norte && !utilizados.candidatos({*este, *norte}, QString(), contexto.meridiano).isEmpty();
    });
    if (!algumPerto || !cad.Conecta() || !cad.params.Aplicacao)
        return 0;
    const DocumentoCad doc = cad.params.Aplicacao->ActiveDocument();
    const MarcaDesfazerCad marca(doc);
    int capturados = 0;
    // A certified vertex taken once is not offered again: its record now carries the project's
    // meridian as a number, which no longer equals the meridian's text.
    QSet<int> tomados;
    for (tLinhaPlanilha& linha : area.Linhas) {
        // The position as the table had it before any snapping of this row.
        const std::optional<double> este = LeCoordenada(linha.EsteCalculo);
        const std::optional<double> norte = LeCoordenada(linha.NorteCalculo);
        if (!este || !norte)
            continue;
        tPto medido = LePontoVertice(cad.params, *este, *norte);
        // Without a vertex point there the measured altitude is the table's.
        if (medido.Nome.isEmpty())
            medido.Cota = LeCoordenada(linha.Altitude).value_or(0);
        const auto candidatos = utilizados.candidatos({*este, *norte}, medido.Nome, contexto.meridiano);
        for (const VerticesUtilizados::Candidato& c : candidatos) {
            if (tomados.contains(c.indice))
                continue;
            const tPto& certificado = utilizados.pontos()[c.indice];
            if (!perguntas.pergunta(TituloDivergencia, PerguntaDivergencia(c.distancia, medido.Nome, certificado)))
                continue;
            tomados.insert(c.indice);
            UsaVerticeUtilizado(linha, certificado);
            const tPto novo = PontoDoVerticeUtilizado(certificado, contexto.datum, contexto.meridianoCentral);
            DefineLayer(cad.params, kLayerPonto, kCorLayerPonto);
            if (!medido.Nome.isEmpty())
                ApagaMarcasVertice(*cad.params.Aplicacao, medido, medido.Nome, contexto.escala);
            CriaPontoVertice(doc, novo, 256, contexto.ocupacao);
            InsereBlocoVertice(doc, novo, 90, contexto.escala);
            AtualizaPolilinha(doc, area);
            if (contexto.acuracia)
                LinhaAcuracia(*contexto.acuracia, certificado, medido);
            perguntas.aviso(TituloAvisoPolilinhas, AvisoPolilinhas(medido.Nome));
            ++capturados;
        }
    }
    return capturados;
}

#include "cad/desenho_area.h"

#include "cad/entidades_desenho.h"
#include "cad/realces_cad.h"
#include "common/arquivo_texto.h"
#include "common/cp1252.h"
#include "common/formatacao.h"
#include "geodesy/geometria_plana.h"

namespace
{
constexpr int kAlinhamentoMeioCentro = 10;
constexpr int kCorPorLayer = 256;
constexpr int kViewportAtivo = 0;
} // namespace

LayerArea LayerAreaDesenho(const tArea& area, bool perimetro)
{
    if (perimetro || area.Tipo.trimmed() == PerimetroGeral)
        return {QStringLiteral("PERIMETRO"), 7};
    return {area.Tipo.trimmed().toUpper() + QLatin1Char('_') + area.Nome.trimmed(), 5};
}

double AlturaRotuloArea(int escala)
{
    return escala * 0.0025;
}

bool DesenhaAreaCad(const tAcadParams& params, const tAreas& areas, int indice, int escala)
{
    try {
        if (indice < 0 || indice >= areas.size())
            return false;
        const tArea& area = areas[indice];
        const DocumentoCad doc = DocumentoAtivo(params);
        const EntidadeCad p = InserePolilinha(doc, PontosArea(area));
        const bool perimetro = indice == 0 || area.Tipo.trimmed() == PerimetroGeral;
        const LayerArea layer = LayerAreaDesenho(area, perimetro);
        CriaLayerSeFalta(doc, layer.nome, layer.cor, QStringLiteral("CONTINUOUS"), 13);
        p.SetLayer(layer.nome);
        if (!perimetro) {
            const PontoPlano c = CentroidePoligono(area.Linhas);
            const EntidadeCad t
                = InsereTexto(doc, {c.este, c.norte, 0}, area.Tipo.trimmed() + QLatin1Char(' ') + area.Nome.trimmed(),
                    QStringLiteral("ARIAL"), AlturaRotuloArea(escala), 0, kAlinhamentoMeioCentro, kCorPorLayer);
            t.SetLayer(layer.nome);
        }
        return true;
    } catch (const Erro&) {
        return false;
    }
}

int MostraAtributoBloco(
    const ConjuntoSelecaoCad& selecao, const QString& etiqueta, bool visivel, ProgressoCad* progresso)
{
    int n = 0;
    try {
        n = selecao.Count();
    } catch (const Erro&) {
    }
    if (progresso)
        progresso->IniciaProgresso(0, n, QStringLiteral("Mostrando/Escondendo atributos ..."));
    int alterados = 0;
    for (int i = 0; i < n; ++i) {
        try {
            for (const AtributoCad& a : selecao.Item(i).GetAttributes())
                if (a.TagString().compare(etiqueta, Qt::CaseInsensitive) == 0) {
                    a.SetVisible(visivel);
                    ++alterados;
                }
        } catch (const Erro&) {
            // an entity without attributes to read is skipped
        }
        if (progresso)
            progresso->AvancaProgresso();
    }
    if (progresso)
        progresso->TerminaProgresso();
    return alterados;
}

int MostraNomeVertice(const LigacaoCad& cad, PainelAguardandoCad& painel, ProgressoCad* progresso, bool visivel)
{
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return 0;
    PainelEscopo aguardando(painel,
        visivel ? QStringLiteral("Mostrando Nome de Bloco ...") : QStringLiteral("Escondendo Nome de Bloco ..."));
    const DocumentoCad doc = cad.params.Aplicacao->ActiveDocument();
    const MarcaDesfazerCad marca(doc);
    std::optional<ConjuntoSelecaoCad> blocos;
    try {
        blocos = SelecionaBlocosVerticeTela(*cad.params.Aplicacao);
    } catch (const ErroAutomacao&) {
        return 0; // the selection was cancelled
    }
    aguardando.esconde();
    const int n = MostraAtributoBloco(*blocos, QStringLiteral("$VERTICE"), visivel, progresso);
    doc.Regen(kViewportAtivo);
    return n;
}

QByteArray TextoVerticesTxt(const tArea& area, const std::function<QString(double este, double norte)>& descricao)
{
    QByteArray r;
    const QChar tab = QLatin1Char('\t');
    for (const tLinhaPlanilha& l : area.Linhas) {
        const QString d = descricao ? descricao(LeRealOuZero(l.EsteCalculo), LeRealOuZero(l.NorteCalculo)) : QString();
        const QString linha = l.Vertice + tab + d + tab + l.Este + tab + l.Norte + tab + l.Altitude + tab
            + l.RmsLongitude + tab + l.RmsLatitude + tab + l.RmsAltitude + tab + l.ArquivoRinex;
        AcrescentaCp1252(r, linha);
        r += "\r\n";
    }
    return r;
}

void ExportaVerticesTxt(
    const QString& arquivo, const tArea& area, const std::function<QString(double este, double norte)>& descricao)
{
    GravaArquivoSeguro(arquivo, TextoVerticesTxt(area, descricao));
}

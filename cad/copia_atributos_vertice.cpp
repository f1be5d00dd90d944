/*
 * Copies data out of the drawing for two tool commands. CopiaRotacaoBloco turns the rotation of
 * the first selected vertex block into the angle used by "Rotacionar Blocos".
 * CopiaAtributosParalelas pairs the vertices of two picked polylines by index, reads the vertex
 * point under each one, and rewrites each target point with survey data from its source through
 * CopiaDados. It reports the indexes where a point is missing. Both picks and all the rewrites
 * happen under one undo mark.
 */
#include "cad/copia_atributos_vertice.h"

#include "cad/entidades_desenho.h"
#include "cad/pontos_vertice.h"
#include "common/erros.h"

#include <numbers>

namespace
{

// The sigma text written when RMS values are not to be copied.
const QString kRmsZero = QStringLiteral("0.000");

// The survey data a vertex hands on; the entity's own handle and flags stay.
constexpr QString tGnssPto::*kCamposGnssCopiados[] = {&tGnssPto::PontoOrigem, &tGnssPto::MeridianoCentral,
    &tGnssPto::Datum, &tGnssPto::DataOcupacao, &tGnssPto::Imagem, &tGnssPto::TipoSolucao, &tGnssPto::TempoRastreio,
    &tGnssPto::LinhaBase, &tGnssPto::Satelites, &tGnssPto::MetodoGps};

// The vertices of a picked polyline, a closed one's repeated first vertex left out.
tPontos VerticesProprios(const tPolilinhaCad& p)
{
    tPontos v = p.Vertices;
    // Only an exact repeat of the first vertex is dropped, so a closed polyline and its parallel
    // are compared by their own vertices.
    if (p.Fechada && v.size() > 1 && v.last().Este == v.first().Este && v.last().Norte == v.first().Norte)
        v.removeLast();
    return v;
}

// destino is taken by value, so the caller's copy stays the old point that AtualizaPontoVertice
// uses to find the entity.
tPto CopiaDados(const tPto& origem, tPto destino, const OpcoesCopiaParalelas& opcoes)
{
    destino.SigmaEste = opcoes.naoCopiarRms ? kRmsZero : origem.SigmaEste;
    destino.SigmaNorte = opcoes.naoCopiarRms ? kRmsZero : origem.SigmaNorte;
    destino.SigmaCota = opcoes.naoCopiarRms ? kRmsZero : origem.SigmaCota;
    destino.Descricao = origem.Descricao;
    destino.Metodo = origem.Metodo;
    for (QString tGnssPto::*campo : kCamposGnssCopiados)
        destino.Gnss.define(campo, (*origem.Gnss).*campo);
    // Records the source vertex's name and original name, for example "COPIA DOS DADOS DO VÉRTICE
    // A (B)".
    destino.Gnss.define(&tGnssPto::ArquivoBruto,
        QStringLiteral("COPIA DOS DADOS DO VÉRTICE ") + origem.Nome + QStringLiteral(" (") + origem.NomeOriginal
            + u')');
    // Otherwise the target keeps its own original name.
    if (opcoes.copiarNomeOriginal)
        destino.NomeOriginal = origem.NomeOriginal;
    return destino;
}

} // namespace

std::optional<double> CopiaRotacaoBloco(const LigacaoCad& cad, PainelAguardandoCad& painel)
{
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return std::nullopt;
    std::optional<ConjuntoSelecaoCad> conjunto;
    {
        // The panel shows only during the selection.
        const PainelEscopo aguardando(painel, kCopiandoRotacao);
        conjunto = SelecionaBlocosVerticeTela(*cad.params.Aplicacao);
    }
    try {
        if (conjunto->Count() == 0)
            return std::nullopt;
        // In extended precision and unrounded: the general format's 15 digits then hide the
        // radians' noise, so a block turned to 30 gives back "30".
        const long double graus
            = static_cast<long double>(conjunto->Item(0).Rotation()) * 180.0L / std::numbers::pi_v<long double>;
        // A block at π/6 radians is 30 degrees, so 330 is returned.
        return static_cast<double>(360.0L - graus);
    } catch (const ErroAutomacao&) {
        return std::nullopt;
    }
}

QStringList CopiaAtributosParalelas(const LigacaoCad& cad, PainelAguardandoCad& painel, ProgressoCad* progresso,
    const OpcoesCopiaParalelas& opcoes,
    const std::function<void(const QString& titulo, const QString& texto)>& mensagem,
    const std::function<void()>& trazProgramaFrente)
{
    QStringList erros;
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return erros;
    const PainelEscopo aguardando(painel, kCopiandoAtributos);
    const DocumentoCad doc = DocumentoAtivo(cad.params);
    const MarcaDesfazerCad marca(doc);
    // The source pick does not bring the program forward; the target pick does, since it is the
    // last one.
    const tPolilinhaCad origem = SelecionaPolilinha(cad, kPedidoPolilinhaOrigem);
    if (origem.Handle.isEmpty())
        return erros;
    const tPolilinhaCad destino = SelecionaPolilinha(cad, kPedidoPolilinhaDestino, trazProgramaFrente);
    if (destino.Handle.isEmpty())
        return erros;
    const tPontos vo = VerticesProprios(origem), vd = VerticesProprios(destino);
    // Counts are compared after the closing repeats are dropped; when they differ nothing is
    // changed and the error list stays empty.
    if (vo.size() != vd.size()) {
        mensagem(QStringLiteral("Erro!!!"), kTextoQuantidadesDiferentes);
        return erros;
    }
    {
        const ProgressoEscopo medidor(progresso, int(vo.size()), QStringLiteral("Alterando pontos ..."));
        const UtilidadeCad linhaComando = doc.Utility();
        for (qsizetype i = 0; i < vo.size(); ++i) {
            // The points are looked up at the same index on both polylines; an empty Nome means no
            // point was found.
            const tPto s = LePontoVertice(cad.params, double(vo[i].Este), double(vo[i].Norte));
            const tPto t = LePontoVertice(cad.params, double(vd[i].Este), double(vd[i].Norte));
            const QString indice = QStringLiteral("Índice da Polilinha %1 - ").arg(i);
            if (!s.Nome.isEmpty() && !t.Nome.isEmpty()) {
                // Each change is also printed on the CAD command line.
                AtualizaPontoVertice(doc, t, CopiaDados(s, t, opcoes));
                linhaComando.Prompt(QStringLiteral("Índice %1 - Vértice %2 alterado com dados do Vértice %3")
                                        .arg(i)
                                        .arg(t.Nome, s.Nome));
            } else if (!t.Nome.isEmpty()) {
                erros << indice
                        + QStringLiteral(
                            "Não encontrado o vértice na polilinha inicial para alterar os dados do vértice ")
                        + t.Nome;
            } else if (!s.Nome.isEmpty()) {
                erros << indice
                        + QStringLiteral(
                            "Não encontrado o vértice na polilinha paralela para alterar os dados do vértice ")
                        + s.Nome;
            } else {
                erros << indice + QStringLiteral("Não encontrados os vértices nas polilinhas inicial e paralela.");
            }
            // Advances for every index, including the ones that only add an error line.
            medidor.avanca();
        }
    }
    doc.Regen(0);
    return erros;
}

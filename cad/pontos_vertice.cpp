/*
 * Vertex points are POINT entities whose extended data hold the vertex record. Reading at one
 * position and reading the whole drawing both pass their candidates to EscolhePontoVertice, which
 * prefers the last exact POINT over the last one in a 0.001 window. They then turn the chosen
 * POINT's first application record into a tPto through PontoDeXData. LePontosDesenho fetches every
 * POINT in one call and finds each one's candidates through a grid of window-sized cells. Creating
 * and rewriting a point register the vertex's application before writing its data.
 */
#include "cad/pontos_vertice.h"

#include "cad/codigos/codigos_vertice.h"
#include "cad/entidades_desenho.h"
#include "common/formatacao.h"

#include <QHash>
#include <cmath>

namespace
{

// Half-width of the search square, in drawing units, used alike by the CAD filter, by NaJanela and
// for the grid cells.
constexpr double kJanela = 0.001;
constexpr double kElevacaoMaxima = 100000;

QString TextoGrupo(const GruposCad& g, qsizetype i)
{
    return i < g.valores.size() ? g.valores[i].toString() : QString();
}

bool Exato(const PosicaoPonto& p, double este, double norte)
{
    // Only a point at elevation 0 can match exactly; a point at any other elevation can still
    // match through the window.
    return p.x == este && p.y == norte && p.z == 0;
}

bool NaJanela(const PosicaoPonto& p, double este, double norte)
{
    return p.x > este - kJanela && p.x < este + kJanela && p.y > norte - kJanela && p.y < norte + kJanela
        && p.z < kElevacaoMaxima;
}

// Grid cells of the window's size: a point's candidates lie in its cell and the eight around it.
using Celula = QPair<qint64, qint64>;
// A point strictly within 0.001 of x 123.4567 (column 123456) lies in column 123455 to 123457, so
// the 3×3 block of cells holds every window candidate.
Celula CelulaDe(double x, double y)
{
    return {qint64(std::floor(x / kJanela)), qint64(std::floor(y / kJanela))};
}

GruposCad FiltroPontoExato(double este, double norte)
{
    return {{0, 10}, {QStringLiteral("POINT"), QVariantList {este, norte, 0.0}}};
}

GruposCad FiltroPontoJanela(double este, double norte)
{
    // The -4 groups make an "and" of two tests on group 10: each axis above the lower corner and
    // below the upper one, elevation below 100000, the CAD-side twin of NaJanela.
    return {{0, -4, -4, 10, -4, 10, -4},
        {QStringLiteral("POINT"), QStringLiteral("<and"), QStringLiteral(">,>,<"),
            QVariantList {este - kJanela, norte - kJanela, kElevacaoMaxima}, QStringLiteral("<,<,<"),
            QVariantList {este + kJanela, norte + kJanela, kElevacaoMaxima}, QStringLiteral("and>")}};
}

PosicaoPonto PosicaoDe(const DadosEntidadeCad& d)
{
    const QVector<double>& c = d.Coordinates;
    return {c.value(0), c.value(1), c.value(2)};
}

tPto PontoEscolhido(
    const QList<DadosEntidadeCad>& dados, const QList<PosicaoPonto>& posicoes, double este, double norte)
{
    const qsizetype i = EscolhePontoVertice(posicoes, este, norte);
    if (i < 0) {
        tPto vazio;
        vazio.Este = este;
        vazio.Norte = norte;
        return vazio;
    }
    return PontoDeXData(dados[i].XData, dados[i].Handle, este, norte);
}

// Removes an application's record from the entity (a record of its 1001 group alone).
void RemoveXData(const EntidadeCad& e, const QString& aplicacao)
{
    // A record of the 1001 group alone leaves that application with no data; an empty name writes
    // nothing.
    if (!aplicacao.isEmpty())
        e.SetXData(GruposCad {{1001}, {aplicacao}});
}

} // namespace

tPto MarcaPontosSemAtributos(tPto pto)
{
    const QString* campos[]
        = {&pto.Gnss->ArquivoBruto, &pto.NomeOriginal, &pto.SigmaEste, &pto.SigmaNorte, &pto.SigmaCota, &pto.Metodo,
            &pto.Gnss->DataOcupacao, &pto.Gnss->PontoOrigem, &pto.Gnss->Datum, &pto.Gnss->MeridianoCentral};
    bool outro = false;
    for (const QString* c : campos)
        outro = outro || c->startsWith(QLatin1String("$ROT"));
    if (!outro)
        return pto;
    tGnssPto& g = pto.Gnss.edita();
    g.ArquivoBruto = kOrigemSemAtributos;
    for (QString* c : {&pto.NomeOriginal, &pto.SigmaEste, &pto.SigmaNorte, &pto.SigmaCota, &pto.Metodo, &g.DataOcupacao,
             &g.Datum, &g.MeridianoCentral})
        c->clear();
    return pto;
}

tPto PontoDeXData(const GruposCad& xdata, const QString& entidade, double este, double norte)
{
    tPto p;
    tGnssPto& g = p.Gnss.edita();
    g.Entidade = entidade;
    p.Este = este;
    p.Norte = norte;
    g.SemAtributos = true;
    // Without a leading 1001 group the point keeps an empty name and SemAtributos true.
    if (xdata.codigos.isEmpty() || xdata.codigos.first() != 1001)
        return p;
    // The first record: up to the next application.
    qsizetype fim = 1;
    // Codes 1001,1000,1040,1001,… give fim 3, so the records of later applications are ignored.
    while (fim < xdata.codigos.size() && xdata.codigos[fim] != 1001)
        ++fim;
    p.Nome = DecodificaNomeXData(TextoGrupo(xdata, 0));
    const std::optional<double> cota = LeReal(TextoGrupo(xdata, 1));
    // A name-only record (fim 1) or an unreadable altitude stops here, still marked SemAtributos.
    if (fim < 2 || !cota)
        return p;
    p.Cota = *cota;
    // Values of another program ("$ROT…") are blanked; the altitude and the description are
    // taken as they stand.
    QStringList v;
    for (qsizetype i = 0; i < fim; ++i) {
        QString t = TextoGrupo(xdata, i);
        if (i >= 3 && t.startsWith(QLatin1String("$ROT")))
            t.clear();
        v << t;
    }
    const qsizetype ultimo = fim - 1;
    // Value index k+2 fills field k: 2 the description, 5 to 7 the sigmas, 11 the datum, 12 the
    // central meridian, 13 the image; fields past the record's end stay empty.
    QString* campos[] = {&p.Descricao, &g.ArquivoBruto, &p.NomeOriginal, &p.SigmaEste, &p.SigmaNorte, &p.SigmaCota,
        &p.Metodo, &g.DataOcupacao, &g.PontoOrigem, &g.Datum, &g.MeridianoCentral, &g.Imagem};
    for (qsizetype k = 0; k < qsizetype(std::size(campos)) && k + 2 <= ultimo; ++k)
        *campos[k] = k == 0 ? v[k + 2].trimmed() : v[k + 2];
    // Example: a record ending at index 11 fills up to the datum and is SemAtributos; one reaching
    // index 12 with all three sigmas filled is not.
    g.SemAtributos = ultimo < 12 || p.SigmaEste.isEmpty() || p.SigmaNorte.isEmpty() || p.SigmaCota.isEmpty();
    return p;
}

qsizetype EscolhePontoVertice(const QList<PosicaoPonto>& candidatos, double este, double norte)
{
    qsizetype escolhido = -1;
    for (qsizetype i = 0; i < candidatos.size(); ++i)
        if (Exato(candidatos[i], este, norte))
            escolhido = i;
    // An exact match beats any window match; among matches of one kind the latest index wins.
    if (escolhido >= 0)
        return escolhido;
    for (qsizetype i = 0; i < candidatos.size(); ++i)
        if (NaJanela(candidatos[i], este, norte))
            escolhido = i;
    return escolhido;
}

EntidadeCad CriaPontoVertice(const DocumentoCad& doc, const tPto& pto, int cor, tVertExist* ocupacao)
{
    const QString aplicacao = CodificaNomeXData(pto.Nome).trimmed();
    doc.RegisteredApplications().Add(aplicacao);
    // 350123.456789 × 10000 rounds to 3501234568, stored as 350123.4568.
    const double este = std::round(double(pto.Este) * 10000) / 10000;
    const double norte = std::round(double(pto.Norte) * 10000) / 10000;
    const EntidadeCad e = doc.ModelSpace().AddPoint(PontoVariant(este, norte));
    e.SetXData(XDataVertice(pto));
    e.SetColor(cor);
    if (ocupacao)
        ocupacao->MarcaCodigoVertice(aplicacao, true);
    return e;
}

tPto LePontoVertice(const tAcadParams& params, double este, double norte)
{
    const DocumentoCad doc = DocumentoAtivo(params);
    const ColecaoCad<ConjuntoSelecaoCad> conjuntos = doc.SelectionSets();
    std::optional<ConjuntoSelecaoCad> conjunto;
    // Item raises ErroAutomacao for a missing set, so the named set is created on first use and
    // reused on later calls.
    try {
        conjunto = conjuntos.Item(params.NomeSelecao);
    } catch (const ErroAutomacao&) {
        conjunto = conjuntos.Add(params.NomeSelecao);
    }
    conjunto->Clear();
    // Mode 5 scans the whole drawing; the window filter runs only when no exact POINT was found.
    conjunto->Select(5, {}, {}, FiltroPontoExato(este, norte));
    if (conjunto->Count() == 0)
        conjunto->Select(5, {}, {}, FiltroPontoJanela(este, norte));
    const QList<DadosEntidadeCad> dados = conjunto->GetItemsData(QString());
    QList<PosicaoPonto> posicoes;
    for (const DadosEntidadeCad& d : dados)
        posicoes.append(PosicaoDe(d));
    return PontoEscolhido(dados, posicoes, este, norte);
}

tPontos LePontosDesenho(const LigacaoCad& cad, ProgressoCad* progresso)
{
    tPontos pontos;
    if (progresso)
        progresso->MostraStatus(QStringLiteral("Selecionando pontos..."));
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return pontos;
    const DocumentoCad doc = cad.params.Aplicacao->ActiveDocument();
    const ConjuntoTemporarioCad conjunto(NovoConjuntoSelecao(doc, kSelTodosPontos));
    conjunto->Select(5, {}, {}, GruposCad {{0}, {QStringLiteral("POINT")}});
    const QList<DadosEntidadeCad> dados = conjunto->GetItemsData(QString());
    const qsizetype n = dados.size();
    const ProgressoEscopo medidor(progresso, int(n), QStringLiteral("Selecionando %1 pontos...").arg(n));
    QList<PosicaoPonto> posicoes;
    posicoes.reserve(n);
    QHash<Celula, QList<qsizetype>> celulas;
    for (qsizetype i = 0; i < n; ++i) {
        posicoes.append(PosicaoDe(dados[i]));
        celulas[CelulaDe(posicoes[i].x, posicoes[i].y)].append(i);
    }
    pontos.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const double x = posicoes[i].x, y = posicoes[i].y;
        const Celula c = CelulaDe(x, y);
        QList<qsizetype> perto;
        for (qint64 dx = -1; dx <= 1; ++dx)
            for (qint64 dy = -1; dy <= 1; ++dy)
                perto += celulas.value({c.first + dx, c.second + dy});
        // Nine cells concatenated lose selection order; sorting restores it, so the "last"
        // candidate is the one a full scan would pick.
        std::sort(perto.begin(), perto.end());
        QList<PosicaoPonto> candidatos;
        for (qsizetype k : perto)
            candidatos.append(posicoes[k]);
        // A later POINT at the same spot wins and lends its data and handle, so coincident POINTs
        // all read the later record.
        const qsizetype escolhido = EscolhePontoVertice(candidatos, x, y);
        pontos.append(escolhido < 0
                ? PontoDeXData({}, QString(), x, y)
                : PontoDeXData(dados[perto[escolhido]].XData, dados[perto[escolhido]].Handle, x, y));
        // No candidate, as for a point at elevation 100000 or more, gives SemAtributos false.
        if (escolhido < 0)
            pontos.last().Gnss.edita().SemAtributos = false;
        medidor.avanca();
    }
    return pontos;
}

void AtualizaPontoVertice(const DocumentoCad& doc, const tPto& antigo, const tPto& novo, tVertExist* ocupacao)
{
    const QString aplicacao = CodificaNomeXData(novo.Nome).trimmed();
    const QString aplicacaoAntiga = CodificaNomeXData(antigo.Nome).trimmed();
    doc.RegisteredApplications().Add(aplicacao);
    const tPto marcado = MarcaPontosSemAtributos(novo);
    const EntidadeCad e = doc.HandleToObject(novo.Gnss->Entidade);
    // The old record goes first so a renamed vertex keeps no stale application; the new one is
    // cleared too before the rewrite.
    RemoveXData(e, aplicacaoAntiga);
    RemoveXData(e, aplicacao);
    e.SetXData(XDataVertice(marcado));
    if (ocupacao) {
        // The old code is freed before the new one is marked used, so an unchanged name ends up
        // marked used.
        ocupacao->MarcaCodigoVertice(aplicacaoAntiga, false);
        ocupacao->MarcaCodigoVertice(aplicacao, true);
    }
}

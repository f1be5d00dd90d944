#include "import/leitor_cst.h"

#include "common/arquivo_cst.h"
#include "common/arquivo_texto.h"
#include "common/cp1252.h"
#include "common/formatacao.h"
#include "common/pastas.h"
#include "common/texto.h"
#include "import/metodos_levantamento.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>

namespace
{

// The feature code of a line or area point from the markers around it, a later test winning.
QString CodigoFeicao(QStringView tag, QStringView anterior, QStringView proxima)
{
    QString c = tag.left(1).toString();
    if (anterior == QLatin1String(InicioLinhaCst))
        c = QStringLiteral("IL");
    if (proxima == QLatin1String(FimLinhaCst))
        c = QStringLiteral("FL");
    if (anterior == QLatin1String(InicioAreaCst))
        c = QStringLiteral("IA");
    if (proxima == QLatin1String(FimAreaCst))
        c = QStringLiteral("FA");
    return c;
}

class LeituraCst
{
public:
    explicit LeituraCst(const QString& arquivo)
        : m_arquivo(arquivo)
    {
    }

    LeituraPontos le()
    {
        QFile f(m_arquivo);
        if (!f.open(QIODevice::ReadOnly)) {
            falha(0, {}, QString(), QStringLiteral("não foi possível ler o arquivo (%1).").arg(f.errorString()));
            return std::move(m_r);
        }
        f.close();
        try {
            leLinhas();
        } catch (const ErroArquivo& e) { // the file failed while it was read
            falha(0, {}, QString(), e.mensagem());
            return std::move(m_r);
        }
        for (qsizetype i = 0; i < m_r.pontos.size(); ++i) {
            const MetodoSolucaoCst m = DivideMetodoSolucaoCst(m_metodoSolucao[i]);
            tGnssPto& g = m_r.pontos[i].Gnss.edita();
            g.MetodoGps = m_repetidos.compartilha(m.metodoGps);
            g.TipoSolucao = m.tipoSolucao == u"tion and Height" ? QStringLiteral("Position and Height")
                                                                : m_repetidos.compartilha(m.tipoSolucao);
        }
        return std::move(m_r);
    }

private:
    // Each line with the ones around it, the file read in blocks and never held whole.
    void leLinhas()
    {
        // room for a point a line, from the count the lines were read with (no pass of its own):
        // a report has a "B:" line at least for most points, and room never used is never touched
        const LinhasRelatorio linhas(m_arquivo);
        m_r.pontos.reserve(linhas.size());
        m_metodoSolucao.reserve(linhas.size());
        m_indice.reserve(linhas.size() / 2 + 1);
        QString anterior, lida, proxima;
        if (!linhas.isEmpty())
            proxima = linhas[0];
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            anterior = std::move(lida);
            lida = std::move(proxima);
            proxima = i + 1 < linhas.size() ? linhas[i + 1] : QString();
            const QStringView antes = QStringView(anterior).trimmed();
            const QStringView depois = QStringView(proxima).trimmed();
            if (std::any_of(lida.begin(), lida.end(), EhControle))
                leLinha(int(i + 1), RetiraControles(lida), i > 0 ? antes : QStringView(), depois);
            else
                leLinha(int(i + 1), lida, i > 0 ? antes : QStringView(), depois);
        }
    }

    void falha(int linha, CampoCst campo, const QString& valor, const QString& motivo)
    {
        const ColunaCst* c = ColunaDoCampoCst(m_tag, campo);
        m_r.falha({m_arquivo, linha, linha > 0 && c ? QString::fromUtf8(c->nome) : QString(), valor, motivo});
    }

    // A field whose values repeat from point to point: one copy shared by the points.
    QString repetido(QStringView linha, CampoCst campo) { return m_repetidos.compartilha(CampoLinhaCst(linha, campo)); }

    // Every coordinate and the altitude the export carries: blank is a fault, never 0.
    std::optional<long double> numero(int n, QStringView linha, CampoCst campo)
    {
        const QString t = CampoLinhaCst(linha, campo);
        if (const std::optional<double> v = LeReal(t))
            return *v;
        falha(n, campo, t, t.isEmpty() ? QStringLiteral("em branco.") : QStringLiteral("não é um número."));
        return std::nullopt;
    }

    void leLinha(int n, QStringView linha, QStringView anterior, QStringView proxima)
    {
        if (m_tag != linha.left(2)) // one text for the run of lines of a tag
            m_tag = linha.left(2).toString();
        const QStringView tag = m_tag;
        if (tag == u"J:") {
            m_projeto = CampoLinhaCst(linha, CampoCst::Projeto);
        } else if (tag == u"S:") {
            m_datum = NormalizaDatum(CampoLinhaCst(linha, CampoCst::Datum));
            m_meridiano = CampoLinhaCst(linha, CampoCst::Meridiano);
        } else if (tag == u"I:") {
            if (!m_r.pontos.isEmpty())
                m_r.pontos.last().Gnss.edita().Imagem = QFileInfo(m_arquivo).absolutePath() + u'/' + m_projeto + u'.'
                    + CampoLinhaCst(linha, CampoCst::Imagem);
        } else if (tag == u"P:" || tag == u"L:" || tag == u"A:") {
            lePonto(n, linha, tag, anterior, proxima);
        } else if (tag == u"B:") {
            leOcupacao(linha);
        }
    }

    void lePonto(int n, QStringView linha, QStringView tag, QStringView anterior, QStringView proxima)
    {
        tPto p;
        p.Nome = CampoLinhaCst(linha, CampoCst::Nome);
        if (p.Nome.isEmpty())
            falha(n, CampoCst::Nome, QString(), QStringLiteral("em branco."));
        const QString descricao = repetido(linha, CampoCst::Descricao);
        p.Descricao = descricao == QLatin1String(SemDescricaoCst) ? QString() : descricao;
        const auto este = numero(n, linha, CampoCst::Este);
        const auto norte = numero(n, linha, CampoCst::Norte);
        const auto altitude = numero(n, linha, CampoCst::Altitude);
        p.Este = este.value_or(0);
        p.Norte = norte.value_or(0);
        p.Cota = altitude.value_or(0);
        p.SigmaEste = repetido(linha, CampoCst::SigmaEste);
        p.SigmaNorte = repetido(linha, CampoCst::SigmaNorte);
        p.SigmaCota = repetido(linha, CampoCst::SigmaCota);
        tGnssPto& g = p.Gnss.edita();
        g.Datum = m_datum;
        g.MeridianoCentral = m_meridiano;
        if (tag != u"P:")
            g.CodigoFeicao = m_repetidos.compartilha(CodigoFeicao(tag, anterior, proxima));
        if (!m_indice.contains(p.Nome)) // the first point of a name, as ProcuraPonto finds it
            m_indice.insert(p.Nome, int(m_r.pontos.size()));
        m_r.pontos.append(std::move(p));
        m_metodoSolucao.append(m_repetidos.compartilha(ColunasCampoCst(linha, CampoCst::MetodoSolucao).toString()));
    }

    void leOcupacao(QStringView linha)
    {
        const int i = m_indice.value(CampoLinhaCst(linha, CampoCst::Nome), -1);
        if (i < 0)
            return;
        tGnssPto& g = m_r.pontos[i].Gnss.edita();
        g.PontoOrigem = repetido(linha, CampoCst::Base);
        g.TempoRastreio = repetido(linha, CampoCst::TempoRastreio);
        g.DataOcupacao = repetido(linha, CampoCst::DataOcupacao);
        g.LinhaBase = CampoLinhaCst(linha, CampoCst::LinhaBase);
        g.Satelites = repetido(linha, CampoCst::Satelites);
        // a short text of the point gives way to the occupation's, unless that one is blank
        const QStringView ocupacao = ColunasCampoCst(linha, CampoCst::MetodoSolucao);
        if (m_metodoSolucao[i].trimmed().size() < LarguraMetodoGpsCst && !ocupacao.trimmed().isEmpty())
            m_metodoSolucao[i] = m_repetidos.compartilha(ocupacao.toString());
    }

    QString m_arquivo;
    QString m_tag; // of the line being read
    QString m_projeto, m_datum, m_meridiano;
    LeituraPontos m_r;
    QStringList m_metodoSolucao; // the 30 columns of each point, as read
    QHash<QString, int> m_indice; // point name → its index, for the occupations of large reports
    TextosRepetidos m_repetidos; // codes, sigmas, bases, durations, dates, methods
};

} // namespace

LeituraPontos LeCst(const QString& arquivo)
{
    return LeituraCst(arquivo).le();
}

QString ConverteCstParaXyz(const QString& arquivo, AssistenteImportacao& assistente, const OpcoesAssistente& opcoes)
{
    return ImportaRelatorio(arquivo, QString::fromUtf8(TiposArquivo::CstLeica), LeCst, assistente, opcoes);
}

QString CstDoOstrim(const QString& arquivoPassagem)
{
    const QStringList linhas = LeLinhasArquivo(arquivoPassagem);
    const QString cst = linhas.isEmpty() ? QString() : ResolveCaminho(linhas.first().trimmed());
    if (cst.isEmpty())
        throw ErroArquivo(arquivoPassagem, 1, QStringLiteral("o arquivo não indica o arquivo exportado."));
    if (!QFileInfo(cst).isFile())
        throw ErroArquivo(arquivoPassagem, 1, QStringLiteral("o arquivo exportado \"%1\" não existe.").arg(cst));
    return cst;
}

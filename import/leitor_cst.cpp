#include "import/leitor_cst.h"

#include "common/arquivo_cst.h"
#include "common/arquivo_texto.h"
#include "common/formatacao.h"
#include "common/linhas_cst.h"
#include "common/pastas.h"
#include "common/texto.h"
#include "import/metodos_levantamento.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace
{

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
        // the whole file in one buffer, kept for the next report read
        QByteArray bytes;
        if (LeArquivoInteiro(f, bytes)) {
            LinhasCst linhas(bytes, CodificacaoLinhas::Utf8OuCp1252);
            leLinhas(linhas);
        } else {
            falha(0, {}, QString(), QStringLiteral("erro de leitura (%1).").arg(f.errorString()));
        }
        GuardaBufferRelatorio(std::move(bytes));
        return std::move(m_r);
    }

private:
    // Each line with the ones around it, three texts taking turns.
    void leLinhas(LinhasCst& linhas)
    {
        // room sized once from the counts of the tags; a point gets a GNSS block of its own from
        // its occupation or photo, the rest share one
        const auto [pontos, ocupacoesEFotos] = linhas.contaTags(std::array {"P:L:A:", "B:I:"});
        m_r.pontos.reserve(pontos);
        m_curto.reserve(std::size_t(pontos));
        m_indice.reserve(pontos);
        const LoteBlocosGnss lote(std::min(pontos, ocupacoesEFotos) + 16);
        QString anterior, lida, proxima;
        bool haProxima = linhas.proxima(proxima);
        for (int n = 1; haProxima; ++n) {
            std::swap(anterior, lida);
            std::swap(lida, proxima);
            haProxima = linhas.proxima(proxima);
            // the markers around a line or area point are whole lines, compared as they stand
            const QStringView antes = n > 1 ? QStringView(anterior) : QStringView();
            const QStringView depois = haProxima ? QStringView(proxima) : QStringView();
            if (std::any_of(lida.cbegin(), lida.cend(), EhControle)) {
                m_semControles.setUnicode(lida.constData(), lida.size());
                std::replace_if(m_semControles.begin(), m_semControles.end(), EhControle, QChar(u' '));
                leLinha(n, m_semControles, antes, depois);
            } else {
                leLinha(n, lida, antes, depois);
            }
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
                m_r.pontos.last().Gnss.define(&tGnssPto::Imagem,
                    QFileInfo(m_arquivo).absolutePath() + u'/' + m_projeto + u'.'
                        + CampoLinhaCst(linha, CampoCst::Imagem));
        } else if (tag == u"P:" || tag == u"L:" || tag == u"A:") {
            lePonto(n, linha, tag, anterior, proxima);
        } else if (tag == u"B:") {
            leOcupacao(linha);
        }
    }

    // The GPS method and the solution type of the 30 columns that hold both.
    void defineMetodoSolucao(BlocoGnss& bloco, QStringView texto)
    {
        const MetodoSolucaoCst m = DivideMetodoSolucaoCst(texto);
        bloco.define(&tGnssPto::MetodoGps, m_repetidos.compartilha(m.metodoGps));
        bloco.define(&tGnssPto::TipoSolucao,
            m.tipoSolucao == u"tion and Height" ? QStringLiteral("Position and Height")
                                                : m_repetidos.compartilha(m.tipoSolucao));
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
        // the block of the points before while this one agrees with it: copied only on a change
        const QStringView metodoSolucao = ColunasCampoCst(linha, CampoCst::MetodoSolucao);
        m_modelo.define(&tGnssPto::Datum, m_datum);
        m_modelo.define(&tGnssPto::MeridianoCentral, m_meridiano);
        m_modelo.define(&tGnssPto::CodigoFeicao,
            tag == u"P:" ? QString() : m_repetidos.compartilha(CodigoFeicaoCst(tag, anterior, proxima)));
        defineMetodoSolucao(m_modelo, metodoSolucao);
        p.Gnss = m_modelo;
        if (!m_indice.contains(p.Nome)) // the first point of a name, as ProcuraPonto finds it
            m_indice.insert(p.Nome, int(m_r.pontos.size()));
        m_r.pontos.append(std::move(p));
        m_curto.push_back(metodoSolucao.trimmed().size() < LarguraMetodoGpsCst);
    }

    void leOcupacao(QStringView linha)
    {
        const int i = m_indice.value(CampoLinhaCst(linha, CampoCst::Nome), -1);
        if (i < 0)
            return;
        BlocoGnss& g = m_r.pontos[i].Gnss;
        g.define(&tGnssPto::PontoOrigem, repetido(linha, CampoCst::Base));
        g.define(&tGnssPto::TempoRastreio, repetido(linha, CampoCst::TempoRastreio));
        g.define(&tGnssPto::DataOcupacao, repetido(linha, CampoCst::DataOcupacao));
        g.define(&tGnssPto::LinhaBase, CampoLinhaCst(linha, CampoCst::LinhaBase));
        g.define(&tGnssPto::Satelites, repetido(linha, CampoCst::Satelites));
        // a short text of the point gives way to the occupation's, unless that one is blank
        const QStringView ocupacao = ColunasCampoCst(linha, CampoCst::MetodoSolucao).trimmed();
        if (m_curto[std::size_t(i)] && !ocupacao.isEmpty()) {
            defineMetodoSolucao(g, ColunasCampoCst(linha, CampoCst::MetodoSolucao));
            m_curto[std::size_t(i)] = ocupacao.size() < LarguraMetodoGpsCst;
        }
    }

    QString m_arquivo;
    QString m_tag; // of the line being read
    QString m_projeto, m_datum, m_meridiano;
    QString m_semControles; // the line read, its control characters as blanks
    LeituraPontos m_r;
    BlocoGnss m_modelo; // the GNSS block of the last point read, before its occupation
    std::vector<bool> m_curto; // each point's method-and-solution text is shorter than the method's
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

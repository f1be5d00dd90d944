#include "common/cst_ostrim.h"

#include "common/arquivo_pontos.h"
#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/linhas_cst.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <utility>

namespace
{

constexpr const char* OrigemLgo = "LEICA LGO - PROJETO: "; // then the project's name

bool EhLinhaDePonto(QStringView l)
{
    return l.startsWith(u"P:") || l.startsWith(u"L:") || l.startsWith(u"A:");
}

// A text of the line as a QString without a copy: valid while the line is.
QString SemCopia(QStringView texto)
{
    return QString::fromRawData(texto.data(), texto.size());
}

// The trimmed values of a line's columns, cut when asked for.
class Campos
{
public:
    explicit Campos(QStringView linha)
        : m_linha(linha)
    {
    }
    QStringView vista(CampoCst campo) const { return ColunasCampoCst(m_linha, campo).trimmed(); }
    QString value(CampoCst campo) const { return vista(campo).toString(); }

private:
    QStringView m_linha;
};

class LeitorCst
{
public:
    LeitorCst(const QString& caminho, bool ortometrica)
        : m_caminho(caminho)
        , m_ortometrica(ortometrica)
    {
    }

    // `proxima(linha)` puts the next line into `linha`, false after the last; each line is read with
    // the one before and after at hand, three texts taking turns. `pontos`: the point lines among
    // them, for room sized once.
    template<typename Proxima> tPontos le(Proxima proxima, qsizetype pontos)
    {
        m_pontos.reserve(pontos);
        m_indice.reserve(pontos);
        const LoteBlocosGnss lote(pontos); // every point gets a block of its own
        QString anterior, atual, seguinte;
        bool haSeguinte = proxima(seguinte);
        for (int n = 1; haSeguinte; ++n) {
            std::swap(anterior, atual);
            std::swap(atual, seguinte);
            haSeguinte = proxima(seguinte);
            m_linha = n;
            leLinha(atual, anterior, haSeguinte ? QStringView(seguinte) : QStringView());
        }
        return m_pontos;
    }

private:
    void leLinha(QStringView l, QStringView anterior, QStringView seguinte)
    {
        const QStringView marca = l.left(2);
        const Campos c(l);
        if (marca == u"J:")
            leProjeto(c);
        else if (marca == u"S:")
            leSistema(c);
        else if (marca == u"I:")
            leImagem(c);
        else if (marca == u"P:" || marca == u"L:" || marca == u"A:")
            lePonto(marca, c, anterior, seguinte);
        else if (marca == u"B:")
            leOcupacao(c);
    }

    double numero(QStringView texto, const char* campo) const
    {
        const std::optional<double> v = LeReal(SemCopia(texto)); // never "nan" or "inf"
        if (!v)
            throw ErroArquivo(m_caminho, m_linha,
                QStringLiteral("%1 \"%2\" não é um número.").arg(QString::fromUtf8(campo), texto.toString()));
        return *v;
    }

    void leProjeto(const Campos& c)
    {
        m_projeto = c.value(CampoCst::Projeto);
        m_origem = QLatin1StringView(OrigemLgo) + m_projeto;
    }

    // A field whose values repeat from point to point: one copy shared by the points.
    QString repetido(const Campos& c, CampoCst campo) { return m_repetidos.compartilha(c.vista(campo)); }

    void leSistema(const Campos& c)
    {
        m_datum = c.value(CampoCst::Datum).toUpper();
        if (m_datum.contains(u"SAD"))
            m_datum = QStringLiteral("SAD-69");
        if (m_datum.contains(u"SIRGAS"))
            m_datum = QStringLiteral("SIRGAS2000");
        m_meridiano = c.value(CampoCst::Meridiano);
    }

    void leImagem(const Campos& c)
    {
        if (m_pontos.isEmpty())
            return;
        if (m_pasta.isNull())
            m_pasta = QFileInfo(m_caminho).absolutePath() + QLatin1Char('/');
        m_pontos.last().Gnss.edita().Imagem = m_pasta + m_projeto + QLatin1Char('.') + c.value(CampoCst::Imagem);
    }

    void lePonto(QStringView marca, const Campos& c, QStringView anterior, QStringView seguinte)
    {
        tPto p;
        p.Nome = c.value(CampoCst::Nome);
        p.Descricao = Descricao(c.vista(CampoCst::Descricao), c.vista(CampoCst::Codigo));
        p.Este = numero(c.vista(CampoCst::Este), "Coordenada Este");
        p.Norte = numero(c.vista(CampoCst::Norte), "Coordenada Norte");
        p.Cota = altitude(c);
        p.SigmaEste = repetido(c, CampoCst::SigmaEste);
        p.SigmaNorte = repetido(c, CampoCst::SigmaNorte);
        p.SigmaCota = repetido(c, CampoCst::SigmaCota);
        tGnssPto& g = p.Gnss.edita();
        g.MetodoGps = repetido(c, CampoCst::MetodoSolucao); // whole: Ostrim does not split it
        g.Datum = m_datum;
        g.MeridianoCentral = m_meridiano;
        g.ArquivoBruto = m_origem;
        if (marca != u"P:") // the markers around it as they stand, not trimmed
            g.CodigoFeicao = m_repetidos.compartilha(CodigoFeicaoCst(marca, anterior, seguinte));
        if (!m_indice.contains(p.Nome)) // the first point of a name, as a search from the start finds it
            m_indice.insert(p.Nome, int(m_pontos.size()));
        m_pontos.append(std::move(p));
    }

    long double altitude(const Campos& c) const
    {
        if (m_ortometrica) {
            const double h = numero(c.vista(CampoCst::AltitudeOrtometrica), "Altitude ortométrica");
            if (h != 1 && h != 99999)
                return h;
        }
        return numero(c.vista(CampoCst::Altitude), "Altitude elipsoidal");
    }

    static QString Descricao(QStringView descricao, QStringView codigo)
    {
        const QLatin1StringView nenhum(SemDescricaoCst);
        if (descricao == nenhum)
            descricao = {};
        if (codigo == nenhum)
            codigo = {};
        if (descricao == u"0" && !codigo.isEmpty())
            return codigo.toString();
        return descricao.toString().append(codigo);
    }

    void leOcupacao(const Campos& c)
    {
        const int i = m_indice.value(SemCopia(c.vista(CampoCst::Nome)), -1);
        if (i < 0)
            return;
        tPto& p = m_pontos[i];
        tGnssPto& g = p.Gnss.edita();
        g.PontoOrigem = repetido(c, CampoCst::Base);
        g.TempoRastreio = repetido(c, CampoCst::TempoRastreio);
        g.DataOcupacao = repetido(c, CampoCst::DataOcupacao);
        g.LinhaBase = c.value(CampoCst::LinhaBase);
        g.Satelites = repetido(c, CampoCst::Satelites);
        if (g.MetodoGps.size() < 15)
            g.MetodoGps = repetido(c, CampoCst::MetodoSolucao);
        const double linhaBase = g.LinhaBase.isEmpty() ? 0 : numero(g.LinhaBase, "Linha de base");
        p.Metodo = MetodoOstrim(g.MetodoGps, linhaBase, g.TempoRastreio);
    }

    QString m_caminho;
    bool m_ortometrica;
    int m_linha = 0;
    QString m_projeto, m_datum, m_meridiano;
    QString m_origem = QLatin1StringView(OrigemLgo); // of every point: the project's
    QString m_pasta; // of the file, for the photos
    tPontos m_pontos;
    TextosRepetidos m_repetidos; // sigmas, methods, bases, durations, dates, feature codes
    QHash<QString, int> m_indice; // point name → its first index
};

} // namespace

QString MetodoOstrim(const QString& metodoSolucao, double linhaBase, const QString& tempo)
{
    const QStringView solucao = QStringView(metodoSolucao).trimmed().mid(15, 15).trimmed();
    if (solucao == u"Phase Fixed" || solucao == u"Phase Float") {
        // a time beginning with "-" counts 0
        const bool semTempo = QStringView(tempo).trimmed().startsWith(QLatin1Char('-'));
        if (linhaBase > 20000 || (!semTempo && DuracaoEmMinutos(tempo) > 20))
            return QStringLiteral("LG1");
        return QStringLiteral("LG2");
    }
    if (solucao == u"Phase")
        return QStringLiteral("LG4");
    if (solucao == u"Code only")
        return QStringLiteral("LG6");
    return {};
}

tPontos LeLinhasCstOstrim(const QStringList& linhas, const QString& caminhoCst, bool ortometrica)
{
    const auto pontos
        = std::count_if(linhas.cbegin(), linhas.cend(), [](const QString& l) { return EhLinhaDePonto(l); });
    qsizetype i = 0;
    const auto proxima = [&](QString& linha) {
        if (i == linhas.size())
            return false;
        linha = linhas[i++];
        return true;
    };
    return LeitorCst(caminhoCst, ortometrica).le(proxima, pontos);
}

tPontos LeCstOstrim(const QString& caminhoCst, bool ortometrica)
{
    QFile f(caminhoCst);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(caminhoCst, QStringLiteral("não foi possível ler o arquivo (%1)").arg(f.errorString()));
    // the whole file in one buffer, kept for the next file read; its point lines counted first
    QByteArray bytes;
    const auto guarda = qScopeGuard([&] { GuardaBufferRelatorio(std::move(bytes)); });
    if (!LeArquivoInteiro(f, bytes))
        throw ErroArquivo(caminhoCst, QStringLiteral("erro de leitura (%1)").arg(f.errorString()));
    LinhasCst linhas(bytes, CodificacaoLinhas::Cp1252);
    const auto [pontos] = linhas.contaTags(std::array {"P:L:A:"});
    return LeitorCst(caminhoCst, ortometrica).le([&](QString& linha) { return linhas.proxima(linha); }, pontos);
}

QString ConverteCstParaXyz(const QString& caminhoCst, bool ortometrica)
{
    return GravaXyzDoCst(caminhoCst, LeCstOstrim(caminhoCst, ortometrica));
}

QString GravaXyzDoCst(const QString& caminhoCst, const tPontos& pontos)
{
    const QString xyz = caminhoCst.left(caminhoCst.size() - 4) + QStringLiteral(".xyz");
    GravaArquivoPontos(xyz, pontos, CamposPontos::SemNomeOriginal);
    return xyz;
}

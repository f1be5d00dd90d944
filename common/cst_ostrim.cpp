#include "common/cst_ostrim.h"

#include "common/arquivo_pontos.h"
#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/formatacao.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace
{

constexpr const char* OrigemLgo = "LEICA LGO - PROJETO: "; // then the project's name

bool EhLinhaDePonto(QStringView l)
{
    return l.startsWith(u"P:") || l.startsWith(u"L:") || l.startsWith(u"A:");
}
bool EhLinhaDePonto(QByteArrayView l)
{
    return l.startsWith("P:") || l.startsWith("L:") || l.startsWith("A:");
}

// The trimmed values of a line's columns, cut when asked for.
class Campos
{
public:
    explicit Campos(QStringView linha)
        : m_linha(linha)
    {
    }
    QString value(CampoCst campo) const { return CampoLinhaCst(m_linha, campo); }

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

    // `linhas`: a list, or a file's lines decoded one at a time; walked forward with the line
    // before and after at hand. `pontos`: the point lines among them, for room sized once.
    template<typename Linhas> tPontos le(const Linhas& linhas, qsizetype pontos)
    {
        m_pontos.reserve(pontos);
        m_indice.reserve(pontos);
        const LoteBlocosGnss lote(pontos); // every point gets a block of its own
        QString anterior, atual, seguinte = linhas.isEmpty() ? QString() : linhas[0];
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            anterior = std::move(atual);
            atual = std::move(seguinte);
            seguinte = i + 1 < linhas.size() ? linhas[i + 1] : QString();
            m_linha = int(i + 1);
            const QString& l = atual;
            const QString marca = l.left(2);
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
        return m_pontos;
    }

private:
    double numero(const QString& texto, const char* campo) const
    {
        const std::optional<double> v = LeReal(texto); // never "nan" or "inf"
        if (!v)
            throw ErroArquivo(
                m_caminho, m_linha, QStringLiteral("%1 \"%2\" não é um número.").arg(QString::fromUtf8(campo), texto));
        return *v;
    }

    void leProjeto(const Campos& c)
    {
        m_projeto = c.value(CampoCst::Projeto);
        m_origem = QLatin1StringView(OrigemLgo) + m_projeto;
    }

    // A field whose values repeat from point to point: one copy shared by the points.
    QString repetido(const Campos& c, CampoCst campo) { return m_repetidos.compartilha(c.value(campo)); }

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
        const QString pasta = QFileInfo(m_caminho).absolutePath() + QLatin1Char('/');
        m_pontos.last().Gnss.edita().Imagem = pasta + m_projeto + QLatin1Char('.') + c.value(CampoCst::Imagem);
    }

    void lePonto(const QString& marca, const Campos& c, const QString& anterior, const QString& seguinte)
    {
        tPto p;
        p.Nome = c.value(CampoCst::Nome);
        p.Descricao = Descricao(c.value(CampoCst::Descricao), c.value(CampoCst::Codigo));
        p.Este = numero(c.value(CampoCst::Este), "Coordenada Este");
        p.Norte = numero(c.value(CampoCst::Norte), "Coordenada Norte");
        p.Cota = altitude(c);
        p.SigmaEste = repetido(c, CampoCst::SigmaEste);
        p.SigmaNorte = repetido(c, CampoCst::SigmaNorte);
        p.SigmaCota = repetido(c, CampoCst::SigmaCota);
        tGnssPto& g = p.Gnss.edita();
        g.MetodoGps = repetido(c, CampoCst::MetodoSolucao); // whole: Ostrim does not split it
        g.Datum = m_datum;
        g.MeridianoCentral = m_meridiano;
        g.ArquivoBruto = m_origem;
        if (marca != u"P:") {
            g.CodigoFeicao = marca.left(1);
            if (anterior == u"inicio linha")
                g.CodigoFeicao = QStringLiteral("IL");
            if (seguinte == u"fim linha")
                g.CodigoFeicao = QStringLiteral("FL");
            if (anterior == u"inicio area")
                g.CodigoFeicao = QStringLiteral("IA");
            if (seguinte == u"fim area")
                g.CodigoFeicao = QStringLiteral("FA");
        }
        if (!m_indice.contains(p.Nome)) // the first point of a name, as a search from the start finds it
            m_indice.insert(p.Nome, int(m_pontos.size()));
        m_pontos.append(std::move(p));
    }

    long double altitude(const Campos& c) const
    {
        if (m_ortometrica) {
            const double h = numero(c.value(CampoCst::AltitudeOrtometrica), "Altitude ortométrica");
            if (h != 1 && h != 99999)
                return h;
        }
        return numero(c.value(CampoCst::Altitude), "Altitude elipsoidal");
    }

    static QString Descricao(QString descricao, QString codigo)
    {
        const QString nenhum = QStringLiteral("--------");
        if (descricao == nenhum)
            descricao.clear();
        if (codigo == nenhum)
            codigo.clear();
        if (descricao == u"0" && !codigo.isEmpty())
            return codigo;
        return descricao + codigo;
    }

    void leOcupacao(const Campos& c)
    {
        const int i = m_indice.value(c.value(CampoCst::Nome), -1);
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
    tPontos m_pontos;
    TextosRepetidos m_repetidos; // sigmas, methods, bases, durations, dates
    QHash<QString, int> m_indice; // point name → its first index
};

} // namespace

QString MetodoOstrim(const QString& metodoSolucao, double linhaBase, const QString& tempo)
{
    const QString solucao = metodoSolucao.trimmed().mid(15, 15).trimmed();
    if (solucao == u"Phase Fixed" || solucao == u"Phase Float") {
        const bool semTempo = tempo.trimmed().startsWith(QLatin1Char('-')); // a time beginning with "-" counts 0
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
    return LeitorCst(caminhoCst, ortometrica).le(linhas, pontos);
}

tPontos LeCstOstrim(const QString& caminhoCst, bool ortometrica)
{
    // read in blocks, never held whole: its point lines counted on the bytes first
    qsizetype pontos = 0;
    ParaCadaLinhaArquivo(caminhoCst, [&](QByteArrayView l) { pontos += EhLinhaDePonto(l); });
    return LeitorCst(caminhoCst, ortometrica).le(LinhasArquivo(caminhoCst), pontos);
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

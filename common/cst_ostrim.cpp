#include "common/cst_ostrim.h"

#include "common/arquivo_pontos.h"
#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/formatacao.h"

#include <QFileInfo>
#include <QHash>

namespace
{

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

    tPontos le(const QStringList& linhas)
    {
        qsizetype pontos = 0;
        for (const QString& l : linhas)
            pontos += l.startsWith(u"P:") || l.startsWith(u"L:") || l.startsWith(u"A:");
        m_pontos.reserve(pontos);
        m_indice.reserve(pontos);
        for (int i = 0; i < linhas.size(); ++i) {
            m_linha = i + 1;
            const QString& l = linhas[i];
            const QString marca = l.left(2);
            const Campos c(l);
            if (marca == u"J:")
                m_projeto = c.value(CampoCst::Projeto);
            else if (marca == u"S:")
                leSistema(c);
            else if (marca == u"I:")
                leImagem(c);
            else if (marca == u"P:" || marca == u"L:" || marca == u"A:")
                lePonto(marca, c, i > 0 ? linhas[i - 1] : QString(), i + 1 < linhas.size() ? linhas[i + 1] : QString());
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
        p.SigmaEste = c.value(CampoCst::SigmaEste);
        p.SigmaNorte = c.value(CampoCst::SigmaNorte);
        p.SigmaCota = c.value(CampoCst::SigmaCota);
        tGnssPto& g = p.Gnss.edita();
        g.MetodoGps = c.value(CampoCst::MetodoSolucao); // whole: Ostrim does not split it
        g.Datum = m_datum;
        g.MeridianoCentral = m_meridiano;
        g.ArquivoBruto = QStringLiteral("LEICA LGO - PROJETO: ") + m_projeto;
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
        g.PontoOrigem = c.value(CampoCst::Base);
        g.TempoRastreio = c.value(CampoCst::TempoRastreio);
        g.DataOcupacao = c.value(CampoCst::DataOcupacao);
        g.LinhaBase = c.value(CampoCst::LinhaBase);
        g.Satelites = c.value(CampoCst::Satelites);
        if (g.MetodoGps.size() < 15)
            g.MetodoGps = c.value(CampoCst::MetodoSolucao);
        const double linhaBase = g.LinhaBase.isEmpty() ? 0 : numero(g.LinhaBase, "Linha de base");
        p.Metodo = MetodoOstrim(g.MetodoGps, linhaBase, g.TempoRastreio);
    }

    QString m_caminho;
    bool m_ortometrica;
    int m_linha = 0;
    QString m_projeto, m_datum, m_meridiano;
    tPontos m_pontos;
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
    return LeitorCst(caminhoCst, ortometrica).le(linhas);
}

tPontos LeCstOstrim(const QString& caminhoCst, bool ortometrica)
{
    return LeLinhasCstOstrim(LeLinhasArquivo(caminhoCst), caminhoCst, ortometrica);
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

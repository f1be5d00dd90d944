#include "import/leitor_tbc.h"

#include "common/formatacao.h"
#include "common/texto.h"
#include "import/metodos_levantamento.h"
#include "platform/planilha/frm_xls.h"

#include <QHash>
#include <algorithm>

namespace
{

const QString TituloBloco = QStringLiteral("Observação de linha de base:");
const QString TituloRelatorio = QStringLiteral("Relatório de processamento das linhas de base");
const QString Programa = QStringLiteral("Trimble Business Center");
constexpr int ColunaM = 12, ColunaY = 24, ColunaAJ = 35;

// A cell of the report's rows: the report's sheet, then every later sheet below it.
struct Posicao {
    int planilha = 0;
    int linha = 0;
};

class LeituraTbc
{
public:
    LeituraTbc(const QString& arquivo, const PastaTrabalho& pasta)
        : m_arquivo(arquivo)
        , m_pasta(pasta)
    {
        for (int p = pasta.planilhas() > 1 ? 1 : 0; p < pasta.planilhas(); ++p)
            for (int l = 0; l < pasta.linhas(p); ++l)
                m_linhas.push_back({p, l});
    }

    LeituraPontos le()
    {
        if (!ehRelatorio()) {
            m_r.falha({m_arquivo, 0, {}, {}, MensagemTbcInvalido, true});
            return std::move(m_r);
        }
        leDatum();
        std::vector<int> titulos;
        for (int l = 0; l < int(m_linhas.size()); ++l)
            if (ehRotulo(l, TituloBloco, Qt::CaseInsensitive))
                titulos.push_back(l);
        // each block names two points, a base mostly again: room that is never filled costs nothing
        m_r.pontos.reserve(2 * qsizetype(titulos.size()));
        m_indice.reserve(2 * qsizetype(titulos.size()));
        for (size_t i = 0; i < titulos.size(); ++i)
            leBloco(titulos[i], i + 1 < titulos.size() ? titulos[i + 1] : int(m_linhas.size()));
        return std::move(m_r);
    }

private:
    // The cell's text trimmed, control characters as blanks.
    QString texto(int coluna, int linha) const
    {
        if (linha < 0 || linha >= int(m_linhas.size()))
            return {};
        const Posicao& p = m_linhas[size_t(linha)];
        const QString t = m_pasta.texto(p.planilha, coluna, p.linha);
        return (TemControle(t) ? RetiraControles(t) : t).trimmed();
    }

    // The first filled cell right of column A: its column, or -1.
    int aDireita(int linha, int coluna = 0) const
    {
        if (linha < 0 || linha >= int(m_linhas.size()))
            return -1;
        const Posicao& p = m_linhas[size_t(linha)];
        for (int c = coluna;;) {
            c = m_pasta.proximaPreenchida(p.planilha, c, p.linha, 100 - (c - coluna));
            if (c < 0 || !texto(c, linha).isEmpty())
                return c;
        }
    }

    // The untrimmed text at the first filled cell right of column A.
    QString bruto(int linha, int& coluna) const
    {
        coluna = aDireita(linha);
        if (coluna < 0)
            return {};
        const Posicao& p = m_linhas[size_t(linha)];
        const QString t = m_pasta.texto(p.planilha, coluna, p.linha);
        return TemControle(t) ? RetiraControles(t) : t;
    }

    QString valor(int linha) const
    {
        int c = 0;
        return bruto(linha, c).trimmed();
    }

    QString onde(int coluna, int linha) const
    {
        const Posicao& p = m_linhas[size_t(std::clamp(linha, 0, int(m_linhas.size()) - 1))];
        return QStringLiteral("planilha \"%1\", célula %2")
            .arg(m_pasta.nomePlanilha(p.planilha), NomeCelula(coluna, p.linha));
    }

    void falha(const QString& campo, int coluna, int linha, const QString& valor, const QString& motivo)
    {
        m_r.falha({m_arquivo, 0, QStringLiteral("%1 (%2)").arg(campo, onde(coluna, linha)), valor, motivo});
    }

    // The number at the first filled cell right of column A; a fault when blank or not a number.
    long double numero(int linha, const QString& campo)
    {
        int c = 0;
        const QString t = bruto(linha, c);
        if (c < 0) {
            falha(campo, 1, linha, QString(), QStringLiteral("em branco."));
            return 0;
        }
        if (const std::optional<double> v = LeReal(LimpaValorXls(t.trimmed())))
            return *v;
        falha(campo, c, linha, t, QStringLiteral("não é um número."));
        return 0;
    }

    // A number kept as its text ("0.003"), cleaned; blank is allowed.
    QString textoLimpo(int linha)
    {
        int c = 0;
        return LimpaValorXls(bruto(linha, c).trimmed());
    }

    // As textoLimpo; a fault when it is not a number.
    QString textoNumero(int linha, const QString& campo)
    {
        int c = 0;
        const QString t = bruto(linha, c);
        const QString limpo = LimpaValorXls(t.trimmed());
        if (!limpo.isEmpty() && !LeReal(limpo))
            falha(campo, c, linha, t, QStringLiteral("não é um número."));
        return limpo;
    }

    // The title in column A and the program's name, ignoring case, in columns A to AJ, both below
    // the first row.
    bool ehRelatorio() const
    {
        bool titulo = false, programa = false;
        for (int l = 1; l < int(m_linhas.size()) && !(titulo && programa); ++l) {
            titulo = titulo || texto(0, l) == TituloRelatorio;
            const Posicao& p = m_linhas[size_t(l)];
            for (int c = -1; !programa && (c = m_pasta.proximaPreenchida(p.planilha, c, p.linha, ColunaAJ - c)) >= 0;)
                programa = texto(c, l).compare(Programa, Qt::CaseInsensitive) == 0;
        }
        return titulo && programa;
    }

    void leDatum()
    {
        for (int c = ColunaM; c <= ColunaY; ++c)
            for (int l = 0; l < int(m_linhas.size()); ++l) {
                if (texto(c, l).compare(QStringLiteral("Datum:"), Qt::CaseInsensitive) != 0)
                    continue;
                const int cd = aDireita(l, c);
                m_datum = cd < 0 ? QString() : texto(cd, l); // as the report names it
                const int cm = aDireita(l + 1, c);
                m_meridiano = cm < 0 ? QString() : LongitudeXls(texto(cm, l + 1));
                return;
            }
    }

    // Whether the row's cell in column A is the label (blanks around it ignored); no copies, for
    // the walk over every row.
    bool ehRotulo(int linha, QStringView r, Qt::CaseSensitivity caixa = Qt::CaseSensitive) const
    {
        const Posicao& p = m_linhas[size_t(linha)];
        const CelulaPlanilha* c = m_pasta.celula(p.planilha, 0, p.linha);
        return c && QStringView(c->texto).trimmed().compare(r, caixa) == 0;
    }

    // The first row of the block whose cell in column A is `rotulo`; -1 when none.
    int rotulo(const QString& r, int inicio, int fim) const
    {
        for (int l = inicio; l < fim; ++l)
            if (ehRotulo(l, r))
                return l;
        return -1;
    }

    int ponto(const QString& nome) { return AdicionaPontoIndexado(nome, m_r.pontos, m_indice); }

    // Name and coordinates of a "De:" or "Para:" row; -1 when the name is blank.
    int lePonto(int linha, const QString& papel)
    {
        const QString nome = valor(linha);
        if (nome.isEmpty())
            return -1;
        const long double este = numero(linha + 2, QStringLiteral("Leste de %1 (%2)").arg(nome, papel));
        const long double norte = numero(linha + 3, QStringLiteral("Norte de %1 (%2)").arg(nome, papel));
        const long double cota = numero(linha + 4, QStringLiteral("Elevação de %1 (%2)").arg(nome, papel));
        const int i = ponto(nome);
        tPto& p = m_r.pontos[i];
        p.Este = este;
        p.Norte = norte;
        p.Cota = cota;
        p.Descricao.clear();
        tGnssPto& g = p.Gnss.edita();
        g.MeridianoCentral = m_meridiano;
        g.Datum = m_datum;
        return i;
    }

    void leBloco(int inicio, int fim)
    {
        const int de = rotulo(QStringLiteral("De:"), inicio, fim);
        if (de < 0) {
            falha(QStringLiteral("De:"), 0, inicio, TituloBloco, QStringLiteral("o bloco não tem o ponto de origem."));
            return;
        }
        const int origem = lePonto(de, QStringLiteral("De:"));
        if (origem < 0) {
            falha(QStringLiteral("De:"), 1, de, QString(), QStringLiteral("o ponto de origem não tem nome."));
            return;
        }
        tPto& base = m_r.pontos[origem];
        base.SigmaEste = base.SigmaNorte = base.SigmaCota = QStringLiteral("0.000");
        const QString nomeBase = base.Nome;
        const int para = rotulo(QStringLiteral("Para:"), inicio, fim);
        const int destino = para < 0 ? -1 : lePonto(para, QStringLiteral("Para:"));
        if (destino < 0)
            return;
        tPto& p = m_r.pontos[destino];
        tGnssPto& g = p.Gnss.edita();
        g.TipoSolucao = valor(inicio + 2);
        int c = 0;
        g.DataOcupacao = bruto(inicio + 10, c).left(20).trimmed();
        g.TempoRastreio = valor(inicio + 12);
        g.PontoOrigem = nomeBase;
        const int vetor = rotulo(QStringLiteral("Vetor"), inicio, fim);
        if (vetor >= 0) // the wizard counts one that is not a number as 0, and says so
            g.LinhaBase = textoLimpo(vetor + 2);
        const int erros = rotulo(QStringLiteral("Erros de vetor:"), inicio, fim);
        if (erros < 0)
            return;
        const QString nome = p.Nome;
        const QString se = textoNumero(erros + 1, QStringLiteral("Erro do vetor em Leste de %1").arg(nome));
        const QString sn = textoNumero(erros + 2, QStringLiteral("Erro do vetor em Norte de %1").arg(nome));
        const QString sh = textoNumero(erros + 3, QStringLiteral("Erro do vetor em Elevação de %1").arg(nome));
        tPto& q = m_r.pontos[destino];
        q.SigmaEste = se;
        q.SigmaNorte = sn;
        q.SigmaCota = sh;
    }

    QString m_arquivo;
    const PastaTrabalho& m_pasta;
    std::vector<Posicao> m_linhas;
    QString m_datum, m_meridiano;
    LeituraPontos m_r;
    QHash<QString, int> m_indice;
};

} // namespace

QString LimpaValorXls(const QString& texto)
{
    QString t = texto.endsWith(QStringLiteral(" m")) ? texto.chopped(2) : texto;
    return t.replace(u',', u'.');
}

QString LongitudeXls(const QString& texto)
{
    const qsizetype abre = texto.indexOf(u'(');
    const qsizetype w = abre < 0 ? -1 : texto.indexOf(u'W', abre);
    if (w < 0)
        return {};
    return u'-' + texto.mid(abre + 1, w - abre - 1);
}

LeituraPontos LeTbcXls(const QString& arquivo)
{
    TfrmXLS xls;
    try {
        xls.AbrePlanilha(arquivo);
    } catch (const ErroArquivo& e) {
        return {{}, {{arquivo, 0, {}, {}, e.problema()}}};
    }
    return LeituraTbc(arquivo, xls.pasta()).le();
}

QString ConverteTbcXls(const QString& arquivo, AssistenteImportacao& assistente, const OpcoesAssistente& opcoes)
{
    return ImportaRelatorio(arquivo, QString::fromUtf8(TiposArquivo::XlsTrimble), LeTbcXls, assistente, opcoes);
}

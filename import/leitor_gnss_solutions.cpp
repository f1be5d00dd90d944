/*
 * Turns the overview report of GNSS Solutions, rendered to text lines, into points with their GNSS
 * data. LeGnssSolutions reads the whole file, renders it to lines (RTF or plain text), hands the
 * bytes to the kept buffer and passes the lines to LeituraGnss::le. That method refuses a report
 * without the signature or a projection line, takes the datum and central meridian, then reads the
 * control point blocks and after them the vector blocks. Vectors only fill points already indexed
 * by name, so this order matters. ConverteGnssSolutionsRtf puts every fault except a lone refusal
 * under one header line naming the file.
 */
#include "import/leitor_gnss_solutions.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/texto.h"
#include "import/metodos_levantamento.h"
#include "import/rtf_linhas.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <cmath>

namespace
{

const QString Assinatura = QStringLiteral("GNSS Solutions, Copyright (C)");
const QString Projecao = QStringLiteral("Tipo:\tProjectado");
const QString SistemaReferencia = QStringLiteral("Sistema de Referência Espacial:");
const QString MeridianoCentral = QStringLiteral("central_meridian");
// InicioControle, FimControle and InicioVetores must be a whole line once trimmed (LinhaIgual).
// The other markers only have to appear somewhere inside a line (LinhaCom).
const QString InicioControle = QStringLiteral("Pontos de Controlo");
const QString FimControle = QStringLiteral("Ficheiros");
const QString InicioVetores = QStringLiteral("Vectores processados");
const QString SeparadorVetor = QStringLiteral(" - ");

// The final field marks the message as the report's own words. ConverteGnssSolutionsRtf rethrows
// such a lone fault without its header.
ErroLeitura MensagemGnss(const QString& arquivo, const QString& texto)
{
    return {arquivo, 0, {}, {}, texto, true};
}

// Columns `primeira` to `ultima` (from 1) of the line, control characters as blanks, trimmed.
QString Colunas(const QString& linha, int primeira, int ultima)
{
    // Columns past the line's end give a shorter or empty view, so a short line yields blank
    // fields rather than an error.
    const QStringView t = QStringView(linha).mid(primeira - 1, ultima - primeira + 1);
    // A copy is made only when a control character must be blanked.
    if (std::any_of(t.begin(), t.end(), EhControle))
        return RetiraControles(t.toString()).trimmed();
    return t.trimmed().toString();
}

// The index of the first line equal to `texto` (blanks around it aside) from `desde`; -1.
qsizetype LinhaIgual(const QStringList& linhas, const QString& texto, qsizetype desde = 0)
{
    for (qsizetype i = desde; i < linhas.size(); ++i)
        if (QStringView(linhas[i]).trimmed() == texto)
            return i;
    return -1;
}

// The index of the first line that contains `texto` anywhere, or -1.
qsizetype LinhaCom(const QStringList& linhas, const QString& texto)
{
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains(texto))
            return i;
    return -1;
}

class LeituraGnss
{
public:
    LeituraGnss(const QStringList& linhas, const QString& arquivo, const QString& datumProjeto)
        : m_linhas(linhas)
        , m_arquivo(arquivo)
        , m_datumProjeto(datumProjeto)
    {
    }

    LeituraPontos le()
    {
        if (LinhaCom(m_linhas, Assinatura) < 0) {
            mensagem(QStringLiteral(
                "Este arquivo não é um arquivo GNSS Solutions válido. Importação de pontos Abortada!!!"));
            return std::move(m_r);
        }
        if (LinhaCom(m_linhas, Projecao) < 0) {
            mensagem(QStringLiteral("Não existe uma projeção válida neste arquivo. Importação de pontos Abortada!!!"));
            return std::move(m_r);
        }
        const qsizetype sistema = LinhaCom(m_linhas, SistemaReferencia);
        // Only a SIRGAS system takes the project's datum; otherwise every point's datum stays
        // empty.
        if (sistema >= 0 && m_linhas[sistema].contains(u"SIRGAS"))
            m_datum = m_datumProjeto;
        leMeridiano();
        const qsizetype vetores = LinhaIgual(m_linhas, InicioVetores);
        const qsizetype controle = LinhaIgual(m_linhas, InicioControle);
        if (controle >= 0) {
            // An estimate: 70 lines after the heading reserve room for 10 points.
            m_r.pontos.reserve((m_linhas.size() - controle) / 7); // four lines a point, three a vector
            m_indice.reserve(m_r.pontos.capacity());
            // The control section ends at "Ficheiros" after its heading, else at the vector
            // heading when that follows, else at the file's end.
            qsizetype fim = LinhaIgual(m_linhas, FimControle, controle + 1);
            if (fim < 0)
                fim = vetores > controle ? vetores : m_linhas.size();
            for (qsizetype i = controle + 1; i < fim; ++i)
                if (m_linhas[i].mid(28, 4) == u"Este")
                    lePonto(i);
        }
        if (vetores >= 0)
            for (qsizetype i = vetores + 1; i < m_linhas.size(); ++i)
                if (m_linhas[i].mid(49, 1) == u"X")
                    leVetor(i);
        return std::move(m_r);
    }

private:
    // Past the last line this gives an empty text, so a block cut off at the file's end reads as
    // blanks.
    QString linha(qsizetype i) const { return i < m_linhas.size() ? m_linhas[i] : QString(); }

    // `i` is the line's index.
    void falha(qsizetype i, const QString& campo, const QString& valor, const QString& motivo)
    {
        // Line numbers in faults count from 1.
        m_r.falha({m_arquivo, int(i + 1), campo, valor, motivo});
    }
    // A refusal of the whole report, in its own words.
    void mensagem(const QString& texto) { m_r.falha(MensagemGnss(m_arquivo, texto)); }

    // A number of the report, '.' its decimal separator.
    long double numero(qsizetype i, const QString& texto, const char* campo)
    {
        if (const std::optional<double> v = LeReal(texto))
            return *v;
        falha(i, QString::fromUtf8(campo), texto,
            texto.isEmpty() ? QStringLiteral("em branco.") : QStringLiteral("não é um número."));
        // The fault is recorded and the coordinate becomes 0.
        return 0;
    }

    // The whole degrees after the line's first tab, always west: "45.0000", "45.5" and "-45.000000"
    // are "-45".
    void leMeridiano()
    {
        const qsizetype i = LinhaCom(m_linhas, MeridianoCentral);
        if (i < 0)
            return;
        const QString& l = m_linhas[i];
        const qsizetype tab = l.indexOf(u'\t');
        // The value is the text between the first tab and the next one.
        const QString valor = tab < 0 ? QString() : RetiraControles(l.mid(tab + 1).section(u'\t', 0, 0)).trimmed();
        // the degrees are what counts here, whatever the decimal separator
        QString t = valor;
        // A comma counts as the separator only when there is no dot: "45,5" reads as 45.5.
        if (!t.contains(u'.'))
            t.replace(u',', u'.');
        const std::optional<double> v = LeReal(t);
        if (!v) {
            // Called only to record the fault; its result is discarded.
            numero(i, valor, "Meridiano Central"); // the fault
            return;
        }
        const double graus = std::trunc(std::fabs(*v));
        // The zero check keeps "-0" out: 0.4 truncates to 0 and gives "0".
        m_meridiano = graus == 0 ? QStringLiteral("0") : TextoGeral(-graus);
    }

    void lePonto(qsizetype i)
    {
        const QString l1 = linha(i), l2 = linha(i + 1), l3 = linha(i + 2), l4 = linha(i + 3);
        const QString nome = Colunas(l1, 1, 28);
        if (nome.isEmpty()) {
            falha(i, QStringLiteral("Nome do Ponto"), QString(), QStringLiteral("em branco."));
            return;
        }
        // A repeated name reuses its point, and the later block overwrites the coordinates.
        auto it = m_indice.constFind(nome);
        if (it == m_indice.cend()) {
            tPto novo;
            novo.Nome = nome;
            it = m_indice.insert(nome, int(m_r.pontos.size()));
            m_r.pontos.append(std::move(novo));
        }
        tPto& p = m_r.pontos[*it];
        p.NomeOriginal = nome;
        p.Este = numero(i, Colunas(l1, 40, 53), "Coordenada Este");
        p.SigmaEste = Colunas(l1, 55, 66);
        tGnssPto& g = p.Gnss.edita();
        // The method is the text in parentheses of columns 67 to 166: "Fixo (RTK)" gives "RTK".
        g.MetodoGps = TextoEntreParenteses(Colunas(l1, 67, 166));
        p.Norte = numero(i + 1, Colunas(l2, 40, 53), "Coordenada Norte");
        p.SigmaNorte = Colunas(l2, 55, 66);
        p.Cota = numero(i + 2, Colunas(l3, 40, 54), "Altitude");
        p.SigmaCota = Colunas(l3, 55, 66);
        p.Descricao = Colunas(l4, 35, 134);
        g.Datum = m_datum;
        g.MeridianoCentral = m_meridiano;
    }

    void leVetor(qsizetype i)
    {
        const QString l1 = linha(i);
        const QString nome = Colunas(l1, 1, 22);
        // base and rover split at the first "-" ("BASE01-M-0001"); when that names no control
        // point, at " - ", so that a hyphen inside the base's name does not split it
        const auto divide = [&](qsizetype s, qsizetype largura) {
            // Without a separator, base and rover are both the whole name.
            return s < 0 ? std::pair {nome, nome} : std::pair {nome.left(s).trimmed(), nome.mid(s + largura).trimmed()};
        };
        auto [base, ponto] = divide(nome.indexOf(u'-'), 1);
        int indice = m_indice.value(ponto, -1);
        // For "BASE-01 - M1", the first split gives rover "01 - M1". No point has that name, so
        // the split at " - " gives base "BASE-01" and rover "M1".
        if (indice < 0 && nome.contains(SeparadorVetor)) {
            std::tie(base, ponto) = divide(nome.indexOf(SeparadorVetor), SeparadorVetor.size());
            indice = m_indice.value(ponto, -1);
        }
        // A vector whose rover is not a control point is skipped without a fault.
        if (indice < 0)
            return;
        tGnssPto& g = m_r.pontos[indice].Gnss.edita();
        g.PontoOrigem = base;
        g.LinhaBase = Colunas(l1, 26, 37);
        g.Satelites = Colunas(l1, 75, 76);
        const QString solucao = Colunas(l1, 87, 136);
        // A solution that reads just "o" is stored as empty.
        g.TipoSolucao = solucao == u"o" ? QString() : solucao;
        // The vector's second line holds the date and its third the tracking time.
        g.DataOcupacao = ReordenaData(Colunas(linha(i + 1), 2, 21));
        g.TempoRastreio = Colunas(linha(i + 2), 12, 19);
    }

    const QStringList& m_linhas;
    QString m_arquivo, m_datumProjeto;
    QString m_datum, m_meridiano;
    LeituraPontos m_r;
    QHash<QString, int> m_indice; // point name → its index
};

// The lines the rich-text control shows: a file that is not RTF is loaded as plain text.
QStringList LinhasMostradas(const QByteArray& bytes)
{
    // RTF is recognized only by its opening bytes.
    if (bytes.startsWith("{\\rtf"))
        return RtfParaLinhas(bytes);
    QStringList linhas;
    const QString texto = TextoRelatorio(bytes);
    for (const QStringView l : LinhasTexto(texto)) {
        QString linha = l.toString();
        for (QChar& c : linha) // as the RTF's lines: the tab kept, any other control character a blank
            if (c != u'\t' && EhControle(c))
                c = u' ';
        linhas << linha;
    }
    return linhas;
}

} // namespace

QString TextoEntreParenteses(const QString& texto)
{
    const qsizetype abre = texto.indexOf(u'(');
    const qsizetype fecha = abre < 0 ? -1 : texto.indexOf(u')', abre + 1);
    // An unclosed "(" returns the text unchanged.
    return fecha < 0 ? texto : texto.mid(abre + 1, fecha - abre - 1);
}

QString ReordenaData(const QString& texto)
{
    // Positions past the text's end give empty pieces, so a short text gives a shorter result.
    return texto.mid(6, 2) + texto.mid(2, 4) + texto.mid(0, 2) + texto.mid(8, 25);
}

LeituraPontos LeLinhasGnssSolutions(const QStringList& linhas, const QString& arquivo, const QString& datumProjeto)
{
    return LeituraGnss(linhas, arquivo, datumProjeto).le();
}

LeituraPontos LeGnssSolutions(const QString& arquivo, const QString& datumProjeto)
{
    // read into the buffer kept between reports, never mapped: a report cut short by another
    // program while it is read must give a message, never a bus error
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {
            {}, {{arquivo, 0, {}, {}, QStringLiteral("não foi possível ler o arquivo (%1).").arg(f.errorString())}}};
    QByteArray bytes;
    const bool lido = LeArquivoInteiro(f, bytes);
    const QStringList linhas = lido ? LinhasMostradas(bytes) : QStringList();
    // The lines are built before the bytes are handed over, because LinhasMostradas reads them.
    // The hand-over happens even when the read failed.
    GuardaBufferRelatorio(std::move(bytes));
    if (!lido)
        return {{}, {{arquivo, 0, {}, {}, QStringLiteral("erro de leitura (%1).").arg(f.errorString())}}};
    // Fewer than two lines refuse the whole report in its own words.
    if (linhas.size() < 2)
        return {
            {}, {MensagemGnss(arquivo, QStringLiteral("Erro ao importar arquivo. Importação de pontos abortada!!!"))}};
    return LeLinhasGnssSolutions(linhas, arquivo, datumProjeto);
}

QString ConverteGnssSolutionsRtf(const QString& arquivo, const QString& datumProjeto, AssistenteImportacao& assistente,
    const OpcoesAssistente& opcoes)
{
    // a refusal of the whole report stands alone; any other fault comes under one line naming the file
    const QString cabecalho = QStringLiteral("Erro na importação do arquivo %1. Importação de pontos abortada!!!")
                                  .arg(QDir::toNativeSeparators(arquivo));
    try {
        return ImportaRelatorio(
            arquivo, QString::fromUtf8(TiposArquivo::RtfGnss),
            [&](const QString& a) { return LeGnssSolutions(a, datumProjeto); }, assistente, opcoes);
    } catch (const ErroImportacao& e) {
        // A single refusal of the whole report is rethrown unchanged.
        if (e.erros().size() == 1 && e.erros().first().mensagemPropria)
            throw;
        // Any other set of faults goes under the header naming the file.
        throw ErroImportacao(cabecalho, e);
    } catch (const Erro& e) {
        // Any other error is prefixed with the header on its own line.
        throw Erro(cabecalho + QLatin1Char('\n') + e.mensagem());
    }
}

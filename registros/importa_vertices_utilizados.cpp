/*
 * Imports existing vertices into the used-vertices grid, either from a delimited text file or from
 * the first sheet of a workbook. Both importers read each row into a tPto and hand it to a
 * CadastroUtilizados. That object refuses duplicate and invalid names and appends accepted rows
 * after the last filled one. Conclui then trims and renumbers the grid, saves it and reports the
 * counts. On an error thrown while reading or saving, Desfaz clears the rows added since the
 * register was built, and the error is rethrown. The text importer's column layout is kept in a
 * settings file of sixteen lines.
 */
#include "registros/importa_vertices_utilizados.h"
#include "common/colunas_vertices_utilizados.h"
#include "geodesy/datum.h"

#include "cad/codigos/codigos_vertice.h"
#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/tabela_arquivo.h"
#include "platform/planilha/pasta_trabalho.h"

#include <QDir>
#include <QFileInfo>
#include <array>

namespace
{

const QString kAdicionados = QStringLiteral(" vértices foram adicionados ao cadastro.");
const QString kNaoAdicionados = QStringLiteral(" vértices NÃO foram adicionados ao cadastro.");

QString Numero4(long double valor)
{
    return FormataCampo(TextoGeral(double(valor)), 15, 0, 4);
}

// The refusals, the counts, the table renumbered and its file rewritten.
ResultadoImportacao Conclui(
    CadastroUtilizados& cadastro, GradeTexto& tabela, const QString& arquivoTabela, ResultadoImportacao r)
{
    // Renumera drops trailing empty rows first, so the saved file holds the final table.
    cadastro.Renumera();
    if (!arquivoTabela.isEmpty())
        SalvaTabela(tabela, arquivoTabela);
    r.adicionados = cadastro.adicionados();
    // The refusal count is appended before the added count, after the refusal messages gathered
    // row by row.
    r.erros.append(QString::number(r.recusados) + kNaoAdicionados);
    r.erros.append(QString::number(r.adicionados) + kAdicionados);
    return r;
}

void Adiciona(CadastroUtilizados& cadastro, const tPto& ponto, ResultadoImportacao& r)
{
    int codigo = 0;
    // A refused point adds only a message and a count; the import goes on with the next row.
    if (!cadastro.AdicionaVerticeUtilizado(ponto, codigo)) {
        r.erros.append(MensagemRecusa(ponto.Nome, codigo));
        ++r.recusados;
    }
}

} // namespace

CadastroUtilizados::CadastroUtilizados(GradeTexto& grade)
    : m_grade(grade)
    , m_linhasAntes(grade.linhas())
{
    m_nomes.reserve(grade.linhas());
    // Row 0 is the heading; m_ultima ends at the last row holding a code, and empty rows before it
    // stay as they are.
    for (int l = 1; l < grade.linhas(); ++l) {
        const QString& codigo = grade.texto(l, ColunaVerticeUtilizado::Codigo);
        if (!codigo.isEmpty()) {
            // Names are stored in upper case, so duplicates are found regardless of case.
            m_nomes.insert(codigo.toUpper());
            m_ultima = l;
        }
    }
    m_ultimaAntes = m_ultima;
}

bool CadastroUtilizados::AdicionaVerticeUtilizado(const tPto& ponto, int& codigo)
{
    const QString& nome = ponto.Nome;
    const QString chave = nome.toUpper();
    // A duplicate gives code 2 and an empty or invalid name gives code 1; MensagemRecusa turns
    // each code into its message.
    if (!nome.isEmpty() && m_nomes.contains(chave)) {
        codigo = 2;
        return false;
    }
    if (nome.isEmpty() || !CodigoVerticeValido(nome)) {
        codigo = 1;
        return false;
    }
    codigo = 0;
    m_nomes.insert(chave);
    // Each accepted point goes to the row after the last filled one, even when empty rows already
    // lie past it.
    const int linha = ++m_ultima;
    if (linha >= m_reservadas) {
        // Capacity grows to 1.5 times the current row count, or to the needed row if that is
        // larger (100 rows reserve 150), so a long import does not reserve row by row.
        m_reservadas = std::max(linha + 1, m_grade.linhas() * 3 / 2);
        m_grade.reservaLinhas(m_reservadas);
    }
    // The last cell is the sequence index of the four characters from index 6 of the name.
    m_grade.defineLinha(linha,
        {QString::number(linha), nome, Numero4(ponto.Norte), Numero4(ponto.Este), ponto.Metodo,
            ponto.Gnss->ArquivoBruto, ponto.Gnss->MeridianoCentral, Numero4(ponto.Cota), ponto.SigmaEste,
            ponto.SigmaNorte, ponto.SigmaCota, QString::number(IndiceCodigoSequencia(nome.mid(6, 4)))});
    ++m_adicionados;
    return true;
}

void CadastroUtilizados::Renumera()
{
    // Rows past the last filled one are dropped, but only when some row holds a code.
    if (m_ultima > 0 && m_ultima + 1 < m_grade.linhas())
        m_grade.defineLinhas(m_ultima + 1);
    // Only rows with a code get their row number as sequence.
    for (int l = 1; l < m_grade.linhas(); ++l)
        if (!m_grade.texto(l, ColunaVerticeUtilizado::Codigo).isEmpty())
            m_grade.defineTexto(l, ColunaVerticeUtilizado::Seq, QString::number(l));
}

void CadastroUtilizados::Desfaz()
{
    // Clears the added rows that lie within the original size, then restores the original row
    // count, which drops any rows beyond it.
    for (int l = m_ultimaAntes + 1; l < std::min(m_linhasAntes, m_grade.linhas()); ++l)
        m_grade.defineLinha(l, {});
    m_grade.defineLinhas(m_linhasAntes);
    m_ultima = m_ultimaAntes;
    m_adicionados = 0;
}

QString MensagemRecusa(const QString& nome, int codigo)
{
    // Code 2 is the duplicate; every other code, 1 included, gives the invalid-name text.
    if (codigo == 2)
        return QStringLiteral("Já Existe um Ponto na Tabela de Vértices Existentes com o nome de ") + nome
            + QStringLiteral(". Registro NÃO incluído.");
    return QStringLiteral("O nome do Vértice ") + nome + QStringLiteral(" é inválido. Registro NÃO incluído.");
}

QStringList SeparaCampos(QChar separador, const QString& linha)
{
    // The list starts with an empty element, so field k sits at index k and the 1-based columns
    // from ColunaDoCampo index it directly; column 0 reads that empty element.
    QStringList campos {QString()};
    // The appended separator makes the loop close the last field.
    const QString s = linha + separador;
    QString campo;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != separador) {
            campo += s[i];
            continue;
        }
        // With a blank separator, a run of blanks closes only one field: "a  b" gives {"", "a",
        // "b"}; other separators keep empty fields, as in "a;;b".
        if (separador == u' ' && i > 0 && s[i - 1] == u' ')
            continue;
        campos.append(campo);
        campo.clear();
    }
    return campos;
}

QString LimpaCoordenadaXls(const QString& texto)
{
    // Blanks and dots are dropped, the first comma becomes the decimal point and later commas are
    // dropped: "1.234,5" gives "1234.5".
    QString r;
    bool virgula = false;
    for (const QChar c : texto) {
        if (c == u' ' || c == u'.')
            continue;
        if (c == u',') {
            if (!virgula)
                r += u'.';
            virgula = true;
            continue;
        }
        r += c;
    }
    return r;
}

QStringList CamposTxtExistente()
{
    // The error message indexes this list by int(CampoTxtUtilizado), so its order must follow that
    // enumeration.
    return {QStringLiteral("Nome do Vértice"), QStringLiteral("Coordenada Norte"), QStringLiteral("Rms Norte"),
        QStringLiteral("Coordenada Este"), QStringLiteral("Rms Este"), QStringLiteral("Altitude"),
        QStringLiteral("Rms Altitude"), QStringLiteral("Método de Levantamento"), QStringLiteral("Meridiano Central"),
        QStringLiteral("Origem dos Pontos (obra)")};
}

ConfigTxtExistente LeConfigTxtExistente(const QString& caminho, ConfigTxtExistente atual)
{
    // A missing file keeps the current settings.
    if (!QFileInfo::exists(caminho))
        return atual;
    QStringList l = LeLinhasArquivo(caminho);
    // Padding to 16 lines keeps the numeric settings of a short file, since a blank fails toInt,
    // while the missing text settings become empty.
    while (l.size() < 16)
        l.append(QString());
    const auto inteiro = [](const QString& t, int& alvo) {
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        if (ok)
            alvo = v;
    };
    atual.ordens = l.mid(0, 10);
    atual.cabecalho = l[10];
    atual.outro = l[11];
    inteiro(l[12], atual.separador);
    inteiro(l[13], atual.metodo);
    atual.origem = l[14];
    inteiro(l[15], atual.meridiano);
    return atual;
}

void GravaConfigTxtExistente(const ConfigTxtExistente& c, const QString& caminho)
{
    QStringList l = c.ordens.mid(0, 10);
    while (l.size() < 10)
        l.append(QString());
    l << c.cabecalho << c.outro << QString::number(c.separador) << QString::number(c.metodo) << c.origem
      << QString::number(c.meridiano);
    GravaLinhasArquivo(caminho, l);
}

int ColunaDoCampo(const QStringList& ordens, CampoTxtUtilizado campo)
{
    // A missing, non-numeric or non-positive entry gives 0, which reads SeparaCampos's empty first
    // element.
    const int i = int(campo);
    if (i >= ordens.size())
        return 0;
    bool ok = false;
    const int n = ordens[i].trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QString MetodoPadrao(const QString& textoMetodo)
{
    // Takes the first three characters of the method text, trimmed.
    return textoMetodo.left(3).trimmed();
}

QString ResultadoImportacao::mensagem() const
{
    // Reports only the added count; the refusals stay in erros.
    return QString::number(adicionados) + kAdicionados;
}

ResultadoImportacao ImportaTxtTabExistente(const ImportacaoTxt& imp, GradeTexto& tabela, const QString& arquivoTabela)
{
    ResultadoImportacao r;
    r.titulo = QStringLiteral("Importação de Vertices existentes a partir do Arquivo TXT ")
        + QDir::toNativeSeparators(imp.arquivo) + QStringLiteral("...");
    const QStringList linhas = LeLinhasArquivo(imp.arquivo);
    CadastroUtilizados cadastro(tabela);
    const QStringList nomesCampos = CamposTxtExistente();
    // imp.cabecalho lines are skipped; n is 0-based and is reported as n + 1.
    for (qsizetype n = qsizetype(imp.cabecalho) + 1; n < linhas.size(); ++n) {
        const QStringList campos = SeparaCampos(imp.separador, linhas[n]);
        // Lines with fewer than three fields, not counting the leading empty element, are skipped
        // without a message.
        if (campos.size() - 1 < 3)
            continue;
        const auto campo = [&](CampoTxtUtilizado c) {
            const int k = ColunaDoCampo(imp.ordens, c);
            // A column beyond the line's fields reads as empty.
            return k < campos.size() ? campos[k] : QString();
        };
        const auto numero = [&](CampoTxtUtilizado c) {
            const QString t = campo(c);
            const std::optional<double> v = LeReal(t); // '.' is the decimal separator, as everywhere
            // A non-numeric coordinate undoes the rows already added and stops the whole import,
            // whereas a bad name only refuses that point.
            if (!v) {
                cadastro.Desfaz();
                throw ErroArquivo(imp.arquivo, int(n + 1),
                    QStringLiteral("o campo \"%1\" (\"%2\") não é um número.").arg(nomesCampos[int(c)], t));
            }
            return *v;
        };
        const auto padrao = [&](CampoTxtUtilizado c, const QString& valor) {
            const QString t = campo(c);
            // Empty cells take the import's default method, meridian and origin.
            return t.isEmpty() ? valor : t;
        };
        tPto p;
        p.Nome = campo(CampoTxtUtilizado::Nome);
        p.Norte = numero(CampoTxtUtilizado::Norte);
        p.Este = numero(CampoTxtUtilizado::Este);
        p.Cota = numero(CampoTxtUtilizado::Altitude);
        p.SigmaNorte = campo(CampoTxtUtilizado::RmsNorte);
        p.SigmaEste = campo(CampoTxtUtilizado::RmsEste);
        p.SigmaCota = campo(CampoTxtUtilizado::RmsAltitude);
        p.Metodo = padrao(CampoTxtUtilizado::Metodo, imp.metodo);
        p.Gnss.edita().MeridianoCentral = padrao(CampoTxtUtilizado::Meridiano, imp.meridiano);
        p.Gnss.edita().ArquivoBruto = padrao(CampoTxtUtilizado::Origem, imp.origem);
        Adiciona(cadastro, p, r);
    }
    // Saving can throw; the added rows are then removed from the grid before the error goes on.
    try {
        return Conclui(cadastro, tabela, arquivoTabela, std::move(r));
    } catch (const Erro&) {
        cadastro.Desfaz();
        throw;
    }
}

bool ProcuraTexto(const FonteCelulas& celulas, const QString& texto, int& coluna, int& linha)
{
    // Scans row by row and left to right, from 1; the first match wins, and matching is by
    // substring, so a cell holding "B12" is found when looking for "B1".
    for (int l = 1; l <= celulas.UltimaLinha(); ++l)
        for (int c = 1; c <= celulas.UltimaColuna(); ++c)
            if (celulas.Celula(c, l).contains(texto, Qt::CaseInsensitive)) {
                coluna = c;
                linha = l;
                return true;
            }
    return false;
}

ResultadoImportacao ImportaPlanilhaCartografica(const FonteCelulas& celulas, const QString& arquivo, int itemDatum,
    GradeTexto& tabela, const QString& arquivoTabela)
{
    ResultadoImportacao r;
    r.titulo = QStringLiteral("Importação de Planilha de dados cartográficos");
    CadastroUtilizados cadastro(tabela);
    // The column of each marker B1..B9; the heading row is where B9 is.
    std::array<int, 10> col {};
    int cabecalho = 0;
    bool marcadores = true;
    for (int b = 1; b <= 9; ++b) {
        int c = 0;
        int l = 0;
        // Once a marker is missing, the later markers are not searched, their columns stay 0 and
        // no row is imported.
        marcadores = marcadores && ProcuraTexto(celulas, QStringLiteral("B%1").arg(b), c, l);
        col[b] = c;
        // Each found marker overwrites the heading row, so it ends as the row of B9.
        cabecalho = l;
    }
    // A numeric cell is used as it is; a text cell is first cleaned as a comma-decimal number.
    const auto numero = [](const FonteCelulas& f, int c, int l) -> std::optional<double> {
        if (const auto v = f.Valor(c, l))
            return v;
        return LeReal(LimpaCoordenadaXls(f.Celula(c, l)));
    };
    const auto rms = [&](int c, int l) {
        // The RMS keeps the cell's text when it has one and formats the numeric value only
        // otherwise.
        const QString t = celulas.Celula(c, l).trimmed();
        if (!t.isEmpty())
            return t;
        const auto v = celulas.Valor(c, l);
        return v ? TextoGeral(*v) : QString();
    };
    const QString origem = QStringLiteral("IMPORTADO DO ARQUIVO: ") + QFileInfo(arquivo).fileName();
    try {
        // Data starts two rows below the heading, and the first row without a longitude ends the
        // import.
        for (int l = cabecalho + 2; marcadores && l <= celulas.UltimaLinha(); ++l) {
            // Marker columns: B2 name, B3 longitude, B4 its RMS (stored as east), B5 latitude, B6
            // its RMS (north), B7 altitude, B8 its RMS, B9 method; B1 only has to exist.
            const QString longitude = LimpaCoordenadaXls(celulas.Celula(col[3], l));
            if (longitude.isEmpty())
                break;
            const QString latitude = LimpaCoordenadaXls(celulas.Celula(col[5], l));
            const QString meridiano = MeridianoDaLongitude(longitude);
            const auto lon = LeReal(longitude);
            const auto lat = LeReal(latitude);
            // An empty meridian or an unparsable coordinate aborts the import, and the catch below
            // undoes the rows added.
            if (meridiano.isEmpty() || !lon || !lat)
                throw ErroConversao(QStringLiteral("Planilha %1, linha %2: a coordenada (%3; %4) não é válida ou "
                                                   "está fora dos fusos do Brasil.")
                                        .arg(QDir::toNativeSeparators(arquivo))
                                        .arg(l)
                                        .arg(latitude, longitude));
            tPto p;
            // The meridian is stored as its absolute integer plus "° W", and the same text drives
            // the projection.
            p.Gnss.edita().MeridianoCentral = QString::number(std::abs(meridiano.toInt())) + QStringLiteral("° W");
            const EsteNorte en = GeoParaUtm(ProjetoGeodesico {itemDatum, p.Gnss->MeridianoCentral}, *lat, *lon);
            p.Nome = celulas.Celula(col[2], l).trimmed();
            p.Este = en.este;
            p.Norte = en.norte;
            // A missing or unreadable altitude is stored as 0.
            p.Cota = numero(celulas, col[7], l).value_or(0);
            p.SigmaEste = rms(col[4], l);
            p.SigmaNorte = rms(col[6], l);
            p.SigmaCota = rms(col[8], l);
            p.Metodo = celulas.Celula(col[9], l).trimmed();
            p.Gnss.edita().ArquivoBruto = origem;
            Adiciona(cadastro, p, r);
        }
        return Conclui(cadastro, tabela, arquivoTabela, std::move(r));
    } catch (const Erro&) {
        cadastro.Desfaz();
        throw;
    }
}

namespace
{

class CelulasPastaTrabalho : public FonteCelulas
{
public:
    explicit CelulasPastaTrabalho(const PastaTrabalho& pasta)
        : m_pasta(pasta)
    {
    }
    // Only sheet 0 is read; a workbook without sheets reads as empty.
    int UltimaLinha() const override { return m_pasta.planilhas() > 0 ? m_pasta.linhas(0) : 0; }
    int UltimaColuna() const override { return m_pasta.planilhas() > 0 ? m_pasta.colunas(0) : 0; }
    QString Celula(int coluna, int linha) const override
    {
        // The interface counts from 1 and the workbook from 0, so coordinates shift by one;
        // anything below 1 gives an empty text.
        return coluna < 1 || linha < 1 || m_pasta.planilhas() == 0 ? QString()
                                                                   : m_pasta.texto(0, coluna - 1, linha - 1);
    }
    std::optional<double> Valor(int coluna, int linha) const override
    {
        if (coluna < 1 || linha < 1 || m_pasta.planilhas() == 0)
            return std::nullopt;
        const CelulaPlanilha* c = m_pasta.celula(0, coluna - 1, linha - 1);
        // Only number and formula cells yield a value, parsed from their text.
        if (!c || (c->tipo != TipoCelula::Numero && c->tipo != TipoCelula::Formula))
            return std::nullopt;
        return LeReal(c->texto);
    }

private:
    // Held by reference: the workbook must outlive this object and the one CelulasPrimeiraPlanilha
    // returns.
    const PastaTrabalho& m_pasta;
};

} // namespace

std::unique_ptr<FonteCelulas> CelulasPrimeiraPlanilha(const PastaTrabalho& pasta)
{
    return std::make_unique<CelulasPastaTrabalho>(pasta);
}

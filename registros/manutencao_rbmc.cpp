/*
 * Fills, checks and tidies the station grid. Rows come from tab-separated lines, the report column
 * is rebuilt from the identifier by a fixed path pattern, and sorting moves whole rows before
 * renumbering column Seq. Row 0 is the heading, and every loop runs from row 1 to the row before
 * linhas(). Nothing here writes the table file.
 */
#include "registros/manutencao_rbmc.h"

#include "registros/tabelas_compartilhadas.h"

#include "common/pastas.h"
#include "common/texto.h"

#include <algorithm>

namespace
{

using namespace ColunaEstacaoRbmc;

// "-15º33'..." to "15°33'... S"; a text without its sign character loses its first character too.
QString coordenada(const QString& campo, const char* positivo, const char* negativo)
{
    const bool negativa = campo.startsWith(u'-');
    return SubstituiCaractere(campo.mid(1), u'º', u'°') + QLatin1StringView(negativa ? negativo : positivo);
}

// The file-name part of a stored path, Windows or not.
QString nomeArquivo(const QString& caminho)
{
    // lastIndexOf gives -1 when there is no separator, so mid(0) returns the whole text;
    // "c:\\a\\b.pdf" gives "b.pdf".
    const qsizetype barra = std::max(caminho.lastIndexOf(u'\\'), caminho.lastIndexOf(u'/'));
    return caminho.mid(barra + 1);
}

} // namespace

QString RelatorioEstacaoRbmc(const QString& identificacao)
{
    return QStringLiteral("c:\\keldara\\rbmc\\Descritivo_") + identificacao + QStringLiteral(".pdf");
}

QString ArquivoTextoRbmc()
{
    return CaminhoBase(QStringLiteral("tabela rbmc.txt"));
}

void ImportaTextoRbmc(GradeTexto& estacoes, const QStringList& linhas)
{
    const int antes = estacoes.linhas();
    int linha = 1;
    for (const QString& texto : linhas) {
        const QStringList campos = DivideTexto(u'\t', texto + u'\t');
        // Grows the grid only when this line would fall past its end, so rows already there are
        // overwritten in place.
        estacoes.defineLinhas(std::max(estacoes.linhas(), linha + 1));
        estacoes.defineTexto(linha, Seq, QString::number(linha));
        // Field i goes to column i+1. Fields that would reach the report column or beyond are
        // dropped, because that column is set from the identifier below.
        for (int i = 0; i < campos.size() && i + 1 < Relatorio; ++i) {
            const int coluna = i + 1;
            QString valor = campos[i];
            if (coluna == Latitude)
                valor = coordenada(valor, " N", " S");
            else if (coluna == Longitude)
                valor = coordenada(valor, " E", " W");
            estacoes.defineTexto(linha, coluna, valor);
        }
        // value() returns an empty string when the line is short of the identifier field, which
        // gives a report path with an empty identifier.
        estacoes.defineTexto(linha, Relatorio, RelatorioEstacaoRbmc(campos.value(Identificacao - 1)));
        ++linha;
    }
    // The final count is the rows before plus one per line, less one, and never below 2. With 2
    // rows before and five lines, the loop reaches 6 rows and this keeps 6.
    estacoes.defineLinhas(std::max(2, antes + static_cast<int>(linhas.size()) - 1));
}

QStringList RelatoriosSemEstacao(const GradeTexto& estacoes, const QStringList& arquivosPasta)
{
    QStringList sobra = arquivosPasta;
    for (int l = 1; l < estacoes.linhas(); ++l) {
        const QString usado = nomeArquivo(estacoes.texto(l, Relatorio));
        // Matching ignores case and removes every listing entry with that name, so duplicates in
        // the listing all go.
        sobra.removeIf([&usado](const QString& a) { return a.compare(usado, Qt::CaseInsensitive) == 0; });
    }
    return sobra;
}

void ArrumaEstacoesRbmc(GradeTexto& estacoes)
{
    for (int l = 1; l < estacoes.linhas(); ++l) {
        for (int c = 0; c < estacoes.colunas(); ++c)
            estacoes.defineTexto(l, c, estacoes.texto(l, c).trimmed());
        estacoes.defineTexto(l, Relatorio, RelatorioEstacaoRbmc(estacoes.texto(l, Identificacao)));
    }
}

QStringList OrdenaEstacoesRbmc(GradeTexto& estacoes, const std::function<bool(const QString&)>& existe)
{
    std::vector<QStringList> linhas;
    for (int l = 1; l < estacoes.linhas(); ++l)
        linhas.push_back(estacoes.linha(l));
    // stable_sort keeps stations with equal identifiers in their former order; the comparison is
    // QString's case-sensitive operator<.
    std::stable_sort(linhas.begin(), linhas.end(),
        [](const QStringList& a, const QStringList& b) { return a.value(Identificacao) < b.value(Identificacao); });
    QStringList faltam;
    for (int l = 1; l <= static_cast<int>(linhas.size()); ++l) {
        // Each row is written back in sorted order and then given its new position as Seq. existe
        // receives the full stored path, but only the file name is reported.
        estacoes.defineLinha(l, linhas[static_cast<std::size_t>(l - 1)]);
        estacoes.defineTexto(l, Seq, QString::number(l));
        const QString relatorio = estacoes.texto(l, Relatorio);
        if (!existe(relatorio))
            faltam.append(nomeArquivo(relatorio));
    }
    return faltam;
}

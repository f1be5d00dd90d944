/*
 * Copies the project's vertices into the used-vertices grid. It first collects the upper-cased
 * codes already present and the last row holding a code. Each valid code not yet seen goes into
 * the next row after that one. Trailing empty rows are then dropped, and each coded row's Seq
 * column is set to its row number. For example, with codes in rows 1 to 3, two new vertices land
 * in rows 4 and 5.
 */
#include "registros/vertices_projeto.h"
#include "common/colunas_vertices_utilizados.h"

#include "cad/codigos/codigos_vertice.h"

#include <QSet>

int AdicionaVerticesProjeto(
    const tAreas& areas, GradeTexto& cadastro, const QString& nomeProjeto, const QString& meridianoCentral)
{
    QSet<QString> existentes;
    int ultima = 0; // the last row with a code
    // Row 0 is skipped by this loop and by the numbering loop below.
    for (int l = 1; l < cadastro.linhas(); ++l) {
        const QString& codigo = cadastro.texto(l, ColunaVerticeUtilizado::Codigo);
        if (!codigo.isEmpty()) {
            existentes.insert(codigo.toUpper());
            ultima = l;
        }
    }
    int adicionados = 0;
    for (const tArea& area : areas) {
        for (const tLinhaPlanilha& v : area.Linhas) {
            // A code repeated across areas is added once, because each added code goes into
            // existentes too.
            if (v.Vertice.isEmpty() || !CodigoVerticeValido(v.Vertice) || existentes.contains(v.Vertice.toUpper()))
                continue;
            existentes.insert(v.Vertice.toUpper());
            // Rows after ultima hold no code, so new rows overwrite only uncoded rows.
            const int linha = ++ultima;
            // The first cell is left empty here; the numbering loop below sets the Seq column.
            cadastro.defineLinha(linha,
                {QString(), v.Vertice, v.Norte, v.Este, v.Metodo, nomeProjeto, meridianoCentral, v.Altitude,
                    v.RmsLongitude, v.RmsLatitude, v.RmsAltitude,
                    QString::number(IndiceCodigoSequencia(v.Vertice.mid(6, 4)))});
            ++adicionados;
        }
    }
    // With 10 rows and ultima 5, the grid keeps rows 0 to 5. When no row has a code, nothing is
    // trimmed.
    if (ultima + 1 < cadastro.linhas() && ultima > 0)
        cadastro.defineLinhas(ultima + 1); // drop the empty rows that followed
    // Seq follows the row position, so coded rows are renumbered after every copy, including those
    // that were already there.
    for (int l = 1; l < cadastro.linhas(); ++l)
        if (!cadastro.texto(l, ColunaVerticeUtilizado::Codigo).isEmpty())
            cadastro.defineTexto(l, ColunaVerticeUtilizado::Seq, QString::number(l));
    return adicionados;
}

QString MensagemVerticesAdicionados(int quantidade)
{
    return QString::number(quantidade) + QStringLiteral(" vértices foram adicionados ao cadastro.");
}

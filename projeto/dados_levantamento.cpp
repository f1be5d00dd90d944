/*
 * Keeps the project's grids of equipment and reference stations used, fills them from the shared
 * tables through list items, and copies the listed stations' report files into a delivery folder.
 * ItensEstacoes builds the item texts that IdentificadorDoItem and AdicionaEstacao read back, so
 * the item format and its parsing must change together. Both grids number their data rows in
 * column 0 with the row index, and an empty column 0 marks a free row. RelatoriosEstacoes works
 * out the copies before CopiaRelatoriosEstacoes makes them.
 */
#include "projeto/dados_levantamento.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/pastas.h"
#include "common/texto.h"
#include "projeto/modelo_projeto.h"
#include "registros/registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

const QString kPpp = QStringLiteral("PPP");

bool listado(const GradeTexto& grade, const QString& identificacao)
{
    for (int r = 1; r < grade.linhas(); ++r)
        if (grade.texto(r, ColunaLevantamento::Identificacao) == identificacao)
            return true;
    return false;
}

// The first row without a number, or a new last row.
int linhaLivre(GradeTexto& grade)
{
    // The single data row that ApagaLinhaLevantamento empties is reused before the grid grows by a
    // row.
    for (int r = 1; r < grade.linhas(); ++r)
        if (grade.texto(r, ColunaLevantamento::Seq).isEmpty())
            return r;
    grade.defineLinhas(grade.linhas() + 1);
    return grade.linhas() - 1;
}

QString itemEstacao(const GradeTexto& tabela, int r)
{
    // IdentificadorDoItem reads this format back by cutting at the first hyphen: "ID - COD -
    // Cidade-UF" gives "ID".
    return tabela.texto(r, kColunaIdentEstacao) + QStringLiteral(" - ") + tabela.texto(r, kColunaCodigoEstacao)
        + QStringLiteral(" - ") + tabela.texto(r, kColunaMunicipioEstacao) + u'-' + tabela.texto(r, kColunaUfEstacao);
}

} // namespace

const QString& SeparadorLista()
{
    static const QString separador(52, u'-');
    return separador;
}

const QString& ItemPpp()
{
    static const QString item = QStringLiteral("PPP - Posicionamento por Ponto Preciso");
    return item;
}

QString CabecalhoColuna3Estacoes(const GradeTexto& estacoesUsadas)
{
    return UsaPpp(estacoesUsadas) ? QStringLiteral("Método") : QStringLiteral("Município");
}

QStringList ItensEquipamentos(const GradeTexto& tabelaEquipamentos)
{
    QStringList itens;
    for (int r = 1; r < tabelaEquipamentos.linhas(); ++r)
        if (const QString& ident = tabelaEquipamentos.texto(r, kColunaIdentEquipamento); !ident.isEmpty())
            itens.append(ident);
    return itens;
}

bool AdicionaEquipamento(GradeTexto& equipamentos, const QString& identificacao)
{
    if (identificacao.isEmpty() || listado(equipamentos, identificacao))
        return false;
    const int r = linhaLivre(equipamentos);
    equipamentos.defineTexto(r, ColunaLevantamento::Seq, QString::number(r));
    equipamentos.defineTexto(r, ColunaLevantamento::Identificacao, identificacao);
    return true;
}

QStringList ItensEstacoes(const GradeTexto& estacoesUsadas, const GradeTexto& tabelaEstacoes)
{
    QStringList itens;
    // PPP is offered only while row 1 has no number, that is, before any station is listed.
    if (estacoesUsadas.texto(1, ColunaLevantamento::Seq).isEmpty())
        itens << SeparadorLista() << ItemPpp() << SeparadorLista();
    else
        itens << SeparadorLista();
    QStringList preferidas;
    QStringList outras;
    for (int r = 1; r < tabelaEstacoes.linhas(); ++r) {
        if (tabelaEstacoes.texto(r, kColunaIdentEstacao).isEmpty())
            continue;
        (tabelaEstacoes.texto(r, kColunaPreferencialEstacao) == u'1' ? preferidas : outras)
            .append(itemEstacao(tabelaEstacoes, r));
    }
    // Preferred stations (column 15 exactly "1") come first in table order, followed by a
    // separator only when there was at least one.
    itens << preferidas;
    if (!preferidas.isEmpty())
        itens << SeparadorLista();
    return itens << outras;
}

QString IdentificadorDoItem(const QString& item)
{
    if (item.startsWith(u'-'))
        return {};
    // An item with no hyphen is kept whole, as QString::left returns the entire string for a
    // negative count; then one trailing blank is dropped.
    QString ident = item.left(item.indexOf(u'-'));
    if (ident.endsWith(u' '))
        ident.chop(1);
    return ident;
}

bool AdicionaEstacao(GradeTexto& estacoesUsadas, const GradeTexto& tabelaEstacoes, const QString& item)
{
    const QString ident = IdentificadorDoItem(item);
    if (ident.isEmpty() || listado(estacoesUsadas, ident))
        return false;
    int estacao = -1;
    for (int r = 1; r < tabelaEstacoes.linhas() && estacao < 0; ++r)
        if (tabelaEstacoes.texto(r, kColunaIdentEstacao) == ident)
            estacao = r;
    // PPP is added only to an empty grid, where linhaLivre returns row 1, which matches its fixed
    // number "1". Once another station is listed, "PPP" must be found in the table like any other
    // identifier.
    const bool ppp = ident == kPpp && estacoesUsadas.texto(1, ColunaLevantamento::Seq).isEmpty();
    if (!ppp && estacao < 0)
        return false;
    const int r = linhaLivre(estacoesUsadas);
    if (ppp) {
        estacoesUsadas.defineLinha(
            r, {QStringLiteral("1"), kPpp, kPpp, QStringLiteral("Posicionamento por Ponto Preciso")});
        return true;
    }
    // The row number is the grid row, and the cells come from the first table row with a matching
    // identifier.
    estacoesUsadas.defineLinha(r,
        {QString::number(r), tabelaEstacoes.texto(estacao, kColunaIdentEstacao),
            tabelaEstacoes.texto(estacao, kColunaCodigoEstacao),
            tabelaEstacoes.texto(estacao, kColunaMunicipioEstacao)});
    return true;
}

void ApagaLinhaLevantamento(GradeTexto& grade, int topo)
{
    if (topo < 1 || topo >= grade.linhas())
        return;
    // Row 1 is emptied first so that, when it is the only data row, it stays as an empty row
    // instead of being removed.
    if (topo == 1)
        LimpaLinhaGrade(grade, 1);
    if (grade.linhas() > 2)
        grade.removeLinha(topo);
    // Rows are renumbered by position: deleting row 2 of three makes the old row 3 into row 2 with
    // number "2". Rows without an identification are not renumbered.
    for (int r = 1; r < grade.linhas(); ++r)
        if (!grade.texto(r, ColunaLevantamento::Identificacao).isEmpty())
            grade.defineTexto(r, ColunaLevantamento::Seq, QString::number(r));
}

QList<RelatorioEstacao> RelatoriosEstacoes(
    const GradeTexto& estacoesUsadas, const GradeTexto& tabelaEstacoes, const QString& pastaDestino)
{
    QList<RelatorioEstacao> relatorios;
    for (int r = 1; r < tabelaEstacoes.linhas(); ++r) {
        const QString& ident = tabelaEstacoes.texto(r, kColunaIdentEstacao);
        const QString& arquivo = tabelaEstacoes.texto(r, kColunaRelatorioEstacao);
        // Stations without an identifier or report, or not listed in the grid, are left out; the
        // result follows table order, not grid order.
        if (ident.isEmpty() || arquivo.isEmpty() || !listado(estacoesUsadas, ident))
            continue;
        const QString origem = ResolveCaminho(arquivo);
        relatorios.append(
            {origem, QDir::cleanPath(pastaDestino + u'/' + ComponenteNomeArquivo(QFileInfo(origem).fileName()))});
    }
    return relatorios;
}

int CopiaRelatoriosEstacoes(const QList<RelatorioEstacao>& relatorios)
{
    int copiados = 0;
    for (const RelatorioEstacao& r : relatorios) {
        QFile origem(r.origem);
        // A missing source or an existing destination is skipped without being counted, so a
        // second run copies nothing.
        if (!QFileInfo(r.origem).isFile() || QFileInfo::exists(r.destino))
            continue;
        // A failure throws at once: reports copied before it stay in place, and the count is not
        // returned.
        if (!origem.open(QIODevice::ReadOnly))
            throw ErroArquivo(
                r.origem, QStringLiteral("não foi possível ler o arquivo (%1)").arg(origem.errorString()));
        const QByteArray bytes = origem.readAll();
        const QString pasta = QFileInfo(r.destino).absolutePath();
        if (!QDir().mkpath(pasta))
            throw ErroArquivo(
                r.destino, QStringLiteral("não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(pasta)));
        GravaArquivoSeguro(r.destino, bytes);
        ++copiados;
    }
    return copiados;
}

QString MensagemRelatoriosCopiados(int copiados)
{
    return QString::number(copiados) + QStringLiteral(" arquivos copiados com sucesso.");
}

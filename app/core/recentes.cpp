/*
 * Keeps the recent-projects file as plain lines: reading drops blank lines, adding moves a path to
 * the front and caps the list at MaximoRecentes before the lines are written back, and menu items
 * split each path into file name and full path.
 */
#include "app/core/recentes.h"

#include "common/arquivo_texto.h"
#include "common/pastas.h"

#include <QFileInfo>

QString ArquivoRecentes()
{
    return CaminhoBase(QStringLiteral("recentesgeo.txt"));
}

QStringList AdicionaRecente(const QStringList& atuais, const QString& caminho)
{
    // Example: atuais [a, b, c, d, e] with caminho c gives [c, a, b, d]; only copies of caminho
    // are dropped.
    QStringList lista {caminho};
    for (const QString& c : atuais) {
        if (lista.size() == MaximoRecentes)
            break;
        if (c != caminho && !c.trimmed().isEmpty())
            lista.append(c);
    }
    return lista;
}

QStringList LeRecentes(const QString& arquivo)
{
    if (!QFileInfo::exists(arquivo))
        return {};
    QStringList caminhos;
    for (const QString& linha : LeLinhasArquivo(arquivo))
        if (!linha.trimmed().isEmpty())
            caminhos.append(linha);
    return caminhos;
}

void AdicionaRecente(const QString& arquivo, const QString& caminho)
{
    GravaLinhasArquivo(arquivo, AdicionaRecente(LeRecentes(arquivo), caminho));
}

std::vector<ItemRecente> ItensMenuRecentes(const QStringList& caminhos)
{
    std::vector<ItemRecente> itens;
    for (const QString& c : caminhos) {
        // With neither separator both searches give -1, so mid(0) keeps the whole path as the
        // caption.
        const qsizetype barra = std::max(c.lastIndexOf(u'\\'), c.lastIndexOf(u'/'));
        itens.push_back({c.mid(barra + 1), c});
    }
    return itens;
}

/*
 * Loads a register's shared table into its grid model before any page exists. A file that cannot
 * be read is reported, and a copy of it is saved first so the rows that failed to load survive the
 * next save.
 */
#include "registros/ui/cadastro_registro.h"

#include "common/erros.h"
#include "common/tabela_arquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

CadastroRegistro::CadastroRegistro(DescricaoRegistro descricao)
    : m_modelo(static_cast<int>(descricao.cabecalhos.size()))
    , m_registro(std::move(descricao), m_modelo.grade())
{
}

bool CadastroRegistro::carregaTabela()
{
    const QString caminho = m_registro.caminhoTabela();
    // An empty path means the table lives in the project, so there is nothing to load.
    if (caminho.isEmpty() || !QFileInfo::exists(caminho))
        return false;
    try {
        CarregaTabela(m_modelo.grade(), caminho);
    } catch (...) {
        // A failed load may leave some rows read, so the model is refreshed before the error goes
        // on.
        m_modelo.atualiza();
        throw;
    }
    m_modelo.atualiza();
    return true;
}

namespace
{

// The next apply rewrites the file with the rows read: what was not read stays in a copy beside it.
QString guardaCopia(const QString& caminho)
{
    // Tries ".ilegivel", then ".ilegivel2" up to ".ilegivel99", skipping names already taken. It
    // gives up at the first copy that fails.
    for (int n = 1; n < 100; ++n) {
        const QString copia = caminho + QStringLiteral(".ilegivel") + (n > 1 ? QString::number(n) : QString());
        if (QFileInfo::exists(copia))
            continue;
        if (QFile::copy(caminho, copia))
            return QStringLiteral("Uma cópia do arquivo como estava foi guardada em \"%1\"; a tabela será "
                                  "regravada só com as linhas lidas.")
                .arg(QDir::toNativeSeparators(copia));
        break;
    }
    return QStringLiteral("Não foi possível guardar uma cópia do arquivo; a tabela será regravada só com as "
                          "linhas lidas.");
}

} // namespace

void CarregaTabelasCompartilhadas(
    const QList<CadastroRegistro*>& cadastros, const std::function<void(const QString&)>& aviso)
{
    for (CadastroRegistro* c : cadastros) {
        // Each register's error is caught on its own, so one bad file does not stop the others.
        try {
            c->carregaTabela();
        } catch (const Erro& e) {
            aviso(e.mensagem() + QStringLiteral("\n\n") + guardaCopia(c->registro().caminhoTabela()));
        }
    }
}

#include "registros/ui/cadastro_registro.h"

#include "common/erros.h"
#include "common/tabela_arquivo.h"

#include <QFileInfo>

CadastroRegistro::CadastroRegistro(DescricaoRegistro descricao)
    : m_modelo(static_cast<int>(descricao.cabecalhos.size()))
    , m_registro(std::move(descricao), m_modelo.grade())
{
}

bool CadastroRegistro::carregaTabela()
{
    const QString caminho = m_registro.caminhoTabela();
    if (caminho.isEmpty() || !QFileInfo::exists(caminho))
        return false;
    try {
        CarregaTabela(m_modelo.grade(), caminho);
    } catch (...) {
        m_modelo.atualiza();
        throw;
    }
    m_modelo.atualiza();
    return true;
}

void CarregaTabelasCompartilhadas(
    const QList<CadastroRegistro*>& cadastros, const std::function<void(const QString&)>& aviso)
{
    for (CadastroRegistro* c : cadastros) {
        try {
            c->carregaTabela();
        } catch (const Erro& e) {
            aviso(e.mensagem());
        }
    }
}

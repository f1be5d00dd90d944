// TfTarvo: the register pages of the five shared tables and of the owners, and the tables' files.
#include "app/ui/tarvo.h"

#include "app/registros/ui/dialogos_busca.h"
#include "app/registros/ui/pagina_registro.h"
#include "app/registros/ui/paginas_pessoas.h"
#include "app/registros/ui/paginas_tabelas.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"

#include <QLayout>

namespace
{

DialogosRegistro dialogosTarvo()
{
    return {[](const QString& titulo, const QString& texto) { return PerguntaSimNao(titulo, texto) == IDYES; },
        [](const QString& texto) { MostraMensagem(QStringLiteral("AVISO!!!"), texto); },
        [](const QString& texto) { MostraMensagemSistema(QStringLiteral("Tarvo"), texto); }};
}

} // namespace

void TfTarvo::criaPaginasTabelas()
{
    const DialogosRegistro dialogos = dialogosTarvo();
    auto coloca = [this](const char* folha, PaginaRegistro* p) {
        pagina(QString::fromLatin1(folha))->layout()->addWidget(p);
        return p;
    };
    m_paginaEstacoesRbmc = coloca("tbTabelaRBMC", CriaPaginaEstacoesRbmc(dialogos));
    m_paginaProfissionais = coloca("tbTabelaProfissionais", CriaPaginaProfissionais(dialogos));
    m_paginaEquipamentos = coloca("tbTabelaEquipto", CriaPaginaEquipamentos(dialogos));
    m_paginaPessoas = coloca("tbTabelaPessoas", CriaPaginaPessoas(dialogos));
    m_paginaVerticesUtilizados = coloca("tbTabelaVertices", CriaPaginaVerticesUtilizados(dialogos, [this] {
        return ProjetoParaCadastro {&AreasProjeto(), NomeProjeto(), MeridianoCentralProjeto()};
    }));
    m_paginaProprietarios = coloca("tbProprietario",
        CriaPaginaProprietarios(
            dialogos, *m_paginaPessoas, [this] { return m_listaPessoas ? EscolhePessoa(*m_listaPessoas) : -1; },
            [this] { return configuracao().marcado("cnConf_AutoPessoas"); }));
}

void TfTarvo::CarregaTabelas()
{
    // Each file that exists, in this order; a bad one is reported and the others still load.
    CarregaTabelasCompartilhadas({m_paginaEstacoesRbmc, m_paginaProfissionais, m_paginaEquipamentos, m_paginaPessoas,
                                     m_paginaVerticesUtilizados},
        dialogosTarvo().aviso);
}

void TfTarvo::cbCCIEnter()
{
    m_paginaProjeto->cbCCIEnter();
}

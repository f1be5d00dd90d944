// TfTarvo: the register pages of the five shared tables and of the owners, and the tables' files.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"
#include "registros/ui/dialogos_busca.h"
#include "registros/ui/pagina_registro.h"
#include "registros/ui/paginas_pessoas.h"
#include "registros/ui/paginas_tabelas.h"

#include <QApplication>
#include <QLayout>
#include <QTimer>
#include <QTreeWidget>

DialogosRegistro TfTarvo::dialogosRegistro()
{
    DialogosRegistro d;
    d.pergunta = [this](const QString& titulo, const QString& texto) {
        const bool sim = PerguntaSimNao(titulo, texto) == IDYES;
        QTimer::singleShot(0, this, &TfTarvo::sincronizaArvore);
        return sim;
    };
    d.aviso = [](const QString& texto) { MostraMensagem(QStringLiteral("AVISO!!!"), texto); };
    d.mensagem = [](const QString& texto) { MostraMensagemSistema(QStringLiteral("Tarvo"), texto); };
    d.erro = [](const QString& texto) { MostraMensagem(QStringLiteral("Erro!!!"), texto); };
    return d;
}

void TfTarvo::sincronizaArvore()
{
    // The question asked while the tree took the focus kept the click's release, so the node
    // pressed was selected without being clicked: "Sim" opens its page, "Não" (the edit goes
    // on) selects the node of the page shown again.
    QTreeWidgetItem* item = tv->currentItem();
    if (!item || item->text(0) == m_noArvoreAtual)
        return;
    if (!EmEdicaoAberta(QApplication::focusWidget())) {
        tvClick();
        return;
    }
    if (QTreeWidgetItem* atual = ProcuraNoArvore(m_noArvoreAtual))
        tv->setCurrentItem(atual);
}

void TfTarvo::criaPaginasTabelas()
{
    const DialogosRegistro dialogos = dialogosRegistro();
    auto coloca = [this](const char* folha, PaginaRegistro* p) {
        pagina(QString::fromLatin1(folha))->layout()->addWidget(p);
        return p;
    };
    m_paginaEstacoesRbmc = coloca("tbTabelaRBMC", CriaPaginaEstacoesRbmc(dialogos));
    m_paginaProfissionais = coloca("tbTabelaProfissionais", CriaPaginaProfissionais(dialogos));
    m_paginaEquipamentos = coloca("tbTabelaEquipto", CriaPaginaEquipamentos(dialogos));
    m_paginaPessoas = coloca("tbTabelaPessoas", CriaPaginaPessoas(dialogos));
    m_paginaVerticesUtilizados = coloca("tbTabelaVertices", CriaPaginaVerticesUtilizados(dialogos, [this] {
        return ProjetoParaCadastro {&m_projeto->AreasProjeto(), NomeProjeto(), MeridianoCentralProjeto()};
    }));
    // An owner without a person type is refused in the system's message box.
    DialogosRegistro dialogosProprietarios = dialogos;
    dialogosProprietarios.erro = dialogos.mensagem;
    m_paginaProprietarios = coloca("tbProprietario",
        CriaPaginaProprietarios(
            dialogosProprietarios, *m_paginaPessoas,
            [this] { return m_listaPessoas ? EscolhePessoa(*m_listaPessoas) : -1; },
            [this] { return configuracao().marcado("cnConf_AutoPessoas"); }));
}

void TfTarvo::CarregaTabelas()
{
    // Each file that exists, in this order; a bad one is reported and the others still load.
    CarregaTabelasCompartilhadas({m_paginaEstacoesRbmc, m_paginaProfissionais, m_paginaEquipamentos, m_paginaPessoas,
                                     m_paginaVerticesUtilizados},
        dialogosRegistro().aviso);
}

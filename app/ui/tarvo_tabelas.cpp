// TfTarvo: the register pages of the five shared tables and of the owners, and the tables' files.
#include "app/ui/tarvo.h"

#include "projeto/projeto_aberto.h"

#include "app/ui/cadastros_tarvo.h"
#include "app/ui/importacao_vertices_utilizados.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"
#include "registros/ui/dialogos_busca.h"
#include "registros/ui/pagina_registro.h"
#include "registros/ui/paginas_pessoas.h"
#include "registros/ui/paginas_tabelas.h"

#include <QApplication>
#include <QLabel>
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
    // Each page is built into its sheet over the rows the window keeps; `liga` then wires it.
    auto registro = [this](PaginaSobDemanda<PaginaRegistro>& p, const char* folha,
                        std::function<PaginaRegistro*(const DialogosRegistro&)> cria,
                        std::function<void(PaginaRegistro&)> liga = {}) {
        const QString nome = QString::fromLatin1(folha);
        sobDemanda<PaginaRegistro>(
            p, {nome},
            [this, nome, cria = std::move(cria)] {
                PaginaRegistro* criada = cria(dialogosRegistro());
                pagina(nome)->layout()->addWidget(criada);
                return criada;
            },
            std::move(liga));
    };
    CadastrosTarvo& c = *m_cadastros;
    registro(m_paginaEstacoesRbmc, "tbTabelaRBMC",
        [&c](const DialogosRegistro& d) { return CriaPaginaEstacoesRbmc(d, &c.estacoesRbmc); });
    registro(
        m_paginaProfissionais, "tbTabelaProfissionais",
        [&c](const DialogosRegistro& d) { return CriaPaginaProfissionais(d, &c.profissionais); },
        [this](PaginaRegistro& p) {
            // A professional applied or deleted is in the credential-code list at once, so
            // choosing them on the page "Processo" finds their code.
            connect(&p.controlador(), &ControladorRegistro::gradeAlterada, m_paginaProjeto, &PaginaProjeto::cbCCIEnter);
        });
    registro(m_paginaEquipamentos, "tbTabelaEquipto",
        [&c](const DialogosRegistro& d) { return CriaPaginaEquipamentos(d, &c.equipamentos); });
    registro(m_paginaPessoas, "tbTabelaPessoas",
        [&c](const DialogosRegistro& d) { return CriaPaginaPessoas(d, &c.pessoas); });
    registro(
        m_paginaVerticesUtilizados, "tbTabelaVertices",
        [this, &c](const DialogosRegistro& d) {
            return CriaPaginaVerticesUtilizados(
                d,
                [this] {
                    return ProjetoParaCadastro {&m_projeto->AreasProjeto(), NomeProjeto(), MeridianoCentralProjeto()};
                },
                &c.verticesUtilizados);
        },
        [this](PaginaRegistro& p) {
            m_importacaoVertices->acrescentaBotoes(p);
            // The labels "Código" and "Origem" of the used codes re-apply the docking layout.
            for (const char* campo : {"edTabJaUtil_Codigo", "edTabJaUtil_Obra"})
                if (QObject* rotulo = p.rotulo(QString::fromLatin1(campo)))
                    m_rotulosLeiauteCad.append(rotulo);
        });
    registro(
        m_paginaProprietarios, "tbProprietario",
        [this, &c](const DialogosRegistro& d) {
            // An owner without a person type is refused in the system's message box.
            DialogosRegistro dialogosProprietarios = d;
            dialogosProprietarios.erro = d.mensagem;
            return CriaPaginaProprietarios(
                dialogosProprietarios, c.pessoas,
                [this] { return m_listaPessoas ? EscolhePessoa(*m_listaPessoas) : -1; },
                [this] { return configuracao().marcado("cnConf_AutoPessoas"); }, &c.proprietarios);
        },
        [this](PaginaRegistro& p) {
            // The owners' rows set with the project show row 1 over the fields the file set.
            if (m_proprietariosAplicados)
                p.controlador().selecionaLinha(1);
        });
}

void TfTarvo::CarregaTabelas()
{
    // Each file that exists, in this order; a bad one is reported and the others still load.
    CarregaTabelasCompartilhadas(m_cadastros->compartilhados(), dialogosRegistro().aviso);
    // A page built already shows its first row, as one built later does.
    for (const PaginaSobDemanda<PaginaRegistro>* p : {&m_paginaEstacoesRbmc, &m_paginaProfissionais,
             &m_paginaEquipamentos, &m_paginaPessoas, &m_paginaVerticesUtilizados})
        if (p->criada())
            (*p)->controlador().selecionaLinha(1);
}

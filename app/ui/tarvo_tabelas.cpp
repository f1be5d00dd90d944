// TfTarvo: the pages of the five shared tables and their files.
#include "app/ui/tarvo.h"

#include "app/registros/ui/dialogos_busca.h"
#include "app/registros/ui/pagina_registro.h"
#include "app/registros/ui/paginas_pessoas.h"
#include "app/registros/ui/paginas_tabelas.h"
#include "app/registros/ui/profissional_projeto.h"
#include "app/ui/pergunta.h"

#include <QComboBox>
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
    PaginaEstacoesRbmc = coloca("tbTabelaRBMC", CriaPaginaEstacoesRbmc(dialogos));
    PaginaProfissionais = coloca("tbTabelaProfissionais", CriaPaginaProfissionais(dialogos));
    PaginaEquipamentos = coloca("tbTabelaEquipto", CriaPaginaEquipamentos(dialogos));
    PaginaPessoas = coloca("tbTabelaPessoas", CriaPaginaPessoas(dialogos));
    PaginaVerticesUtilizados = coloca("tbTabelaVertices", CriaPaginaVerticesUtilizados(dialogos, [this] {
        return ProjetoParaCadastro {&AreasProjeto(), NomeProjeto(), MeridianoCentralProjeto()};
    }));
    PaginaProprietarios = coloca("tbProprietario",
        CriaPaginaProprietarios(
            dialogos, *PaginaPessoas, [this] { return fPessoas ? EscolhePessoa(*fPessoas) : -1; },
            [this] { return configuracao().marcado("cnConf_AutoPessoas"); }));
    gbDados_Profissional = new GrupoProfissionalProjeto(PaginaProfissionais->grade(), cbCCI, dialogos);
    pagina(QStringLiteral("tbProcesso"))->layout()->addWidget(gbDados_Profissional);
}

void TfTarvo::CarregaTabelas()
{
    // Each file that exists, in this order; a bad one is reported and the others still load.
    CarregaTabelasCompartilhadas(
        {PaginaEstacoesRbmc, PaginaProfissionais, PaginaEquipamentos, PaginaPessoas, PaginaVerticesUtilizados},
        dialogosTarvo().aviso);
}

void TfTarvo::PreencheCodigosCredenciamento()
{
    const GradeTexto& profissionais = PaginaProfissionais->grade();
    cbCCI->clear();
    for (int l = 1; l < profissionais.linhas(); ++l)
        if (!profissionais.texto(l, 1).isEmpty())
            cbCCI->addItem(profissionais.texto(l, 1));
    cbCCI->setCurrentIndex(cbCCI->count() == 1 ? 0 : -1);
}

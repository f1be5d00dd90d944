// TfTarvo: the support marks and reference stations imported from another project.
#include "app/ui/tarvo.h"

#include "app/ui/escolha_arquivo.h"
#include "app/ui/pagina_projeto.h"
#include "app/ui/pergunta.h"

#include "app/core/estrutura_pastas.h"
#include "app/projeto/importa_apoio.h"
#include "app/projeto/mescla_projeto.h"
#include "app/projeto/modelo_projeto.h"

#include "common/erros.h"
#include "common/pastas.h"

QString TfTarvo::escolheArquivoProjeto()
{
    return m_escolhaArquivo->abre(this, QStringLiteral("Abrir Projeto"),
        ResolveCaminho(m_paginaProjeto->pastaProjetos()),
        QStringLiteral("Arquivo de Projeto de Georreferenciamento (*.prg)"));
}

void TfTarvo::ImportaApoioOutroProjeto()
{
    const QString arquivo = escolheArquivoProjeto();
    if (arquivo.isEmpty())
        return;
    ApoioOutroProjeto apoio;
    try {
        apoio = LeApoioOutroProjeto(arquivo);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro na leitura do arquivo"), e.mensagem());
        return;
    }
    if (apoio.marcos)
        GradeMarcosApoioDoModelo(projeto()) = *apoio.marcos;
    if (apoio.estacoes)
        GradeEstacoesDoModelo(projeto()) = *apoio.estacoes;
    aplicaRegraPpp();
    try {
        CopiaMonografiasApoio(MonografiasApoio(arquivo, GradeMarcosApoioDoModelo(projeto()),
            PastaEntrega(ResolveCaminho(m_paginaProjeto->pastaProjetos()), NomeProjeto()),
            PastasNorma(PastaNorma::Monografias)));
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
    MostraMensagemSistema(QStringLiteral("Tarvo"), MensagemApoioImportado(arquivo));
}

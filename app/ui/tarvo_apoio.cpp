// TfTarvo: the support marks and reference stations imported from another project.
#include "app/ui/tarvo.h"

#include "app/ui/pergunta.h"

#include "app/core/estrutura_pastas.h"
#include "app/projeto/importa_apoio.h"
#include "app/projeto/mescla_projeto.h"
#include "app/projeto/modelo_projeto.h"

#include "common/erros.h"
#include "common/pastas.h"

#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

void TfTarvo::criaBotaoImportaApoio()
{
    QWidget* folha = pagina(QStringLiteral("tbBasesGPS"));
    btnApoio_CopiarOutrosProjetos = new QPushButton(QStringLiteral("Importar Marcos de Apoio de Outro Projeto"), folha);
    btnApoio_CopiarOutrosProjetos->setObjectName(QStringLiteral("btnApoio_CopiarOutrosProjetos"));
    folha->layout()->addWidget(btnApoio_CopiarOutrosProjetos);
    connect(btnApoio_CopiarOutrosProjetos, &QPushButton::clicked, this, &TfTarvo::ImportaApoioOutroProjeto);
}

QString TfTarvo::escolheArquivoProjeto()
{
    if (ganchos.escolheArquivoProjeto)
        return ganchos.escolheArquivoProjeto();
    return QFileDialog::getOpenFileName(this, QStringLiteral("Abrir Projeto"),
        ResolveCaminho(edProjeto_Diretorio->text()),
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
            PastaEntrega(ResolveCaminho(edProjeto_Diretorio->text()), NomeProjeto()),
            PastasNorma(PastaNorma::Monografias)));
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
    MostraMensagemSistema(QStringLiteral("Tarvo"), MensagemApoioImportado(arquivo));
}

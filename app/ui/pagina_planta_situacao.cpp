#include "app/ui/pagina_planta_situacao.h"

#include "app/ui/campos_formulario.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

PaginaPlantaSituacao::PaginaPlantaSituacao(QWidget* folha)
    : PaginaTarvo(QStringLiteral("edPlanta_PainelSituacao"), folha)
    , m_imagem(new QLabel(this))
{
    auto* f = new QFormLayout;
    CampoTexto(f, "edPlanta_Local_Emenor", "E menor");
    CampoTexto(f, "edPlanta_Local_Emaior", "E maior");
    CampoTexto(f, "edPlanta_Local_Nmenor", "N menor");
    CampoTexto(f, "edPlanta_Local_Nmaior", "N maior");
    CampoTexto(f, "edPlanta_Local_TamX", "Tamanho X (m)");
    CampoTexto(f, "edPlanta_Local_TamY", "Tamanho Y (m)");
    m_arquivo = CampoTexto(f, "edPlanta_ArquivoPlantaSituacao", "Arquivo da Planta de Situação");
    m_arquivo->setReadOnly(true);
    m_imagem->setObjectName(QStringLiteral("imPSituacao"));
    m_imagem->setFixedSize(320, 240);
    m_imagem->setAlignment(Qt::AlignCenter);
    m_imagem->setFrameShape(QFrame::Box);
    f->addRow(m_imagem);
    CampoTexto(f, "edPlanta_EscalaPSituacao", "Escala 1/");
    CampoTexto(f, "edPlanta_E1", "E1");
    CampoTexto(f, "edPlanta_N1", "N1");
    CampoTexto(f, "edPlanta_E2", "E2");
    CampoTexto(f, "edPlanta_N2", "N2");
    corpo()->addLayout(f);
}

void PaginaPlantaSituacao::MostraPlantaSituacao(const QString& arquivo)
{
    const QPixmap imagem(arquivo);
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo) || imagem.isNull()) {
        m_imagem->clear();
        return;
    }
    m_imagem->setPixmap(imagem.scaled(m_imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PaginaPlantaSituacao::limpaArquivo()
{
    m_arquivo->clear();
    MostraPlantaSituacao(QString());
}

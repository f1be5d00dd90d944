// TfTarvo: the sheet size and suggested scale of the page "Escala do Desenho", and the fields of
// the site plan on the drawing page.
#include "app/ui/tarvo.h"

#include "app/ui/campos_formulario.h"
#include "app/ui/grupo_opcoes.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>

// The scale tab gets an option group bound to edPlanta_TamanhoFolha, with the sizes from A0 down
// to A3 in that order. Below it, a form panel holds the computed scale field, kept at most 120
// pixels wide.
void TfTarvo::criaPaginaEscala()
{
    QWidget* folha = pagina(QStringLiteral("tbEscala"));
    folha->layout()->addWidget(
        new GrupoOpcoes(QStringLiteral("edPlanta_TamanhoFolha"), QStringLiteral("Tamanho da Folha"),
            {QStringLiteral("A0 -  1189 x 841 mm - Área do desenho 979 x 821 mm"),
                QStringLiteral("A1 -   841 x 594 mm - Área do desenho 631 x 574 mm"),
                QStringLiteral("A2 -   594 x 420 mm - Área do desenho 384 x 400 mm"),
                QStringLiteral("A3 -   420 x 297 mm - Área do desenho 280 x 214 mm")},
            folha));
    auto* painel = new QWidget(folha);
    auto* f = new QFormLayout(painel);
    CampoTexto(f, "edPlanta_EscalaCalculada", "Escala Calculada  1/")->setMaximumWidth(120);
    folha->layout()->addWidget(painel);
}

// The form lists the plan's E and N bounds and size in metres, then the picture file, the preview,
// the scale and two E/N points. The object names are the field names passed to CampoTexto.
void TfTarvo::criaPaginaPlantaSituacao()
{
    QWidget* folha = pagina(QStringLiteral("tbPlantaSituacao"));
    auto* painel = new QWidget(folha);
    painel->setObjectName(QStringLiteral("edPlanta_PainelSituacao"));
    auto* f = new QFormLayout(painel);
    CampoTexto(f, "edPlanta_Local_Emenor", "E menor");
    CampoTexto(f, "edPlanta_Local_Emaior", "E maior");
    CampoTexto(f, "edPlanta_Local_Nmenor", "N menor");
    CampoTexto(f, "edPlanta_Local_Nmaior", "N maior");
    CampoTexto(f, "edPlanta_Local_TamX", "Tamanho X (m)");
    CampoTexto(f, "edPlanta_Local_TamY", "Tamanho Y (m)");
    // The picture file is shown here but cannot be typed in.
    CampoTexto(f, "edPlanta_ArquivoPlantaSituacao", "Arquivo da Planta de Situação")->setReadOnly(true);
    imPSituacao = new QLabel(painel);
    imPSituacao->setObjectName(QStringLiteral("imPSituacao"));
    // The fixed size is the box that MostraPlantaSituacao scales every picture into.
    imPSituacao->setFixedSize(320, 240);
    imPSituacao->setAlignment(Qt::AlignCenter);
    imPSituacao->setFrameShape(QFrame::Box);
    f->addRow(imPSituacao);
    CampoTexto(f, "edPlanta_EscalaPSituacao", "Escala 1/");
    CampoTexto(f, "edPlanta_E1", "E1");
    CampoTexto(f, "edPlanta_N1", "N1");
    CampoTexto(f, "edPlanta_E2", "E2");
    CampoTexto(f, "edPlanta_N2", "N2");
    folha->layout()->addWidget(painel);
}

void TfTarvo::MostraPlantaSituacao(const QString& arquivo)
{
    // The pixmap is loaded before the checks. An empty or missing path gives a null pixmap, which
    // the test below also catches.
    const QPixmap imagem(arquivo);
    // An empty path, a missing file or an unreadable image all clear the preview instead of
    // keeping the previous picture.
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo) || imagem.isNull()) {
        imPSituacao->clear();
        return;
    }
    // The aspect ratio is kept within 320×240. For example, a 1600×900 picture is shown at
    // 320×180.
    imPSituacao->setPixmap(imagem.scaled(imPSituacao->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

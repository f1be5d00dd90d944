/*
 * Builds the text page as a grid and a side panel, and moves its settings to and from a
 * ConfigTxtUsuario. The grid has one row per point field, with a read-only caption and an editable
 * "Ordem" cell. The side panel holds the heading-line count, the separator radio group with its
 * "Outro" edit, and the buttons. config() reads every widget and defineConfig() writes them back,
 * so both depend on the grid rows and the radio ids set up in the constructor.
 */
#include "import/ui/pagina_texto_usuario.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

PaginaTextoUsuario::PaginaTextoUsuario(QWidget* pai)
    : QWidget(pai)
{
    setObjectName(QStringLiteral("tsArquivoTexto"));
    auto* raiz = new QHBoxLayout(this);

    // Columns 2 and 3 are created only so the header labels line up; the two lines below hide
    // them, leaving "Campo" and "Ordem" visible.
    sgImp = new QTableWidget(NumCamposTxt, 4, this);
    sgImp->setObjectName(QStringLiteral("sgImp"));
    sgImp->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Ordem"),
        QStringLiteral("Coluna\nInicial"), QStringLiteral("Coluna\nFinal")});
    sgImp->setColumnHidden(2, true); // the fixed-column mapping is not used
    sgImp->setColumnHidden(3, true);
    sgImp->verticalHeader()->hide();
    sgImp->verticalHeader()->setDefaultSectionSize(sgImp->fontMetrics().height() + 6);
    sgImp->horizontalHeader()->setStretchLastSection(true);
    sgImp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < NumCamposTxt; ++i) {
        auto* campo = new QTableWidgetItem(QString::fromUtf8(LegendasCamposTxt[i]));
        // With only ItemIsEnabled the caption can be neither selected nor edited, so only the
        // "Ordem" cell takes input.
        campo->setFlags(Qt::ItemIsEnabled);
        sgImp->setItem(i, 0, campo);
        // Every row gets an "Ordem" item, even an empty one, because config() and defineConfig()
        // call item(i, 1) without checking for null.
        auto* ordem = new QTableWidgetItem;
        ordem->setTextAlignment(Qt::AlignCenter);
        sgImp->setItem(i, 1, ordem);
    }
    sgImp->resizeColumnToContents(0);
    sgImp->setColumnWidth(1, 50);
    // The minimum width fits the two visible columns plus a 30 px margin, since the horizontal
    // scroll bar is always off.
    sgImp->setMinimumWidth(sgImp->columnWidth(0) + sgImp->columnWidth(1) + 30);
    // The minimum height fits the header and all NumCamposTxt rows, so every field shows without
    // vertical scrolling.
    sgImp->setMinimumHeight(sgImp->horizontalHeader()->sizeHint().height()
        + NumCamposTxt * sgImp->verticalHeader()->defaultSectionSize() + 4);
    raiz->addWidget(sgImp);

    auto* lado = new QVBoxLayout;
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(new QLabel(QStringLiteral("Linhas de Cabeçalho a pular"), this));
    edCabecalho = new QLineEdit(QStringLiteral("0"), this);
    edCabecalho->setObjectName(QStringLiteral("edCabecalho"));
    // The validator only limits typing to 0 to 99999, and config() passes the text on unconverted,
    // so an empty text can reach the reader.
    edCabecalho->setValidator(new QIntValidator(0, 99999, edCabecalho));
    edCabecalho->setMaximumWidth(70);
    cabecalho->addWidget(edCabecalho);
    cabecalho->addStretch();
    lado->addLayout(cabecalho);
    btnProcurar = new QPushButton(QStringLiteral("Escolher Arquivo..."), this);
    btnProcurar->setObjectName(QStringLiteral("btnProcurar"));
    lado->addWidget(btnProcurar, 0, Qt::AlignLeft);

    auto* grupo = new QGroupBox(QStringLiteral("Caractere Separador"), this);
    grupo->setObjectName(QStringLiteral("rgSeparador"));
    auto* layoutGrupo = new QGridLayout(grupo);
    rgSeparador = new QButtonGroup(this);
    const char* opcoes[] = {"Espaço", "Virgula", "Tab", "Outro"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(opcoes[i]), grupo);
        // The button ids 0 to 3 follow the order of `opcoes`, and config() and defineConfig() cast
        // them to and from SeparadorTxt, so reordering the labels changes which separator each id
        // means.
        rgSeparador->addButton(r, i);
        layoutGrupo->addWidget(r, i, 0);
    }
    rgSeparador->button(0)->setChecked(true);
    edOutro = new QLineEdit(grupo);
    edOutro->setObjectName(QStringLiteral("edOutro"));
    // The "Outro" separator is a single character.
    edOutro->setMaxLength(1);
    edOutro->setMaximumWidth(40);
    layoutGrupo->addWidget(edOutro, 3, 1);
    layoutGrupo->setColumnStretch(2, 1);
    lado->addWidget(grupo);
    lado->addStretch();

    auto* botoes = new QHBoxLayout;
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    // "Importar" stays disabled until the wizard calls habilitaImportar once a file is named.
    btnImportar->setEnabled(false);
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addWidget(btnImportar);
    botoes->addWidget(btnSair);
    lado->addLayout(botoes);
    raiz->addLayout(lado, 1);
}

ConfigTxtUsuario PaginaTextoUsuario::config() const
{
    ConfigTxtUsuario c;
    for (int i = 0; i < NumCamposTxt; ++i)
        c.ordens[i] = sgImp->item(i, 1)->text();
    c.cabecalho = edCabecalho->text();
    c.outro = edOutro->text();
    // checkedId() is -1 when no button is checked, and std::max turns that into id 0, the space
    // separator.
    c.separador = SeparadorTxt(std::max(0, rgSeparador->checkedId()));
    return c;
}

void PaginaTextoUsuario::defineConfig(const ConfigTxtUsuario& config)
{
    for (int i = 0; i < NumCamposTxt; ++i)
        sgImp->item(i, 1)->setText(config.ordens[i]);
    edCabecalho->setText(config.cabecalho);
    edOutro->setText(config.outro);
    rgSeparador->button(int(config.separador))->setChecked(true);
}

void PaginaTextoUsuario::habilitaImportar(bool habilitado)
{
    btnImportar->setEnabled(habilitado);
}

/*
 * Builds the dialog that imports a delimited text file into an existing vertex table: a file
 * field, defaults for blank fields, a grid giving each field its column order, the header-line
 * count and the separator. The constructor loads the saved choices and done writes them back, so
 * LeConfiguracao and AplicaConfiguracao are the two sides of one snapshot of the widgets.
 * defineDestino must be called before Importar, because btnImportarClick does nothing without a
 * table. A successful import is reported through the concluido callback.
 */
#include "app/ui/frm_imp_txt_tab_existente.h"

#include "app/ui/grupo_opcoes.h"
#include "app/ui/pergunta.h"
#include "common/erros.h"
#include "common/pastas.h"
#include "import/metodos_levantamento.h"
#include "registros/tabelas_compartilhadas.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

const QString kTitulo = QStringLiteral("Importação de Arquivos TXT para Tabela de Vértices Existentes");

QString ArquivoConfig()
{
    return CaminhoBase(QStringLiteral("geoimpascexist.cfg"));
}

} // namespace

TfrmImpTxtTabExistente::TfrmImpTxtTabExistente(QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("frmImpTxtTabExistente"));
    setWindowTitle(kTitulo);
    setModal(true);
    auto* corpo = new QVBoxLayout(this);

    auto* linhaArquivo = new QHBoxLayout;
    linhaArquivo->addWidget(new QLabel(QStringLiteral("Arquivo"), this));
    edArquivo = new QLineEdit(this);
    edArquivo->setObjectName(QStringLiteral("edArquivo"));
    linhaArquivo->addWidget(edArquivo, 1);
    auto* procura = new QToolButton(this);
    procura->setObjectName(QStringLiteral("btnArquivo"));
    procura->setText(QStringLiteral("..."));
    linhaArquivo->addWidget(procura);
    corpo->addLayout(linhaArquivo);

    auto* padrao = new QGroupBox(QStringLiteral("Valor padrão para os pontos com campo em branco"), this);
    auto* formulario = new QFormLayout(padrao);
    cbMetodo = new QComboBox(padrao);
    cbMetodo->setObjectName(QStringLiteral("cbMetodo"));
    // Items flagged brancoNaLista get a trailing space; that text, space included, is what
    // btnImportarClick later passes to MetodoPadrao.
    for (const MetodoLevantamento& m : MetodosLevantamento)
        cbMetodo->addItem(QString::fromUtf8(m.texto) + (m.brancoNaLista ? QStringLiteral(" ") : QString()));
    // Starts with no method chosen, so the combo stays empty until the settings or the user pick
    // one.
    cbMetodo->setCurrentIndex(-1);
    formulario->addRow(QStringLiteral("Método de Levantamento"), cbMetodo);
    edOrigem = new QLineEdit(padrao);
    edOrigem->setObjectName(QStringLiteral("edOrigem"));
    formulario->addRow(QStringLiteral("Origem dos Vértices (obra)"), edOrigem);
    cbmc = new QComboBox(padrao);
    cbmc->setObjectName(QStringLiteral("cbmc"));
    cbmc->addItems(ItensMeridianoCentral());
    cbmc->setCurrentIndex(-1);
    formulario->addRow(QStringLiteral("Meridiano Central"), cbmc);
    corpo->addWidget(padrao);

    auto* meio = new QHBoxLayout;
    // One row per field of CamposTxtExistente: column 0 shows the field name, and column 1 holds
    // the order the user types.
    sgImp = new QTableWidget(int(CamposTxtExistente().size()), 2, this);
    sgImp->setObjectName(QStringLiteral("sgImp"));
    sgImp->setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Ordem")});
    sgImp->verticalHeader()->hide();
    for (int r = 0; r < sgImp->rowCount(); ++r) {
        auto* campo = new QTableWidgetItem(CamposTxtExistente()[r]);
        // Enabled only, without the editable or selectable flags, so the field name cannot be
        // changed.
        campo->setFlags(Qt::ItemIsEnabled);
        sgImp->setItem(r, 0, campo);
        sgImp->setItem(r, 1, new QTableWidgetItem);
    }
    sgImp->resizeColumnToContents(0);
    sgImp->horizontalHeader()->setStretchLastSection(true);
    // Tall enough to show every row without scrolling: the total height of the rows, plus the
    // header, plus a 4-pixel margin.
    sgImp->setMinimumHeight(sgImp->verticalHeader()->length() + sgImp->horizontalHeader()->height() + 4);
    meio->addWidget(sgImp, 1);

    auto* direita = new QVBoxLayout;
    auto* cabecalho = new QFormLayout;
    edCabecalho = new QLineEdit(QStringLiteral("0"), this);
    edCabecalho->setObjectName(QStringLiteral("edCabecalho"));
    cabecalho->addRow(QStringLiteral("Linhas de Cabeçalho a pular"), edCabecalho);
    direita->addLayout(cabecalho);
    rgSeparador = new GrupoOpcoes(QStringLiteral("rgSeparador"), QStringLiteral("Caractere Separador"),
        {QStringLiteral("Espaço"), QStringLiteral("Virgula"), QStringLiteral("Tab"), QStringLiteral("Outro")}, this);
    // Space is the separator until the settings say otherwise.
    rgSeparador->defineIndice(0);
    edOutro = new QLineEdit(rgSeparador);
    edOutro->setObjectName(QStringLiteral("edOutro"));
    // The custom separator is a single character, which is all that btnImportarClick reads from
    // it.
    edOutro->setMaxLength(1);
    rgSeparador->layout()->addWidget(edOutro);
    direita->addWidget(rgSeparador);
    direita->addStretch(1);
    meio->addLayout(direita);
    corpo->addLayout(meio, 1);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    // Stays disabled until edArquivo holds non-blank text; see the textChanged connection below.
    btnImportar->setEnabled(false);
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    botoes->addWidget(btnImportar);
    botoes->addWidget(btnSair);
    corpo->addLayout(botoes);

    // This is the default chooser; defineEscolha replaces it, and the used-codes import does so on
    // every click.
    m_escolha = [](QWidget* pai) {
        return QFileDialog::getOpenFileName(pai, QStringLiteral("Arquivo"), QString(),
            QStringLiteral("Arquivos TXT (*.txt);;Todos os Tipos de Arquivos (*.*)"));
    };
    connect(procura, &QToolButton::clicked, this, [this] {
        const QString arquivo = m_escolha(this);
        if (!arquivo.isEmpty())
            edArquivo->setText(arquivo);
    });
    connect(edArquivo, &QLineEdit::textChanged, this,
        [this](const QString& t) { btnImportar->setEnabled(!t.trimmed().isEmpty()); });
    connect(btnImportar, &QPushButton::clicked, this, [this] { btnImportarClick(); });
    // Sair accepts the dialog, which goes through done, so the choices are saved.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::accept);
    // Runs last because AplicaConfiguracao writes into the widgets built above.
    LeConfigTxtExistente();
}

void TfrmImpTxtTabExistente::defineDestino(
    GradeTexto* tabela, const QString& arquivoTabela, std::function<void(const ResultadoImportacao&)> concluido)
{
    m_tabela = tabela;
    m_arquivoTabela = arquivoTabela;
    m_concluido = std::move(concluido);
}

ConfigTxtExistente TfrmImpTxtTabExistente::LeConfiguracao() const
{
    ConfigTxtExistente c;
    // Copies only as many rows as both the grid and ordens hold, so a size mismatch truncates
    // instead of overrunning.
    for (int r = 0; r < sgImp->rowCount() && r < c.ordens.size(); ++r)
        c.ordens[r] = sgImp->item(r, 1)->text();
    c.cabecalho = edCabecalho->text();
    c.outro = edOutro->text();
    c.separador = rgSeparador->indice();
    c.metodo = cbMetodo->currentIndex();
    c.origem = edOrigem->text();
    c.meridiano = cbmc->currentIndex();
    return c;
}

void TfrmImpTxtTabExistente::AplicaConfiguracao(const ConfigTxtExistente& c)
{
    for (int r = 0; r < sgImp->rowCount() && r < c.ordens.size(); ++r)
        sgImp->item(r, 1)->setText(c.ordens[r]);
    edCabecalho->setText(c.cabecalho);
    edOutro->setText(c.outro);
    rgSeparador->defineIndice(c.separador);
    // A saved index past the list, for example 7 with 5 items, clears the choice to -1 instead of
    // being applied.
    cbMetodo->setCurrentIndex(c.metodo < cbMetodo->count() ? c.metodo : -1);
    edOrigem->setText(c.origem);
    cbmc->setCurrentIndex(c.meridiano < cbmc->count() ? c.meridiano : -1);
}

void TfrmImpTxtTabExistente::LeConfigTxtExistente()
{
    try {
        // The reader gets the file path and the current widget values; whatever it returns is
        // applied to the widgets whole.
        AplicaConfiguracao(::LeConfigTxtExistente(ArquivoConfig(), LeConfiguracao()));
    } catch (const Erro&) {
        // an unreadable settings file leaves the choices as they are
    }
}

void TfrmImpTxtTabExistente::GravaConfigTxtExistente()
{
    try {
        ::GravaConfigTxtExistente(LeConfiguracao(), ArquivoConfig());
    } catch (const Erro&) {
        // the choices are only a convenience: the next opening starts from the defaults
    }
}

void TfrmImpTxtTabExistente::done(int resultado)
{
    // Saved before closing, on accept and reject alike.
    GravaConfigTxtExistente();
    QDialog::done(resultado);
}

bool TfrmImpTxtTabExistente::btnImportarClick()
{
    // With no destination set there is nothing to import, and no message is shown.
    if (!m_tabela)
        return false;
    ImportacaoTxt imp;
    imp.arquivo = edArquivo->text().trimmed();
    const ConfigTxtExistente c = LeConfiguracao();
    imp.ordens = c.ordens;
    bool ok = false;
    // toInt fails on blank or non-numeric text, for example "" gives ok false and the warning
    // below; a valid negative such as "-3" passes and is raised to 0.
    imp.cabecalho = std::max(0, c.cabecalho.trimmed().toInt(&ok));
    if (!ok) {
        MostraAviso(kTitulo, QStringLiteral("O número de linhas de cabeçalho \"%1\" não é válido.").arg(c.cabecalho));
        return false;
    }
    // Index 0 is space, 1 comma, 2 tab and 3 the Outro character; -1, when no option is checked,
    // falls to the default, space.
    switch (c.separador) {
    case 1:
        imp.separador = u',';
        break;
    case 2:
        imp.separador = u'\t';
        break;
    case 3:
        if (c.outro.isEmpty()) {
            MostraAviso(kTitulo, QStringLiteral("Defina o caractere separador."));
            return false;
        }
        imp.separador = c.outro[0];
        break;
    default:
        imp.separador = u' ';
        break;
    }
    // With no method chosen, currentText is empty and that empty text goes to MetodoPadrao.
    imp.metodo = MetodoPadrao(cbMetodo->currentText());
    imp.meridiano = cbmc->currentText();
    imp.origem = edOrigem->text();
    try {
        // The callback runs only on success; an Erro is shown as a warning and the method returns
        // false.
        const ResultadoImportacao r = ImportaTxtTabExistente(imp, *m_tabela, m_arquivoTabela);
        if (m_concluido)
            m_concluido(r);
        return true;
    } catch (const Erro& e) {
        MostraAviso(kTitulo, e.mensagem());
        return false;
    }
}

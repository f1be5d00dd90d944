/*
 * A modal editor of one point's attributes. edita turns the point into fields with CamposDoPonto
 * and shows them through mostra; on OK it reads the widgets back through campos and merges them
 * into the point with PontoEditado. The coordinates, their sigmas, the original name and the
 * handle are read-only and silver; the image path changes only through the file dialog. A point
 * flagged semAtributos shows a bold notice on a silver group, and campos reads the flag back from
 * the notice's visibility. The date edit's minimum date stands for no date.
 */
#include "cad/ui/edita_ponto.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Silver, used both for read-only fields and for the group background of a point without
// attributes.
const QColor kPrata(192, 192, 192);
// The date edit's lowest date stands for "no date" and shows blank.
const QDate kSemData(1900, 1, 1);

// The label is decoded from UTF-8 so the accented labels show correctly; the field is added as a
// new row of the given form.
QLineEdit* Campo(QFormLayout* f, const char* nome, const char* rotulo, bool editavel)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(!editavel);
    f->addRow(QString::fromUtf8(rotulo), e);
    return e;
}

// A grey field: read-only, and painted silver while disabled or not.
void Cinza(QLineEdit* e, bool cinza)
{
    // Only the Base role changes; turning silver off takes the style's standard base colour.
    QPalette p = e->palette();
    p.setColor(QPalette::Base, cinza ? kPrata : e->style()->standardPalette().color(QPalette::Base));
    e->setPalette(p);
}

} // namespace

TfrmEditaPonto::TfrmEditaPonto(QWidget* pai)
    : QDialog(pai, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_escolheArquivo([](QWidget* p, const QString& titulo, const QString& filtro) {
        return QFileDialog::getOpenFileName(p, titulo, QString(), filtro);
    })
{
    setObjectName(QStringLiteral("TfrmEditaPonto"));
    setWindowTitle(QStringLiteral("Edição de Ponto"));
    auto* l = new QVBoxLayout(this);
    gbPonto = new QGroupBox(QStringLiteral("Dados do Ponto"), this);
    gbPonto->setObjectName(QStringLiteral("gbPonto"));
    // Without autoFillBackground, the Window colour that mostra sets would not be painted.
    gbPonto->setAutoFillBackground(true);
    auto* f = new QFormLayout(gbPonto);
    edNome = Campo(f, "edNome", "Nome", true);
    edNorte = Campo(f, "edNorte", "Norte", false);
    edSigmaNorte = Campo(f, "edSigmaNorte", "Sigma Norte", false);
    edEste = Campo(f, "edEste", "Este", false);
    edSigmaEste = Campo(f, "edSigmaEste", "Sigma Este", false);
    edCota = Campo(f, "edCota", "Cota", false);
    edSigmaCota = Campo(f, "edSigmaCota", "Sigma Cota", false);
    edNomeOriginal = Campo(f, "edNomeOriginal", "Nome Original", false);
    edDescricao = Campo(f, "edDescricao", "Descrição", true);
    edArquivoBruto = Campo(f, "edArquivoBruto", "Projeto de Origem", true);
    edMetodoLevant = new QComboBox;
    edMetodoLevant->setObjectName(QStringLiteral("edMetodoLevant"));
    // Being editable, the combo accepts a method that is not in the list, and campos returns it
    // through currentText.
    edMetodoLevant->setEditable(true);
    edMetodoLevant->addItems(ItensMetodoNorma());
    edMetodoLevant->setMinimumContentsLength(40);
    edMetodoLevant->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    f->addRow(QStringLiteral("Método Levantamento"), edMetodoLevant);
    edData_Ocupacao = new QDateEdit;
    edData_Ocupacao->setObjectName(QStringLiteral("edData_Ocupacao"));
    edData_Ocupacao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edData_Ocupacao->setCalendarPopup(true);
    edData_Ocupacao->setMinimumDate(kSemData);
    // At its minimum date the edit shows this special text, so kSemData reads as blank.
    edData_Ocupacao->setSpecialValueText(QStringLiteral(" "));
    f->addRow(QStringLiteral("Data Ocupação"), edData_Ocupacao);
    edPontoOrigem = Campo(f, "edPontoOrigem", "Ponto de Origem", true);
    edDatum = Campo(f, "edDatum", "Datum", true);
    edMeridianoCentral = Campo(f, "edMeridianoCentral", "Meridiano Central", true);
    auto* imagem = new QHBoxLayout;
    edImagem = new QLineEdit;
    edImagem->setObjectName(QStringLiteral("edImagem"));
    edImagem->setReadOnly(true); // chosen in the file dialog only
    auto* procura = new QToolButton;
    procura->setObjectName(QStringLiteral("btnImagem"));
    procura->setText(QStringLiteral("..."));
    imagem->addWidget(edImagem, 1);
    imagem->addWidget(procura);
    f->addRow(QStringLiteral("Imagem"), imagem);
    edHandle = Campo(f, "edHandle", "Handle do AutoCAD", false);
    // These eight fields start silver; mostra repaints the three sigma fields for each point.
    for (QLineEdit* e : {edNorte, edSigmaNorte, edEste, edSigmaEste, edCota, edSigmaCota, edNomeOriginal, edHandle})
        Cinza(e, true);
    l->addWidget(gbPonto);

    lbPonto
        = new QLabel(QStringLiteral("Este ponto foi gerado por uma versão mais antiga e não tem os atributos "
                                    "necessários para serem plenamente utilizados no módulo de georreferenciamento."),
            this);
    lbPonto->setObjectName(QStringLiteral("lbPonto"));
    lbPonto->setWordWrap(true);
    QFont negrito = lbPonto->font();
    negrito.setBold(true);
    lbPonto->setFont(negrito);
    lbPonto->hide();
    l->addWidget(lbPonto);

    auto* botoes = new QDialogButtonBox(this);
    btnOK = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    l->addWidget(botoes);

    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(procura, &QToolButton::clicked, this, &TfrmEditaPonto::escolheImagem);
}

void TfrmEditaPonto::mostra(const CamposEditaPonto& c)
{
    // For an old point the notice shows, the group turns silver and the sigma fields are enabled
    // and lose their silver. A current point gets the reverse.
    lbPonto->setVisible(c.semAtributos);
    QPalette p = gbPonto->palette();
    p.setColor(QPalette::Window, c.semAtributos ? kPrata : style()->standardPalette().color(QPalette::Window));
    gbPonto->setPalette(p);
    for (QLineEdit* e : {edSigmaNorte, edSigmaEste, edSigmaCota}) {
        e->setEnabled(c.semAtributos);
        Cinza(e, !c.semAtributos);
    }
    edNome->setText(c.nome);
    edNorte->setText(c.norte);
    edSigmaNorte->setText(c.sigmaNorte);
    edEste->setText(c.este);
    edSigmaEste->setText(c.sigmaEste);
    edCota->setText(c.cota);
    edSigmaCota->setText(c.sigmaCota);
    edNomeOriginal->setText(c.nomeOriginal);
    edDescricao->setText(c.descricao);
    edArquivoBruto->setText(c.arquivoBruto);
    // The index is set first and then the text, so c.metodo shows in the edit even when it matches
    // no item; campos reads the index and the text separately.
    edMetodoLevant->setCurrentIndex(c.itemMetodo);
    edMetodoLevant->setCurrentText(c.metodo);
    // An invalid date, meaning none, is shown as kSemData, which reads blank.
    edData_Ocupacao->setDate(c.data.isValid() ? c.data : kSemData);
    edPontoOrigem->setText(c.pontoOrigem);
    edDatum->setText(c.datum);
    edMeridianoCentral->setText(c.meridianoCentral);
    edImagem->setText(c.imagem);
    edHandle->setText(c.handle);
}

CamposEditaPonto TfrmEditaPonto::campos() const
{
    CamposEditaPonto c;
    c.nome = edNome->text();
    c.norte = edNorte->text();
    c.sigmaNorte = edSigmaNorte->text();
    c.este = edEste->text();
    c.sigmaEste = edSigmaEste->text();
    c.cota = edCota->text();
    c.sigmaCota = edSigmaCota->text();
    c.nomeOriginal = edNomeOriginal->text();
    c.descricao = edDescricao->text();
    c.arquivoBruto = edArquivoBruto->text();
    c.itemMetodo = edMetodoLevant->currentIndex();
    c.metodo = edMetodoLevant->currentText();
    // The reverse mapping: kSemData leaves c.data default-constructed, so a blank date comes back
    // as no date.
    if (edData_Ocupacao->date() != kSemData)
        c.data = edData_Ocupacao->date();
    c.pontoOrigem = edPontoOrigem->text();
    c.datum = edDatum->text();
    c.meridianoCentral = edMeridianoCentral->text();
    c.imagem = edImagem->text();
    c.handle = edHandle->text();
    // isVisibleTo(this) tests the notice's own visibility relative to the dialog, so it stays
    // right even while the dialog itself is hidden, as it is after exec returns.
    c.semAtributos = lbPonto->isVisibleTo(this);
    return c;
}

void TfrmEditaPonto::escolheImagem()
{
    const QString arquivo
        = m_escolheArquivo(this, QStringLiteral("Selecione a Imagem"), QStringLiteral("Imagens Jpeg (*.jpg)"));
    // A cancelled file dialog returns an empty path, and the current image is kept.
    if (!arquivo.isEmpty())
        edImagem->setText(arquivo);
}

std::optional<tPto> TfrmEditaPonto::edita(const tPto& ponto)
{
    mostra(CamposDoPonto(ponto));
    // The window is brought to the front and focused before the modal loop starts.
    raise();
    activateWindow();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Cancel gives nullopt. OK builds a new point from the original and the edited fields; the
    // original is taken by const reference.
    return PontoEditado(ponto, campos());
}

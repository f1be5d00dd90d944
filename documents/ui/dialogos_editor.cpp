/*
 * Builds the document editor's page setup, table insertion, PDF security, paragraph frame, header
 * and footer, HTML stylesheet and print preview dialogs, each bound to one ControleTexto. Five of
 * them load the control's current values in showEvent, so every showing starts from the document,
 * and write them back only in accept; Cancel writes nothing. Checks and bit packing come from
 * helpers such as PaginaAceitavel, FlagsPermissoesPdf, FlagsQuadroParagrafo, PontosDoTexto and
 * AvisoSenhasPdf, so the dialogs only move values between widgets and the control. Widgets get
 * object names through Com and Botao, which lets code find them by name, as the page dialog does
 * with its OK button.
 */
#include "documents/ui/dialogos_editor.h"

#include "platform/richtext/arquivo_documento.h"
#include "platform/richtext/controle_texto.h"
#include "platform/richtext/impressao_paginas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace
{

// Adds a button with the given role and an object name, so that findChild can locate it later; the
// page dialog relies on the name "ok".
QPushButton* Botao(QDialogButtonBox* caixa, const QString& texto, QDialogButtonBox::ButtonRole papel, const char* nome)
{
    QPushButton* b = caixa->addButton(texto, papel);
    b->setObjectName(QLatin1String(nome));
    return b;
}

// OK is the default button, so Enter presses it. Because accept and reject are virtual, the
// signals reach each dialog's own accept, which may return without closing.
QDialogButtonBox* Botoes(QDialog* d, const QString& ok, const QString& cancelar)
{
    auto* caixa = new QDialogButtonBox(d);
    Botao(caixa, ok, QDialogButtonBox::AcceptRole, "ok")->setDefault(true);
    Botao(caixa, cancelar, QDialogButtonBox::RejectRole, "cancelar");
    QObject::connect(caixa, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(caixa, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return caixa;
}

// Returns the same pointer with its own type, so a widget can be created, named and stored in one
// expression.
template<typename W> W* Com(W* w, const char* nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

} // namespace

// --- Page setup ------------------------------------------------------------------------------

TfrmPageDlg::TfrmPageDlg(ControleTexto& tx, UnidadeDialogo unidade, std::int16_t& posicaoPapel, QWidget* pai)
    : QDialog(pai)
    , m_tx(tx)
    , m_unidade(unidade)
    , m_posicaoPapel(posicaoPapel)
{
    setObjectName(QStringLiteral("TfrmPageDlg"));
    setWindowTitle(QStringLiteral("Configurar Página"));
    // Entries below index 5 are paper sizes from kTamanhosPapel; escolhePapel treats index 5 and
    // above as user defined.
    m_papel = Com(new QComboBox, "cbPapel");
    for (const auto& p : kTamanhosPapel)
        m_papel->addItem(QLatin1String(p.nome));
    // Every edit rechecks the six values, so the OK button's enabled state follows the field
    // texts.
    auto campo = [this](const char* nome) {
        auto* e = Com(new QLineEdit, nome);
        connect(e, &QLineEdit::textChanged, this, [this] { confere(); });
        return e;
    };
    m_largura = campo("edLargura");
    m_altura = campo("edAltura");
    m_superior = campo("edSuperior");
    m_esquerda = campo("edEsquerda");
    m_direita = campo("edDireita");
    m_inferior = campo("edInferior");
    auto* papel = new QGroupBox(QStringLiteral(" &Papel"));
    auto* fp = new QFormLayout(papel);
    fp->addRow(m_papel);
    fp->addRow(QStringLiteral("&Largura:"), m_largura);
    fp->addRow(QStringLiteral("&Altura:"), m_altura);
    auto* margens = new QGroupBox(QStringLiteral("Margens do papel"));
    auto* fm = new QFormLayout(margens);
    fm->addRow(QStringLiteral("&Superior:"), m_superior);
    fm->addRow(QStringLiteral("&Esquerda:"), m_esquerda);
    fm->addRow(QStringLiteral("&Direita:"), m_direita);
    fm->addRow(QStringLiteral("&Inferior:"), m_inferior);
    auto* botoes = Botoes(this, QStringLiteral("OK"), QStringLiteral("Cancelar"));
    // accept depends on this pointer, found by the object name that Botoes gave the button.
    m_ok = botoes->findChild<QPushButton*>(QStringLiteral("ok"));
    auto* l = new QVBoxLayout(this);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(papel);
    grupos->addWidget(margens);
    l->addLayout(grupos);
    l->addWidget(botoes);
    // A choice writes the paper's size, also the one already shown (the fields may differ from it).
    connect(m_papel, &QComboBox::activated, this, [this](int i) { escolhePapel(i); });
    // When the user picks a different entry both signals fire, and the same size is written twice
    // with the same result.
    connect(m_papel, &QComboBox::currentIndexChanged, this, [this](int i) { escolhePapel(i); });
}

void TfrmPageDlg::showEvent(QShowEvent* e)
{
    // The fields are refilled from the control on each showing, so edits left by a cancelled
    // showing are discarded.
    const ConfiguracaoPagina p = m_tx.pagina();
    m_largura->setText(Twips2DlgString(p.largura, m_unidade));
    m_altura->setText(Twips2DlgString(p.altura, m_unidade));
    m_superior->setText(Twips2DlgString(p.margemSuperior, m_unidade));
    m_esquerda->setText(Twips2DlgString(p.margemEsquerda, m_unidade));
    m_direita->setText(Twips2DlgString(p.margemDireita, m_unidade));
    m_inferior->setText(Twips2DlgString(p.margemInferior, m_unidade));
    {
        const QSignalBlocker bloqueio(m_papel); // showing the choice writes no size
        // The caller's stored index is clamped, so for example 9 shows as entry 5 and -1 as entry
        // 0.
        m_papel->setCurrentIndex(std::clamp<int>(m_posicaoPapel, 0, 5));
    }
    confere();
    QDialog::showEvent(e);
}

void TfrmPageDlg::escolhePapel(int indice)
{
    if (indice < 0 || indice >= 5) // "User Defined" keeps the fields
        return;
    // For example, choosing entry 0 writes the width and height of kTamanhosPapel[0], converted to
    // the dialog unit; the margins are left unchanged, and the textChanged signals rerun confere.
    m_largura->setText(Twips2DlgString(kTamanhosPapel[indice].largura, m_unidade));
    m_altura->setText(Twips2DlgString(kTamanhosPapel[indice].altura, m_unidade));
}

void TfrmPageDlg::confere()
{
    auto v = [this](QLineEdit* e) { return DlgString2Twips(e->text(), m_unidade); };
    // PaginaAceitavel takes width, height, left, top, right, bottom, which is not the order of the
    // margin form (top, left, right, bottom).
    m_ok->setEnabled(
        PaginaAceitavel(v(m_largura), v(m_altura), v(m_esquerda), v(m_superior), v(m_direita), v(m_inferior)));
}

void TfrmPageDlg::accept()
{
    // accept can be reached without clicking the button, so the last check is repeated and the
    // dialog stays open while the values are refused.
    if (!m_ok->isEnabled())
        return;
    auto v = [this](QLineEdit* e) { return DlgString2Twips(e->text(), m_unidade); };
    m_tx.setPagina({v(m_largura), v(m_altura), v(m_esquerda), v(m_superior), v(m_direita), v(m_inferior)});
    // Written through the caller's reference, so the next page dialog shows the same paper entry.
    m_posicaoPapel = std::int16_t(m_papel->currentIndex());
    QDialog::accept();
}

// --- Insert table ----------------------------------------------------------------------------

TfrmInsertTab::TfrmInsertTab(ControleTexto& tx, QWidget* pai)
    : QDialog(pai)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("TfrmInsertTab"));
    setWindowTitle(QStringLiteral("Inserir Tabela"));
    m_colunas = Com(new QComboBox, "cbColunas");
    m_linhas = Com(new QComboBox, "cbLinhas");
    for (int i = 1; i <= 12; ++i)
        m_colunas->addItem(QString::number(i));
    for (int i = 1; i <= 100; ++i)
        m_linhas->addItem(QString::number(i));
    // Item i holds the number i+1, so index 1 selects two columns and two rows by default.
    m_colunas->setCurrentIndex(1);
    m_linhas->setCurrentIndex(1);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Colunas:"), m_colunas);
    f->addRow(QStringLiteral("Linhas:"), m_linhas);
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(Botoes(this, QStringLiteral("&OK"), QStringLiteral("&Cancelar")));
}

void TfrmInsertTab::accept()
{
    // Index plus one gives the count, for example index 2 gives 3 rows. The current identifier is
    // used and then incremented, so the first table gets 10 and the next 11; a cancelled dialog
    // uses none.
    m_tx.tableInsert(m_linhas->currentIndex() + 1, m_colunas->currentIndex() + 1, m_proximoId);
    ++m_proximoId;
    // The callback is optional and runs before the dialog closes.
    if (aoInserir)
        aoInserir();
    QDialog::accept();
}

// --- PDF options -----------------------------------------------------------------------------

TfrmPDFOptions::TfrmPDFOptions(ControleTexto& tx, QWidget* pai)
    : QDialog(pai)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("TfrmPDFOptions"));
    setWindowTitle(QStringLiteral("PDF Export Password Security Settings"));
    m_exigeAbrir = Com(new QCheckBox(QStringLiteral("&Require a password to open the document")), "chkAbrir");
    m_senhaAbrir = Com(new QLineEdit, "edSenhaAbrir");
    m_exigePermissoes
        = Com(new QCheckBox(QStringLiteral(
                  "&Use a password to restrict printing and editing of the document and its security settings")),
            "chkPermissoes");
    m_senhaPermissoes = Com(new QLineEdit, "edSenhaPermissoes");
    for (QLineEdit* e : {m_senhaAbrir, m_senhaPermissoes})
        e->setEchoMode(QLineEdit::Password);
    m_impressao = Com(new QComboBox, "cbImpressao");
    m_impressao->addItems(
        {QStringLiteral("None"), QStringLiteral("Low Resolution"), QStringLiteral("High Resolution")});
    m_alteracoes = Com(new QComboBox, "cbAlteracoes");
    m_alteracoes->addItems({QStringLiteral("None"), QStringLiteral("Inserting, deleting and rotating pages"),
        QStringLiteral("Filling in form fields and signing"),
        QStringLiteral("Commenting, filling in form fields and signing"),
        QStringLiteral("Any except extracting pages")});
    m_acessibilidade
        = Com(new QCheckBox(QStringLiteral("Enable text access for screen reader devices for the &visually impaired")),
            "chkAcessibilidade");
    m_copia = Com(new QCheckBox(QStringLiteral("&Enable copying of text, images, and other content")), "chkCopia");
    m_rotSenhaAbrir = new QLabel(QStringLiteral("&Document Open Password:"));
    m_rotSenhaAbrir->setBuddy(m_senhaAbrir);
    m_rotSenhaPermissoes = new QLabel(QStringLiteral("&Permissions Password:"));
    m_rotSenhaPermissoes->setBuddy(m_senhaPermissoes);
    m_rotImpressao = new QLabel(QStringLiteral("Pri&nting Allowed:"));
    m_rotImpressao->setBuddy(m_impressao);
    m_rotAlteracoes = new QLabel(QStringLiteral("Changes &Allowed:"));
    m_rotAlteracoes->setBuddy(m_alteracoes);
    auto* l = new QVBoxLayout(this);
    l->addWidget(m_exigeAbrir);
    auto* a = new QHBoxLayout;
    a->addWidget(m_rotSenhaAbrir);
    a->addWidget(m_senhaAbrir);
    l->addLayout(a);
    auto* grupo = new QGroupBox(QStringLiteral("Permissions"));
    auto* g = new QGridLayout(grupo);
    g->addWidget(m_exigePermissoes, 0, 0, 1, 2);
    g->addWidget(m_rotSenhaPermissoes, 1, 0);
    g->addWidget(m_senhaPermissoes, 1, 1);
    g->addWidget(m_rotImpressao, 2, 0);
    g->addWidget(m_impressao, 2, 1);
    g->addWidget(m_rotAlteracoes, 3, 0);
    g->addWidget(m_alteracoes, 3, 1);
    g->addWidget(m_acessibilidade, 4, 0, 1, 2);
    g->addWidget(m_copia, 5, 0, 1, 2);
    l->addWidget(grupo);
    l->addWidget(Botoes(this, QStringLiteral("&OK"), QStringLiteral("&Cancel")));
    // Unticking clears the password so that hidden text cannot be saved later; accept also writes
    // an empty string for an unticked box.
    connect(m_exigeAbrir, &QCheckBox::toggled, this, [this](bool v) {
        if (!v)
            m_senhaAbrir->clear();
        habilita();
    });
    connect(m_exigePermissoes, &QCheckBox::toggled, this, [this](bool v) {
        if (!v)
            m_senhaPermissoes->clear();
        habilita();
    });
    // The default shows a message box; replacing avisa changes where the warnings go.
    avisa
        = [this](const QString& texto) { QMessageBox::warning(this, QStringLiteral("TX Text Control Words"), texto); };
}

// Each password field and its label are enabled by their own box. The printing, changes,
// accessibility and copy controls follow the permissions box.
void TfrmPDFOptions::habilita()
{
    m_senhaAbrir->setEnabled(m_exigeAbrir->isChecked());
    m_rotSenhaAbrir->setEnabled(m_exigeAbrir->isChecked());
    const bool p = m_exigePermissoes->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*> {m_senhaPermissoes, m_rotSenhaPermissoes, m_impressao,
             m_rotImpressao, m_alteracoes, m_rotAlteracoes, m_acessibilidade, m_copia})
        w->setEnabled(p);
}

void TfrmPDFOptions::showEvent(QShowEvent* e)
{
    // Setting 12 fills the open password, 11 the permissions password and 10 the permission flags;
    // a box is ticked only when its stored password is not empty.
    const QString abrir = m_tx.documentSetting(12).toString(), permissoes = m_tx.documentSetting(11).toString();
    const int flags = m_tx.documentSetting(10).toInt();
    m_exigeAbrir->setChecked(!abrir.isEmpty());
    m_senhaAbrir->setText(abrir);
    m_exigePermissoes->setChecked(!permissoes.isEmpty());
    m_senhaPermissoes->setText(permissoes);
    m_impressao->setCurrentIndex(ImpressaoDasPermissoes(flags));
    m_alteracoes->setCurrentIndex(AlteracoesDasPermissoes(flags));
    // These two bits are read straight from the flags, while the two combo indexes come from
    // helper functions; FlagsPermissoesPdf packs all four again on OK.
    m_acessibilidade->setChecked(flags & 4);
    m_copia->setChecked(flags & 16);
    // setChecked emits no toggled signal when the state does not change, so the enabled states are
    // set here explicitly.
    habilita();
    QDialog::showEvent(e);
}

void TfrmPDFOptions::accept()
{
    // A non-empty warning keeps the dialog open and leaves all three settings unwritten.
    const QString aviso = AvisoSenhasPdf(
        m_exigeAbrir->isChecked(), m_senhaAbrir->text(), m_exigePermissoes->isChecked(), m_senhaPermissoes->text());
    if (!aviso.isEmpty()) {
        avisa(aviso);
        return;
    }
    m_tx.setDocumentSetting(12, m_exigeAbrir->isChecked() ? m_senhaAbrir->text() : QString());
    m_tx.setDocumentSetting(11, m_exigePermissoes->isChecked() ? m_senhaPermissoes->text() : QString());
    m_tx.setDocumentSetting(10,
        FlagsPermissoesPdf(m_impressao->currentIndex(), m_alteracoes->currentIndex(), m_acessibilidade->isChecked(),
            m_copia->isChecked()));
    QDialog::accept();
}

// --- Paragraph frames ------------------------------------------------------------------------

TFramesDlg::TFramesDlg(ControleTexto& tx, QWidget* pai)
    : QDialog(pai)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("TFramesDlg"));
    setWindowTitle(QStringLiteral("Paragraph Frames"));
    // Both arrays line up with kBits in showEvent: the first five boxes are sides, shown under
    // Partes, and the last two are styles.
    static const char* const kTextos[] = {"&Esquerda", "&Direita", "&Superior", "&Inferior", "&Linhas de Tabulação",
        "&Connected Frames", "&Double Lines"};
    static const char* const kNomes[]
        = {"chkEsquerda", "chkDireita", "chkSuperior", "chkInferior", "chkTabulacao", "chkConectados", "chkDuplas"};
    for (int i = 0; i < 7; ++i) {
        m_caixas[i] = Com(new QCheckBox(QString::fromUtf8(kTextos[i])), kNomes[i]);
        // Every change of a box counts as a click; showing the flags clears the record after.
        connect(m_caixas[i], &QCheckBox::toggled, this, [this, i] { m_clicados[i] = true; });
    }
    auto* partes = new QGroupBox(QStringLiteral(" Partes: "));
    auto* lp = new QVBoxLayout(partes);
    for (int i = 0; i < 5; ++i)
        lp->addWidget(m_caixas[i]);
    auto* estilos = new QGroupBox(QStringLiteral(" Estilos: "));
    auto* le = new QVBoxLayout(estilos);
    le->addWidget(m_caixas[5]);
    le->addWidget(m_caixas[6]);
    m_largura = Com(new QComboBox, "cbLargura");
    m_distancia = Com(new QComboBox, "cbDistancia");
    for (QComboBox* c : {m_largura, m_distancia})
        c->setEditable(true);
    for (int i = 1; i <= 12; ++i)
        m_largura->addItem(QStringLiteral("%1 pt").arg(i));
    for (int i = 0; i <= 12; ++i)
        m_distancia->addItem(QStringLiteral("%1 pt").arg(i));
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Line &Width:"), m_largura);
    f->addRow(QStringLiteral("Text D&istance:"), m_distancia);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(partes);
    auto* direita = new QVBoxLayout;
    direita->addWidget(estilos);
    direita->addLayout(f);
    grupos->addLayout(direita);
    auto* l = new QVBoxLayout(this);
    l->addLayout(grupos);
    l->addWidget(Botoes(this, QStringLiteral("OK"), QStringLiteral("Cancelar")));
}

void TFramesDlg::showEvent(QShowEvent* e)
{
    // Box i follows bit kBits[i]. For example flags 5 (1|4) tick Esquerda and Superior. The sixth
    // box uses 128 and the seventh 64, not in rising order.
    static constexpr int kBits[] = {1, 2, 4, 8, 16, 128, 64};
    // A negative style counts as 0, leaving every box unticked.
    const int flags = std::max(0, m_tx.frameStyle());
    for (int i = 0; i < 7; ++i)
        m_caixas[i]->setChecked(flags & kBits[i]);
    // Setting the boxes above fired toggled and marked them as clicked; clearing afterwards means
    // only the user's own changes count.
    m_clicados.fill(false);
    const int largura = m_tx.frameLineWidth(), distancia = m_tx.frameDistance();
    // -1 shows an empty field. Other values are divided by 20 with integer division, so both 40
    // and 50 show "2 pt".
    m_largura->setEditText(largura == -1 ? QString() : QStringLiteral("%1 pt").arg(largura / 20));
    m_distancia->setEditText(distancia == -1 ? QString() : QStringLiteral("%1 pt").arg(distancia / 20));
    QDialog::showEvent(e);
}

void TFramesDlg::accept()
{
    std::array<bool, 7> marcados {};
    for (int i = 0; i < 7; ++i)
        marcados[i] = m_caixas[i]->isChecked();
    // The style is written only when the helper returns non-zero, so a result of 0 leaves the
    // control's frame style as it was.
    if (const int f = FlagsQuadroParagrafo(m_clicados, marcados); f != 0)
        m_tx.setFrameStyle(f);
    // A negative result leaves the width unchanged. The second argument is 1 here and 0 for the
    // distance, matching where each list starts.
    if (const int l = PontosDoTexto(m_largura->currentText(), 1); l >= 0)
        m_tx.setFrameLineWidth(l);
    if (const int d = PontosDoTexto(m_distancia->currentText(), 0); d >= 0)
        m_tx.setFrameDistance(d);
    QDialog::accept();
}

// --- Header and footer -----------------------------------------------------------------------

TfrmHeaderProp::TfrmHeaderProp(ControleTexto& tx, QWidget* pai)
    : QDialog(pai)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("TfrmHeaderProp"));
    setWindowTitle(QStringLiteral("Headers and Footers Properties"));
    m_cabecalho = Com(new QSpinBox, "spCabecalho");
    m_rodape = Com(new QSpinBox, "spRodape");
    for (QSpinBox* s : {m_cabecalho, m_rodape}) {
        // Millimetres from 0 to 500 only; larger stored distances are clamped by the spin box when
        // shown.
        s->setRange(0, 500);
        s->setSuffix(QStringLiteral(" mm"));
    }
    m_primeira = Com(new QCheckBox(QStringLiteral("First page different")), "chkPrimeira");
    auto* grupo = new QGroupBox(QStringLiteral("Distance from page border"));
    auto* f = new QFormLayout(grupo);
    f->addRow(QStringLiteral("Header"), m_cabecalho);
    f->addRow(QStringLiteral("Footer"), m_rodape);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addWidget(m_primeira);
    l->addWidget(Botoes(this, QStringLiteral("OK"), QStringLiteral("Cancel")));
}

void TfrmHeaderProp::showEvent(QShowEvent* e)
{
    // Rounded to the nearest whole number, so a stored 1134 gives 1134 / 56.7 = 20 mm.
    m_cabecalho->setValue(int(std::lround(m_tx.headerFooterDistance(1) / 56.7)));
    m_rodape->setValue(int(std::lround(m_tx.headerFooterDistance(4) / 56.7)));
    // The box is ticked when either bit 2 or bit 8 is set.
    m_primeira->setChecked(m_tx.headerFooter() & (2 | 8));
    QDialog::showEvent(e);
}

void TfrmHeaderProp::accept()
{
    // The reverse of showEvent: 20 mm writes lround(20 * 56.7) = 1134.
    m_tx.setHeaderFooterDistance(1, int(std::lround(m_cabecalho->value() * 56.7)));
    m_tx.setHeaderFooterDistance(4, int(std::lround(m_rodape->value() * 56.7)));
    // 15 and 5 differ only in bits 2 and 8, the same bits showEvent reads.
    m_tx.setHeaderFooter(m_primeira->isChecked() ? 15 : 5);
    QDialog::accept();
}

// --- HTML options ----------------------------------------------------------------------------

TfrmHTMLOptions::TfrmHTMLOptions(ControleTexto& tx, QWidget* pai)
    : QDialog(pai)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("TfrmHTMLOptions"));
    setWindowTitle(QStringLiteral("HTML Options"));
    static const char* const kTextos[] = {"No stylesheet", "Inline stylesheet", "Save stylesheet in seperate file",
        "Save but do not overwrite existing file"};
    static const char* const kNomes[] = {"rbNenhuma", "rbInterna", "rbSeparada", "rbNaoSobrescreve"};
    auto* grupo = new QGroupBox(QStringLiteral("HTML stylesheet save options"));
    auto* l = new QVBoxLayout(grupo);
    for (int i = 0; i < 4; ++i) {
        m_modos[i] = Com(new QRadioButton(QString::fromLatin1(kTextos[i])), kNomes[i]);
        l->addWidget(m_modos[i]);
        // toggled fires for the button being unchecked as well as the one being checked, and
        // habilita reads all of them each time.
        connect(m_modos[i], &QRadioButton::toggled, this, [this] { habilita(); });
    }
    m_rotulo = new QLabel(QStringLiteral("Stylesheet file name (optional):"));
    m_arquivo = Com(new QLineEdit, "edArquivo");
    m_rotulo->setBuddy(m_arquivo);
    l->addWidget(m_rotulo);
    l->addWidget(m_arquivo);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grupo);
    principal->addWidget(Botoes(this, QStringLiteral("Ok"), QStringLiteral("Cancel")));
}

void TfrmHTMLOptions::habilita()
{
    // The file field is enabled only for the third and fourth buttons.
    const bool arquivo = m_modos[2]->isChecked() || m_modos[3]->isChecked();
    m_rotulo->setEnabled(arquivo);
    m_arquivo->setEnabled(arquivo);
}

void TfrmHTMLOptions::showEvent(QShowEvent* e)
{
    const int modo = m_tx.documentSetting(9).toInt();
    // kModosFolhaHtml maps each button to a stored value; if no entry matches, the buttons keep
    // whatever state they had.
    for (int i = 0; i < 4; ++i)
        if (kModosFolhaHtml[i] == modo)
            m_modos[i]->setChecked(true);
    m_arquivo->setText(m_tx.documentSetting(8).toString());
    habilita();
    QDialog::showEvent(e);
}

void TfrmHTMLOptions::accept()
{
    // With no button checked, mode 0 is written.
    int modo = 0;
    for (int i = 0; i < 4; ++i)
        if (m_modos[i]->isChecked())
            modo = kModosFolhaHtml[i];
    m_tx.setDocumentSetting(9, modo);
    // The file name is written only when the stored mode value is 2 or 3; any other mode clears
    // it.
    m_tx.setDocumentSetting(8, modo == 2 || modo == 3 ? m_arquivo->text() : QString());
    QDialog::accept();
}

// --- Print preview ---------------------------------------------------------------------------

TfrmPrintPreview::TfrmPrintPreview(ControleTexto& tx, QWidget* pai)
    : QDialog(pai)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("TfrmPrintPreview"));
    setWindowTitle(QStringLiteral("Visualização da Impressão"));
    m_previa = Com(new QPrintPreviewWidget(this), "picPage1");
    // The preview widget asks for pages through this signal, and desenha renders the whole
    // document each time.
    connect(m_previa, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { desenha(p); });
    auto botao = [this](const QString& t, const char* nome) {
        auto* b = Com(new QPushButton(t), nome);
        // With autoDefault off, Enter does not trigger a toolbar button.
        b->setAutoDefault(false);
        return b;
    };
    m_imprimir = botao(QStringLiteral("&Imprimir"), "btnImprimir");
    m_anterior = botao(QStringLiteral("&Anterior"), "btnAnterior");
    m_proximo = botao(QStringLiteral("&Próximo"), "btnProximo");
    m_duas = botao(QStringLiteral("&Duas Páginas"), "btnDuas");
    m_aumenta = botao(QStringLiteral("Au&menta"), "btnAumenta");
    m_diminui = botao(QStringLiteral("Dimi&nui"), "btnDiminui");
    m_fechar = botao(QStringLiteral("&Fechar"), "btnFechar");
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {m_imprimir, m_anterior, m_proximo, m_duas, m_aumenta, m_diminui, m_fechar})
        barra->addWidget(b);
    barra->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addLayout(barra);
    l->addWidget(m_previa, 1);
    connect(m_imprimir, &QPushButton::clicked, this, [this] {
        if (imprime)
            imprime();
    });
    connect(m_proximo, &QPushButton::clicked, this, [this] {
        // Moves two pages in two-page mode; atualiza clamps a step past the end.
        m_pagina += m_duasPaginas ? 2 : 1;
        atualiza();
    });
    connect(m_anterior, &QPushButton::clicked, this, [this] {
        // Never goes below page 1.
        m_pagina = std::max(1, m_pagina - (m_duasPaginas ? 2 : 1));
        atualiza();
    });
    connect(m_duas, &QPushButton::clicked, this, [this] {
        m_duasPaginas = !m_duasPaginas;
        // Switching modes returns to whole-page zoom, the only zoom where facing pages are shown.
        m_zoom = 0;
        atualiza();
    });
    connect(m_aumenta, &QPushButton::clicked, this, [this] {
        // The zoom runs from 0 to 2.
        m_zoom = std::min(2, m_zoom + 1);
        atualiza();
    });
    connect(m_diminui, &QPushButton::clicked, this, [this] {
        m_zoom = std::max(0, m_zoom - 1);
        atualiza();
    });
    connect(m_fechar, &QPushButton::clicked, this, &QDialog::accept);
    resize(900, 700);
}

void TfrmPrintPreview::desenha(QPrinter* impressora)
{
    // Renders pages 1 to pageCount into the preview's printer.
    ImprimePaginas(m_tx, *impressora, 1, m_tx.pageCount(), 1);
}

// Resets page, zoom and mode on every call, and regenerates the pages so that edits made since the
// last showing appear; exec blocks until the dialog is closed.
void TfrmPrintPreview::ShowPreview()
{
    m_pagina = 1;
    m_zoom = 0;
    m_duasPaginas = false;
    m_previa->updatePreview();
    atualiza();
    exec();
}

void TfrmPrintPreview::atualiza()
{
    // At least 1, so the clamp range stays valid even when the preview has no pages.
    const int paginas = std::max(1, m_previa->pageCount());
    m_pagina = std::clamp(m_pagina, 1, paginas);
    // Facing pages only at whole-page zoom and with two or more pages; when zoomed in, even
    // two-page mode shows a single page.
    if (m_duasPaginas && m_zoom == 0 && paginas >= 2)
        m_previa->setViewMode(QPrintPreviewWidget::FacingPagesView);
    else
        m_previa->setViewMode(QPrintPreviewWidget::SinglePageView);
    if (m_zoom == 0)
        m_previa->fitInView();
    else
        m_previa->setZoomFactor(m_zoom == 1 ? 0.75 : 1.0);
    m_previa->setCurrentPage(m_pagina);
    // For example, with 5 pages in two-page mode: from page 4, 4+2=6 exceeds 5, so Next is
    // disabled; from page 3, 5 ≤ 5 keeps it enabled.
    m_proximo->setEnabled(m_pagina + (m_duasPaginas ? 2 : 1) <= paginas);
    m_anterior->setEnabled(m_pagina > 1);
    m_duas->setEnabled(paginas >= 2);
    m_duas->setText(m_duasPaginas ? QStringLiteral("Uma página") : QStringLiteral("Duas páginas"));
    m_aumenta->setEnabled(m_zoom < 2);
    m_diminui->setEnabled(m_zoom > 0);
    setWindowTitle(QStringLiteral("Visualização da impressão - Página %1 de %2").arg(m_pagina).arg(paginas));
}

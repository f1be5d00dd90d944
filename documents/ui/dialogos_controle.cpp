/*
 * Small modal dialogs that edit the rich text held by a ControleTexto: paragraph format, lists,
 * tab stops, paragraph styles, image size and table properties, plus a non-modal-style
 * find/replace dialog class. Each dialog function builds its form through Formulario, pre-fills it
 * from the text cursor or the control, runs exec and applies changes only when the result is
 * Accepted. The function returns the exec result, or Rejected without showing anything when there
 * is no target. Lengths are shown in centimetres and stored in pixels through kPixelsPorCm.
 */
#include "documents/ui/dialogos_controle.h"

#include "platform/richtext/controle_texto.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextTable>
#include <QVBoxLayout>

namespace
{

// 96 pixels per inch divided by 2.54 gives about 37.8 pixels per centimetre, so a 75.6 px margin
// shows as 2.00 cm.
constexpr double kPixelsPorCm = 96.0 / 2.54;

// The box accepts -50 to 100 cm in steps of 0.25. A starting value outside that range is clamped
// by QDoubleSpinBox.
QDoubleSpinBox* Cm(double valor, const char* nome)
{
    auto* s = new QDoubleSpinBox;
    s->setObjectName(QLatin1String(nome));
    s->setRange(-50, 100);
    s->setDecimals(2);
    s->setSingleStep(0.25);
    s->setSuffix(QStringLiteral(" cm"));
    s->setValue(valor);
    return s;
}

// A dialog of one form with "OK" and "Cancelar".
QFormLayout* Formulario(QDialog& d, const QString& titulo)
{
    // The inner form is added to the dialog's layout, so widgets later added to it are parented to
    // the dialog and destroyed with it.
    d.setWindowTitle(titulo);
    auto* l = new QVBoxLayout(&d);
    auto* f = new QFormLayout;
    l->addLayout(f);
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    b->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QObject::connect(b, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    l->addWidget(b);
    return f;
}

} // namespace

int DialogoParagrafo(ControleTexto& tx, QWidget* pai)
{
    QDialog d(pai);
    d.setObjectName(QStringLiteral("DialogoParagrafo"));
    QFormLayout* f = Formulario(d, QStringLiteral("Parágrafo"));
    QTextCursor c = tx.cursor();
    const QTextBlockFormat atual = c.blockFormat();
    auto* alinhamento = new QComboBox;
    alinhamento->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita"),
        QStringLiteral("Justificado")});
    // The array order matches the combo items, so the combo index selects the flag. If several
    // flags match, the last one wins. If none matches, the combo stays on "Esquerda".
    const Qt::Alignment kAlinhamentos[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    for (int i = 0; i < 4; ++i)
        if (atual.alignment() & kAlinhamentos[i])
            alinhamento->setCurrentIndex(i);
    auto* esquerdo = Cm(atual.leftMargin() / kPixelsPorCm, "recuoEsquerdo");
    auto* direito = Cm(atual.rightMargin() / kPixelsPorCm, "recuoDireito");
    auto* primeira = Cm(atual.textIndent() / kPixelsPorCm, "primeiraLinha");
    auto* antes = Cm(atual.topMargin() / kPixelsPorCm, "espacoAntes");
    auto* depois = Cm(atual.bottomMargin() / kPixelsPorCm, "espacoDepois");
    f->addRow(QStringLiteral("Alinhamento:"), alinhamento);
    f->addRow(QStringLiteral("Recuo à esquerda:"), esquerdo);
    f->addRow(QStringLiteral("Recuo à direita:"), direito);
    f->addRow(QStringLiteral("Primeira linha:"), primeira);
    f->addRow(QStringLiteral("Espaço antes:"), antes);
    f->addRow(QStringLiteral("Espaço depois:"), depois);
    const int r = d.exec();
    // Every field is written back even when it was unchanged. mergeBlockFormat applies the format
    // to every block the cursor's selection touches.
    if (r == QDialog::Accepted) {
        QTextBlockFormat novo;
        novo.setAlignment(kAlinhamentos[alinhamento->currentIndex()]);
        novo.setLeftMargin(esquerdo->value() * kPixelsPorCm);
        novo.setRightMargin(direito->value() * kPixelsPorCm);
        novo.setTextIndent(primeira->value() * kPixelsPorCm);
        novo.setTopMargin(antes->value() * kPixelsPorCm);
        novo.setBottomMargin(depois->value() * kPixelsPorCm);
        c.mergeBlockFormat(novo);
    }
    return r;
}

int DialogoLista(ControleTexto& tx, QWidget* pai)
{
    QDialog d(pai);
    d.setObjectName(QStringLiteral("DialogoLista"));
    QFormLayout* f = Formulario(d, QStringLiteral("Marcadores e Numeração"));
    auto* tipo = new QComboBox;
    tipo->addItems({QStringLiteral("Nenhum"), QStringLiteral("Marcadores"), QStringLiteral("Numeração")});
    // List type 2 shows as "Marcadores" and 4 as "Numeração". Any other value shows as "Nenhum".
    tipo->setCurrentIndex(tx.listType() == 2 ? 1 : tx.listType() == 4 ? 2 : 0);
    auto* numeracao = new QComboBox;
    numeracao->addItems({QStringLiteral("1, 2, 3"), QStringLiteral("a, b, c"), QStringLiteral("A, B, C"),
        QStringLiteral("I, II, III, IV"), QStringLiteral("i, ii, iii, iv")});
    // The stored attribute is offset by 3 to give the combo index, and any value outside 3 to 7 is
    // clamped to the nearest item.
    numeracao->setCurrentIndex(std::clamp(tx.numberAttribute(1) - 3, 0, 4));
    auto* nivel = new QSpinBox;
    nivel->setRange(1, 9);
    const bool numeros = tx.listType() == 4;
    nivel->setValue(numeros ? tx.numberAttribute(3) : tx.bulletAttribute(2));
    // These attributes are divided by 567 for display and multiplied by 567 when saved, with the
    // result truncated to int.
    auto* recuo = Cm((numeros ? tx.numberAttribute(4) : tx.bulletAttribute(3)) / 567.0, "recuoMarcador");
    auto* texto = Cm((numeros ? tx.numberAttribute(9) : tx.bulletAttribute(5)) / 567.0, "recuoTexto");
    f->addRow(QStringLiteral("Tipo:"), tipo);
    f->addRow(QStringLiteral("Numeração:"), numeracao);
    f->addRow(QStringLiteral("Nível:"), nivel);
    f->addRow(QStringLiteral("Recuo do marcador:"), recuo);
    f->addRow(QStringLiteral("Recuo do texto:"), texto);
    const int r = d.exec();
    if (r != QDialog::Accepted)
        return r;
    // For "Nenhum" no attribute is touched and only the list type is set. Attributes are set
    // before the type in the other cases.
    const int novo = tipo->currentIndex() == 1 ? 2 : tipo->currentIndex() == 2 ? 4 : 0;
    if (novo == 2) {
        tx.setBulletAttribute(2, nivel->value());
        tx.setBulletAttribute(3, int(recuo->value() * 567));
        tx.setBulletAttribute(5, int(texto->value() * 567));
    } else if (novo == 4) {
        tx.setNumberAttribute(1, numeracao->currentIndex() + 3);
        tx.setNumberAttribute(3, nivel->value());
        tx.setNumberAttribute(4, int(recuo->value() * 567));
        tx.setNumberAttribute(9, int(texto->value() * 567));
    }
    tx.setListType(novo);
    return r;
}

int DialogoTabulacao(ControleTexto& tx, QWidget* pai)
{
    QDialog d(pai);
    d.setObjectName(QStringLiteral("DialogoTabulacao"));
    QFormLayout* f = Formulario(d, QStringLiteral("Tabulação"));
    QTextCursor c = tx.cursor();
    QStringList atuais;
    // Current stops are listed with a decimal comma and joined by "; ", the same format the parser
    // below accepts.
    for (const QTextOption::Tab& t : c.blockFormat().tabPositions())
        atuais << QString::number(t.position / kPixelsPorCm, 'f', 2).replace('.', ',');
    auto* posicoes = new QLineEdit(atuais.join(QStringLiteral("; ")));
    posicoes->setObjectName(QStringLiteral("edTabulacoes"));
    f->addRow(QStringLiteral("Posições (cm, separadas por \";\"):"), posicoes);
    const int r = d.exec();
    if (r == QDialog::Accepted) {
        QList<QTextOption::Tab> tabs;
        // Entries that fail to parse or are not positive are dropped silently. The remaining stops
        // are sorted, so "2,5; 1" gives stops at 1 cm and 2.5 cm (about 37.8 px and 94.5 px).
        for (QString p : posicoes->text().split(';', Qt::SkipEmptyParts)) {
            bool ok = false;
            const double cm = p.trimmed().replace(',', '.').toDouble(&ok);
            if (ok && cm > 0)
                tabs << QTextOption::Tab(cm * kPixelsPorCm, QTextOption::LeftTab);
        }
        std::sort(tabs.begin(), tabs.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
        QTextBlockFormat novo;
        novo.setTabPositions(tabs);
        c.mergeBlockFormat(novo);
    }
    return r;
}

int DialogoEstilos(ControleTexto& tx, QWidget* pai)
{
    QDialog d(pai);
    d.setObjectName(QStringLiteral("DialogoEstilos"));
    QFormLayout* f = Formulario(d, QStringLiteral("Estilos"));
    auto* lista = new QListWidget;
    lista->setObjectName(QStringLiteral("lbEstilos"));
    const QString atual = tx.estiloParagrafo();
    for (const EstiloParagrafo& e : tx.estilosParagrafo()) {
        auto* item = new QListWidgetItem(e.nome, lista);
        // The style id is kept in the item, and the name is only shown. The current paragraph
        // style is preselected.
        item->setData(Qt::UserRole, e.id);
        if (e.id == atual)
            lista->setCurrentItem(item);
    }
    if (lista->count() == 0)
        f->addRow(new QLabel(QStringLiteral("O documento não tem estilos de parágrafo.")));
    f->addRow(QStringLiteral("Estilos de parágrafo:"), lista);
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    const int r = d.exec();
    // Accepting with no selected item leaves the style unchanged.
    if (r == QDialog::Accepted && lista->currentItem())
        tx.setEstiloParagrafo(lista->currentItem()->data(Qt::UserRole).toString());
    return r;
}

int DialogoObjeto(ControleTexto& tx, QWidget* pai)
{
    QTextCursor c = tx.cursor();
    // The picture just before or just after the caret.
    for (int desvio : {0, 1}) {
        QTextCursor sel(tx.documento());
        sel.setPosition(std::max(0, c.position() - 1 + desvio));
        sel.setPosition(sel.position() + 1, QTextCursor::KeepAnchor);
        const QTextCharFormat cf = sel.charFormat();
        if (!cf.isImageFormat())
            continue;
        QTextImageFormat img = cf.toImageFormat();
        QDialog d(pai);
        d.setObjectName(QStringLiteral("DialogoObjeto"));
        QFormLayout* f = Formulario(d, QStringLiteral("Formatação da Imagem"));
        auto* largura = Cm(img.width() / kPixelsPorCm, "largura");
        auto* altura = Cm(img.height() / kPixelsPorCm, "altura");
        f->addRow(QStringLiteral("Largura:"), largura);
        f->addRow(QStringLiteral("Altura:"), altura);
        const int r = d.exec();
        // A zero or negative width or height discards the edit, even when OK was pressed.
        if (r == QDialog::Accepted && largura->value() > 0 && altura->value() > 0) {
            img.setWidth(largura->value() * kPixelsPorCm);
            img.setHeight(altura->value() * kPixelsPorCm);
            sel.setCharFormat(img);
        }
        return r;
    }
    return QDialog::Rejected;
}

int DialogoTabela(ControleTexto& tx, QWidget* pai)
{
    QTextTable* t = tx.cursor().currentTable();
    if (!t)
        return QDialog::Rejected;
    QDialog d(pai);
    d.setObjectName(QStringLiteral("DialogoTabela"));
    QFormLayout* f = Formulario(d, QStringLiteral("Propriedades da Tabela"));
    QTextTableFormat tf = t->format();
    auto* borda = new QDoubleSpinBox;
    // The border is limited to 0 to 12 px and the padding to 0 to 50 px. Values outside those
    // ranges are clamped when the boxes are pre-filled.
    borda->setRange(0, 12);
    borda->setSuffix(QStringLiteral(" px"));
    borda->setValue(tf.border());
    auto* espaco = new QDoubleSpinBox;
    espaco->setRange(0, 50);
    espaco->setSuffix(QStringLiteral(" px"));
    espaco->setValue(tf.cellPadding());
    f->addRow(QStringLiteral("Borda:"), borda);
    f->addRow(QStringLiteral("Espaço nas células:"), espaco);
    const int r = d.exec();
    if (r == QDialog::Accepted) {
        tf.setBorder(borda->value());
        tf.setCellPadding(espaco->value());
        t->setFormat(tf);
    }
    return r;
}

DialogoLocalizar::DialogoLocalizar(ControleTexto& tx, bool substituir, std::function<void()> aoMudar, QWidget* pai)
    : QDialog(pai)
    , m_tx(tx)
    , m_aoMudar(std::move(aoMudar))
{
    setObjectName(substituir ? QStringLiteral("DialogoSubstituir") : QStringLiteral("DialogoLocalizar"));
    setWindowTitle(substituir ? QStringLiteral("Substituir") : QStringLiteral("Localizar"));
    auto* f = new QFormLayout;
    m_procura = new QLineEdit(tx.selText());
    m_procura->setObjectName(QStringLiteral("edProcura"));
    // The replace field is always created, and only hidden when the dialog is in find mode, so the
    // code that reads it never sees a null pointer.
    m_troca = new QLineEdit;
    m_troca->setObjectName(QStringLiteral("edTroca"));
    f->addRow(QStringLiteral("Localizar:"), m_procura);
    if (substituir)
        f->addRow(QStringLiteral("Substituir por:"), m_troca);
    else
        m_troca->hide();
    auto* botoes = new QDialogButtonBox;
    auto* proxima = botoes->addButton(QStringLiteral("Localizar &Próxima"), QDialogButtonBox::ActionRole);
    proxima->setDefault(true);
    connect(proxima, &QPushButton::clicked, this, [this] { localizaProxima(); });
    if (substituir) {
        connect(botoes->addButton(QStringLiteral("&Substituir"), QDialogButtonBox::ActionRole), &QPushButton::clicked,
            this, [this] {
                // A replacement happens only when the current selection is exactly the search
                // text. The first click on an unmatched selection just finds the next match.
                if (m_tx.selLength() > 0 && m_tx.selText() == m_procura->text())
                    m_tx.setSelText(m_troca->text());
                localizaProxima();
            });
        connect(botoes->addButton(QStringLiteral("Substituir &Tudo"), QDialogButtonBox::ActionRole),
            &QPushButton::clicked, this, [this] { substituiTudo(); });
    }
    connect(botoes->addButton(QStringLiteral("Fechar"), QDialogButtonBox::RejectRole), &QPushButton::clicked, this,
        &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(botoes);
}

bool DialogoLocalizar::localizaProxima()
{
    const QString texto = m_procura->text();
    if (texto.isEmpty())
        return false;
    // The search starts after the current selection and wraps to the start when nothing is found
    // there. The change callback runs whether or not a match was found.
    const int inicio = m_tx.selStart() + m_tx.selLength();
    const bool achou = m_tx.find(texto, inicio) >= 0 || m_tx.find(texto, 0) >= 0;
    if (m_aoMudar)
        m_aoMudar();
    return achou;
}

int DialogoLocalizar::substituiTudo()
{
    const QString texto = m_procura->text();
    if (texto.isEmpty())
        return 0;
    int n = 0;
    QTextCursor bloco = m_tx.cursor();
    // All replacements are grouped into a single undo step of the document.
    bloco.beginEditBlock();
    // The search resumes just past the inserted text, so a replacement that contains the search
    // text, such as "a" replaced by "aa", is not matched again. The loop searches from the start
    // once and does not wrap.
    for (int p = m_tx.find(texto, 0); p >= 0; p = m_tx.find(texto, p + int(m_troca->text().size()))) {
        m_tx.setSelText(m_troca->text());
        ++n;
    }
    bloco.endEditBlock();
    if (m_aoMudar)
        m_aoMudar();
    return n;
}

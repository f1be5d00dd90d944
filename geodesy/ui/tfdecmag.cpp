/*
 * Dialog that reads a latitude, a longitude and a date and shows the magnetic declination, its
 * annual change and the model used. While an angle edit has focus it holds the packed value; on
 * leaving it the event filter rewrites it as a degree text with hemisphere, and on entering turns
 * it back. Calcular reads either form, calls CalculaDeclinacao with the coefficient file and fills
 * the three labels, or resets them and shows the error.
 */
#include "geodesy/ui/tfdecmag.h"

#include "common/erros.h"
#include "geodesy/angulos.h"
#include "geodesy/declinacao_magnetica.h"
#include "geodesy/texto_angulo.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Red value label under `pai`, its object name taken from `nome`.
QLabel* rotuloValor(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setStyleSheet(QStringLiteral("color: red;"));
    return l;
}

// Modal box titled like `pai`, with no icon and one OK button; returns once it is closed.
void mensagem(QWidget* pai, const QString& texto)
{
    QMessageBox caixa(QMessageBox::NoIcon, pai->windowTitle(), texto, QMessageBox::Ok, pai);
    caixa.exec();
}

} // namespace

TfDecMag::TfDecMag(QWidget* parent, const QString& arquivoCof)
    : QDialog(parent)
    , m_arquivoCof(arquivoCof.isEmpty() ? ArquivoWmmPadrao() : arquivoCof)
{
    setObjectName(QStringLiteral("TfDecMag"));
    setWindowTitle(QStringLiteral("Cálculo de Declinação Magnética"));

    elat = new QLineEdit(this);
    elat->setObjectName(QStringLiteral("elat"));
    elong = new QLineEdit(this);
    elong->setObjectName(QStringLiteral("elong"));
    eData = new QDateEdit(this);
    eData->setObjectName(QStringLiteral("eData"));
    eData->setCalendarPopup(true);
    eData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    elat->installEventFilter(this);
    elong->installEventFilter(this);

    auto* entrada = new QFormLayout;
    entrada->addRow(QStringLiteral("Latitude"), elat);
    entrada->addRow(QStringLiteral("Longitude"), elong);
    entrada->addRow(QStringLiteral("Data "), eData);

    Button1 = new QPushButton(QStringLiteral("Calcular"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // With auto-default off a focused button ignores Enter, so keyPressEvent receives it and moves
    // focus instead of clicking.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TfDecMag::Button1Click);

    auto* grupo = new QGroupBox(QStringLiteral("Resultados"), this);
    lbModelo = rotuloValor(grupo, "lbModelo");
    lbDeclinacao = rotuloValor(grupo, "lbDeclinacao");
    lbVariacao = rotuloValor(grupo, "lbVariacao");
    auto* resultados = new QFormLayout(grupo);
    resultados->addRow(QStringLiteral("Modelo Utilizado :"), lbModelo);
    resultados->addRow(QStringLiteral("Declinação Magnética :"), lbDeclinacao);
    resultados->addRow(QStringLiteral("Variação Anual :"), lbVariacao);

    Button2 = new QPushButton(QStringLiteral("Sair"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Button1);
    botoes->addStretch();
    botoes->addWidget(Button2);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(entrada);
    principal->addWidget(grupo);
    principal->addLayout(botoes);
}

void TfDecMag::showEvent(QShowEvent* evento)
{
    // Each showing resets the date to today, replacing any date picked before.
    eData->setDate(QDate::currentDate());
    QDialog::showEvent(evento);
}

void TfDecMag::keyPressEvent(QKeyEvent* evento)
{
    // Enter moves to the next control.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool TfDecMag::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* campo = qobject_cast<QLineEdit*>(objeto);
    // Only focus changes of a line edit are handled; every event still goes on to
    // QDialog::eventFilter, so the edit keeps its own focus handling.
    if (campo && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        const QString t = campo->text();
        try {
            if (evento->type() == QEvent::FocusIn) // degree text to packed value for editing
                campo->setText(TextoParaGms(t, 1, static_cast<int>(t.size())).trimmed());
            else
                campo->setText(
                    GmsParaTexto(t, 1, static_cast<int>(t.size()), campo == elat ? GmsLatitude : GmsLongitude)
                        .trimmed());
        } catch (const Erro&) {
            // Left as typed; "Calcular" reports it.
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

double TfDecMag::grausDoCampo(const QLineEdit* campo)
{
    const QString t = campo->text();
    // TextoParaGraus would drop the points of a text with no degree sign (15.5 reads as 155), so a
    // packed value goes straight to GmsParaGraus once StrParaReal has checked it is a number.
    if (!t.contains(QChar(0x00B0))) { // the packed value, as the field shows it while edited
        StrParaReal(t); // raises on a text that is not a number
        return GmsParaGraus(t);
    }
    if (const std::optional<double> graus = TextoParaGraus(t, 1, static_cast<int>(t.size())))
        return *graus;
    throw ErroConversao(QStringLiteral("\"%1\" não é um ângulo válido.").arg(t.trimmed()));
}

void TfDecMag::Button1Click()
{
    try {
        // Latitude is read first, so when both edits are bad the latitude's error is the one
        // shown.
        const double latitude = grausDoCampo(elat);
        const double longitude = grausDoCampo(elong);
        // CalculaDeclinacao takes longitude before latitude.
        const DeclinacaoMagnetica d = CalculaDeclinacao(eData->date(), longitude, latitude, m_arquivoCof);
        lbModelo->setText(d.modelo);
        lbDeclinacao->setText(TextoDeclinacao(d.declinacao));
        lbVariacao->setText(TextoVariacaoAnual(d.variacaoAnual));
    } catch (const Erro& e) {
        lbModelo->clear();
        lbDeclinacao->setText(TextoDeclinacao(0));
        lbVariacao->setText(TextoVariacaoAnual(0));
        mensagem(this, e.mensagem());
    }
}

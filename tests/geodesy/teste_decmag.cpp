/*
 * Drives the magnetic declination form through its named widgets: synthetic focus events reformat
 * the typed coordinates, Button1 computes, and the labels are compared with CalculaDeclinacao and
 * the text routines for the same inputs. The form is built with a coefficient path that does not
 * exist, and the tests still expect results. Further cases pin the fixed captions and the warning
 * and zero results for a date the model does not cover.
 */
#include "geodesy/declinacao_magnetica.h"
#include "geodesy/ui/tfdecmag.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// Looks up a widget by object name and records a failure naming it when it is absent.
template<typename T> T* filho(const QWidget& pai, const char* nome)
{
    T* w = pai.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

// sendEvent delivers the event at once, so the form's focus-out reformatting runs without moving
// real focus.
void focoSai(QWidget* w)
{
    QFocusEvent e(QEvent::FocusOut);
    QCoreApplication::sendEvent(w, &e);
}

void focoEntra(QWidget* w)
{
    QFocusEvent e(QEvent::FocusIn);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

TEST(GeoDecMag, AbreCalculaEMostraOsTextos)
{
    TfDecMag form(nullptr, QStringLiteral("/nao/existe/wmm.cof"));
    form.show();
    EXPECT_EQ(form.windowTitle(), "Cálculo de Declinação Magnética");
    auto* data = filho<QDateEdit>(form, "eData");
    EXPECT_EQ(data->date(), QDate::currentDate());
    EXPECT_NE(form.findChild<QGroupBox*>(), nullptr);

    auto* lat = filho<QLineEdit>(form, "elat");
    auto* lon = filho<QLineEdit>(form, "elong");
    // The decimal text packs minutes and seconds after the point, so -15.4730 becomes 15°47'30"
    // and the minus sign becomes S or W.
    lat->setText(QStringLiteral("-15.4730"));
    lon->setText(QStringLiteral("-47.5500"));
    focoSai(lat);
    focoSai(lon);
    EXPECT_EQ(lat->text(), "15°47'30.00000\" S");
    EXPECT_EQ(lon->text(), "47°55'00.00000\" W");
    focoEntra(lat);
    // On focus-in the field goes back to signed decimal degrees with nine places.
    EXPECT_EQ(lat->text(), "-15.473000000");
    focoSai(lat);

    data->setDate(QDate(2022, 6, 1));
    filho<QPushButton>(form, "Button1")->click();

    // The reference takes longitude before latitude, in true decimal degrees, with 47°55' given as
    // 47 + 55/60.
    const DeclinacaoMagnetica d = CalculaDeclinacao(
        QDate(2022, 6, 1), -(47 + 55.0 / 60), -(15 + 47.5 / 60), QStringLiteral("/nao/existe/wmm.cof"));
    EXPECT_EQ(filho<QLabel>(form, "lbModelo")->text(), "WMM-2020");
    EXPECT_EQ(filho<QLabel>(form, "lbDeclinacao")->text(), TextoDeclinacao(d.declinacao));
    EXPECT_EQ(filho<QLabel>(form, "lbVariacao")->text(), TextoVariacaoAnual(d.variacaoAnual));
    EXPECT_TRUE(filho<QLabel>(form, "lbDeclinacao")->text().startsWith(QStringLiteral(" -21°")));
    EXPECT_TRUE(filho<QLabel>(form, "lbVariacao")->text().endsWith(QStringLiteral("'/ano")));

    filho<QPushButton>(form, "Button2")->click();
    EXPECT_FALSE(form.isVisible());
}

// Gathers every non-empty caption and sorts both lists, so widget order does not matter; the
// result labels are still empty here and drop out.
TEST(GeoDecMag, TextosFixosDoFormulario)
{
    TfDecMag form(nullptr, QStringLiteral("/nao/existe/wmm.cof"));
    QStringList textos;
    for (const QLabel* l : form.findChildren<QLabel*>())
        if (!l->text().isEmpty())
            textos << l->text();
    for (const QPushButton* b : form.findChildren<QPushButton*>())
        textos << b->text();
    for (const QGroupBox* g : form.findChildren<QGroupBox*>())
        textos << g->title();
    textos.sort();
    QStringList esperado = {"Latitude", "Longitude", "Data ", "Calcular", "Resultados",
        "Modelo Utilizado :", "Declinação Magnética :", "Variação Anual :", "Sair"};
    esperado.sort();
    EXPECT_EQ(textos, esperado);
    for (const char* valor : {"lbModelo", "lbDeclinacao", "lbVariacao"})
        EXPECT_TRUE(filho<QLabel>(form, valor)->styleSheet().contains(QStringLiteral("red"))) << valor;
}

TEST(GeoDecMag, DataSemModeloAvisaEMostraZeros)
{
    TfDecMag form(nullptr, QStringLiteral("/nao/existe/wmm.cof"));
    form.show();
    filho<QLineEdit>(form, "elat")->setText(QStringLiteral("15°47'30.00000\" S"));
    filho<QLineEdit>(form, "elong")->setText(QStringLiteral("47°55'00.00000\" W"));
    filho<QDateEdit>(form, "eData")->setDate(QDate(2026, 11, 20));
    QString aviso;
    // The zero-delay timer fires inside the modal box's own event loop, started by the click. It
    // reads the box's text and accepts it so that click() returns.
    QTimer::singleShot(0, [&aviso] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            aviso = caixa->text();
            caixa->accept();
        }
    });
    filho<QPushButton>(form, "Button1")->click();
    EXPECT_EQ(aviso, QStringLiteral("Erro - O ano 2027 Extrapola o período de 5 anos do MODELO MAGNÉTICO WMM-2010."));
    EXPECT_EQ(filho<QLabel>(form, "lbDeclinacao")->text(), QStringLiteral("   0°00'"));
    EXPECT_EQ(filho<QLabel>(form, "lbVariacao")->text(), QStringLiteral("0.0'/ano"));
}

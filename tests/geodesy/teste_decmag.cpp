#include "geodesy/declinacao_magnetica.h"
#include "geodesy/ui/tfdecmag.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{

template<typename T> T* filho(const QWidget& pai, const char* nome)
{
    T* w = pai.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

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
    lat->setText(QStringLiteral("-15.4730"));
    lon->setText(QStringLiteral("-47.5500"));
    focoSai(lat);
    focoSai(lon);
    EXPECT_EQ(lat->text(), "15°47'30.00000\" S");
    EXPECT_EQ(lon->text(), "47°55'00.00000\" W");
    focoEntra(lat);
    EXPECT_EQ(lat->text(), "-15.473000000");
    focoSai(lat);

    data->setDate(QDate(2022, 6, 1));
    filho<QPushButton>(form, "Button1")->click();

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

/*
 * A small tool window that stays above the others while the survey-office lists load; it holds one
 * bold label saying the connection is being opened, set in 24 by 18 pixel margins.
 */
#include "ostrim/ui/splash_ostrim.h"

#include <QHBoxLayout>
#include <QLabel>

TfrmSplash::TfrmSplash(QWidget* pai)
    : QWidget(pai, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Ostrim"));
    auto* rotulo = new QLabel(QStringLiteral("Abrindo conexão com o LGO . . ."), this);
    rotulo->setObjectName(QStringLiteral("Label1"));
    QFont f = rotulo->font();
    f.setBold(true);
    rotulo->setFont(f);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(24, 18, 24, 18);
    l->addWidget(rotulo);
}

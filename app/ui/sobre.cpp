/*
 * Builds the about box as a grid, with a standard icon, a larger bold title, version and
 * free-memory labels, and an OK button that accepts the dialog. showEvent fills in the version and
 * memory each time the box appears, so the memory figure is current at every opening.
 */
#include "app/ui/sobre.h"

#include "common/versao.h"
#include "platform/system/sistema.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TfrmSobre::TfrmSobre(QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("TfrmSobre"));
    setWindowTitle(QStringLiteral("Sistema de Automação Topográfica Keldara"));

    auto* figura = new QLabel(this);
    figura->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(64, 64));
    auto* titulo = new QLabel(QStringLiteral("Módulo de Georreferenciamento de Imóveis Rurais"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);
    lbVersao = new QLabel(this);
    lbVersao->setObjectName(QStringLiteral("lbVersao"));
    lbMemoria = new QLabel(this);
    lbMemoria->setObjectName(QStringLiteral("lbMemoria"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* l = new QGridLayout(this);
    // The icon spans rows 0 to 2 in column 0, and the text takes columns 1 and 2. The OK button
    // spans all three columns on row 3.
    l->addWidget(figura, 0, 0, 3, 1, Qt::AlignTop);
    l->addWidget(titulo, 0, 1, 1, 2);
    l->addWidget(lbVersao, 1, 1, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Memória Disponível:"), this), 2, 1);
    l->addWidget(lbMemoria, 2, 2);
    l->addWidget(ok, 3, 0, 1, 3, Qt::AlignCenter);
}

void TfrmSobre::showEvent(QShowEvent* e)
{
    // The labels are filled before the base showEvent, so the new values are in place when the
    // dialog first paints.
    lbVersao->setText(QStringLiteral("Versão ") + VersaoArquivo());
    // The figure is the count of kilobytes, written with no grouping.
    lbMemoria->setText(QString::number(MemoriaDisponivelKB()) + QStringLiteral(" KB"));
    QDialog::showEvent(e);
}

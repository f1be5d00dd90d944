#include "app/ui/pagina_importar_pontos.h"

#include "app/core/tabela_configuracao.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

PaginaImportarPontos::PaginaImportarPontos(QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaImportarPontos"), folha)
    , m_spectra(new QPushButton(QStringLiteral("Arquivo TXT da Spectra Precision"), this))
{
    m_spectra->setObjectName(QStringLiteral("JvXPButton39"));
    auto* mostrarSempre = new QCheckBox(QString::fromUtf8(ItemDoControle("cbMostrarSempre")->legenda), this);
    mostrarSempre->setObjectName(QStringLiteral("cbMostrarSempre"));
    corpo()->addWidget(m_spectra);
    corpo()->addWidget(mostrarSempre);
}

void PaginaImportarPontos::aoAbrir()
{
    m_spectra->setEnabled(false);
}

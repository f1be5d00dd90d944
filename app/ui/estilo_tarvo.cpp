#include "app/ui/estilo_tarvo.h"

#include "app/ui/icone_padrao.h"

#include <QApplication>
#include <QProxyStyle>

namespace
{

class EstiloTarvo : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icone, const QStyleOption* opcao, const QWidget* widget) const override
    {
        // Every QToolBar and QMenuBar makes one at construction; Fusion reads six files for it.
        if (icone == SP_ToolBarHorizontalExtensionButton || icone == SP_ToolBarVerticalExtensionButton)
            return IconePadraoSobDemanda(baseStyle(), icone);
        return QProxyStyle::standardIcon(icone, opcao, widget);
    }
};

} // namespace

void InstalaEstiloTarvo()
{
    // The style the application made already, under the proxy (which takes it over).
    QApplication::setStyle(new EstiloTarvo(QApplication::style()));
}

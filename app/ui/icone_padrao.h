#pragma once
// A standard icon of the style that reads its image files only when it is first painted: making
// the style's icon reads and decodes every size it has, which a tool strip built at start-up
// need not wait for.
#include <QIcon>
#include <QStyle>

QIcon IconePadraoSobDemanda(const QStyle* estilo, QStyle::StandardPixmap icone);

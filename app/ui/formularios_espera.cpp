#include "app/ui/formularios_espera.h"

#include "app/core/tabela_configuracao.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace
{

QCheckBox* opcao(const char* controle, QWidget* pai)
{
    auto* c = new QCheckBox(QString::fromUtf8(ItemDoControle(controle)->legenda), pai);
    c->setObjectName(QString::fromLatin1(controle));
    pai->layout()->addWidget(c);
    return c;
}

} // namespace

FormularioEspera::FormularioEspera(const char* nome, const char* legenda, QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(QString::fromUtf8(legenda));
    new QVBoxLayout(this);
}

TfConfrontantes::TfConfrontantes(QWidget* pai)
    : FormularioEspera("TfConfrontantes", "Confrontantes", pai)
{
    cbIncluirCpfRg = opcao("cbIncluirCpfRg", this);
}

// TfTarvo: the page "Imóvel", the property's data.
#include "app/ui/tarvo.h"

#include "app/registros/tabelas_compartilhadas.h"
#include "app/ui/campos_formulario.h"

#include <QFormLayout>
#include <QLayout>

// Builds the property form on the tbImovel page: text fields, a UF list from SiglasUF, the SNCR
// code with a pattern argument and the access memo. Each field sits under the control name by
// which other code finds it, as AtribuiConfrontantes does for edDados_Imovel_SNCR.
void TfTarvo::criaPaginaImovel()
{
    QWidget* folha = pagina(QStringLiteral("tbImovel"));
    auto* painel = new QWidget(folha);
    auto* f = new QFormLayout(painel);
    CampoTexto(f, "edDados_Imovel_Nome", "Denominação do Imóvel");
    CampoTexto(f, "edDados_Imovel_Municipio", "Município");
    CampoLista(f, "edDados_Imovel_UF", "UF", SiglasUF());
    CampoTexto(f, "edDados_Imovel_Comarca", "Comarca");
    CampoTexto(f, "edDados_Imovel_Cartorio", "Cartório");
    CampoTexto(f, "edDados_Imovel_Circunscricao", "Circunscrição");
    CampoTexto(f, "edDados_Imovel_SNCR", "Código do Imóvel (SNCR)", QStringLiteral("000.000.000.000-0"));
    CampoTexto(f, "edDados_Imovel_NIRF", "NIRF");
    CampoMemo(f, "edDados_Imovel_Acesso", "Roteiro de Acesso");
    // The page must already have a layout, since it is dereferenced here.
    folha->layout()->addWidget(painel);
}

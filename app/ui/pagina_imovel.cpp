/*
 * Lays out the property form in one form layout, each row built by a shared helper from an object
 * name and a label. Only the access memo is kept, so a new project can set its text through
 * defineAcesso.
 */
#include "app/ui/pagina_imovel.h"

#include "registros/mascaras.h"

#include "app/ui/campos_formulario.h"
#include "registros/tabelas_compartilhadas.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

PaginaImovel::PaginaImovel(QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaImovel"), folha)
{
    auto* f = new QFormLayout;
    CampoTexto(f, "edDados_Imovel_Nome", "Denominação do Imóvel");
    CampoTexto(f, "edDados_Imovel_Municipio", "Município");
    CampoLista(f, "edDados_Imovel_UF", "UF", SiglasUF());
    CampoTexto(f, "edDados_Imovel_Comarca", "Comarca");
    CampoTexto(f, "edDados_Imovel_Cartorio", "Cartório");
    CampoTexto(f, "edDados_Imovel_Circunscricao", "Circunscrição");
    // This field takes its input mask from kMascaraSncr.
    CampoTexto(f, "edDados_Imovel_SNCR", "Código do Imóvel (SNCR)", QString::fromLatin1(kMascaraSncr));
    CampoTexto(f, "edDados_Imovel_NIRF", "NIRF");
    m_acesso = CampoMemo(f, "edDados_Imovel_Acesso", "Roteiro de Acesso");
    corpo()->addLayout(f);
}

void PaginaImovel::defineAcesso(const QString& texto)
{
    m_acesso->setPlainText(texto);
}

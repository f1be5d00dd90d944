/*
 * Builds the "Processo" page: one row with the process-type option group beside a form of process
 * number, regional office and ART number, and below it the project professional's group. The page
 * uses none of the professionals grid, credential-code list or dialogs itself; it hands them to
 * that group, which it keeps for the `profissional()` accessor.
 */
#include "app/ui/pagina_processo.h"

#include "app/ui/campos_formulario.h"
#include "app/ui/grupo_opcoes.h"
#include "registros/ui/profissional_projeto.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{

// The regional offices; a text of no item read from a project is kept as it is.
const QStringList& RegionaisIncra()
{
    // A function-local static: the list is built once, on the first call, and every later call
    // returns the same object by reference.
    static const QStringList itens = {
        QStringLiteral("PARÁ - SR-01"),
        QStringLiteral("CEARÁ - SR-02"),
        QStringLiteral("PERNAMBUCO - SR-03"),
        QStringLiteral("GOIÁS - SR-04"),
        QStringLiteral("BAHIA - SR-05"),
        QStringLiteral("MINAS GERAIS - SR-06"),
        QStringLiteral("RIO DE JANEIRO - SR-07"),
        QStringLiteral("SÃO PAULO - SR-08"),
        QStringLiteral("PARANÁ - SR-09"),
        QStringLiteral("SANTA CATARINA - SR-10"),
        QStringLiteral("RIO GRANDE DO SUL - SR-11"),
        QStringLiteral("MARANHÃO - SR-12"),
        QStringLiteral("MATO GROSSO - SR-13"),
        QStringLiteral("ACRE - SR-14"),
        QStringLiteral("AMAZONAS - SR-15"),
        QStringLiteral("MATO GROSSO DO SUL - SR-16"),
        QStringLiteral("RONDÔNIA - SR-17"),
        QStringLiteral("PARAÍBA - SR-18"),
        QStringLiteral("RIO GRANDE DO NORTE - SR-19"),
        QStringLiteral("ESPÍRITO SANTO - SR-20"),
        QStringLiteral("AMAPÁ - SR-21"),
        QStringLiteral("ALAGOAS - SR-22"),
        QStringLiteral("SERGIPE - SR-23"),
        QStringLiteral("PIAUÍ - SR-24"),
        QStringLiteral("RORAIMA - SR-25"),
        QStringLiteral("TOCANTINS - SR-26"),
        QStringLiteral("MARABÁ - SR-27"),
        QStringLiteral("DISTRITO FEDERAL - SR-28"),
        QStringLiteral("MÉDIO SÃO FRANCISCO - SR-29"),
        QStringLiteral("SANTARÉM - SR-30"),
    };
    return itens;
}

} // namespace

PaginaProcesso::PaginaProcesso(
    const GradeTexto& profissionais, QComboBox* cbCCI, const DialogosRegistro& dialogos, QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaProcesso"), folha)
{
    // The process fields beside the type, so that the page fits a laptop screen.
    auto* linha = new QHBoxLayout;
    // The option group goes first in the row, so the type sits at its left.
    linha->addWidget(new GrupoOpcoes(QStringLiteral("rgDados_Processo_Tipo"), QStringLiteral("Tipo de Processo"),
        {QStringLiteral("Georreferenciamento"), QStringLiteral("Unificação de Matrícula"),
            QStringLiteral("Desmembramento")}));
    auto* f = new QFormLayout;
    CampoTexto(f, "edDados_Processo_Numero", "Número do Processo");
    // The regional field takes its choices from the shared list above.
    CampoLista(f, "edDados_Processo_Regional", "Superintendência Regional", RegionaisIncra(), true);
    CampoTexto(f, "edDados_Processo_ART", "Número da ART");
    // Stretch factor 1 gives the form all the spare width of the row; the option group keeps the
    // width it needs.
    linha->addLayout(f, 1);
    corpo()->addLayout(linha);
    // The group is parented to the page, so it is deleted with it; `profissional()` dereferences
    // this pointer, which stays valid for the page's lifetime.
    m_profissional = new GrupoProfissionalProjeto(profissionais, cbCCI, dialogos, this);
    corpo()->addWidget(m_profissional);
}

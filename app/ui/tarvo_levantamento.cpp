// TfTarvo: the page "Levantamento", the five work periods of the survey.
#include "app/ui/tarvo.h"

#include "app/registros/ui/data_opcional.h"
#include "app/ui/campos_formulario.h"

#include <QGridLayout>
#include <QLabel>
#include <QLayout>

namespace
{

// Builds the survey page as a grid with one row per work period. Each row has a title label and
// start and end date fields, and each date field is keyed by its control name in kPeriodos.
struct Periodo {
    const char* titulo;
    const char* inicio;
    const char* fim;
};

// The order of this table is the order of the rows on the page.
constexpr Periodo kPeriodos[] = {
    {"Período de Reconhecimento da Área", "edDados_Levant_RecArea_inicio", "edDados_Levant_RecArea_fim"},
    {"Período de Levantamento dos Vértices de Apoio", "edDados_Levant_Apoio_inicio", "edDados_Levant_Apoio_Fim"},
    {"Período de Levantamento do Perímetro", "edDados_Levant_Perimetro_Inicio", "edDados_Levant_Perimetro_Fim"},
    {"Período de Pesquisa em Cartório", "edDados_Levant_Cartorio_Inicio", "edDados_Levant_Cartorio_Fim"},
    {"Período de Trabalho em Escritório", "edDados_Levant_Escritorio_Inicio", "edDados_Levant_Escritorio_Fim"},
};

} // namespace

void TfTarvo::criaPaginaLevantamento()
{
    QWidget* folha = pagina(QStringLiteral("tbLevantamento"));
    auto* painel = new QWidget(folha);
    auto* g = new QGridLayout(painel);
    // Row 0 holds only the headers over the two date columns. The periods therefore start at row
    // 1, and column 0 holds their titles.
    g->addWidget(new QLabel(QStringLiteral("Início")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fim")), 0, 2);
    int linha = 1;
    for (const Periodo& p : kPeriodos) {
        g->addWidget(new QLabel(QString::fromUtf8(p.titulo)), linha, 0);
        g->addWidget(CampoData(painel, p.inicio), linha, 1);
        g->addWidget(CampoData(painel, p.fim), linha, 2);
        ++linha;
    }
    folha->layout()->addWidget(painel);
}

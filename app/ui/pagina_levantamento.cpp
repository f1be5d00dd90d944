#include "app/ui/pagina_levantamento.h"

#include "app/registros/ui/data_opcional.h"
#include "app/ui/campos_formulario.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace
{

struct Periodo {
    const char* titulo;
    const char* inicio;
    const char* fim;
};

constexpr Periodo kPeriodos[] = {
    {"Período de Reconhecimento da Área", "edDados_Levant_RecArea_inicio", "edDados_Levant_RecArea_fim"},
    {"Período de Levantamento dos Vértices de Apoio", "edDados_Levant_Apoio_inicio", "edDados_Levant_Apoio_Fim"},
    {"Período de Levantamento do Perímetro", "edDados_Levant_Perimetro_Inicio", "edDados_Levant_Perimetro_Fim"},
    {"Período de Pesquisa em Cartório", "edDados_Levant_Cartorio_Inicio", "edDados_Levant_Cartorio_Fim"},
    {"Período de Trabalho em Escritório", "edDados_Levant_Escritorio_Inicio", "edDados_Levant_Escritorio_Fim"},
};

} // namespace

PaginaLevantamento::PaginaLevantamento(QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaLevantamento"), folha)
{
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Início"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Fim"), this), 0, 2);
    int linha = 1;
    for (const Periodo& p : kPeriodos) {
        g->addWidget(new QLabel(QString::fromUtf8(p.titulo), this), linha, 0);
        g->addWidget(CampoData(this, p.inicio), linha, 1);
        g->addWidget(CampoData(this, p.fim), linha, 2);
        ++linha;
    }
    corpo()->addLayout(g);
}

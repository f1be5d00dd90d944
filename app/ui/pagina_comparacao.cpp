/*
 * Builds the accuracy comparison page on top of a generic register page, then rearranges the
 * register's form fields into a grid: certified, measured and difference rows against north, east
 * and altitude columns. Typing a certified or measured coordinate recomputes that axis's
 * difference and, for north and east, the planimetric discrepancy. Each grid change reported by
 * the register's controller is copied into the project's accuracy grid through the stored
 * accessor. atualiza copies in the other direction before the model is refreshed, and recarrega
 * first drops an open edit.
 */
#include "app/ui/pagina_comparacao.h"

#include "platform/grade/ui/visao_grade.h"
#include "projeto/acuracia.h"
#include "registros/mascaras.h"
#include "registros/ui/pagina_registro.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace
{

using enum TipoCampoRegistro;

// The title, the group names, the button prefix and eleven fields, each tying a grid column
// constant to a control name. The north fields of the measured and difference rows carry the
// captions "Vértice Medido" and "Diferenças Encontradas" because the constructor turns those
// labels into row headings.
DescricaoPagina DescricaoComparacao()
{
    return {QStringLiteral("Tabela de Acurácia - Comparação com Vértices Certificados"), QStringLiteral("gpAcuracia"),
        QStringLiteral("Dados do Vértice"), QStringLiteral("btnAcuracia_"),
        {
            {kAcuraciaVertice, "edAcuracia_Vertice", "Vértice Certificado", Mascara, kMascaraCodigoVertice},
            {kAcuraciaNorteCert, "edAcuracia_Norte_Cert", "UTM Norte"},
            {kAcuraciaEsteCert, "edAcuracia_Este_Cert", "UTM Este"},
            {kAcuraciaAltitudeCert, "edAcuracia_Altitude_Cert", "Altitude"},
            {kAcuraciaDiscrepancia, "edAcuracia_Discrepancia", "Discrepância"},
            {kAcuraciaNorteMed, "edAcuracia_Norte_Med", "Vértice Medido"},
            {kAcuraciaEsteMed, "edAcuracia_Este_Med", "UTM Este"},
            {kAcuraciaAltitudeMed, "edAcuracia_Altitude_Med", "Altitude"},
            {kAcuraciaNorteDif, "edAcuracia_Norte_Dif", "Diferenças Encontradas"},
            {kAcuraciaEsteDif, "edAcuracia_Este_Dif", "UTM Este"},
            {kAcuraciaAltitudeDif, "edAcuracia_Altitude_Dif", "Altitude"},
        }};
}

// The cells of data rows 1 on; the heading and the column widths of `destino` stay.
void copiaCelulas(GradeTexto& destino, const GradeTexto& origem)
{
    // The row count is set first so that destino holds every row of origem. The loops start at 1,
    // so row 0 is untouched, and they stop at the narrower grid's column count.
    destino.defineLinhas(origem.linhas());
    for (int r = 1; r < origem.linhas(); ++r)
        for (int c = 0; c < destino.colunas() && c < origem.colunas(); ++c)
            destino.defineTexto(r, c, origem.texto(r, c));
}

} // namespace

PaginaComparacao::PaginaComparacao(
    std::function<GradeTexto&()> acuracia, const DialogosRegistro& dialogos, QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaComparacao"), folha)
    , m_acuracia(std::move(acuracia))
    , m_registro(new PaginaRegistro(RegistroAcuracia(), DescricaoComparacao(), dialogos, this))
{
    // Stretch factor 1 gives the register all of the page's spare height.
    corpo()->addWidget(m_registro, 1);

    // The fields as a table: certified, measured and differences by row, north, east and
    // altitude by column.
    QGroupBox* grupo = m_registro->grupo();
    // A widget can hold only one layout, so the old one is deleted before the grid layout is
    // installed. The fields stay children of the group and are added again below.
    delete grupo->layout();
    auto* g = new QGridLayout(grupo);
    const auto coloca = [&](const char* campo, int linha, int coluna) {
        g->addWidget(m_registro->campo(QString::fromLatin1(campo)), linha, coluna);
    };
    const auto rotulo = [&](const char* campo, int linha, int coluna, Qt::Alignment alinhamento) {
        QLabel* r = m_registro->rotulo(QString::fromLatin1(campo));
        // A negative row hides the label instead of placing it. This is used for the east and
        // altitude labels of the measured and difference rows, whose columns are already named by
        // the headings in row 0.
        if (linha < 0) {
            r->hide();
            return;
        }
        g->addWidget(r, linha, coluna, alinhamento);
    };
    const Qt::Alignment acima = Qt::AlignLeft | Qt::AlignBottom;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    rotulo("edAcuracia_Vertice", 0, 0, acima);
    rotulo("edAcuracia_Norte_Cert", 0, 1, acima);
    rotulo("edAcuracia_Este_Cert", 0, 2, acima);
    rotulo("edAcuracia_Altitude_Cert", 0, 3, acima);
    rotulo("edAcuracia_Discrepancia", 0, 4, acima);
    coloca("edAcuracia_Vertice", 1, 0);
    coloca("edAcuracia_Norte_Cert", 1, 1);
    coloca("edAcuracia_Este_Cert", 1, 2);
    coloca("edAcuracia_Altitude_Cert", 1, 3);
    coloca("edAcuracia_Discrepancia", 1, 4);
    // This north label ("Vértice Medido") is the heading of the measured row, right-aligned in
    // column 0. The difference row below does the same.
    rotulo("edAcuracia_Norte_Med", 2, 0, direita);
    coloca("edAcuracia_Norte_Med", 2, 1);
    coloca("edAcuracia_Este_Med", 2, 2);
    coloca("edAcuracia_Altitude_Med", 2, 3);
    rotulo("edAcuracia_Norte_Dif", 3, 0, direita);
    coloca("edAcuracia_Norte_Dif", 3, 1);
    coloca("edAcuracia_Este_Dif", 3, 2);
    coloca("edAcuracia_Altitude_Dif", 3, 3);
    for (const char* oculto :
        {"edAcuracia_Este_Med", "edAcuracia_Altitude_Med", "edAcuracia_Este_Dif", "edAcuracia_Altitude_Dif"})
        rotulo(oculto, -1, 0, {});
    // The apply button is found by its object name, the "btnAcuracia_" prefix plus "Aplicar", and
    // is placed under the discrepancy column.
    g->addWidget(grupo->findChild<QAbstractButton*>(QStringLiteral("btnAcuracia_Aplicar")), 4, 4);
    // Room for a whole UTM north with its millimetres.
    const int largura = fontMetrics().horizontalAdvance(QStringLiteral("7450000.0000")) + 12;
    // Every edit except the vertex code gets this minimum width, so the coordinate columns line
    // up.
    for (QLineEdit* campo : grupo->findChildren<QLineEdit*>())
        if (campo->objectName() != u"edAcuracia_Vertice")
            campo->setMinimumWidth(largura);
    // The empty row 5 takes the spare height, which keeps the table at the top of the group.
    g->setRowStretch(5, 1);
    // The scroll area beside the grid was sized for the form it replaced.
    for (QWidget* w = grupo->parentWidget(); w; w = w->parentWidget())
        if (auto* rolagem = qobject_cast<QScrollArea*>(w)) {
            // Only the nearest enclosing scroll area is widened: the grid's minimum width plus the
            // vertical scroll bar's width, so the grid fits without horizontal scrolling while the
            // bar shows.
            rolagem->setMinimumWidth(g->minimumSize().width() + rolagem->verticalScrollBar()->sizeHint().width());
            break;
        }

    // Two-line headings whole, the row number narrow, whenever the grid is shown again.
    VisaoGrade* visao = m_registro->visao();
    // The widths are column 0 (row number) 45 px, the vertex column 130 px, and 105 px for each
    // column from kAcuraciaNorteCert through kAcuraciaAltitudeDif.
    const auto larguras = [visao] {
        visao->setColumnWidth(0, 45);
        visao->setColumnWidth(kAcuraciaVertice, 130);
        for (int c = kAcuraciaNorteCert; c <= kAcuraciaAltitudeDif; ++c)
            visao->setColumnWidth(c, 105);
    };
    // A model reset restores default widths, so the lambda runs again on each reset. With visao as
    // the context, the connection ends when the view is destroyed.
    connect(&m_registro->modelo(), &QAbstractItemModel::modelReset, visao, larguras);
    larguras();

    // One triple per axis: the certified field, the measured field and the field that receives
    // their difference.
    const struct {
        const char *certificada, *medida, *diferenca;
    } pares[] = {
        {"edAcuracia_Norte_Cert", "edAcuracia_Norte_Med", "edAcuracia_Norte_Dif"},
        {"edAcuracia_Este_Cert", "edAcuracia_Este_Med", "edAcuracia_Este_Dif"},
        {"edAcuracia_Altitude_Cert", "edAcuracia_Altitude_Med", "edAcuracia_Altitude_Dif"},
    };
    // Both the certified and the measured edit of each triple are connected, so the difference
    // follows either one. Capturing p by value is enough because it only holds pointers to string
    // literals.
    for (const auto& p : pares)
        for (const char* campo : {p.certificada, p.medida})
            connect(qobject_cast<QLineEdit*>(m_registro->campo(QString::fromLatin1(campo))), &QLineEdit::textChanged,
                this, [this, p] { calculaDiferenca(p.certificada, p.medida, p.diferenca); });

    // The accessor is called on every change, so the copy always goes to whichever grid the
    // project currently has.
    connect(&m_registro->controlador(), &ControladorRegistro::gradeAlterada, this,
        [this] { copiaCelulas(m_acuracia(), m_registro->grade()); });
}

QString PaginaComparacao::texto(const char* campo) const
{
    return qobject_cast<QLineEdit*>(m_registro->campo(QString::fromLatin1(campo)))->text();
}

void PaginaComparacao::calculaDiferenca(const char* certificada, const char* medida, const char* diferenca)
{
    // When DiferencaAcuracia yields no value, the difference field keeps its previous text and the
    // discrepancy is not recomputed.
    const std::optional<QString> d = DiferencaAcuracia(texto(certificada), texto(medida));
    if (!d)
        return;
    qobject_cast<QLineEdit*>(m_registro->campo(QString::fromLatin1(diferenca)))->setText(*d);
    // The discrepancy uses only north and east, so an altitude difference skips it.
    if (QLatin1StringView(diferenca) != QLatin1StringView("edAcuracia_Altitude_Dif"))
        calculaDiscrepancia();
}

void PaginaComparacao::calculaDiscrepancia()
{
    const std::optional<QString> d = DiscrepanciaAcuracia(texto("edAcuracia_Norte_Cert"), texto("edAcuracia_Norte_Med"),
        texto("edAcuracia_Este_Cert"), texto("edAcuracia_Este_Med"));
    // Without a value from DiscrepanciaAcuracia, the discrepancy field keeps its previous text.
    if (d)
        qobject_cast<QLineEdit*>(m_registro->campo(QStringLiteral("edAcuracia_Discrepancia")))->setText(*d);
}

void PaginaComparacao::atualiza()
{
    // The project's grid is copied into the register's grid, then the model refreshes so the views
    // reread it.
    copiaCelulas(m_registro->grade(), m_acuracia());
    m_registro->modelo().atualiza();
}

void PaginaComparacao::recarrega()
{
    // The grid is another project's now: an edit left open on the old one is dropped, not asked about.
    Registro& registro = m_registro->controlador().registro();
    // An open edit is abandoned before the copy, because applying it would write the old project's
    // row into the new grid.
    if (registro.emEdicao())
        registro.abandona();
    atualiza();
    // Row 1 is the first data row, since row 0 holds the headings.
    m_registro->controlador().selecionaLinha(1);
}

/*
 * A modal picker of one vertex of a perimeter together with a date. seleciona fills a five-column
 * grid from GradeSelVertice, selects the first vertex, sets today's date and centres the window.
 * It returns the selected row and the date on Selecionar or on a double-click. An empty perimeter
 * returns nothing and the dialog is not shown.
 */
#include "cad/ui/sel_vertice.h"

#include "platform/grade/ui/visao_grade.h"

#include <QDateEdit>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmSelVertice::TfrmSelVertice(QWidget* pai)
    : QDialog(pai, Qt::Tool)
{
    setObjectName(QStringLiteral("TfrmSelVertice"));
    setWindowTitle(QStringLiteral("Selecione o Vértice"));
    auto* l = new QVBoxLayout(this);
    m_modelo = new ModeloGrade(5, this);
    // The grid is built from an empty area at once, so it has its layout before the first
    // FormShow.
    m_modelo->grade() = GradeSelVertice({});
    m_modelo->atualiza();
    sgVert = new VisaoGrade(this);
    sgVert->setObjectName(QStringLiteral("sgVert"));
    sgVert->defineModelo(m_modelo);
    sgVert->setMinimumSize(460, 260);
    sgVert->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(sgVert, 1);

    auto* baixo = new QHBoxLayout;
    baixo->addWidget(new QLabel(QStringLiteral("Data:"), this));
    edData = new QDateEdit(this);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edData->setCalendarPopup(true);
    baixo->addWidget(edData);
    baixo->addStretch(1);
    Button44 = new QPushButton(QStringLiteral("Selecionar"), this);
    Button44->setObjectName(QStringLiteral("Button44"));
    Button44->setDefault(true);
    baixo->addWidget(Button44);
    l->addLayout(baixo);

    connect(Button44, &QPushButton::clicked, this, [this] {
        // With no row selected the click does nothing and the dialog stays open.
        if (escolha())
            accept();
    });
    // A double-click goes through the button, so both paths share the check that a row is
    // selected.
    connect(sgVert, &QAbstractItemView::doubleClicked, Button44, &QPushButton::click);
}

void TfrmSelVertice::FormShow(const tArea& perimetro)
{
    m_modelo->grade() = GradeSelVertice(perimetro);
    m_modelo->atualiza();
    sgVert->resizeColumnsToContents();
    // Grid row 0 holds the header, so row 1 is the first vertex.
    if (!perimetro.Linhas.isEmpty())
        SelecionaLinhaGrade(*sgVert, 1);
    edData->setDate(QDate::currentDate());
    adjustSize();
    // adjustSize comes first so that rect() has its final size. The window is centred on its own
    // screen, or on the primary screen when it has none yet.
    if (const QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

std::optional<EscolhaSelVertice> TfrmSelVertice::escolha() const
{
    const QList<int> linhas = sgVert->linhasSelecionadas();
    if (linhas.isEmpty())
        return std::nullopt;
    // The first selected grid row becomes a 0-based vertex index: grid row 1 gives 0.
    return EscolhaSelVertice {linhas.first() - 1, edData->date()};
}

std::optional<EscolhaSelVertice> TfrmSelVertice::seleciona(const tArea& perimetro)
{
    if (perimetro.Linhas.isEmpty())
        return std::nullopt;
    FormShow(perimetro);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return escolha();
}

/*
 * A floating dialog that lists neighbours from a grid the caller lends it and drives the caller's
 * highlight callbacks. preparaModo sets the main button's caption and which extra controls show.
 * Each show refills the list from the grid and starts on row 1, and each change of selected row
 * clears the highlights, then highlights that row if it holds a neighbour. A list row holds a
 * neighbour only when its hidden Linha column has text; blank rows are padding. After accepting,
 * the caller reads linhaEscolhida, and in drawing mode justificacao and cbIncluirCpfRg.
 */
#include "app/ui/lista_confrontantes.h"

#include "app/core/tabela_configuracao.h"
#include "projeto/confrontantes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace C = ColunaConfrontante;

TfConfrontantes::TfConfrontantes(QWidget* pai)
    : QDialog(pai)
    , m_modelo(4, this)
    , m_lista(new VisaoGrade)
    , m_desenhar(new QGroupBox)
    , m_esquerda(new QRadioButton(QStringLiteral("Esquerda")))
    , m_centralizado(new QRadioButton(QStringLiteral("Centralizado")))
    , m_selecionar(new QPushButton(QStringLiteral("Selecionar")))
    , m_tudo(new QPushButton(QStringLiteral("Selecionar Tudo")))
{
    setObjectName(QStringLiteral("TfConfrontantes"));
    setWindowTitle(QStringLiteral("Lista de Confrontantes"));
    // Tool and stays-on-top flags keep the list above other windows while it is open.
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    m_lista->setObjectName(QStringLiteral("sgListaConfont"));
    m_modelo.grade().defineCabecalho({QStringLiteral("Matrícula"), QStringLiteral("Denominação do Imóvel"),
        QStringLiteral("Nome dos Proprietários"), QString()});
    OcultaColunasVazias(m_modelo.grade());
    m_lista->defineModelo(&m_modelo);
    m_lista->aplicaColunasOcultas();
    m_lista->permiteFaixa(true);
    m_lista->setColumnWidth(0, 110);
    m_lista->setColumnWidth(1, 220);
    m_lista->setColumnWidth(2, 260);

    m_desenhar->setObjectName(QStringLiteral("pnDesenhar"));
    auto* desenhar = new QHBoxLayout(m_desenhar);
    auto* justificacao = new QGroupBox(QStringLiteral("Justificação do Texto"));
    justificacao->setObjectName(QStringLiteral("rgJustific"));
    auto* j = new QVBoxLayout(justificacao);
    j->addWidget(m_esquerda);
    j->addWidget(m_centralizado);
    m_esquerda->setChecked(true);
    desenhar->addWidget(justificacao);
    // The check's caption comes from the settings table entry of the same name.
    cbIncluirCpfRg = new QCheckBox(QString::fromUtf8(ItemDoControle("cbIncluirCpfRg")->legenda));
    cbIncluirCpfRg->setObjectName(QStringLiteral("cbIncluirCpfRg"));
    desenhar->addWidget(cbIncluirCpfRg);
    desenhar->addStretch();

    m_selecionar->setObjectName(QStringLiteral("btnSelecionar"));
    m_tudo->setObjectName(QStringLiteral("btnSelecionarTudo"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {m_selecionar, m_tudo, cancelar})
        botoes->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lista, 1);
    layout->addWidget(m_desenhar);
    layout->addLayout(botoes);
    resize(640, 360);

    connect(m_selecionar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tudo, &QPushButton::clicked, this, &TfConfrontantes::btnSelecionarTudoClick);
    connect(m_lista, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(m_lista, &VisaoGrade::linhaSelecionada, this, &TfConfrontantes::linhaMudou);
    // Starts in mode 0: pick one, with the text options and Select All hidden.
    preparaModo(0);
}

void TfConfrontantes::preparaModo(int modo)
{
    static const char* const legendas[] = {"Selecionar", "Desenhar", "Sair"};
    // Modes outside 0 to 2 are clamped to the nearest caption: 5 shows "Sair".
    m_selecionar->setText(QString::fromUtf8(legendas[std::clamp(modo, 0, 2)]));
    m_tudo->setVisible(modo == 2);
    m_desenhar->setVisible(modo == 1);
}

void TfConfrontantes::showEvent(QShowEvent* e)
{
    // Refilled on every show, before the base class runs, so the list reflects the grid as it is
    // now.
    preencheLista();
    QDialog::showEvent(e);
}

void TfConfrontantes::preencheLista()
{
    GradeTexto& l = m_modelo.grade();
    l.limpaDados();
    // A heading and one blank row are there even with no grid.
    l.defineLinhas(2);
    int n = 0;
    if (m_confrontantes) {
        const GradeTexto& g = *m_confrontantes;
        // List row r stands for neighbour row r.
        l.defineLinhas(std::max(2, g.linhas()));
        // Row 0 is the heading. Each neighbour keeps its own row number in the list; rows without
        // a sequence are left blank and not counted.
        for (int r = 1; r < g.linhas(); ++r) {
            if (g.texto(r, C::Seq).isEmpty())
                continue;
            l.defineLinha(r,
                {g.texto(r, C::Matriculas), g.texto(r, C::Denominacao), g.texto(r, C::Proprietarios),
                    g.texto(r, C::Seq)});
            ++n;
        }
    }
    // Sized to the heading plus one row per neighbour listed, never fewer than two rows.
    l.defineLinhas(std::max(2, 1 + n));
    // m_preenchendo keeps the model refresh from running linhaMudou on a passing row; row 1 is
    // then selected and handled explicitly.
    m_preenchendo = true;
    m_modelo.atualiza();
    m_preenchendo = false;
    SelecionaLinhaGrade(*m_lista, 1);
    linhaMudou(1);
}

void TfConfrontantes::linhaMudou(int linha)
{
    if (m_preenchendo)
        return;
    retiraRealce();
    // Row 0 is the heading; a row with no Linha text is padding and gets no highlight.
    if (linha > 0 && !m_modelo.grade().texto(linha, ColunaListaConfrontantes::Linha).isEmpty())
        realca(linha);
}

void TfConfrontantes::btnSelecionarTudoClick()
{
    // Clears the highlights once, then highlights each listed neighbour.
    m_lista->selectAll();
    retiraRealce();
    for (int r = 1; r < m_modelo.grade().linhas(); ++r)
        if (!m_modelo.grade().texto(r, ColunaListaConfrontantes::Linha).isEmpty())
            realca(r);
}

int TfConfrontantes::linhaEscolhida() const
{
    const QList<int> linhas = m_lista->linhasSelecionadas();
    // Only the topmost selected row counts; a blank padding row gives -1, as no selection does.
    if (linhas.isEmpty() || m_modelo.grade().texto(linhas.first(), ColunaListaConfrontantes::Linha).isEmpty())
        return -1;
    return linhas.first();
}

int TfConfrontantes::justificacao() const
{
    // Any state but the centred button reads as 0.
    return m_centralizado->isChecked() ? 1 : 0;
}

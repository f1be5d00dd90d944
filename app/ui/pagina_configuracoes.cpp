/*
 * Builds one settings sub-page from the shared settings table. For each table entry whose local
 * names this sub-page, a control is created according to its type and given the entry's control
 * name as object name, so that other code can find it. Entries without a group go into a top form.
 * Grouped entries go into group boxes, each created the first time its group appears and laid out
 * two per row. The buttons come last: a restore button in the drawing-area group, another on the
 * decimals sub-page, and the save button listed in BotoesSalvarConfiguracoes.
 */
#include "app/ui/pagina_configuracoes.h"

#include "app/core/tabela_configuracao.h"
#include "app/ui/containers_tarvo.h"
#include "app/ui/grupo_opcoes.h"

#include "common/pastas.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

namespace
{

QString u8(const char* s)
{
    // The table's captions, groups and options hold accented text in UTF-8, which fromLatin1 would
    // garble.
    return QString::fromUtf8(s);
}

// An edit with a "..." button that picks a folder or a file; the choice is kept in stored form.
QWidget* campoCaminho(const ItemConfiguracao& item, QWidget* pai)
{
    auto* caixa = new QWidget(pai);
    auto* l = new QHBoxLayout(caixa);
    // Zero margins keep the compound field aligned with the plain edits of the form.
    l->setContentsMargins(0, 0, 0, 0);
    auto* ed = new QLineEdit(caixa);
    ed->setObjectName(QString::fromLatin1(item.controle));
    auto* procura = new QToolButton(caixa);
    procura->setText(QStringLiteral("..."));
    l->addWidget(ed, 1);
    l->addWidget(procura);
    // a document template's "Editar" sits on the same row as its path
    for (const BotaoEditarModelo& b : BotoesEditarModelo)
        if (std::strcmp(item.controle, b.controle) == 0) {
            // Each entry of BotoesEditarModelo that matches this control adds an "Editar" button
            // named after its botao field.
            auto* editar = new QPushButton(QStringLiteral("Editar"), caixa);
            editar->setObjectName(QString::fromLatin1(b.botao));
            l->addWidget(editar);
        }
    const bool pasta = item.tipo == TipoConfiguracao::Pasta;
    // With ed as the context, the connection ends when the edit is destroyed.
    QObject::connect(procura, &QToolButton::clicked, ed, [ed, pasta] {
        // The stored text is resolved into a real path, which becomes the dialog's starting
        // location.
        const QString atual = ResolveCaminho(ed->text());
        const QString escolha = pasta
            ? QFileDialog::getExistingDirectory(ed, QStringLiteral("Selecione a pasta"), atual)
            : QFileDialog::getOpenFileName(ed, QStringLiteral("Selecione o modelo"), atual);
        // An empty choice means the dialog was cancelled, and the edit keeps its text.
        if (!escolha.isEmpty())
            ed->setText(CaminhoParaGravar(escolha));
    });
    return caixa;
}

template<class W> W* nomeado(const QString& nome, QWidget* pai)
{
    // The widget is created under pai and named, so that code looking up settings by control name
    // finds it.
    auto* w = new W(pai);
    w->setObjectName(nome);
    return w;
}

void adicionaControle(const ItemConfiguracao& item, QFormLayout* form, QWidget* pai)
{
    const QString nome = QString::fromLatin1(item.controle);
    const QString legenda = u8(item.legenda);
    switch (item.tipo) {
    case TipoConfiguracao::Marcacao: {
        auto* c = nomeado<QCheckBox>(nome, pai);
        c->setText(legenda);
        form->addRow(c);
        break;
    }
    case TipoConfiguracao::Pasta:
    case TipoConfiguracao::Arquivo:
        form->addRow(legenda, campoCaminho(item, pai));
        break;
    case TipoConfiguracao::MultiLinha:
        form->addRow(legenda, nomeado<QPlainTextEdit>(nome, pai));
        // The field of the last row is the text edit just added; it gets a fixed height of 110 px.
        form->itemAt(form->rowCount() - 1, QFormLayout::FieldRole)->widget()->setFixedHeight(110);
        break;
    case TipoConfiguracao::Opcoes:
        // The options come from one '|'-separated string; for example, "Sim|Não" gives two
        // options.
        form->addRow(new GrupoOpcoes(nome, legenda, u8(item.opcoes).split(u'|'), pai));
        break;
    case TipoConfiguracao::Casas: {
        auto* s = nomeado<QSpinBox>(nome, pai);
        // The spin box is limited from 0 to CasasDecimaisMaximo decimal places.
        s->setRange(0, CasasDecimaisMaximo);
        s->setMaximumWidth(80);
        form->addRow(legenda, s);
        break;
    }
    case TipoConfiguracao::Texto:
        form->addRow(legenda, nomeado<QLineEdit>(nome, pai));
        // the sizes in millimetres are short; addresses and names are not
        if (std::strstr(item.legenda, "(mm)"))
            form->itemAt(form->rowCount() - 1, QFormLayout::FieldRole)->widget()->setMaximumWidth(100);
        break;
    }
}

QPushButton* botao(const char* nome, const char* texto, QWidget* pai)
{
    auto* b = new QPushButton(u8(texto), pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

PaginaConfiguracoes::PaginaConfiguracoes(const char* nome, QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaConfiguracoes_") + QString::fromLatin1(nome), folha)
{
    auto* principal = new QFormLayout;
    corpo()->addLayout(principal);
    // Group boxes two by two, so that every sub-page fits without scrolling.
    auto* caixas = new QGridLayout;
    corpo()->addLayout(caixas);

    QMap<QString, QFormLayout*> grupos;
    for (const ItemConfiguracao& item : TabelaConfiguracao()) {
        // Entries belonging to other sub-pages are skipped.
        if (std::strcmp(item.local, nome) != 0)
            continue;
        QFormLayout* form = principal;
        QWidget* pai = this;
        // An empty group string puts the control in the top form, parented to the page.
        if (*item.grupo) {
            const QString g = u8(item.grupo);
            if (!grupos.contains(g)) {
                auto* caixa = new TTarvoGroupBox(QString(), g, this);
                const auto n = static_cast<int>(grupos.size());
                // n is the number of groups created before this one. For example, the third group
                // has n = 2 and goes to row 1, column 0.
                caixas->addWidget(caixa, n / 2, n % 2, Qt::AlignTop);
                grupos.insert(g, new QFormLayout(caixa));
            }
            form = grupos.value(g);
            // Grouped controls are parented to their group box, the widget that owns the form.
            pai = form->parentWidget();
        }
        adicionaControle(item, form, pai);
    }
    // QMap::value returns null for a missing key, so the restore button is added only on the
    // sub-page that has this group.
    if (auto* area = grupos.value(u8("Área de Desenho das Plantas AutoCAD")))
        area->addRow(botao("Button7", "Restaurar Padrão", area->parentWidget()));

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    // Only the decimals sub-page gets this restore button, placed before its save button.
    if (std::strcmp(nome, "tbCasasDec") == 0)
        rodape->addWidget(botao("JvXPButton49", "Restaurar Padrão", this));
    // The save button's object name comes from the BotoesSalvarConfiguracoes entry whose subpagina
    // equals nome.
    for (const BotaoSalvarConfiguracoes& b : BotoesSalvarConfiguracoes)
        if (std::strcmp(b.subpagina, nome) == 0)
            rodape->addWidget(botao(b.botao, "Salvar Configurações", this));
    corpo()->addLayout(rodape);
}

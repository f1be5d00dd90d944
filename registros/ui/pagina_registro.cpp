/*
 * Builds a register page from a DescricaoPagina. Each described field becomes one widget, placed
 * in the edit group or in a captioned frame inside it. The Adicionar/Editar/Apagar bar goes under
 * the grid and Aplicar at the foot of the group. Grid, group, buttons and fields are then handed
 * to one ControladorRegistro, which drives them. The page either owns its CadastroRegistro or
 * works over one that outlives it, and all access goes through m_cadastro. The file also holds two
 * line-edit helpers: a CPF/CNPJ check when the focus leaves a field, and forcing text to upper
 * case.
 */
#include "registros/ui/pagina_registro.h"

#include "common/documentos_fiscais.h"
#include "common/erros.h"
#include "common/tabela_arquivo.h"
#include "registros/ui/data_opcional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace
{

// Texto, Memo and Arquivo fall to the default and are read as plain text.
ModoCampo modoDe(TipoCampoRegistro t)
{
    switch (t) {
    // A masked edit is stored as displayed, with its mask blanks included.
    case TipoCampoRegistro::Mascara:
        return ModoCampo::TextoExibido;
    case TipoCampoRegistro::ComboTexto:
        return ModoCampo::ComboTexto;
    case TipoCampoRegistro::ComboIndice:
        return ModoCampo::ComboIndice;
    case TipoCampoRegistro::ComboPrefixo:
        return ModoCampo::ComboPrefixo;
    case TipoCampoRegistro::ComboPrefixoMantem:
        return ModoCampo::ComboPrefixoMantem;
    case TipoCampoRegistro::ComboMantem:
        return ModoCampo::ComboMantem;
    case TipoCampoRegistro::Marca:
        return ModoCampo::Marca;
    case TipoCampoRegistro::Data:
        return ModoCampo::Data;
    default:
        return ModoCampo::Texto;
    }
}

// Runs a check when the focus moves from the watched field to another control; a window
// switch or a popup (the field's own context menu) leaves the field where it is.
class AoSair : public QObject
{
public:
    // Being parented to the field, the filter is destroyed together with it.
    AoSair(QObject* campo, std::function<void()> acao)
        : QObject(campo)
        , m_acao(std::move(acao))
    {
        campo->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        // Switching windows or opening the field's context menu does not count as leaving the
        // field. The FocusOut event itself always passes on unchanged.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            m_acao();
        return false;
    }

private:
    std::function<void()> m_acao;
};

} // namespace

void VerificaDocumentoAoSair(QLineEdit* campo, bool cnpj, const DialogosRegistro& dialogos)
{
    // Takes aviso by value, so the check keeps working after the DialogosRegistro passed in is
    // gone.
    new AoSair(campo, [campo, cnpj, aviso = dialogos.aviso] {
        // A hidden or disabled field, such as CNPJ hidden by the person-type rule, is never
        // checked.
        if (!campo->isEnabled() || !campo->isVisible())
            return;
        // The text as shown, with the mask's separators, is what the validator receives.
        const QString texto = campo->displayText();
        if (cnpj ? ValidaCNPJ(texto) : ValidaCPF(texto))
            return;
        aviso(QStringLiteral("ATENÇÃO: O número informado NÃO representa um %1 válido pelas regras da Receita Federal")
                  .arg(cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF")));
    });
}

void MantemMaiusculas(QLineEdit* campo)
{
    QObject::connect(campo, &QLineEdit::textChanged, campo, [campo](const QString& t) {
        const QString maiusculas = t.toUpper();
        // Ends the recursion: the setText below fires textChanged again, and that second call
        // finds the text already in upper case.
        if (maiusculas == t)
            return;
        // setText moves the cursor to the end, so the position is restored to allow typing in the
        // middle of the text.
        const int cursor = campo->cursorPosition();
        campo->setText(maiusculas);
        campo->setCursorPosition(cursor);
    });
}

PaginaRegistro::PaginaRegistro(
    DescricaoRegistro registro, DescricaoPagina pagina, DialogosRegistro dialogos, QWidget* pai)
    : QWidget(pai)
    , m_proprio(std::make_unique<CadastroRegistro>(std::move(registro)))
    , m_cadastro(m_proprio.get())
    , m_visao(new VisaoGrade)
    , m_grupo(new QGroupBox(pagina.tituloGrupo))
    , m_barraBotoes(new QWidget)
    , m_dialogos(std::move(dialogos))
{
    // monta reads registro() through m_cadastro, so it can run only after both constructors have
    // set that pointer.
    monta(pagina);
}

PaginaRegistro::PaginaRegistro(
    CadastroRegistro& cadastro, DescricaoPagina pagina, DialogosRegistro dialogos, QWidget* pai)
    : QWidget(pai)
    , m_cadastro(&cadastro)
    , m_visao(new VisaoGrade)
    , m_grupo(new QGroupBox(pagina.tituloGrupo))
    , m_barraBotoes(new QWidget)
    , m_dialogos(std::move(dialogos))
{
    monta(pagina);
}

void PaginaRegistro::monta(const DescricaoPagina& pagina)
{
    const QString& nomeGrade = registro().descricao().grade;
    setObjectName(nomeGrade + QStringLiteral("_pagina"));
    m_visao->setObjectName(nomeGrade);
    m_grupo->setObjectName(pagina.grupo);
    auto* titulo = new QLabel(pagina.titulo);
    QFont f = titulo->font();
    f.setBold(true);
    // Makes the heading bold, at 1.3 times the default point size.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    titulo->setFont(f);

    auto* grupo = new QFormLayout(m_grupo);
    // A framed field goes into its frame's form; the frame takes its place in the group when its
    // first field comes.
    QHash<const MolduraCampos*, QFormLayout*> formulariosMolduras;
    // Returns the form a field goes into and its frame's caption; an empty caption means the
    // group's own form. A frame is created and added to the group at its first field, so it sits
    // where that field would have been.
    const auto molduraDe = [&](const QString& campo) -> std::pair<QFormLayout*, QString> {
        for (const MolduraCampos& m : pagina.molduras) {
            if (!m.campos.contains(campo))
                continue;
            // Keyed by the frame's address inside pagina.molduras, which does not change while the
            // page is built.
            QFormLayout*& formulario = formulariosMolduras[&m];
            if (!formulario) {
                auto* moldura = new QGroupBox(m.titulo);
                moldura->setObjectName(m.nome);
                formulario = new QFormLayout(moldura);
                grupo->addRow(moldura);
            }
            return {formulario, m.titulo};
        }
        return {grupo, QString()};
    };
    QList<CampoRegistro> campos;
    for (const DescricaoCampo& c : pagina.campos) {
        QWidget* w = criaCampo(c);
        auto* rotulo = new QLabel(c.rotulo);
        rotulo->setBuddy(w);
        m_rotulos.insert(c.nome, rotulo);
        const auto [formulario, moldura] = molduraDe(c.nome);
        // When the frame's caption already names the field, the field spans the whole row. Its
        // label stays hidden, and it is reparented to the frame so it is still deleted with the
        // page.
        if (!moldura.isEmpty() && c.rotulo == moldura) {
            formulario->addRow(w);
            rotulo->setParent(formulario->parentWidget());
            rotulo->hide();
        } else if (c.tipo == TipoCampoRegistro::Arquivo) {
            auto* linha = new QWidget;
            auto* l = new QHBoxLayout(linha);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(w);
            auto* procura = new QToolButton;
            procura->setText(QStringLiteral("..."));
            l->addWidget(procura);
            // criaCampo always makes an Arquivo field a QLineEdit, so this cast holds.
            auto* edicao = static_cast<QLineEdit*>(w);
            const QString filtro = c.filtro;
            connect(procura, &QToolButton::clicked, this, [this, edicao, filtro] {
                // The dialog starts at the current text. A cancelled dialog returns empty and
                // leaves the field unchanged.
                const QString arquivo = QFileDialog::getOpenFileName(this, QString(), edicao->text(), filtro);
                if (!arquivo.isEmpty())
                    edicao->setText(arquivo);
            });
            formulario->addRow(rotulo, linha);
        } else if (c.tipo == TipoCampoRegistro::Marca) {
            // A check box carries its own caption, so its row gets no label.
            formulario->addRow(QString(), w);
            rotulo->hide();
        } else {
            formulario->addRow(rotulo, w);
        }
        campos.append({c.coluna, w, modoDe(c.tipo)});
    }
    BotoesRegistro botoes;
    auto* aplicar = new QPushButton(QStringLiteral("Aplicar"));
    aplicar->setObjectName(pagina.prefixoBotoes + QStringLiteral("Aplicar"));
    grupo->addRow(aplicar);
    botoes.aplicar = aplicar;

    // The register's buttons on the first line, the page's own commands below them.
    auto* linhas = new QVBoxLayout(m_barraBotoes);
    linhas->setContentsMargins(0, 0, 0, 0);
    auto* barra = new QHBoxLayout;
    linhas->addLayout(barra);
    m_barraExtra = new QHBoxLayout;
    linhas->addLayout(m_barraExtra);
    // Each created button is written through these pointers into the matching BotoesRegistro slot.
    QAbstractButton** destinos[] = {&botoes.adicionar, &botoes.editar, &botoes.apagar};
    const char* nomes[] = {"Adicionar", "Editar", "Apagar"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(nomes[i]));
        b->setObjectName(pagina.prefixoBotoes + QString::fromUtf8(nomes[i]));
        barra->addWidget(b);
        *destinos[i] = b;
    }
    barra->addStretch();

    auto* corpo = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(m_visao, 1);
    esquerda->addWidget(m_barraBotoes);
    corpo->addLayout(esquerda, 3);
    // A long edit group scrolls instead of stretching the window.
    auto* rolagem = new QScrollArea;
    rolagem->setWidget(m_grupo);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    // Only down: the page keeps the group's whole width, so no field or label is cut.
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The minimum width is the group's own width plus a vertical scroll bar, so showing the bar
    // never squeezes the fields or forces a horizontal cut.
    rolagem->setMinimumWidth(m_grupo->minimumSizeHint().width() + rolagem->verticalScrollBar()->sizeHint().width());
    corpo->addWidget(rolagem, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    principal->addLayout(corpo, 1);

    // The view and the controller share the model held by the cadastro, so a page over shared rows
    // shows every change made elsewhere.
    m_visao->defineModelo(&modelo());
    // Built last, once every widget exists. No cancel button or focus widget is set here, so the
    // controller falls back to its defaults, such as focusing the first field.
    m_controlador = std::make_unique<ControladorRegistro>(
        registro(), modelo(), *m_visao, m_grupo, botoes, std::move(campos), m_dialogos);
}

PaginaRegistro::~PaginaRegistro() = default;

PaginaRegistro* NovaPaginaRegistro(CadastroRegistro* cadastro, DescricaoRegistro (*registro)(), DescricaoPagina pagina,
    DialogosRegistro dialogos, QWidget* pai)
{
    // The registro function is called only when no cadastro is given.
    if (cadastro)
        return new PaginaRegistro(*cadastro, std::move(pagina), std::move(dialogos), pai);
    return new PaginaRegistro(registro(), std::move(pagina), std::move(dialogos), pai);
}

QWidget* PaginaRegistro::criaCampo(const DescricaoCampo& c)
{
    QWidget* w = nullptr;
    switch (c.tipo) {
    case TipoCampoRegistro::Texto:
    case TipoCampoRegistro::Mascara:
    case TipoCampoRegistro::Arquivo: {
        auto* e = new QLineEdit;
        if (!c.mascara.isEmpty())
            e->setInputMask(c.mascara);
        // A maximum of 0 leaves QLineEdit's own default length limit.
        if (c.maximo > 0)
            e->setMaxLength(c.maximo);
        if (c.maiusculas)
            MantemMaiusculas(e);
        w = e;
        break;
    }
    case TipoCampoRegistro::Memo:
        w = new QPlainTextEdit;
        break;
    case TipoCampoRegistro::ComboTexto:
    case TipoCampoRegistro::ComboIndice:
    case TipoCampoRegistro::ComboPrefixo:
    case TipoCampoRegistro::ComboPrefixoMantem:
    case TipoCampoRegistro::ComboMantem: {
        auto* combo = new QComboBox;
        // A long item (a civil state) must not widen the edit group past the page.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(12);
        combo->addItems(c.itens);
        // Combos start with no item selected, the none state that index mode stores as "-1".
        combo->setCurrentIndex(-1);
        w = combo;
        break;
    }
    case TipoCampoRegistro::Marca:
        w = new QCheckBox(c.rotulo);
        break;
    case TipoCampoRegistro::Data:
        w = new DataOpcional;
        break;
    }
    w->setObjectName(c.nome);
    // Registered by object name for campo(). A second field with the same name replaces the first
    // entry.
    m_campos.insert(c.nome, w);
    return w;
}

QWidget* PaginaRegistro::campo(const QString& nome) const
{
    return m_campos.value(nome);
}

QLabel* PaginaRegistro::rotulo(const QString& nomeCampo) const
{
    return m_rotulos.value(nomeCampo);
}

QAbstractButton* PaginaRegistro::acrescentaBotao(const QString& nome, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    m_barraExtra->addWidget(b);
    return b;
}

void PaginaRegistro::carregaTabela()
{
    // Selects row 1 only when a table was read; otherwise the current selection is left. An
    // exception from carregaTabela also skips the selection.
    if (m_cadastro->carregaTabela())
        m_controlador->selecionaLinha(1);
}

/*
 * Group of fields that mirrors the professionals table for the project, with a name list beside
 * the name field. The constructor builds one widget per kCampos entry and registers it in m_campos
 * by object name. Choosing a list item fills every field from that grid row and points the
 * project's credential combo at the row's code. The list is rebuilt from the grid whenever it
 * gains focus or is clicked, so later table edits show up. limpa empties the fields and the
 * selection.
 */
#include "registros/ui/profissional_projeto.h"

#include "common/grade_texto.h"
#include "registros/tabelas_compartilhadas.h"
#include "registros/ui/pagina_registro.h"
#include "registros/ui/paginas_tabelas.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace
{
// Field, its label, and the professionals column it comes from.
struct CampoProfissional {
    const char* nome;
    const char* rotulo;
    int coluna;
};

// Entries are in form row order; coluna is the grid column escolheProfissional reads into that
// field.
constexpr CampoProfissional kCampos[] = {
    {"edDados_Profissional_Nome", "Nome", 2},
    {"edDados_Profissional_CodigoCredenciado", "Código de Credenciamento do Tarvo", 1},
    {"edDados_Profissional_CPF", "CPF", 3},
    {"edDados_Profissional_RG", "RG", 4},
    {"edDados_Profissional_OEUF", "Orgão Emissor / UF", 5},
    {"edDados_Profissional_Endereco", "Endereço", 6},
    {"edDados_Profissional_Cidade", "Cidade", 7},
    {"edDados_Profissional_UF", "UF", 8},
    {"edDados_Profissional_CEP", "CEP", 9},
    {"edDados_Profissional_Telefone", "Telefone", 10},
    {"edDados_Profissional_email", "Email", 11},
    {"edDados_Profissional_Profissao", "Profissão", 12},
    {"edDados_Profissional_Crea", "Crea", 13},
};
} // namespace

GrupoProfissionalProjeto::GrupoProfissionalProjeto(
    const GradeTexto& profissionais, QComboBox* cbCCI, const DialogosRegistro& dialogos, QWidget* pai)
    : QGroupBox(QStringLiteral("Dados do Profissional"), pai)
    , m_profissionais(profissionais)
    , m_cbCCI(cbCCI)
    , m_lista(new QComboBox)
{
    setObjectName(QStringLiteral("gbDados_Profissional"));
    m_lista->setObjectName(QStringLiteral("cbDados_Profissional_Nome"));
    m_lista->setToolTip(QStringLiteral("Escolher do cadastro de profissionais"));
    auto* formulario = new QFormLayout(this);
    for (const CampoProfissional& c : kCampos) {
        QWidget* w = nullptr;
        const QString nome = QString::fromLatin1(c.nome);
        // The widget kind comes from the name suffix: a "_UF" name gets a combo of state
        // abbreviations with nothing selected, and the rest are line edits. Among those, CPF and
        // CEP get masks and the credential code gets at most 3 upper-case characters.
        if (nome.endsWith(QStringLiteral("_UF"))) {
            auto* uf = new QComboBox;
            uf->addItems(SiglasUF());
            uf->setCurrentIndex(-1);
            w = uf;
        } else {
            auto* e = new QLineEdit;
            if (nome.endsWith(QStringLiteral("_CPF")))
                e->setInputMask(kMascaraCpf);
            else if (nome.endsWith(QStringLiteral("_CEP")))
                e->setInputMask(kMascaraCep);
            else if (nome.endsWith(QStringLiteral("CodigoCredenciado"))) {
                e->setMaxLength(3);
                MantemMaiusculas(e);
            }
            w = e;
        }
        w->setObjectName(nome);
        m_campos.insert(nome, w);
        // Only the name row (column 2) is built this way, with the field and the list sharing it 2
        // to 1.
        if (c.coluna == 2) {
            auto* linha = new QWidget;
            auto* l = new QHBoxLayout(linha);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(w, 2);
            l->addWidget(m_lista, 1);
            formulario->addRow(QString::fromUtf8(c.rotulo), linha);
        } else {
            formulario->addRow(QString::fromUtf8(c.rotulo), w);
        }
    }
    VerificaDocumentoAoSair(
        qobject_cast<QLineEdit*>(campo(QStringLiteral("edDados_Profissional_CPF"))), false, dialogos);
    m_lista->installEventFilter(this);
    // List item i maps to grid row i + 1 because preencheLista starts at row 1; the first item (i
    // = 0) fills from row 1.
    connect(m_lista, &QComboBox::activated, this, [this](int i) { escolheProfissional(i + 1); });
    preencheLista();
}

QWidget* GrupoProfissionalProjeto::campo(const QString& nome) const
{
    return m_campos.value(nome);
}

void GrupoProfissionalProjeto::preencheLista()
{
    // Signals are blocked while the list is rebuilt, so clearing and refilling do not reach
    // anything connected to its index changes.
    const QSignalBlocker bloqueio(m_lista);
    m_lista->clear();
    for (int l = 1; l < m_profissionais.linhas(); ++l)
        m_lista->addItem(m_profissionais.texto(l, ColunaProfissional::Nome));
    m_lista->setCurrentIndex(-1);
}

void GrupoProfissionalProjeto::escolheProfissional(int linha)
{
    // Rows outside 1 to linhas()-1 are ignored, row 0 included.
    if (linha < 1 || linha >= m_profissionais.linhas())
        return;
    for (const CampoProfissional& c : kCampos) {
        QWidget* w = campo(QString::fromLatin1(c.nome));
        const QString& valor = m_profissionais.texto(linha, c.coluna);
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(valor);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setCurrentIndex(combo->findText(valor));
    }
    // m_cbCCI may be null. When the row's credential text is not in that combo, it also ends with
    // no selection.
    if (m_cbCCI)
        m_cbCCI->setCurrentIndex(m_cbCCI->findText(m_profissionais.texto(linha, ColunaProfissional::Credenciamento)));
}

bool GrupoProfissionalProjeto::eventFilter(QObject* objeto, QEvent* e)
{
    // Entering the list refills it with the table as it is now.
    if (objeto == m_lista && (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress))
        preencheLista();
    // The event is always passed on, never swallowed, so the list still takes focus and opens.
    return QGroupBox::eventFilter(objeto, e);
}

void GrupoProfissionalProjeto::limpa()
{
    // The list is rebuilt first, which also clears its selection, and then each line edit is
    // emptied and each combo unselected.
    preencheLista();
    for (QWidget* w : std::as_const(m_campos)) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            combo->setCurrentIndex(-1);
    }
}

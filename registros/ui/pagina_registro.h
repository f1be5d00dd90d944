#pragma once
// A register page built from data: heading, grid, edit group with its fields, and the add, edit,
// delete and apply buttons, bound by one ControladorRegistro.
#include "platform/grade/modelo_grade.h"
#include "platform/grade/ui/visao_grade.h"
#include "registros/registro.h"
#include "registros/ui/cadastro_registro.h"
#include "registros/ui/controlador_registro.h"

#include <QWidget>
#include <memory>

class QGroupBox;
class QHBoxLayout;
class QLabel;

enum class TipoCampoRegistro {
    Texto,
    Mascara,
    Memo,
    ComboTexto,
    ComboIndice,
    ComboPrefixo,
    ComboPrefixoMantem,
    ComboMantem,
    Marca,
    Arquivo,
    Data
};

struct DescricaoCampo {
    int coluna;
    QString nome; // object name of the control
    QString rotulo; // its label
    TipoCampoRegistro tipo = TipoCampoRegistro::Texto;
    QString mascara; // input mask (Mascara)
    QStringList itens; // list items (Combo*)
    bool maiusculas = false;
    int maximo = 0; // maximum length, 0 for none
    QString filtro; // file dialog filter (Arquivo)
};

// A captioned frame of the edit group holding some of its fields, in the fields' order. A field
// whose label is the frame's caption shows under the caption alone.
struct MolduraCampos {
    QString titulo;
    QStringList campos; // object names of the fields
    QString nome; // object name of the frame, when it has one
};

struct DescricaoPagina {
    QString titulo; // heading of the page
    QString grupo; // object name of the edit group
    QString tituloGrupo; // its caption
    QString prefixoBotoes; // "btnTabRbmc_" gives btnTabRbmc_Adicionar ...
    QList<DescricaoCampo> campos;
    QList<MolduraCampos> molduras;
};

class PaginaRegistro : public QWidget
{
    Q_OBJECT
public:
    PaginaRegistro(
        DescricaoRegistro registro, DescricaoPagina pagina, DialogosRegistro dialogos, QWidget* pai = nullptr);
    // A page over rows kept outside it, which outlive it.
    PaginaRegistro(
        CadastroRegistro& cadastro, DescricaoPagina pagina, DialogosRegistro dialogos, QWidget* pai = nullptr);
    ~PaginaRegistro() override;

    CadastroRegistro& cadastro() { return *m_cadastro; }
    GradeTexto& grade() { return m_cadastro->grade(); }
    ModeloGrade& modelo() { return m_cadastro->modelo(); }
    VisaoGrade* visao() const { return m_visao; }
    QGroupBox* grupo() const { return m_grupo; }
    Registro& registro() { return m_cadastro->registro(); }
    ControladorRegistro& controlador() { return *m_controlador; }
    const DialogosRegistro& dialogos() const { return m_dialogos; }
    QWidget* campo(const QString& nome) const;
    QLabel* rotulo(const QString& nomeCampo) const;
    // Adds a button of the page's own below the register's buttons.
    QAbstractButton* acrescentaBotao(const QString& nome, const QString& texto);
    // Loads the shared table file when it exists (raises ErroArquivo on bad content).
    void carregaTabela();

private:
    void monta(const DescricaoPagina& pagina);
    QWidget* criaCampo(const DescricaoCampo& c);
    std::unique_ptr<CadastroRegistro> m_proprio; // the rows, when the page keeps them
    CadastroRegistro* m_cadastro;
    VisaoGrade* m_visao;
    QGroupBox* m_grupo;
    QWidget* m_barraBotoes;
    QHBoxLayout* m_barraExtra = nullptr;
    DialogosRegistro m_dialogos;
    std::unique_ptr<ControladorRegistro> m_controlador;
    QHash<QString, QWidget*> m_campos;
    QHash<QString, QLabel*> m_rotulos;
};

// A page over `cadastro`, or over rows of its own that `registro` describes when there is none.
PaginaRegistro* NovaPaginaRegistro(CadastroRegistro* cadastro, DescricaoRegistro (*registro)(), DescricaoPagina pagina,
    DialogosRegistro dialogos, QWidget* pai);

// Warns (title "AVISO!!!") when a CPF or CNPJ field is left with an invalid number.
void VerificaDocumentoAoSair(QLineEdit* campo, bool cnpj, const DialogosRegistro& dialogos);
// Keeps the edit's text in upper case, typed or set (a value read in lower case shows, and is
// applied, in upper case).
void MantemMaiusculas(QLineEdit* campo);

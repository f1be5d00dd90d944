#pragma once
// The page "Divisas": the boundary register. The drawing is its store: each show reads the
// boundaries of the drawing, each apply writes the record into the polyline and draws the label.
#include "app/ui/pagina_tarvo.h"
#include "areas/divisas.h"
#include "platform/grade/modelo_grade.h"
#include "registros/registro.h"
#include "registros/ui/controlador_registro.h"

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class VisaoGrade;

// Columns of sgDivisas.
namespace ColunaDivisa
{
inline constexpr int Seq = 0;
inline constexpr int Tipo = 1;
inline constexpr int Nome = 2;
inline constexpr int Trecho = 3;
inline constexpr int Pavimento = 4;
inline constexpr int Lado = 5;
inline constexpr int Sentido = 6;
inline constexpr int Handle = 7;
inline constexpr int Agua = 8;
inline constexpr int Descricao = 9;
inline constexpr int Dominio = 10;
} // namespace ColunaDivisa
inline constexpr int kColunasDivisas = 11;

// The register: three shown columns, a row holding a record by its type.
DescricaoRegistro RegistroDivisas();
// The grid rows of the boundaries read from the drawing; one empty row when there is none.
void PreencheGradeDivisas(GradeTexto& grade, const tDivisas& divisas);

// The drawing side of the register; by default there is no drawing.
class RotinasDivisas
{
public:
    virtual ~RotinasDivisas() = default;
    virtual tDivisas LeDivisas() { return {}; }
    // The boundary data of a polyline; nullopt for one without.
    virtual std::optional<tDivisa> LeDivisa(const QString& /*handle*/) { return std::nullopt; }
    // The handle of the polyline the user picks; empty when none.
    virtual QString SelecionaPolilinha(const QString& /*mensagem*/) { return {}; }
    // The handle of a new polyline along the general perimeter between two vertices the user
    // picks; empty when the pick ended without one.
    virtual QString CriaPorInicioFim() { return {}; }
    // Writes the record; raises Erro when it cannot.
    virtual void Grava(const QString& /*handle*/, const DadosDivisa& /*dados*/) { }
    virtual void Apaga(const QString& /*handle*/, bool /*apagaPolilinha*/) { }
    virtual void Realca(const QString& /*handle*/) { }
    // Every boundary of the drawing highlighted, and back to colour and lineweight by layer.
    virtual void RealcaTodas() { }
    virtual void RetiraRealces() { }
    virtual void DesenhaTexto(const QString& /*handle*/, const DadosDivisa& /*dados*/) { }
};

inline const QString kMensagemPolilinhaDivisa = QStringLiteral("Selecione a polilinha da Divisas:");

class PaginaDivisas : public PaginaTarvo
{
    Q_OBJECT
public:
    PaginaDivisas(DialogosRegistro dialogos, QWidget* folha);
    ~PaginaDivisas() override;

    void defineRotinas(std::unique_ptr<RotinasDivisas> rotinas);
    GradeTexto& grade() { return m_modelo.grade(); }
    ControladorRegistro& controlador() { return *m_controlador; }
    // The fields as they stand.
    DadosDivisa dados() const;

    // Showing the register: the boundaries of the drawing read again.
    void MostraDivisas();
    // Handlers
    void tipoMudou();
    void descricaoLA3Mudou();
    void linhaSecaMudou(bool marcado);
    void criaPorPolilinha();
    void criaPorInicioFim();
    // Type to none (its change applied), name and stretch empty, every choice to none.
    void LimpaCampos();
    // The highlight of every boundary, on and off.
    void RealcaDivisas() { m_rotinas->RealcaTodas(); }
    void RetiraRealceDivisas() { m_rotinas->RetiraRealces(); }

private:
    void linhaEscolhida(int linha);
    void mostraCamposDaLinha(int linha);
    void recebePolilinha(const QString& handle);
    QString valida();
    void completaLinha(GradeTexto& g, int linha);
    void aplicado(int linha);
    void gradeAlterada();
    bool emEdicao() const { return m_registro->emEdicao(); }

    DialogosRegistro m_dialogos;
    std::unique_ptr<RotinasDivisas> m_rotinas;
    ModeloGrade m_modelo;
    VisaoGrade* m_visao;
    std::unique_ptr<Registro> m_registro;
    std::unique_ptr<ControladorRegistro> m_controlador;
    QGroupBox* m_grupo;
    QWidget* m_dados;
    QComboBox* m_tipo;
    QLabel* m_rotuloNome;
    QLineEdit* m_nome;
    QLabel* m_rotuloTrecho;
    QLineEdit* m_trecho;
    QComboBox* m_pavimento;
    QLabel* m_rotuloPavimento;
    QComboBox* m_lado;
    QLabel* m_rotuloLado;
    QComboBox* m_sentido;
    QLabel* m_rotuloSentido;
    QComboBox* m_la3;
    QLabel* m_rotuloLA3;
    QCheckBox* m_linhaSeca;
    QCheckBox* m_dominio;
    QLineEdit* m_handle;
    QPushButton* m_adicionar;
    QPushButton* m_editar;
    QPushButton* m_apagar;
    QPushButton* m_aplicar;
    QPushButton* m_cancelar;
    QPushButton* m_porPolilinha;
    QPushButton* m_porInicioFim;
    QCheckBox* m_realcar;
    QCheckBox* m_realcarTodas;
    QPushButton* m_botaoRealcarTodas;
    QString m_handleApagado; // the row's handle when "Apagar" was pressed
};

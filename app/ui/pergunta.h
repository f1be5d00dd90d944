#pragma once
// The program's own message and question boxes: one small dialog created for each call.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

// Answers of the boxes, as the system's message box gives them.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

class TfrmPergunta : public QDialog
{
    Q_OBJECT
public:
    enum class Tipo { Pergunta, Aviso, Mensagem };
    TfrmPergunta(Tipo tipo, const QString& titulo, const QString& texto, QWidget* pai = nullptr);

    bool resposta() const { return m_resposta; }

    QLabel* Image1 = nullptr; // question
    QLabel* Image2 = nullptr; // warning
    QLabel* Image3 = nullptr; // message
    QLabel* texto = nullptr;
    QPushButton* btnSim = nullptr;
    QPushButton* btnNao = nullptr;
    QPushButton* btnOK = nullptr;

public slots:
    void btnSimClick();
    void btnNaoClick();

private:
    bool m_resposta = false;
};

// 6 when the user answered "Sim", 7 otherwise (also when the box is closed without a button).
int PerguntaSimNao(const QString& titulo, const QString& texto);
void MostraMensagem(const QString& titulo, const QString& texto);
// As MostraMensagem, with the warning picture.
void MostraAviso(const QString& titulo, const QString& texto);

// Used by the document generators.
inline void AtribuiTexto(const QString& texto, QString& variavel)
{
    variavel = texto;
}

// The system's boxes some places use: "Salvar Projeto" with Yes, No and Cancel (6, 7 or 2), and a
// plain message with OK.
int PerguntaSimNaoCancela(const QString& titulo, const QString& texto);
void MostraMensagemSistema(const QString& titulo, const QString& texto);

// Tests answer the boxes without showing them: while set, every box calls it and returns its
// answer (ignored for messages).
enum class TipoCaixa { Pergunta, Mensagem, Aviso, PerguntaCancela, MensagemSistema };
using RespostaAutomatica = std::function<int(TipoCaixa, const QString& titulo, const QString& texto)>;
void DefineRespostaAutomatica(RespostaAutomatica resposta);

/*
 * Shows message and question boxes and returns the system's answer codes. While
 * DefineRespostaAutomatica holds a function, every box hands its kind, title and text to that
 * function instead of appearing. Otherwise the yes/no question, the message and the warning use
 * TfrmPergunta. That dialog holds all three pictures and all three buttons, and shows only those
 * of its kind. The question with Cancel and the system message use QMessageBox, and each answer is
 * mapped to IDYES, IDNO or IDCANCEL.
 */
#include "app/ui/pergunta.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace
{

// Empty until DefineRespostaAutomatica sets it; while it holds a function, no box reaches the
// screen.
RespostaAutomatica g_resposta;

// Every picture starts hidden; the constructor shows only the one that matches the dialog's kind.
QLabel* figura(QStyle::StandardPixmap padrao, QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setFixedSize(53, 72);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(pai->style()->standardIcon(padrao).pixmap(48, 48));
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->hide();
    return l;
}

int mostra(TfrmPergunta::Tipo tipo, TipoCaixa caixa, const QString& titulo, const QString& texto)
{
    if (g_resposta)
        return g_resposta(caixa, titulo, texto);
    // The dialog lives only for this call. Closing it without a button leaves m_resposta false,
    // which becomes IDNO.
    TfrmPergunta f(tipo, titulo, texto);
    f.exec();
    // Messages and warnings also return IDNO or IDYES here; their callers ignore it.
    return f.resposta() ? IDYES : IDNO;
}

} // namespace

TfrmPergunta::TfrmPergunta(Tipo tipo, const QString& titulo, const QString& mensagem, QWidget* pai)
    : QDialog(pai, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("TfrmPergunta"));
    setWindowTitle(titulo);
    setModal(true);

    Image1 = figura(QStyle::SP_MessageBoxQuestion, this);
    Image2 = figura(QStyle::SP_MessageBoxWarning, this);
    Image3 = figura(QStyle::SP_MessageBoxInformation, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Image3->setObjectName(QStringLiteral("Image3"));

    texto = new QLabel(mensagem, this);
    texto->setObjectName(QStringLiteral("texto"));
    texto->setWordWrap(true);
    texto->setMinimumSize(225, 72);
    texto->setTextInteractionFlags(Qt::TextSelectableByMouse);

    btnSim = new QPushButton(QStringLiteral("Sim"), this);
    btnNao = new QPushButton(QStringLiteral("Não"), this);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnSim->setObjectName(QStringLiteral("btnSim"));
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    connect(btnSim, &QPushButton::clicked, this, &TfrmPergunta::btnSimClick);
    // OK shares the yes slot, so a message closed with OK sets the answer to true; the callers of
    // messages never read it.
    connect(btnOK, &QPushButton::clicked, this, &TfrmPergunta::btnSimClick);
    connect(btnNao, &QPushButton::clicked, this, &TfrmPergunta::btnNaoClick);

    auto* figuras = new QVBoxLayout;
    figuras->addWidget(Image1);
    figuras->addWidget(Image2);
    figuras->addWidget(Image3);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(figuras);
    corpo->addWidget(texto, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSim);
    botoes->addWidget(btnOK);
    botoes->addWidget(btnNao);
    botoes->addStretch();
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(corpo);
    tudo->addLayout(botoes);
    // A fixed-size constraint makes the dialog take its layout's size hint, so the wrapped text
    // sets the height.
    tudo->setSizeConstraint(QLayout::SetFixedSize);

    const bool pergunta = tipo == Tipo::Pergunta;
    btnSim->setVisible(pergunta);
    btnNao->setVisible(pergunta);
    btnOK->setVisible(!pergunta);
    Image1->setVisible(pergunta);
    Image2->setVisible(tipo == Tipo::Aviso);
    Image3->setVisible(tipo == Tipo::Mensagem);
    (pergunta ? btnSim : btnOK)->setDefault(true);
}

void TfrmPergunta::btnSimClick()
{
    m_resposta = true;
    // close() hides the modal dialog, which ends exec() in mostra; the answer is then read through
    // resposta().
    close();
}

void TfrmPergunta::btnNaoClick()
{
    m_resposta = false;
    close();
}

int PerguntaSimNao(const QString& titulo, const QString& texto)
{
    // Any value other than IDYES becomes IDNO, including an automatic answer; for example, an
    // automatic 2 comes back as 7.
    return mostra(TfrmPergunta::Tipo::Pergunta, TipoCaixa::Pergunta, titulo, texto) == IDYES ? IDYES : IDNO;
}

void MostraMensagem(const QString& titulo, const QString& texto)
{
    mostra(TfrmPergunta::Tipo::Mensagem, TipoCaixa::Mensagem, titulo, texto);
}

void MostraAviso(const QString& titulo, const QString& texto)
{
    mostra(TfrmPergunta::Tipo::Aviso, TipoCaixa::Aviso, titulo, texto);
}

int PerguntaSimNaoCancela(const QString& titulo, const QString& texto)
{
    // The automatic answer is returned unchanged, so a test can give IDCANCEL here.
    if (g_resposta)
        return g_resposta(TipoCaixa::PerguntaCancela, titulo, texto);
    const auto r = QMessageBox::question(QApplication::activeWindow(), titulo, texto,
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // Any result other than Yes or No, such as Cancel or Escape, gives IDCANCEL.
    return r == QMessageBox::Yes ? IDYES : r == QMessageBox::No ? IDNO : IDCANCEL;
}

void MostraMensagemSistema(const QString& titulo, const QString& texto)
{
    if (g_resposta) {
        // The automatic function still runs for a plain message, but its value is dropped.
        g_resposta(TipoCaixa::MensagemSistema, titulo, texto);
        return;
    }
    QMessageBox::information(QApplication::activeWindow(), titulo, texto);
}

void DefineRespostaAutomatica(RespostaAutomatica resposta)
{
    // An empty function turns automatic answers off, because mostra tests it as a boolean.
    g_resposta = std::move(resposta);
}

#pragma once
// Errors raised by the logic; forms turn them into Portuguese message boxes.
#include <QString>
#include <stdexcept>

// A failure whose text is already the Portuguese message for the user.
class Erro : public std::runtime_error
{
public:
    explicit Erro(const QString& mensagem);
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Bad content or a failed read/write of a file; names the file and, when known, the line (1-based).
class ErroArquivo : public Erro
{
public:
    ErroArquivo(const QString& arquivo, int linha, const QString& problema);
    ErroArquivo(const QString& arquivo, const QString& problema);
    QString arquivo() const { return m_arquivo; }
    int linha() const { return m_linha; }
    QString problema() const { return m_problema; }
    // The same problem, now attributed to a file (readers of line lists do not know it).
    ErroArquivo noArquivo(const QString& arquivo) const;
    // A problem whose text already names the file: the message is that text as it stands.
    static ErroArquivo ComMensagemPropria(const QString& arquivo, int linha, const QString& mensagem);

private:
    struct MensagemPropria {
    };
    ErroArquivo(MensagemPropria, const QString& arquivo, int linha, const QString& mensagem);

    QString m_arquivo;
    int m_linha = 0;
    QString m_problema;
    bool m_mensagemPropria = false;
};

// A text that is not the number or code it should be.
class ErroConversao : public Erro
{
public:
    using Erro::Erro;
};

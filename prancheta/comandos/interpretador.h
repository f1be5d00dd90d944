#pragma once
// The command line of the CAD program: only the command forms the system sends are understood
// (MOVE and ROTATE of the last entity, BURST, DRAWORDER, the import routine c:impptogps);
// anything else is shown on the command line and changes nothing. Typed text is split into
// inputs at blanks and line ends (each one an Enter); an opening parenthesis starts an
// expression read whole. Strings are parsed, never evaluated.
#include "documento.h"
#include "expressao_lisp.h"

#include <QStringList>
#include <functional>
#include <memory>

class ComandoAtivo;

class Interpretador {
public:
    struct Ambiente {
        std::function<Documento*()> documento;  // the active document, nullptr when none
        bool expressTools = true;               // "burst" exists
        // (c:ostrimcst "file" altitude 3d): the survey-office export routine
        std::function<void(Interpretador&, const QList<ExpressaoLisp>&)> ostrimcst;
    };

    explicit Interpretador(Ambiente ambiente);
    ~Interpretador();

    void digita(const QString& texto);
    // A point picked for the pending prompt.
    void ponto(Ponto3 p);
    // Cancels the pending command (Esc).
    void cancela();
    bool aguardaEntrada() const { return m_comando != nullptr; }
    QString prompt() const;

    // The command line's history; mostra appends a line.
    const QStringList& linhas() const { return m_linhas; }
    void mostra(const QString& linha);

    // Inputs fed as one typed token each (the arguments of (command ...)).
    void entrada(const QString& token);

private:
    void avalia(const QString& expressao);
    void inicia(const QString& nome);
    void termina();
    Ambiente m_ambiente;
    QString m_buffer;
    std::unique_ptr<ComandoAtivo> m_comando;
    QStringList m_linhas;
};

// A point typed as "x,y" or "x,y,z" ('.' decimals); nullopt otherwise.
std::optional<Ponto3> LePontoDigitado(const QString& texto);

#pragma once
// The command line of the CAD program. The commands and functions come from the registry
// (registro_comandos.h): from clients only the forms the system sends are understood (MOVE and
// ROTATE of the last entity, BURST, DRAWORDER, the routines c:impptogps and c:ostrimcst);
// anything else is shown on the command line and changes nothing. The user's command line also
// has the user's own commands. Typed text is split into inputs at blanks and line ends (each one
// an Enter); an opening parenthesis starts an expression read whole. Strings are parsed, never
// evaluated.
#include "prancheta/comandos/expressao_lisp.h"
#include "prancheta/engine/documento.h"

#include <QStringList>
#include <functional>
#include <memory>

class ComandoAtivo;
struct DefinicaoComando;

class Interpretador
{
public:
    struct Ambiente {
        std::function<Documento*()> documento; // the active document, nullptr when none
        bool expressTools = true; // "burst" exists
        // The user's file and view commands, served by the program; they raise Erro.
        std::function<void(const QString& caminho)> abre;
        std::function<void(Documento&, const QString& caminho)> grava; // empty path: where it was read
        // ZOOM: "E" extents, "W" window a–b, "C" centre a with height `altura`, "F" by a factor.
        std::function<void(const QString& opcao, Ponto3 a, Ponto3 b, double altura)> zoom;
    };

    explicit Interpretador(Ambiente ambiente);
    ~Interpretador();

    // Text typed on the command line. A line longer than kMaiorLinhaComando or an expression
    // nested deeper than kMaiorProfundidadeExpressao is refused whole, with the reason shown.
    void digita(const QString& texto);
    // Text a client sends (SendCommand): as digita, and raises Erro when it is refused whole.
    void envia(const QString& texto);
    // Typed by the user on the command line: the user's own commands (LINE, PLINE, ERASE, U,
    // ZOOM, OPEN, SAVE, SAVEAS, the snap toggle) exist besides the forms clients send.
    void digitaUsuario(const QString& texto);
    // A point picked for the pending prompt.
    void ponto(Ponto3 p);
    // Entities picked on screen for the pending command's selection.
    void seleciona(const QVector<Handle>& handles);
    // Cancels the pending command (Esc).
    void cancela();
    bool pedeSelecao() const;
    std::optional<Ponto3> pontoBase() const;
    const Ambiente& ambiente() const { return m_ambiente; }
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
    void executa(const DefinicaoComando& d, Documento* ativo, const std::vector<ExpressaoLisp>& argumentos);
    void recusa(const QString& motivo);
    Documento* ativo() const;
    void termina();
    // Gives the pending command an input; ends it when it has finished or failed.
    void passa(const std::function<bool(ComandoAtivo&)>& f);
    Ambiente m_ambiente;
    QString m_buffer; // text typed but not read yet: an open expression or a token
    bool m_descarta = false; // a cancel while reading drops the rest of the text
    std::unique_ptr<ComandoAtivo> m_comando;
    QStringList m_linhas;
    bool m_usuario = false;
    QString m_recusa; // why the text being sent was refused
};

// A point typed as "x,y" or "x,y,z" ('.' decimals); nullopt otherwise.
std::optional<Ponto3> LePontoDigitado(const QString& texto);

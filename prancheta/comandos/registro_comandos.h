#pragma once
// Every command and command-language function of the program in one registry: its names, who
// may run it and its handler. Each family of commands adds its entries from a file of its own
// (comandos_edicao.cpp, comandos_desenho.cpp, ...), and the interpreter only looks them up.
#include "prancheta/comandos/interpretador.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class ComandoAtivo;

// What a handler gets: the interpreter, the program's services, the active drawing and, for a
// function, its arguments.
struct ContextoComando {
    Interpretador& interpretador;
    const Interpretador::Ambiente& ambiente;
    Documento* ativo; // null when no drawing is open
    const std::vector<ExpressaoLisp>& argumentos; // empty for a command

    // The active drawing; raises Erro "Nenhum desenho aberto." when there is none.
    Documento& desenho() const;
    void mostra(const QString& linha) const { interpretador.mostra(linha); }
};

enum class FormaComando {
    Comando, // a word typed or sent on the command line: "_.move"
    Funcao, // the head of an expression: (c:impptogps "arquivo" "1")
};

enum class QuemExecuta {
    Cliente, // a client (SendCommand) and the user
    Usuario, // only the user, on the window's command line
};

struct DefinicaoComando {
    FormaComando forma = FormaComando::Comando;
    // The name, then its aliases: commands in upper case, functions in lower case.
    QStringList nomes;
    QuemExecuta quem = QuemExecuta::Usuario;
    // A command runs with no drawing open (OPEN); otherwise "Nenhum desenho aberto." answers.
    // Functions check for themselves, after their arguments.
    bool semDesenho = false;
    // Whether the command exists in this configuration (BURST only with the Express menu).
    std::function<bool(const Interpretador::Ambiente&)> existe;
    // Starts the command: returns it when it waits for inputs, null when it has finished. An Erro
    // raised here is shown on the command line.
    std::function<std::unique_ptr<ComandoAtivo>(ContextoComando&)> trata;
};

class RegistroComandos
{
public:
    // Raises Erro when a name is already taken by the same form.
    void adiciona(DefinicaoComando d);
    // The entry a client (usuario false) or the user may run, by any of its names; null when
    // there is none. `nome`: a command without its prefixes in upper case, a function in lower case.
    const DefinicaoComando* procura(
        FormaComando forma, const QString& nome, bool usuario, const Interpretador::Ambiente& a) const;
    const std::vector<DefinicaoComando>& definicoes() const { return m_definicoes; }

    // The program's registry: every family below.
    static const RegistroComandos& Padrao();

private:
    std::vector<DefinicaoComando> m_definicoes;
    QHash<QString, size_t> m_porNome; // "C:MOVE" / "F:c:impptogps" → index
};

// The families, each in its own file.
void ComandosEdicao(RegistroComandos& r); // MOVE, ROTATE, DRAWORDER, BURST, ERASE, U
void ComandosDesenho(RegistroComandos& r); // LINE, PLINE, the node-snap toggle
void ComandosVista(RegistroComandos& r); // ZOOM
void ComandosArquivo(RegistroComandos& r); // OPEN, SAVE, SAVEAS
void ComandosLinguagem(RegistroComandos& r); // (command ...)
void ComandosImportacao(RegistroComandos& r); // (c:impptogps ...)
void ComandosExportacao(RegistroComandos& r); // (c:ostrimcst ...)

// What OPEN and SAVE/SAVEAS do, for the commands and the window's menu alike. Both raise Erro
// when the program offers no such service; GravaDesenho saves under the drawing's own path when
// `caminho` is empty, adds ".dxf" to a name without an extension, refuses any other extension and
// reports the file written on the command line.
void AbreDesenho(const Interpretador::Ambiente& a, const QString& caminho);
void GravaDesenho(Interpretador& i, const Interpretador::Ambiente& a, Documento& d, QString caminho);
// What (c:impptogps) does, for the command and the menu: the points of the file `caminho` become
// vertices of `d` (in 3D when `tresD`) and their count is reported on the command line.
void ImportaArquivoPontos(Interpretador& i, Documento& d, const QString& caminho, bool tresD);

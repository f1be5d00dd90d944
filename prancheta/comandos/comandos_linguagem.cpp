/*
 * Runs the LISP (command ...) form by feeding each argument to the interpreter as one typed input,
 * in order.
 */
#include "prancheta/comandos/comando_ativo.h"

namespace
{

// (command "_.move" "_l" "" "0,0"): each argument is one input typed on the command line.
std::unique_ptr<ComandoAtivo> Command(ContextoComando& c)
{
    for (const ExpressaoLisp& a : c.argumentos) {
        // A list or symbol argument stops the form and cancels the interpreter's command. Inputs
        // already fed are not taken back.
        if (a.tipo == ExpressaoLisp::Tipo::Lista || a.tipo == ExpressaoLisp::Tipo::Simbolo) {
            c.mostra(QStringLiteral("Argumento não suportado em (command ...)."));
            c.interpretador.cancela();
            return nullptr;
        }
        // For a number this passes the original text kept by the reader, so 0 arrives as "0".
        c.interpretador.entrada(a.texto);
    }
    return nullptr;
}

} // namespace

void ComandosLinguagem(RegistroComandos& r)
{
    r.adiciona({.forma = FormaComando::Funcao,
        .nomes = {"command"},
        .quem = QuemExecuta::Cliente,
        .semDesenho = true,
        .trata = Command});
}

#pragma once
// Reads the small set of LISP expressions the system sends on the command line. Nothing is
// evaluated: an expression becomes a tree of symbols, strings and numbers.
#include <QList>
#include <QString>
#include <variant>

struct ExpressaoLisp {
    enum class Tipo { Simbolo, Texto, Numero, Lista };
    Tipo tipo = Tipo::Lista;
    QString texto; // symbol (lower case) or string value
    double numero = 0;
    QList<ExpressaoLisp> itens;
};

// Length of the balanced expression at the start of `texto` (strings and their escapes
// respected), or -1 when it is not closed yet.
qsizetype FimExpressao(const QString& texto);
// Parses one expression; raises Erro on a malformed one. Strings take the escapes \\ \" \n \r
// \t \e.
ExpressaoLisp LeExpressao(const QString& texto);

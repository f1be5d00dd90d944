#pragma once
// Reads the small set of LISP expressions the system sends on the command line. Nothing is
// evaluated: an expression becomes a tree of symbols, strings and numbers.
#include "common/erros.h"

#include <QString>
#include <vector>

// The longest text taken as one command line and the deepest nesting of parentheses read; the
// system's own lines are a few hundred characters long and two levels deep.
constexpr qsizetype kMaiorLinhaComando = 64 * 1024;
constexpr int kMaiorProfundidadeExpressao = 64;

struct ExpressaoLisp {
    enum class Tipo { Simbolo, Texto, Numero, Lista };
    Tipo tipo = Tipo::Lista;
    QString texto; // symbol (lower case) or string value
    double numero = 0;
    std::vector<ExpressaoLisp> itens;

    ExpressaoLisp() = default;
    ExpressaoLisp(const ExpressaoLisp&) = default;
    ExpressaoLisp(ExpressaoLisp&&) noexcept = default;
    ExpressaoLisp& operator=(const ExpressaoLisp&) = default;
    ExpressaoLisp& operator=(ExpressaoLisp&&) noexcept = default;
    // Frees the tree without recursion, whatever its depth.
    ~ExpressaoLisp();
};

// An expression refused for its size (too long or nested too deep), not for its form.
class ErroLimiteExpressao : public Erro
{
public:
    using Erro::Erro;
};

// Length of the balanced expression at the start of `texto` (strings and their escapes
// respected), or -1 when it is not closed yet.
qsizetype FimExpressao(QStringView texto);
// Parses one expression; raises Erro on a malformed one. Strings take the escapes \\ \" \n \r
// \t \e.
ExpressaoLisp LeExpressao(const QString& texto);

/*
 * Splits typed text into tokens and parenthesised expressions, looks each one up in the default
 * command registry, and keeps at most one pending ComandoAtivo that receives the later tokens,
 * points and selections. digita keeps unread text in m_buffer between calls. entrada starts a
 * command when none is pending, and otherwise hands the token to the command through passa, which
 * ends the command when it reports it has finished or raises Erro. recusa and cancela set
 * m_descarta so that the digita loop drops the rest of its text, and envia turns a refusal into a
 * raised Erro. Every message reaches the history through mostra.
 */
#include "prancheta/comandos/interpretador.h"

#include "common/erros.h"
#include "common/formatacao.h"
#include "prancheta/comandos/comando_ativo.h"
#include "prancheta/comandos/registro_comandos.h"

#include <utility>

// Splits at commas only, and a missing z is 0: "3,4" gives {3,4,0}. "3" or "1,2,3,4" gives
// nullopt, and so does any part that LeReal rejects.
std::optional<Ponto3> LePontoDigitado(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char(','));
    if (partes.size() < 2 || partes.size() > 3)
        return std::nullopt;
    double v[3] = {0, 0, 0};
    for (int i = 0; i < partes.size(); ++i) {
        const std::optional<double> x = LeReal(partes[i]);
        if (!x)
            return std::nullopt;
        v[i] = *x;
    }
    return Ponto3 {v[0], v[1], v[2]};
}

Interpretador::Interpretador(Ambiente ambiente)
    : m_ambiente(std::move(ambiente))
{
}
Interpretador::~Interpretador() = default;

void Interpretador::mostra(const QString& linha)
{
    m_linhas.append(linha);
}

QString Interpretador::prompt() const
{
    return m_comando ? m_comando->prompt() : QStringLiteral("Comando:");
}

void Interpretador::termina()
{
    m_comando.reset();
}

Documento* Interpretador::ativo() const
{
    // Ambiente::documento may be an empty std::function, and calling one would throw, so it is
    // tested first.
    return m_ambiente.documento ? m_ambiente.documento() : nullptr;
}

void Interpretador::inicia(const QString& token)
{
    Documento* d = ativo();
    // The lookup comes before the drawing check so that a command marked semDesenho can run with
    // no document. With no drawing open, an unknown name answers "Nenhum desenho aberto." rather
    // than "Comando desconhecido".
    const DefinicaoComando* def
        = RegistroComandos::Padrao().procura(FormaComando::Comando, NomeComando(token), m_usuario, m_ambiente);
    if (!d && !(def && def->semDesenho)) {
        mostra(QStringLiteral("Nenhum desenho aberto."));
        return;
    }
    if (!def) {
        mostra(QStringLiteral("Comando desconhecido \"%1\".").arg(token));
        return;
    }
    executa(*def, d, {});
}

void Interpretador::executa(const DefinicaoComando& def, Documento* ativo, const std::vector<ExpressaoLisp>& argumentos)
{
    // The context refers to this interpreter, the environment and the arguments, which all outlive
    // the call to trata.
    ContextoComando c {*this, m_ambiente, ativo, argumentos};
    std::unique_ptr<ComandoAtivo> comando;
    try {
        comando = def.trata(c);
    } catch (const Erro& e) {
        mostra(e.mensagem());
        return;
    }
    if (!comando)
        return; // finished at once (a function may have started a command of its own)
    m_comando = std::move(comando);
    mostra(m_comando->prompt());
}

void Interpretador::entrada(const QString& token)
{
    // With nothing pending, a blank token (two separators in a row) is ignored and any other token
    // names a command.
    if (!m_comando) {
        if (!token.trimmed().isEmpty())
            inicia(token.trimmed());
        return;
    }
    // With a command pending, even an empty token is passed on, as a bare Enter.
    passa([&token](ComandoAtivo& c) { return c.entrada(token); });
}

void Interpretador::passa(const std::function<bool(ComandoAtivo&)>& f)
{
    if (!m_comando)
        return;
    try {
        // f returns true when the command has finished. m_comando is tested again because the
        // input itself may have ended the command, for example through a cancel.
        if (f(*m_comando))
            termina();
        else if (m_comando)
            mostra(m_comando->prompt());
    } catch (const Erro& e) {
        mostra(e.mensagem());
        // A failing input shows its message and ends the command, so nothing stays pending in a
        // broken state.
        termina();
    }
}

void Interpretador::ponto(Ponto3 p)
{
    passa([p](ComandoAtivo& c) { return c.ponto(p); });
}

void Interpretador::seleciona(const QVector<Handle>& handles)
{
    passa([&handles](ComandoAtivo& c) { return c.selecao(handles); });
}

bool Interpretador::pedeSelecao() const
{
    return m_comando && m_comando->pedeSelecao();
}

std::optional<Ponto3> Interpretador::pontoBase() const
{
    return m_comando ? m_comando->pontoBase() : std::nullopt;
}

void Interpretador::cancela()
{
    if (m_comando)
        mostra(QStringLiteral("*Cancelado*"));
    termina();
    m_buffer.clear();
    // Tells a digita loop that is still running (a cancel raised from inside an input) to stop.
    // digita clears the flag when it starts.
    m_descarta = true;
}

void Interpretador::digitaUsuario(const QString& texto)
{
    // procura reads m_usuario, through inicia and avalia, to allow Usuario-only entries. It is
    // true only for the length of this call, so envia and direct calls see only client commands.
    m_usuario = true;
    digita(texto);
    m_usuario = false;
}

void Interpretador::envia(const QString& texto)
{
    // Cleared first so that a refusal left over from an earlier digitaUsuario does not raise here.
    m_recusa.clear();
    digita(texto);
    if (!m_recusa.isEmpty())
        throw Erro(std::exchange(m_recusa, QString()));
}

void Interpretador::recusa(const QString& motivo)
{
    // Dropping the buffer means a refused overlong line is not kept and grown on the next call.
    m_buffer.clear();
    m_descarta = true;
    m_recusa = motivo;
    mostra(QStringLiteral("Erro: %1").arg(motivo));
}

void Interpretador::digita(const QString& texto)
{
    // read by position, the text kept once at the end: a long text costs no copy per input
    const QString t = std::exchange(m_buffer, QString()) + texto;
    const auto branco = [&t](qsizetype i) {
        return t[i] == QLatin1Char(' ') || t[i] == QLatin1Char('\r') || t[i] == QLatin1Char('\n');
    };
    const auto longa
        = [] { return QStringLiteral("Linha de comando com mais de %1 caracteres.").arg(kMaiorLinhaComando); };
    // Cleared so that a cancel from an earlier call does not stop this one.
    m_descarta = false;
    qsizetype i = 0;
    while (i < t.size()) {
        if (t[i] == QLatin1Char('(')) {
            // FimExpressao sees at most kMaiorLinhaComando + 1 characters, so the length is
            // checked without scanning the whole text. A negative result means the expression is
            // not closed inside that window. An open expression is refused only when the text left
            // is already longer than the limit. A closed one is refused when it ends past the
            // limit, so an expression of exactly kMaiorLinhaComando characters is read.
            const qsizetype fim = FimExpressao(QStringView(t).mid(i, kMaiorLinhaComando + 1));
            if (fim < 0 ? t.size() - i > kMaiorLinhaComando : fim > kMaiorLinhaComando)
                return recusa(longa());
            if (fim < 0)
                break; // waits for the rest
            const QString expressao = t.mid(i, fim);
            i += fim;
            // One blank after the closing parenthesis is taken as its separator, not as an extra
            // empty Enter.
            if (i < t.size() && branco(i))
                ++i;
            avalia(expressao);
        } else {
            qsizetype sep = i;
            // The scan stops one character past the limit so that the test below can tell a token
            // that is too long.
            while (sep < t.size() && sep - i <= kMaiorLinhaComando && !branco(sep))
                ++sep;
            if (sep - i > kMaiorLinhaComando)
                return recusa(longa());
            // Text that ends without a blank keeps its last token in m_buffer until its separator
            // arrives in a later call.
            if (sep == t.size())
                break; // a token still being typed
            const QString token = t.mid(i, sep - i);
            // CR LF counts as one Enter, and so does a lone CR, LF or space.
            const bool crlf = t[sep] == QLatin1Char('\r') && sep + 1 < t.size() && t[sep + 1] == QLatin1Char('\n');
            i = sep + (crlf ? 2 : 1);
            entrada(token);
        }
        if (m_descarta)
            return; // cancelled: the rest of the text goes too
    }
    // The unread tail, such as an open expression or a partial token, waits for the next call.
    m_buffer = t.mid(i);
}

void Interpretador::avalia(const QString& texto)
{
    // The expression is echoed in the history before it is read.
    mostra(texto);
    ExpressaoLisp e;
    try {
        e = LeExpressao(texto);
    } catch (const ErroLimiteExpressao& erro) {
        recusa(erro.mensagem());
        return;
    } catch (const Erro& erro) {
        mostra(QStringLiteral("Erro: %1").arg(erro.mensagem()));
        return;
    }
    // Only the form (symbol args...) is run. An atom, an empty list or a list whose head is not a
    // symbol is reported.
    if (e.tipo != ExpressaoLisp::Tipo::Lista || e.itens.empty() || e.itens[0].tipo != ExpressaoLisp::Tipo::Simbolo) {
        mostra(QStringLiteral("Expressão não suportada."));
        return;
    }
    const QString funcao = e.itens[0].texto;
    const DefinicaoComando* def
        = RegistroComandos::Padrao().procura(FormaComando::Funcao, funcao, m_usuario, m_ambiente);
    if (!def) {
        mostra(QStringLiteral("Função não suportada: %1").arg(funcao));
        return;
    }
    // The arguments are moved out of e without the head symbol.
    const std::vector<ExpressaoLisp> argumentos(
        std::make_move_iterator(e.itens.begin() + 1), std::make_move_iterator(e.itens.end()));
    // The drawing is not checked here: a function gets the active document, which may be null, and
    // checks it itself.
    executa(*def, ativo(), argumentos);
}

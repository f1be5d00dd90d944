#include "prancheta/comandos/interpretador.h"

#include "common/arquivo_pontos.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/pastas.h"
#include "prancheta/comandos/comandos_desenho.h"
#include "prancheta/comandos/importa_pontos.h"
#include "prancheta/engine/transformacoes.h"

#include <QtMath>
#include <cmath>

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

#include "prancheta/comandos/comando_ativo.h"

namespace
{

class ComandoMove : public ComandoAtivo
{
public:
    using ComandoAtivo::ComandoAtivo;
    bool pedeSelecao() const override { return m_etapa == 0; }
    std::optional<Ponto3> pontoBase() const override { return m_etapa == 2 ? std::optional(m_base) : std::nullopt; }
    QString prompt() const override
    {
        switch (m_etapa) {
        case 0:
            return QStringLiteral("Selecione objetos:");
        case 1:
            return QStringLiteral("Especifique o ponto base:");
        default:
            return QStringLiteral("Especifique o segundo ponto:");
        }
    }
    bool entrada(const QString& token) override
    {
        if (bool termina = false; emSelecao(token, m_etapa, termina))
            return termina;
        const std::optional<Ponto3> p = LePontoDigitado(token);
        if (!p) {
            m_i.mostra(QStringLiteral("Ponto inválido: \"%1\".").arg(token));
            return false;
        }
        return ponto(*p);
    }
    bool ponto(Ponto3 p) override
    {
        if (m_etapa == 0)
            return false;
        if (m_etapa == 1) {
            m_base = p;
            m_etapa = 2;
            return false;
        }
        const Ponto3 d = p - m_base;
        m_d.iniciaMarca();
        for (Handle h : m_selecao)
            if (m_d.entidade(h))
                m_d.altera(h, [d](Entidade& e) { MoveEntidade(e, d); });
        m_d.terminaMarca();
        return true;
    }

private:
    int m_etapa = 0;
    Ponto3 m_base;
};

class ComandoRotate : public ComandoAtivo
{
public:
    using ComandoAtivo::ComandoAtivo;
    bool pedeSelecao() const override { return m_etapa == 0; }
    std::optional<Ponto3> pontoBase() const override { return m_etapa == 2 ? std::optional(m_base) : std::nullopt; }
    QString prompt() const override
    {
        switch (m_etapa) {
        case 0:
            return QStringLiteral("Selecione objetos:");
        case 1:
            return QStringLiteral("Especifique o ponto base:");
        case 2:
            return QStringLiteral("Especifique o ângulo de rotação ou [Referência]:");
        case 3:
            return QStringLiteral("Especifique o ângulo de referência:");
        case 4:
            return QStringLiteral("Especifique o segundo ponto:");
        default:
            return QStringLiteral("Especifique o novo ângulo:");
        }
    }
    bool entrada(const QString& token) override
    {
        if (bool termina = false; emSelecao(token, m_etapa, termina))
            return termina;
        if (m_etapa == 2
            && (NomeComando(token) == QLatin1String("R") || NomeComando(token) == QLatin1String("REFERENCE"))) {
            m_etapa = 3;
            return false;
        }
        if (const std::optional<Ponto3> p = LePontoDigitado(token))
            return ponto(*p);
        const std::optional<double> graus = LeReal(token);
        if (graus && (m_etapa == 2 || m_etapa == 3 || m_etapa == 5)) {
            const double a = qDegreesToRadians(*graus);
            if (m_etapa == 3) {
                m_referencia = a;
                m_etapa = 5;
                return false;
            }
            return gira(m_etapa == 5 ? a - m_referencia : a);
        }
        m_i.mostra(QStringLiteral("Entrada inválida: \"%1\".").arg(token));
        return false;
    }
    bool ponto(Ponto3 p) override
    {
        switch (m_etapa) {
        case 1:
            m_base = p;
            m_etapa = 2;
            return false;
        case 2:
            return gira(std::atan2(p.y - m_base.y, p.x - m_base.x));
        case 3:
            m_ref1 = p;
            m_etapa = 4;
            return false;
        case 4:
            m_referencia = std::atan2(p.y - m_ref1.y, p.x - m_ref1.x);
            m_etapa = 5;
            return false;
        case 5:
            return gira(std::atan2(p.y - m_base.y, p.x - m_base.x) - m_referencia);
        default:
            return false;
        }
    }

private:
    bool gira(double angulo)
    {
        m_d.iniciaMarca();
        for (Handle h : m_selecao)
            if (m_d.entidade(h))
                m_d.altera(h, [&](Entidade& e) { GiraEntidade(e, m_base, angulo); });
        m_d.terminaMarca();
        return true;
    }
    int m_etapa = 0;
    Ponto3 m_base, m_ref1;
    double m_referencia = 0;
};

class ComandoBurst : public ComandoAtivo
{
public:
    using ComandoAtivo::ComandoAtivo;
    bool pedeSelecao() const override { return true; }
    QString prompt() const override { return QStringLiteral("Selecione objetos:"); }
    bool entrada(const QString& token) override
    {
        bool fim = false;
        seleciona(token, fim);
        if (!fim)
            return false;
        m_d.iniciaMarca();
        for (Handle h : m_selecao) {
            const Entidade* e = m_d.entidade(h);
            if (e && e->tipo == TipoEntidade::Insercao)
                ExplodeInsercao(m_d, h);
        }
        m_d.terminaMarca();
        return true;
    }
    bool ponto(Ponto3) override { return false; }
};

class ComandoDrawOrder : public ComandoAtivo
{
public:
    using ComandoAtivo::ComandoAtivo;
    bool pedeSelecao() const override { return m_etapa == 0; }
    QString prompt() const override
    {
        return m_etapa == 0 ? QStringLiteral("Selecione objetos:")
                            : QStringLiteral("Opção [Acima/aBaixo/Frente/Trás]:");
    }
    bool entrada(const QString& token) override
    {
        if (bool termina = false; emSelecao(token, m_etapa, termina))
            return termina;
        const QString opcao = NomeComando(token);
        const bool tras = opcao == QLatin1String("BACK") || opcao == QLatin1String("B");
        const bool frente = opcao == QLatin1String("FRONT") || opcao == QLatin1String("F");
        if (!tras && !frente) {
            m_i.mostra(QStringLiteral("Opção não suportada: \"%1\".").arg(token));
            return true;
        }
        m_d.iniciaMarca();
        for (Handle h : m_selecao)
            if (m_d.entidade(h))
                tras ? m_d.paraTras(h) : m_d.paraFrente(h);
        m_d.terminaMarca();
        return true;
    }
    bool ponto(Ponto3) override { return false; }

private:
    int m_etapa = 0;
};

} // namespace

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

void Interpretador::inicia(const QString& token)
{
    Documento* d = m_ambiente.documento ? m_ambiente.documento() : nullptr;
    const QString nome = NomeComando(token);
    if (!d && m_usuario && (nome == QLatin1String("OPEN") || nome == QLatin1String("ABRIR"))) {
        m_comando = CriaComandoAbrir(*this, m_ambiente);
        mostra(m_comando->prompt());
        return;
    }
    if (!d) {
        mostra(QStringLiteral("Nenhum desenho aberto."));
        return;
    }
    if (nome == QLatin1String("MOVE") || nome == QLatin1String("M"))
        m_comando = std::make_unique<ComandoMove>(*this, *d);
    else if (nome == QLatin1String("ROTATE") || nome == QLatin1String("RO"))
        m_comando = std::make_unique<ComandoRotate>(*this, *d);
    else if (nome == QLatin1String("DRAWORDER") || nome == QLatin1String("DR"))
        m_comando = std::make_unique<ComandoDrawOrder>(*this, *d);
    else if (nome == QLatin1String("BURST") && m_ambiente.expressTools)
        m_comando = std::make_unique<ComandoBurst>(*this, *d);
    else if (auto c = m_usuario ? CriaComandoDesenho(nome, *this, *d, m_ambiente) : nullptr)
        m_comando = std::move(c);
    else if (m_usuario && ComandoImediato(nome, *this, *d, m_ambiente))
        return;
    else {
        mostra(QStringLiteral("Comando desconhecido \"%1\".").arg(token));
        return;
    }
    mostra(m_comando->prompt());
}

void Interpretador::entrada(const QString& token)
{
    if (!m_comando) {
        if (!token.trimmed().isEmpty())
            inicia(token.trimmed());
        return;
    }
    passa([&token](ComandoAtivo& c) { return c.entrada(token); });
}

void Interpretador::passa(const std::function<bool(ComandoAtivo&)>& f)
{
    if (!m_comando)
        return;
    try {
        if (f(*m_comando))
            termina();
        else if (m_comando)
            mostra(m_comando->prompt());
    } catch (const Erro& e) {
        mostra(e.mensagem());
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
}

void Interpretador::digitaUsuario(const QString& texto)
{
    m_usuario = true;
    digita(texto);
    m_usuario = false;
}

void Interpretador::digita(const QString& texto)
{
    m_buffer += texto;
    while (!m_buffer.isEmpty()) {
        if (m_buffer.startsWith(QLatin1Char('('))) {
            const qsizetype fim = FimExpressao(m_buffer);
            if (fim < 0)
                return; // waits for the rest
            const QString expressao = m_buffer.left(fim);
            m_buffer.remove(0, fim);
            if (!m_buffer.isEmpty()
                && (m_buffer[0] == QLatin1Char(' ') || m_buffer[0] == QLatin1Char('\r')
                    || m_buffer[0] == QLatin1Char('\n')))
                m_buffer.remove(0, 1);
            avalia(expressao);
            continue;
        }
        qsizetype sep = -1;
        for (qsizetype i = 0; i < m_buffer.size(); ++i)
            if (m_buffer[i] == QLatin1Char(' ') || m_buffer[i] == QLatin1Char('\r')
                || m_buffer[i] == QLatin1Char('\n')) {
                sep = i;
                break;
            }
        if (sep < 0)
            return; // a token still being typed
        const QString token = m_buffer.left(sep);
        const bool crlf
            = m_buffer[sep] == QLatin1Char('\r') && sep + 1 < m_buffer.size() && m_buffer[sep + 1] == QLatin1Char('\n');
        m_buffer.remove(0, sep + (crlf ? 2 : 1));
        entrada(token);
    }
}

void Interpretador::avalia(const QString& texto)
{
    mostra(texto);
    ExpressaoLisp e;
    try {
        e = LeExpressao(texto);
    } catch (const Erro& erro) {
        mostra(QStringLiteral("Erro: %1").arg(erro.mensagem()));
        return;
    }
    if (e.tipo != ExpressaoLisp::Tipo::Lista || e.itens.isEmpty() || e.itens[0].tipo != ExpressaoLisp::Tipo::Simbolo) {
        mostra(QStringLiteral("Expressão não suportada."));
        return;
    }
    const QString funcao = e.itens[0].texto;
    const QList<ExpressaoLisp> args = e.itens.mid(1);
    if (funcao == QLatin1String("command")) {
        for (const ExpressaoLisp& a : args) {
            if (a.tipo == ExpressaoLisp::Tipo::Lista || a.tipo == ExpressaoLisp::Tipo::Simbolo) {
                mostra(QStringLiteral("Argumento não suportado em (command ...)."));
                cancela();
                return;
            }
            entrada(a.texto);
        }
        return;
    }
    if (funcao == QLatin1String("c:impptogps")) {
        if (args.size() != 2 || args[0].tipo != ExpressaoLisp::Tipo::Texto
            || args[1].tipo != ExpressaoLisp::Tipo::Texto) {
            mostra(QStringLiteral("Uso: (c:impptogps \"arquivo\" \"0|1\")"));
            return;
        }
        Documento* d = m_ambiente.documento ? m_ambiente.documento() : nullptr;
        if (!d) {
            mostra(QStringLiteral("Nenhum desenho aberto."));
            return;
        }
        try {
            const QString caminho = CaminhoDeArgumento(args[0].texto);
            const int n = ImportaPontos(*d, LeArquivoPontos(caminho), args[1].texto.trimmed() == QLatin1String("1"));
            mostra(QStringLiteral("%1 ponto(s) importado(s).").arg(n));
        } catch (const Erro& erro) {
            mostra(erro.mensagem());
        }
        return;
    }
    if (funcao == QLatin1String("c:ostrimcst")) {
        if (m_ambiente.ostrimcst)
            m_ambiente.ostrimcst(*this, args);
        else
            mostra(QStringLiteral("A rotina c:ostrimcst não está disponível nesta versão."));
        return;
    }
    mostra(QStringLiteral("Função não suportada: %1").arg(funcao));
}

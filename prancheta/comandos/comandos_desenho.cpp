#include "prancheta/comandos/comandos_desenho.h"

#include "common/erros.h"
#include "common/formatacao.h"

namespace
{

bool Opcao(const QString& token, std::initializer_list<const char*> nomes)
{
    const QString t = NomeComando(token);
    for (const char* n : nomes)
        if (t == QLatin1String(n))
            return true;
    return false;
}

// LINE and PLINE: points picked or typed, Desfazer takes the last back, Fechar closes.
class ComandoTraco : public ComandoAtivo
{
public:
    ComandoTraco(Interpretador& i, Documento& d, bool polilinha)
        : ComandoAtivo(i, d)
        , m_polilinha(polilinha)
    {
    }
    ~ComandoTraco() override
    {
        if (m_marca)
            m_d.terminaMarca();
    }
    QString prompt() const override
    {
        if (m_pontos.isEmpty())
            return m_polilinha ? QStringLiteral("Especifique o ponto inicial:")
                               : QStringLiteral("Especifique o primeiro ponto:");
        if (m_pontos.size() < (m_polilinha ? 3 : 3))
            return QStringLiteral("Especifique o próximo ponto ou [Desfazer]:");
        return QStringLiteral("Especifique o próximo ponto ou [Fechar/Desfazer]:");
    }
    std::optional<Ponto3> pontoBase() const override
    {
        return m_pontos.isEmpty() ? std::nullopt : std::optional(m_pontos.back());
    }
    bool entrada(const QString& token) override
    {
        if (token.trimmed().isEmpty())
            return conclui(false);
        if (Opcao(token, {"F", "FECHAR", "C", "CLOSE"})) {
            if (m_pontos.size() < 3) {
                m_i.mostra(QStringLiteral("São necessários ao menos três pontos para fechar."));
                return false;
            }
            if (!m_polilinha)
                adicionaLinha(m_pontos.back(), m_pontos.front());
            return conclui(true);
        }
        if (Opcao(token, {"D", "DESFAZER", "U", "UNDO"})) {
            if (m_pontos.isEmpty())
                return false;
            m_pontos.removeLast();
            if (!m_polilinha && !m_linhas.isEmpty())
                m_d.apaga(m_linhas.takeLast());
            return false;
        }
        const std::optional<Ponto3> p = LePontoDigitado(token.trimmed());
        if (!p) {
            m_i.mostra(QStringLiteral("Ponto inválido: \"%1\". Digite x,y ou x,y,z.").arg(token.trimmed()));
            return false;
        }
        return ponto(*p);
    }
    bool ponto(Ponto3 p) override
    {
        if (!m_polilinha && !m_pontos.isEmpty())
            adicionaLinha(m_pontos.back(), p);
        m_pontos.append(p);
        return false;
    }

private:
    void adicionaLinha(Ponto3 a, Ponto3 b)
    {
        if (!m_marca) {
            m_d.iniciaMarca();
            m_marca = true;
        }
        Entidade e;
        e.tipo = TipoEntidade::Linha;
        e.layer = m_d.layerAtivo;
        e.p0 = a;
        e.p1 = b;
        m_linhas.append(m_d.adiciona(e));
    }
    bool conclui(bool fechada)
    {
        if (!m_polilinha || m_pontos.size() < 2)
            return true;
        Entidade e;
        e.tipo = TipoEntidade::Polilinha;
        e.layer = m_d.layerAtivo;
        e.fechada = fechada;
        e.elevacao = m_pontos.front().z;
        for (const Ponto3& p : m_pontos)
            e.coordenadas << p.x << p.y;
        m_d.iniciaMarca();
        m_d.adiciona(e);
        m_d.terminaMarca();
        return true;
    }
    bool m_polilinha;
    bool m_marca = false;
    QVector<Ponto3> m_pontos;
    QVector<Handle> m_linhas;
};

class ComandoApaga : public ComandoAtivo
{
public:
    using ComandoAtivo::ComandoAtivo;
    QString prompt() const override { return QStringLiteral("Selecione objetos:"); }
    bool pedeSelecao() const override { return true; }
    bool entrada(const QString& token) override
    {
        bool fim = false;
        seleciona(token.trimmed(), fim);
        if (!fim)
            return false;
        m_d.iniciaMarca();
        int n = 0;
        for (Handle h : m_selecao)
            if (m_d.entidade(h)) {
                m_d.apaga(h);
                ++n;
            }
        m_d.terminaMarca();
        if (n > 0)
            m_i.mostra(QStringLiteral("%1 objeto(s) apagado(s).").arg(n));
        return true;
    }
    bool ponto(Ponto3) override { return false; }
};

class ComandoZoom : public ComandoAtivo
{
public:
    ComandoZoom(Interpretador& i, Documento& d, const Interpretador::Ambiente& a)
        : ComandoAtivo(i, d)
        , m_a(a)
    {
    }
    QString prompt() const override
    {
        if (m_etapa == 1)
            return QStringLiteral("Especifique o canto oposto:");
        if (m_etapa == 2)
            return QStringLiteral("Especifique o ponto central:");
        if (m_etapa == 3)
            return QStringLiteral("Digite a altura da vista:");
        return QStringLiteral("Especifique um canto da janela, um fator de escala (nX) ou [Extensão/Centro/Janela]:");
    }
    std::optional<Ponto3> pontoBase() const override { return m_etapa == 1 ? std::optional(m_a1) : std::nullopt; }
    bool entrada(const QString& token) override
    {
        const QString t = token.trimmed();
        if (t.isEmpty())
            return true;
        if (m_etapa == 0 && Opcao(t, {"E", "EXTENSAO", "EXTENTS", "A", "ALL", "TUDO"}))
            return faz(QStringLiteral("E"), {}, {}, 0);
        if (m_etapa == 0 && Opcao(t, {"J", "JANELA", "W", "WINDOW"}))
            return false;
        if (m_etapa == 0 && Opcao(t, {"C", "CENTRO", "CENTER"})) {
            m_etapa = 2;
            return false;
        }
        if (const std::optional<Ponto3> p = LePontoDigitado(t))
            return ponto(*p);
        QString numero = t;
        if (numero.endsWith(QLatin1Char('x'), Qt::CaseInsensitive))
            numero.chop(1);
        const std::optional<double> v = LeReal(numero);
        if (v && *v > 0 && m_etapa == 3)
            return faz(QStringLiteral("C"), m_a1, {}, *v);
        if (v && *v > 0 && m_etapa == 0)
            return faz(QStringLiteral("F"), {}, {}, *v);
        m_i.mostra(QStringLiteral("Entrada inválida: \"%1\".").arg(t));
        return false;
    }
    bool ponto(Ponto3 p) override
    {
        switch (m_etapa) {
        case 0:
            m_a1 = p;
            m_etapa = 1;
            return false;
        case 1:
            return faz(QStringLiteral("W"), m_a1, p, 0);
        case 2:
            m_a1 = p;
            m_etapa = 3;
            return false;
        default:
            return false;
        }
    }

private:
    bool faz(const QString& opcao, Ponto3 a, Ponto3 b, double v)
    {
        if (m_a.zoom)
            m_a.zoom(opcao, a, b, v);
        return true;
    }
    const Interpretador::Ambiente& m_a;
    int m_etapa = 0;
    Ponto3 m_a1;
};

// OPEN and SAVEAS ask for a file name; SAVE asks only when the drawing has none.
class ComandoArquivo : public ComandoAtivo
{
public:
    ComandoArquivo(Interpretador& i, Documento& d, const Interpretador::Ambiente& a, bool abre)
        : ComandoAtivo(i, d)
        , m_a(a)
        , m_abre(abre)
    {
    }
    QString prompt() const override
    {
        return m_abre ? QStringLiteral("Nome do desenho a abrir (DXF):") : QStringLiteral("Gravar como (DXF):");
    }
    bool entrada(const QString& token) override
    {
        QString caminho = token.trimmed();
        if (caminho.size() >= 2 && caminho.startsWith(QLatin1Char('"')) && caminho.endsWith(QLatin1Char('"')))
            caminho = caminho.mid(1, caminho.size() - 2);
        if (caminho.isEmpty())
            return true;
        try {
            if (m_abre) {
                if (!m_a.abre)
                    throw Erro(QStringLiteral("Abrir desenhos não está disponível."));
                m_a.abre(caminho);
            } else {
                if (!caminho.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive)) {
                    if (caminho.contains(QLatin1Char('.')) && caminho.section(QLatin1Char('.'), -1).size() <= 4
                        && !caminho.section(QLatin1Char('/'), -1).startsWith(QLatin1Char('.')))
                        throw Erro(QStringLiteral("Só é possível gravar em DXF: \"%1\".").arg(caminho));
                    caminho += QStringLiteral(".dxf");
                }
                grava(m_d, caminho);
            }
        } catch (const Erro& e) {
            m_i.mostra(e.mensagem());
        }
        return true;
    }
    bool ponto(Ponto3) override { return false; }
    void grava(Documento& d, const QString& caminho)
    {
        if (!m_a.grava)
            throw Erro(QStringLiteral("Gravar desenhos não está disponível."));
        m_a.grava(d, caminho);
        m_i.mostra(QStringLiteral("Desenho gravado em %1.").arg(caminho.isEmpty() ? d.caminho : caminho));
    }

private:
    const Interpretador::Ambiente& m_a;
    bool m_abre;
};

} // namespace

std::unique_ptr<ComandoAtivo> CriaComandoDesenho(
    const QString& nome, Interpretador& i, Documento& d, const Interpretador::Ambiente& a)
{
    if (nome == QLatin1String("LINE") || nome == QLatin1String("L") || nome == QLatin1String("LINHA"))
        return std::make_unique<ComandoTraco>(i, d, false);
    if (nome == QLatin1String("PLINE") || nome == QLatin1String("PL") || nome == QLatin1String("POLILINHA"))
        return std::make_unique<ComandoTraco>(i, d, true);
    if (nome == QLatin1String("ERASE") || nome == QLatin1String("E") || nome == QLatin1String("APAGAR"))
        return std::make_unique<ComandoApaga>(i, d);
    if (nome == QLatin1String("ZOOM") || nome == QLatin1String("Z"))
        return std::make_unique<ComandoZoom>(i, d, a);
    if (nome == QLatin1String("OPEN") || nome == QLatin1String("ABRIR"))
        return std::make_unique<ComandoArquivo>(i, d, a, true);
    if (nome == QLatin1String("SAVEAS") || nome == QLatin1String("GRAVARCOMO"))
        return std::make_unique<ComandoArquivo>(i, d, a, false);
    if ((nome == QLatin1String("SAVE") || nome == QLatin1String("QSAVE") || nome == QLatin1String("GRAVAR"))
        && d.caminho.isEmpty())
        return std::make_unique<ComandoArquivo>(i, d, a, false);
    return nullptr;
}

bool ComandoImediato(const QString& nome, Interpretador& i, Documento& d, const Interpretador::Ambiente& a)
{
    if (nome == QLatin1String("U") || nome == QLatin1String("UNDO") || nome == QLatin1String("DESFAZER")) {
        i.mostra(d.desfaz() ? QStringLiteral("Desfeito.") : QStringLiteral("Nada a desfazer."));
        return true;
    }
    if (nome == QLatin1String("SAVE") || nome == QLatin1String("QSAVE") || nome == QLatin1String("GRAVAR")) {
        try {
            if (!a.grava)
                throw Erro(QStringLiteral("Gravar desenhos não está disponível."));
            a.grava(d, QString());
            i.mostra(QStringLiteral("Desenho gravado em %1.").arg(d.caminho));
        } catch (const Erro& e) {
            i.mostra(e.mensagem());
        }
        return true;
    }
    if (nome == QLatin1String("SNAPNO") || nome == QLatin1String("OSNAP") || nome == QLatin1String("OS")) {
        const int modo = d.variavel(QStringLiteral("OSMODE")).toInt() ^ 8;
        d.defineVariavel(QStringLiteral("OSMODE"), modo);
        i.mostra(modo & 8 ? QStringLiteral("<Snap ao nó ativado>") : QStringLiteral("<Snap ao nó desativado>"));
        return true;
    }
    return false;
}

std::unique_ptr<ComandoAtivo> CriaComandoAbrir(Interpretador& i, const Interpretador::Ambiente& a)
{
    static Documento nenhum; // OPEN touches no drawing
    return std::make_unique<ComandoArquivo>(i, nenhum, a, true);
}

/*
 * Runs the OPEN, SAVE and SAVEAS commands. ComandoArquivo is the waiting command that reads a file
 * name and hands it to AbreDesenho or GravaDesenho. Both go through callbacks in
 * Interpretador::Ambiente and raise Erro when the callback is absent. Grava saves at once when the
 * drawing already has a path, and returns the waiting command only when it has none. GravaDesenho
 * refuses a name with another short extension and adds ".dxf" to a name with none.
 */
#include "common/erros.h"
#include "prancheta/comandos/comando_ativo.h"

namespace
{

// OPEN and SAVEAS ask for a file name; SAVE asks only when the drawing has none.
class ComandoArquivo : public ComandoAtivo
{
public:
    // `abre` picks the path taken by entrada: true calls AbreDesenho, false calls GravaDesenho on
    // `d`.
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
        // A name typed in double quotes loses them, so "\"C:\\Obra\\a b.dxf\"" becomes C:\Obra\a
        // b.dxf. A lone quote is left as it is.
        if (caminho.size() >= 2 && caminho.startsWith(QLatin1Char('"')) && caminho.endsWith(QLatin1Char('"')))
            caminho = caminho.mid(1, caminho.size() - 2);
        // An empty answer ends the command without opening or saving anything.
        if (caminho.isEmpty())
            return true;
        // A failure is shown on the command line and the command still ends, so the user is not
        // asked again.
        try {
            if (m_abre)
                AbreDesenho(m_a, caminho);
            else
                GravaDesenho(m_i, m_a, m_d, caminho);
        } catch (const Erro& e) {
            m_i.mostra(e.mensagem());
        }
        return true;
    }
    bool ponto(Ponto3) override { return false; }

private:
    const Interpretador::Ambiente& m_a;
    bool m_abre;
};

std::unique_ptr<ComandoAtivo> Abre(ContextoComando& c)
{
    // Gives the command a reference to bind when no drawing is active. It is shared by every OPEN,
    // and the OPEN path never reads it.
    static Documento nenhum; // OPEN touches no drawing
    return std::make_unique<ComandoArquivo>(c.interpretador, c.ativo ? *c.ativo : nenhum, c.ambiente, true);
}

// SAVE asks for a name only when the drawing has none.
std::unique_ptr<ComandoAtivo> Grava(ContextoComando& c)
{
    Documento& d = c.desenho();
    auto comando = std::make_unique<ComandoArquivo>(c.interpretador, d, c.ambiente, false);
    // With no path on the drawing, the user must be asked for one. Otherwise `comando` is dropped
    // and the drawing is saved at once.
    if (d.caminho.isEmpty())
        return comando;
    // An empty path reaches a.grava. The message then names d.caminho.
    GravaDesenho(c.interpretador, c.ambiente, d, QString());
    return nullptr;
}

std::unique_ptr<ComandoAtivo> GravaComo(ContextoComando& c)
{
    return std::make_unique<ComandoArquivo>(c.interpretador, c.desenho(), c.ambiente, false);
}

} // namespace

void AbreDesenho(const Interpretador::Ambiente& a, const QString& caminho)
{
    if (!a.abre)
        throw Erro(QStringLiteral("Abrir desenhos não está disponível."));
    a.abre(caminho);
}

void GravaDesenho(Interpretador& i, const Interpretador::Ambiente& a, Documento& d, QString caminho)
{
    if (!a.grava)
        throw Erro(QStringLiteral("Gravar desenhos não está disponível."));
    // Only a non-empty name that does not already end in .dxf (in any case) is checked.
    if (!caminho.isEmpty() && !caminho.endsWith(QLatin1String(".dxf"), Qt::CaseInsensitive)) {
        // Refuses a name whose text after the last '.' is at most four characters, when the part
        // after the last '/' does not begin with '.'. "planta.dwg" is refused. "planta" becomes
        // "planta.dxf", and "obra.revisao5" becomes "obra.revisao5.dxf".
        if (caminho.contains(QLatin1Char('.')) && caminho.section(QLatin1Char('.'), -1).size() <= 4
            && !caminho.section(QLatin1Char('/'), -1).startsWith(QLatin1Char('.')))
            throw Erro(QStringLiteral("Só é possível gravar em DXF: \"%1\".").arg(caminho));
        caminho += QStringLiteral(".dxf");
    }
    a.grava(d, caminho);
    i.mostra(QStringLiteral("Desenho gravado em %1.").arg(caminho.isEmpty() ? d.caminho : caminho));
}

void ComandosArquivo(RegistroComandos& r)
{
    // Only OPEN sets semDesenho. Its handler is also the only one here that copes with c.ativo
    // being null.
    r.adiciona({.nomes = {"OPEN", "ABRIR"}, .semDesenho = true, .trata = Abre});
    r.adiciona({.nomes = {"SAVE", "QSAVE", "GRAVAR"}, .trata = Grava});
    r.adiciona({.nomes = {"SAVEAS", "GRAVARCOMO"}, .trata = GravaComo});
}

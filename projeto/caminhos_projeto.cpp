/*
 * Derives a project's paths from its projects folder and its name, and recovers the folder and the
 * drawing of a project file that was read. When paths are cut, both '/' and '\\' count as
 * separators.
 */
#include "projeto/caminhos_projeto.h"

#include "common/pastas.h"

#include <QDir>
#include <QFileInfo>

namespace
{
bool ehSeparador(QChar c)
{
    return c == u'/' || c == u'\\';
}
} // namespace

QString SemSeparadorFinal(const QString& pasta)
{
    // The check on size keeps a lone "/" as it is; "C:/Projetos/" becomes "C:/Projetos".
    if (pasta.size() > 1 && ehSeparador(pasta.back()))
        return pasta.chopped(1);
    return pasta;
}

CaminhosProjeto CaminhosDoProjeto(const QString& pastaProjetos, const QString& nome)
{
    const QString pasta = SemSeparadorFinal(pastaProjetos);
    CaminhosProjeto c;
    // With folder "/p" and name "X": `ArquivoProjeto` is "/p/X/X.prg" and `RaizEntrega` is
    // "/p/X/IMOVEL_X/".
    c.PastaProjeto = u'/' + nome + u'/';
    c.PastaImovel = c.PastaProjeto + QStringLiteral("IMOVEL_") + nome + u'/';
    c.ArquivoProjeto = pasta + c.PastaProjeto + nome + QStringLiteral(".prg");
    c.Desenho = pasta + c.PastaProjeto + nome + QStringLiteral(".dxf");
    c.RaizEntrega = pasta + c.PastaImovel;
    return c;
}

AtualizacaoCaminhos AtualizaCaminhosProjeto(const QString& pastaProjetos, const QString& nome,
    const QString& codigoCredenciado, const QString& meridianoCentral)
{
    AtualizacaoCaminhos r;
    // blanks alone are no value, as the form's hint of what is missing says
    if (pastaProjetos.trimmed().isEmpty() || nome.trimmed().isEmpty() || codigoCredenciado.trimmed().isEmpty())
        return r;
    r.atualizados = true;
    r.criarProjetoHabilitado = !meridianoCentral.trimmed().isEmpty();
    r.caminhos = CaminhosDoProjeto(pastaProjetos, nome);
    return r;
}

QString PastaProjetosDoArquivo(const QString& arquivo, const QString& nomeProjeto)
{
    QString pasta = arquivo;
    const auto cortaUltimo = [](QString& p) {
        qsizetype i = p.size() - 1;
        while (i >= 0 && !ehSeparador(p[i]))
            --i;
        // The path is cut at the last separator, dropping it; with no separator the path becomes
        // empty.
        p.truncate(std::max<qsizetype>(i, 0));
    };
    cortaUltimo(pasta); // the file name
    qsizetype i = pasta.size() - 1;
    while (i >= 0 && !ehSeparador(pasta[i]))
        --i;
    // "/p/X/X.prg" with name "X" becomes "/p/X"; its last part is "X", so the result is "/p".
    if (pasta.mid(i + 1) == nomeProjeto && !nomeProjeto.isEmpty())
        cortaUltimo(pasta);
    // A file at the root's project folder, such as "/X/X.prg", is cut down to nothing, so the root
    // "/" is returned instead of an empty path.
    return pasta.isEmpty() && arquivo.startsWith(u'/') ? QStringLiteral("/") : pasta;
}

QString CaminhoDesenho(const QString& armazenado)
{
    QString caminho = ResolveCaminho(armazenado);
    // The ".dwg" ending is matched in any case and replaced by ".dxf".
    if (caminho.endsWith(QStringLiteral(".dwg"), Qt::CaseInsensitive))
        caminho = caminho.chopped(4) + QStringLiteral(".dxf");
    return caminho;
}

QString DesenhoDoProjetoLido(const QString& armazenado, const QString& nomeProjeto, const QString& desenhoProprio)
{
    if (armazenado.trimmed().isEmpty())
        return desenhoProprio;
    const QString desenho = CaminhoDesenho(armazenado);
    const QFileInfo info(desenho);
    // A drawing is the project's own when both its folder and its file are named after a non-empty
    // project name.
    const bool proprio = !nomeProjeto.isEmpty() && info.dir().dirName() == nomeProjeto
        && info.fileName() == nomeProjeto + QStringLiteral(".dxf");
    // The own drawing moves to `desenhoProprio` when that file exists or when the stored one is
    // missing.
    if (proprio && (QFileInfo::exists(desenhoProprio) || !info.exists()))
        return desenhoProprio;
    return desenho;
}

QString MensagemDesenhoNaoEncontrado(const QString& desenho)
{
    return QStringLiteral("O desenho do projeto não foi encontrado:\n%1").arg(desenho);
}

/*
 * Imports the support-mark and station sections from another project file, and copies those marks'
 * monographs into this project. LeApoioOutroProjeto scans the lines for the two section markers
 * and reads each section into a grid shaped by the project's section table. MonografiasApoio turns
 * the mark grid into source and target path pairs, which must exist before CopiaMonografiasApoio
 * can copy them. MensagemApoioImportado builds the closing message. No state is kept between
 * calls.
 */
#include "projeto/importa_apoio.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/linhas_marcadas.h"
#include "common/texto.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/campos_projeto.h"
#include "projeto/marcos_apoio.h"
#include "projeto/secoes_projeto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ApoioOutroProjeto LeApoioOutroProjeto(const QString& caminho)
{
    const QStringList linhas = LeLinhasArquivo(caminho);
    if (linhas.isEmpty() || !EhCabecalhoProjeto(linhas.first()))
        throw ErroArquivo::ComMensagemPropria(caminho, 1, MensagemProjetoInvalido(caminho));

    ApoioOutroProjeto r;
    const auto& secoes = SecoesGradeProjeto();
    const QString marcaMarcos = Marca(kSecaoMarcosApoio);
    const QString marcaEstacoes = Marca(kSecaoEstacoes);
    try {
        // Scanning starts after the header line, and any line that does not open one of the two
        // sections is skipped.
        for (int i = 1; i < linhas.size(); ++i) {
            const QString& l = linhas[i];
            std::optional<GradeTexto>* destino = nullptr;
            int secao = 0;
            if (l.startsWith(marcaMarcos)) {
                destino = &r.marcos;
                secao = kSecaoMarcosApoio;
            } else if (l.startsWith(marcaEstacoes)) {
                destino = &r.estacoes;
                secao = kSecaoEstacoes;
            } else {
                continue;
            }
            // Each new grid takes the columns declared for its section in the project's section
            // table.
            GradeTexto grade = NovaGradeSecao(secoes[static_cast<std::size_t>(PosicaoSecao(secao))]);
            // After the assignment the loop's ++i runs, so scanning resumes exactly at the line
            // index LeSecaoGradeProjeto returns. If the same section appears twice, the later grid
            // overwrites the earlier one.
            i = LeSecaoGradeProjeto(grade, i, linhas) - 1;
            *destino = std::move(grade);
        }
    } catch (const ErroArquivo& e) {
        // An ErroArquivo raised while reading a section is rethrown through noArquivo with this
        // file's path.
        throw e.noArquivo(caminho);
    }
    return r;
}

QList<CopiaMonografia> MonografiasApoio(
    const QString& arquivoOutro, const GradeTexto& marcos, const QString& raizEntrega, const QString& pastaMonografias)
{
    const QFileInfo outro(arquivoOutro);
    // The other project's delivery root: for /x/fazenda.prj this is /x/IMOVEL_fazenda.
    // completeBaseName drops only the last suffix, so a.b.prj gives IMOVEL_a.b.
    const QString raizOutra = outro.absolutePath() + QStringLiteral("/IMOVEL_") + outro.completeBaseName();
    QList<CopiaMonografia> copias;
    // Reading starts at row 1, and a mark with an empty name produces no pair.
    for (int r = 1; r < marcos.linhas(); ++r) {
        const QString& nome = marcos.texto(r, ColunaMarcoApoio::Nome);
        if (nome.isEmpty())
            continue;
        const QString relativo = pastaMonografias + u'/'
            + ComponenteNomeArquivo(QStringLiteral("MONOGRAFIA_") + nome + QStringLiteral(".docx"));
        // cleanPath removes doubled separators and dot segments. Both paths join the same relative
        // part, so source and target differ only in their root.
        copias.append({QDir::cleanPath(raizOutra + u'/' + relativo), QDir::cleanPath(raizEntrega + u'/' + relativo)});
    }
    return copias;
}

int CopiaMonografiasApoio(const QList<CopiaMonografia>& copias)
{
    int copiados = 0;
    for (const CopiaMonografia& c : copias) {
        QFile origem(c.origem);
        // A missing source is skipped and not counted. A source that exists but cannot be read
        // stops the whole run, and copies already made stay in place.
        if (!origem.exists())
            continue;
        if (!origem.open(QIODevice::ReadOnly))
            throw ErroArquivo(
                c.origem, QStringLiteral("não foi possível ler o arquivo (%1)").arg(origem.errorString()));
        const QByteArray bytes = origem.readAll();
        const QString pasta = QFileInfo(c.destino).absolutePath();
        // mkpath also returns true when the folder already exists, so only a real failure to
        // create it raises the error.
        if (!QDir().mkpath(pasta))
            throw ErroArquivo(
                c.destino, QStringLiteral("não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(pasta)));
        GravaArquivoSeguro(c.destino, bytes);
        // The counter rises only after the write has returned without raising.
        ++copiados;
    }
    return copiados;
}

QString MensagemApoioImportado(const QString& arquivoOutro)
{
    return QStringLiteral("As estações da RBMC e os Marcos de Apoio foram importados do Projeto ")
        + QFileInfo(arquivoOutro).fileName();
}

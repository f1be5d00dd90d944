/*
 * Finds RINEX observation files, reads the marker names in their headers, links them to vertex
 * rows and renames an occupation's files after the vertex code. AssociaRinex calls
 * BuscaArquivosRinex, which lists the files and calls LeMarcadoresRinex on each, giving a table of
 * (file, marker) entries. Then, for each "LG" row, it looks up the first entry of the row's marker
 * and calls Associa. Associa renames through RenomeiaArquivosRinex only when renaming is on and no
 * other entry shares the file. RenomeiaArquivosRinex plans every rename, checks the plan, renames
 * in order, undoes on failure and then rewrites the table's paths. AmbienteRinex carries the limit
 * folder and the rename function, and it gathers the warnings.
 */
#include "import/rinex.h"

#include "cad/codigos_desenho.h"
#include "common/arquivo_regular.h"
#include "common/cp1252.h"
#include "common/erros.h"
#include "import/busca_arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <filesystem>

namespace
{

const QString kRotuloMarcador = QStringLiteral("MARKER NAME");
const QByteArray kFimCabecalho = QByteArrayLiteral("END OF HEADER");

// The rename used when AmbienteRinex gives none; QFile::rename returns false instead of
// overwriting an existing target.
bool RenomeiaSemSubstituir(const QString& de, const QString& para)
{
    return QFile::rename(de, para);
}

// An error, such as either path not existing, gives false rather than throwing.
bool MesmoArquivo(const QString& a, const QString& b)
{
    std::error_code ec;
    return std::filesystem::equivalent(a.toStdString(), b.toStdString(), ec) && !ec;
}

// Whether the path, links resolved, lies inside the limit.
bool DentroDoLimite(const QString& caminho, const QString& limite)
{
    // An empty limit bounds nothing.
    if (limite.isEmpty())
        return true;
    // canonicalFilePath resolves links and is empty for a path that does not exist, so a dangling
    // link ends up outside the limit.
    const QString alvo = QFileInfo(caminho).canonicalFilePath();
    const QString raiz = QFileInfo(limite).canonicalFilePath();
    if (alvo.isEmpty() || raiz.isEmpty())
        return false;
    // The added slash keeps "/a/bc" from passing as inside "/a/b"; a root that already ends in '/'
    // is used as it stands.
    return alvo == raiz || alvo.startsWith(raiz.endsWith(u'/') ? raiz : raiz + u'/');
}

// The occupation's files and their new paths; the entry's own file among them.
struct Renomeacao {
    QString de;
    QString para;
};

// Links the entry at `indice`; `compartilhado` says whether another entry has its file.
QString Associa(
    tTabelasRinex& tabela, int indice, bool compartilhado, const QString& codigoVertice, AmbienteRinex& ambiente)
{
    // A marker that was not found (-1) links nothing and renames nothing.
    if (indice < 0)
        return {};
    // A file that holds several entries is not renamed after any one vertex. The rename's result
    // is not checked: the path read next is the new one when the rename succeeded, and the old one
    // when it was refused.
    if (ambiente.renomear && !compartilhado)
        RenomeiaArquivosRinex(indice, tabela, codigoVertice, ambiente);
    return tabela[indice].Arquivo;
}

} // namespace

std::optional<QString> MarcadorDaLinha(QString linha)
{
    const qsizetype rotulo = linha.indexOf(kRotuloMarcador);
    if (rotulo < 0)
        return std::nullopt;
    // Puts the label at column 61: for a 150-character line with the label at index 90, mid(30,
    // 71) keeps indexes 30 to 100, and the label starts at 60 of the cut. Lines of up to 100
    // characters keep their own columns.
    if (linha.size() > 100)
        linha = linha.mid(std::max<qsizetype>(0, rotulo - 60), 71);
    // Columns 61 to 110 must hold only the label, so the label's text anywhere else on the line
    // does not count.
    if (linha.mid(60, 50).trimmed() != kRotuloMarcador)
        return std::nullopt;
    return linha.left(60).trimmed();
}

QStringList LeMarcadoresRinex(const QString& arquivo, bool paraNoPrimeiro, QString& aviso)
{
    aviso.clear();
    // The optional lets the opening error be thrown again with the RINEX prefix, while the reader
    // stays alive after the try.
    std::optional<LinhasLimitadas> f;
    try {
        f.emplace(arquivo, kLarguraLinhaRinex);
    } catch (const ErroArquivo& e) {
        throw ErroArquivo(arquivo, QStringLiteral("Não foi possível ler o arquivo Rinex: ") + e.problema());
    }
    QStringList marcadores;
    bool fimCabecalho = false;
    QByteArray linha;
    for (LinhasLimitadas::Resultado r; (r = f->proxima(linha)) != LinhasLimitadas::Fim;) {
        if (r == LinhasLimitadas::LinhaLonga) {
            // no RINEX line is this long: the markers read so far stay
            aviso = QStringLiteral("A linha %1 do arquivo %2 tem mais de %3 caracteres: o restante do arquivo não "
                                   "foi lido.")
                        .arg(f->numero())
                        .arg(QDir::toNativeSeparators(arquivo))
                        .arg(kLarguraLinhaRinex);
            break;
        }
        // A cheap byte search comes before the Windows-1252 decode and the column check. It runs
        // before the header check, so markers are taken from every line read, the header's last
        // line included.
        if (linha.contains("MARKER NAME"))
            if (const auto m = MarcadorDaLinha(DeCp1252(linha))) {
                marcadores.append(*m);
                if (paraNoPrimeiro)
                    break;
            }
        if (!fimCabecalho) {
            // "END OF HEADER" must start at byte index 60 or later, that is at column 61 or
            // beyond. Once it is seen, the line limit no longer applies.
            if (linha.indexOf(kFimCabecalho) >= 60)
                fimCabecalho = true;
            else if (f->numero() >= kLinhasCabecalhoRinex) {
                // not a RINEX header: the rest of the file is not read
                aviso = QStringLiteral("O arquivo %1 não tem \"END OF HEADER\" nas primeiras %2 linhas: o restante do "
                                       "arquivo não foi lido.")
                            .arg(QDir::toNativeSeparators(arquivo))
                            .arg(kLinhasCabecalhoRinex);
                break;
            }
        }
    }
    return marcadores;
}

tTabelasRinex BuscaArquivosRinex(
    const QString& pasta, bool paraNoPrimeiro, AmbienteRinex& ambiente, ProgressoCad* progresso)
{
    if (progresso)
        progresso->MostraStatus(QStringLiteral("Buscando arquivos Rinex ..."));
    TFindFile busca;
    busca.Directory = pasta;
    // Matches names with a three-character extension that ends in 'o'.
    busca.Filter = QStringLiteral("*.??o");
    busca.Recurse = true;
    // Without a limit in the environment, the searched folder itself is the bound.
    busca.Limite = ambiente.limite.isEmpty() ? pasta : ambiente.limite;
    busca.Execute(true);

    tTabelasRinex tabela;
    if (progresso)
        progresso->IniciaProgresso(0, int(busca.Files.size()), QStringLiteral("Buscando arquivos Rinex ..."));
    // Ends the gauge on every way out, including when LeMarcadoresRinex throws ErroArquivo, which
    // leaves this function.
    struct Termina {
        ProgressoCad* p;
        ~Termina()
        {
            if (p)
                p->TerminaProgresso();
        }
    } termina {progresso};
    for (const QString& arquivo : std::as_const(busca.Files)) {
        if (progresso)
            progresso->AvancaProgresso();
        // Skips matches that are not regular files, such as folders named like the pattern.
        if (!QFileInfo(arquivo).isFile())
            continue;
        QString aviso;
        const QStringList marcadores = LeMarcadoresRinex(arquivo, paraNoPrimeiro, aviso);
        if (!aviso.isEmpty())
            ambiente.avisos.append(aviso);
        // One entry per marker; a file with no marker adds no entry.
        for (const QString& m : marcadores)
            tabela.append({arquivo, m});
    }
    return tabela;
}

bool RinexEmUsoPorOutro(const tTabelasRinex& tabela, int indice)
{
    // Paths are compared as text, so two spellings of one file count as different files.
    for (int i = 0; i < tabela.size(); ++i)
        if (i != indice && tabela[i].Arquivo == tabela[indice].Arquivo)
            return true;
    return false;
}

bool NomeArquivoPermitido(const QString& nome)
{
    if (nome.isEmpty() || nome == u"." || nome == u".." || nome.endsWith(u' ') || nome.endsWith(u'.'))
        return false;
    for (const QChar c : nome)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\<>:\"|?*").contains(c))
            return false;
    return true;
}

bool RenomeiaArquivosRinex(int indice, tTabelasRinex& tabela, const QString& novoNome, AmbienteRinex& ambiente)
{
    // Copied because the loop at the end rewrites the entries' Arquivo.
    const QString entrada = tabela[indice].Arquivo;
    const QFileInfo info(entrada);
    if (!NomeArquivoPermitido(novoNome)) {
        ambiente.avisos.append(QStringLiteral("O código de vértice \"%1\" não pode ser nome de arquivo: %2 não foi "
                                              "renomeado.")
                                   .arg(novoNome, QDir::toNativeSeparators(entrada)));
        return false;
    }
    const QString pasta = info.path();
    // The occupation's common name: "PT01.12o" gives "PT01". A name shorter than four characters
    // becomes empty, since it is never chopped past its start.
    const QString base = info.fileName().chopped(std::min<qsizetype>(4, info.fileName().size()));
    QList<Renomeacao> plano;
    const QFileInfoList irmaos = QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& a : irmaos) {
        const QString nome = a.fileName();
        // Takes the siblings whose names are the base, in any case, followed by a dot: "pt01.12N"
        // joins, "PT012.12o" does not.
        if (nome.size() <= base.size() || !nome.startsWith(base, Qt::CaseInsensitive) || nome[base.size()] != u'.')
            continue;
        // A link that points outside the limit is left out of the plan, so it is neither renamed
        // nor checked.
        if (a.isSymLink() && !DentroDoLimite(a.filePath(), ambiente.limite))
            continue;
        // The target keeps the sibling's own extension from the dot on: with novoNome
        // "ABC-M-0001", "pt01.12N" becomes "ABC-M-0001.12N".
        const QString para = pasta + u'/' + novoNome + nome.mid(base.size());
        // Files that already have the target name are left out, so an occupation that is fully
        // renamed already gives an empty plan and returns true.
        if (para != a.filePath())
            plano.append({a.filePath(), para});
    }
    // A file of the same name that another marker was read from is not this occupation's.
    const QString& marcador = tabela[indice].Marcador;
    // Every check runs before any rename, so a refusal changes nothing on disk or in the table.
    for (const Renomeacao& r : std::as_const(plano))
        for (const tTabelaRinex& e : std::as_const(tabela))
            if (e.Arquivo == r.de && e.Marcador.compare(marcador, Qt::CaseInsensitive) != 0) {
                ambiente.avisos.append(QStringLiteral("O arquivo %1 é do marcador \"%2\": os arquivos de \"%3\" não "
                                                      "foram renomeados.")
                                           .arg(QDir::toNativeSeparators(r.de), e.Marcador, marcador));
                return false;
            }
    for (const Renomeacao& r : std::as_const(plano)) {
        // A target that is the source file itself under another spelling, as on a case-insensitive
        // file system, is not taken for an existing file.
        if (QFileInfo::exists(r.para) && !MesmoArquivo(r.de, r.para)) {
            ambiente.avisos.append(QStringLiteral("O arquivo %1 já existe: %2 não foi renomeado.")
                                       .arg(QDir::toNativeSeparators(r.para), QDir::toNativeSeparators(r.de)));
            return false;
        }
    }
    const auto renomeia = ambiente.renomeia ? ambiente.renomeia : RenomeiaSemSubstituir;
    for (int i = 0; i < plano.size(); ++i) {
        if (renomeia(plano[i].de, plano[i].para))
            continue;
        ambiente.avisos.append(
            QStringLiteral("Não foi possível renomear %1 para %2; os arquivos da ocupação "
                           "mantêm os nomes.")
                .arg(QDir::toNativeSeparators(plano[i].de), QDir::toNativeSeparators(plano[i].para)));
        // Undoes in reverse order, from the last rename done back to the first. A failed undo is
        // reported and the remaining undos still run.
        for (int j = i - 1; j >= 0; --j)
            if (!renomeia(plano[j].para, plano[j].de))
                ambiente.avisos.append(
                    QStringLiteral("Não foi possível devolver o nome de %1 a %2.")
                        .arg(QDir::toNativeSeparators(plano[j].para), QDir::toNativeSeparators(plano[j].de)));
        return false;
    }
    // Every entry with an old path takes the new one, this entry included. The check above let
    // through only entries whose marker matches, ignoring case.
    for (const Renomeacao& r : std::as_const(plano))
        for (tTabelaRinex& e : tabela)
            if (e.Arquivo == r.de)
                e.Arquivo = r.para;
    return true;
}

QString AssociaRinexVertice(
    tTabelasRinex& tabela, const QString& nomeBusca, const QString& codigoVertice, AmbienteRinex& ambiente)
{
    // Takes the first entry in table order whose marker matches, ignoring case; whether it is
    // shared is worked out on each call.
    for (int i = 0; i < tabela.size(); ++i)
        if (tabela[i].Marcador.compare(nomeBusca, Qt::CaseInsensitive) == 0)
            return Associa(tabela, i, RinexEmUsoPorOutro(tabela, i), codigoVertice, ambiente);
    return {};
}

tTabelasRinex AssociaRinex(tAreas& areas, const QString& pasta, const OpcoesRinex& opcoes, bool substituiExistente,
    bool sempreGrava, AmbienteRinex& ambiente, ProgressoCad* progresso)
{
    // With umVerticePorArquivo, each file gives at most its first marker.
    tTabelasRinex tabela = BuscaArquivosRinex(pasta, opcoes.umVerticePorArquivo, ambiente, progresso);
    // One look-up of the first entry of each marker, and of the files several entries share.
    QHash<QString, int> porMarcador;
    QHash<QString, int> usos;
    for (int i = 0; i < tabela.size(); ++i) {
        // The first entry of each case-folded marker wins, which matches AssociaRinexVertice's
        // first-match rule.
        if (!porMarcador.contains(tabela[i].Marcador.toCaseFolded()))
            porMarcador.insert(tabela[i].Marcador.toCaseFolded(), i);
        ++usos[tabela[i].Arquivo];
    }
    // Shared flags are computed once, from the paths found, before any rename rewrites the table.
    QList<bool> compartilhado(tabela.size());
    for (int i = 0; i < tabela.size(); ++i)
        compartilhado[i] = usos.value(tabela[i].Arquivo) > 1;

    for (tArea& area : areas) {
        for (tLinhaPlanilha& linha : area.Linhas) {
            // Rows whose method does not begin with "LG" lose their file even when
            // substituiExistente is false.
            if (!linha.Metodo.startsWith(QStringLiteral("LG"))) {
                linha.ArquivoRinex.clear();
                continue;
            }
            const QString nome = opcoes.nomeFinal ? linha.Vertice : linha.NomeOriginal;
            if (nome.isEmpty() || (!substituiExistente && !linha.ArquivoRinex.isEmpty()))
                continue;
            const int i = porMarcador.value(nome.toCaseFolded(), -1);
            // The i >= 0 test keeps -1 from indexing compartilhado.
            const QString arquivo = Associa(tabela, i, i >= 0 && compartilhado[i], linha.Vertice, ambiente);
            // A found file writes only its name ("/x/PT01.12o" gives "PT01.12o"). With sempreGrava
            // a missing file clears the column; otherwise the row keeps its value.
            if (!arquivo.isEmpty() || sempreGrava)
                linha.ArquivoRinex = arquivo.isEmpty() ? QString() : QFileInfo(arquivo).fileName();
        }
    }
    return tabela;
}

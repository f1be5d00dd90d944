/*
 * Reads and writes the project file. Writing goes through `emiteProjeto`, which produces every
 * line in a fixed order into a sink. The sink is either a list (`LinhasProjeto`) or a Windows-1252
 * byte buffer, reserved in advance and saved with `GravaArquivoSeguro`. Reading checks the header
 * and version on the first line. `leCorpo` then sends each tagged line to a scalar reader or to a
 * section reader, which returns the index where reading resumes. Missing pieces are gathered in
 * `modelo.Faltas` instead of failing, and old versions are migrated after the whole body has been
 * read.
 */
#include "projeto/arquivo_projeto.h"

#include "areas/campos_area.h"
#include "areas/colunas_cadastro_area.h"
#include "common/arquivo_texto.h"
#include "common/cp1252.h"
#include "common/erros.h"
#include "common/linhas_marcadas.h"
#include "common/texto.h"
#include "common/versao.h"
#include "projeto/campos_projeto.h"
#include "projeto/confrontantes.h"
#include "projeto/migracao_projeto.h"
#include "projeto/nome_projeto.h"
#include "projeto/secoes_projeto.h"
#include "projeto/versao_projeto.h"

#include <QDir>
#include <QFileInfo>

namespace
{

// A single-line value never carries a line break: it would end the line and could forge a tag.
QString linhaUnica(const QString& valor)
{
    if (!valor.contains(u'\r') && !valor.contains(u'\n'))
        return valor;
    // Replacing "\r\n" first makes a CR LF pair one blank instead of two.
    QString r = valor;
    r.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    r.replace(u'\r', u' ');
    r.replace(u'\n', u' ');
    return r;
}

QString valorGravado(const ModeloProjeto& modelo, const CampoEscalar& campo)
{
    // Multiline texts go through `CodificaQuebras`, booleans become "1" or "0", and indexes become
    // integer text. Every other kind is forced onto one line.
    switch (campo.tipo) {
    case TipoCampo::TextoMultilinha:
        return CodificaQuebras(modelo.valor(campo.marca), true);
    case TipoCampo::Booleano:
        return modelo.booleano(campo.marca) ? QStringLiteral("1") : QStringLiteral("0");
    case TipoCampo::Indice:
        return QString::number(modelo.indice(campo.marca));
    default:
        return linhaUnica(modelo.valor(campo.marca));
    }
}

void leCampo(ModeloProjeto& modelo, const CampoEscalar& campo, const QString& linha, int numeroLinha)
{
    // `numeroLinha` is 1-based and goes into errors raised with no file name; the caller adds the
    // name.
    const QString valor = ValorDaLinha(linha);
    QString lido = valor;
    switch (campo.tipo) {
    case TipoCampo::TextoMultilinha:
        lido = CodificaQuebras(valor, false);
        break;
    case TipoCampo::Booleano:
        // Any value other than exactly "1" reads as false.
        lido = valor == u'1' ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case TipoCampo::Indice: {
        bool ok = false;
        const int v = valor.toInt(&ok);
        if (!ok)
            throw ErroArquivo(QString(), numeroLinha,
                QStringLiteral("o índice \"%1\" de %2 não é um número inteiro")
                    .arg(valor, QString::fromUtf8(campo.controle)));
        // The value is written back from the parsed integer, so "07" is kept as "7".
        lido = QString::number(v);
        break;
    }
    default:
        // Only fields with a mask in the table have their text fitted to it.
        if (campo.mascara)
            lido = TextoNaMascara(valor, QString::fromLatin1(campo.mascara));
        break;
    }
    // A non-empty project name is checked by `ProblemaNomeProjeto` and refused with that message.
    // An empty name is accepted.
    if (campo.marca == kMarcaNomeProjeto && !lido.isEmpty()) {
        const QString problema = ProblemaNomeProjeto(lido);
        if (!problema.isEmpty())
            throw ErroArquivo(QString(), numeroLinha, problema);
    }
    modelo.defineValor(campo.marca, lido);
    // Presence is recorded apart from the value, so a field found in the file is told from one
    // left at its default.
    modelo.definePresente(campo.marca, true);
}

// Walks the lines after the header: scalar tags set their value, a section reads its lines.
template<typename Linhas> void leCorpo(ModeloProjeto& modelo, const Linhas& linhas)
{
    const int total = static_cast<int>(linhas.size());
    bool fim = false;
    for (int i = 1; i < total;) {
        const QString& linha = linhas[i];
        // The tag is the line's first seven characters, "#dddd# ": without its blank it is none.
        if (!EhLinhaMarcada(linha) || linha.size() < 7 || linha[6] != u' ') {
            ++i;
            continue;
        }
        // The tag number is read from the four characters after the opening '#'.
        const int marca = QStringView(linha).sliced(1, 4).toInt();
        if (const CampoEscalar* campo = CampoDaMarca(marca)) {
            leCampo(modelo, *campo, linha, i + 1);
            ++i;
        } else if (PosicaoSecao(marca) >= 0) {
            // The section readers take the container, the index of the tag line and all lines, and
            // return the index to continue from.
            i = LeSecaoGradeProjeto(modelo.grade(marca), i, linhas, &modelo.Faltas);
            modelo.defineGradePresente(marca, true);
        } else if (marca == kSecaoAreas) {
            i = LeSecaoAreas(modelo.Areas, i, linhas, &modelo.Faltas);
        } else if (marca == kSecaoProprietariosConfront) {
            i = LeSecaoProprietarios(modelo.ProprietariosConfrontantes, i, linhas, &modelo.Faltas);
        } else {
            // Seeing the end tag only sets `fim`; the walk still continues to the last line.
            fim = fim || marca == kMarcaFim;
            ++i; // row lines out of place, the end line, tags of other versions
        }
    }
    if (!fim)
        modelo.Faltas.append(QStringLiteral("a linha final %1").arg(Marca(kMarcaFim).trimmed()));
}

} // namespace

bool EhCabecalhoProjeto(const QString& primeiraLinha)
{
    // Compares the first `kCabecalhoProjeto.size()` characters, so a shorter line fails.
    return primeiraLinha.left(kCabecalhoProjeto.size()) == kCabecalhoProjeto;
}

QString MensagemProjetoInvalido(const QString& caminho)
{
    return QStringLiteral("O arquivo ") + QDir::toNativeSeparators(caminho)
        + QStringLiteral(" não é um arquivo de Projeto de Georreferenciamento válido");
}

QString MensagemProjetoNovo(const QString& caminho)
{
    return QStringLiteral("O arquivo ") + QDir::toNativeSeparators(caminho)
        + QStringLiteral(" é um arquivo de Projeto de Georreferenciamento da 3ª Norma e não pode ser aberto por "
                         "esta versão do programa.");
}

QString MensagemProjetoIncompleto(const QString& caminho, const QStringList& faltas)
{
    constexpr qsizetype kMostradas = 5;
    // With seven lacks, the first five are joined with "; " and then "; … e mais 2" is appended.
    QString lista = faltas.mid(0, kMostradas).join(QStringLiteral("; "));
    if (faltas.size() > kMostradas)
        lista += QStringLiteral("; … e mais %1").arg(faltas.size() - kMostradas);
    return QStringLiteral("O arquivo ") + QDir::toNativeSeparators(caminho)
        + QStringLiteral(" está incompleto: faltam ") + lista
        + QStringLiteral(". O projeto foi aberto com o que o arquivo contém.");
}

QString PerguntaSalvarProjetoIncompleto(const QString& caminho)
{
    return QStringLiteral("O projeto foi aberto do arquivo incompleto ") + QDir::toNativeSeparators(caminho)
        + QStringLiteral(". Salvar grava por cima dele só o que foi lido. Deseja salvar mesmo assim?");
}

namespace
{

// Every line of the file in order, header to end line.
void emiteProjeto(const ModeloProjeto& modelo, const SaidaLinhas& saida)
{
    // The header is followed by a blank and the program's file version.
    saida(kCabecalhoProjeto + u' ' + VersaoArquivo());
    // Scalars are written in the order of the field table, each under its tag.
    for (const CampoEscalar& campo : CamposEscalares())
        saida(LinhaMarcada(campo.marca, valorGravado(modelo, campo)));

    const auto gravaGrade = [&](int secao) {
        QStringList linhas;
        GravaSecaoGrade(modelo.grade(secao), Marca(secao), linhas);
        for (const QString& l : linhas)
            saida(l);
    };
    gravaGrade(kSecaoMarcosApoio);
    gravaGrade(kSecaoConfrontantes);
    gravaGrade(kSecaoCadastroArea);

    // One record per register row with a number; a row without its area writes an empty one so
    // the indexes stay those of the rows.
    const GradeTexto& cadastro = modelo.grade(kSecaoCadastroArea);
    // Row 0 of the register is its heading, so grid row r pairs with area r−1: row 3 writes
    // `Areas[2]` with index 2.
    for (int r = 1; r < cadastro.linhas(); ++r) {
        if (cadastro.texto(r, ColunaCadastroArea::Seq).isEmpty())
            continue;
        // When the model has fewer areas than numbered rows, a default `tArea` is written.
        GravaSecaoAreas(r - 1 < modelo.Areas.size() ? modelo.Areas[r - 1] : tArea {}, r - 1, saida);
    }

    gravaGrade(kSecaoAcuracia);
    gravaGrade(kSecaoEquipamentos);
    gravaGrade(kSecaoEstacoes);

    const GradeTexto& confrontantes = modelo.grade(kSecaoConfrontantes);
    const auto& donos = modelo.ProprietariosConfrontantes;
    // Owners of neighbours are written the same way, row by numbered row of the neighbours grid.
    for (int r = 1; r < confrontantes.linhas(); ++r) {
        if (confrontantes.texto(r, ColunaConfrontante::Seq).isEmpty())
            continue;
        GravaSecaoProprietarios(r - 1 < donos.size() ? donos[r - 1] : tNomePropConfrontante {}, r - 1, saida);
    }

    gravaGrade(kSecaoProprietarios);
    // The end tag is written with the value "0".
    saida(LinhaMarcada(kMarcaFim, QStringLiteral("0")));
}

// Bytes of the file, for sizing its buffer once: the vertex records dominate.
qsizetype tamanhoEstimado(const ModeloProjeto& modelo)
{
    // The estimate is 64 KiB plus 50 bytes and the field lengths for each vertex row. It only
    // reserves space, so a low estimate just lets the buffer grow.
    qsizetype total = 64 * 1024;
    for (const tArea& a : modelo.Areas)
        for (const tLinhaPlanilha& l : a.Linhas) {
            total += 50;
            for (auto campo : CamposLinhaPlanilha)
                total += (l.*campo).size();
        }
    return total;
}

} // namespace

QStringList LinhasProjeto(const ModeloProjeto& modelo)
{
    QStringList linhas;
    emiteProjeto(modelo, [&linhas](const QString& l) { linhas.append(l); });
    return linhas;
}

void GravaProjeto(const ModeloProjeto& modelo, const QString& caminho)
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    // `mkpath` also succeeds when the folder already exists.
    if (!QDir().mkpath(pasta))
        throw ErroArquivo(
            caminho, QStringLiteral("não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(pasta)));
    // Straight into Windows-1252 bytes, line by line: no copy of the whole text in UTF-16.
    QByteArray bytes;
    bytes.reserve(tamanhoEstimado(modelo));
    emiteProjeto(modelo, [&bytes](const QString& l) {
        AcrescentaCp1252(bytes, l);
        // CR LF follows every line, the last one included.
        bytes += "\r\n";
    });
    GravaArquivoSeguro(caminho, bytes);
}

namespace
{

template<typename Linhas> ModeloProjeto leLinhasProjeto(const Linhas& linhas, const QString& caminho)
{
    if (linhas.isEmpty() || !EhCabecalhoProjeto(linhas[0]))
        throw ErroArquivo::ComMensagemPropria(caminho, 1, MensagemProjetoInvalido(caminho));

    ModeloProjeto modelo;
    modelo.Versao = linhas[0].mid(kCabecalhoProjeto.size()).trimmed();
    VersaoPrograma versao;
    try {
        versao = NumeroVersao(modelo.Versao);
    } catch (const ErroConversao& e) {
        throw ErroArquivo(caminho, 1, e.mensagem());
    }
    // Only the major number is compared, so a file with a newer minor version is still read.
    if (versao.maior() > NumeroVersao(VersaoArquivo()).maior())
        throw ErroArquivo::ComMensagemPropria(caminho, 1, MensagemProjetoNovo(caminho));

    try {
        leCorpo(modelo, linhas);
    } catch (const ErroArquivo& e) {
        // Errors raised while reading fields carry no file name; the path is added here. Errors
        // that already name a file are re-raised unchanged.
        if (e.arquivo().isEmpty())
            throw e.noArquivo(caminho);
        throw;
    }

    // Migration runs after the whole body is read, for versions up to
    // `kUltimaVersaoSemProprietarios`.
    if (versao <= kUltimaVersaoSemProprietarios) {
        MigraProprietario(modelo);
        MigraProprietariosConfrontantes(modelo);
    }
    return modelo;
}

} // namespace

ModeloProjeto LeLinhasProjeto(const QStringList& linhas, const QString& caminho)
{
    return leLinhasProjeto(linhas, caminho);
}

ModeloProjeto LeProjeto(const QString& caminho)
{
    // each line decoded when read: the file is never held whole as text
    return leLinhasProjeto(LinhasBytes(LeBytesArquivo(caminho)), caminho);
}

/*
 * Shared routines of the importers. Read errors are gathered and joined into one message that
 * lists at most ErrosListados of them and counts the rest. Points are looked up or appended by
 * name, either by a linear search or through a hash index. The routines also choose the .xyz path
 * beside a report, normalise datum names and split text into lines. A report's lines are read
 * either whole, for UTF-16 with a byte-order mark, or through a line reader.
 */
#include "import/rotinas_importacao.h"

#include "common/arquivo_pontos.h"
#include "common/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cstdlib>
#include <utility>

QString ErroLeitura::mensagem() const
{
    // A message set whole is returned as it stands, without file or line.
    if (mensagemPropria)
        return motivo;
    QString onde = QStringLiteral("Arquivo \"%1\"").arg(QDir::toNativeSeparators(arquivo));
    if (linha > 0)
        onde += QStringLiteral(", linha %1").arg(linha);
    if (!campo.isEmpty())
        onde += QStringLiteral(", campo %1").arg(campo);
    // isNull rather than isEmpty: an empty value still shows as (""), while an unset one adds
    // nothing.
    if (!valor.isNull())
        onde += QStringLiteral(" (\"%1\")").arg(valor);
    return onde + QStringLiteral(": ") + motivo;
}

namespace
{
QString MensagemErros(const QList<ErroLeitura>& erros, qsizetype alem)
{
    QStringList linhas;
    for (qsizetype i = 0; i < erros.size() && i < ErrosListados; ++i)
        linhas << erros[i].mensagem();
    // Errors past the listed ones add to those already counted beyond. 12 errors under a cap of 10
    // with alem 3 give 10 lines and "… e mais 5 linhas".
    alem += std::max<qsizetype>(0, erros.size() - ErrosListados);
    if (alem > 0)
        linhas << QStringLiteral("… e mais %1 linhas").arg(alem);
    return linhas.join(QLatin1Char('\n'));
}
} // namespace

void LeituraPontos::falha(ErroLeitura erro)
{
    // Only the first ErrosListados are kept whole; the later ones are only counted.
    if (erros.size() < ErrosListados)
        erros.append(std::move(erro));
    else
        ++errosAlem;
}

ErroImportacao::ErroImportacao(const QList<ErroLeitura>& erros, qsizetype errosAlem)
    : Erro(MensagemErros(erros, errosAlem))
    , m_erros(erros.mid(0, ErrosListados))
{
}

ErroImportacao::ErroImportacao(const LeituraPontos& leitura)
    : ErroImportacao(leitura.erros, leitura.errosAlem)
{
}

// Puts a heading line above the other error's message and keeps its listed errors.
ErroImportacao::ErroImportacao(const QString& cabecalho, const ErroImportacao& erro)
    : Erro(cabecalho + QLatin1Char('\n') + erro.mensagem())
    , m_erros(erro.erros())
{
}

int ProcuraPonto(const tPontos& pontos, const QString& nome)
{
    // A linear search that returns the first match, or -1.
    for (qsizetype i = 0; i < pontos.size(); ++i)
        if (pontos[i].Nome == nome)
            return int(i);
    return -1;
}

// Returns the index of a point of that name when one exists, so a name is never added twice.
int AdicionaPonto(const QString& nome, tPontos& pontos)
{
    const int i = ProcuraPonto(pontos, nome);
    if (i >= 0)
        return i;
    tPto p;
    p.Nome = nome;
    pontos.append(p);
    return int(pontos.size() - 1);
}

void AtribuiSeVazio(QString& alvo, const QString& valor)
{
    if (alvo.isEmpty())
        alvo = valor;
}

QString ArquivoXyz(const QString& relatorio)
{
    const QFileInfo info(relatorio);
    const QString nome = info.fileName();
    // the last four characters of the name go, whatever the extension: "rel.xlsx" gives "rel..xyz";
    // a shorter name keeps them, so the file stays in the report's folder
    const QString base = nome.size() >= 4 ? nome.chopped(4) : nome;
    const QString pasta = relatorio.left(relatorio.size() - nome.size());
    QString xyz = pasta + base + QStringLiteral(".xyz");
    // A report that is itself an .xyz file ("pts.xyz" chops to "pts") would be overwritten, so the
    // name takes "_pontos".
    if (xyz == relatorio)
        xyz = pasta + base + QStringLiteral("_pontos.xyz");
    return xyz;
}

void GravaXyz(const tPontos& pontos, const QString& caminho)
{
    GravaArquivoPontos(caminho, pontos);
}

// The hash must hold every name added to pontos, or duplicates follow. Only this function keeps
// the two in step.
int AdicionaPontoIndexado(const QString& nome, tPontos& pontos, QHash<QString, int>& indice)
{
    const auto it = indice.constFind(nome);
    if (it != indice.constEnd())
        return *it;
    tPto p;
    p.Nome = nome;
    pontos.append(std::move(p));
    indice.insert(nome, int(pontos.size() - 1));
    return int(pontos.size() - 1);
}

QString NormalizaDatum(const QString& nome)
{
    // SIRGAS is tested after SAD, so a name that contains both becomes SIRGAS2000; any other name
    // is returned upper-cased.
    QString d = nome.toUpper();
    if (d.contains(u"SAD"))
        d = QStringLiteral("SAD-69");
    if (d.contains(u"SIRGAS"))
        d = QStringLiteral("SIRGAS2000");
    return d;
}

QList<QStringView> LinhasTexto(QStringView texto)
{
    QList<QStringView> r;
    r.reserve(std::max(texto.count(u'\n'), texto.count(u'\r')) + 1); // CR LF, LF or CR
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] != u'\r' && texto[i] != u'\n')
            continue;
        r.append(texto.mid(inicio, i - inicio));
        // CR LF is one break, and a lone CR or LF is one too. "a\r\nb\n" gives "a" and "b": a
        // trailing break adds no empty line, and empty text gives no line. The views point into
        // texto, so it must outlive them.
        if (texto[i] == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < texto.size())
        r.append(texto.mid(inicio));
    return r;
}

LinhasRelatorio::LinhasRelatorio(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(caminho, QStringLiteral("não foi possível ler o arquivo (%1)").arg(f.errorString()));
    // peek leaves the bytes in the device. UTF-16 with a mark is decoded whole into m_texto, which
    // m_linhas views, so m_texto must live as long as they do.
    const QByteArray marca = f.peek(2);
    if (marca == "\xFF\xFE" || marca == "\xFE\xFF") {
        const QByteArray bytes = f.readAll();
        if (f.error() != QFileDevice::NoError)
            throw ErroArquivo(caminho, QStringLiteral("erro de leitura (%1)").arg(f.errorString()));
        m_texto = TextoRelatorio(bytes);
        m_linhas = LinhasTexto(m_texto);
        return;
    }
    f.close();
    // Any other file is closed here and read through the line reader, as UTF-8 or Windows-1252.
    m_arquivo.emplace(caminho, qsizetype(1) << 20, CodificacaoLinhas::Utf8OuCp1252);
}

const QString& LinhasRelatorio::operator[](qsizetype i) const
{
    if (m_arquivo)
        return (*m_arquivo)[i];
    // On the UTF-16 path each call rebuilds m_linha, so a reference from one call changes at the
    // next.
    m_linha = m_linhas[i].toString();
    return m_linha;
}

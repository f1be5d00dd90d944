/*
 * Holds every setting as a text in a vector parallel to TabelaConfiguracao() and converts between
 * that record and the tagged lines of the settings file. Values go in through defineItem, which
 * normalises them by kind. LeConfiguracao first validates each file value with valorAceito.
 * LinhasConfiguracao writes the values back, with multi-line texts passed through CodificaQuebras.
 * Controls are found by name with a linear search of the table, and unknown names throw.
 */
#include "app/core/configuracao.h"

#include "common/arquivo_texto.h"
#include "common/linhas_marcadas.h"
#include "common/pastas.h"

#include <QFileInfo>
#include <QHash>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace
{

QString porExtenso(const char* texto)
{
    return QString::fromUtf8(texto);
}

// A multi-line text as stored: CR LF between lines.
QString quebrasParaArquivo(QString texto)
{
    // Every break form (CR LF, lone CR, LF) is first made LF and then CR LF, so mixed breaks come
    // out uniform before CodificaQuebras encodes them.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    texto.replace(u'\n', QStringLiteral("\r\n"));
    return CodificaQuebras(texto, true);
}

QString quebrasDoArquivo(const QString& valor)
{
    // The reverse of quebrasParaArquivo: decoded breaks are brought back to the '\n' form that
    // Configuracao holds.
    QString texto = CodificaQuebras(valor, false);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    return texto;
}

int quantidadeOpcoes(const ItemConfiguracao& item)
{
    // Options are '|'-separated, so "a|b|c" gives 3 and valid indexes 0 to 2.
    return static_cast<int>(porExtenso(item.opcoes).split(u'|').size());
}

// The value normalised for its kind; no value when it does not fit.
std::optional<QString> valorAceito(const ItemConfiguracao& item, const QString& valor, QString& problema)
{
    switch (item.tipo) {
    case TipoConfiguracao::Marcacao:
        // Any value other than exactly "1" reads as unchecked, so a check box value is never
        // rejected.
        return valor == u"1" ? QStringLiteral("1") : QStringLiteral("0");
    case TipoConfiguracao::Opcoes:
    case TipoConfiguracao::Casas: {
        bool ok = false;
        const int n = valor.toInt(&ok);
        // Radio groups accept 0 to the option count minus one, decimal places 0 to
        // CasasDecimaisMaximo. E.g. "3" against three options fails, and the problem text names
        // the value, the trimmed tag and the limit 2.
        const int maximo = item.tipo == TipoConfiguracao::Opcoes ? quantidadeOpcoes(item) - 1 : CasasDecimaisMaximo;
        if (ok && n >= 0 && n <= maximo)
            return QString::number(n);
        problema = QStringLiteral("o valor \"%1\" de %2 não é um número inteiro de 0 a %3; "
                                  "a linha foi ignorada")
                       .arg(valor, Marca(item.marca).trimmed())
                       .arg(maximo);
        return std::nullopt;
    }
    case TipoConfiguracao::MultiLinha:
        return quebrasDoArquivo(valor);
    default:
        return valor;
    }
}

} // namespace

Configuracao::Configuracao()
{
    // One default per table entry, which keeps m_valores parallel to the table from the start.
    for (const ItemConfiguracao& item : TabelaConfiguracao())
        m_valores.push_back(porExtenso(item.padrao));
}

std::size_t Configuracao::indice(const char* controle) const
{
    const auto tabela = TabelaConfiguracao();
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (std::strcmp(tabela[i].controle, controle) == 0)
            return i;
    throw std::invalid_argument(std::string("configuração desconhecida: ") + controle);
}

QString Configuracao::valor(const char* controle) const
{
    return m_valores[indice(controle)];
}

bool Configuracao::marcado(const char* controle) const
{
    return valor(controle) == u"1";
}

int Configuracao::inteiro(const char* controle) const
{
    return valor(controle).toInt();
}

void Configuracao::define(const char* controle, const QString& valor)
{
    defineItem(indice(controle), valor);
}

void Configuracao::defineMarcado(const char* controle, bool marcado)
{
    define(controle, marcado ? QStringLiteral("1") : QStringLiteral("0"));
}

void Configuracao::defineItem(std::size_t i, const QString& valor)
{
    const ItemConfiguracao& item = TabelaConfiguracao()[i];
    QString v = valor;
    switch (item.tipo) {
    case TipoConfiguracao::Marcacao:
        v = valor == u"1" ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case TipoConfiguracao::MultiLinha:
        // Multi-line texts keep their breaks, held as '\n' only.
        v.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        v.replace(u'\r', u'\n');
        break;
    default:
        // A break would start a line of its own in the file.
        v.replace(u'\r', u' ');
        v.replace(u'\n', u' ');
        break;
    }
    m_valores.at(i) = v;
}

void Configuracao::restauraTipo(TipoConfiguracao tipo)
{
    const auto tabela = TabelaConfiguracao();
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (tabela[i].tipo == tipo)
            m_valores[i] = porExtenso(tabela[i].padrao);
}

void Configuracao::restauraGrupo(const char* grupo)
{
    const auto tabela = TabelaConfiguracao();
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (std::strcmp(tabela[i].grupo, grupo) == 0)
            m_valores[i] = porExtenso(tabela[i].padrao);
}

LeituraConfiguracao LeConfiguracao(const QStringList& linhas, const QString& arquivo)
{
    const auto tabela = TabelaConfiguracao();
    // Maps each tag to its table index. Lines are matched on their first seven characters, so only
    // a tag seven characters long can ever match.
    QHash<QString, std::size_t> porMarca;
    for (std::size_t i = 0; i < tabela.size(); ++i)
        porMarca.insert(Marca(tabela[i].marca), i);

    LeituraConfiguracao r;
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        const QString& linha = linhas[n];
        const auto achado = porMarca.constFind(linha.left(7));
        if (achado == porMarca.cend())
            continue;
        const ItemConfiguracao& item = tabela[*achado];
        QString problema;
        // A later line with the same tag overwrites an earlier one. A rejected value leaves the
        // earlier or default value in place and records the line's 1-based number.
        if (const auto v = valorAceito(item, ValorDaLinha(linha), problema))
            r.configuracao.defineItem(*achado, *v);
        else
            r.problemas.emplace_back(arquivo, static_cast<int>(n + 1), problema);
    }
    return r;
}

QStringList LinhasConfiguracao(const Configuracao& configuracao)
{
    const auto tabela = TabelaConfiguracao();
    QStringList linhas;
    linhas.reserve(static_cast<qsizetype>(tabela.size()));
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        const QString& v = configuracao.valorItem(i);
        // Entries flagged soDiferenteDoPadrao are written only when changed; left out, they come
        // back as defaults on reading.
        if (tabela[i].soDiferenteDoPadrao && v == porExtenso(tabela[i].padrao))
            continue;
        switch (tabela[i].tipo) {
        case TipoConfiguracao::Marcacao:
            linhas.append(LinhaMarcada(tabela[i].marca, u' ' + v));
            break;
        case TipoConfiguracao::MultiLinha:
            linhas.append(LinhaMarcada(tabela[i].marca, quebrasParaArquivo(v)));
            break;
        default:
            linhas.append(LinhaMarcada(tabela[i].marca, v));
            break;
        }
    }
    return linhas;
}

QString ArquivoConfiguracao()
{
    return CaminhoBase(QStringLiteral("geo.ini"));
}

LeituraConfiguracao CarregaConfiguracoes(const QString& arquivo)
{
    // A missing file is not an error: it yields the defaults with no problems.
    if (!QFileInfo::exists(arquivo))
        return {};
    return LeConfiguracao(LeLinhasArquivo(arquivo), arquivo);
}

void GravaConfiguracoes(const QString& arquivo, const Configuracao& configuracao)
{
    GravaLinhasArquivo(arquivo, LinhasConfiguracao(configuracao));
}

QString SemBarraFinal(const QString& pasta)
{
    // Only one separator is removed, e.g. "D:/Projetos//" becomes "D:/Projetos/".
    if (pasta.endsWith(u'\\') || pasta.endsWith(u'/'))
        return pasta.chopped(1);
    return pasta;
}

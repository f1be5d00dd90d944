#pragma once
// The user's settings as one record (the values of geo.ini), read and written as tagged lines.
#include "app/core/tabela_configuracao.h"
#include "common/erros.h"
#include <QString>
#include <QStringList>
#include <vector>

class Configuracao
{
public:
    // Every setting at its default.
    Configuracao();

    // The value as held: check boxes "1"/"0", radio groups the item index, multi-line texts with
    // '\n' between lines. An unknown control name raises std::invalid_argument.
    QString valor(const char* controle) const;
    bool marcado(const char* controle) const;
    int inteiro(const char* controle) const; // radio index or decimal places
    // Sets a value; check boxes keep "1" only for "1", single-line kinds lose line breaks.
    void define(const char* controle, const QString& valor);
    void defineMarcado(const char* controle, bool marcado);

    // The value of the entry at index i of TabelaConfiguracao().
    const QString& valorItem(std::size_t i) const { return m_valores.at(i); }
    void defineItem(std::size_t i, const QString& valor);

    // Puts the defaults back into every entry of the given kind, or of the given group.
    void restauraTipo(TipoConfiguracao tipo);
    void restauraGrupo(const char* grupo);

    bool operator==(const Configuracao&) const = default;

private:
    std::size_t indice(const char* controle) const;
    std::vector<QString> m_valores; // parallel to TabelaConfiguracao()
};

// The result of reading a settings file: the values, and the lines that were skipped.
struct LeituraConfiguracao {
    Configuracao configuracao;
    std::vector<ErroArquivo> problemas; // one per bad line, naming the file and the line
};

// Reads tagged lines over the defaults. A line whose value does not fit its setting (a radio index
// or decimal places that are not an integer in range) is skipped and reported; the rest still load.
LeituraConfiguracao LeConfiguracao(const QStringList& linhas, const QString& arquivo = QString());
// The file's lines in tag order.
QStringList LinhasConfiguracao(const Configuracao& configuracao);

// geo.ini in the base folder.
QString ArquivoConfiguracao();
// Reads the file; a missing file gives the defaults. Raises ErroArquivo when it cannot be read.
LeituraConfiguracao CarregaConfiguracoes(const QString& arquivo);
// Writes every setting atomically. Raises ErroArquivo; the old file then stays as it was.
void GravaConfiguracoes(const QString& arquivo, const Configuracao& configuracao);

// The default projects folder without one trailing backslash (or slash).
QString SemBarraFinal(const QString& pasta);

#include "prancheta/engine/fonte_estilo.h"

#include <QFileInfo>

namespace
{
struct FonteSubstituta {
    const char* prefixo; // bare file name without extension, lower case
    const char* familia;
    const char* arquivo;
};
// Longest prefixes first: "arialbd" before "arial".
constexpr FonteSubstituta kFontes[] = {
    {"arialbi", "Liberation Sans", "LiberationSans-BoldItalic.ttf"},
    {"arialbd", "Liberation Sans", "LiberationSans-Bold.ttf"},
    {"ariali", "Liberation Sans", "LiberationSans-Italic.ttf"},
    {"arialn", "Liberation Sans Narrow", "LiberationSansNarrow-Regular.ttf"},
    {"arial", "Liberation Sans", "LiberationSans-Regular.ttf"},
    {"timesbd", "Liberation Serif", "LiberationSerif-Bold.ttf"},
    {"times", "Liberation Serif", "LiberationSerif-Regular.ttf"},
    {"courbd", "Liberation Mono", "LiberationMono-Bold.ttf"},
    {"cour", "Liberation Mono", "LiberationMono-Regular.ttf"},
};
constexpr const char* kPastaLiberation = "/usr/share/fonts/truetype/liberation/";
} // namespace

QString NomeArquivoFonte(const QString& arquivoFonte)
{
    return QFileInfo(QString(arquivoFonte).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
}

static const FonteSubstituta& Substituta(const QString& arquivoFonte)
{
    const QString base = QFileInfo(NomeArquivoFonte(arquivoFonte)).completeBaseName().toLower();
    for (const FonteSubstituta& f : kFontes)
        if (base.startsWith(QLatin1String(f.prefixo)))
            return f;
    return kFontes[4]; // shape fonts (txt.shx, romans.shx) and unknown ones: Liberation Sans
}

QString FamiliaFonte(const QString& arquivoFonte)
{
    return QString::fromLatin1(Substituta(arquivoFonte).familia);
}

QString ArquivoFonteInstalado(const QString& arquivoFonte)
{
    const QString caminho
        = QString::fromLatin1(kPastaLiberation) + QString::fromLatin1(Substituta(arquivoFonte).arquivo);
    return QFileInfo::exists(caminho) ? caminho : QString();
}

/*
 * Measures a text's width in cap heights of its style's font. A style's font file name is matched
 * by prefix to a substitute TrueType file in a fixed folder, which is opened with FreeType.
 * Advances are cached per character, and fonts are cached per path and per style name, behind one
 * mutex. When no font can be loaded, a fixed width per character is used instead.
 */
#include "prancheta/engine/fonte_estilo.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <map>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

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
constexpr double kLarguraEstimada = 0.9; // cap heights per character, with no font file

// The directory part, including backslash paths, is dropped before matching, and the first prefix
// that matches wins, so "ArialBD.ttf" gives the bold file.
const FonteSubstituta& Substituta(const QString& arquivoFonte)
{
    const QString base = QFileInfo(NomeArquivoFonte(arquivoFonte)).completeBaseName().toLower();
    for (const FonteSubstituta& f : kFontes)
        if (base.startsWith(QLatin1String(f.prefixo)))
            return f;
    // Index 4 is the "arial" row, so this depends on the table keeping that order.
    return kFontes[4]; // shape fonts (txt.shx, romans.shx) and unknown ones: Liberation Sans
}

// One font file opened with FreeType: advances in design units, cached per character.
class MetricaFonte
{
public:
    explicit MetricaFonte(FT_Library biblioteca, const QString& caminho)
    {
        // An empty path (the substitute is not installed) or a face that fails to open leaves the
        // object invalid.
        if (caminho.isEmpty() || FT_New_Face(biblioteca, QFile::encodeName(caminho).constData(), 0, &m_face) != 0)
            m_face = nullptr;
        if (!m_face)
            return;
        // The cap height comes from the OS/2 table when it has one, else from the unscaled height
        // of "H", else 0.7 em; all are in font units, so the ratio in largura has no unit.
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(m_face, FT_SFNT_OS2));
        if (os2 && os2->version >= 2 && os2->sCapHeight > 0)
            m_maiuscula = os2->sCapHeight;
        else if (FT_Load_Char(m_face, 'H', FT_LOAD_NO_SCALE) == 0)
            m_maiuscula = double(m_face->glyph->metrics.height);
        if (m_maiuscula <= 0)
            m_maiuscula = 0.7 * m_face->units_per_EM;
    }
    ~MetricaFonte()
    {
        if (m_face)
            FT_Done_Face(m_face);
    }
    MetricaFonte(const MetricaFonte&) = delete;
    MetricaFonte& operator=(const MetricaFonte&) = delete;

    bool valida() const { return m_face != nullptr; }

    double largura(const QString& texto)
    {
        double soma = 0;
        for (const char32_t c : texto.toUcs4())
            soma += avanco(c);
        // Example: advances of 600 and 700 units with a cap height of 1000 give 1.3.
        return soma / m_maiuscula;
    }

private:
    double avanco(char32_t c)
    {
        const auto it = m_avancos.constFind(c);
        if (it != m_avancos.constEnd())
            return *it;
        FT_Fixed a = 0;
        // A failed lookup is cached as 0, so a character is asked of FreeType only once.
        if (FT_Get_Advance(m_face, FT_Get_Char_Index(m_face, c), FT_LOAD_NO_SCALE, &a) != 0)
            a = 0;
        m_avancos.insert(c, double(a));
        return double(a);
    }
    FT_Face m_face = nullptr;
    double m_maiuscula = 0;
    QHash<char32_t, double> m_avancos;
};

class Metricas
{
public:
    Metricas()
    {
        if (FT_Init_FreeType(&m_biblioteca) != 0)
            m_biblioteca = nullptr;
    }
    ~Metricas()
    {
        // The faces must be freed before the library that owns them is shut down.
        m_fontes.clear();
        if (m_biblioteca)
            FT_Done_FreeType(m_biblioteca);
    }
    // Null when the font is not installed.
    MetricaFonte* fonte(const QString& caminho)
    {
        if (!m_biblioteca)
            return nullptr;
        auto it = m_fontes.find(caminho);
        if (it == m_fontes.end())
            it = m_fontes.emplace(caminho, std::make_unique<MetricaFonte>(m_biblioteca, caminho)).first;
        return it->second->valida() ? it->second.get() : nullptr;
    }
    // The style's font name resolved to its metrics; the disk is looked at once per name.
    MetricaFonte* porNome(const QString& arquivoFonte)
    {
        const auto it = m_porNome.constFind(arquivoFonte);
        if (it != m_porNome.constEnd())
            return *it;
        MetricaFonte* f = fonte(ArquivoFonteInstalado(arquivoFonte));
        // A null result is cached as well, so a style whose font is missing is looked up on disk
        // only once.
        m_porNome.insert(arquivoFonte, f);
        return f;
    }
    QMutex trava;

private:
    FT_Library m_biblioteca = nullptr;
    std::map<QString, std::unique_ptr<MetricaFonte>> m_fontes;
    QHash<QString, MetricaFonte*> m_porNome;
};

} // namespace

QString NomeArquivoFonte(const QString& arquivoFonte)
{
    return QFileInfo(QString(arquivoFonte).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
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

double LarguraEmMaiusculas(const QString& texto, const QString& arquivoFonte)
{
    // The cache is built on first use and shared by every caller; the lock is needed because
    // measuring also fills the advance cache.
    static Metricas metricas;
    QMutexLocker trava(&metricas.trava);
    MetricaFonte* f = metricas.porNome(arquivoFonte);
    // Without a font, "ABC" gives 3 × 0.9 = 2.7; size() counts UTF-16 units.
    return f ? f->largura(texto) : texto.size() * kLarguraEstimada;
}

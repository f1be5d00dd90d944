#pragma once
// An immutable text in one pointer: the vertex tables hold tens of thousands of rows of 32 fields,
// and a QString (three words, one allocation of its own) per field made them several times the
// size of their file. The characters live in one shared block, one byte each when all are
// Latin-1; copies share the block. Reads convert to QString; assignment takes any QString.
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <atomic>
#include <cstdint>
#include <string>

class TextoCompacto
{
public:
    TextoCompacto() noexcept = default;
    explicit TextoCompacto(QStringView texto);
    explicit TextoCompacto(const QString& texto)
        : TextoCompacto(QStringView(texto))
    {
    }
    TextoCompacto(const TextoCompacto& outro) noexcept;
    TextoCompacto(TextoCompacto&& outro) noexcept
        : m_bloco(outro.m_bloco)
    {
        outro.m_bloco = nullptr;
    }
    ~TextoCompacto();

    TextoCompacto& operator=(const TextoCompacto& outro) noexcept;
    TextoCompacto& operator=(TextoCompacto&& outro) noexcept;
    TextoCompacto& operator=(const QString& texto) { return *this = TextoCompacto(texto); }
    TextoCompacto& operator=(QStringView texto) { return *this = TextoCompacto(texto); }
    TextoCompacto& operator=(QLatin1StringView texto) { return *this = QString(texto); }
    TextoCompacto& operator=(const char* texto) { return *this = QString::fromUtf8(texto); }

    QString toString() const;
    operator QString() const { return toString(); }

    bool isEmpty() const { return m_bloco == nullptr; }
    qsizetype size() const { return m_bloco ? qsizetype(m_bloco->tamanho) : 0; }
    qsizetype length() const { return size(); }
    void clear() { *this = TextoCompacto(); }
    // Whether the characters are kept one byte each (then latin1() gives them).
    bool ehLatin1() const { return m_bloco && !m_bloco->largo; }
    QLatin1StringView latin1() const
    {
        return ehLatin1() ? QLatin1StringView(m_bloco->bytes(), qsizetype(m_bloco->tamanho)) : QLatin1StringView();
    }
    QStringView utf16() const
    {
        return m_bloco && m_bloco->largo ? QStringView(m_bloco->unidades(), qsizetype(m_bloco->tamanho))
                                         : QStringView();
    }
    // Whether two texts share one block (equal texts need not).
    bool compartilha(const TextoCompacto& outro) const { return m_bloco == outro.m_bloco; }

    // Calls f with the text as a QLatin1StringView or a QStringView, without making a QString.
    template<typename F> decltype(auto) visita(F&& f) const
    {
        return ehLatin1() || isEmpty() ? f(latin1()) : f(utf16());
    }

    // The QString reads the program makes of its fields.
    QString trimmed() const { return toString().trimmed(); }
    QString toUpper() const { return toString().toUpper(); }
    QString toLower() const { return toString().toLower(); }
    QString left(qsizetype n) const { return toString().left(n); }
    QString right(qsizetype n) const { return toString().right(n); }
    QString mid(qsizetype i, qsizetype n = -1) const { return toString().mid(i, n); }
    std::string toStdString() const { return toString().toStdString(); }
    double toDouble(bool* ok = nullptr) const;
    int toInt(bool* ok = nullptr) const;
    template<typename T> bool startsWith(const T& t, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return toString().startsWith(t, cs);
    }
    template<typename T> bool endsWith(const T& t, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return toString().endsWith(t, cs);
    }
    template<typename T> bool contains(const T& t, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
    {
        return toString().contains(t, cs);
    }

    friend bool operator==(const TextoCompacto& a, const TextoCompacto& b);
    friend bool operator==(const TextoCompacto& a, QStringView b);
    friend bool operator==(const TextoCompacto& a, const QString& b) { return a == QStringView(b); }
    friend bool operator==(const TextoCompacto& a, QLatin1StringView b);
    friend bool operator==(const TextoCompacto& a, const char16_t* b) { return a == QStringView(b); }
    friend bool operator==(const TextoCompacto& a, const char* b) { return a == QString::fromUtf8(b); }

private:
    // The header, then the characters: `tamanho` bytes or char16_t units.
    struct Bloco {
        std::atomic<std::int32_t> referencias;
        std::uint32_t tamanho : 31;
        std::uint32_t largo : 1; // UTF-16 units, else Latin-1 bytes

        char* bytes() { return reinterpret_cast<char*>(this + 1); }
        char16_t* unidades() { return reinterpret_cast<char16_t*>(this + 1); }
    };
    Bloco* m_bloco = nullptr;
};

inline QString operator+(const TextoCompacto& a, const QString& b)
{
    return a.toString() + b;
}
inline QString operator+(const QString& a, const TextoCompacto& b)
{
    return a + b.toString();
}
inline QString operator+(const TextoCompacto& a, QChar b)
{
    return a.toString() + b;
}
inline QString operator+(QChar a, const TextoCompacto& b)
{
    return a + b.toString();
}

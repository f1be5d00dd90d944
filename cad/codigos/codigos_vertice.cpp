/*
 * Generates and indexes the four-character sequence codes of vertex codes, and tracks which of
 * them each type letter has used. ProximoCodigoVertice steps a code to its successor: it sorts the
 * code into one of seven digit/letter forms, increments the numeric run and carries into the
 * letters. TabelaCodigos follows that successor chain once from "0000", storing the code at each
 * position and a reverse index keyed by the code read in base 36. tVertExist keeps one byte per
 * position per type letter and uses that index to mark codes from the register and from the
 * drawing, and to find the next free code.
 */
#include "cad/codigos/codigos_vertice.h"
#include "common/colunas_vertices_utilizados.h"

#include <QChar>
#include <algorithm>

namespace
{

bool ehDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Where the number run and the letter run sit in one pattern; letrasPrimeiro decides which run is
// written first when the code is rebuilt.
struct Forma {
    const char* padrao; // D digit, L letter
    int inicioNumero, tamanhoNumero, inicioLetras, tamanhoLetras;
    bool letrasPrimeiro;
};

// For example, LDDD has its letter run at 0 (length 1) and its number run at 1 (length 3), and is
// rebuilt as letters + number.
constexpr Forma kFormas[] = {
    {"DDDD", 0, 4, 0, 0, true},
    {"LDDD", 1, 3, 0, 1, true},
    {"LLDD", 2, 2, 0, 2, true},
    {"LLLD", 3, 1, 0, 3, true},
    {"DDDL", 0, 3, 3, 1, false},
    {"DDLL", 0, 2, 2, 2, false},
    {"DLLL", 0, 1, 1, 3, false},
};

int base36(QChar c)
{
    if (ehDigito(c))
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'Z')
        return 10 + c.unicode() - u'A';
    return -1;
}

// Reads a four-character code as a base-36 number (0-9, then A-Z), so a valid code falls in
// 0..36^4-1, the size of m_indices; other lengths, lower case and other characters give -1. "A001"
// is 10*46656 + 1 = 466561.
int chave(const QString& codigo)
{
    if (codigo.size() != 4)
        return -1;
    int k = 0;
    for (QChar c : codigo) {
        const int d = base36(c);
        if (d < 0)
            return -1;
        k = k * 36 + d;
    }
    return k;
}

} // namespace

// "099" gives "100", but "999" gives "1000", one character longer, which ProximoCodigoVertice
// treats as an overflow.
QString IncrementaNumero(const QString& numero)
{
    // Decimal addition on the text, so any length works.
    QString r = numero;
    for (qsizetype i = r.size() - 1; i >= 0; --i) {
        if (r[i] != u'9') {
            r[i] = QChar(r[i].unicode() + 1);
            return r;
        }
        r[i] = u'0';
    }
    return QStringLiteral("1") + r;
}

QString IncrementaLetras(const QString& letras, int soma, int indice)
{
    if (letras.isEmpty())
        return QString(QChar(64 + soma));
    // Positions count from 1; 0 is the place before the first letter.
    if (indice == 0 && soma > 0)
        return QChar(64 + soma) + letras;
    QString r = letras;
    qsizetype p = indice < 0 ? r.size() - 1 : std::min<qsizetype>(indice, r.size()) - 1;
    // Moves left past non-letters, so the addition lands on the nearest letter at or before the
    // chosen place; when none is left, the new letter goes in front.
    while (p >= 0 && !(r[p] >= u'A' && r[p] <= u'Z'))
        --p;
    if (p < 0)
        return QChar(64 + soma) + r;
    int valor = r[p].unicode() + soma;
    int vaiUm = 0;
    // Each wrap past Z takes away 26 and counts one carry; "AAZ" + 1 sets Z to A with carry 1,
    // then the recursion at position 2 turns the middle A into B, giving "ABA".
    while (valor > u'Z') {
        valor -= 26;
        ++vaiUm;
    }
    r[p] = QChar(valor);
    if (vaiUm == 0)
        return r;
    // The carry goes to the position before this one (1-based p).
    return IncrementaLetras(r, vaiUm, static_cast<int>(p));
}

bool EhLetra(const QString& texto)
{
    return !texto.isEmpty() && !ehDigito(texto[0]);
}

// Example "999Z": the pattern DDDL gives number "999" and letters "Z"; the number overflows to
// "1000", the letters become "AA", and the number restarts as "01", giving "01AA".
QString ProximoCodigoVertice(const QString& codigo)
{
    const QString c = codigo.rightJustified(4, u'0');
    // The two ends of the chain are jumped explicitly, because the carry rule would turn ZZZ9 into
    // four letters plus a digit instead of the first DDDL code.
    if (c == QStringLiteral("ZZZ9"))
        return QStringLiteral("001A");
    if (c == QStringLiteral("9ZZZ"))
        return QStringLiteral("0001");
    QString padrao;
    for (int i = 0; i < 4; ++i)
        padrao += ehDigito(c[i]) ? u'D' : u'L';
    const auto forma = std::find_if(
        std::begin(kFormas), std::end(kFormas), [&](const Forma& f) { return padrao == QLatin1String(f.padrao); });
    // A pattern that fits none of the seven forms, such as DLDD, gives an empty code.
    if (forma == std::end(kFormas))
        return {};
    QString letras = c.mid(forma->inicioLetras, forma->tamanhoLetras);
    QString numero = IncrementaNumero(c.mid(forma->inicioNumero, forma->tamanhoNumero));
    if (numero.size() > forma->tamanhoNumero) {
        letras = IncrementaLetras(letras, 1, -1);
        // After an overflow the number restarts at 1, padded so that letters and number still fill
        // four characters: "A999" becomes "B001".
        numero = QStringLiteral("1").rightJustified(4 - letras.size(), u'0');
    }
    return forma->letrasPrimeiro ? letras + numero : numero + letras;
}

// A function-local static, so the table is built on the first call, with initialisation that C++
// keeps thread-safe, and is shared afterwards.
const TabelaCodigos& Sequencias()
{
    static const TabelaCodigos tabela;
    return tabela;
}

// m_codigos holds positions 0..kTotalSequencias; m_indices has one slot for every possible base-36
// key, all -1 until they are filled.
TabelaCodigos::TabelaCodigos()
    : m_codigos(kTotalSequencias + 1)
    , m_indices(36 * 36 * 36 * 36, -1)
{
    MontaTabelaCodigos();
}

void TabelaCodigos::MontaTabelaCodigos()
{
    QString c = QStringLiteral("0000");
    for (int p = 0; p <= kTotalSequencias; ++p) {
        for (int i = 0; i < 4; ++i)
            m_codigos[static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] = static_cast<char>(c[i].unicode());
        if (p >= 1) {
            // Position 0 ("0000") gets no index, and only the first position reached for a key is
            // kept, so indice never returns 0.
            auto& slot = m_indices[static_cast<std::size_t>(chave(c))];
            if (slot < 0)
                slot = p;
        }
        c = ProximoCodigoVertice(c);
    }
}

int TabelaCodigos::indice(const QString& codigo) const
{
    const int k = chave(codigo);
    return k < 0 ? -1 : m_indices[static_cast<std::size_t>(k)];
}

QString TabelaCodigos::codigo(int posicao) const
{
    if (posicao < 0 || posicao > kTotalSequencias)
        return {};
    const auto& c = m_codigos[static_cast<std::size_t>(posicao)];
    // Codes are stored as four Latin-1 chars, which is enough for digits and A-Z.
    return QString::fromLatin1(c.data(), 4);
}

int IndiceCodigoSequencia(const QString& codigo)
{
    return Sequencias().indice(codigo);
}

QString CodigoSequenciaPorIndice(int posicao)
{
    return Sequencias().codigo(posicao);
}

bool CodigoVerticeValido(const QString& nome)
{
    // Only the length and the dash-type-dash middle are checked; the credential part and the
    // sequence part may hold anything.
    if (nome.size() != 10 || nome[3] != u'-' || nome[5] != u'-')
        return false;
    const QChar t = nome[4];
    return t == u'M' || t == u'P' || t == u'V' || t == u'O';
}

tVertExist::tVertExist() = default;

void tVertExist::inicia(const QString& credenciamento)
{
    m_credenciamento = credenciamento;
    // Tables that already exist are zeroed, not freed, so a type marked before keeps its full
    // size.
    for (auto* t : {&m_m, &m_p, &m_v, &m_o})
        std::fill(t->begin(), t->end(), 0);
}

std::vector<std::uint8_t>* tVertExist::tabela(QChar tipo)
{
    // Reuses the const overload, so the mapping from type letter to table lives in one switch.
    return const_cast<std::vector<std::uint8_t>*>(std::as_const(*this).tabela(tipo));
}

const std::vector<std::uint8_t>* tVertExist::tabela(QChar tipo) const
{
    switch (tipo.unicode()) {
    case u'M':
        return &m_m;
    case u'P':
        return &m_p;
    case u'V':
        return &m_v;
    case u'O':
        return &m_o;
    default:
        return nullptr;
    }
}

void tVertExist::MarcaOcupacao(int posicao, QChar tipo, bool usado)
{
    auto* t = tabela(tipo);
    if (!t || posicao < 0 || posicao >= kTamanhoSequencias)
        return;
    // A table is made when its first code is marked.
    if (t->empty() && usado)
        t->resize(kTamanhoSequencias);
    if (!t->empty())
        (*t)[static_cast<std::size_t>(posicao)] = usado ? 1 : 0;
}

void tVertExist::MarcaCodigoVertice(const QString& codigo, bool usado)
{
    if (codigo.size() < 10)
        return;
    // Takes the sequence part from characters 7 to 10 and the type from character 5; the
    // credential part is not compared here.
    const int p = IndiceCodigoSequencia(codigo.mid(6, 4));
    if (p >= 0)
        MarcaOcupacao(p, codigo[4], usado);
}

bool tVertExist::ocupado(int posicao, QChar tipo) const
{
    const auto* t = tabela(tipo);
    return t && posicao >= 0 && static_cast<std::size_t>(posicao) < t->size()
        && (*t)[static_cast<std::size_t>(posicao)];
}

bool tVertExist::CodigoVerticeUsado(const QString& codigo) const
{
    // Unlike MarcaCodigoVertice, this compares the credential, so a code of another credential is
    // never reported used.
    if (codigo.size() < 10 || codigo.left(3) != m_credenciamento)
        return false;
    return ocupado(IndiceCodigoSequencia(codigo.mid(6, 4)), codigo[4]);
}

QString tVertExist::ProximoNumeroLivre(QChar tipo, bool primeiroVago) const
{
    const auto* t = tabela(tipo);
    if (!t)
        return {};
    int ultimo = 0;
    // Scans positions 1 to kTotalSequencias+1, which the two spare slots of the table allow. With
    // positions 1, 2 and 4 used, primeiroVago stops at 3 and gives "0003"; otherwise ultimo is 4
    // and the result is "0005". An empty table skips the loop and gives "0001".
    for (int p = 1; p <= kTotalSequencias + 1 && !t->empty(); ++p) {
        if ((*t)[static_cast<std::size_t>(p)])
            ultimo = p;
        else if (primeiroVago)
            break;
    }
    return CodigoSequenciaPorIndice(ultimo + 1);
}

void tVertExist::MarcaCodigosCadastro(const GradeTexto& verticesUtilizados)
{
    if (m_credenciamento.isEmpty())
        return;
    // Starts at row 1, so row 0 is never read; rows of another credential, with no position, or
    // too short to hold a type letter are skipped.
    for (int l = 1; l < verticesUtilizados.linhas(); ++l) {
        const QString& codigo = verticesUtilizados.texto(l, ColunaVerticeUtilizado::Codigo);
        const QString& posicao = verticesUtilizados.texto(l, ColunaVerticeUtilizado::Posicao);
        if (codigo.left(3) != m_credenciamento || posicao.isEmpty() || codigo.size() < 5)
            continue;
        bool ok = false;
        // The position is taken from the register as written, not computed from the code;
        // MarcaOcupacao drops values outside the table.
        const int p = posicao.trimmed().toInt(&ok);
        if (ok)
            MarcaOcupacao(p, codigo[4], true);
    }
}

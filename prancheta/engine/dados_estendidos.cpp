/*
 * Keeps an object's extended data as one packed byte buffer, plus a side list for values the
 * packing has no kind for. The acrescenta writers append one group at a time, with abreRegistro
 * starting each application's record. le decodes the group at an offset, and registros rebuilds
 * whole records from those groups. define and remove decode every record, edit the list and
 * re-encode all of it, while RegistrosDeGrupos and GruposDeRegistros convert records to and from
 * flat lists of codes and values.
 */
#include "prancheta/engine/dados_estendidos.h"

#include "common/erros.h"

#include <algorithm>
#include <cstring>

// Each group: its kind (1 byte), code (2 bytes) and value: a text's length (1 byte below 255,
// else 255 and 4 bytes) and its characters (ASCII: one byte each, else UTF-16 from an even place), a double, an int,
// three doubles, or the index of a value kept as given.
namespace
{

using Tipo = GrupoXDataGuardado::Tipo;

template<typename T> T Le(const char* p)
{
    // memcpy reads a value at any byte offset, which the packed layout does not keep aligned.
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template<typename T> void Acrescenta(QByteArray& dados, T v)
{
    // The bytes go in the machine's own order, the same order Le reads them back in.
    dados.append(reinterpret_cast<const char*>(&v), qsizetype(sizeof v));
}

// A text's length takes one byte, or this mark and four more.
constexpr int kTamanhoLongo = 255;

qsizetype BytesTamanho(qsizetype n)
{
    // A length of 300 takes 5 bytes, the mark 255 followed by 300 in four bytes; a length of 254
    // fits in one.
    return n < kTamanhoLongo ? 1 : 5;
}

// Reads a text's length at `p`, moving past it.
qsizetype LeTamanho(const char*& p)
{
    const int curto = quint8(*p++);
    if (curto < kTamanhoLongo)
        return curto;
    const qsizetype n = Le<quint32>(p);
    p += 4;
    return n;
}

bool Ascii(QStringView texto)
{
    for (const QChar c : texto)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

QVariant GrupoXDataGuardado::valor() const
{
    switch (tipo) {
    case Tipo::Ascii:
    case Tipo::Texto:
        return textoValor();
    case Tipo::Real:
        return real;
    case Tipo::Inteiro:
        return inteiro;
    case Tipo::Ponto:
        return PontoParaVariant(ponto);
    case Tipo::Outro:
        break;
    }
    return *outro;
}

qsizetype DadosEstendidos::bytesTexto(QStringView texto)
{
    // A 3-byte header, the length, then one byte per ASCII character, or two per UTF-16 unit plus
    // one for a possible padding byte: "abc" needs 7 bytes, and a three-character non-ASCII text
    // needs at most 11.
    return 3 + BytesTamanho(texto.size()) + (Ascii(texto) ? texto.size() : 1 + 2 * texto.size());
}

void DadosEstendidos::cabeca(int codigo, Tipo tipo)
{
    m_dados.append(char(tipo));
    // The code is kept in 16 bits, which every code accepted by CodigoXDataValido fits.
    Acrescenta(m_dados, quint16(codigo));
}

void DadosEstendidos::acrescentaTexto(int codigo, QStringView texto)
{
    const bool ascii = Ascii(texto);
    cabeca(codigo, ascii ? Tipo::Ascii : Tipo::Texto);
    if (texto.size() < kTamanhoLongo) {
        m_dados.append(char(texto.size()));
    } else {
        m_dados.append(char(kTamanhoLongo));
        Acrescenta(m_dados, quint32(texto.size()));
    }
    if (ascii) {
        const qsizetype inicio = m_dados.size();
        m_dados.resize(inicio + texto.size());
        char* out = m_dados.data() + inicio;
        for (qsizetype i = 0; i < texto.size(); ++i)
            out[i] = char(texto[i].unicode());
    } else {
        // Padding depends on the offset within m_dados, and le computes the same offset, so both
        // sides find the UTF-16 text at the same place.
        if (m_dados.size() % 2) // UTF-16 at an even place
            m_dados.append('\0');
        m_dados.append(reinterpret_cast<const char*>(texto.utf16()), 2 * texto.size());
    }
}

void DadosEstendidos::acrescentaReal(int codigo, double valor)
{
    cabeca(codigo, Tipo::Real);
    Acrescenta(m_dados, valor);
}

void DadosEstendidos::acrescentaInteiro(int codigo, int valor)
{
    cabeca(codigo, Tipo::Inteiro);
    Acrescenta(m_dados, valor);
}

void DadosEstendidos::acrescentaPonto(int codigo, Ponto3 p)
{
    cabeca(codigo, Tipo::Ponto);
    Acrescenta(m_dados, p.x);
    Acrescenta(m_dados, p.y);
    Acrescenta(m_dados, p.z);
}

// Each value in the packed form of its kind; one of another kind is kept as given.
void DadosEstendidos::acrescentaValor(int codigo, const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::QString:
        acrescentaTexto(codigo, valor.toString());
        return;
    case QMetaType::Double:
        acrescentaReal(codigo, valor.toDouble());
        return;
    case QMetaType::Int:
        acrescentaInteiro(codigo, valor.toInt());
        return;
    case QMetaType::QVariantList: {
        // Only a list of exactly three doubles becomes a point; three ints or any other list goes
        // to Outro.
        const QVariantList l = valor.toList();
        if (l.size() == 3
            && std::all_of(l.cbegin(), l.cend(), [](const QVariant& v) { return v.typeId() == QMetaType::Double; })) {
            acrescentaPonto(codigo, {l[0].toDouble(), l[1].toDouble(), l[2].toDouble()});
            return;
        }
        break;
    }
    default:
        break;
    }
    // Outro stores the value's index in m_outros, which le turns back into a pointer.
    cabeca(codigo, Tipo::Outro);
    Acrescenta(m_dados, quint32(m_outros.size()));
    m_outros.append(valor);
}

GrupoXDataGuardado DadosEstendidos::le(qsizetype& i) const
{
    const char* p = m_dados.constData() + i;
    GrupoXDataGuardado g;
    // The kind byte decides how many bytes follow and how they are read; i is left at the start of
    // the next group.
    g.tipo = Tipo(quint8(p[0]));
    g.codigo = Le<quint16>(p + 1);
    p += 3;
    switch (g.tipo) {
    case Tipo::Ascii: {
        const qsizetype n = LeTamanho(p);
        // The view points into m_dados, so it stays valid only while the buffer is unchanged; the
        // same holds for texto and outro.
        g.ascii = QByteArrayView(p, n);
        p += n;
        break;
    }
    case Tipo::Texto: {
        const qsizetype n = LeTamanho(p);
        // Skips the padding byte that was written when the text began at an odd offset.
        p += (p - m_dados.constData()) % 2;
        g.texto = QStringView(reinterpret_cast<const char16_t*>(p), n);
        p += 2 * n;
        break;
    }
    case Tipo::Real:
        g.real = Le<double>(p);
        p += 8;
        break;
    case Tipo::Inteiro:
        g.inteiro = Le<int>(p);
        p += 4;
        break;
    case Tipo::Ponto:
        g.ponto = {Le<double>(p), Le<double>(p + 8), Le<double>(p + 16)};
        p += 24;
        break;
    case Tipo::Outro:
        g.outro = &m_outros[Le<quint32>(p)];
        p += 4;
        break;
    }
    i = p - m_dados.constData();
    return g;
}

QList<RegistroXData> DadosEstendidos::registros() const
{
    QList<RegistroXData> r;
    visita([&r](const GrupoXDataGuardado& g) {
        // An application group opens a new record and every other group joins the last one opened,
        // so the data must begin with an application group, as abreRegistro writes.
        if (g.ehAplicacao())
            r.append({g.textoValor(), {}});
        else
            r.last().grupos.append({g.codigo, g.valor()});
    });
    return r;
}

std::optional<RegistroXData> DadosEstendidos::registro(const QString& aplicacao) const
{
    // Every call decodes all records; the first one whose name matches without case wins.
    for (const RegistroXData& r : registros())
        if (r.aplicacao.compare(aplicacao, Qt::CaseInsensitive) == 0)
            return r;
    return std::nullopt;
}

void DadosEstendidos::acrescenta(const RegistroXData& registro)
{
    abreRegistro(registro.aplicacao);
    for (const GrupoXData& g : registro.grupos)
        acrescentaValor(g.codigo, g.valor);
}

void DadosEstendidos::define(const RegistroXData& registro)
{
    QList<RegistroXData> r = registros();
    const auto it = std::find_if(r.begin(), r.end(),
        [&](const RegistroXData& x) { return x.aplicacao.compare(registro.aplicacao, Qt::CaseInsensitive) == 0; });
    // Empty groups mean removal; an existing record is replaced in place, keeping its order, and a
    // new one goes at the end.
    if (registro.grupos.isEmpty()) {
        if (it != r.end())
            r.erase(it);
    } else if (it != r.end()) {
        *it = registro;
    } else {
        r.append(registro);
    }
    *this = {};
    // The object was reset just before, so all records are re-encoded from scratch and Outro
    // values get fresh indexes from 0.
    for (const RegistroXData& x : r)
        acrescenta(x);
}

void DadosEstendidos::remove(const QString& aplicacao)
{
    define({aplicacao, {}});
}

bool CodigoXDataValido(int codigo)
{
    // For example, 1004 and 1071 pass, while 1006 and 1020 are refused.
    return (codigo >= 1000 && codigo <= 1005) || (codigo >= 1010 && codigo <= 1013)
        || (codigo >= 1040 && codigo <= 1042) || codigo == 1070 || codigo == 1071;
}

QList<RegistroXData> RegistrosDeGrupos(const ListaGrupos& lista)
{
    // Codes and values are parallel lists, with one value for each code.
    if (lista.codigos.size() != lista.valores.size())
        throw Erro(QStringLiteral("Os códigos e os valores dos dados estendidos têm tamanhos diferentes."));
    QList<RegistroXData> registros;
    for (int i = 0; i < lista.codigos.size(); ++i) {
        const int codigo = lista.codigos[i];
        // A 1001 group opens a record under its trimmed name: codes {1001, 1000, 1040} with values
        // {"APP", "x", 1.5} give one record APP with two groups.
        if (codigo == 1001) {
            const QString app = lista.valores[i].toString().trimmed();
            if (app.isEmpty())
                throw Erro(QStringLiteral("Nome de aplicação vazio nos dados estendidos."));
            registros.append({app, {}});
            continue;
        }
        if (registros.isEmpty())
            throw Erro(QStringLiteral("Os dados estendidos devem começar pelo grupo 1001."));
        if (!CodigoXDataValido(codigo))
            throw Erro(QStringLiteral("Código %1 inválido em dados estendidos.").arg(codigo));
        registros.last().grupos.append({codigo, lista.valores[i]});
    }
    return registros;
}

ListaGrupos GruposDeRegistros(const QList<RegistroXData>& registros)
{
    ListaGrupos lista;
    // Each record becomes a 1001 group holding its name, followed by its groups as stored, with no
    // check of the codes.
    for (const RegistroXData& r : registros) {
        lista.codigos.append(1001);
        lista.valores.append(r.aplicacao);
        for (const GrupoXData& g : r.grupos) {
            lista.codigos.append(g.codigo);
            lista.valores.append(g.valor);
        }
    }
    return lista;
}

#pragma once
// Extended data of an entity: one record per registered application, in attachment order.
#include "prancheta/engine/ponto3.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// One group of extended data: code 1000..1071 and its value (QString, double, int, or for
// 1010..1013 a QVariantList of three doubles).
struct GrupoXData {
    int codigo = 1000;
    QVariant valor;
    bool operator==(const GrupoXData&) const = default;
};

struct RegistroXData {
    QString aplicacao;
    QList<GrupoXData> grupos; // without the 1001 group
    bool operator==(const RegistroXData&) const = default;
};

// A group as stored, to walk the data without building its values. The 1001 group opens each
// record (its text the application's name).
struct GrupoXDataGuardado {
    enum class Tipo { Ascii, Texto, Real, Inteiro, Ponto, Outro };
    int codigo = 0;
    Tipo tipo = Tipo::Ascii;
    QByteArrayView ascii; // Ascii
    QStringView texto; // Texto
    double real = 0;
    int inteiro = 0;
    Ponto3 ponto;
    const QVariant* outro = nullptr;
    // The value as a record holds it.
    QVariant valor() const;
    QString textoValor() const { return tipo == Tipo::Ascii ? QString::fromLatin1(ascii) : texto.toString(); }
    // The 1001 group that opens a record.
    bool ehAplicacao() const { return codigo == 1001 && (tipo == Tipo::Ascii || tipo == Tipo::Texto); }
};

// Stored packed, one allocation for all the records of an entity: a drawing of survey points
// carries a dozen groups on each of its vertices.
class DadosEstendidos
{
public:
    QList<RegistroXData> registros() const;
    bool vazio() const { return m_dados.isEmpty(); }
    bool temAplicacao(const QString& aplicacao) const
    {
        return algumaAplicacao([&](const QString& a) { return a.compare(aplicacao, Qt::CaseInsensitive) == 0; });
    }
    // Whether some record's application name satisfies `f`, reading the names only.
    template<typename F> bool algumaAplicacao(F&& f) const
    {
        for (qsizetype i = 0; i < m_dados.size();) {
            const GrupoXDataGuardado g = le(i);
            if (g.ehAplicacao() && f(g.textoValor()))
                return true;
        }
        return false;
    }
    std::optional<RegistroXData> registro(const QString& aplicacao) const;
    // Replaces the application's record in place, or appends it; an empty group list removes it.
    void define(const RegistroXData& registro);
    void remove(const QString& aplicacao);
    void acrescenta(const RegistroXData& registro);
    // Builds the data group by group, each record opened by its name; `bytes` reserves room for
    // what follows (see bytesTexto and kBytesNumero).
    void reserva(qsizetype bytes) { m_dados.reserve(m_dados.size() + bytes); }
    void abreRegistro(QStringView aplicacao) { acrescentaTexto(1001, aplicacao); }
    void acrescentaTexto(int codigo, QStringView texto);
    void acrescentaReal(int codigo, double valor);
    void acrescentaInteiro(int codigo, int valor);
    void acrescentaPonto(int codigo, Ponto3 p);
    static qsizetype bytesTexto(QStringView texto);
    static constexpr qsizetype kBytesNumero = 3 + 24;
    // Calls `f` on every group, 1001 included, in order.
    template<typename F> void visita(F&& f) const
    {
        for (qsizetype i = 0; i < m_dados.size();)
            f(le(i));
    }
    bool operator==(const DadosEstendidos& o) const { return registros() == o.registros(); }

private:
    GrupoXDataGuardado le(qsizetype& i) const;
    void acrescentaValor(int codigo, const QVariant& valor);
    void cabeca(int codigo, GrupoXDataGuardado::Tipo tipo);
    QByteArray m_dados;
    QList<QVariant> m_outros; // values of a kind their code does not carry, as given
};

// The automation form: two parallel lists of codes and values, 1001 opening each record.
struct ListaGrupos {
    QList<int> codigos;
    QVariantList valores;
};

// Splits an automation list into records; raises Erro when it does not start with 1001 or a
// code is not an extended-data code.
QList<RegistroXData> RegistrosDeGrupos(const ListaGrupos& lista);
// Flattens records (each opened by its 1001 group).
ListaGrupos GruposDeRegistros(const QList<RegistroXData>& registros);
// True for the codes an extended-data group may carry.
bool CodigoXDataValido(int codigo);

#pragma once
// Extended data of an entity: one record per registered application, in attachment order.
#include <QList>
#include <QString>
#include <QVariant>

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

class DadosEstendidos
{
public:
    const QList<RegistroXData>& registros() const { return m_registros; }
    bool vazio() const { return m_registros.isEmpty(); }
    bool temAplicacao(const QString& aplicacao) const { return indice(aplicacao) >= 0; }
    const RegistroXData* registro(const QString& aplicacao) const;
    // Replaces the application's record in place, or appends it; an empty group list removes it.
    void define(const RegistroXData& registro);
    void remove(const QString& aplicacao);
    void acrescenta(const RegistroXData& registro) { m_registros.append(registro); }
    bool operator==(const DadosEstendidos&) const = default;

private:
    int indice(const QString& aplicacao) const;
    QList<RegistroXData> m_registros;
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

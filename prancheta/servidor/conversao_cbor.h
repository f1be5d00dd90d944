#pragma once
// Values of the automation interface: points as arrays of three doubles, flat coordinate
// arrays, code/value lists; raising Erro on a value of the wrong form.
#include "prancheta/engine/dados_estendidos.h"
#include "prancheta/engine/ponto3.h"

#include <QCborArray>
#include <QCborValue>
#include <QVector>

Ponto3 ArgPonto(const QCborValue& v);
QCborValue CborPonto(Ponto3 p);
QVector<double> ArgReais(const QCborValue& v);
QCborValue CborReais(const QVector<double>& v);
double ArgReal(const QCborValue& v);
qint64 ArgInteiro(const QCborValue& v);
QString ArgTexto(const QCborValue& v);
bool ArgLogico(const QCborValue& v);
ListaGrupos ArgGrupos(const QCborValue& codigos, const QCborValue& valores);
QCborValue CborGrupos(const ListaGrupos& g); // [codes, values]
QVariant VariantDeCbor(const QCborValue& v);

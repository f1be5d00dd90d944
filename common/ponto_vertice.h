#pragma once
// The vertex point record and the layout of its extended data, shared by Tarvo, Ostrim and the
// CAD program's import routine.
#include <QList>
#include <QString>
#include <QVariant>

// One vertex point (tPto). `Entidade` holds the CAD entity's handle when read from a drawing.
struct tPto {
    QString Nome;
    QString Descricao;
    QString NomeOriginal;
    long double Este = 0;
    long double Norte = 0;
    long double Cota = 0;
    QString SigmaEste, SigmaNorte, SigmaCota;
    QString Metodo;
    QString ArquivoBruto;
    QString TipoSolucao, TempoRastreio;
    QString DataOcupacao;
    QString Datum;
    QString MeridianoCentral;
    QString PontoOrigem;
    QString Imagem;
    QString Controle;
    QString Entidade;
    QString CodigoFeicao, LinhaBase, Satelites, MetodoGps, UidSitio, UidOcupacao;
    bool SemAtributos = false;
};
using tPontos = QList<tPto>;

// Vertex name to registered application name: '+' → "$M", '.' → "$P", '/' → "$B", '=' → "$I",
// ' ' → "$E"; '$' itself is not escaped.
QString CodificaNomeXData(const QString& nome);
// The reverse, scanning from the last character to the first.
QString DecodificaNomeXData(const QString& nome);

// XDataVertice: 14 groups, 1001 with the escaped and trimmed name, then 13 strings (altitude
// with 4 decimals, description, origin, former name, the three sigmas, method, occupation date,
// origin point, datum, central meridian, photo), each trimmed.
// A DXF-style group list as the CAD takes it: parallel codes and values (filters, extended data).
struct GruposCad {
    QList<int> codigos;
    QVariantList valores;
};
GruposCad XDataVertice(const tPto& p);
// The altitude as stored: 4 decimals, trimmed ("812.3000").
QString TextoCotaVertice(long double cota);

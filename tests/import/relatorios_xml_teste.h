#pragma once
// What the tests of the XML report readers share: a report in each encoding a Windows program
// writes, and the occupation fields of a point as one list to compare.
#include "common/cp1252.h"
#include "common/ponto_vertice.h"

#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <gtest/gtest.h>

struct CodificacaoXml {
    const char* caso;
    QByteArray bytes;
};

// The XML text in Windows-1252, UTF-8 with and without its mark, and UTF-16 in both byte orders
// with and without its mark, its declaration naming each (`declarada`: the encoding it declares).
inline QList<CodificacaoXml> CodificacoesXml(const QString& texto, const QString& declarada)
{
    const auto declarando = [&](const char* codificacao) {
        return QString(texto).replace(QStringLiteral("encoding=\"%1\"").arg(declarada),
            QStringLiteral("encoding=\"%1\"").arg(QString::fromLatin1(codificacao)));
    };
    const auto utf16 = [&](QStringConverter::Encoding e, bool marca) {
        QStringEncoder codifica(e, marca ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
        return QByteArray(codifica(declarando("UTF-16")));
    };
    return {
        {"Windows-1252", ParaCp1252(declarando("windows-1252"))},
        {"UTF-8", declarando("UTF-8").toUtf8()},
        {"UTF-8 com marca", "\xEF\xBB\xBF" + declarando("UTF-8").toUtf8()},
        {"UTF-16 LE com marca", utf16(QStringConverter::Utf16LE, true)},
        {"UTF-16 BE com marca", utf16(QStringConverter::Utf16BE, true)},
        {"UTF-16 LE sem marca", utf16(QStringConverter::Utf16LE, false)},
        {"UTF-16 BE sem marca", utf16(QStringConverter::Utf16BE, false)},
    };
}

// Solution, GPS method, baseline, occupation time, satellites and occupation uid of a point.
inline QStringList CamposOcupacao(const tPto& p)
{
    const tGnssPto& g = *p.Gnss;
    return {g.TipoSolucao, g.MetodoGps, g.LinhaBase, g.TempoRastreio, g.Satelites, g.UidOcupacao};
}

// The occupation fields of each point, in order, as expected.
inline void ComparaOcupacoes(const tPontos& pontos, const QList<QStringList>& esperadas)
{
    ASSERT_EQ(pontos.size(), esperadas.size());
    for (qsizetype i = 0; i < pontos.size(); ++i)
        EXPECT_EQ(CamposOcupacao(pontos[i]), esperadas[i]) << pontos[i].Nome.toStdString();
}

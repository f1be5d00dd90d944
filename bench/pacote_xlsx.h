/*
 * Builds an in-memory .xlsx: a root relationships part pointing at the workbook, a workbook that
 * lists one sheet per entry of `folhas`, the workbook's relationships to each sheet and to the
 * shared strings, then the sheets themselves, all zipped by GravaZip. Sheet i, counting from 1,
 * takes the name "Planilha i", sheetId i, relationship "rId i" and the member worksheets/sheet
 * i.xml, so these numberings must stay in step.
 */
#pragma once
// The .xlsx package the benchmarks read: the given sheets ("Planilha1", "Planilha2"...) in order,
// with their shared strings.
#include "platform/richtext/zip_memoria.h"

#include <QList>

inline QByteArray PacoteXlsx(const QList<QByteArray>& folhas, const QByteArray& sst)
{
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    QByteArray wbRels = "<?xml version=\"1.0\"?><Relationships "
                        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    QByteArray sheets;
    // Two sheets give rId1 and rId2, pointing at sheet1.xml and sheet2.xml. An empty list gives a
    // workbook with no sheets.
    for (qsizetype i = 1; i <= folhas.size(); ++i) {
        wbRels += "<Relationship Id=\"rId" + QByteArray::number(i) + "\" Type=\"" + rel
            + "worksheet\" Target=\"worksheets/sheet" + QByteArray::number(i) + ".xml\"/>";
        sheets += "<sheet name=\"Planilha" + QByteArray::number(i) + "\" sheetId=\"" + QByteArray::number(i)
            + "\" r:id=\"rId" + QByteArray::number(i) + "\"/>";
    }
    // The shared-strings relationship has a fixed id with no number, so it cannot clash with the
    // numbered sheet ids.
    wbRels += "<Relationship Id=\"rIdTextos\" Type=\"" + rel
        + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    MembrosZip membros {
        {QStringLiteral("_rels/.rels"),
            "<?xml version=\"1.0\"?><Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" Type=\""
                + rel + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
            "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\""
                + rel.chopped(1) + "\"><sheets>" + sheets + "</sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"), wbRels},
        {QStringLiteral("xl/sharedStrings.xml"), sst},
    };
    // The index is 1-based here too, so `folhas[i - 1]` lands in the member the workbook names for
    // sheet i.
    for (qsizetype i = 1; i <= folhas.size(); ++i)
        membros.emplace_back(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i), folhas[i - 1]);
    return GravaZip(membros);
}

#pragma once
// The paragraph styles of a document: those its styles part declares, and the style a
// paragraph's properties name.
#include <QList>
#include <QString>

struct PacoteDocx;

struct EstiloParagrafo {
    QString id; // w:styleId
    QString nome; // w:name; the id when the style has none
    bool operator==(const EstiloParagrafo&) const = default;
};

// The paragraph styles of the package's styles part, in its order; none without the part.
QList<EstiloParagrafo> EstilosParagrafo(const PacoteDocx& pacote);
// The style a <w:pPr> names; empty for none.
QString EstiloDoPPr(const QString& pPr);
// The <w:pPr> naming `id` as its style (no style when `id` is empty), its other properties kept;
// empty when nothing is left.
QString PPrComEstilo(const QString& pPr, const QString& id);

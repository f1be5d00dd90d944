#pragma once
// The two conditions a deliverable of the whole property needs: every side of the general
// perimeter has a neighbour, and an area besides the general perimeter names the title.
#include <QList>
#include <QString>

// The text lbConfront_PerimetroCompleto shows when the confrontation is complete.
inline const QString kConfrontacaoCompleta = QStringLiteral("Confrontação Completa");

// A failed condition: the caption and the text of its message box.
struct FalhaCondicaoDocumento {
    QString titulo;
    QString texto;
};

// The failed conditions among those asked, in the order their messages are shown: the
// confrontation (the label must read exactly "Confrontação Completa"), then the areas (more than
// the general perimeter alone). Empty when the command may go on.
QList<FalhaCondicaoDocumento> CondicoesDocumento(
    bool confrontacao, bool areas, const QString& rotuloConfrontacao, qsizetype quantasAreas);

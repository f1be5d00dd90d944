#pragma once
// The plain text of an MTEXT: paragraph breaks become line ends, formatting codes and braces go.
#include <QString>

QString TextoSimplesMText(const QString& mtext);

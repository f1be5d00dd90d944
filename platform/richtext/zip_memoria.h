#pragma once
// Zip archives in memory (libzip): the members in archive order.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

using MembrosZip = std::vector<std::pair<QString, QByteArray>>;

// Raises ErroArquivo naming `arquivo` when the bytes are not a readable zip.
MembrosZip LeZip(const QByteArray& bytes, const QString& arquivo);
// Deflated members in the given order.
QByteArray GravaZip(const MembrosZip& membros);

#pragma once
// Test helper: a DOCX (zip) built from a fixture folder of package parts.
#include <QByteArray>
#include <QString>
#include <functional>

// `ajusta` may change a member's bytes (by its name) before it is zipped.
QByteArray DocxDePasta(const QString& pasta, const std::function<void(const QString&, QByteArray&)>& ajusta = {});
QString Fixture(const QString& relativo);

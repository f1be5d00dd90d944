#pragma once
// Runs a child program and waits for it while the windows keep repainting.
#include <QString>
#include <QStringList>

// Starts `programa` with `argumentos` (no shell) and waits until it ends, processing paint and
// other non-input events meanwhile; user input waits. The child's exit code, or -1 when it cannot
// be started or ends abnormally.
int ExecutaEEspera(const QString& programa, const QStringList& argumentos);

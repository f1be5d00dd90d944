#pragma once
// The project name becomes a folder and file names, so it must be one safe path component.
#include <QString>

// Empty when the name can name the project's folder and files; otherwise the message for the
// user. An empty name is not judged here (the callers ask for a name themselves).
QString ProblemaNomeProjeto(const QString& nome);

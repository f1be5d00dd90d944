#pragma once
// Where the automation sockets live: one Unix socket per programmatic identifier, in a folder
// only the user can enter ($XDG_RUNTIME_DIR/keldara, or /tmp/keldara-<uid> when that is unset;
// $KELDARA_SOQUETES overrides both). Never TCP.
#include <QString>

// Creates the folder when missing (mode 0700) and raises Erro when it is a symbolic link, not a
// directory, owned by another user or open to others. Every socket folder passes it, the
// default one and one given on the command line.
void ConferePastaSoquetes(const QString& pasta);
// The default folder, checked.
QString PastaSoquetes();
// The socket path of a programmatic identifier ("AutoCAD.Application").
QString CaminhoSoquete(const QString& progId);

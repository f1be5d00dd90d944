#pragma once
// Where the automation sockets live: one Unix socket per programmatic identifier, in a folder
// only the user can enter ($XDG_RUNTIME_DIR/keldara, or /tmp/keldara-<uid> when that is unset;
// $KELDARA_SOQUETES overrides both). Never TCP.
#include <QString>

// Creates the folder when missing (mode 0700) and raises Erro when it is not a directory owned
// by the user with no access for others.
QString PastaSoquetes();
// The socket path of a programmatic identifier ("AutoCAD.Application").
QString CaminhoSoquete(const QString& progId);

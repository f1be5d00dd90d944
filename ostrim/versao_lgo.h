#pragma once
// The generation of the survey-office program installed, as its automation server's registration
// tells it.
#include <QString>
#include <memory>

inline const QString ProgIdLgo = QStringLiteral("LeicaGeoOffice.Application");

// 8 for the server files "COSK1200.DLL" and "COSK1400.DLL", 7 for "COSK900.DLL", 5 for any other
// (the file name of `caminhoServidor`, any case).
int GeracaoLgo(const QString& caminhoServidor);
// The class id of the programmatic identifier, then the server file registered for it, both from
// the registry stand-in; 5 when nothing is registered.
int VersaoLgo();
// What the automation server registers when it starts: its class id and its server file.
void RegistraServidorLgo(const QString& classId, const QString& caminhoServidor);

class ClienteAutomacao;

// The survey-office program's automation object. Raises ErroAutomacao with "Classe não registrada"
// when no server is registered, and with another text when the registered one does not answer.
std::shared_ptr<ClienteAutomacao> ConectaLgo();

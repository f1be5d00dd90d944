/*
 * Works out which generation of the survey-office program is installed, records its automation
 * server's registration, and opens its automation object over a socket. VersaoLgo and ConectaLgo
 * both start from the class id kept under the programmatic identifier, which RegistraServidorLgo
 * writes, so with nothing registered the first gives 5 and the second raises ErroAutomacao.
 */
#include "ostrim/versao_lgo.h"

#include "platform/automation/cliente_automacao.h"
#include "platform/automation/transporte_socket.h"
#include "platform/system/registro.h"

#include <QFileInfo>

namespace
{

const QString kRaiz = QStringLiteral("HKEY_CLASSES_ROOT");

// The server file's key in the 32-bit view of the class registry: class id X gives
// "\Wow6432Node\CLSID\X\InprocServer32".
QString ChaveServidor(const QString& classId)
{
    return QStringLiteral("\\Wow6432Node\\CLSID\\") + classId + QStringLiteral("\\InprocServer32");
}

} // namespace

int GeracaoLgo(const QString& caminhoServidor)
{
    QString nome = caminhoServidor;
    // Backslashes become slashes so QFileInfo finds the file name on any platform, and
    // upper-casing ignores case, so "C:\Prog\cosk900.dll" becomes "COSK900.DLL" and gives 7; an
    // empty path gives an empty name and so 5.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = QFileInfo(nome).fileName().toUpper();
    if (nome == u"COSK1200.DLL" || nome == u"COSK1400.DLL")
        return 8;
    if (nome == u"COSK900.DLL")
        return 7;
    return 5;
}

int VersaoLgo()
{
    const QString classId = LeRegistro(kRaiz, QStringLiteral("\\") + ProgIdLgo + QStringLiteral("\\CLSID"));
    return GeracaoLgo(LeRegistro(kRaiz, ChaveServidor(classId)));
}

void RegistraServidorLgo(const QString& classId, const QString& caminhoServidor)
{
    GravaRegistro(kRaiz, QStringLiteral("\\") + ProgIdLgo + QStringLiteral("\\CLSID"), {}, classId);
    GravaRegistro(kRaiz, ChaveServidor(classId), {}, caminhoServidor);
}

std::shared_ptr<ClienteAutomacao> ConectaLgo()
{
    // The registration is checked before the socket is tried, so "not registered" and "not
    // running" reach the caller as different texts.
    if (LeRegistro(kRaiz, QStringLiteral("\\") + ProgIdLgo + QStringLiteral("\\CLSID")).isEmpty())
        throw ErroAutomacao(TipoResposta::Falhou, QStringLiteral("Classe não registrada"));
    const std::shared_ptr<TransporteSocket> t = TransporteSocket::Conecta(ProgIdLgo);
    if (!t)
        throw ErroAutomacao(
            TipoResposta::Falhou, QStringLiteral("O servidor de automação do Leica Geo Office não está em execução"));
    return std::make_shared<ClienteAutomacao>(t);
}

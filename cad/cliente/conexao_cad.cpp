/*
 * Attaches to a running CAD through an automation transport and keeps what it reads in
 * tAcadParams. ConectaCad tries ProgIdsCad in order, wraps the first transport that answers in an
 * AplicacaoCad, and then LeParametros reads the version, document and view variables and picks a
 * new selection-set name. Each outcome is reported to AvisosConexaoCad. EnviaComando chooses its
 * channel by VersaoPrincipal, and AguardaDocumentoCad polls until a document answers.
 */
#include "cad/cliente/conexao_cad.h"

#include "common/cp1252.h"
#include "common/erros.h"
#include "common/texto.h"
#include "platform/automation/transporte_socket.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QThread>

namespace
{

int SorteioRelogio()
{
    // The generator is seeded from the clock once, on first use. bounded(10000) yields 0..9999,
    // and NovoNomeSelecao's loop rejects the 0.
    static QRandomGenerator gerador {quint32(QDateTime::currentMSecsSinceEpoch())};
    return int(gerador.bounded(10000));
}

// The executable registered for BricsCAD's files, without the icon index (",0").
QString ExecutavelBricscad(ConectorCad& conector)
{
    const QString v = conector.LeValorRegistro(QStringLiteral("HKEY_CURRENT_USER"),
        QStringLiteral("\\Software\\Classes\\Bricscad.load.brx\\DefaultIcon"), QString());
    // Drops the last two characters, so "x.exe,0" becomes "x.exe". A value shorter than two
    // characters gives an empty string, and ConectaCad then keeps FullName.
    return v.size() >= 2 ? v.left(v.size() - 2) : QString();
}

// Reads the record from the attached application; raises when the CAD refuses a call.
void LeParametros(tAcadParams& params, const std::function<int()>& sorteio)
{
    const AplicacaoCad& app = *params.Aplicacao;
    params.Versao = app.Version();
    params.Executavel = app.FullName();
    bool numero = false;
    // The major version comes from the first two characters, so "24.1" gives 24.
    const int principal = params.Versao.left(2).toInt(&numero);
    if (!numero) // the major version read before stays
        throw Erro(QStringLiteral("Versão do CAD inválida: %1").arg(params.Versao));
    params.VersaoPrincipal = principal;
    // The result is unused. A refused call raises out of here and reaches ConectaCad's CadOcupado.
    app.Caption();
    DocumentoCad doc;
    try {
        doc = app.ActiveDocument();
        doc.Name();
    } catch (const ErroAutomacao& e) {
        // Only a Falhou answer is taken to mean there is no document. Any other error propagates.
        if (e.tipo() != TipoResposta::Falhou)
            throw;
        doc = app.Documents().Add();
        doc = app.ActiveDocument();
        doc.Name();
    }
    params.Janela = true;
    params.ViewSize = doc.GetVariable(QStringLiteral("VIEWSIZE"));
    params.ViewCtr = doc.GetVariable(QStringLiteral("VIEWCTR"));
    params.VsMax = doc.GetVariable(QStringLiteral("VSMAX"));
    params.VsMin = doc.GetVariable(QStringLiteral("VSMIN"));
    // Each successful read also replaces the working selection-set name and deletes the previous
    // set.
    params.NomeSelecao = NovoNomeSelecao(params, params.NomeSelecao, sorteio);
}

} // namespace

// The base connector reads nothing, so ExecutavelBricscad gets an empty string and Executavel
// stays FullName.
QString ConectorCad::LeValorRegistro(const QString&, const QString&, const QString&)
{
    return {};
}

std::shared_ptr<Transporte> ConectorSoquete::ObtemAplicacao(const QString& progId)
{
    return TransporteSocket::Conecta(progId);
}

QStringList ProgIdsCad()
{
    QStringList r {QStringLiteral("AutoCAD.Application"), QStringLiteral("BricscadApp.AcadApplication"),
        QStringLiteral("GstarCad.Application")};
    // The loop adds 12 versioned identifiers, for 15 in all.
    for (int v = 14; v <= 25; ++v)
        r << QStringLiteral("AutoCAD.Application.%1").arg(v);
    return r;
}

QString NovoNomeSelecao(tAcadParams& params, const QString& nomeAnterior, const std::function<int()>& sorteio)
{
    if (!nomeAnterior.isEmpty() && !params.EhBricscad && params.Aplicacao) {
        try {
            params.Aplicacao->ActiveDocument().SelectionSets().Item(nomeAnterior).Delete();
        } catch (const Erro&) {
            // the set may not exist
        }
    }
    int n = 0;
    // Draws are repeated until one falls in 1..9999. A draw of 42 yields "SELECAO00042".
    while (n < 1 || n > 9999)
        n = sorteio ? sorteio() : SorteioRelogio();
    return QStringLiteral("SELECAO") + QString::number(n).rightJustified(5, QLatin1Char('0'));
}

bool ConectaCad(
    tAcadParams& params, ConectorCad& conector, AvisosConexaoCad& avisos, const std::function<int()>& sorteio)
{
    params.EhBricscad = false;
    params.EhGstarcad = false; // a CAD linked before may have been another
    std::shared_ptr<Transporte> transporte;
    const QStringList ids = ProgIdsCad();
    // The search stops at the first transport. The flags follow the index: 1 means BricsCAD and 2
    // means GstarCAD, while versioned identifiers set neither.
    for (int i = 0; i < ids.size() && !transporte; ++i) {
        transporte = conector.ObtemAplicacao(ids[i]);
        if (transporte)
            params.ProgId = ids[i];
        if (transporte && i == 1)
            params.EhBricscad = true;
        if (transporte && i == 2)
            params.EhGstarcad = true;
    }
    if (!transporte) {
        params.Aplicacao.reset(); // the CAD linked before, if any, has gone
        avisos.CadNaoEncontrado();
        return false;
    }
    // The new application replaces the old one before any read. Even when LeParametros fails,
    // Aplicacao holds it and CadConectado still runs.
    params.Aplicacao = AplicacaoCad(std::make_shared<ClienteAutomacao>(transporte));
    bool ok = true;
    try {
        LeParametros(params, sorteio);
    } catch (const Erro&) {
        avisos.CadOcupado();
        ok = false;
    }
    if (params.EhBricscad) {
        const QString exe = ExecutavelBricscad(conector);
        if (!exe.isEmpty())
            params.Executavel = exe;
    }
    avisos.CadConectado(params);
    return ok;
}

bool EnviaComando(tAcadParams& params, const QString& comando)
{
    if (!params.Aplicacao)
        return false;
    // a line break inside would end the line early and run the rest as a command of its own
    if (TemControle(comando))
        return false;
    // From version 15 on, the command goes through SendCommand with a carriage return. Older
    // versions get the window buffer.
    if (params.VersaoPrincipal >= 15) {
        params.Aplicacao->ActiveDocument().SendCommand(comando + QLatin1Char('\r'));
        return true;
    }
    if (!params.Janela)
        return false;
    const QByteArray texto = ParaCp1252(comando);
    if (DeCp1252(texto) != comando)
        return false; // a character the code page lacks would reach the CAD as '?'
    if (texto.size() > 254)
        return false; // the buffer holds 254 characters; a cut command is never sent
    // Layout: the text in up to 254 bytes, then CR, then NUL, padded with NULs to 256. A 10-byte
    // command puts CR at byte 10 and NULs from 11 to 255.
    QByteArray buffer = texto + '\r';
    buffer.append('\0');
    buffer.resize(256, '\0');
    return params.Aplicacao->CopyData(1, buffer);
}

void AguardaDocumentoCad(tAcadParams& params, const std::function<void(int)>& dorme)
{
    // At most 101 × 500 ms, about 50 s. Without an application each try just sleeps. Running out
    // of tries returns silently.
    for (int tentativa = 0; tentativa < 101; ++tentativa) {
        try {
            if (params.Aplicacao) {
                params.Aplicacao->ActiveDocument().Name();
                return;
            }
        } catch (const Erro&) {
        }
        if (dorme)
            dorme(500);
        else
            QThread::msleep(500);
    }
}

QString EscapaCuringa(const QString& texto)
{
    static const QString especiais = QStringLiteral("#@.*?~[]-,`");
    QString r;
    r.reserve(texto.size() + 4);
    // Each special character gets a backquote before it, so "A-1.2" becomes "A`-1`.2".
    for (const QChar c : texto) {
        if (especiais.contains(c))
            r += QLatin1Char('`');
        r += c;
    }
    return r;
}

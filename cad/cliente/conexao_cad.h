#pragma once
// The link to the running CAD, the same in every program that drives it: the connection record,
// the connection by programmatic identifier, command sending, the working selection-set name and
// the wait for a document. What a program shows of the connection is its own, behind
// AvisosConexaoCad.
#include "cad/cliente/objetos_cad.h"

#include <QCborValue>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

struct tAcadParams {
    std::optional<AplicacaoCad> Aplicacao;
    int VersaoPrincipal = 0;
    bool Janela = false; // the CAD's main window was found (target of the 256-byte commands)
    QCborValue ViewSize, ViewCtr, VsMax, VsMin;
    QString NomeSelecao;
    QString Versao;
    QString Executavel;
    bool EhBricscad = false;
    bool EhGstarcad = false;
    QString ProgId; // the identifier that answered
};

// How the CAD is reached: the running application of a programmatic identifier (never started).
class ConectorCad
{
public:
    virtual ~ConectorCad() = default;
    // nullptr when no running application answers to the identifier.
    virtual std::shared_ptr<Transporte> ObtemAplicacao(const QString& progId) = 0;
    // The default value of a key of the user's settings (the registry stand-in); empty when absent.
    virtual QString LeValorRegistro(const QString& raiz, const QString& chave, const QString& valor);
};

// The connector over the automation sockets.
class ConectorSoquete : public ConectorCad
{
public:
    std::shared_ptr<Transporte> ObtemAplicacao(const QString& progId) override;
};

// What the connection tells the program's main form; each program shows it in its own way.
class AvisosConexaoCad
{
public:
    virtual ~AvisosConexaoCad() = default;
    // No running CAD answered to any identifier; the record was left as it was.
    virtual void CadNaoEncontrado() = 0;
    // The CAD refused a read: one of its own commands is running (or its version is not a number).
    virtual void CadOcupado() = 0;
    // An application was attached (also right after CadOcupado); `params` holds what was read.
    virtual void CadConectado(const tAcadParams& params) = 0;
};

// The messages both programs show for CadNaoEncontrado and CadOcupado.
inline const QString kTituloCadNaoEncontrado = QStringLiteral("Erro: AutoCAD não encontrado!!!");
inline const QString kTextoCadNaoEncontrado
    = QStringLiteral("O AutoCAD deve estar aberto para que o sistema possa funcionar.");
inline const QString kTituloCadOcupado = QStringLiteral("Erro no AutoCAD !!!");
inline const QString kTextoCadOcupado
    = QStringLiteral("Existe um comando ativo no Autocad.\rFinalize o comando e execute esta função novamente.");

// The ProgIDs tried, in order: the three general ones, then AutoCAD.Application.14 … .25.
QStringList ProgIdsCad();

// Attaches to the running CAD (or re-checks the link) and fills `params`: the application of the
// first identifier of ProgIdsCad that answers, its version and executable (BricsCAD's from the
// registry), a new document when none is open, the view variables and a new selection-set name.
// True when every read answered. `sorteio` draws the random number of the selection-set name
// (any integer; only those in 1..9999 are taken).
bool ConectaCad(
    tAcadParams& params, ConectorCad& conector, AvisosConexaoCad& avisos, const std::function<int()>& sorteio = {});

// What the drawing routines need to re-check the link before they work.
struct LigacaoCad {
    tAcadParams& params;
    ConectorCad& conector;
    AvisosConexaoCad& avisos;
    bool Conecta() const { return ConectaCad(params, conector, avisos); }
};

// Deletes the previous working selection set (except on BricsCAD, failures ignored) and returns
// "SELECAO" followed by five digits of a draw from 1 to 9999.
QString NovoNomeSelecao(tAcadParams& params, const QString& nomeAnterior, const std::function<int()>& sorteio = {});

// Sends one command line: SendCommand + carriage return from major version 15 on; otherwise the
// 256-byte buffer to the CAD's window (false without a window, or for a command over 254
// characters, which is never sent cut). False, nothing sent, for a command with a control
// character (a CR or LF inside would split the line) or, on the buffer, one the code page cannot
// hold as it is. Paths inside the command go through DuplicaBarras.
bool EnviaComando(tAcadParams& params, const QString& comando);

// Up to 101 reads of the active document's name, `dorme`(500) after each failure.
void AguardaDocumentoCad(tAcadParams& params, const std::function<void(int)>& dorme = {});

// A text compared literally in a selection filter: the wildcard characters of the CAD's
// patterns (# @ . * ? ~ [ ] - , `) are escaped with a backquote.
QString EscapaCuringa(const QString& texto);

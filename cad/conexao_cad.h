#pragma once
// The link to the running CAD: the connection record, the connection routine run before every
// drawing command, command sending, the working selection-set name and the wait for a
// document. The main window's parts (status bar, CAD button, message boxes) sit behind
// JanelaPrincipalCad so this logic runs without widgets.
#include "cad/objetos_cad.h"

#include <QCborValue>
#include <QImage>
#include <QString>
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

// What the connection shows on the main form.
class JanelaPrincipalCad
{
public:
    virtual ~JanelaPrincipalCad() = default;
    virtual void TrazJanelaFrente() = 0;
    virtual void MostraErro(const QString& titulo, const QString& texto) = 0;
    // The third panel of the status bar.
    virtual void MostraStatusCad(const QString& texto) = 0;
    // The CAD button: glyph and hint.
    virtual void DefineBotaoCad(const QImage& glifo, const QString& dica) = 0;
};

// The ProgIDs tried, in order: the three general ones, then AutoCAD.Application.14 … .25.
QStringList ProgIdsCad();

// Attaches to the running CAD (or re-checks the link) and fills `params`; shows the connection
// messages through `janela`. `sorteio` draws the random number of the selection-set name
// (any integer; only those in 1..9999 are taken).
bool ConectaCad(
    tAcadParams& params, ConectorCad& conector, JanelaPrincipalCad& janela, const std::function<int()>& sorteio = {});

// Deletes the previous working selection set (except on BricsCAD, failures ignored) and returns
// "SELECAO" followed by five digits of a draw from 1 to 9999.
QString NovoNomeSelecao(tAcadParams& params, const QString& nomeAnterior, const std::function<int()>& sorteio = {});

// Sends one command line: SendCommand + carriage return from major version 15 on; otherwise the
// 256-byte buffer to the CAD's window (false without a window, or for a command over 254
// characters, which is never sent cut).
bool EnviaComando(tAcadParams& params, const QString& comando);

// Up to 101 reads of the active document's name, `dorme`(500) after each failure.
void AguardaDocumentoCad(tAcadParams& params, const std::function<void(int)>& dorme = {});

// Raises Erro for a path with control characters (it could not be given to the CAD intact).
void RecusaCaracteresControle(const QString& caminho);

// A path for a string of the CAD's command language: every backslash doubled and every '"'
// escaped; raises Erro for a path with control characters.
QString DuplicaBarras(const QString& caminho);

// A text compared literally in a selection filter: the wildcard characters of the CAD's
// patterns (# @ . * ? ~ [ ] - , `) are escaped with a backquote.
QString EscapaCuringa(const QString& texto);

// The CAD button glyph: the executable's icon (or a drawn one when it has none) at 20 × 20.
QImage IconeExecutavel(const QString& arquivo);
// Bilinear resampling in fixed point with 15 fractional bits, in place.
void RedimensionaBitmap(QImage& bitmap, int largura, int altura);

#pragma once
// What the vertex dialogs decide without widgets: the choices of "Criar/Renomear Vértices" and
// their checks, the vertex rows offered by "Selecione o Vértice", and the fields of "Edição de
// Ponto" filled from a vertex point and read back into it. The commands reach each dialog through
// its small interface, so a test answers in its place.
#include "areas/registros_area.h"
#include "cad/codigos/codigos_vertice.h"
#include "common/grade_texto.h"
#include "common/ponto_vertice.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// ---------------------------------------------------------------- TfCriaPonto

// The items of "Tipo de Vértice", in the order of the type letters M, P, O, V.
const QStringList& ItensTipoVertice();
// The type letter of an item; a null character for -1 or another index.
QChar LetraTipoVertice(int item);

// What the user chose: the vertices get prefixo() + the start code, then its successors.
struct EscolhaCriaPonto {
    QString credencial; // three characters, upper case
    QChar tipo; // M, P, O or V
    QString inicio; // four characters
    QString prefixo() const { return credencial + u'-' + tipo + u'-'; }
};

// The checks of OK, in order: a credential code of exactly 3 characters, a type chosen, a start
// code that is a sequence code once left-padded with '0' to 4 characters and whose vertex code
// is not used yet. The Portuguese message of the first that fails, or the choice.
struct ConferenciaCriaPonto {
    std::optional<EscolhaCriaPonto> escolha;
    QString erro; // shown under the title "Erro!!!"
};
ConferenciaCriaPonto ConfereCriaPonto(
    const QString& credencial, int itemTipo, const QString& inicio, const tVertExist& ocupacao);

class DialogoCriaPonto
{
public:
    virtual ~DialogoCriaPonto() = default;
    // The credential code of the project's professional, and the option "Utilizar nome de
    // Vértice Intermediário (se existir)", with the occupancy of that code; nothing when the user
    // cancels.
    virtual std::optional<EscolhaCriaPonto> escolhe(
        const QString& credencial, bool primeiroVago, const tVertExist& ocupacao)
        = 0;
};

// ---------------------------------------------------------------- TfrmSelVertice

// The grid of the vertices of the general perimeter: the heading ("\nSeq", "Código\nVértice",
// "Coord.\nNorte", "Coord.\nEste", "Método\nAplicado"), then row k: k, the vertex code, north and
// east as shown and the survey method of vertex row k - 1.
GradeTexto GradeSelVertice(const tArea& perimetro);

struct EscolhaSelVertice {
    int linha = 0; // index of the vertex row in the general perimeter
    QDate data;
};

class DialogoSelVertice
{
public:
    virtual ~DialogoSelVertice() = default;
    // Nothing when the user cancels, or when the perimeter has no vertex.
    virtual std::optional<EscolhaSelVertice> seleciona(const tArea& perimetro) = 0;
};

// ---------------------------------------------------------------- TfrmEditaPonto

// The 13 survey methods of the norm, as "Método Levantamento" offers them.
const QStringList& ItensMetodoNorma();

struct CamposEditaPonto {
    QString nome, norte, sigmaNorte, este, sigmaEste, cota, sigmaCota, nomeOriginal, descricao, arquivoBruto;
    int itemMetodo = -1; // the item whose first three characters are the method; -1 for none
    QString metodo; // the list's text
    QDate data; // null when the point has none or it cannot be read
    QString pontoOrigem, datum, meridianoCentral, imagem, handle;
    bool semAtributos = false; // shows the notice of points of older versions
};

// The fields of a point: north, east and altitude in width 15 with 3 decimals; the former name
// of a point without the full attribute set is its name when it has none; the occupation date
// from the first 10 characters as dd/mm/yyyy, else mm/dd/yyyy.
CamposEditaPonto CamposDoPonto(const tPto& ponto);

// The point with what the dialog edits: name, description, source, method (first three
// characters of the list's text), occupation date ("dd/mm/yyyy", empty without a date), origin
// point, datum, central meridian and photo. Coordinates, altitude, sigmas and former name stay.
tPto PontoEditado(const tPto& antigo, const CamposEditaPonto& campos);

class DialogoEditaPonto
{
public:
    virtual ~DialogoEditaPonto() = default;
    // The edited point; nothing when the user cancels.
    virtual std::optional<tPto> edita(const tPto& ponto) = 0;
};

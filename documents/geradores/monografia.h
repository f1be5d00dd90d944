#pragma once
// The monograph of a support mark: its identification, the property, coordinates with their
// accuracies, the receiver, location and access texts, the reference stations or the PPP
// processing, the photo and the croqui. One file per mark, "MONOGRAFIA_" + name + ".docx" in the
// monographs' delivery folder; the technical report inserts these files.
#include "documents/geradores/gerador_documento.h"

#include "common/grade_texto.h"
#include "projeto/modelo_projeto.h"

#include <QString>
#include <optional>

// The support mark as the monograph reads it (the fields of the support-marks page).
struct MarcoMonografia {
    QString nome, latitude, longitude, altitude, norte, este, meridiano;
    QString rmsLatitude, rmsLongitude, rmsAltitude, data, marca, modelo, numeroSerie;
    QString localizacao, descricao, estacoes; // memos
    QString foto, croqui; // picture files as stored
    bool ppp = false; // "Medição por PPP"
};

// Row `linha` of the support-mark register sgMarcoApoio.
MarcoMonografia MarcoDaGrade(const GradeTexto& marcos, int linha);

QString ArquivoMonografia(const QString& nome, const OpcoesDocumentos& opcoes);

// The central meridian as the monograph writes it: the whole degrees without sign, from the
// forms a mark stores ("-45", "45", "51° W", "51°W"); none when the text does not read.
std::optional<int> MeridianoMonografia(const QString& texto);

// A memo on one line: each run of line breaks becomes one blank, so no two words are glued.
QString MemoEmUmaLinha(const QString& texto);

// Picture box of the monograph, in centimetres.
inline constexpr double kAlturaQuadroMonografia = 6.5;
inline constexpr double kLarguraQuadroMonografia = 8.5;

// The generator. A picture file that is missing or unreadable leaves its box empty and adds one
// line to `avisos`; so does a central meridian typed in a form that does not read (written as
// typed).
GeradorDocumento GeraMonografia(const ModeloProjeto& projeto, const MarcoMonografia& marco, const OpcoesDocumentos& o);

#pragma once
// "Criar Área no AutoCAD": the user points inside an area and the smallest closed boundary the
// visible lines and polylines of the drawing form around the point is drawn as a new polyline.
#include "cad/cliente/conexao_cad.h"
#include "cad/codigos_desenho.h"
#include "cad/entidades_desenho.h"
#include "geodesy/contorno_ponto.h"

#include <QString>
#include <QStringList>
#include <functional>

inline const QString kSelecionandoLinhas = QStringLiteral("Selecionando linhas no AutoCAD...");
inline const QString kPedidoPontoInterno = QStringLiteral("Selecione um ponto no interior da área...");
inline const QString kTituloAreaNaoCriada = QStringLiteral("Erro!!!");
inline const QString kTextoAreaNaoCriada
    = QStringLiteral("Não foi possível criar uma área no local indicado. Criação de área abortada.");

// The layers whose entities are not shown: turned off or frozen. A layer whose state cannot be
// read is taken as shown.
QStringList LayersOcultos(const DocumentoCad& doc);

// Lines, lightweight and 2D polylines, left out those on the layers given.
GruposCad FiltroLinhasVisiveis(const QStringList& layersOcultos);

// The segments of every line and polyline on a shown layer, read in bulk into the working
// selection set: each pair of consecutive vertices one segment, a closed polyline's closing side
// too. Arcs of polylines are taken as their chords.
tLinhasSimples LeSegmentosVisiveis(const LigacaoCad& cad);

// CriaAreaPorPontoInterno: reads the segments (status kSelecionandoLinhas), asks for the point
// with object snaps off (OSMODE comes back however the pick ends), then brings the program back
// (`trazProgramaFrente`). A cancelled pick or a failed connection gives an empty record and no
// message. A boundary around the point is drawn as a closed lightweight polyline and returned
// (handle, closed, its vertices with the first repeated at the end); otherwise `mensagem` shows
// kTextoAreaNaoCriada and the handle is empty.
tPolilinhaCad CriaAreaPorPontoInterno(const LigacaoCad& cad, ProgressoCad* progresso,
    const std::function<void()>& trazProgramaFrente,
    const std::function<void(const QString& titulo, const QString& texto)>& mensagem);

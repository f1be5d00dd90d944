#pragma once
// Two commands of "Ferramentas CAD" that copy from the drawing: the rotation of a vertex block
// into the angle of "Rotacionar Blocos", and the attributes of the vertex points under one
// polyline to the points under a parallel one, vertex by vertex.
#include "cad/cliente/conexao_cad.h"
#include "cad/codigos_desenho.h"
#include "cad/comandos_vertice.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

inline const QString kCopiandoRotacao = QStringLiteral("Copiando rotação de Bloco ...");
inline const QString kCopiandoAtributos = QStringLiteral("Copiando Atributos ...");
inline const QString kTituloCopiaParalelas = QStringLiteral("Copiar atributo de vértices em polilinhas paralelas ...");
inline const QString kPedidoPolilinhaOrigem
    = QStringLiteral("Selecione a polilinha que passa sobre os Vértices de onde deseja copiar os dados:");
inline const QString kPedidoPolilinhaDestino
    = QStringLiteral("Selecione a polilinha que passa sobre os Vértices para onde deseja copiar os dados:");
inline const QString kTextoQuantidadesDiferentes = QStringLiteral(
    "As duas polilinhas selecionadas devem conter a mesma quantidade de vértices. Alteração abortada.");

// "Copiar Rotação de Bloco": the user selects vertex blocks on screen (the panel shows
// kCopiandoRotacao meanwhile); the angle for "Rotacionar Blocos" that gives the first block its
// rotation: 360 − its rotation in degrees, shown in general format. Nothing when no block is selected or
// the CAD does not answer.
std::optional<double> CopiaRotacaoBloco(const LigacaoCad& cad, PainelAguardandoCad& painel);

struct OpcoesCopiaParalelas {
    bool naoCopiarRms = false; // "Não Copiar os valores de RMS ao copiar dados de Vértices por Polilinha Paralela"
    bool copiarNomeOriginal = false; // "Copiar o nome original ao copiar dados de Vértices por Polilinha Paralela"
};

// CopiaAtributosParalelas: the user picks the source and the parallel polyline (a closed one's
// repeated first vertex left out); for each vertex index i the point under the source's vertex
// i gives its survey data to the point under the target's vertex i, which is rewritten; the
// command line tells each change. In one undo mark, the panel showing kCopiandoAtributos. The
// lines of the error list (kTituloCopiaParalelas) for the indexes where a point is missing.
// Different vertex counts: `mensagem` says so and nothing changes; a cancelled pick ends it
// quietly.
QStringList CopiaAtributosParalelas(const LigacaoCad& cad, PainelAguardandoCad& painel, ProgressoCad* progresso,
    const OpcoesCopiaParalelas& opcoes,
    const std::function<void(const QString& titulo, const QString& texto)>& mensagem,
    const std::function<void()>& trazProgramaFrente = {});

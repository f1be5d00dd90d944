#pragma once
// The project drawing in the CAD: the norm's standards loaded into a document, a drawing made
// the active document or closed, and the project drawing opened or created.
#include "cad/cliente/conexao_cad.h"

#include <QString>

// Raises Erro for a path the CAD cannot be given (empty, or with control characters).
void VerificaCaminhoCad(const QString& caminho);

// True when the two drawing paths name the same file, compared without regard to case.
bool MesmoDesenho(const QString& a, const QString& b);

// Adds the text style (or finds the existing one), points it at the norm's font file and makes
// it the document's active style. Only a failure to find the style raises.
void CriaEstiloTexto(const DocumentoCad& doc, const QString& nome, bool bricsCad);

// Adds the layer (or takes the existing one) and sets colour, linetype and lineweight; every
// failure is ignored (a linetype that is not loaded leaves the layer without it).
void CriaLayer(const DocumentoCad& doc, const QString& nome, int cor, const QString& tipoLinha, int espessura);

// Loads the norm's linetypes, text style and 25 layers into the document inside one undo mark.
// Running it again adds nothing and sets the layers' properties back to the norm's.
void CarregaPadroesCad(const DocumentoCad& doc, bool bricsCad);

// Makes the drawing the active document: an open document whose full name matches the path
// (without regard to case) is activated, otherwise the file is opened. False when the CAD does
// not answer or the file does not exist.
bool AbreDesenho(const LigacaoCad& cad, const QString& caminho);

// Saves the drawing of that path when it is open in the CAD with changes not saved; true when it
// was saved. Raises Erro when the CAD refuses a call or the save.
bool GravaDesenhoAlterado(const AplicacaoCad& app, const QString& caminho);

// Closes the open drawing of that path. False when the CAD does not answer or when one document
// or none is open (the CAD's only document is never closed); true otherwise, also when the
// drawing was not open.
bool FechaDesenho(const LigacaoCad& cad, const QString& caminho);

// Opens the project drawing when its file exists, else adds a document and saves it under that
// path; then loads the norm's standards. False when no CAD answers (nothing is done); raises
// Erro when the CAD refuses the drawing (the message names the file).
bool CriaDesenhoProjeto(const LigacaoCad& cad, const QString& caminho);

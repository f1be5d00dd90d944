#pragma once
// The owner blocks the memorial, the limits declarations and the certification request share:
// one copy per owner entry, filled in the engine's scratch control.
#include "documents/geradores/dados_documento.h"

class MotorPreenchimento;

// Block "{<}" … "{>}" (signatures): "[$existeconjuge]", "{$titulo_proprietario}",
// "{$proprietario_nome}", "{$proprietario_cpf}", "{$conjuge_nome}", "{$conjuge_cpf}"; one step of
// the progress unless `avanca` is false.
void PreencheAssinatura(MotorPreenchimento& motor, const EntradaProprietario& e, bool avanca = true);
// Block "{+}" … "{-}" of the declarations and the request: the owner's name, documents, spouse,
// estate and company, and "[$+props]" kept in every copy but the last.
void PreencheQualificacao(MotorPreenchimento& motor, const EntradaProprietario& e, bool ultimo);
// Block "{(}" … "{)}": the same for a neighbour's owner ("{$confrontante_…}", "[$+confs]").
void PreencheQualificacaoConfrontante(MotorPreenchimento& motor, const EntradaProprietario& e, bool ultimo);
// Block "{$}" … "{%}": a neighbour owner's signature.
void PreencheAssinaturaConfrontante(MotorPreenchimento& motor, const EntradaProprietario& e);
// The singular and plural spans of the document ("1prop" / "+1prop"): their first five
// occurrences each, the singular kept when there is exactly one owner.
void PreencheSingularPlural(
    MotorPreenchimento& motor, const QString& singular, const QString& plural, qsizetype quantidade);

#pragma once
// The imports into the used-codes table: "Importar Vértices de Arquivo TXT" through its dialog
// and "Importar de Planilha Cartográfica XLS", two buttons added to the table's page.
#include "app/ui/servicos_comandos.h"

class FonteCelulas;
class PaginaRegistro;
class ProjetoAberto;
class TfrmImpTxtTabExistente;

class ImportacaoVerticesUtilizados
{
public:
    // The two buttons are added to `pagina` and wired here.
    ImportacaoVerticesUtilizados(PaginaRegistro& pagina, ProjetoAberto& projeto, ServicosComandos servicos);

    // The text import's dialog, created once with the other long-lived forms.
    void defineImportacaoTxt(TfrmImpTxtTabExistente* dialogo);
    // The first sheet of a workbook for "Importar de Planilha Cartográfica XLS"; raises Erro when
    // the file cannot be read.
    using AbrePlanilhaCelulas = std::function<std::unique_ptr<FonteCelulas>(const QString& arquivo)>;
    void defineLeitorPlanilha(AbrePlanilhaCelulas abre) { m_abrePlanilha = std::move(abre); }

    void btnTabJaUtil_ImportarClick();
    void btnTabJaUtil_ImportarPlanilhaClick();

private:
    PaginaRegistro& m_pagina;
    ProjetoAberto& m_projeto;
    ServicosComandos m_servicos;
    TfrmImpTxtTabExistente* m_impTxt = nullptr;
    AbrePlanilhaCelulas m_abrePlanilha;
};

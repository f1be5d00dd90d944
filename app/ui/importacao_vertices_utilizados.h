#pragma once
// The imports into the used-codes table: "Importar Vértices de Arquivo TXT" through its dialog
// and "Importar de Planilha Cartográfica XLS", two buttons added to the table's page.
#include "app/ui/formulario_sob_demanda.h"
#include "app/ui/servicos_comandos.h"

class FonteCelulas;
class PaginaRegistro;
class ProjetoAberto;
class TfrmImpTxtTabExistente;

class ImportacaoVerticesUtilizados
{
public:
    // The page, built later, is given to acrescentaBotoes.
    ImportacaoVerticesUtilizados(ProjetoAberto& projeto, ServicosComandos servicos);
    // The two buttons are added to `pagina` and wired here.
    ImportacaoVerticesUtilizados(PaginaRegistro& pagina, ProjetoAberto& projeto, ServicosComandos servicos);

    // The two buttons added to the used-codes page, once it is built; the imports work on it.
    void acrescentaBotoes(PaginaRegistro& pagina);
    // The text import's dialog, made on its first use.
    void defineImportacaoTxt(FormularioSobDemanda<TfrmImpTxtTabExistente> dialogo) { m_impTxt = std::move(dialogo); }
    // The first sheet of a workbook for "Importar de Planilha Cartográfica XLS"; raises Erro when
    // the file cannot be read.
    using AbrePlanilhaCelulas = std::function<std::unique_ptr<FonteCelulas>(const QString& arquivo)>;
    void defineLeitorPlanilha(AbrePlanilhaCelulas abre) { m_abrePlanilha = std::move(abre); }

    void btnTabJaUtil_ImportarClick();
    void btnTabJaUtil_ImportarPlanilhaClick();

private:
    PaginaRegistro* m_pagina = nullptr;
    ProjetoAberto& m_projeto;
    ServicosComandos m_servicos;
    FormularioSobDemanda<TfrmImpTxtTabExistente> m_impTxt;
    AbrePlanilhaCelulas m_abrePlanilha;
};

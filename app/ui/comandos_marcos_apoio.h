#pragma once
// The commands of the page "Bases de Apoio" that reach beyond it: the support marks and reference
// stations imported from another project, the mark taken from a vertex point picked in the CAD
// and the monograph of the selected mark.
#include "app/ui/servicos_comandos.h"
#include "cad/cliente/conexao_cad.h"

class ComandosDocumentos;
class PaginaMarcosApoio;
class ProjetoAberto;

struct ServicosMarcosApoioProjeto {
    ServicosComandos comuns;
    // The open dialog of project files; empty when cancelled.
    std::function<QString()> escolheProjeto = [] { return QString(); };
    // The survey page shows the project's equipment and stations again, with the PPP rule.
    std::function<void()> aplicaRegraPpp = [] {};
    // The drawing scale in force (kSemEscala when none is) and the CAD link.
    std::function<int()> escala;
    std::function<LigacaoCad()> cad;
    // The panel shown while the user picks the point in the CAD.
    QWidget* painelAguardando = nullptr;
};

class ComandosMarcosApoio
{
public:
    // The page's signals wired here.
    ComandosMarcosApoio(PaginaMarcosApoio& pagina, ProjetoAberto& projeto, const ComandosDocumentos& documentos,
        ServicosMarcosApoioProjeto servicos);

    // "Importar Marcos de Apoio de Outro Projeto": the marks and stations of a chosen project
    // file replace the project's, with the monographs of its marks copied.
    void ImportaApoioOutroProjeto();
    // "Selecionar no AutoCAD": the mark from a picked vertex point.
    void SelecionaMarcoApoio();
    // "Gerar Monografia Selecionada": the monograph of the selected mark in the document editor.
    void btnApoio_GeraMonografiaClick();

private:
    PaginaMarcosApoio& m_pagina;
    ProjetoAberto& m_projeto;
    const ComandosDocumentos& m_documentos;
    ServicosMarcosApoioProjeto m_servicos;
};

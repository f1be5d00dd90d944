#pragma once
// The document commands the main window holds: the prerequisites of the whole-property
// deliverables, the template "Editar" buttons of the settings, the KML of an area, the document
// generators' options and a generation run in the document editor.
#include "app/ui/servicos_comandos.h"

class ProjetoAberto;
struct BotaoEditarModelo;
struct GeradorDocumento;
struct OpcoesDocumentos;

struct ServicosDocumentos {
    ServicosComandos comuns;
    // The coverage text of the neighbours page ("Confrontação Completa" ...).
    std::function<QString()> confrontacao = [] { return QString(); };
    // A text and its tip in the first status panel.
    std::function<void(const QString& texto, const QString& dica)> status = [](const QString&, const QString&) {};
};

class ComandosDocumentos
{
public:
    ComandosDocumentos(ProjetoAberto& projeto, ServicosDocumentos servicos);

    // Whether the conditions asked hold: complete confrontation, an area besides the general
    // perimeter. Each failing one brings the window to the front and shows its message, in order.
    bool VerificaCondicoesDocumento(bool confrontacao, bool areas) const;
    // "Editar" under a template's path in the settings.
    void EditaModelo(const BotaoEditarModelo& modelo) const;
    // "Desenhar Área no Google Earth": element `indice` of the areas as a KML file chosen in the
    // save dialog, then opened with the program the desktop associates with it.
    void ExportaKml(int indice) const;
    // The document generators' settings, decimals and delivery folders, and a generation run in
    // the document editor (true when the document was written).
    OpcoesDocumentos OpcoesDocumentosProjeto() const;
    bool GeraDocumento(const GeradorDocumento& gerador) const;

private:
    ProjetoAberto& m_projeto;
    ServicosDocumentos m_servicos;
};

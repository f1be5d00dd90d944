#pragma once
// What the command objects of the main window (documents, spreadsheets, RINEX and point counts,
// used-codes imports, support marks) ask of it, instead of the whole window: the parent of their
// dialogs, the file dialogs, the settings, the project's folders and form, the error list and the
// gauge.
#include "app/core/configuracao.h"
#include "app/core/resumo_pecas.h"
#include "geodesy/datum.h"

#include <QStringList>
#include <functional>
#include <memory>

class EscolhaArquivo;
class ModeloProjeto;
class ProgressoCad;
class QWidget;

struct ServicosComandos {
    // The parent of the dialogs, brought to the front before a message.
    QWidget* janela = nullptr;
    // The file dialogs in force (tests put their own).
    std::function<EscolhaArquivo&()> escolhaArquivo;
    std::function<const Configuracao&()> configuracao;
    // The deliverables' folders; empty while no project is made (no folder or no name).
    std::function<PastasPecas()> pastas;
    // The delivery root of the project; raises Erro without a project name.
    std::function<QString()> pastaEntrega;
    // The project's datum item and central meridian.
    std::function<ProjetoGeodesico()> geodesia;
    // The project as the form holds it, ready to be written.
    std::function<ModeloProjeto()> modelo;
    // `linhas` in the error list, shown modal or not; nothing is shown when there are none.
    std::function<void(const QString& titulo, const QStringList& linhas, bool modal)> listaErros;
    // The window's gauge and first status panel.
    std::shared_ptr<ProgressoCad> progresso;
};

#pragma once
// The pages of the main window: each top-level page of PaginaPrincipal and each sub-page, with
// the page control that holds its sub-pages.
#include <QString>
#include <QStringList>
#include <span>

struct Pagina {
    const char* nome; // tab sheet name
    const char* titulo; // caption
    const char* pai; // the page it is a sub-page of; empty for a top-level page
    const char* controle; // page control of its sub-pages; empty when it has none
};

// Every page, top-level pages in their order, each followed by its sub-pages.
std::span<const Pagina> TabelaPaginas();
const Pagina* PaginaPorNome(const QString& nome);

// Pages and panel that HabilitaPaginasProjeto switches, in order.
QStringList PaginasProjeto();
// Pages that need a drawing scale.
QStringList PaginasEscala();
// Pages that stay usable without a project.
QStringList PaginasSemProjeto();

#pragma once
// What the page "Projeto" still needs before "Criar Projeto" can run.
#include <QString>

// "Para criar o projeto falta definir: " and the captions of the empty fields among the name,
// the projects folder, the credential code and the central meridian, in the page's order;
// empty when nothing is missing.
QString FaltaParaCriarProjeto(
    const QString& nome, const QString& pasta, const QString& codigoCredenciado, const QString& meridianoCentral);

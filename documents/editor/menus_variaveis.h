#pragma once
// The menus of template placeholders that the document editor offers while a memorial template is
// edited. A menu list's element 0 is the menu's caption; each further element is an item: a
// placeholder, optionally followed by " - " and a description.
#include <QStringList>

using tMenus = QStringList;

tMenus MenuVariaveisIsoladas(); // "Variáveis Isoladas": 47 items
tMenus MenuVariaveisRepeticao(); // "Variáveis Repetição": 19 items

// The text an item inserts: the placeholder before the " - " of the description, trimmed, without
// the "&" accelerator marks ("{+} - Início de Repetição" gives "{+}", "{-} - Final..." "{-}").
QString VariavelDoItem(const QString& legenda);

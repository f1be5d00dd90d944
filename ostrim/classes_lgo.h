#pragma once
// The point classes of the survey-office program, as Ostrim names them, with their codes and the
// check box of each class that can be ticked one by one.
#include <QList>
#include <QString>
#include <array>

struct ClasseLgo {
    const char* nome; // UTF-8
    int codigo;
    const char* caixa = nullptr; // object name of the class check box, when it has one
    const char* legenda = nullptr; // its caption
};

// The codes of the box classes run from 8 down to 1, in the order ClassesMarcadas gives them.
inline constexpr std::array<ClasseLgo, 11> ClassesLgo = {{
    {"Corrente", 100},
    {"Principal", 200},
    {"Tudo", 300},
    {"Controle", 8, "cbControle", "Controle"},
    {"Ajustado", 7, "cbAjustado", "Ajustado"},
    {"Referência", 6, "cbReferencia", "Referência"},
    {"Média", 5, "cbMedia", "Média dos Pontos"},
    {"Medido", 4, "cbmedido", "Medido"},
    {"Ponto Isolado", 3, "cbSingle", "Solução Single Point"},
    {"Navegado", 2, "cbnavegado", "Navegado"},
    {"Estimado", 1, "cbEstimado", "Estimado"},
}};

// The class choice that stands for the ticked boxes.
inline const QString ClasseManual = QStringLiteral("Manual");

// The code of a class name (exact); 0 for any other name ("Manual").
int ClasseParaCodigo(const QString& nome);
// The name of a code; "Manual" for the box codes 1 to 8 and for a code the table lacks.
QString CodigoParaClasse(int codigo);
// Whether the code is one of the eight box classes.
bool EhClasseDeCaixa(int codigo);

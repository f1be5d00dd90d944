#pragma once
// Page size and margins of a document, in twips.

struct ConfiguracaoPagina {
    int largura = 11906; // A4
    int altura = 16837;
    int margemEsquerda = 1440;
    int margemSuperior = 1440;
    int margemDireita = 1440;
    int margemInferior = 1440;

    bool operator==(const ConfiguracaoPagina&) const = default;
};

#pragma once
// The settings of geo.ini, one entry per tag, in file order: the control that holds each one,
// its kind, its default and where it is shown.
#include <span>

enum class TipoConfiguracao {
    Pasta, // folder edit
    Marcacao, // check box: "1" or "0"
    Arquivo, // file edit
    MultiLinha, // multi-line text, line breaks coded on one line
    Opcoes, // radio group: item index
    Casas, // spin edit of decimal places, 0 to 10
    Texto, // plain edit
};

struct ItemConfiguracao {
    int marca; // tag number (#0000 is 0)
    const char* controle; // control name
    TipoConfiguracao tipo;
    const char* padrao; // default value as held in memory (line breaks as '\n')
    const char* legenda; // caption of the control, or of its label
    const char* local; // sub-page of the settings page, or the page/form that holds it
    const char* grupo; // group box inside the sub-page; empty for none
    const char* opcoes; // radio items separated by '|'
    // Written only when it differs from its default: settings that files of older versions lack,
    // so that such a file is written back as it was read.
    bool soDiferenteDoPadrao = false;
};

// Every settings entry, in the order they are written.
std::span<const ItemConfiguracao> TabelaConfiguracao();

// The entry of a control name; nullptr when no setting has that name.
const ItemConfiguracao* ItemDoControle(const char* controle);

inline constexpr int CasasDecimaisMaximo = 10;

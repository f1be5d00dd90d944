#pragma once
// A wizard that confirms the points as the real one does when the user continues at once: the
// method codes of the kind's rules, the grid's coordinates and the origin text.
#include "import/assistente_importacao.h"
#include "import/modelo_pontos_importados.h"

struct AssistenteComoOModelo : AssistenteImportacao {
    bool ConfirmaPontos(tPontos& pontos, const QString& tipo, const QString& arquivo, const OpcoesAssistente&) override
    {
        ModeloPontosImportados m;
        m.carrega(pontos);
        m.atribuiMetodos(tipo);
        pontos = m.pontos(tipo, arquivo);
        return true;
    }
};

/*
 * Builds the format page from a table of three buttons, each with object name, caption and the
 * page signal its click re-emits; the page handles no command itself.
 */
#include "app/ui/pagina_formato.h"

#include <QPushButton>
#include <QVBoxLayout>

PaginaFormato::PaginaFormato(QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaFormato"), folha)
{
    struct Botao {
        const char* nome;
        const char* legenda;
        void (PaginaFormato::*sinal)();
    };
    // A new button is one more row here: the loop creates, names, sizes and connects it.
    static constexpr Botao kBotoes[] = {
        {"Button44", "Inserir Formato Padrão Tarvo", &PaginaFormato::inserirFormato},
        {"JvXPButton33", "Desenhar Malha de Coordenadas", &PaginaFormato::desenharMalha},
        {"JvXPButton19", "Inserir bloco de Norte", &PaginaFormato::inserirNorte},
    };
    for (const Botao& b : kBotoes) {
        auto* botao = new QPushButton(QString::fromUtf8(b.legenda), this);
        botao->setObjectName(QString::fromLatin1(b.nome));
        botao->setMinimumWidth(260);
        connect(botao, &QPushButton::clicked, this, b.sinal);
        corpo()->addWidget(botao, 0, Qt::AlignLeft);
    }
    corpo()->addStretch(1);
}

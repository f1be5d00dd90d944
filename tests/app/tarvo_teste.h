#pragma once
// The main window's controls reached by their names, and a file dialog answered by the test.
#include "app/ui/escolha_arquivo.h"
#include "app/ui/tarvo.h"

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

template<class W = QWidget> W* Controle(const QWidget& raiz, const QString& nome)
{
    W* w = raiz.findChild<W*>(nome);
    // The main window builds each page when it is first shown: a control not found yet may be on
    // one of those.
    if (auto* tarvo = qobject_cast<const TfTarvo*>(raiz.window()); !w && tarvo) {
        tarvo->ConstroiPaginas();
        w = raiz.findChild<W*>(nome);
    }
    EXPECT_NE(w, nullptr) << nome.toStdString();
    return w;
}

// Answers every open dialog with `resposta` and counts the dialogs.
class EscolhaArquivoTeste : public EscolhaArquivo
{
public:
    explicit EscolhaArquivoTeste(std::function<QString()> resposta)
        : m_resposta(std::move(resposta))
    {
    }
    QString abre(QWidget*, const QString& titulo, const QString&, const QString& filtro) override
    {
        ++vezes;
        ultimoTitulo = titulo;
        ultimoFiltro = filtro;
        return m_resposta();
    }
    int vezes = 0;
    QString ultimoTitulo;
    QString ultimoFiltro;

private:
    std::function<QString()> m_resposta;
};

#pragma once
// The findings of a check or import, each distinct line listed once in the order first found.
#include <QSet>
#include <QString>
#include <QStringList>

class ListaErros
{
public:
    void inicia(const QString& titulo);
    // Appends the line unless an equal line (exact, case-sensitive) is already there.
    bool adiciona(const QString& linha);
    // Before showing: without findings and unless semAvisoVazio, the line saying so is added.
    // True when there is something to show.
    bool preparaExibicao(bool semAvisoVazio);

    const QString& titulo() const { return m_titulo; }
    const QStringList& linhas() const { return m_linhas; }

private:
    QString m_titulo;
    QStringList m_linhas;
    QSet<QString> m_presentes;
};

inline constexpr const char* TituloListaErrosPadrao = "Análise dos Processos";
QString MensagemNenhumErro();

#pragma once
// Binds the controls that show the settings, on any form, to the settings record: a change in a
// control updates the record, and `aplica` shows the record in the controls (paths as the native
// paths they resolve to).
#include "app/core/configuracao.h"
#include <QObject>
#include <QPointer>
#include <vector>

class LigacaoConfiguracao : public QObject
{
    Q_OBJECT
public:
    explicit LigacaoConfiguracao(QObject* pai = nullptr);

    // Binds every settings control found by name under `raiz` and shows the record in it (a page
    // built late shows what the file said).
    void registra(QWidget* raiz);
    // Names of settings that no bound control shows.
    QStringList semControle() const;

    const Configuracao& configuracao() const { return m_configuracao; }
    // Takes the record and shows it in the controls.
    void aplica(const Configuracao& configuracao);

signals:
    // A setting changed, by hand or by `aplica`.
    void mudou(const QString& controle);

private:
    void leControle(std::size_t i);
    void mostraControle(std::size_t i);
    // Folders and files are shown as the native paths they resolve to; the stored form stays
    // while the control shows what it resolves to, and one typed is stored portably.
    static bool ehCaminho(std::size_t i);
    QString caminhoGuardado(std::size_t i, const QString& mostrado) const;

    Configuracao m_configuracao;
    std::vector<QPointer<QObject>> m_controles; // parallel to TabelaConfiguracao()
    bool m_aplicando = false;
};

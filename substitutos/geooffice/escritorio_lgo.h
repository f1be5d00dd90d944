#pragma once
// The survey-office stand-in's object model, served over the automation transport: projects of a
// folder, coordinate systems, and the custom export settings, the last two kept in the folder
// ("sistemas.txt", "exportacoes.txt") across restarts.
//
// Object references: "app", "projetos", "projeto/<nome>", "sistemas", "sistema/<nome>",
// "gerenciador", "exportacoes", "exportacao/<nome>". Collections are 1-based; Find and FindByName
// answer null for a name they do not hold.
#include "platform/automation/transporte.h"
#include "substitutos/geooffice/exportacao_cst.h"

#include <QList>
#include <QString>
#include <QStringList>

class EscritorioLgo
{
public:
    // Raises Erro when the folder or its stored lists cannot be read.
    explicit EscritorioLgo(QString pasta);

    // Answers one request; an export may answer after `atrasoExportacaoMs` (a test hook).
    void trata(const Requisicao& r, const Responde& responde);
    TratadorAutomacao tratador();
    void defineAtrasoExportacao(int ms) { m_atrasoExportacao = ms; }
    // One message per project left out by the last loading of the folder (file and problem).
    const QStringList& avisos() const { return m_avisos; }

private:
    QCborValue executa(const Requisicao& r);
    QCborValue app(const QString& membro);
    QCborValue projetos(const QString& membro, const QCborArray& a);
    QCborValue projeto(const QString& nome, const QString& membro, const QCborArray& a);
    QCborValue sistemas(const QString& membro, const QCborArray& a);
    QCborValue sistema(const QString& nome, const QString& membro);
    QCborValue exportacoes(const QString& membro, const QCborArray& a);
    QCborValue exportacao(const QString& nome, const Requisicao& r);
    void exporta(const ProjetoArquivoLgo& p, const QString& caminho, const QString& config, const QString& sistema);

    void carregaProjetos();
    void carregaSistemas();
    void gravaSistemas() const;
    void carregaExportacoes();
    void gravaExportacoes() const;
    SistemaLgo* achaSistema(const QString& nome);
    ConfiguracaoLgo* achaExportacao(const QString& nome);

    QString m_pasta;
    QList<ProjetoArquivoLgo> m_projetos;
    QStringList m_avisos;
    QList<SistemaLgo> m_sistemas;
    QList<ConfiguracaoLgo> m_exportacoes;
    int m_atrasoExportacao = 0;
};

/*
 * Stands in for the CAD program and its registry, and records what the connection reports.
 * CadFalso builds an EstadoPrancheta in test mode with the given version, flavour and
 * express-tools flag, adds an empty document when asked, and wraps the state in a ModeloAutomacao.
 * ObtemAplicacao hands out an in-process transport to that model only for the listed identifiers.
 * Sorteios turns a list into a function that returns its values in order.
 */
#pragma once
// A running CAD program reached in-process, answering only the identifiers given.
#include "cad/cliente/conexao_cad.h"
#include "platform/automation/transporte_local.h"
#include "prancheta/estado/estado_prancheta.h"
#include "prancheta/servidor/modelo_automacao.h"

#include <QStringList>
#include <functional>
#include <memory>

struct CadFalso : ConectorCad {
    explicit CadFalso(QStringList responde, QString versao = QStringLiteral("24.1s (Prancheta)"),
        bool comDocumento = true, SaborCad sabor = SaborCad::AutoCAD, bool expressTools = true)
        : ids(std::move(responde))
        , estado([&] {
            ConfiguracaoPrancheta c;
            c.versao = versao;
            c.sabor = sabor;
            c.expressTools = expressTools;
            c.modoTeste = true;
            return c;
        }())
        , modelo(estado)
    {
        if (comDocumento)
            estado.adicionaDocumento(std::make_unique<Documento>());
    }
    std::shared_ptr<Transporte> ObtemAplicacao(const QString& progId) override
    {
        tentados << progId;
        // Every identifier asked for is logged, found or not, so tests can check the order of
        // attempts; one outside the list gets null, like an absent program.
        return ids.contains(progId) ? std::make_shared<TransporteLocal>(modelo.tratador()) : nullptr;
    }
    QString LeValorRegistro(const QString& raiz, const QString& chave, const QString& valor) override
    {
        // Looks up the three strings joined as one key; a missing key gives an empty QString.
        return registro.value(raiz + chave + valor);
    }
    QStringList ids, tentados;
    QHash<QString, QString> registro;
    // Declared before modelo, so it is built first; the member initialiser modelo(estado) depends
    // on that order.
    EstadoPrancheta estado;
    ModeloAutomacao modelo;
};

// Records the connection's messages to the main form.
struct AvisosRegistrados : AvisosConexaoCad {
    void CadNaoEncontrado() override { eventos << QStringLiteral("não encontrado"); }
    void CadOcupado() override { eventos << QStringLiteral("ocupado"); }
    void CadConectado(const tAcadParams&) override { }
    QStringList eventos;
};

// Draws the given numbers in order.
inline std::function<int()> Sorteios(QList<int> valores)
{
    // Held by shared_ptr so every copy of the returned function draws from one queue.
    auto fila = std::make_shared<QList<int>>(std::move(valores));
    return [fila] { return fila->takeFirst(); };
}

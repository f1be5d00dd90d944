#pragma once
// A drawing in the CAD program linked in-process, connected as the drawing routines expect, with
// recorders for the connection messages and the progress.
#include "cad/codigos_desenho.h"
#include "tests/cad/cad_falso.h"

#include <QStringList>

struct AvisosTeste : AvisosConexaoCad {
    void CadNaoEncontrado() override { eventos << QStringLiteral("não encontrado"); }
    void CadOcupado() override { eventos << QStringLiteral("ocupado"); }
    void CadConectado(const tAcadParams&) override { }
    QStringList eventos;
};

struct ProgressoTeste : ProgressoCad {
    void IniciaProgresso(int minimo, int maximo, const QString& texto) override
    {
        eventos << QStringLiteral("inicia %1 %2 %3").arg(minimo).arg(maximo).arg(texto);
    }
    void AvancaProgresso() override { ++passos; }
    void TerminaProgresso() override { eventos << QStringLiteral("termina"); }
    QStringList eventos;
    int passos = 0;
};

// The entities of one kind, in drawing order.
inline QList<const Entidade*> EntidadesDoTipo(Documento& doc, TipoEntidade tipo)
{
    QList<const Entidade*> r;
    for (Handle h : doc.emOrdem())
        if (doc.entidade(h)->tipo == tipo)
            r << doc.entidade(h);
    return r;
}

struct DesenhoTeste {
    explicit DesenhoTeste(SaborCad sabor = SaborCad::AutoCAD, bool expressTools = true)
        : cad({sabor == SaborCad::BricsCAD ? ProgIdsCad().at(1) : QStringLiteral("AutoCAD.Application")},
            QStringLiteral("24.1s (Prancheta)"), true, sabor, expressTools)
    {
        if (!ConectaCad(params, cad, avisos))
            throw Erro(QStringLiteral("sem CAD"));
    }
    LigacaoCad ligacao() { return {params, cad, avisos}; }
    const AplicacaoCad& app() const { return *params.Aplicacao; }
    DocumentoCad documento() const { return params.Aplicacao->ActiveDocument(); }
    Documento& ativo() { return *cad.estado.ativo(); }
    // The next on-screen pick takes these entities.
    void selecionaNaTela(const QList<EntidadeCad>& entidades)
    {
        EntradaFila e {EntradaFila::Tipo::Selecao, {}, {}, {}};
        for (const EntidadeCad& x : entidades)
            e.handles.append(LeHandle(x.Handle()));
        cad.estado.enfileira(e);
    }
    CadFalso cad;
    tAcadParams params;
    AvisosTeste avisos;
};

#include <QProcess>
#include <QTemporaryDir>

// A base folder filled by the run command's data installation, named by KELDARA_DIR while the
// object lives.
class PastaBaseTeste
{
public:
    PastaBaseTeste()
    {
        m_anterior = qEnvironmentVariable("KELDARA_DIR");
        qputenv("KELDARA_DIR", m_dir.path().toUtf8());
    }
    ~PastaBaseTeste() { qputenv("KELDARA_DIR", m_anterior.toUtf8()); }
    QString caminho(const QString& nome) const { return m_dir.filePath(nome); }
    // Runs scripts/instalar_dados.sh into the folder; true when it ended well.
    bool instala() const
    {
        QProcess p;
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QStringLiteral("KELDARA_DIR"), m_dir.path());
        amb.insert(QStringLiteral("HOME"), m_dir.path());
        p.setProcessEnvironment(amb);
        p.start(QStringLiteral("bash"), {QStringLiteral(KELDARA_RAIZ "/scripts/instalar_dados.sh")});
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

private:
    QTemporaryDir m_dir;
    QString m_anterior;
};

#pragma once
// TForm1, Ostrim's one window: the project, the coordinate system, the point classes and the
// altitude to export, and the export command with its hand-off.
#include "cad/cliente/conexao_cad.h"
#include "ostrim/exportacao_lgo.h"

#include <QMainWindow>
#include <QMap>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TfrmSplash;

// What the window reaches outside itself; tests replace the message boxes.
struct LigacoesOstrim {
    std::function<std::shared_ptr<ClienteAutomacao>()> abreLgo; // raises ErroAutomacao
    std::shared_ptr<ConectorCad> conectorCad;
    std::function<void(QWidget* pai, const QString& titulo, const QString& texto)> mensagem;
    // a Yes/No question, No the default; true for Yes
    std::function<bool(QWidget* pai, const QString& titulo, const QString& texto)> pergunta;
    std::function<int()> versaoLgo;

    // The socket of the survey-office server, the CAD's sockets and message boxes.
    static LigacoesOstrim Padrao();
};

class TForm1 : public QMainWindow, private AvisosConexaoCad
{
    Q_OBJECT
public:
    TForm1(QStringList argumentos, LigacoesOstrim ligacoes, QWidget* pai = nullptr);
    ~TForm1() override;

    // The show routine: the splash, the caption, the lists and the stored class choice.
    void Carrega();
    // The export command ("Importar").
    void Button1Click();
    // Whether an export was made (the exit status follows it).
    bool Exportou() const { return m_exportou; }
    const QString& UltimaExportacao() const { return m_ultimaExportacao; }

    // ClassesMarcadas: the codes of the ticked boxes, 8 down to 1.
    QList<int> ClassesMarcadas() const;
    // CodigoParaClasse with its boxes: unticks them all, ticks the one of a code 1 to 8.
    QString CodigoParaClasse(int codigo);
    void VerificaClasseManual();
    bool ConectaCad();

    QComboBox* cbProjetos = nullptr;
    QComboBox* cbCoordSystems = nullptr;
    QComboBox* cbClasse = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* cbDesativados = nullptr;
    QRadioButton* rbElipsoidal = nullptr;
    QRadioButton* rbOrtometrica = nullptr;
    QCheckBox* cb3d = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CadNaoEncontrado() override;
    void CadOcupado() override;
    void CadConectado(const tAcadParams&) override { }

    void montaTela();
    void carregaListas();
    void falhaLgo(const QString& erro);
    // Project and coordinate system changed: raise ErroAutomacao, which the load's guard takes;
    // after the load aoMudar shows it.
    void projetoMudou();
    void sistemaMudou();
    void aoMudar(void (TForm1::*mudanca)());
    void exporta();
    void entrega(const QString& caminho);
    bool confirmaFuso(const tPontos& pontos);
    void mostra(const QString& titulo, const QString& texto);
    void status(const QString& texto);
    int RG1ItemIndex() const;

    QStringList m_argumentos;
    LigacoesOstrim m_ligacoes;
    std::optional<AplicacaoLgo> m_lgo;
    tAcadParams m_cad;
    QMap<int, QCheckBox*> m_caixas; // by class code
    TfrmSplash* m_splash = nullptr;
    bool m_carregado = false;
    bool m_exportou = false;
    QString m_ultimaExportacao;
};

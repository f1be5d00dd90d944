#pragma once
// The import wizard "Assistente de Importação de Pontos": the points of one report in a grid, their
// survey-method codes, names standardised or taken from descriptions, points dropped. Created once
// and shown modal and maximised for each import.
#include "import/assistente_importacao.h"
#include "import/leitor_texto_usuario.h"

#include <QDialog>
#include <functional>

class ModeloPontosImportados;
class PaginaTextoUsuario;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableView;
class QWidget;

class TfrmImportarPontos : public QDialog, public AssistenteTextoUsuario
{
    Q_OBJECT
public:
    explicit TfrmImportarPontos(QWidget* pai = nullptr);
    ~TfrmImportarPontos() override;

    bool ConfirmaPontos(
        tPontos& pontos, const QString& tipo, const QString& arquivo, const OpcoesAssistente& opcoes) override;
    bool ConfirmaTexto(TabelaPontos& pontos, const OpcoesAssistente& opcoes) override;

    QString arquivoTexto() const override;
    // The project's central meridian ("45° W") and datum, for the text file's points.
    void defineProjeto(const QString& meridiano, const QString& datum);

    // Points of another zone: asked through `pergunta`.
    bool confirmaOutroFuso(const QString& aviso) override;

    // The Yes/No questions, No their default button; tests answer them.
    std::function<bool(const QString& titulo, const QString& texto)> pergunta;
    // The error boxes; tests read them.
    std::function<void(const QString& titulo, const QString& texto)> avisa;

    PaginaTextoUsuario* paginaTexto() const { return m_paginaTexto; }

    ModeloPontosImportados& modelo() const { return *m_modelo; }
    QTableView* grade() const { return sgPontos; }
    // The grid's popup at a cell: "Remover Ponto da Importação" in the name column (with "Desfazer
    // Padronização" on a standardised name), else the method codes.
    QMenu* popupDaCelula(const QModelIndex& indice) const;

    QCheckBox* cbNaoPadronizasemCod = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    // The dialog's parts, built by the constructor in this order.
    QHBoxLayout* criaTopo(); // file type and name
    QStackedWidget* criaPaginas();
    QWidget* criaPainelBotoes(); // method, name standardisation, "Continuar"
    void criaMenus(); // the grid's pop-up menus
    void ligaSinais();
    // Shows the wizard for the points loaded in the model: true when the user continued.
    bool Executa(const QString& tipo, const QString& arquivo, const OpcoesAssistente& opcoes);
    void PreparaAssistente(const QString& tipo, const OpcoesAssistente& opcoes);
    bool MarcaPontosSemMetodo();
    void AtualizaContinuar();
    void padroniza();
    // "Importar" of the text page: the file's points into the grid, the mapping remembered.
    void importaTexto();
    void continuar();
    // Unless the import was confirmed, asks whether to cancel it.
    bool podeFechar();
    void removePonto();
    void desfazPadronizacao();
    void defineMetodoSelecionadas(const QString& texto);
    QList<int> linhasSelecionadas() const;
    void selecionaLinha(int linha);

    ModeloPontosImportados* m_modelo;
    QComboBox* edTipoArquivo;
    QLineEdit* edNomeArquivo;
    QStackedWidget* m_paginas;
    PaginaTextoUsuario* m_paginaTexto;
    QString m_meridianoProjeto, m_datumProjeto; // also the zone warning's meridian
    // The warnings of the points shown: their method codes and their zone.
    void mostraAvisos(QStringList avisos);
    QTableView* sgPontos;
    QWidget* m_painelBotoes;
    QCheckBox* cmSemMetodo;
    QGroupBox* m_grupoSemMetodo;
    QComboBox* cbMetodo;
    QPushButton* btnAplicar;
    QLineEdit* edCodigo;
    QPushButton* btnPadroniza;
    QPushButton* btnContinuar;
    QCheckBox* cbContinua; // hidden: the user confirmed the import
    QLabel* lbAvisos;
    QMenu* popPontos;
    QMenu* PopupMenu1;
    QMenu* PopupMenu2;
    QMenu* m_popupNomePadronizado;
};

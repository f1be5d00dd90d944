#pragma once
// The document editor's seven dialogs. Each reads the control when shown and writes it on OK.
#include "documents/editor/regras_editor.h"

#include <QDialog>
#include <array>
#include <cstdint>

class ControleTexto;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;

// Page setup: paper, size and margins in the editor's unit.
class TfrmPageDlg : public QDialog
{
public:
    TfrmPageDlg(ControleTexto& tx, UnidadeDialogo unidade, std::int16_t& posicaoPapel, QWidget* pai);
    void showEvent(QShowEvent* e) override;
    void accept() override;

private:
    void escolhePapel(int indice);
    void confere();

    ControleTexto& m_tx;
    UnidadeDialogo m_unidade;
    std::int16_t& m_posicaoPapel;
    QComboBox* m_papel;
    QLineEdit *m_largura, *m_altura, *m_superior, *m_esquerda, *m_direita, *m_inferior;
    QPushButton* m_ok;
};

// Insert table: rows and columns, each table with the next identifier from 10 on. Modeless.
class TfrmInsertTab : public QDialog
{
public:
    TfrmInsertTab(ControleTexto& tx, QWidget* pai);
    void accept() override;
    int proximoId() const { return m_proximoId; }
    // Called after an insertion (the editor shows it in the view).
    std::function<void()> aoInserir;

private:
    ControleTexto& m_tx;
    QComboBox *m_colunas, *m_linhas;
    int m_proximoId = 10;
};

// PDF export passwords and permissions (document settings 10, 11, 12).
class TfrmPDFOptions : public QDialog
{
public:
    TfrmPDFOptions(ControleTexto& tx, QWidget* pai);
    void showEvent(QShowEvent* e) override;
    void accept() override;
    // Shows the warnings (a seam for the tests).
    std::function<void(const QString&)> avisa;

private:
    void habilita();

    ControleTexto& m_tx;
    QCheckBox *m_exigeAbrir, *m_exigePermissoes, *m_acessibilidade, *m_copia;
    QLineEdit *m_senhaAbrir, *m_senhaPermissoes;
    QComboBox *m_impressao, *m_alteracoes;
    QLabel *m_rotSenhaAbrir, *m_rotSenhaPermissoes, *m_rotImpressao, *m_rotAlteracoes;
};

// Paragraph frames: sides, styles, line width and text distance of the selected paragraphs.
class TFramesDlg : public QDialog
{
public:
    TFramesDlg(ControleTexto& tx, QWidget* pai);
    void showEvent(QShowEvent* e) override;
    void accept() override;

private:
    ControleTexto& m_tx;
    std::array<QCheckBox*, 7> m_caixas {};
    std::array<bool, 7> m_clicados {};
    QComboBox *m_largura, *m_distancia;
};

// Header and footer: distances in millimetres and a different first page.
class TfrmHeaderProp : public QDialog
{
public:
    TfrmHeaderProp(ControleTexto& tx, QWidget* pai);
    void showEvent(QShowEvent* e) override;
    void accept() override;

private:
    ControleTexto& m_tx;
    QSpinBox *m_cabecalho, *m_rodape;
    QCheckBox* m_primeira;
};

// HTML export: stylesheet mode and file (document settings 9 and 8).
class TfrmHTMLOptions : public QDialog
{
public:
    TfrmHTMLOptions(ControleTexto& tx, QWidget* pai);
    void showEvent(QShowEvent* e) override;
    void accept() override;

private:
    void habilita();

    ControleTexto& m_tx;
    std::array<QRadioButton*, 4> m_modos {};
    QLabel* m_rotulo;
    QLineEdit* m_arquivo;
};

// Print preview of the control's document: one or two pages, three zoom steps, printing.
class TfrmPrintPreview : public QDialog
{
public:
    TfrmPrintPreview(ControleTexto& tx, QWidget* pai);
    void ShowPreview(); // binds the preview to the document and shows it, modal
    // Prints like the editor's print command (set by the editor).
    std::function<void()> imprime;
    int paginaAtual() const { return m_pagina; }

private:
    void atualiza();
    void desenha(QPrinter* impressora);

    ControleTexto& m_tx;
    QPrintPreviewWidget* m_previa;
    QPushButton *m_imprimir, *m_proximo, *m_anterior, *m_duas, *m_aumenta, *m_diminui, *m_fechar;
    int m_pagina = 1;
    int m_zoom = 0; // 0 whole page, 1 three quarters, 2 full size
    bool m_duasPaginas = false;
};

#pragma once
// "Importação de Arquivos TXT para Tabela de Vértices Existentes": the delimited text file, its
// field mapping and the defaults for empty fields; the choices are kept in the base folder.
#include "registros/importa_vertices_utilizados.h"

#include <QDialog>
#include <functional>

class GrupoOpcoes;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmImpTxtTabExistente : public QDialog
{
    Q_OBJECT
public:
    // Reads the settings file when it exists.
    explicit TfrmImpTxtTabExistente(QWidget* pai = nullptr);

    // The table the import fills and its file; concluido gets what was done (the table and its
    // file already rewritten).
    void defineDestino(
        GradeTexto* tabela, const QString& arquivoTabela, std::function<void(const ResultadoImportacao&)> concluido);
    // The open dialog of the "Arquivo" button.
    void defineEscolha(std::function<QString(QWidget*)> escolha) { m_escolha = std::move(escolha); }

    ConfigTxtExistente LeConfiguracao() const;
    void AplicaConfiguracao(const ConfigTxtExistente& config);
    void LeConfigTxtExistente();
    void GravaConfigTxtExistente();
    // The import as the user set it up; false when it could not run (the message shown).
    bool btnImportarClick();

    QLineEdit* edArquivo = nullptr;
    QComboBox* cbMetodo = nullptr;
    QLineEdit* edOrigem = nullptr;
    QComboBox* cbmc = nullptr;
    QLineEdit* edCabecalho = nullptr;
    GrupoOpcoes* rgSeparador = nullptr;
    QLineEdit* edOutro = nullptr;
    QTableWidget* sgImp = nullptr;
    QPushButton* btnImportar = nullptr;
    QPushButton* btnSair = nullptr;

protected:
    void done(int resultado) override;

private:
    GradeTexto* m_tabela = nullptr;
    QString m_arquivoTabela;
    std::function<void(const ResultadoImportacao&)> m_concluido;
    std::function<QString(QWidget*)> m_escolha;
};

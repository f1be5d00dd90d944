#pragma once
// The page "Importar Pontos": the survey readers, each through the import wizard to the point
// file and the CAD, and the option of the wizard.
#include "app/ui/pagina_tarvo.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class TfrmImportarPontos;
struct OpcoesAssistente;

// What the page asks of the rest of the program.
struct ServicosImportarPontos {
    // The open dialog for a report; empty when cancelled.
    std::function<QString(const QString& titulo, const QString& filtro)> abreArquivo
        = [](const QString&, const QString&) { return QString(); };
    // The project's credential code, datum item (0 "SIRGAS2000", 1 "SAD69") and central meridian.
    std::function<QString()> credencial = [] { return QString(); };
    std::function<int()> itemDatum = [] { return -1; };
    std::function<QString()> meridianoCentral = [] { return QString(); };
    // The window brought to the front once the export tool has closed.
    std::function<void()> trazFrente = [] {};
    // The point file into the project drawing; raises Erro.
    std::function<void(const QString& arquivoXyz)> importaNoDesenho = [](const QString&) {};
};

class PaginaImportarPontos : public PaginaTarvo
{
    Q_OBJECT
public:
    PaginaImportarPontos(ServicosImportarPontos servicos, QWidget* folha);

    // The page as its tree node opens it: the Spectra Precision reader off.
    void aoAbrir();
    // The wizard, created once with the other long-lived forms.
    void defineAssistente(TfrmImportarPontos* assistente);
    // The export tool and its hand-off file (tests put their own).
    void defineOstrim(const QString& programa, const QString& arquivoPassagem);

    // "GPS LEICA - Arquivo CST Leica Geo Office": a .cst chosen by the user.
    void ImportaCstLeica();
    // "GPS LEICA - Banco de Dados Leica Geo Office": the export tool, then what it exported.
    void ImportaBancoLeica();
    // "GPS ASHTECH - Arquivo "Visão Geral" do GNSS Solutions V2011": an overview report chosen by the user.
    void ImportaGnssSolutions();
    // "Arquivo TXT configurável pelo Usuário": the wizard's text page reads the file.
    void ImportaTxtUsuario();
    // "GPS TOPCON - Arquivo DUMP XML do Topcon Tools": a dump chosen by the user.
    void ImportaXmlTopcon();
    // "GPS GTR - Arquivo XML do GTR Processor V2.9": an EZSurv project on the project's datum and
    // central meridian.
    void ImportaXmlEzsurv();
    // "Arquivo XLS do Trimble Business Center": a baseline report workbook chosen by the user.
    void ImportaTbcXls();
    // A report through its reader and the wizard to the point file, then into the project drawing;
    // `converte` returns the point file, empty when the wizard was cancelled.
    void importa(const std::function<QString(const OpcoesAssistente&)>& converte);
    // The point file into the project drawing.
    void ImportaArquivoXyz(const QString& arquivoXyz);

private:
    OpcoesAssistente opcoes() const;
    QString datumProjeto() const;

    ServicosImportarPontos m_servicos;
    TfrmImportarPontos* m_assistente = nullptr;
    QPushButton* m_spectra;
    QCheckBox* m_mostrarSempre;
    QLabel* m_espera;
    QString m_ostrim, m_passagem;
};

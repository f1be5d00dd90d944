#pragma once
// The pages of "Peças Técnicas": the deliverables summary (`sgResumoPecas`: generated and
// reviewed per file, its "Abrir" buttons and the reviewed-flag popup), the tab "Desenhos" with
// the two drawing deliverables and the tab "Documentos" with the buttons that open documents.
#include "app/core/resumo_pecas.h"
#include "app/ui/pagina_tarvo.h"

#include "cad/cliente/conexao_cad.h"
#include "common/grade_texto.h"

#include <QUrl>
#include <functional>

class ModeloGrade;
class QMenu;
class QPushButton;
class QTableView;

// What the pages ask of the main window.
struct ServicosPecas {
    // The deliverables' folders; `imovel` empty while no project is defined.
    std::function<PastasPecas()> pastas = [] { return PastasPecas {}; };
    std::function<tAreas()> areas = [] { return tAreas {}; };
    std::function<GradeTexto()> marcosApoio = [] { return GradeTexto(23); };
    // A document in the document editor; a sheet with the system's program; a drawing made the
    // active CAD drawing with the CAD in front.
    std::function<void(const QString&)> abreDocumento;
    std::function<void(const QUrl&)> abreSistema;
    std::function<void(const QString&)> abreDesenho = [](const QString&) {};
    // The CAD link, the project drawing's path and the main window brought to the front.
    std::function<std::optional<LigacaoCad>()> cad = [] { return std::nullopt; };
    std::function<QString()> desenhoProjeto = [] { return QString(); };
    std::function<void()> trazFrente = [] {};
    // The site-plan picture's file ("edPlanta_ArquivoPlantaSituacao"); empty when none.
    std::function<QString()> plantaSituacao = [] { return QString(); };
    // "Gerar Requerimento de Certificação" and "Gerar Arquivo de Equivalência Ponto GPS / Vértice
    // Tarvo": true when the file was written.
    std::function<bool()> geraRequerimento = [] { return false; };
    std::function<bool()> geraEquivalencia = [] { return false; };
    std::function<bool()> geraRelatorioTecnico = [] { return false; }; // "Gerar Relatório Técnico "
};

// The grid's columns.
enum ColunaResumo { ColItem, ColDocumento, ColGerado, ColRevisado, ColAbrir, ColArquivo };

// Cell colours (0x00BBGGRR) of "Gerado" and "Revisado".
inline constexpr std::uint32_t kCorSim = 0x008000; // green
inline constexpr std::uint32_t kCorNao = 0x0000FF; // red
inline constexpr std::uint32_t kCorSeparador = 0xFFFFFF;

class PaginaResumoPecas : public PaginaTarvo
{
    Q_OBJECT
public:
    PaginaResumoPecas(std::shared_ptr<ServicosPecas> servicos, QWidget* folha);

    // Rebuilds the grid from the disk.
    void MontaResumoPecas();
    const GradeTexto& grade() const;
    QTableView* sgResumoPecas() const { return m_visao; }
    QMenu* popResumo() const { return m_pop; }
    // The "Abrir" button of a grid row (1-based), or null.
    QPushButton* botaoAbrir(int linha) const;
    // The click of a row's "Abrir".
    void AbrePeca(int linha);
    // The popup's two items on the selected row.
    void MarcaSelecionado(bool revisado);

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void AdicionaLinhaResumo(const LinhaResumoPecas& linha);
    void CriaBotaoAbrir(int linha);
    void LiberaBotoesResumo();

    std::shared_ptr<ServicosPecas> m_servicos;
    ModeloGrade* m_modelo;
    QTableView* m_visao;
    QMenu* m_pop;
    bool m_linhaVazia = true; // the grid's one empty data row is still unfilled
};

class PaginaPecasDesenhos : public PaginaTarvo
{
    Q_OBJECT
public:
    PaginaPecasDesenhos(std::shared_ptr<ServicosPecas> servicos, QWidget* folha);
    // "Salvar desenho em DWG R14 ...": not possible here, one message and nothing written.
    void SalvaDesenhoR14();
    // "Salvar perímetro em DXF R14 ...".
    void SalvaPerimetroR14();

private:
    std::shared_ptr<ServicosPecas> m_servicos;
};

class PaginaPecasDocumentos : public PaginaTarvo
{
    Q_OBJECT
public:
    PaginaPecasDocumentos(std::shared_ptr<ServicosPecas> servicos, QWidget* folha);
    // The open buttons enabled when their files exist.
    void HabilitaBotoes();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::shared_ptr<ServicosPecas> m_servicos;
    QPushButton* m_requerimento;
    QPushButton* m_relatorio;
    QPushButton* m_equivalencia;
};

inline const QString kMensagemDwg = QStringLiteral(
    "Não é possível gerar o desenho em DWG R14: o Prancheta grava os desenhos apenas em DXF (formato 2000). "
    "Nenhum arquivo foi gravado.");

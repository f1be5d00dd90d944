#pragma once
// The page "Levantamento": the five work periods of the survey, the equipment and the reference
// stations used (chosen from the shared tables through a drop-down list that takes the place of
// their buttons), and the copy of the stations' reports into the delivery folder.
#include "app/ui/pagina_tarvo.h"
#include "platform/grade/modelo_grade.h"

#include <functional>

class ModeloProjeto;
class QComboBox;
class QPushButton;
class VisaoGrade;

struct FontesLevantamento {
    // The project's grids of the equipment and stations used.
    std::function<ModeloProjeto&()> projeto;
    // The shared tables the lists offer.
    const GradeTexto* tabelaEquipamentos = nullptr;
    const GradeTexto* tabelaEstacoes = nullptr;
    // The folder the reports go into; raises Erro when the project cannot have one.
    std::function<QString()> pastaRelatorios;
    std::function<void(const QString&)> mensagem; // the system's message box
    std::function<void(const QString&)> erro;
};

class PaginaLevantamento : public PaginaTarvo
{
    Q_OBJECT
public:
    PaginaLevantamento(FontesLevantamento fontes, QWidget* folha);

    // Shows the project's grids again; while precise point positioning is listed column 3 reads
    // "Método" and the stations' "Adicionar" and the report copy are disabled.
    void atualiza();

    // "Adicionar" and "Apagar" of the equipment, the item chosen in its list.
    void adicionarEquipamento();
    void escolheEquipamento(const QString& item);
    void apagarEquipamento();
    // The same for the stations.
    void adicionarEstacao();
    void escolheEstacao(const QString& item);
    void apagarEstacao();
    // Copiar Relatórios das Estações RBMC para Pasta "Monografias".
    void copiarRelatorios();
    // Both lists hidden, the four buttons shown.
    void fechaListas();

protected:
    void showEvent(QShowEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    struct Lista {
        ModeloGrade* modelo;
        VisaoGrade* visao;
        QPushButton* adicionar;
        QPushButton* apagar;
        QComboBox* itens;
    };
    QWidget* criaLista(Lista& lista, const char* titulo, const char* grade, const char* adicionar, const char* apagar,
        const char* combo);
    void abreLista(Lista& lista, const QStringList& itens);
    void fechaLista(Lista& lista);
    static int linhaSelecionada(const Lista& lista);
    GradeTexto& equipamentos();
    GradeTexto& estacoes();

    FontesLevantamento m_fontes;
    ModeloGrade m_modeloEquipamentos;
    ModeloGrade m_modeloEstacoes;
    Lista m_equipamentos {};
    Lista m_estacoes {};
    QPushButton* m_copiar = nullptr;
};

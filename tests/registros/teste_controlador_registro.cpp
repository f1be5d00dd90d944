#include "platform/grade/modelo_grade.h"
#include "platform/grade/ui/visao_grade.h"
#include "registros/ui/controlador_registro.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{
// A register page as the pages build it: grid, edit group with two fields, four buttons.
struct Pagina {
    QWidget janela;
    ModeloGrade modelo {4};
    VisaoGrade* visao = new VisaoGrade;
    QGroupBox* grupo = new QGroupBox("Dados");
    QLineEdit* nome = new QLineEdit;
    QLineEdit* cpf = new QLineEdit;
    QComboBox* tipo = new QComboBox;
    QLineEdit* fora = new QLineEdit;
    BotoesRegistro botoes {
        new QPushButton("Adicionar"), new QPushButton("Editar"), new QPushButton("Apagar"), new QPushButton("Aplicar")};
    QStringList perguntas;
    bool resposta = true;
    std::unique_ptr<Registro> registro;
    std::unique_ptr<ControladorRegistro> controlador;

    Pagina()
    {
        cpf->setInputMask("999.999.999-99");
        tipo->addItems({"PESSOA FISICA", "PESSOA JURIDICA", "ESPÓLIO"});
        auto* lg = new QVBoxLayout(grupo);
        for (QWidget* w : {static_cast<QWidget*>(nome), static_cast<QWidget*>(cpf), static_cast<QWidget*>(tipo),
                 static_cast<QWidget*>(botoes.aplicar)})
            lg->addWidget(w);
        auto* l = new QHBoxLayout(&janela);
        l->addWidget(visao);
        l->addWidget(grupo);
        l->addWidget(fora);
        for (QAbstractButton* b : {botoes.adicionar, botoes.editar, botoes.apagar})
            l->addWidget(b);
        DescricaoRegistro d;
        d.cabecalhos = {"Nº", "Nome", "CPF", "Tipo"};
        d.perguntaApagar = [](const CamposRegistro& c) { return "apagar " + c.value(1); };
        registro = std::make_unique<Registro>(d, modelo.grade());
        visao->defineModelo(&modelo);
        controlador = std::make_unique<ControladorRegistro>(*registro, modelo, *visao, grupo, botoes,
            QList<CampoRegistro> {{1, nome}, {2, cpf, ModoCampo::TextoExibido}, {3, tipo, ModoCampo::ComboIndice}},
            DialogosRegistro {[this](const QString& t, const QString& x) {
                                  perguntas << t + ": " + x;
                                  return resposta;
                              },
                [](const QString&) {}});
        janela.show();
        QApplication::setActiveWindow(&janela);
    }

    void adiciona(const QString& n)
    {
        botoes.adicionar->click();
        nome->setText(n);
        botoes.aplicar->click();
    }
};
} // namespace

TEST(ControladorRegistro, SairDoGrupoSemAplicarPergunta)
{
    Pagina p;
    p.adiciona("Ana");
    EXPECT_EQ(p.modelo.grade().texto(1, 2), "   .   .   -  "); // an empty masked CPF as shown
    EXPECT_EQ(p.modelo.grade().texto(1, 3), "-1");

    // "Não": the focus goes back to the group, the grid is unchanged.
    p.botoes.adicionar->click();
    ASSERT_TRUE(p.nome->hasFocus());
    EXPECT_TRUE(p.botoes.aplicar->isVisibleTo(&p.janela));
    p.resposta = false;
    p.fora->setFocus();
    ASSERT_EQ(p.perguntas.size(), 1);
    EXPECT_TRUE(p.perguntas[0].startsWith("Sair sem aplicar Alterações: Realmente Deseja sair"));
    EXPECT_TRUE(p.nome->hasFocus());
    EXPECT_TRUE(p.registro->emEdicao());

    // "Sim": the appended row disappears.
    p.resposta = true;
    p.fora->setFocus();
    EXPECT_EQ(p.perguntas.size(), 2);
    EXPECT_FALSE(p.registro->emEdicao());
    EXPECT_EQ(p.modelo.rowCount(), 1);
    EXPECT_FALSE(p.botoes.aplicar->isVisibleTo(&p.janela));

    // Leaving when no edit is open asks nothing.
    p.nome->setFocus();
    p.fora->setFocus();
    EXPECT_EQ(p.perguntas.size(), 2);
}

TEST(ControladorRegistro, SelecionarEApagarMostramALinhaSeguinte)
{
    Pagina p;
    for (const char* n : {"Ana", "Bia", "Caio"})
        p.adiciona(n);
    p.visao->setCurrentIndex(p.modelo.index(1, 1)); // the user selects row 2
    EXPECT_EQ(p.nome->text(), "Bia");
    EXPECT_FALSE(p.grupo->isEnabled());
    p.botoes.apagar->click();
    EXPECT_EQ(p.perguntas.last(), "Apagar Registro: apagar Bia");
    EXPECT_EQ(p.nome->text(), "Caio");
    EXPECT_EQ(p.modelo.grade().texto(2, 0), "2");
    EXPECT_EQ(p.modelo.rowCount(), 2);
}

TEST(ControladorRegistro, CliqueNaGradeComEdicaoAbertaPerguntaUmaVez)
{
    Pagina p;
    for (const char* n : {"Ana", "Bia"})
        p.adiciona(n);
    p.controlador->selecionaLinha(1);
    p.botoes.editar->click();
    ASSERT_TRUE(p.nome->hasFocus());
    // The press takes the focus to the grid first, then selects the row.
    const auto clicaLinha2 = [&] {
        const QRect celula = p.visao->visualRect(p.modelo.index(1, 0));
        ASSERT_TRUE(p.visao->viewport()->rect().contains(celula.center()));
        QTest::mouseClick(p.visao->viewport(), Qt::LeftButton, {}, celula.center());
    };

    // "Não": one question, the edit and its row stay.
    p.resposta = false;
    clicaLinha2();
    EXPECT_EQ(p.perguntas.size(), 1);
    EXPECT_TRUE(p.registro->emEdicao());
    EXPECT_EQ(p.registro->linhaAtual(), 1);
    EXPECT_EQ(p.visao->currentIndex().row(), 0);
    EXPECT_TRUE(p.nome->hasFocus());
    EXPECT_EQ(p.nome->text(), "Ana");

    // "Sim": one more question, then the row clicked is shown.
    p.resposta = true;
    clicaLinha2();
    EXPECT_EQ(p.perguntas.size(), 2);
    EXPECT_FALSE(p.registro->emEdicao());
    EXPECT_EQ(p.registro->linhaAtual(), 2);
    EXPECT_EQ(p.nome->text(), "Bia");
}

TEST(ControladorRegistro, CliqueNaLinhaJaSelecionadaMostraORegistroDeNovo)
{
    Pagina p;
    for (const char* n : {"Ana", "Bia"})
        p.adiciona(n);
    p.controlador->selecionaLinha(1);
    const auto clicaLinha1 = [&] {
        const QRect celula = p.visao->visualRect(p.modelo.index(0, 0));
        ASSERT_TRUE(p.visao->viewport()->rect().contains(celula.center()));
        QTest::mouseClick(p.visao->viewport(), Qt::LeftButton, {}, celula.center());
    };
    // An edit of row 1 dropped by a click on row 1 itself: the record shows again, the group is
    // disabled.
    p.botoes.editar->click();
    ASSERT_TRUE(p.nome->hasFocus());
    p.nome->setText("Ana Maria");
    clicaLinha1();
    ASSERT_EQ(p.perguntas.size(), 1);
    EXPECT_FALSE(p.registro->emEdicao());
    EXPECT_EQ(p.nome->text(), "Ana");
    EXPECT_FALSE(p.grupo->isEnabled());
    // After an apply the group stays enabled until the row is selected, the same row too.
    p.botoes.editar->click();
    p.botoes.aplicar->click();
    EXPECT_TRUE(p.grupo->isEnabled());
    clicaLinha1();
    EXPECT_FALSE(p.grupo->isEnabled());
    EXPECT_EQ(p.perguntas.size(), 1);
}

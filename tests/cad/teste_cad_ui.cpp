// The vertex dialogs: what each shows and what it hands back to the command that runs it. The
// pictures go to the build folder for inspection.
#include "cad/ui/cria_ponto.h"
#include "cad/ui/edita_ponto.h"
#include "cad/ui/sel_vertice.h"
#include "platform/grade/ui/visao_grade.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{

// Saves a picture of the widget as <nome>.png under the test output folder, creating the folder
// first. adjustSize gives an unshown dialog its hinted size before the grab. A failed save marks
// the test failed but does not stop it.
void Grava(QWidget& w, const char* nome)
{
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    w.adjustSize();
    EXPECT_TRUE(w.grab().toImage().save(QStringLiteral(KELDARA_SAIDA_TESTES "/%1.png").arg(QLatin1String(nome))));
}

// Stands in for the message boxes: the dialog's error callback appends each call as "title: text",
// so a test can compare the exact errors raised. The lambda holds a pointer to this object, so the
// object must outlive the dialog's use of it.
struct Mensagens {
    TfCriaPonto::MostraErro mostra()
    {
        return [this](const QString& titulo, const QString& texto) { caixas << titulo + QStringLiteral(": ") + texto; };
    }
    QStringList caixas;
};

} // namespace

TEST(TfCriaPonto, TipoPropoeOInicioEOkRecusadoMantemODialogoAberto)
{
    // Type M codes 0001, 0002, 0003 and 0005 are taken, which leaves 0004 as the only gap below
    // the highest used code.
    tVertExist ocupacao;
    ocupacao.inicia(QStringLiteral("ABC"));
    for (const char* c : {"ABC-M-0001", "ABC-M-0002", "ABC-M-0003", "ABC-M-0005"})
        ocupacao.MarcaCodigoVertice(QString::fromLatin1(c), true);
    TfCriaPonto d;
    Mensagens m;
    d.defineMostraErro(m.mostra());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Criar/Renomear  Vértices - Padrão Tarvo"));
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    // The credential code is shown, not typed, and holds three characters; the start takes four.
    // OK stays off until a type is picked.
    EXPECT_TRUE(d.edCod->isReadOnly());
    EXPECT_EQ(d.edCod->maxLength(), 3);
    EXPECT_EQ(d.edInicio->maxLength(), 4);
    EXPECT_FALSE(d.Button1->isEnabled());

    // Shown for a credential code of two or four characters: the code shows whole, OK stays
    // refused and the dialog open.
    for (const QString& codigo : {QStringLiteral("AB"), QStringLiteral("ABCD")}) {
        SCOPED_TRACE(codigo.toStdString());
        m.caixas.clear();
        // open() shows the dialog without blocking, so the clicks below reach a visible dialog.
        d.FormShow(codigo, false, ocupacao);
        d.open();
        EXPECT_EQ(d.edCod->text(), codigo);
        EXPECT_FALSE(d.Button1->isEnabled());
        EXPECT_EQ(d.rgTipo->checkedId(), -1);
        EXPECT_TRUE(d.edInicio->text().isEmpty());
        d.rgTipo->button(0)->click();
        // With the flag false the proposal is one past the highest used code: 0005 gives 0006.
        EXPECT_EQ(d.edInicio->text(), QStringLiteral("0006"));
        EXPECT_TRUE(d.Button1->isEnabled());
        // The credential code length is checked only when OK is pressed: one error, the dialog
        // stays up and no choice is kept.
        d.Button1->click();
        EXPECT_EQ(
            m.caixas, QStringList {QStringLiteral("Erro!!!: O código de cadastramento deve ter 3 caracteres!!!")});
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.escolha());
        // Closes the dialog so the next pass shows it afresh.
        d.reject();
    }

    // Shown again: nothing of the last time is kept; the first gap when the option is ticked.
    m.caixas.clear();
    d.FormShow(QStringLiteral("ABC"), true, ocupacao);
    d.open();
    EXPECT_EQ(d.rgTipo->checkedId(), -1);
    EXPECT_TRUE(d.edInicio->text().isEmpty());
    d.rgTipo->button(0)->click();
    // With the flag true the first free code is proposed: 0004, the gap between 0003 and 0005.
    EXPECT_EQ(d.edInicio->text(), QStringLiteral("0004"));
    Grava(d, "TfCriaPonto");
    // a used code typed over the proposal is refused; typing shows upper case
    d.edInicio->clear();
    // A lone "5" is checked as 0005, since the error names ABC-M-0005, so a short start is read as
    // its four-character code.
    QTest::keyClicks(d.edInicio, QStringLiteral("5"));
    d.Button1->click();
    ASSERT_EQ(m.caixas.size(), 1);
    EXPECT_TRUE(m.caixas[0].startsWith(QStringLiteral("Erro!!!: O vértice ABC-M-0005 já foi utilizado")));
    EXPECT_TRUE(d.isVisible());
    d.edInicio->clear();
    QTest::keyClicks(d.edInicio, QStringLiteral("a001"));
    EXPECT_EQ(d.edInicio->text(), QStringLiteral("A001"));
    d.Button1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    ASSERT_TRUE(d.escolha());
    // Type button 0 is letter M: prefixo() gives "ABC-M-" and the typed start follows it.
    EXPECT_EQ(d.escolha()->prefixo() + d.escolha()->inicio, QStringLiteral("ABC-M-A001"));
}

TEST(TfCriaPonto, EscolheModalDevolveAEscolhaOuNadaAoCancelar)
{
    tVertExist ocupacao;
    ocupacao.inicia(QStringLiteral("ABC"));
    TfCriaPonto d;
    // escolhe runs the dialog modally, so the answer is queued with a zero timer and runs once the
    // dialog waits in its event loop; button 3 is letter V.
    QTimer::singleShot(0, &d, [&d] {
        d.rgTipo->button(3)->click();
        d.Button1->click();
    });
    const std::optional<EscolhaCriaPonto> e = d.escolhe(QStringLiteral("ABC"), false, ocupacao);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->prefixo() + e->inicio, QStringLiteral("ABC-V-0001"));
    QTimer::singleShot(0, &d, &QDialog::reject);
    // A reject queued the same way makes escolhe return nothing.
    EXPECT_FALSE(d.escolhe(QStringLiteral("ABC"), false, ocupacao));
}

TEST(TfrmSelVertice, DozeVerticesDozeLinhasEADataDeHoje)
{
    tArea perimetro;
    for (int i = 0; i < 12; ++i) {
        tLinhaPlanilha l;
        // Names run from ABC-M-0001 to ABC-M-0012. The coordinates pad i*37 and i*41 to three
        // digits, so the last row has north 7800407.000 and east 500451.000.
        l.Vertice = QStringLiteral("ABC-M-%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        l.Norte = QStringLiteral("7800%1.000").arg(i * 37, 3, 10, QLatin1Char('0'));
        l.Este = QStringLiteral("500%1.000").arg(i * 41, 3, 10, QLatin1Char('0'));
        l.Metodo = QStringLiteral("LG1");
        perimetro.Linhas.append(l);
    }
    TfrmSelVertice d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione o Vértice"));
    d.FormShow(perimetro);
    EXPECT_EQ(d.sgVert->model()->rowCount(), 12);
    EXPECT_EQ(d.sgVert->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
        QStringLiteral("Código\nVértice"));
    EXPECT_EQ(d.sgVert->model()->index(11, 1).data().toString(), QStringLiteral("ABC-M-0012"));
    EXPECT_EQ(d.edData->date(), QDate::currentDate());
    // Before any pick the choice already exists and points at the first vertex.
    ASSERT_TRUE(d.escolha());
    EXPECT_EQ(d.escolha()->linha, 0);
    Grava(d, "TfrmSelVertice");

    // the user picks row 5 and another date
    QTimer::singleShot(0, &d, [&d] {
        // Picking grid row 5 comes back as linha 4, one less.
        SelecionaLinhaGrade(*d.sgVert, 5);
        d.edData->setDate(QDate(2024, 3, 1));
        d.Button44->click();
    });
    const std::optional<EscolhaSelVertice> e = d.seleciona(perimetro);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->linha, 4);
    // The final call passes no vertex and queues no timer, so a shown modal dialog would block;
    // returning at all shows it was never opened.
    EXPECT_EQ(e->data, QDate(2024, 3, 1));
    // no vertex: nothing to choose, the dialog is not shown
    EXPECT_FALSE(d.seleciona({}));
}

TEST(TfrmEditaPonto, MostraOPontoEDevolveOEditado)
{
    tPto p;
    p.Nome = QStringLiteral("P12");
    p.Este = 500000.12345L;
    p.Norte = 7800000.9876L;
    p.Cota = 812.3L;
    p.Metodo = QStringLiteral("LG4");
    p.Gnss.edita().DataOcupacao = QStringLiteral("25/12/2020");
    p.Gnss.edita().Entidade = QStringLiteral("2A");
    p.Gnss.edita().SemAtributos = true;
    TfrmEditaPonto d;
    // Replaces the file picker: it checks the caption and filter it is called with and answers a
    // fixed path.
    d.defineEscolheArquivo([](QWidget*, const QString& titulo, const QString& filtro) {
        EXPECT_EQ(titulo, QStringLiteral("Selecione a Imagem"));
        EXPECT_EQ(filtro, QStringLiteral("Imagens Jpeg (*.jpg)"));
        return QStringLiteral("/fotos/p12.jpg");
    });
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Edição de Ponto"));
    d.mostra(CamposDoPonto(p));
    // North is shown with three decimals, rounded: 7800000.9876 becomes 7800000.988.
    EXPECT_EQ(d.edNorte->text(), QStringLiteral("7800000.988"));
    EXPECT_TRUE(d.edNorte->isReadOnly());
    EXPECT_EQ(d.edNomeOriginal->text(), QStringLiteral("P12"));
    // LG4 sits at index 6 of the 13 methods; index 0 is LT1, as the edit below shows.
    EXPECT_EQ(d.edMetodoLevant->currentIndex(), 6);
    EXPECT_EQ(d.edMetodoLevant->count(), 13);
    // The text date is read as day/month/year.
    EXPECT_EQ(d.edData_Ocupacao->date(), QDate(2020, 12, 25));
    EXPECT_EQ(d.edHandle->text(), QStringLiteral("2A"));
    // an older point: the notice, its sigmas enabled but read-only
    EXPECT_TRUE(d.lbPonto->isVisibleTo(&d));
    EXPECT_TRUE(d.edSigmaEste->isEnabled());
    EXPECT_TRUE(d.edSigmaEste->isReadOnly());
    EXPECT_TRUE(d.edImagem->isReadOnly());
    Grava(d, "TfrmEditaPonto");
    // the dialog never gets narrower than its captions
    auto* form = qobject_cast<QFormLayout*>(d.gbPonto->layout());
    ASSERT_TRUE(form);
    for (int i = 0; i < form->rowCount(); ++i)
        if (QLayoutItem* rotulo = form->itemAt(i, QFormLayout::LabelRole)) {
            SCOPED_TRACE(qobject_cast<QLabel*>(rotulo->widget())->text().toStdString());
            EXPECT_GE(rotulo->widget()->width(), rotulo->widget()->sizeHint().width());
        }

    QTimer::singleShot(0, &d, [&d] {
        d.edNome->setText(QStringLiteral("ABC-M-0007"));
        d.edMetodoLevant->setCurrentIndex(0);
        // The image button is found by its object name, and the stub picker answers it.
        d.findChild<QToolButton*>(QStringLiteral("btnImagem"))->click();
        d.btnOK->click();
    });
    // A second point has neither the flag nor a date, so the dialog must refresh the notice, the
    // sigma fields and the date rather than keep what the first point set.
    tPto atual = p;
    atual.Gnss.edita().SemAtributos = false;
    atual.Gnss.edita().DataOcupacao.clear();
    const std::optional<tPto> n = d.edita(atual);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->Nome, QStringLiteral("ABC-M-0007"));
    EXPECT_EQ(n->Metodo, QStringLiteral("LT1"));
    EXPECT_EQ(n->Gnss->Imagem, QStringLiteral("/fotos/p12.jpg"));
    // the date of the point before is not carried into one without a date
    EXPECT_TRUE(n->Gnss->DataOcupacao.isEmpty());
    // North is read-only, so it comes back unchanged.
    EXPECT_EQ(n->Norte, p.Norte);
    EXPECT_FALSE(d.lbPonto->isVisibleTo(&d));
    EXPECT_FALSE(d.edSigmaEste->isEnabled());

    QTimer::singleShot(0, &d, [&d] { d.btnCancelar->click(); });
    // Cancel gives nothing back.
    EXPECT_FALSE(d.edita(p));
}

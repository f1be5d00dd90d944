// The boundary register page through its controls over a recorded drawing: the empty register,
// the pick that ends without a polyline, the refused write, the row written on apply and the
// deletion with the polyline question; the property's values the neighbour location takes.
#include "app/ui/comandos_divisas.h"
#include "app/ui/pagina_divisas.h"
#include "common/erros.h"
#include "projeto/campos_projeto.h"
#include "projeto/localiza_confrontantes.h"
#include "projeto/modelo_projeto.h"
#include "projeto/textos_proprietarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace C = ColunaDivisa;

namespace
{

// The drawing as the page sees it: what was written, drawn and deleted.
struct Desenho {
    tDivisas divisas;
    QString polilinha; // the next pick's handle; empty: the pick ends without one
    QStringList chamadas;
    QStringList realces;
};

class RotinasRegistradas : public RotinasDivisas
{
public:
    explicit RotinasRegistradas(Desenho& d)
        : m_d(d)
    {
    }
    tDivisas LeDivisas() override { return m_d.divisas; }
    QString SelecionaPolilinha(const QString&) override { return m_d.polilinha; }
    void Grava(const QString& handle, const DadosDivisa& dados) override
    {
        if (handle.isEmpty())
            throw Erro(QStringLiteral("Nenhuma polilinha foi escolhida para a divisa."));
        m_d.chamadas << QStringLiteral("grava %1 %2").arg(handle, NomeDivisa(dados));
    }
    void Apaga(const QString& handle, bool polilinha) override
    {
        m_d.chamadas << QStringLiteral("apaga %1 %2").arg(handle).arg(polilinha);
    }
    void DesenhaTexto(const QString& handle, const DadosDivisa& dados) override
    {
        m_d.chamadas << QStringLiteral("texto %1 %2").arg(handle, TextoDivisa(dados));
    }
    void RealcaTodas() override { m_d.realces << QStringLiteral("realça todas"); }
    void RetiraRealces() override { m_d.realces << QStringLiteral("retira"); }

private:
    Desenho& m_d;
};

struct PaginaDivisasTeste : ::testing::Test {
    PaginaDivisasTeste()
    {
        new QVBoxLayout(&folha);
        DialogosRegistro dialogos;
        dialogos.pergunta = [this](const QString& titulo, const QString& texto) {
            caixas << titulo + u'|' + texto;
            return respostas.isEmpty() || respostas.takeFirst();
        };
        dialogos.aviso = [this](const QString& texto) { caixas << texto; };
        pagina = std::make_unique<PaginaDivisas>(dialogos, &folha);
        pagina->defineRotinas(std::make_unique<RotinasRegistradas>(desenho));
    }
    template<class T> T* controle(const char* nome) { return pagina->findChild<T*>(QString::fromLatin1(nome)); }
    void clica(const char* nome) { controle<QPushButton>(nome)->click(); }
    QWidget folha;
    Desenho desenho;
    std::unique_ptr<PaginaDivisas> pagina;
    QStringList caixas;
    QList<bool> respostas;
};

TEST_F(PaginaDivisasTeste, DesenhoSemDivisasPickCanceladoEGravacaoRecusadaMantemUmaLinhaVazia)
{
    pagina->MostraDivisas();
    ASSERT_EQ(pagina->grade().linhas(), 2);
    EXPECT_TRUE(pagina->grade().soNumero(1));

    clica("btnAdicionar");
    clica("btnSelecionaPolilinha"); // ends without a polyline
    EXPECT_FALSE(controle<QWidget>("pnDados")->isEnabled());
    EXPECT_TRUE(controle<QLineEdit>("edHandle_Divisa")->text().isEmpty());
    controle<QComboBox>("edTipo_Divisa")->setCurrentIndex(IndiceTipo(QStringLiteral("LA9")));
    controle<QComboBox>("rgLado")->setCurrentIndex(0);
    clica("btnAplicar");
    EXPECT_EQ(caixas, QStringList {QStringLiteral("Nenhuma polilinha foi escolhida para a divisa.")});
    EXPECT_EQ(pagina->grade().linhas(), 2);
    EXPECT_TRUE(pagina->grade().texto(1, C::Tipo).isEmpty());
    EXPECT_TRUE(desenho.chamadas.isEmpty());
}

TEST_F(PaginaDivisasTeste, AplicarGravaDesenhaEApagarPerguntaPelaPolilinha)
{
    pagina->MostraDivisas();
    clica("btnAdicionar");
    desenho.polilinha = QStringLiteral("2F");
    clica("btnSelecionaPolilinha");
    EXPECT_TRUE(controle<QWidget>("pnDados")->isEnabled());
    EXPECT_EQ(controle<QLineEdit>("edHandle_Divisa")->text(), u"2F");
    controle<QComboBox>("edTipo_Divisa")->setCurrentIndex(IndiceTipo(QStringLiteral("LN9")));
    controle<QCheckBox>("cbLinhaSecaLN9")->click();
    EXPECT_EQ(controle<QLineEdit>("edNome_Divisa")->text(), kLinhaSeca);
    clica("btnAplicar");
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_EQ(desenho.chamadas, QStringList({QStringLiteral("grava 2F linha seca"), QStringLiteral("texto 2F ")}));
    const GradeTexto& g = pagina->grade();
    EXPECT_EQ(g.linha(1).mid(0, 11),
        QStringList(
            {"1", "LN9", "linha seca", "", "-1", "-1", "-1", "2F", "", "Limite natural não categorizada ", ""}));

    // Deleting the only row keeps one empty row; the polyline question is honoured.
    desenho.chamadas.clear();
    respostas = {true, false};
    clica("btnApagar");
    EXPECT_EQ(caixas,
        QStringList({QStringLiteral("Apagar Registro|Deseja Realmente apagar o registro da divisa selecionada?"),
            QStringLiteral("Apagar Polilinha|Deseja também apagar a polilinha da divisa selecionada?")}));
    EXPECT_EQ(desenho.chamadas, QStringList {QStringLiteral("apaga 2F 0")});
    EXPECT_EQ(g.linhas(), 2);
    EXPECT_TRUE(g.texto(1, C::Tipo).isEmpty());
}

// One LA5 boundary in the drawing, shown by the register.
struct PaginaComEstrada : PaginaDivisasTeste {
    PaginaComEstrada()
    {
        tDivisa estrada;
        estrada.Tipo = QStringLiteral("LA5");
        estrada.Nome = QStringLiteral("Vicinal");
        estrada.Pavimento = QStringLiteral("1");
        estrada.Lado = QStringLiteral("0");
        estrada.Sentido = QStringLiteral("-1");
        estrada.Handle = QStringLiteral("A1");
        desenho.divisas = {estrada};
        pagina->MostraDivisas();
    }
};

TEST_F(PaginaComEstrada, RegistroMostraAsDivisasDoDesenho)
{
    ASSERT_EQ(pagina->grade().linhas(), 2);
    EXPECT_EQ(pagina->grade().texto(1, C::Descricao), u"Limite por ESTRADA MUNICIPAL");
    // The older seven-value record: the right-of-way box unticked.
    EXPECT_FALSE(controle<QCheckBox>("cbFaixaDominio")->isChecked());
    EXPECT_EQ(pagina->dados().pavimento, 1);
    EXPECT_EQ(controle<QComboBox>("edTipo_Divisa")->currentIndex(), IndiceTipo(QStringLiteral("LA5")));
}

// "Criar Divisa por Polilinha" clears the fields first: a cancelled pick leaves them empty, and a
// polyline without boundary data shows nothing of the row that was being edited.
TEST_F(PaginaComEstrada, CriarPorPolilinhaLimpaOsCamposAntes)
{
    clica("btnEditar");
    ASSERT_EQ(pagina->dados().tipo, IndiceTipo(QStringLiteral("LA5")));
    for (const char* handle : {"", "B7"}) {
        desenho.polilinha = QString::fromLatin1(handle);
        clica("btnSelecionaPolilinha");
        const DadosDivisa d = pagina->dados();
        EXPECT_EQ(d.tipo, -1) << handle;
        EXPECT_TRUE(d.nome.isEmpty()) << handle;
        EXPECT_EQ(controle<QComboBox>("rgPavimento")->currentIndex(), -1) << handle;
        EXPECT_EQ(controle<QComboBox>("rgLado")->currentIndex(), -1) << handle;
    }
    EXPECT_EQ(controle<QLineEdit>("edHandle_Divisa")->text(), u"B7");
}

// "Cancelar" drops the added row and closes the panels; "Editar" opens the fields again even
// after an addition that never got its polyline.
TEST_F(PaginaComEstrada, CancelarDescartaALinhaEEditarAbreOsCampos)
{
    auto* cancelar = controle<QPushButton>("btnCancelar");
    ASSERT_NE(cancelar, nullptr);
    EXPECT_EQ(cancelar->text(), u"Cancelar");
    clica("btnAdicionar");
    EXPECT_EQ(pagina->grade().linhas(), 3);
    EXPECT_FALSE(controle<QWidget>("pnDados")->isEnabled());
    for (const char* botao : {"btnAdicionar", "btnEditar", "btnApagar"})
        EXPECT_FALSE(controle<QPushButton>(botao)->isEnabled()) << botao;
    desenho.realces.clear();
    cancelar->click();
    EXPECT_EQ(pagina->grade().linhas(), 2);
    EXPECT_FALSE(controle<QWidget>("pnDivisas")->isEnabled());
    EXPECT_FALSE(controle<QPushButton>("btnAplicar")->isVisibleTo(pagina.get()));
    EXPECT_FALSE(pagina->controlador().registro().emEdicao());
    EXPECT_EQ(pagina->dados().tipo, IndiceTipo(QStringLiteral("LA5")));
    EXPECT_EQ(desenho.realces, QStringList {QStringLiteral("retira")}); // the row highlighted again
    for (const char* botao : {"btnAdicionar", "btnEditar", "btnApagar"})
        EXPECT_TRUE(controle<QPushButton>(botao)->isEnabled()) << botao;

    clica("btnEditar");
    EXPECT_TRUE(controle<QWidget>("pnDados")->isEnabled());
    EXPECT_TRUE(controle<QComboBox>("edTipo_Divisa")->isEnabled());

    // Staying in the edit ("Não") puts the focus back on "Criar Divisa por Polilinha".
    folha.show();
    controle<QComboBox>("edTipo_Divisa")->setFocus();
    respostas = {false};
    EXPECT_FALSE(pagina->controlador().podeSair());
    EXPECT_EQ(folha.focusWidget(), controle<QPushButton>("btnSelecionaPolilinha"));

    // An addition left through the guard's "Sim" gives the buttons back too.
    pagina->controlador().cancelar();
    clica("btnAdicionar");
    respostas = {true};
    EXPECT_TRUE(pagina->controlador().podeSair());
    for (const char* botao : {"btnAdicionar", "btnEditar", "btnApagar"})
        EXPECT_TRUE(controle<QPushButton>(botao)->isEnabled()) << botao;
}

// A deletion answered "Não" leaves no polyline question behind for a later change of the grid;
// the grid keeps the choices as written into the polyline, and the applied row closes the panels.
TEST_F(PaginaComEstrada, ApagarRecusadoEAplicarComEscolhasOcultas)
{
    respostas = {false};
    clica("btnApagar");
    EXPECT_EQ(caixas,
        QStringList {QStringLiteral("Apagar Registro|Deseja Realmente apagar o registro da divisa selecionada?")});
    caixas.clear();

    clica("btnEditar");
    desenho.polilinha = QStringLiteral("B2");
    clica("btnSelecionaPolilinha");
    auto* tipo = controle<QComboBox>("edTipo_Divisa");
    tipo->setCurrentIndex(IndiceTipo(QStringLiteral("LA5")));
    controle<QComboBox>("rgPavimento")->setCurrentIndex(1);
    controle<QComboBox>("rgLado")->setCurrentIndex(0);
    // A canal shows no paving: the choice made for the road is not written.
    tipo->setCurrentIndex(IndiceTipo(QStringLiteral("LA1")));
    controle<QComboBox>("rgSentido")->setCurrentIndex(1);
    clica("btnAplicar");
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_FALSE(desenho.chamadas.join(u'\n').contains(QStringLiteral("apaga")));
    const GradeTexto& g = pagina->grade();
    EXPECT_EQ(g.linha(1).mid(0, 11),
        QStringList({"1", "LA1", "", "", "-1", "0", "1", "B2", "1", "Limite artificial por água: CANAL", ""}));
    EXPECT_FALSE(controle<QWidget>("pnDivisas")->isEnabled());
    EXPECT_FALSE(pagina->controlador().registro().emEdicao());
}

} // namespace

// "Adicionar" applies "Realçar todas ao adicionar registro" as if it were clicked: unticked, the
// highlights are taken away and none is drawn.
TEST_F(PaginaDivisasTeste, AdicionarSemRealcarTodasRetiraOsRealces)
{
    pagina->MostraDivisas();
    auto* todas = controle<QCheckBox>("cbRealcarTodas");
    ASSERT_TRUE(todas->isChecked());
    todas->setChecked(false);
    desenho.realces.clear();
    clica("btnAdicionar");
    ASSERT_FALSE(desenho.realces.isEmpty());
    EXPECT_EQ(desenho.realces.last(), QStringLiteral("retira"));
    EXPECT_FALSE(desenho.realces.contains(QStringLiteral("realça todas")));
}

// The sides that face the property itself name its owners without spouses, in the description
// style of the settings.
TEST(LocalizacaoConfrontantes, ProprietariosDoImovelNoEstiloDaConfiguracao)
{
    GradeTexto donos(22, 4);
    donos.defineLinha(1, {"1", "0", "Ana Souza"});
    donos.defineTexto(1, 17, "Paulo Souza");
    donos.defineLinha(2, {"2", "2", "José Lima"});
    donos.defineLinha(3, {"3", "1", "Agro Vale Ltda"});
    ModeloProjeto modelo;
    modelo.defineValor(MarcaDoControle("edDados_Proprietario_Nome"), " Ana Souza ");
    modelo.defineValor(MarcaDoControle("edDados_Imovel_SNCR"), "950.123.456.789-0");
    const DadosImovelConfrontantes todos = DadosImovelLocalizacao(modelo, donos, kDescreveTodos);
    EXPECT_EQ(todos.proprietariosSemConjuges, "Ana Souza, Espólio de José Lima e Agro Vale Ltda");
    EXPECT_EQ(todos.nomeProprietario, "Ana Souza");
    EXPECT_EQ(todos.sncr, "950.123.456.789-0");
    EXPECT_EQ(
        DadosImovelLocalizacao(modelo, donos, kDescrevePrimeiroEOutros).proprietariosSemConjuges, "Ana Souza e outros");
}

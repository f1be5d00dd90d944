// The neighbours page through its controls: the stretches and their coverage, the owners kept on
// their neighbour through every add, delete and dropped edit, the neighbours list and the project
// file.
#include "app/ui/formularios_tarvo.h"
#include "app/ui/lista_confrontantes.h"
#include "app/ui/pagina_confrontantes.h"
#include "app/ui/pergunta.h"
#include "app/ui/tarvo.h"
#include "platform/grade/ui/visao_grade.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/campos_projeto.h"
#include "projeto/modelo_projeto.h"
#include "projeto/projeto_aberto.h"
#include "registros/pessoas.h"
#include "registros/ui/dialogos_busca.h"
#include "tests/app/tarvo_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace C = ColunaConfrontante;

namespace
{
// Builds a vertex name with the number zero-padded to four digits: V(7) gives "ABC-M-0007".
QString V(int i)
{
    return QStringLiteral("ABC-M-%1").arg(i, 4, 10, QChar(u'0'));
}

// Eight identified vertices on a ring (east, north in metres).
tArea Octogono()
{
    // The area is the general perimeter, for both its type and its name.
    tArea a;
    a.Tipo = PerimetroGeral;
    a.Nome = PerimetroGeral;
    // A 200 m square walked east, north, west and then south, with a vertex at every corner and at
    // the middle of every side. Vertex i + 1 sits at pontos[i], so V(5) is the corner (200, 200).
    const double pontos[8][2] = {{0, 0}, {100, 0}, {200, 0}, {200, 100}, {200, 200}, {100, 200}, {0, 200}, {0, 100}};
    for (int i = 0; i < 8; ++i) {
        tLinhaPlanilha l;
        l.Vertice = V(i + 1);
        // Each point is shifted by 500000 E and 7000000 N and written with three decimals, so
        // vertex 2 has the east value "500100.000".
        l.EsteCalculo = QString::number(pontos[i][0] + 500000.0, 'f', 3);
        l.NorteCalculo = QString::number(pontos[i][1] + 7000000.0, 'f', 3);
        a.Linhas << l;
    }
    return a;
}

// Records each highlight call in the fixture's list. A point request records its prompt and
// returns the next queued point.
class Realces : public RotinasConfrontantes
{
public:
    Realces(QStringList& chamadas, QList<std::optional<QPointF>>& pontos)
        : m_chamadas(chamadas)
        , m_pontos(pontos)
    {
    }
    void RealcaConfrontantes() override { m_chamadas << QStringLiteral("todos"); }
    // The row is recorded as its number, so a highlight of row 2 reads "2".
    void RealcaConfrontante(int linha) override { m_chamadas << QString::number(linha); }
    void RetiraRealceConfrontantes() override { m_chamadas << QStringLiteral("retira"); }
    // The user's picks in turn; none left: cancelled.
    std::optional<QPointF> ObtemPontoCad(const QString& mensagem) override
    {
        m_chamadas << mensagem;
        return m_pontos.isEmpty() ? std::nullopt : m_pontos.takeFirst();
    }

private:
    // Both lists belong to the fixture; this object keeps only references to them.
    QStringList& m_chamadas;
    QList<std::optional<QPointF>>& m_pontos;
};

class PaginaConfrontantesTeste : public ::testing::Test
{
protected:
    // Puts the octagon in as area 0 and registers it as row 1 of the area register. It then wires
    // every service to the fixture's lists and values, so each test can read what the page asked
    // for and what it showed.
    PaginaConfrontantesTeste()
    {
        projeto.ReiniciaAreasProjeto();
        projeto.AreasProjeto()[0] = Octogono();
        // Row 1 of the area register is the general perimeter itself, with no link.
        cadastro.defineLinha(1, {"1", PerimetroGeral, PerimetroGeral, "Sem Vínculo"});
        folha.resize(1030, 720);
        new QVBoxLayout(&folha);
        ServicosConfrontantes s;
        // Every question is recorded as "title:text" and answered yes. That is why deletes go
        // through, and why a pending edit is dropped when another row is selected.
        s.dialogos.pergunta = [this](const QString& titulo, const QString& texto) {
            perguntas << titulo + u':' + texto;
            return true;
        };
        s.dialogos.aviso = [this](const QString& t) { mensagens << t; };
        s.dialogos.mensagem = [this](const QString& t) { mensagens << t; };
        s.dialogos.erro = [this](const QString& t) { mensagens << t; };
        // Returns a pointer to the fixture's grid, so rows that a test adds later are seen by the
        // page on its next analysis.
        s.cadastroArea = [this] { return &cadastro; };
        s.selecionaPolilinha = [this](const QString& m) {
            avisosCad << m;
            // Returns whatever polilinha holds when the command runs, which is default-constructed
            // until a test sets it.
            return polilinha;
        };
        s.autoPessoas = [this] { return autoPessoas; };
        s.trazCadFrente = [this] { realces << QStringLiteral("CAD na frente"); };
        s.trazProgramaFrente = [this] { realces << QStringLiteral("Tarvo na frente"); };
        // Declarations are looked for in a temporary folder that the tests fill with files.
        s.pastaDeclaracoes = [this] { return declaracoes.path(); };
        // New owners go into the pessoas grid through AcrescentaPessoa, using the map of neighbour
        // owners.
        s.acrescentaPessoa
            = [this](int l, GradeTexto& o) { AcrescentaPessoa(pessoas, MapaProprietariosConfrontante(), l, o); };
        // A pick list answered in the user's place: row linhaIlha chosen, 0 cancels.
        s.executaDialogo = [this](QDialog& d) {
            // Only the island list is answered: its list is copied into listaIlhas before row
            // linhaIlha is selected. Any other dialog gets the same return value.
            if (auto* ilhas = qobject_cast<TfIlha*>(&d)) {
                listaIlhas = ilhas->lista();
                SelecionaLinhaGrade(*ilhas->sgListaAreas(), linhaIlha);
            }
            return linhaIlha > 0;
        };
        // The page is a child of folha and is deleted along with it.
        pagina = new PaginaConfrontantes(projeto.AreasProjeto(), s, &folha);
        // The page takes ownership of the Realces through the unique_ptr.
        pagina->defineRotinas(std::make_unique<Realces>(realces, pontos));
        folha.show();
    }

    // Finds one of the page's controls by object name, typed as W.
    template<class W = QWidget> W* c(const char* nome) { return Controle<W>(folha, QString::fromLatin1(nome)); }
    void clica(const char* nome) { c<QPushButton>(nome)->click(); }
    void escolhe(const char* lista, const QString& codigo)
    {
        auto* l = c<QComboBox>(lista);
        // findText gives -1 for a vertex not in the list, which leaves the list with no current
        // item.
        l->setCurrentIndex(l->findText(codigo));
    }
    // The whole cycle of the owner form: open it, pick the type by index, type the name and apply.
    void adicionaProprietario(const QString& nome, int tipo = 0)
    {
        clica("btnConfrontProp_Adicionar");
        c<QComboBox>("edConfront_tipo_pessoa")->setCurrentIndex(tipo);
        c<QLineEdit>("edConfront_Proprietario")->setText(nome);
        clica("btnConfrontProp_Aplicar");
    }
    void preencheTrecho(const QString& nome, int inicio, int fim)
    {
        c<QLineEdit>("edConfront_Denominacao")->setText(nome);
        escolhe("edConfront_Vertice_inicio", V(inicio));
        escolhe("edConfront_Vertice_Fim", V(fim));
    }
    // A whole neighbour row: open it, fill the stretch, add the owners and apply. Any refusal ends
    // up in mensagens.
    void adiciona(const QString& nome, int inicio, int fim, const QStringList& donos = {})
    {
        clica("btnConfront_Adicionar");
        preencheTrecho(nome, inicio, fim);
        for (const QString& d : donos)
            adicionaProprietario(d);
        clica("btnConfront_Aplicar");
    }
    // The first owner's name of each neighbour row.
    QStringList donos() const
    {
        QStringList r;
        for (const tNomePropConfrontante& d : pagina->proprietarios())
            r << (d.Proprietarios.isEmpty() ? QString() : d.Proprietarios.first().Nome);
        return r;
    }
    QString rotulo() { return c<QLabel>("lbConfront_PerimetroCompleto")->text(); }
    QColor corRotulo() { return c<QLabel>("lbConfront_PerimetroCompleto")->palette().color(QPalette::WindowText); }

    ProjetoAberto projeto; // outlives the page
    QWidget folha;
    GradeTexto cadastro {13, 2};
    GradeTexto pessoas {22, 2};
    PaginaConfrontantes* pagina = nullptr;
    PolilinhaArea polilinha;
    int linhaIlha = 0;
    GradeTexto listaIlhas;
    bool autoPessoas = false;
    QTemporaryDir declaracoes;
    QStringList perguntas, mensagens, avisosCad, realces;
    QList<std::optional<QPointF>> pontos;
};

TEST_F(PaginaConfrontantesTeste, DuasLinhasCobremOPerimetroEmVerde)
{
    // Vertices 1 to 5 cover half of the ring, so the perimeter is still open.
    adiciona(QStringLiteral("Fazenda A"), 1, 5);
    EXPECT_EQ(rotulo(), QStringLiteral("Confrontação Incompleta"));
    EXPECT_FALSE(c<QPushButton>("btnConfront_Declaracao_norma")->isEnabled());
    // Going from 5 round to 1 closes the ring: the label turns green and the declaration button is
    // enabled.
    adiciona(QStringLiteral("Fazenda B"), 5, 1);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'\n').toStdString();
    EXPECT_EQ(rotulo(), QStringLiteral("Confrontação Completa"));
    EXPECT_EQ(corRotulo(), QColor(Qt::darkGreen));
    EXPECT_TRUE(c<QPushButton>("btnConfront_Declaracao_norma")->isEnabled());
    // Row 2 starts at V(5), which is Linhas[4] of the octagon.
    EXPECT_EQ(pagina->grade().texto(2, C::NorteInicio), projeto.AreasProjeto()[0].Linhas[4].NorteCalculo);

    // An island of another owner without its row.
    cadastro.defineLinhas(3);
    // A register row marked in columns 10 and 12, making it an island of another owner, with no
    // neighbour row of its own.
    cadastro.defineLinha(2, {"2", "Matrícula", "12", PerimetroGeral, "", "", "", "", "", "", "1", "", "1"});
    // Called directly, because the register changed without any action on the page.
    pagina->AnalisaCobertura();
    EXPECT_EQ(rotulo(), QStringLiteral("Confrontação Completa - Falta Ilha"));
    EXPECT_EQ(corRotulo(), QColor(Qt::red));
    EXPECT_FALSE(c<QPushButton>("btnConfront_Declaracao_norma")->isEnabled());
}

TEST_F(PaginaConfrontantesTeste, SobreposicaoRecusadaNomeiaAOutraLinha)
{
    adiciona(QStringLiteral("Fazenda A"), 1, 5);
    // Going from 4 round to 1 passes through 4-5, which row 1 already covers, so the row is
    // refused and the form stays open.
    adiciona(QStringLiteral("Fazenda B"), 4, 1);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.last(),
        QStringLiteral("Esta linha de confrontação SOBREPÕE a linha do imóvel Fazenda A. Registro não atualizado"));
    EXPECT_EQ(rotulo(), QStringLiteral("CONFRONTANTES SOBREPOSTOS"));
    EXPECT_TRUE(pagina->grade().texto(2, C::Inicio).isEmpty());

    // Row 1 edited onto row 2's stretch: the message names row 2, and row 1 keeps its vertices.
    c<QComboBox>("edConfront_Vertice_inicio")
        ->setCurrentIndex(c<QComboBox>("edConfront_Vertice_inicio")->findText(V(5)));
    // The start was moved to V(5) in the form that is still open. That makes the stretch 5 to 1,
    // which this apply accepts as row 2.
    clica("btnConfront_Aplicar");
    pagina->selecionaLinha(1);
    clica("btnConfront_Editar");
    // A stretch from 1 to 6 would take the part 5-6 from row 2.
    escolhe("edConfront_Vertice_Fim", V(6));
    clica("btnConfront_Aplicar");
    EXPECT_EQ(mensagens.last(),
        QStringLiteral("Esta linha de confrontação SOBREPÕE a linha do imóvel Fazenda B. Registro não atualizado"));
    EXPECT_EQ(pagina->grade().texto(1, C::Fim), V(5));
}

TEST_F(PaginaConfrontantesTeste, DeclaracoesJaGeradasPodemSerAbertas)
{
    // The slash in the name is written as an underscore in the declaration's file name, as the
    // second file shows.
    adiciona(QStringLiteral("Sítio/Velho"), 1, 5);
    adiciona(QStringLiteral("Fazenda B"), 5, 1);
    // Before any file exists, nothing can be opened.
    EXPECT_FALSE(c("btnConfront_AbrirDeclaracao_norma")->isEnabled());
    for (const char* nome :
        {"DECLARACAO_DE_RESPEITO_DE_LIMITES.docx", "DECLARACAO_DE_RESPEITO_DE_LIMITES_1_Sítio_Velho.docx"}) {
        QFile f(declaracoes.filePath(QString::fromUtf8(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    pagina->selecionaLinha(1);
    // Both the general declaration and row 1's own declaration exist; row 2 has none.
    EXPECT_TRUE(c("btnConfront_AbrirDeclaracao_norma")->isEnabled());
    EXPECT_TRUE(c("btnConfront_AbrirDeclaracao")->isEnabled());
    pagina->selecionaLinha(2);
    EXPECT_FALSE(c("btnConfront_AbrirDeclaracao")->isEnabled());
}

TEST_F(PaginaConfrontantesTeste, SemCoordenadasNaoAplica)
{
    // A new row with a name but no vertices.
    clica("btnConfront_Adicionar");
    c<QLineEdit>("edConfront_Denominacao")->setText(QStringLiteral("Fazenda A"));
    clica("btnConfront_Aplicar");
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.first(),
        QStringLiteral("Não existem as coordenadas de saída ou de chegada. Registro não atualizado"));
    // Nothing was stored: row 1 has no sequence number.
    EXPECT_TRUE(pagina->grade().texto(1, C::Seq).isEmpty());
}

TEST_F(PaginaConfrontantesTeste, NaoConfrontaGuardaTresERenomeiaOCampo)
{
    clica("btnConfront_Adicionar");
    // Ticking the box hides the property's fields and the owners' panel.
    c<QCheckBox>("cbConfront_Nao_eh_Confront")->click();
    c<QLineEdit>("edConfront_Denominacao")->setText(QStringLiteral("Rio Claro"));
    escolhe("edConfront_Vertice_inicio", V(1));
    escolhe("edConfront_Vertice_Fim", V(5));
    EXPECT_FALSE(c("edConfront_Matriculas")->isVisible());
    // isVisibleTo checks the panel relative to folha itself.
    EXPECT_FALSE(c("pnConfrontProps")->isVisibleTo(&folha));
    clica("btnConfront_Aplicar");
    // A ticked box is stored as "3" in its column, while an ordinary row leaves that column empty.
    EXPECT_EQ(pagina->grade().texto(1, C::NaoConfronta), QStringLiteral("3"));
    adiciona(QStringLiteral("Fazenda B"), 5, 1);
    EXPECT_EQ(pagina->grade().texto(2, C::NaoConfronta), QString());
    pagina->selecionaLinha(1);
    EXPECT_TRUE(c<QCheckBox>("cbConfront_Nao_eh_Confront")->isChecked());
    // Finds the label of the name field in the form layout, through the field itself.
    const auto* rotuloNome = qobject_cast<QLabel*>(
        qobject_cast<QFormLayout*>(c("gpDadosConfrontantes")->layout())->labelForField(c("edConfront_Denominacao")));
    ASSERT_TRUE(rotuloNome);
    // Row 1 is not a neighbour, so the field is labelled as a boundary's name. Row 2 gets the
    // property label back.
    EXPECT_EQ(rotuloNome->text(), QStringLiteral("Nome da Divisa"));
    pagina->selecionaLinha(2);
    EXPECT_EQ(rotuloNome->text(), QStringLiteral("Denominação Imóvel"));
}

TEST_F(PaginaConfrontantesTeste, PolilinhaDeV7AV3)
{
    const tArea& pg = projeto.AreasProjeto()[0];
    // A polyline vertex placed at ring vertex i, which is V(i + 1).
    const auto v = [&](int i) {
        return VerticePolilinha {pg.Linhas[i].EsteCalculo.toDouble(), pg.Linhas[i].NorteCalculo.toDouble(), {}};
    };
    // The first vertex lies off the ring and is followed by V(7), V(8), V(1), V(2) and V(3). The
    // stretch taken runs from V(7) to V(3), leaving out the point off the ring, and the handle
    // "2F" is kept.
    polilinha = {QStringLiteral("2F"), {{499990, 7000250, {}}, v(6), v(7), v(0), v(1), v(2)}};
    clica("btnConfront_Adicionar");
    clica("btnConfront_SelecionaPolilinha");
    EXPECT_EQ(avisosCad, QStringList {QStringLiteral("Selecione a polilinha que indica o confrontante:")});
    // Every neighbour is highlighted for the pick, and the highlight is cleared after it.
    EXPECT_EQ(realces, (QStringList {QStringLiteral("todos"), QStringLiteral("retira")}));
    EXPECT_EQ(c<QComboBox>("edConfront_Vertice_inicio")->currentText(), V(7));
    EXPECT_EQ(c<QComboBox>("edConfront_Vertice_Fim")->currentText(), V(3));
    // The coordinate fields follow the chosen vertices: the east of V(7) and the north of V(3).
    EXPECT_EQ(c<QLineEdit>("edConfront_Este_Inicio")->text(), pg.Linhas[6].EsteCalculo);
    EXPECT_EQ(c<QLineEdit>("edConfront_Norte_Fim")->text(), pg.Linhas[2].NorteCalculo);
    c<QLineEdit>("edConfront_Denominacao")->setText(QStringLiteral("Fazenda A"));
    clica("btnConfront_Aplicar");
    EXPECT_EQ(pagina->grade().texto(1, C::Handle), QStringLiteral("2F"));
}

// "Selecionar Pontos de Início e Fim": the CAD in front for the picks and Tarvo back after them;
// cancelling the first pick ends the command and leaves the row as it was.
TEST_F(PaginaConfrontantesTeste, ExtremosComOCadNaFrenteECancelamentoNaoMudaNada)
{
    const tArea& pg = projeto.AreasProjeto()[0];
    // A CAD point placed exactly at ring vertex i, which is V(i + 1).
    const auto ponto
        = [&](int i) { return QPointF(pg.Linhas[i].EsteCalculo.toDouble(), pg.Linhas[i].NorteCalculo.toDouble()); };
    const QString inicio = QStringLiteral("Selecione o ponto do início da confrontação: ");
    const QString fim = QStringLiteral("Selecione o ponto do fim da confrontação: ");
    clica("btnConfront_Adicionar");
    preencheTrecho(QStringLiteral("Fazenda A"), 2, 4);
    c<QLineEdit>("edConfront_NomeIlha")->setText(QStringLiteral("Posse 5"));
    // Only the calls made by this command are compared.
    realces.clear();
    clica("btnConfront_SelecionaExtremos");
    // With no points queued, the start pick comes back cancelled and the end is never asked for.
    // The highlight is still cleared and the program brought back.
    EXPECT_EQ(realces,
        QStringList({QStringLiteral("todos"), QStringLiteral("CAD na frente"), inicio, QStringLiteral("retira"),
            QStringLiteral("Tarvo na frente")}));
    EXPECT_EQ(c<QComboBox>("edConfront_Vertice_inicio")->currentText(), V(2));
    EXPECT_EQ(c<QComboBox>("edConfront_Vertice_Fim")->currentText(), V(4));
    EXPECT_EQ(c<QLineEdit>("edConfront_NomeIlha")->text(), QStringLiteral("Posse 5"));

    // The end pick cancelled ends the command too: the start is taken, the island stays.
    realces.clear();
    // ponto(5) is V(6); the end pick then finds no point left and is cancelled.
    pontos = {ponto(5)};
    clica("btnConfront_SelecionaExtremos");
    EXPECT_EQ(realces,
        QStringList({QStringLiteral("todos"), QStringLiteral("CAD na frente"), inicio, fim, QStringLiteral("retira"),
            QStringLiteral("Tarvo na frente")}));
    // The start pick is kept as V(6), while the end stays V(4).
    EXPECT_EQ(c<QComboBox>("edConfront_Vertice_inicio")->currentText(), V(6));
    EXPECT_EQ(c<QComboBox>("edConfront_Vertice_Fim")->currentText(), V(4));
    EXPECT_EQ(c<QLineEdit>("edConfront_NomeIlha")->text(), QStringLiteral("Posse 5"));

    realces.clear();
    // V(7) and then V(2): both ends are taken, and the island name is cleared.
    pontos = {ponto(6), ponto(1)};
    clica("btnConfront_SelecionaExtremos");
    EXPECT_EQ(realces,
        QStringList({QStringLiteral("todos"), QStringLiteral("CAD na frente"), inicio, fim, QStringLiteral("retira"),
            QStringLiteral("Tarvo na frente")}));
    EXPECT_EQ(c<QComboBox>("edConfront_Vertice_inicio")->currentText(), V(7));
    EXPECT_EQ(c<QComboBox>("edConfront_Vertice_Fim")->currentText(), V(2));
    EXPECT_TRUE(c<QLineEdit>("edConfront_NomeIlha")->text().isEmpty());
}

TEST_F(PaginaConfrontantesTeste, ApagarOSegundoDeQuatroLevaSeusProprietarios)
{
    // Four rows cover the ring, each with its own owners.
    adiciona(QStringLiteral("A"), 1, 3, {QStringLiteral("Dono A")});
    adiciona(QStringLiteral("B"), 3, 5, {QStringLiteral("Dono B")});
    adiciona(QStringLiteral("C"), 5, 7, {QStringLiteral("Dono C"), QStringLiteral("Outro C")});
    adiciona(QStringLiteral("D"), 7, 1, {QStringLiteral("Dono D")});
    ASSERT_EQ(donos(), (QStringList {"Dono A", "Dono B", "Dono C", "Dono D"}));
    // Column 11 names the owners as the documents do: "A, B e C".
    EXPECT_EQ(pagina->grade().texto(3, C::Proprietarios), QStringLiteral("Dono C e Outro C"));
    EXPECT_EQ(rotulo(), QStringLiteral("Confrontação Completa"));
    // Row 2 is deleted once the question is answered yes. Its owner entry goes with it, and the
    // rows below move up.
    pagina->selecionaLinha(2);
    clica("btnConfront_Apagar");
    EXPECT_EQ(perguntas.last(), QStringLiteral("Apagar Registro:Deseja Realmente a apagar o registro do imóvel B"));
    EXPECT_EQ(donos(), (QStringList {"Dono A", "Dono C", "Dono D"}));
    EXPECT_EQ(pagina->grade().texto(2, C::Denominacao), QStringLiteral("C"));
    // The row now current shows its own owners.
    EXPECT_EQ(pagina->gradeProprietarios().texto(2, 1), QStringLiteral("Outro C"));
    // Vertices 3 to 5 are now uncovered.
    EXPECT_EQ(rotulo(), QStringLiteral("Confrontação Incompleta"));
    // Screenshots go to the KELDARA_SAIDA_TESTES folder, which is created first if it is missing.
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(folha.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_confrontantes.png")));
    clica("btnConfront_Editar");
    clica("btnConfront_DadosPropConfront");
    EXPECT_TRUE(folha.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_confrontantes_proprietarios.png")));
}

TEST_F(PaginaConfrontantesTeste, LinhaIlhaFicaAoApagarOutra)
{
    // Rows are set directly on a grid: row 2 is an island with no vertices.
    GradeTexto g = NovaGradeConfrontantes();
    g.defineLinhas(4);
    g.defineLinha(1, {"1", V(1), V(5), "A"});
    g.defineTexto(2, C::Seq, QStringLiteral("2"));
    g.defineTexto(2, C::Denominacao, QStringLiteral("Ilha"));
    g.defineTexto(2, C::Ilha, QStringLiteral("Matrícula 12"));
    g.defineLinha(3, {"3", V(5), V(1), "B"});
    tNomePropConfrontantes d(3);
    // One owner entry per grid row, Dono 1 to Dono 3.
    for (int i = 0; i < 3; ++i)
        d[i].Proprietarios = {tNomePropConfront {{}, "0", QStringLiteral("Dono %1").arg(i + 1)}};
    pagina->defineDados(g, d);
    pagina->selecionaLinha(1);
    // Deleting row 1 moves the island up to row 1 and renumbers it.
    clica("btnConfront_Apagar");
    ASSERT_EQ(pagina->grade().linhas(), 3);
    EXPECT_EQ(pagina->grade().texto(1, C::Ilha), QStringLiteral("Matrícula 12"));
    EXPECT_EQ(pagina->grade().texto(1, C::Seq), QStringLiteral("1"));
    EXPECT_EQ(donos(), (QStringList {"Dono 2", "Dono 3"}));
    // The island row, now current, shows the island panel.
    EXPECT_TRUE(c("pnConfronta_Ilha")->isVisibleTo(&folha));
}

// "Selecionar Área Ilha" lists only the islands of another owner; the one chosen becomes the row's
// island, which is a property: "NÃO CONFRONTA" unticked and locked until the island is dropped.
TEST_F(PaginaConfrontantesTeste, IlhaEscolhidaNaListaTravaNaoConfronta)
{
    TfIlha ilhas;
    // The island list is handed to the page before it is used.
    pagina->defineListaIlhas(&ilhas);
    cadastro.defineLinhas(6);
    cadastro.defineLinha(2, {"2", "Matrícula", "20", "Perímetro Geral"});
    cadastro.defineLinha(3, {"3", "Posse", "7", "Perímetro Geral"});
    cadastro.defineLinha(4, {"4", "Gleba", "B", "Matrícula 20"});
    cadastro.defineLinha(5, {"5", "Transcrição", "31", "Perímetro Geral"});
    // Island (column 10) of another owner (column 12): only rows 2 and 5 are both.
    const std::pair<int, int> marcas[] = {{2, 10}, {2, 12}, {3, 10}, {4, 12}, {5, 10}, {5, 12}};
    for (const auto& [linha, coluna] : marcas)
        cadastro.defineTexto(linha, coluna, QStringLiteral("1"));

    clica("btnConfront_Adicionar");
    auto* nao = c<QCheckBox>("cbConfront_Nao_eh_Confront");
    auto* ilha = c<QLineEdit>("edConfront_NomeIlha");
    // The box is ticked first, to show that choosing an island unticks it and locks it.
    nao->click();
    ASSERT_TRUE(nao->isChecked());
    clica("JvXPButton47"); // cancelled
    // The list is filled even when the choice is cancelled: row 0 plus the two candidates, each
    // given as type and number.
    ASSERT_EQ(listaIlhas.linhas(), 3);
    EXPECT_EQ(listaIlhas.linha(1), (QStringList {"Matrícula", "20"}));
    EXPECT_EQ(listaIlhas.linha(2), (QStringList {"Transcrição", "31"}));
    EXPECT_TRUE(ilha->text().isEmpty());
    EXPECT_TRUE(nao->isEnabled());

    linhaIlha = 2;
    clica("JvXPButton47");
    // The chosen row's type and number, joined by a space.
    EXPECT_EQ(ilha->text(), QStringLiteral("Transcrição 31"));
    EXPECT_TRUE(c("pnConfronta_Ilha")->isVisible());
    EXPECT_FALSE(nao->isChecked());
    EXPECT_FALSE(nao->isEnabled());
    EXPECT_TRUE(c("edConfront_Matriculas")->isVisible()); // the property's fields are back
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(folha.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_confrontantes_ilha.png")));
    ilhas.show();
    EXPECT_TRUE(ilhas.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/lista_ilhas.png")));
    ilhas.hide();
    c<QLineEdit>("edConfront_Denominacao")->setText(QStringLiteral("Sítio Ilhota"));
    clica("btnConfront_Aplicar");
    EXPECT_EQ(pagina->grade().texto(1, C::Ilha), QStringLiteral("Transcrição 31"));
    EXPECT_TRUE(pagina->grade().texto(1, C::NaoConfronta).isEmpty());
    EXPECT_TRUE(rotulo().endsWith(QStringLiteral(" - Falta Ilha"))); // Matrícula 20 has no row yet
    EXPECT_FALSE(nao->isEnabled());

    // A stretch picked instead drops the island and frees the box.
    clica("btnConfront_Editar");
    // polilinha is still default-constructed here.
    clica("btnConfront_SelecionaPolilinha");
    EXPECT_TRUE(ilha->text().isEmpty());
    EXPECT_FALSE(c("pnConfronta_Ilha")->isVisible());
    EXPECT_TRUE(nao->isEnabled());

    // No island of another owner: one empty row, and choosing it changes nothing.
    for (const int linha : {2, 5})
        cadastro.defineTexto(linha, 12, QString());
    // With column 12 cleared on rows 2 and 5, no island of another owner is left, so row 1 of the
    // list is the empty row.
    linhaIlha = 1;
    clica("JvXPButton47");
    EXPECT_EQ(listaIlhas.linhas(), 2);
    // One empty row follows row 0, and choosing it puts nothing in the field.
    EXPECT_EQ(listaIlhas.linha(1), (QStringList {"", ""}));
    EXPECT_TRUE(ilha->text().isEmpty());
    EXPECT_TRUE(nao->isEnabled());
}

// A double click on the page's title shows the register's hidden columns, numbered, at width 50.
TEST_F(PaginaConfrontantesTeste, TituloMostraColunasEscondidas)
{
    adiciona(QStringLiteral("Fazenda A"), 1, 5);
    // The grid's view, found by object name.
    auto* visao = c<VisaoGrade>("sgConfrontantes");
    ASSERT_TRUE(visao->isColumnHidden(C::Ilha));
    QLabel* titulo = nullptr;
    for (QLabel* l : folha.findChildren<QLabel*>())
        if (l->text() == u"Dados dos Confrontantes")
            titulo = l;
    ASSERT_NE(titulo, nullptr);
    // A double click on the title label.
    QTest::mouseDClick(titulo, Qt::LeftButton);
    // Handle, NaoConfronta, column 10 and Ilha are among the hidden columns; each now shows its
    // own number as its header.
    for (const int col : {int(C::Handle), int(C::NaoConfronta), 10, int(C::Ilha)}) {
        EXPECT_FALSE(visao->isColumnHidden(col)) << col;
        EXPECT_EQ(visao->columnWidth(col), 50) << col;
        EXPECT_EQ(visao->model()->headerData(col, Qt::Horizontal).toString(), QString::number(col)) << col;
    }
    // A column that was already visible keeps its header text.
    EXPECT_EQ(visao->model()->headerData(C::Proprietarios, Qt::Horizontal).toString().trimmed(),
        QStringLiteral("Proprietários"));
    // The row picked stays picked.
    EXPECT_EQ(visao->linhasSelecionadas(), QList<int> {1});
}

TEST_F(PaginaConfrontantesTeste, EdicaoAbandonadaDevolveOsProprietarios)
{
    // A first row added, given an owner and dropped: the row is free again and has no owner.
    clica("btnConfront_Adicionar");
    adicionaProprietario(QStringLiteral("Fantasma"));
    ASSERT_EQ(donos(), QStringList {"Fantasma"});
    pagina->selecionaLinha(1); // the guard, answered "Sim"
    // The dropped edit takes its owner with it, while the row's entry stays, empty.
    EXPECT_EQ(donos(), QStringList {QString()});
    clica("btnConfront_Adicionar");
    // The next new row starts with an empty owner grid.
    EXPECT_TRUE(pagina->gradeProprietarios().texto(1, 1).isEmpty());
    preencheTrecho(QStringLiteral("A"), 1, 5);
    clica("btnConfront_Aplicar");
    EXPECT_EQ(donos(), QStringList {QString()});

    // An edit that deleted and replaced the owner, then dropped: the owner comes back.
    adiciona(QStringLiteral("B"), 5, 1, {QStringLiteral("Dono B")});
    pagina->selecionaLinha(2);
    clica("btnConfront_Editar");
    // Deletes the owner, with the question answered yes, and then adds another.
    clica("btnConfrontProp_Apagar");
    adicionaProprietario(QStringLiteral("Outro"));
    ASSERT_EQ(donos(), (QStringList {"", "Outro"}));
    // Leaving the row drops the edit and restores the owner the row had before.
    pagina->selecionaLinha(1);
    EXPECT_EQ(donos(), (QStringList {"", "Dono B"}));
}

TEST_F(PaginaConfrontantesTeste, LinhaNovaComecaSemProprietarios)
{
    // A file whose only row is empty but still carries owners: the row added there has none.
    tNomePropConfrontantes d(1);
    // One owner entry with no grid row to match it.
    d[0].Proprietarios = {tNomePropConfront {{}, "0", QStringLiteral("Antigo")}};
    pagina->defineDados(NovaGradeConfrontantes(), d);
    clica("btnConfront_Adicionar");
    EXPECT_TRUE(pagina->gradeProprietarios().texto(1, 1).isEmpty());
    preencheTrecho(QStringLiteral("A"), 1, 5);
    clica("btnConfront_Aplicar");
    EXPECT_EQ(donos(), QStringList {QString()});
}

TEST_F(PaginaConfrontantesTeste, ApagarOUnicoProprietarioEAplicarNaoDeixaFantasma)
{
    adiciona(QStringLiteral("A"), 1, 5, {QStringLiteral("Dono A")});
    clica("btnConfront_Editar");
    // The owner is deleted after a question that names the owner.
    clica("btnConfrontProp_Apagar");
    EXPECT_EQ(perguntas.last(),
        QStringLiteral("Apagar Registro:Deseja Realmente a apagar o registro do proprietário confrontante Dono A"));
    clica("btnConfront_Aplicar");
    // value(0) gives an empty entry when the list has none, so this check holds in either case.
    EXPECT_TRUE(pagina->proprietarios().value(0).Proprietarios.isEmpty());
    EXPECT_TRUE(pagina->grade().texto(1, C::Proprietarios).isEmpty());
}

TEST_F(PaginaConfrontantesTeste, ProprietariosNoCadastroDePessoas)
{
    // Owners are also added to the people register only while this is true.
    autoPessoas = true;
    clica("btnConfront_Adicionar");
    // No type chosen: the person goes in with type "-1".
    clica("btnConfrontProp_Adicionar");
    c<QLineEdit>("edConfront_Proprietario")->setText(QStringLiteral("Fulano"));
    clica("btnConfrontProp_Aplicar");
    ASSERT_EQ(pessoas.texto(1, 2), QStringLiteral("Fulano"));
    // In the pessoas grid the type sits in column 1 and the name in column 2.
    EXPECT_EQ(pessoas.texto(1, 1), QStringLiteral("-1"));
    // An owner without a name is no person.
    adicionaProprietario(QString());
    // Still two rows: row 0 and Fulano.
    EXPECT_EQ(pessoas.linhas(), 2);
    // A company with the CNPJ left empty stores no CNPJ.
    adicionaProprietario(QStringLiteral("Empresa"), 1);
    const tNomePropConfronts d = pagina->proprietarios().value(0).Proprietarios;
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[2].Nome, QStringLiteral("Empresa"));
    EXPECT_EQ(d[2].Cnpj, QString());
    EXPECT_EQ(pagina->gradeProprietarios().texto(3, 15), QString());
    EXPECT_EQ(pessoas.texto(2, 2), QStringLiteral("Empresa"));
}

TEST_F(PaginaConfrontantesTeste, ProjetoGuardaCadaProprietarioComSeuConfrontante)
{
    adiciona(QStringLiteral("A"), 1, 3, {QStringLiteral("Dono A")});
    adiciona(QStringLiteral("B"), 3, 5, {QStringLiteral("Dono B")});
    adiciona(QStringLiteral("C"), 5, 7, {QStringLiteral("Dono C")});
    adiciona(QStringLiteral("D"), 7, 1, {QStringLiteral("Dono D")});
    GradeTexto g = pagina->grade();
    tNomePropConfrontantes d = pagina->proprietarios();
    // An extra row 5, an island, whose owner is appended at the same position.
    g.defineLinhas(6);
    g.defineLinha(5, {"5", "", "", "Ilha"});
    g.defineTexto(5, C::Ilha, QStringLiteral("Matrícula 12"));
    d.append(tNomePropConfrontante {{tNomePropConfront {{}, "2", QStringLiteral("Dono Ilha")}}});
    pagina->defineDados(g, d);
    pagina->selecionaLinha(2);
    // Deleting row 2 removes Dono B and keeps the island's owner aligned with its row.
    clica("btnConfront_Apagar");
    ASSERT_EQ(donos(), (QStringList {"Dono A", "Dono C", "Dono D", "Dono Ilha"}));

    ModeloProjeto m;
    m.grade(kSecaoConfrontantes) = pagina->grade();
    m.ProprietariosConfrontantes = pagina->proprietarios();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("p.prg"));
    // Saved to a project file and read back.
    GravaProjeto(m, arquivo);
    const ModeloProjeto lido = LeProjeto(arquivo);
    QWidget outraFolha;
    new QVBoxLayout(&outraFolha);
    // A second page with no services, which only reads the data.
    PaginaConfrontantes outra(projeto.AreasProjeto(), {}, &outraFolha);
    outra.defineDados(lido.grade(kSecaoConfrontantes), lido.ProprietariosConfrontantes);
    const GradeTexto& r = outra.grade();
    // Row 0 plus the four rows that were kept.
    ASSERT_EQ(r.linhas(), 5);
    // Each owner is "Dono " followed by its row's name, including the island ("Dono Ilha").
    for (int l = 1; l < r.linhas(); ++l)
        EXPECT_EQ(outra.proprietarios()[l - 1].Proprietarios.first().Nome,
            QStringLiteral("Dono ") + r.texto(l, C::Denominacao));
    EXPECT_EQ(r.texto(4, C::Ilha), QStringLiteral("Matrícula 12"));
}

TEST_F(PaginaConfrontantesTeste, ListaRealcaOConfrontanteEscolhido)
{
    TfConfrontantes lista;
    // The list reads the page's rows.
    pagina->defineListaConfrontantes(&lista);
    lista.preencheLista();
    // With no neighbours, the list has two rows.
    EXPECT_EQ(lista.lista().linhas(), 2);
    EXPECT_EQ(realces, QStringList {QStringLiteral("retira")}); // nobody to highlight
    adiciona(QStringLiteral("Fazenda A"), 1, 5);
    adiciona(QStringLiteral("Fazenda B"), 5, 1);
    // A registration number set directly on the grid shows up in the list's first column.
    pagina->grade().defineTexto(2, C::Matriculas, QStringLiteral("123"));
    realces.clear();
    lista.preencheLista();
    EXPECT_EQ(lista.lista().linhas(), 3);
    // The registration, the name, an empty column and the sequence number.
    EXPECT_EQ(lista.lista().linha(2), (QStringList {"123", "Fazenda B", "", "2"}));
    auto* visao = lista.sgListaConfont();
    // Picking view row 1, which is list row 2, clears the highlight and highlights neighbour 2,
    // which becomes the chosen row.
    visao->selectionModel()->setCurrentIndex(
        visao->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(realces, (QStringList {"retira", "1", "retira", "2"}));
    EXPECT_EQ(lista.linhaEscolhida(), 2);
    lista.preparaModo(1);
    lista.show();
    EXPECT_TRUE(lista.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/lista_confrontantes.png")));
    lista.hide();
    realces.clear();
    // Selecting all clears the highlight and then highlights each row in turn.
    lista.btnSelecionarTudoClick();
    EXPECT_EQ(realces, (QStringList {"retira", "1", "2"}));
}
} // namespace

namespace
{
// The main window's neighbours page shows the neighbours of a project read, with their owners, and
// gives them back to be saved; the neighbours list reads the same rows.
TEST(JanelaConfrontantes, ProjetoLidoMostradoEDevolvido)
{
    // KELDARA_DIR points at an empty temporary folder while the forms exist.
    QTemporaryDir base;
    qputenv("KELDARA_DIR", base.path().toUtf8());
    // Every box is answered yes.
    DefineRespostaAutomatica([](TipoCaixa, const QString&, const QString&) { return IDYES; });
    {
        // The inner scope destroys the forms before the answer and the variable are reset.
        FormulariosTarvo formularios;
        TfTarvo& t = formularios.tarvo();
        const QString arquivo = QStringLiteral(KELDARA_FIXTURES "/projeto/projeto_fazenda_boa_vista.prg");
        const ModeloProjeto lido = LeProjeto(arquivo);
        // The same file, this time read by the main window.
        ASSERT_TRUE(t.LeProjeto(arquivo));
        PaginaConfrontantes& p = t.paginaConfrontantes();
        EXPECT_EQ(p.grade().texto(1, C::Denominacao), QStringLiteral("Fazenda Santa Rita"));
        ASSERT_EQ(p.proprietarios().size(), 1);
        EXPECT_EQ(p.proprietarios()[0].Proprietarios.size(), 2);
        // Row 2 of the owners grid shows the second owner of the first neighbour.
        EXPECT_EQ(p.gradeProprietarios().texto(2, 1), QStringLiteral("Agropecuária Santa Rita Ltda"));
        EXPECT_EQ(
            Controle<QLabel>(t, "lbConfront_PerimetroCompleto")->text(), QStringLiteral("Confrontação Incompleta"));
        // The model rebuilt from the form matches what was read, for both the neighbours and their
        // owners.
        const ModeloProjeto m = t.ModeloDoFormulario();
        EXPECT_EQ(m.grade(kSecaoConfrontantes), lido.grade(kSecaoConfrontantes));
        EXPECT_EQ(m.ProprietariosConfrontantes, lido.ProprietariosConfrontantes);
        // The neighbours list fills from the same rows.
        formularios.confrontantes()->preencheLista();
        EXPECT_EQ(formularios.confrontantes()->lista().texto(1, 1), QStringLiteral("Fazenda Santa Rita"));
    }
    DefineRespostaAutomatica(nullptr);
    qunsetenv("KELDARA_DIR");
}
} // namespace

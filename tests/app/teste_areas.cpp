// The area register page: its rules through the controls, the polylines picked in the CAD
// program linked in-process, and the areas kept through the project file.
#include "app/ui/escolha_arquivo.h"
#include "app/ui/formularios_tarvo.h"
#include "app/ui/pagina_areas.h"
#include "app/ui/pergunta.h"
#include "app/ui/tarvo.h"
#include "areas/areas_liquidas.h"
#include "areas/consistencia_area.h"
#include "cad/codigos/codigos_vertice.h"
#include "cad/desenho_area.h"
#include "cad/ferramentas_pontos.h"
#include "cad/pontos_vertice.h"
#include "common/texto.h"
#include "platform/grade/ui/visao_grade.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/confrontantes.h"
#include "projeto/mescla_projeto.h"
#include "projeto/projeto_aberto.h"
#include "tests/app/tarvo_teste.h"
#include "tests/cad/desenho_teste.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace
{
using Poligono = QList<std::pair<double, double>>;
Poligono Retangulo(double e0, double n0, double e1, double n1)
{
    return {{e0, n0}, {e1, n0}, {e1, n1}, {e0, n1}};
}

class PaginaAreasTeste : public ::testing::Test
{
protected:
    PaginaAreasTeste()
    {
        projeto.ReiniciaAreasProjeto();
        projeto.CasasPlanilha() = 3;
        projeto.VertExist().inicia(QStringLiteral("ABC"));
        folha.resize(900, 700);
        new QVBoxLayout(&folha);
        completa.resize(1100, 400);
        new QVBoxLayout(&completa);
        ServicosAreas s;
        s.dialogos.pergunta = [this](const QString& titulo, const QString&) {
            perguntas << titulo;
            return true;
        };
        s.dialogos.aviso = [this](const QString& t) { mensagens << t; };
        s.dialogos.mensagem = [this](const QString& t) { mensagens << t; };
        s.dialogos.erro = [this](const QString& t) { mensagens << t; };
        s.listaErros = [this](const QString& titulo, const QStringList& e) { erros << titulo << e; };
        s.selecionaPolilinha = [this] { return SelecionaPolilinhaArea(d.ligacao()); };
        s.lePolilinha = [this](const QString& h) { return LePolilinhaArea(d.ligacao(), h); };
        s.projeto = [] { return ProjetoGeodesico {0, QStringLiteral("45° W")}; };
        s.ativaDesenho = [this] { ++ativacoes; };
        s.pontosDesenho = [this] { return std::make_shared<const IndicePontos>(LePontosDesenho(d.ligacao())); };
        s.visualizaPonto = [this](double e, double n) { VisualizaPontoCad(d.ligacao(), e, n, 1000); };
        s.editaPonto = [this](double e, double n) { return EditaPonto(d.ligacao(), editaPonto, e, n, 1000); };
        pagina = new PaginaAreas(projeto, s, &folha, &completa);
        folha.show();
        completa.show();
    }

    template<class W = QWidget> W* c(const char* nome) { return Controle<W>(folha, QString::fromLatin1(nome)); }
    void clica(const char* nome) { c<QPushButton>(nome)->click(); }

    // A closed polyline in the drawing, with a vertex point on each corner when `marcos`.
    EntidadeCad desenha(const Poligono& v, bool marcos)
    {
        const DocumentoCad doc = d.documento();
        for (const auto& [e, n] : v)
            if (marcos) {
                tPto p;
                p.Nome = QStringLiteral("ABC-M-%1").arg(++m_marcos, 4, 10, QChar(u'0'));
                p.Este = e;
                p.Norte = n;
                CriaPontoVertice(doc, p, 256, &projeto.VertExist());
            }
        QList<double> xy;
        for (const auto& [e, n] : v)
            xy << e << n;
        const EntidadeCad pl = doc.ModelSpace().AddLightweightPolyline(xy);
        pl.SetClosed(true);
        return pl;
    }
    void seleciona(const EntidadeCad& pl)
    {
        d.selecionaNaTela({pl});
        clica("btnArea_Cadastro_SelecionarArea");
    }
    // Adds an area of that type and name over the polyline and applies it.
    void cadastra(const QString& tipo, const QString& nome, const EntidadeCad& pl)
    {
        clica("btnArea_Cadastro_Adicionar");
        c<QComboBox>("edArea_Cadastro_Tipo")->setCurrentText(tipo);
        c<QLineEdit>("edArea_Nome_Numero")->setText(nome);
        seleciona(pl);
        clica("btnArea_Cadastro_Aplicar");
    }
    QStringList linha(int r) const
    {
        QStringList t;
        for (int col = 0; col <= 4; ++col)
            t << pagina->grade().texto(r, col).trimmed();
        return t;
    }

    // "Edição de Ponto" answered in the user's place: the name and method given, or Cancel.
    struct EditaPontoTeste : DialogoEditaPonto {
        std::optional<tPto> edita(const tPto& p) override
        {
            if (nome.isEmpty())
                return std::nullopt;
            tPto novo = p;
            novo.Nome = nome;
            novo.Metodo = QStringLiteral("PA1");
            return novo;
        }
        QString nome;
    } editaPonto;
    ProjetoAberto projeto;
    DesenhoTeste d;
    QWidget folha;
    QWidget completa;
    PaginaAreas* pagina = nullptr;
    QStringList perguntas, mensagens, erros;
    int m_marcos = 0;
    int ativacoes = 0;
};

// A 100 m square with vertices where the two halves meet its sides.
const Poligono kPerimetro = {
    {500000, 8000000}, {500050, 8000000}, {500100, 8000000}, {500100, 8000100}, {500050, 8000100}, {500000, 8000100}};
const Poligono kOeste = Retangulo(500000, 8000000, 500050, 8000100);
const Poligono kLeste = Retangulo(500050, 8000000, 500100, 8000100);
const Poligono kCruzaOeste
    = {{500050, 8000000}, {500100, 8000000}, {500100, 8000100}, {500050, 8000100}, {500040, 8000050}};
// Inside the perimeter, its sides crossing the west half's east side.
const Poligono kAtravessaOeste = Retangulo(500040, 8000010, 500090, 8000090);
} // namespace

// The general perimeter first, then two parcels; a parcel overlapping its sibling is refused with
// its findings and nothing stored; the key and link rules; the delete rules.
TEST_F(PaginaAreasTeste, PerimetroEParcelasComAsVerificacoes)
{
    const EntidadeCad perimetro = desenha(kPerimetro, true);

    // An empty register opens the perimeter's layout.
    clica("btnArea_Cadastro_Adicionar");
    EXPECT_TRUE(c<QLabel>("lbArea_PerimGeral")->isVisible());
    EXPECT_FALSE(c<QComboBox>("edArea_Cadastro_Tipo")->isVisible());
    clica("btnArea_Cadastro_Aplicar");
    EXPECT_EQ(mensagens.value(0), QStringLiteral("É necessário selecionar uma Polilinha. Registro não atualizado"));
    EXPECT_TRUE(pagina->grade().texto(1, 1).isEmpty());
    mensagens.clear();
    seleciona(perimetro);
    EXPECT_EQ(c<QLineEdit>("edArea_Area")->text().trimmed(), QStringLiteral("10000.00"));
    clica("btnArea_Cadastro_Aplicar");
    EXPECT_EQ(linha(1), QStringList({"1", "Perímetro Geral", "Perímetro Geral", "Sem Vínculo", "10000.000"}));
    ASSERT_EQ(projeto.AreasProjeto().size(), 1);
    EXPECT_EQ(projeto.AreasProjeto()[0].Linhas.size(), 6);
    EXPECT_EQ(projeto.AreasProjeto()[0].Polilinha, perimetro.Handle());
    EXPECT_EQ(projeto.AreasProjeto()[0].Vinculo, QStringLiteral("Sem Vínculo"));

    const EntidadeCad oeste = desenha(kOeste, false);
    cadastra(QStringLiteral("Matrícula"), QStringLiteral("12"), oeste);
    EXPECT_EQ(linha(2), QStringList({"2", "Matrícula", "12", "Perímetro Geral", "5000.000"}));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();

    // Crossing the sibling: the list of findings, the refusal, nothing stored.
    mensagens.clear();
    erros.clear();
    cadastra(QStringLiteral("Matrícula"), QStringLiteral("13"), desenha(kCruzaOeste, false));
    EXPECT_EQ(mensagens, QStringList {MensagemInconsistencias});
    EXPECT_EQ(erros.value(0), TituloInsercaoAreas);
    EXPECT_GT(erros.size(), 1);
    EXPECT_EQ(projeto.AreasProjeto().size(), 2);
    EXPECT_TRUE(pagina->grade().texto(3, 1).isEmpty());
    // The same name again is refused; the right polygon and name are taken.
    mensagens.clear();
    c<QLineEdit>("edArea_Nome_Numero")->setText(QStringLiteral("12"));
    seleciona(desenha(kLeste, false));
    clica("btnArea_Cadastro_Aplicar");
    EXPECT_EQ(mensagens.value(0),
        QStringLiteral("Já existe uma área cadastrada com este nome. Por favor mude o nome antes de aplicar. "
                       "Registro não atualizado"));
    c<QLineEdit>("edArea_Nome_Numero")->setText(QStringLiteral("13"));
    clica("btnArea_Cadastro_Aplicar");
    EXPECT_EQ(linha(3), QStringList({"3", "Matrícula", "13", "Perímetro Geral", "5000.000"}));
    ASSERT_EQ(projeto.AreasProjeto().size(), 3);
    EXPECT_EQ(projeto.AreasProjeto()[2].Sentido, projeto.AreasProjeto()[0].Sentido);

    // A "Gleba" needs its link; the list offers the registered parcels.
    mensagens.clear();
    clica("btnArea_Cadastro_Adicionar");
    auto* tipo = c<QComboBox>("edArea_Cadastro_Tipo");
    tipo->setCurrentText(QStringLiteral("Gleba"));
    auto* vinculo = c<QComboBox>("edArea_Vinculado");
    ASSERT_EQ(vinculo->count(), 2);
    EXPECT_EQ(vinculo->itemText(0), QStringLiteral("Matrícula 12"));
    EXPECT_EQ(c<QLabel>("lbArea_NomeArea")->text(), QStringLiteral("Nome"));
    c<QLineEdit>("edArea_Nome_Numero")->setText(QStringLiteral("A"));
    seleciona(oeste);
    vinculo->setCurrentIndex(-1);
    clica("btnArea_Cadastro_Aplicar");
    EXPECT_EQ(mensagens.value(0),
        QStringLiteral("É necessário selecionar um Vínculo para este tipo de área. Registro não atualizado"));
    vinculo->setCurrentIndex(0);
    clica("btnArea_Cadastro_Aplicar");
    EXPECT_EQ(linha(4), QStringList({"4", "Gleba", "A", "Matrícula 12", "5000.000"}));

    // Editing: an area others link to keeps its key; another is renamed and its table read again
    // through the handle; without the CAD the stored table stays.
    pagina->selecionaLinha(2);
    clica("btnArea_Cadastro_Editar");
    EXPECT_FALSE(tipo->isEnabled());
    EXPECT_FALSE(c<QLineEdit>("edArea_Nome_Numero")->isEnabled());
    clica("btnArea_Cadastro_Aplicar");
    pagina->selecionaLinha(3);
    clica("btnArea_Cadastro_Editar");
    EXPECT_TRUE(tipo->isEnabled());
    c<QLineEdit>("edArea_Nome_Numero")->setText(QStringLiteral("13A"));
    clica("btnArea_Cadastro_Aplicar");
    EXPECT_EQ(linha(3), QStringList({"3", "Matrícula", "13A", "Perímetro Geral", "5000.000"}));
    EXPECT_EQ(projeto.AreasProjeto()[2].Nome, QStringLiteral("13A"));
    EXPECT_EQ(projeto.AreasProjeto()[2].Linhas.size(), 4);
    ObjetoPorHandle(d.documento(), projeto.AreasProjeto()[2].Polilinha)->Delete();
    clica("btnArea_Cadastro_Editar");
    c<QLineEdit>("edArea_Nome_Numero")->setText(QStringLiteral("13"));
    clica("btnArea_Cadastro_Aplicar");
    EXPECT_EQ(linha(3), QStringList({"3", "Matrícula", "13", "Perímetro Geral", "5000.000"}));
    EXPECT_EQ(projeto.AreasProjeto()[2].Linhas.size(), 4);

    // Delete rules: a linked parcel and the perimeter stay; the gleba goes with its area.
    mensagens.clear();
    const QString recusa = QStringLiteral(
        "Não é possível apagar esta área porque existe outra área vinculada a ela. Apague primeiro a área vinculada.");
    for (const int r : {2, 1}) {
        pagina->selecionaLinha(r);
        clica("btnArea_Cadastro_Apagar");
        EXPECT_EQ(mensagens.takeFirst(), recusa) << r;
    }
    pagina->selecionaLinha(4);
    clica("btnArea_Cadastro_Apagar");
    EXPECT_EQ(perguntas.last(), QStringLiteral("Apagar Registro"));
    EXPECT_EQ(pagina->grade().linhas(), 4);
    EXPECT_EQ(projeto.AreasProjeto().size(), 3);
    pagina->selecionaLinha(2);
    clica("btnArea_Cadastro_Apagar");
    EXPECT_EQ(linha(2), QStringList({"2", "Matrícula", "13", "Perímetro Geral", "5000.000"}));
    EXPECT_EQ(projeto.AreasProjeto()[1].Nome, QStringLiteral("13"));

    // The project file keeps the register and the tables.
    ModeloProjeto modelo;
    GradeCadastroAreaDoModelo(modelo) = pagina->grade();
    modelo.Areas = projeto.AreasProjeto();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("p.prg"));
    GravaProjeto(modelo, arquivo);
    const ModeloProjeto lido = LeProjeto(arquivo);
    EXPECT_EQ(lido.Areas, modelo.Areas);
    EXPECT_EQ(GradeCadastroAreaDoModelo(lido).texto(2, 2), QStringLiteral("13"));
}

// A polyline whose ends do not meet is no area: picked, or read again by its handle on an edit,
// it is refused with its handle and the gap; ends that meet within a millimetre make a ring.
TEST_F(PaginaAreasTeste, PolilinhaAbertaRecusadaComHandleEAbertura)
{
    const EntidadeCad cerca = desenha(kPerimetro, true);
    cerca.SetClosed(false);
    clica("btnArea_Cadastro_Adicionar");
    seleciona(cerca);
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens[0], MensagemPolilinhaAberta(cerca.Handle(), 100) + u'.');
    EXPECT_TRUE(mensagens[0].contains(cerca.Handle()));
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral(" 100.000 m ")));
    EXPECT_TRUE(c<QLineEdit>("edArea_HandlePolilinha")->text().isEmpty());
    mensagens.clear();
    clica("btnArea_Cadastro_Aplicar");
    EXPECT_EQ(mensagens.value(0), QStringLiteral("É necessário selecionar uma Polilinha. Registro não atualizado"));
    EXPECT_TRUE(projeto.AreasProjeto().value(0).Linhas.isEmpty());

    // The last vertex back on the first, 0.4 mm off, without the closed flag: a ring.
    Poligono anel = kPerimetro;
    anel.append({500000.0004, 8000000});
    const EntidadeCad quaseFechada = desenha(anel, false);
    quaseFechada.SetClosed(false);
    mensagens.clear();
    seleciona(quaseFechada);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();
    clica("btnArea_Cadastro_Aplicar");
    ASSERT_EQ(projeto.AreasProjeto().size(), 1);
    EXPECT_EQ(projeto.AreasProjeto()[0].Linhas.size(), 6);

    // Opened in the drawing afterwards: the edit reads it by its handle and refuses it.
    const EntidadeCad perimetro = desenha(kPerimetro, false);
    pagina->selecionaLinha(1);
    clica("btnArea_Cadastro_Editar");
    seleciona(perimetro);
    clica("btnArea_Cadastro_Aplicar");
    ASSERT_EQ(projeto.AreasProjeto()[0].Polilinha, perimetro.Handle());
    perimetro.SetClosed(false);
    clica("btnArea_Cadastro_Editar");
    mensagens.clear();
    clica("btnArea_Cadastro_Aplicar");
    EXPECT_EQ(mensagens.value(0),
        MensagemPolilinhaAberta(perimetro.Handle(), 100) + QStringLiteral(". Registro não atualizado"));
}

// The vertex table of the area applied or chosen, its labels and neighbour colours; the remaining
// areas; the buttons that the perimeter row governs.
TEST_F(PaginaAreasTeste, PlanilhaDaAreaERemanescentes)
{
    clica("btnArea_Cadastro_Adicionar");
    seleciona(desenha(kPerimetro, true));
    EXPECT_EQ(ativacoes, 1);
    clica("btnArea_Cadastro_Aplicar");
    // Each apply analyses the area's vertices: the marks have no method yet.
    EXPECT_EQ(erros.value(0), QStringLiteral("Análise dos Vértices da área Perímetro Geral..."));
    EXPECT_TRUE(erros.contains(QStringLiteral("Método Aplicado não definido para o ponto ABC-M-0001.")));
    erros.clear();
    // "Analisar Área" runs the same analysis on the current area.
    Controle<QPushButton>(completa, QStringLiteral("JvXPButton21"))->click();
    EXPECT_EQ(erros.value(0), QStringLiteral("Análise dos Vértices da área Perímetro Geral..."));
    erros.clear();
    // A clean table: the button's analysis says so in the findings window, under its title.
    tLinhasPlanilha linhasAntes = projeto.AreasProjeto()[0].Linhas;
    for (tLinhaPlanilha& l : projeto.AreasProjeto()[0].Linhas)
        l.Metodo = QStringLiteral("LV1");
    mensagens.clear();
    Controle<QPushButton>(completa, QStringLiteral("JvXPButton21"))->click();
    EXPECT_EQ(erros,
        QStringList({QStringLiteral("Análise dos Vértices da área Perímetro Geral..."), MensagemNenhumErroTabela}));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();
    projeto.AreasProjeto()[0].Linhas = linhasAntes;
    erros.clear();
    cadastra(QStringLiteral("Matrícula"), QStringLiteral("12"), desenha(kOeste, false));
    EXPECT_EQ(erros.value(0), QStringLiteral("Análise dos Vértices da área Matrícula-12..."));
    EXPECT_EQ(erros.value(1), QStringLiteral("Método Aplicado não definido para o ponto ABC-M-0001."));
    cadastra(QStringLiteral("Matrícula"), QStringLiteral("13"), desenha(kLeste, false));
    ASSERT_EQ(projeto.AreasProjeto().size(), 3);

    auto* grade = Controle<VisaoGrade>(completa, QStringLiteral("sgAreas"));
    const auto rotulo = [this](const char* nome) {
        return Controle<QLabel>(completa, QString::fromLatin1(nome))->text().simplified();
    };
    const GradeTexto& g = pagina->completa().grade();
    // The last area applied is shown.
    EXPECT_EQ(grade->model()->rowCount(), 4);
    EXPECT_EQ(rotulo("lbArea_Comp_Nome"), QStringLiteral("Matrícula 13"));
    EXPECT_EQ(rotulo("lbArea_Comp_Area"), QStringLiteral("Área= 5000.000m2"));
    EXPECT_EQ(rotulo("lbArea_Comp_Perimetro"), QStringLiteral("Perímetro= 300.000m"));
    pagina->AtivaPaginaAreas(0);
    ASSERT_EQ(g.linhas(), 7);
    EXPECT_EQ(rotulo("lbArea_Comp_Nome"), QStringLiteral("Perímetro Geral"));
    EXPECT_EQ(rotulo("lbArea_Sentido"), QStringLiteral("Sentido=") + projeto.AreasProjeto()[0].Sentido);
    EXPECT_EQ(grade->model()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("Nome do\nConfrontante"));
    // A heading without a first line shows its word on the second, level with the others'.
    EXPECT_EQ(grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("\nSeq"));
    EXPECT_EQ(grade->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("\nAzimute"));
    EXPECT_TRUE(grade->isColumnHidden(20));
    const tLinhaPlanilha& primeira = projeto.AreasProjeto()[0].Linhas[0];
    EXPECT_EQ(g.linha(1).mid(0, 4), QStringList({"1", primeira.Vertice, primeira.Norte, primeira.Este}));
    EXPECT_TRUE(primeira.Vertice.startsWith(QStringLiteral("ABC-M-")));
    EXPECT_EQ(g.texto(6, 21), projeto.AreasProjeto()[0].Linhas[5].EsteCalculo);
    // The neighbour cell: marked without a neighbour ("-1" or empty), white with one.
    projeto.AreasProjeto()[0].Linhas[1].IdConfrontante = QStringLiteral("7");
    projeto.AreasProjeto()[0].Linhas[2].IdConfrontante = QStringLiteral("-1");
    pagina->AtivaPaginaAreas(0);
    EXPECT_EQ(g.corCelula(1, 11), HexaParaCor(QStringLiteral("FFC6CE")));
    EXPECT_EQ(g.corCelula(2, 11), CorBranca);
    EXPECT_EQ(g.corCelula(3, 11), HexaParaCor(QStringLiteral("FFC6CE")));
    EXPECT_EQ(
        grade->model()->data(grade->model()->index(1, 11), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    QCoreApplication::processEvents();
    EXPECT_TRUE(completa.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_area_completa.png")));

    // A table of two rows is not shown: the grid empties and the labels stay.
    tArea curta = projeto.AreasProjeto()[1];
    curta.Linhas.resize(2);
    projeto.AreasProjeto().append(curta);
    pagina->AtivaPaginaAreas(3);
    EXPECT_TRUE(g.texto(1, 1).isEmpty());
    EXPECT_EQ(rotulo("lbArea_Comp_Nome"), QStringLiteral("Perímetro Geral"));
    projeto.AreasProjeto().removeLast();

    // Remaining areas: the two parcels fill the perimeter exactly.
    auto* restante = Controle<VisaoGrade>(folha, QStringLiteral("sgArea_AreaRemanescente"));
    const GradeTexto& r = restante->modelo()->grade();
    ASSERT_EQ(r.linhas(), 4);
    EXPECT_EQ(r.linha(1), QStringList({"Perímetro Geral", r.texto(1, 1)}));
    EXPECT_EQ(r.texto(1, 1).trimmed(), QStringLiteral("0.00"));
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(r.corCelula(k, 1), CorLima) << k;
    EXPECT_EQ(r.texto(2, 0), QStringLiteral("Matrícula 12"));

    // The highlight follows the perimeter row; a "1" in its observations locks adding and deleting.
    pagina->selecionaLinha(2);
    EXPECT_TRUE(c<QPushButton>("btnRealcarArea")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("btnArea_Cadastro_Adicionar")->isEnabled());
    pagina->grade().defineTexto(1, 8, QStringLiteral("1"));
    pagina->selecionaLinha(3);
    EXPECT_FALSE(c<QPushButton>("btnArea_Cadastro_Adicionar")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("btnArea_Cadastro_Apagar")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("btnArea_Cadastro_Editar")->isEnabled());
}

// "Adicionar" is refused while a vertex of the perimeter has no identified code.
TEST_F(PaginaAreasTeste, AdicionarRecusadoComVerticeNaoIdentificado)
{
    clica("btnArea_Cadastro_Adicionar");
    seleciona(desenha(kPerimetro, false));
    clica("btnArea_Cadastro_Aplicar");
    ASSERT_EQ(projeto.AreasProjeto()[0].Linhas.size(), 6);
    clica("btnArea_Cadastro_Adicionar");
    EXPECT_EQ(mensagens.value(0),
        QStringLiteral("ATENÇÃO: Existem 6 vértices na tabela Perímetro Geral onde os dados ainda não foram "
                       "identificados.\rÉ necessário corrigir estes dados para utilizar esta função\rAbortando "
                       "inclusão de novas áreas."));
    EXPECT_EQ(pagina->grade().linhas(), 2);
}

// The difference to the registry area and its colours; the picture of the page.
TEST_F(PaginaAreasTeste, DiferencaDaAreaDoRegistroEImagem)
{
    struct Caso {
        const char* calculada;
        const char* registro;
        const char* diferenca;
        const char* percentual;
        bool excede;
    };
    for (const Caso& k : {Caso {"1101", "1000", "101.00", "10.10%", true},
             Caso {"1100", "1000", "100.00", "10.00%", false}, Caso {"900", "1000", "-100.00", "10.00%", false},
             // 0.0049999999999954525 % rounds from its general text, not from ten fixed decimals.
             Caso {"1000.05", "1000", "0.05", "0.00%", false}}) {
        const auto r = DiferencaAreaRegistro(QString::fromLatin1(k.calculada), QString::fromLatin1(k.registro));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->diferenca.trimmed(), QString::fromLatin1(k.diferenca));
        EXPECT_EQ(r->percentual.trimmed(), QString::fromLatin1(k.percentual));
        EXPECT_EQ(r->excede, k.excede);
    }
    EXPECT_FALSE(DiferencaAreaRegistro(QStringLiteral("1000"), QStringLiteral("0")));
    EXPECT_FALSE(DiferencaAreaRegistro(QStringLiteral("1000"), QStringLiteral("x")));

    // On the page: a "Matrícula" shows the difference, red and bold above 10 %.
    pagina->grade().defineLinhas(3);
    for (int col = 0; col < 5; ++col) {
        pagina->grade().defineTexto(
            1, col, QStringList({"1", "Perímetro Geral", "Perímetro Geral", "Sem Vínculo", "4000.00"})[col]);
        pagina->grade().defineTexto(2, col, QStringList({"2", "Matrícula", "12", "Perímetro Geral", "1101.00"})[col]);
    }
    pagina->grade().defineTexto(2, 6, QStringLiteral("1000"));
    pagina->gradeLida();
    pagina->selecionaLinha(2);
    auto* perc = c<QLabel>("lbArea_Diferenca_perc");
    EXPECT_EQ(c<QLineEdit>("edArea_Diferenca_area")->text().trimmed(), QStringLiteral("101.00"));
    EXPECT_EQ(perc->text().trimmed(), QStringLiteral("10.10%"));
    EXPECT_TRUE(perc->font().bold());
    EXPECT_EQ(perc->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(c<QCheckBox>("cbArea_Ilha")->isVisible());
    EXPECT_FALSE(c<QComboBox>("edArea_Vinculado")->isVisible());
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(folha.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_areas.png")));

    // The renumbering every register uses.
    GradeTexto g(2, 4);
    g.defineTexto(1, 1, QStringLiteral("A"));
    g.defineTexto(3, 1, QStringLiteral("B"));
    RenumeraGrade(g);
    ASSERT_EQ(g.linhas(), 3);
    EXPECT_EQ(g.texto(2, 0), QStringLiteral("2"));
    EXPECT_EQ(g.texto(2, 1), QStringLiteral("B"));
}

// A stored island of another owner shows its boxes as they were ticked; the island boxes by area
// type: what each click shows, hides and unticks.
TEST_F(PaginaAreasTeste, CaixasDeIlhaPorTipoDeArea)
{
    GradeTexto& g = pagina->grade();
    g.defineLinhas(5);
    g.defineLinha(1, {"1", "Perímetro Geral", "Perímetro Geral", "Sem Vínculo", "4000.00"});
    g.defineLinha(2, {"2", "Matrícula", "12", "Perímetro Geral", "1000.00"});
    g.defineLinha(3, {"3", "Posse", "5", "Perímetro Geral", "500.00"});
    g.defineLinha(4, {"4", "Posse", "6", "Matrícula 12", "300.00"});
    g.defineTexto(4, 10, QStringLiteral("1"));
    g.defineTexto(4, 12, QStringLiteral("1"));
    pagina->gradeLida();
    auto* vinculo = c<QComboBox>("edArea_Vinculado");
    pagina->selecionaLinha(4);
    EXPECT_TRUE(c("cbArea_Confront")->isVisible());
    EXPECT_TRUE(c<QCheckBox>("cbArea_Confront")->isChecked());
    EXPECT_TRUE(vinculo->isVisible());
    EXPECT_EQ(vinculo->currentText(), QStringLiteral("Matrícula 12"));
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(folha.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_areas_ilha.png")));
    pagina->selecionaLinha(2);
    EXPECT_FALSE(c("cbArea_Confront")->isVisible());
    EXPECT_FALSE(vinculo->isVisible());

    pagina->selecionaLinha(3);
    clica("btnArea_Cadastro_Editar");

    struct Caso {
        const char* tipo;
        QStringList cliques;
        bool outroVisivel, vinculoVisivel, trechoVisivel;
        bool ilha, publica, outro;
    };
    const Caso casos[] = {
        {"Posse", {"cbArea_Ilha"}, true, true, false, true, false, false},
        {"Matrícula", {"cbArea_Ilha", "cbArea_Confront"}, true, true, false, true, false, true},
        // Unticking the island hides its link and unticks "outro proprietário" with it.
        {"Transcrição", {"cbArea_Ilha", "cbArea_Confront", "cbArea_Ilha"}, false, false, false, false, false, false},
        {"Gleba", {"cbArea_Ilha", "cbArea_Confront", "cbArea_Publica"}, true, true, false, true, true, false},
        {"Gleba", {"cbArea_Ilha", "cbArea_Publica", "cbArea_Confront"}, true, true, false, true, false, true},
        {"Gleba", {"cbArea_Ilha", "cbArea_Confront", "cbArea_Ilha"}, false, true, false, false, false, false},
        // A strip keeps its link and stretch whatever the island box says.
        {"Faixa de Domínio", {"cbArea_Ilha"}, false, true, true, true, false, false},
        {"Faixa de Domínio", {"cbArea_Ilha", "cbArea_Ilha"}, false, true, true, false, false, false},
    };
    auto* tipo = c<QComboBox>("edArea_Cadastro_Tipo");
    for (const Caso& k : casos) {
        const QString nome = QString::fromUtf8(k.tipo) + u' ' + k.cliques.join(u',');
        tipo->setCurrentIndex(-1);
        tipo->setCurrentText(QString::fromUtf8(k.tipo));
        EXPECT_FALSE(c("cbArea_Confront")->isVisible()) << nome.toStdString();
        for (const QString& clique : k.cliques)
            Controle<QCheckBox>(folha, clique)->click();
        EXPECT_EQ(c("cbArea_Confront")->isVisible(), k.outroVisivel) << nome.toStdString();
        EXPECT_EQ(c("edArea_Vinculado")->isVisible(), k.vinculoVisivel) << nome.toStdString();
        EXPECT_EQ(c("edArea_Trecho")->isVisible(), k.trechoVisivel) << nome.toStdString();
        EXPECT_EQ(c<QCheckBox>("cbArea_Ilha")->isChecked(), k.ilha) << nome.toStdString();
        EXPECT_EQ(c<QCheckBox>("cbArea_Publica")->isChecked(), k.publica) << nome.toStdString();
        EXPECT_EQ(c<QCheckBox>("cbArea_Confront")->isChecked(), k.outro) << nome.toStdString();
    }
    // An island parcel links to the general perimeter or a registered parcel.
    tipo->setCurrentText(QStringLiteral("Posse"));
    c<QCheckBox>("cbArea_Ilha")->click();
    ASSERT_EQ(vinculo->count(), 2);
    EXPECT_EQ(vinculo->itemText(0), QStringLiteral("Perímetro Geral"));
    EXPECT_EQ(vinculo->itemText(1), QStringLiteral("Matrícula 12"));
}

// A double click on the register's title, or a click on the area's name over its table, shows
// the grid's hidden columns at width 50, numbered where their heading is empty.
TEST_F(PaginaAreasTeste, RotulosMostramColunasEscondidas)
{
    QLabel* titulo = nullptr;
    for (QLabel* l : folha.findChildren<QLabel*>())
        if (l->text() == u"Cadastro das Áreas da Propriedade")
            titulo = l;
    ASSERT_NE(titulo, nullptr);
    auto* cadastro = c<VisaoGrade>("sgCadastroArea");
    ASSERT_TRUE(cadastro->isColumnHidden(5));
    QTest::mouseClick(titulo, Qt::LeftButton);
    EXPECT_TRUE(cadastro->isColumnHidden(5));
    QTest::mouseDClick(titulo, Qt::LeftButton);
    for (int col = 5; col <= 12; ++col) {
        EXPECT_FALSE(cadastro->isColumnHidden(col)) << col;
        EXPECT_EQ(cadastro->columnWidth(col), 50) << col;
        EXPECT_EQ(cadastro->model()->headerData(col, Qt::Horizontal).toString(), QString::number(col));
    }
    EXPECT_EQ(cadastro->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tipo de Área"));

    auto* planilha = Controle<VisaoGrade>(completa, QStringLiteral("sgAreas"));
    QList<int> ocultas;
    for (int col = 0; col < planilha->model()->columnCount(); ++col)
        if (planilha->isColumnHidden(col))
            ocultas << col;
    ASSERT_FALSE(ocultas.isEmpty());
    QTest::mouseClick(Controle<QLabel>(completa, QStringLiteral("lbArea_Comp_Nome")), Qt::LeftButton);
    for (const int col : ocultas) {
        EXPECT_FALSE(planilha->isColumnHidden(col)) << col;
        EXPECT_EQ(planilha->columnWidth(col), 50) << col;
    }
}

// The main window's area page shows the register of a project read, and gives it back to be saved.
TEST(JanelaAreas, ProjetoLidoMostradoNaPaginaDeAreas)
{
    QTemporaryDir base;
    qputenv("KELDARA_DIR", base.path().toUtf8());
    DefineRespostaAutomatica([](TipoCaixa, const QString&, const QString&) { return IDYES; });
    {
        FormulariosTarvo formularios;
        TfTarvo& t = formularios.tarvo();
        const QString arquivo = QStringLiteral(KELDARA_FIXTURES "/projeto/projeto_fazenda_boa_vista.prg");
        const ModeloProjeto lido = LeProjeto(arquivo);
        ASSERT_TRUE(t.LeProjeto(arquivo));
        const GradeTexto& esperado = GradeCadastroAreaDoModelo(lido);
        const GradeTexto& grade = t.paginaAreas().grade();
        ASSERT_GT(esperado.linhas(), 2);
        ASSERT_EQ(grade.linhas(), esperado.linhas());
        for (int r = 1; r < grade.linhas(); ++r)
            for (int col = 1; col < 5; ++col)
                EXPECT_EQ(grade.texto(r, col), esperado.texto(r, col)) << r << ' ' << col;
        EXPECT_NE(
            Controle<VisaoGrade>(*t.pagina(QStringLiteral("tbCapaAreas")), QStringLiteral("sgCadastroArea")), nullptr);
        EXPECT_EQ(t.ModeloDoFormulario().Areas, lido.Areas);
        // The table of the perimeter on the page "Completa".
        t.paginaAreas().AtivaPaginaAreas(0);
        auto* planilha = Controle<VisaoGrade>(*t.pagina(QStringLiteral("tbAreaCompleta")), QStringLiteral("sgAreas"));
        ASSERT_NE(planilha, nullptr);
        EXPECT_EQ(planilha->model()->rowCount(), lido.Areas[0].Linhas.size());
    }
    DefineRespostaAutomatica(nullptr);
    qunsetenv("KELDARA_DIR");
}

// A vertex snapped onto a certified one moves the polyline: the table is computed again from it.
TEST_F(PaginaAreasTeste, TabelaRefeitaDepoisDaCaptura)
{
    struct Captura : RotinasAreas {
        EntidadeCad polilinha;
        int ComparaVerticesExistentes(int, const VerticesUtilizados&) override
        {
            QVector<double> xy = polilinha.Coordinates();
            xy[4] += 0.002; // the north-east corner, 2 mm east
            polilinha.SetCoordinates(xy);
            return 1;
        }
    };
    const EntidadeCad perimetro
        = desenha({{500000, 8000000}, {500100, 8000000}, {500100, 8000100}, {500000, 8000100}}, false);
    auto captura = std::make_unique<Captura>();
    captura->polilinha = perimetro;
    pagina->defineRotinas(std::move(captura));
    clica("btnArea_Cadastro_Adicionar");
    seleciona(perimetro);
    clica("btnArea_Cadastro_Aplicar");
    ASSERT_EQ(projeto.AreasProjeto().size(), 1);
    EXPECT_EQ(projeto.AreasProjeto()[0].Area, QStringLiteral("10000.100"));
}

// The table's context menu on the current area: zoom, start at the chosen row or the
// northernmost, clockwise only when it is not, reverse, and the point edit whose rename reaches
// the other area's rows.
TEST_F(PaginaAreasTeste, MenuDaPlanilhaNaAreaAtual)
{
    clica("btnArea_Cadastro_Adicionar");
    seleciona(desenha(kPerimetro, true));
    clica("btnArea_Cadastro_Aplicar");
    cadastra(QStringLiteral("Matrícula"), QStringLiteral("12"), desenha(kOeste, false));
    ASSERT_EQ(projeto.AreasProjeto().size(), 2);
    pagina->AtivaPaginaAreas(0);
    auto* grade = Controle<VisaoGrade>(completa, QStringLiteral("sgAreas"));
    const GradeTexto& g = pagina->completa().grade();
    const auto aciona = [this](const char* nome) {
        QAction* a = pagina->completa().menu()->findChild<QAction*>(QString::fromLatin1(nome));
        ASSERT_NE(a, nullptr) << nome;
        a->trigger();
    };
    const auto vertices = [&g] {
        QStringList r;
        for (int l = 1; l < g.linhas(); ++l)
            r << g.texto(l, 0) + u':' + g.texto(l, 1).right(1);
        return r.join(u' ');
    };
    const auto sentido
        = [this] { return Controle<QLabel>(completa, QStringLiteral("lbArea_Sentido"))->text().simplified(); };
    ASSERT_EQ(vertices(), QStringLiteral("1:1 2:2 3:3 4:4 5:5 6:6"));
    ASSERT_EQ(projeto.AreasProjeto()[0].Sentido, QStringLiteral("Anti-horário"));

    SelecionaLinhaGrade(*grade, 3);
    aciona("miVisualizarPonto");
    EXPECT_EQ(d.cad.estado.zoomCentro.x, 500100);
    EXPECT_EQ(d.cad.estado.zoomCentro.y, 8000000);
    EXPECT_EQ(d.cad.estado.zoomTamanho, 10);

    aciona("miIniciarSelecionado");
    EXPECT_EQ(vertices(), QStringLiteral("1:3 2:4 3:5 4:6 5:1 6:2"));
    SelecionaLinhaGrade(*grade, 1);
    aciona("miIniciarSelecionado");
    EXPECT_EQ(vertices(), QStringLiteral("1:3 2:4 3:5 4:6 5:1 6:2"));
    aciona("miIniciarNorte");
    EXPECT_EQ(vertices(), QStringLiteral("1:4 2:5 3:6 4:1 5:2 6:3"));

    aciona("miSentidoHorario");
    EXPECT_EQ(vertices(), QStringLiteral("1:4 2:3 3:2 4:1 5:6 6:5"));
    EXPECT_EQ(sentido(), QStringLiteral("Sentido=Horário"));
    EXPECT_EQ(g.texto(1, 5), QStringLiteral("180.0000")); // from 4 (100, 100) south to 3 (100, 0)
    const tArea horario = projeto.AreasProjeto()[0];
    aciona("miSentidoHorario");
    EXPECT_EQ(projeto.AreasProjeto()[0], horario);
    aciona("miInverterSentido");
    EXPECT_EQ(vertices(), QStringLiteral("1:4 2:5 3:6 4:1 5:2 6:3"));
    EXPECT_EQ(sentido(), QStringLiteral("Sentido=Anti-horário"));
    EXPECT_EQ(g.texto(1, 5), QStringLiteral("270.0000"));

    // ABC-M-0001 (500000, 8000000) is a corner of both areas: renamed in both; row 4 shows it.
    SelecionaLinhaGrade(*grade, 4);
    editaPonto.nome = QStringLiteral("ABC-P-0001");
    aciona("miEditarPonto");
    EXPECT_EQ(g.texto(4, 1), QStringLiteral("ABC-P-0001"));
    EXPECT_EQ(g.texto(4, 4), QStringLiteral("PA1"));
    EXPECT_EQ(projeto.AreasProjeto()[0].Linhas[3].Vertice, QStringLiteral("ABC-P-0001"));
    QStringList oeste;
    for (const tLinhaPlanilha& l : projeto.AreasProjeto()[1].Linhas)
        oeste << l.Vertice;
    EXPECT_EQ(oeste.count(QStringLiteral("ABC-P-0001")), 1) << oeste.join(u' ').toStdString();
    EXPECT_FALSE(oeste.contains(QStringLiteral("ABC-M-0001")));
    EXPECT_EQ(LePontoVertice(d.params, 500000, 8000000).Nome, QStringLiteral("ABC-P-0001"));

    // Cancelled: nothing changes.
    editaPonto.nome.clear();
    const tAreas antes = projeto.AreasProjeto();
    aciona("miEditarPonto");
    EXPECT_EQ(projeto.AreasProjeto(), antes);
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    pagina->completa().menu()->popup(grade->viewport()->mapToGlobal(QPoint(40, 60)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(pagina->completa().menu()->grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/menu_planilha_area.png")));
    pagina->completa().menu()->hide();
}

// The orientation items compute the table again from the drawing: a vertex point renamed there
// since shows under its new name and method.
TEST_F(PaginaAreasTeste, SentidoRecalculadoPelosPontosDoDesenho)
{
    clica("btnArea_Cadastro_Adicionar");
    seleciona(desenha(kPerimetro, true));
    clica("btnArea_Cadastro_Aplicar");
    pagina->AtivaPaginaAreas(0);
    ASSERT_EQ(projeto.AreasProjeto()[0].Sentido, QStringLiteral("Anti-horário"));
    // The first row stays first whichever way the area runs.
    const auto primeira = [this] { return projeto.AreasProjeto()[0].Linhas[0]; };
    const double e = primeira().EsteCalculo.toDouble(), n = primeira().NorteCalculo.toDouble();
    const auto renomeia = [&](const QString& nome, const QString& metodo) {
        const tPto antigo = LePontoVertice(d.params, e, n);
        tPto novo = antigo;
        novo.Nome = nome;
        novo.Metodo = metodo;
        AtualizaPontoVertice(d.documento(), antigo, novo);
    };
    const auto aciona = [this](const char* nome) {
        pagina->completa().menu()->findChild<QAction*>(QString::fromLatin1(nome))->trigger();
    };
    const auto confere = [&](const QString& nome, const QString& metodo) {
        EXPECT_EQ(primeira().Vertice, nome);
        EXPECT_EQ(primeira().Metodo, metodo);
        EXPECT_EQ(pagina->completa().grade().texto(1, 1), nome);
    };

    renomeia(QStringLiteral("ABC-P-0009"), QStringLiteral("PG1"));
    aciona("miInverterSentido");
    confere(QStringLiteral("ABC-P-0009"), QStringLiteral("PG1"));
    aciona("miInverterSentido");
    renomeia(QStringLiteral("ABC-P-0010"), QStringLiteral("PG2"));
    aciona("miSentidoHorario");
    EXPECT_EQ(projeto.AreasProjeto()[0].Sentido, QStringLiteral("Horário"));
    confere(QStringLiteral("ABC-P-0010"), QStringLiteral("PG2"));
}

// The orientation items are offered only while the project holds one area and no neighbour row
// (its first column filled): a neighbour's run or another area's table would no longer follow.
TEST(MenuPlanilhaArea, SentidoSoComUmaAreaESemConfrontantes)
{
    struct Caso {
        int areas;
        const char* seq; // column 0 of neighbour row 1; nullptr: the register has no row
        const char* outra; // another column of that row
        bool alteravel;
    };
    for (const Caso& c : {Caso {1, nullptr, nullptr, true}, Caso {0, nullptr, nullptr, true}, Caso {1, "", "", true},
             Caso {1, "", "Sítio Vizinho", true}, Caso {1, "1", "", false}, Caso {2, nullptr, nullptr, false},
             Caso {3, "", "", false}}) {
        GradeTexto g(30, 1);
        if (c.seq) {
            g.defineLinhas(2);
            g.defineTexto(1, 0, QString::fromUtf8(c.seq));
            g.defineTexto(1, 11, QString::fromUtf8(c.outra));
        }
        EXPECT_EQ(SentidoAreaAlteravel(g, c.areas), c.alteravel) << c.areas << ' ' << (c.seq ? c.seq : "-");
    }
}

// Opening the menu asks the rule again; the right button takes the row under the mouse first.
TEST_F(PaginaAreasTeste, MenuDaPlanilhaPerguntaOSentidoEPegaALinhaDoBotaoDireito)
{
    clica("btnArea_Cadastro_Adicionar");
    seleciona(desenha(kPerimetro, true));
    clica("btnArea_Cadastro_Aplicar");
    pagina->AtivaPaginaAreas(0);
    QMenu* menu = pagina->completa().menu();
    bool alteravel = true;
    pagina->completa().defineSentidoAlteravel([&alteravel] { return alteravel; });
    const auto habilitados = [menu] {
        QList<bool> r;
        for (const char* nome : {"miSentidoHorario", "miInverterSentido", "miExportarTxt"})
            r << menu->findChild<QAction*>(QString::fromLatin1(nome))->isEnabled();
        return r;
    };
    for (const bool valor : {false, true}) {
        alteravel = valor;
        QMetaObject::invokeMethod(menu, "aboutToShow");
        EXPECT_EQ(habilitados(), QList<bool>({valor, valor, true}));
    }

    auto* grade = Controle<VisaoGrade>(completa, QStringLiteral("sgAreas"));
    SelecionaLinhaGrade(*grade, 1);
    emit grade->customContextMenuRequested(grade->visualRect(grade->model()->index(2, 1)).center());
    EXPECT_EQ(pagina->completa().linhaEscolhida(), 3);
    menu->hide();
}

namespace
{
class EscolhaTxt : public EscolhaArquivo
{
public:
    QString abre(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString salva(QWidget*, const QString&, const QString&, const QString& filtro, const QString& extensao) override
    {
        filtros << filtro + u' ' + extensao;
        return resposta;
    }
    QString resposta;
    QStringList filtros;
};
} // namespace

// "Exportar Arquivo TXT" of the table's menu writes the area shown into the file chosen; a
// cancelled dialog writes nothing.
TEST(JanelaAreas, ExportarArquivoTxtDaAreaMostrada)
{
    QTemporaryDir base;
    qputenv("KELDARA_DIR", base.path().toUtf8());
    DefineRespostaAutomatica([](TipoCaixa, const QString&, const QString&) { return IDYES; });
    {
        FormulariosTarvo formularios;
        TfTarvo& t = formularios.tarvo();
        auto escolha = std::make_unique<EscolhaTxt>();
        EscolhaTxt& e = *escolha;
        t.defineEscolhaArquivo(std::move(escolha));
        ASSERT_TRUE(t.LeProjeto(QStringLiteral(KELDARA_FIXTURES "/projeto/projeto_fazenda_boa_vista.prg")));
        ASSERT_GT(t.projeto().AreasProjeto().size(), 1);
        t.paginaAreas().AtivaPaginaAreas(1);
        // With more than one area the orientation items are off.
        QMetaObject::invokeMethod(t.paginaAreas().completa().menu(), "aboutToShow");
        EXPECT_FALSE(
            t.paginaAreas().completa().menu()->findChild<QAction*>(QStringLiteral("miSentidoHorario"))->isEnabled());
        QAction* exportar = t.paginaAreas().completa().menu()->findChild<QAction*>(QStringLiteral("miExportarTxt"));
        ASSERT_NE(exportar, nullptr);

        const QString arquivo = base.filePath(QStringLiteral("vertices.txt"));
        exportar->trigger();
        EXPECT_FALSE(QFile::exists(arquivo));
        e.resposta = arquivo;
        exportar->trigger();
        EXPECT_EQ(e.filtros, QStringList(2, QStringLiteral("Arquivos de Texto (*.TXT *.txt) txt")));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray texto = f.readAll();
        // Without the CAD the descriptions are empty.
        EXPECT_EQ(texto, TextoVerticesTxt(t.projeto().AreasProjeto()[1], {}));
        const QList<QByteArray> linhas = texto.split('\n');
        EXPECT_EQ(linhas.size(), t.projeto().AreasProjeto()[1].Linhas.size() + 1);
        EXPECT_TRUE(linhas.first().startsWith(
            QString(t.projeto().AreasProjeto()[1].Linhas.first().Vertice).toLatin1() + "\t\t"));
    }
    DefineRespostaAutomatica(nullptr);
    qunsetenv("KELDARA_DIR");
}

namespace
{
// The register's drawing step against the drawing of the fixture.
struct DesenhoAplicado : RotinasAreas {
    DesenhoAplicado(DesenhoTeste& d, tAreas& areas)
        : d(d)
        , areas(areas)
    {
    }
    QString DesenhaArea(int indice) override { return AplicaAreaCad(d.params, areas, indice, 1000); }
    DesenhoTeste& d;
    tAreas& areas;
};
} // namespace

// Applying draws the area once: its polyline (its own, made when it was drawn on the
// perimeter's) on its layer with its stored handle and one horizontal label, replaced by every
// later apply, also after a rename. The flags are stored "1" or empty.
TEST_F(PaginaAreasTeste, AplicarPoeAPolilinhaNaLayerESubstituiORotulo)
{
    pagina->defineRotinas(std::make_unique<DesenhoAplicado>(d, projeto.AreasProjeto()));
    EXPECT_EQ(c<QPushButton>("btnRealcarArea")->text(), QStringLiteral("Realçar Área Selecionada no AutoCAD"));
    const EntidadeCad perimetro = desenha(kPerimetro, true);
    clica("btnArea_Cadastro_Adicionar");
    seleciona(perimetro);
    clica("btnArea_Cadastro_Aplicar");
    EXPECT_EQ(perimetro.Layer(), QStringLiteral("PERIMETRO"));
    EXPECT_TRUE(EntidadesDoTipo(d.ativo(), TipoEntidade::Texto).isEmpty());
    EXPECT_EQ(pagina->grade().texto(1, 7), perimetro.Handle());

    // A parcel over the whole perimeter, on the perimeter's own polyline.
    cadastra(QStringLiteral("Matrícula"), QStringLiteral("12"), perimetro);
    ASSERT_EQ(projeto.AreasProjeto().size(), 2);
    const QString propria = projeto.AreasProjeto()[1].Polilinha;
    EXPECT_NE(propria, perimetro.Handle());
    EXPECT_EQ(pagina->grade().texto(2, 7), propria);
    EXPECT_EQ(perimetro.Layer(), QStringLiteral("PERIMETRO"));
    const int entidades = d.ativo().quantidade();
    for (int vez = 0; vez < 2; ++vez) {
        pagina->selecionaLinha(2);
        clica("btnArea_Cadastro_Editar");
        EXPECT_EQ(c<QLineEdit>("edArea_HandlePolilinha")->text(), propria);
        if (vez == 1)
            c<QLineEdit>("edArea_Nome_Numero")->setText(QStringLiteral("14"));
        clica("btnArea_Cadastro_Aplicar");
        EXPECT_EQ(d.ativo().quantidade(), entidades) << vez;
        EXPECT_EQ(projeto.AreasProjeto()[1].Polilinha, propria);
    }
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(u'|').toStdString();
    const QList<const Entidade*> polilinhas = EntidadesDoTipo(d.ativo(), TipoEntidade::Polilinha);
    ASSERT_EQ(polilinhas.size(), 2);
    EXPECT_EQ(d.ativo().entidade(LeHandle(propria))->layer, QStringLiteral("MATRÍCULA_14"));
    const QList<const Entidade*> rotulos = EntidadesDoTipo(d.ativo(), TipoEntidade::Texto);
    ASSERT_EQ(rotulos.size(), 1);
    EXPECT_EQ(rotulos[0]->texto, QStringLiteral("Matrícula 14"));
    EXPECT_EQ(rotulos[0]->layer, QStringLiteral("MATRÍCULA_14"));
    EXPECT_NEAR(rotulos[0]->rotacao, 0, 1e-12); // horizontal
    EXPECT_DOUBLE_EQ(rotulos[0]->altura, 2.5);

    // Unticked boxes are stored empty; a stored "0" reads unticked.
    for (const int col : {10, 11, 12})
        EXPECT_EQ(pagina->grade().texto(2, col), QString()) << col;
    pagina->grade().defineTexto(2, 10, QStringLiteral("0"));
    pagina->gradeLida();
    pagina->selecionaLinha(2);
    EXPECT_FALSE(c<QCheckBox>("cbArea_Ilha")->isChecked());
}

// The reverse crossing check names the registered sibling's vertices from the drawing's points.
TEST_F(PaginaAreasTeste, LadosCruzadosDaIrmaNomeadosPelosPontosDoDesenho)
{
    clica("btnArea_Cadastro_Adicionar");
    seleciona(desenha(kPerimetro, true));
    clica("btnArea_Cadastro_Aplicar");
    cadastra(QStringLiteral("Matrícula"), QStringLiteral("12"), desenha(kOeste, false));
    ASSERT_EQ(projeto.AreasProjeto().size(), 2);
    erros.clear();
    cadastra(QStringLiteral("Matrícula"), QStringLiteral("13"), desenha(kAtravessaOeste, false));
    EXPECT_EQ(projeto.AreasProjeto().size(), 2);
    QStringList cruzaEdicao;
    for (const QString& e : erros)
        if (e.endsWith(QStringLiteral("cruza a área d") + RotuloAreaEdicao + u'.'))
            cruzaEdicao << e;
    ASSERT_EQ(cruzaEdicao.size(), 1) << erros.join(u'\n').toStdString();
    EXPECT_FALSE(cruzaEdicao[0].contains(QStringLiteral("Não Identificado"))) << cruzaEdicao[0].toStdString();
    EXPECT_TRUE(cruzaEdicao[0].contains(QStringLiteral("\"ABC-M-0002\" e=")));
    EXPECT_TRUE(cruzaEdicao[0].contains(QStringLiteral("\"ABC-M-0005\" e=")));
}

// "Criar Área no AutoCAD" makes the project drawing active first; the vertex table is computed
// under "Calculando Planilha ...".
TEST_F(PaginaAreasTeste, CriarAreaAtivaODesenhoEPlanilhaMostraOProgresso)
{
    clica("btnArea_Cadastro_Adicionar");
    clica("JvXPButton6");
    EXPECT_EQ(ativacoes, 1);
    ProgressoTeste progresso;
    ServicosAreas s;
    s.dialogos.mensagem = [this](const QString& t) { mensagens << t; };
    s.selecionaPolilinha = [this] { return SelecionaPolilinhaArea(d.ligacao()); };
    s.progresso = [&progresso]() -> ProgressoCad* { return &progresso; };
    QWidget folha2, completa2;
    new QVBoxLayout(&folha2);
    new QVBoxLayout(&completa2);
    PaginaAreas outra(projeto, s, &folha2, &completa2);
    Controle<QPushButton>(folha2, QStringLiteral("btnArea_Cadastro_Adicionar"))->click();
    d.selecionaNaTela({desenha(kPerimetro, true)});
    Controle<QPushButton>(folha2, QStringLiteral("btnArea_Cadastro_SelecionarArea"))->click();
    Controle<QPushButton>(folha2, QStringLiteral("btnArea_Cadastro_Aplicar"))->click();
    ASSERT_EQ(projeto.AreasProjeto().size(), 1);
    EXPECT_EQ(progresso.eventos,
        QStringList({QStringLiteral("inicia 0 6 Calculando Planilha ..."), QStringLiteral("termina")}));
}

// The generic runner inside the document editor, with its messages and questions replaced.
#include "documents/geradores/ui/gera_no_editor.h"

#include "documents/engine/motor_preenchimento.h"
#include "documents/geradores/memorial.h"
#include "documents/ui/editor_documento.h"
#include "tests/geradores/projeto_teste.h"

#include "common/erros.h"
#include "platform/system/atributo_revisado.h"
#include "projeto/campos_projeto.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Records each dialog call as "title|text" and answers every question with `resposta`. Tests can
// then compare the runner's wording and order with no window shown.
struct Registro {
    QStringList mensagens;
    QStringList perguntas;
    QStringList progresso;
    bool resposta = true;
    // The lambdas capture `this`, so the returned DialogosGeracao must not be used after its
    // Registro is gone.
    DialogosGeracao dialogos()
    {
        DialogosGeracao d;
        d.mensagem = [this](const QString& t, const QString& x) { mensagens << t + u'|' + x; };
        d.pergunta = [this](const QString& t, const QString& x) {
            perguntas << t + u'|' + x;
            return resposta;
        };
        d.iniciaProgresso
            = [this](const QString& t, int passos) { progresso << QStringLiteral("inicia %1 %2").arg(t).arg(passos); };
        d.terminaProgresso = [this] { progresso << QStringLiteral("termina"); };
        return d;
    }
};

// Clears the modified flag, closes and deletes the open editor. A later check of EditorAberto then
// finds no editor, as the overwrite case expects.
void FechaEditor()
{
    if (TfrmEditor* e = EditorAberto()) {
        e->defineModificado(false);
        e->close();
        delete e;
    }
}

// Builds a one-step generator with the shipped equivalence template, writing to
// saida/RELATORIO.docx under the temporary folder. perguntaSobrepor is only the opening of the
// overwrite question: the runner appends the quoted path and " já existe. Deseja sobrepor?".
GeradorDocumento Simples(const QString& pasta, PassoPreenchimento passo)
{
    GeradorDocumento g;
    g.modelo = OpcoesTeste(pasta).modeloEquivalencia;
    g.arquivo = pasta + QStringLiteral("/saida/RELATORIO.docx");
    g.mensagem = QStringLiteral("Gerando...");
    g.perguntaSobrepor = QStringLiteral("Este arquivo de teste ");
    g.passo(std::move(passo));
    return g;
}

} // namespace

TEST(GeraNoEditor, GravaMarcaNaoRevisadoEPerguntaAntesDeSobrepor)
{
    QTemporaryDir pasta;
    Registro r;
    const GeradorDocumento g = Simples(pasta.path(),
        [](MotorPreenchimento& m) { m.SubstituiVariavelEditor(QStringLiteral("{$imovel}"), QStringLiteral("Sítio")); });
    // On the first run the file does not exist, so no question is asked. The progress is started
    // and ended once.
    ASSERT_TRUE(GeraNoEditor(g, r.dialogos()));
    EXPECT_EQ(r.progresso, QStringList({QStringLiteral("inicia Gerando... 0"), QStringLiteral("termina")}));
    ASSERT_NE(EditorAberto(), nullptr);
    // The editor caption is the output path in upper case.
    EXPECT_EQ(EditorAberto()->legenda(), g.arquivo.toUpper());
    EXPECT_TRUE(EditorAberto()->TX().text().contains(QStringLiteral("Imóvel: Sítio")));
    EXPECT_TRUE(QFileInfo::exists(g.arquivo));
    // A file the runner has just written is marked as not reviewed.
    EXPECT_FALSE(DocumentoRevisado(g.arquivo));
    FechaEditor();
    // The file exists: the question, and No changes nothing.
    MarcaRevisado(g.arquivo, true);
    r.resposta = false;
    EXPECT_FALSE(GeraNoEditor(g, r.dialogos()));
    ASSERT_EQ(r.perguntas.size(), 1);
    EXPECT_EQ(r.perguntas[0],
        QStringLiteral("Arquivo já Existe|Este arquivo de teste \"") + g.arquivo
            + QStringLiteral("\" já existe. Deseja sobrepor?"));
    EXPECT_EQ(EditorAberto(), nullptr);
    EXPECT_TRUE(DocumentoRevisado(g.arquivo));
    // The two entries are still those of the first run.
    EXPECT_EQ(r.progresso.size(), 2); // No: no progress started
}

TEST(GeraNoEditor, FalhaDeixaOEditorSemNomeEDizPorQue)
{
    QTemporaryDir pasta;
    Registro r;
    const GeradorDocumento g = Simples(
        pasta.path(), [](MotorPreenchimento&) { throw Erro(QStringLiteral("Proprietário não identificado.")); });
    EXPECT_FALSE(GeraNoEditor(g, r.dialogos()));
    ASSERT_NE(EditorAberto(), nullptr);
    EXPECT_EQ(EditorAberto()->legenda(), QStringLiteral("Sem nome"));
    EXPECT_TRUE(EditorAberto()->arquivo().isEmpty());
    EXPECT_EQ(r.mensagens, QStringList({QStringLiteral("Erro|Proprietário não identificado.")}));
    // A failed fill ends the hourglass and status text too.
    EXPECT_EQ(r.progresso, QStringList({QStringLiteral("inicia Gerando... 0"), QStringLiteral("termina")}));
    EXPECT_FALSE(QFileInfo::exists(g.arquivo));
    FechaEditor();
}

TEST(GeraNoEditor, ModeloAusenteEImpedimentosNaoAbremOEditor)
{
    QTemporaryDir pasta;
    Registro r;
    // The step is empty, because generation stops at the template that cannot be found. The
    // message names both the missing file and the template title in quotes.
    GeradorDocumento g = Simples(pasta.path(), {});
    g.modelo = {QStringLiteral("C:\\Keldara\\Modelos\\Nao-Existe.docx"), QStringLiteral("Memorial Descritivo")};
    EXPECT_FALSE(GeraNoEditor(g, r.dialogos()));
    ASSERT_EQ(r.mensagens.size(), 1);
    EXPECT_TRUE(r.mensagens[0].contains(QStringLiteral("Nao-Existe.docx")));
    EXPECT_TRUE(r.mensagens[0].contains(QStringLiteral("\"Memorial Descritivo\"")));
    EXPECT_EQ(EditorAberto(), nullptr);

    // The memorial's prerequisites, each in its box, in order.
    r.mensagens.clear();
    ModeloProjeto p = ProjetoFazenda();
    // Clearing the neighbour id of row 0 and the boundary type of row 1 of area 1 yields two
    // boxes, in that order.
    p.Areas[1].Linhas[0].IdConfrontante = QString();
    p.Areas[1].Linhas[1].TipoDivisa = QString();
    EXPECT_FALSE(GeraNoEditor(GeraMemorial(p, 1, OpcoesTeste(pasta.path())), r.dialogos()));
    ASSERT_EQ(r.mensagens.size(), 2);
    EXPECT_TRUE(r.mensagens[0].contains(QStringLiteral("Confrontante não foi encontrado")));
    EXPECT_TRUE(r.mensagens[1].contains(QStringLiteral("Tipo de Divisa não foi encontrado")));
    EXPECT_EQ(EditorAberto(), nullptr);

    // The whole property's two boxes, their lines on lines of their own.
    r.mensagens.clear();
    ModeloProjeto soPerimetro = ProjetoFazenda();
    // Keeping only the perimeter and one register row produces both the confrontation error and
    // the area-registration error. Their lines are separated by \n.
    soPerimetro.Areas.resize(1);
    soPerimetro.grade(kSecaoConfrontantes).defineLinhas(1);
    EXPECT_FALSE(GeraNoEditor(GeraMemorial(soPerimetro, 0, OpcoesTeste(pasta.path())), r.dialogos()));
    EXPECT_EQ(r.mensagens,
        QStringList({QStringLiteral("Erro na confrontação !!!|A confrontação ainda não está completa.\n"
                                    "Todos os lados do perímetro devem ter algum confrontante cadastrado, inclusive "
                                    "aqueles confrontando com estradas e rios, que neste caso deve ser cadastrada "
                                    "como SEM CONFRONTANTE.\n"
                                    "Volte na tela de confrontantes e cadastre os confrontantes que faltam."),
            QStringLiteral("Erro no cadastro de Áreas !!!|É necessário cadastrar uma área para identificar a "
                           "matrícula/transcrição do imóvel.\n"
                           "Volte na tela de cadastro de áreas e cadastre pelo menos uma matrícula/transcrição.")}));
    EXPECT_EQ(EditorAberto(), nullptr);
}

// The user's own commands typed on the command line: drawing through typed and picked points,
// erasing, undoing, zooming, the snap toggle, opening and saving, and finishing a client's move.
// The registry that says which of them a client may run, and the command-language reader's
// bounds.
#include "common/erros.h"
#include "prancheta/comandos/registro_comandos.h"
#include "prancheta/dxf/leitura_dxf.h"
#include "prancheta/estado/estado_prancheta.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Fixture for one command line session: an EstadoPrancheta holding one fresh Documento, with
// helpers that type lines, add points, filter entities by kind and search the lines the
// interpreter printed.
struct Linha {
    Linha()
        : estado(ConfiguracaoPrancheta {})
    {
        // d() dereferences ativo() without a check, so a document has to exist before any helper
        // runs; the tests reach this document through ativo().
        estado.adicionaDocumento(std::make_unique<Documento>());
    }
    // What the user types, each item one line ended by Enter.
    void digita(std::initializer_list<const char*> linhas)
    {
        for (const char* l : linhas) {
            // When a running command waits for an answer (a point, an option, a name), the line
            // goes to it through entrada without a newline; otherwise it is typed as user text
            // ending in '\n', which starts a command. So an empty item "" is an empty answer, and
            // that is what ends LINE, PLINE or a selection.
            if (estado.interpretador().aguardaEntrada())
                estado.interpretador().entrada(QString::fromUtf8(l));
            else
                estado.interpretador().digitaUsuario(QString::fromUtf8(l) + QLatin1Char('\n'));
        }
    }
    // After estado.fecha() there may be no active document, so callers must check ativo() first,
    // as the save test does before using it again.
    Documento& d() { return *estado.ativo(); }
    Handle ponto(Ponto3 p)
    {
        Entidade e;
        e.tipo = TipoEntidade::Ponto;
        e.p0 = p;
        return d().adiciona(e);
    }
    QVector<const Entidade*> entidades(TipoEntidade t)
    {
        QVector<const Entidade*> r;
        // emOrdem() gives handles in drawing order, so an index into the result matches the order
        // the entities were made.
        for (Handle h : d().emOrdem())
            if (d().entidade(h)->tipo == t)
                r.append(d().entidade(h));
        return r;
    }
    bool mostrou(const QString& trecho) const
    {
        // interpretador() is called on the non-const state here, hence the const_cast inside this
        // const helper.
        for (const QString& l : const_cast<EstadoPrancheta&>(estado).interpretador().linhas())
            if (l.contains(trecho))
                return true;
        return false;
    }
    EstadoPrancheta estado;
};

} // namespace

TEST(ComandosDesenho, PolilinhaFechadaELinhasPorPontosDigitadosEClicados)
{
    Linha l;
    // The bad point "x;y" is refused with a message, but PLINE stays running with two vertices, so
    // the click below adds the third.
    l.digita({"PLINE", "0,0", "10,0", "x;y"});
    EXPECT_TRUE(l.mostrou(QStringLiteral("Ponto inválido: \"x;y\"")));
    EXPECT_TRUE(l.estado.ocupado());
    l.estado.interpretador().ponto({10, 10, 0}); // a click
    l.digita({"F"});
    ASSERT_EQ(l.entidades(TipoEntidade::Polilinha).size(), 1);
    const Entidade& pl = *l.entidades(TipoEntidade::Polilinha)[0];
    EXPECT_TRUE(pl.fechada);
    // Closing with F sets fechada and keeps three vertices; the first point is not repeated at the
    // end.
    EXPECT_EQ(pl.coordenadas, (QVector<double> {0, 0, 10, 0, 10, 10}));
    EXPECT_FALSE(l.estado.ocupado());

    // Trace: segments 0,0-5,0 and 5,0-5,5 are drawn, D removes the last one, then 5,6 draws from
    // 5,0, and "" ends the command. That leaves two lines, the second ending at 5,6.
    l.digita({"_line", "0,0", "5,0", "5,5", "D", "5,6", ""});
    const auto linhas = l.entidades(TipoEntidade::Linha);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1]->p1, (Ponto3 {5, 6, 0}));
    // One U removes everything one command made, so both LINE segments go at once; the next U
    // takes the polyline, and a third finds nothing to undo.
    l.digita({"U"});
    EXPECT_EQ(l.entidades(TipoEntidade::Linha).size(), 0) << "one undo takes the whole LINE back";
    l.digita({"U"});
    EXPECT_EQ(l.entidades(TipoEntidade::Polilinha).size(), 0);
    l.digita({"U"});
    EXPECT_TRUE(l.mostrou(QStringLiteral("Nada a desfazer.")));

    // F with a single point fails with a message but does not end PLINE; the "" that follows ends
    // it with nothing drawn.
    l.digita({"PLINE", "0,0", "F", ""}); // too few points to close, then nothing drawn
    EXPECT_TRUE(l.mostrou(QStringLiteral("São necessários ao menos três pontos")));
    EXPECT_EQ(l.entidades(TipoEntidade::Polilinha).size(), 0);
}

TEST(ComandosDesenho, ApagaSnapEZoom)
{
    Linha l;
    const Handle h = l.ponto({3, 4, 0});
    l.ponto({3, 4, 0});
    l.digita({"ERASE"});
    // This queued Selecao entry stands for a pick on screen followed by Enter. Only h is erased;
    // the second point at the same place stays.
    l.estado.enfileira({EntradaFila::Tipo::Selecao, {}, {h}, {}}); // picked on screen, then Enter
    EXPECT_EQ(l.d().entidade(h), nullptr);
    EXPECT_FALSE(l.estado.ocupado());
    // "_l" picks the last entity, which is the remaining point, and "" closes the selection, so
    // the drawing ends empty.
    l.digita({"ERASE", "_l", ""});
    EXPECT_EQ(l.d().quantidade(), 0);

    const int antes = l.d().variavel(QStringLiteral("OSMODE")).toInt();
    l.digita({"SNAPNO"});
    // SNAPNO flips only the bit of value 8 in OSMODE and keeps every other bit.
    EXPECT_EQ(l.d().variavel(QStringLiteral("OSMODE")).toInt(), antes ^ 8);

    l.digita({"ZOOM", "0,0", "40,20"});
    // A window from 0,0 to 40,20 is centred on its midpoint (20,10), and zoomTamanho becomes 20,
    // its height, not its 40 width.
    EXPECT_EQ(l.estado.zoomCentro, (Ponto3 {20, 10, 0}));
    EXPECT_EQ(l.estado.zoomTamanho, 20);
    // The C option takes a centre and then a size, and stores both as given.
    l.digita({"Z", "C", "100,200", "50"});
    EXPECT_EQ(l.estado.zoomCentro, (Ponto3 {100, 200, 0}));
    EXPECT_EQ(l.estado.zoomTamanho, 50);
}

TEST(ComandosDesenho, GravaComoAbreERecusaOutroFormato)
{
    QTemporaryDir pasta;
    Linha l;
    // A drawing with no name yet makes SAVE ask for a file; the answer "nao.dwg" is refused
    // because only DXF can be written.
    l.digita({"SAVE"}); // no name yet: asks for one
    EXPECT_TRUE(l.estado.ocupado());
    l.digita({"nao.dwg"});
    EXPECT_TRUE(l.mostrou(QStringLiteral("Só é possível gravar em DXF")));
    l.digita({"PLINE", "1,1", "2,2", ""});
    const QString caminho = pasta.filePath(QStringLiteral("com espaço"));
    // The quotes keep the space inside one name. The file gets ".dxf" added, and the document's
    // nome becomes only the file name, without the folder.
    l.digita({"SAVEAS", qPrintable(QStringLiteral("\"%1\"").arg(caminho))});
    EXPECT_TRUE(QFileInfo::exists(caminho + QStringLiteral(".dxf")));
    EXPECT_EQ(l.d().nome, QStringLiteral("com espaço.dxf"));
    l.digita({"QSAVE"});
    EXPECT_TRUE(l.mostrou(QStringLiteral("Desenho gravado em")));

    const int antes = l.estado.idAtivo();
    // Opening a file that does not exist keeps the same active drawing and leaves no command
    // waiting.
    l.digita({"OPEN", qPrintable(pasta.filePath(QStringLiteral("falta.dxf")))});
    EXPECT_EQ(l.estado.idAtivo(), antes);
    EXPECT_FALSE(l.estado.ocupado());
    l.estado.fecha(antes);
    l.digita({"OPEN", qPrintable(caminho + QStringLiteral(".dxf"))});
    ASSERT_TRUE(l.estado.ativo());
    EXPECT_EQ(l.entidades(TipoEntidade::Polilinha).size(), 1);
}

TEST(ComandosDesenho, UsuarioTerminaOMoveDoCliente)
{
    Linha l;
    const Handle h = l.ponto({1, 1, 0});
    // The client's text is read word by word: "_l" selects the last entity and the extra blank
    // ends the selection. MOVE then waits for its base point, so pedeSelecao() is false.
    l.estado.interpretador().digita(QStringLiteral("_.move _l  ")); // sent by a client
    EXPECT_TRUE(l.estado.ocupado());
    EXPECT_FALSE(l.estado.interpretador().pedeSelecao());
    l.estado.interpretador().ponto({1, 1, 0});
    EXPECT_EQ(l.estado.interpretador().pontoBase(), (Ponto3 {1, 1, 0}));
    // The base point is 1,1 and the user types 4,5, so the point moves by (3,4) and lands on 4,5.
    l.digita({"4,5"});
    EXPECT_EQ(l.d().entidade(h)->p0, (Ponto3 {4, 5, 0}));
    EXPECT_FALSE(l.estado.ocupado());
}

TEST(RegistroComandos, ClientesSoExecutamAsFormasQueOSistemaEnvia)
{
    QStringList doCliente, doUsuario;
    // Each definition goes to the client list or the user list by its quem field, using only its
    // first name.
    for (const DefinicaoComando& d : RegistroComandos::Padrao().definicoes())
        (d.quem == QuemExecuta::Cliente ? doCliente : doUsuario) << d.nomes.first();
    doCliente.sort();
    EXPECT_EQ(
        doCliente, (QStringList {"BURST", "DRAWORDER", "MOVE", "ROTATE", "c:impptogps", "c:ostrimcst", "command"}));

    // each of the user's own commands, sent by a client, is unknown and starts nothing
    for (const QString& nome : doUsuario) {
        Linha l;
        l.ponto({1, 1, 0});
        // Sent by a client, a user command is answered as unknown. The drawing still has its one
        // point, so "_l" selected and erased nothing.
        l.estado.interpretador().digita(nome + QStringLiteral(" _l \n"));
        EXPECT_FALSE(l.estado.ocupado()) << qPrintable(nome);
        EXPECT_TRUE(l.mostrou(QStringLiteral("Comando desconhecido \"%1\"").arg(nome))) << qPrintable(nome);
        EXPECT_EQ(l.d().quantidade(), 1) << qPrintable(nome);
    }

    Linha l;
    // A file path that cannot be found is named in the output. Arguments of the wrong type or out
    // of range get the usage line instead.
    l.estado.interpretador().digita(QStringLiteral("(c:ostrimcst \"/nenhum/rel.cst\" 0 1) "));
    EXPECT_TRUE(l.mostrou(QStringLiteral("/nenhum/rel.cst")));
    l.estado.interpretador().digita(QStringLiteral("(c:ostrimcst \"rel.cst\" \"0\" 2) "));
    EXPECT_TRUE(l.mostrou(QStringLiteral("Uso: (c:ostrimcst \"arquivo\" 0|1 0|1)")));

    RegistroComandos r;
    // "V" is already taken as an alias of VERTICE, so adding it again as a name throws Erro.
    r.adiciona({.nomes = {"VERTICE", "V"}});
    EXPECT_THROW(r.adiciona({.nomes = {"V"}}), Erro);
}

namespace
{
QString Aninhada(int niveis)
{
    // For example, Aninhada(3) is "((()))": a 3-level expression of 6 characters.
    return QString(niveis, QLatin1Char('(')) + QString(niveis, QLatin1Char(')'));
}
} // namespace

TEST(LinguagemComandos, AninhamentoELinhaLongaSaoRecusadosSemDerrubarOPrograma)
{
    struct Caso {
        QString texto;
        QString motivo;
    } casos[] = {
        {Aninhada(100000), QStringLiteral("Linha de comando com mais de 65536 caracteres.")},
        {Aninhada(50000), QStringLiteral("Linha de comando com mais de 65536 caracteres.")},
        {Aninhada(kMaiorProfundidadeExpressao + 1),
            QStringLiteral("Expressão com mais de %1 níveis de parênteses.").arg(kMaiorProfundidadeExpressao)},
        {QString(100000, QLatin1Char('(')), QStringLiteral("Linha de comando com mais de 65536 caracteres.")},
        {QString(70000, QLatin1Char('x')) + QLatin1Char(' '),
            QStringLiteral("Linha de comando com mais de 65536 caracteres.")},
    };
    for (const Caso& c : casos) {
        Linha l;
        const Handle h = l.ponto({1, 1, 0});
        try {
            // The MOVE joined to the refused text must not run: the whole rest of the text is
            // dropped along with it.
            l.estado.interpretador().envia(c.texto + QStringLiteral("_.move _l  1,1 2,2 "));
            ADD_FAILURE() << "aceitou " << c.texto.size() << " caracteres";
        } catch (const Erro& e) {
            EXPECT_EQ(e.mensagem(), c.motivo);
        }
        EXPECT_TRUE(l.mostrou(QStringLiteral("Erro: ") + c.motivo));
        EXPECT_EQ(l.d().entidade(h)->p0, (Ponto3 {1, 1, 0})) << "the rest of a refused text is dropped";
        EXPECT_FALSE(l.estado.ocupado());
        // the next line is read as usual
        l.estado.interpretador().envia(QStringLiteral("(command \"_.move\" \"_l\" \"\" \"1,1\" \"3,4\") "));
        EXPECT_EQ(l.d().entidade(h)->p0, (Ponto3 {3, 4, 0}));
    }

    // the deepest accepted nesting, sent in small pieces as a slow client would
    Linha l;
    // Text sent in 7-character pieces makes the reader keep its nesting depth across calls to
    // envia. The deepest allowed nesting gets past both limits and only fails as an unsupported
    // expression.
    const QString funda = Aninhada(kMaiorProfundidadeExpressao);
    for (qsizetype i = 0; i < funda.size(); i += 7)
        l.estado.interpretador().envia(funda.mid(i, 7));
    EXPECT_TRUE(l.mostrou(QStringLiteral("Expressão não suportada.")));
}

TEST(LinguagemComandos, ArvoreProfundaELiberadaSemRecursao)
{
    for (int niveis : {50000, 1000000}) {
        // Builds a chain of up to a million ExpressaoLisp nodes, each nested in the last. The test
        // passes only if raiz.reset() frees the chain without crashing the process.
        auto raiz = std::make_unique<ExpressaoLisp>();
        ExpressaoLisp* e = raiz.get();
        for (int i = 0; i < niveis; ++i) {
            e->itens.emplace_back();
            e = &e->itens.back();
        }
        e->tipo = ExpressaoLisp::Tipo::Texto;
        raiz.reset();
        SUCCEED() << niveis;
    }
}

// The user's own commands typed on the command line: drawing through typed and picked points,
// erasing, undoing, zooming, the snap toggle, opening and saving, and finishing a client's move.
#include "prancheta/dxf/leitura_dxf.h"
#include "prancheta/estado/estado_prancheta.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

struct Linha {
    Linha()
        : estado(ConfiguracaoPrancheta {})
    {
        estado.adicionaDocumento(std::make_unique<Documento>());
    }
    // What the user types, each item one line ended by Enter.
    void digita(std::initializer_list<const char*> linhas)
    {
        for (const char* l : linhas) {
            if (estado.interpretador().aguardaEntrada())
                estado.interpretador().entrada(QString::fromUtf8(l));
            else
                estado.interpretador().digitaUsuario(QString::fromUtf8(l) + QLatin1Char('\n'));
        }
    }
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
        for (Handle h : d().emOrdem())
            if (d().entidade(h)->tipo == t)
                r.append(d().entidade(h));
        return r;
    }
    bool mostrou(const QString& trecho) const
    {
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
    l.digita({"PLINE", "0,0", "10,0", "x;y"});
    EXPECT_TRUE(l.mostrou(QStringLiteral("Ponto inválido: \"x;y\"")));
    EXPECT_TRUE(l.estado.ocupado());
    l.estado.interpretador().ponto({10, 10, 0}); // a click
    l.digita({"F"});
    ASSERT_EQ(l.entidades(TipoEntidade::Polilinha).size(), 1);
    const Entidade& pl = *l.entidades(TipoEntidade::Polilinha)[0];
    EXPECT_TRUE(pl.fechada);
    EXPECT_EQ(pl.coordenadas, (QVector<double> {0, 0, 10, 0, 10, 10}));
    EXPECT_FALSE(l.estado.ocupado());

    l.digita({"_line", "0,0", "5,0", "5,5", "D", "5,6", ""});
    const auto linhas = l.entidades(TipoEntidade::Linha);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[1]->p1, (Ponto3 {5, 6, 0}));
    l.digita({"U"});
    EXPECT_EQ(l.entidades(TipoEntidade::Linha).size(), 0) << "one undo takes the whole LINE back";
    l.digita({"U"});
    EXPECT_EQ(l.entidades(TipoEntidade::Polilinha).size(), 0);
    l.digita({"U"});
    EXPECT_TRUE(l.mostrou(QStringLiteral("Nada a desfazer.")));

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
    l.estado.enfileira({EntradaFila::Tipo::Selecao, {}, {h}, {}}); // picked on screen, then Enter
    EXPECT_EQ(l.d().entidade(h), nullptr);
    EXPECT_FALSE(l.estado.ocupado());
    l.digita({"ERASE", "_l", ""});
    EXPECT_EQ(l.d().quantidade(), 0);

    const int antes = l.d().variavel(QStringLiteral("OSMODE")).toInt();
    l.digita({"SNAPNO"});
    EXPECT_EQ(l.d().variavel(QStringLiteral("OSMODE")).toInt(), antes ^ 8);

    l.digita({"ZOOM", "0,0", "40,20"});
    EXPECT_EQ(l.estado.zoomCentro, (Ponto3 {20, 10, 0}));
    EXPECT_EQ(l.estado.zoomTamanho, 20);
    l.digita({"Z", "C", "100,200", "50"});
    EXPECT_EQ(l.estado.zoomCentro, (Ponto3 {100, 200, 0}));
    EXPECT_EQ(l.estado.zoomTamanho, 50);
}

TEST(ComandosDesenho, GravaComoAbreERecusaOutroFormato)
{
    QTemporaryDir pasta;
    Linha l;
    l.digita({"SAVE"}); // no name yet: asks for one
    EXPECT_TRUE(l.estado.ocupado());
    l.digita({"nao.dwg"});
    EXPECT_TRUE(l.mostrou(QStringLiteral("Só é possível gravar em DXF")));
    l.digita({"PLINE", "1,1", "2,2", ""});
    const QString caminho = pasta.filePath(QStringLiteral("com espaço"));
    l.digita({"SAVEAS", qPrintable(QStringLiteral("\"%1\"").arg(caminho))});
    EXPECT_TRUE(QFileInfo::exists(caminho + QStringLiteral(".dxf")));
    EXPECT_EQ(l.d().nome, QStringLiteral("com espaço.dxf"));
    l.digita({"QSAVE"});
    EXPECT_TRUE(l.mostrou(QStringLiteral("Desenho gravado em")));

    const int antes = l.estado.idAtivo();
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
    l.estado.interpretador().digita(QStringLiteral("_.move _l  ")); // sent by a client
    EXPECT_TRUE(l.estado.ocupado());
    EXPECT_FALSE(l.estado.interpretador().pedeSelecao());
    l.estado.interpretador().ponto({1, 1, 0});
    EXPECT_EQ(l.estado.interpretador().pontoBase(), (Ponto3 {1, 1, 0}));
    l.digita({"4,5"});
    EXPECT_EQ(l.d().entidade(h)->p0, (Ponto3 {4, 5, 0}));
    EXPECT_FALSE(l.estado.ocupado());
}

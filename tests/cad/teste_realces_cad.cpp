// The highlights against the CAD program linked in-process: the area hatch on both CAD flavours,
// the boundary polylines (also old-style 2D ones) thick in magenta and back, the neighbour runs
// on "AUX", and their removal.
#include "cad/entidades_desenho.h"
#include "cad/realces_cad.h"
#include "tests/cad/desenho_teste.h"

#include <gtest/gtest.h>

namespace
{

tLinhaPlanilha Linha(double e, double n)
{
    tLinhaPlanilha l;
    l.EsteCalculo = QString::number(e, 'f', 3);
    l.NorteCalculo = QString::number(n, 'f', 3);
    return l;
}

tArea Quadrado(double x, double y, double lado, const QString& vinculo = {})
{
    tArea a;
    a.Vinculo = vinculo;
    a.Linhas = {Linha(x, y), Linha(x + lado, y), Linha(x + lado, y + lado), Linha(x, y + lado)};
    return a;
}

QList<const Entidade*> Entidades(Documento& doc, TipoEntidade tipo)
{
    QList<const Entidade*> r;
    for (Handle h : doc.emOrdem())
        if (doc.entidade(h)->tipo == tipo)
            r << doc.entidade(h);
    return r;
}

EntidadeCad PolilinhaComAplicacao(const DocumentoCad& doc, const QString& aplicacao, double y)
{
    const EntidadeCad p = doc.ModelSpace().AddLightweightPolyline({0, y, 10, y, 20, y});
    if (!aplicacao.isEmpty()) {
        doc.RegisteredApplications().Add(aplicacao);
        p.SetXData(GruposCad {{1001, 1000}, {aplicacao, QStringLiteral("x")}});
    }
    return p;
}

// A CAD that records the command lines it is sent, and refuses them when told.
struct CadGravador : CadFalso {
    using CadFalso::CadFalso;
    std::shared_ptr<Transporte> ObtemAplicacao(const QString& progId) override
    {
        if (!ids.contains(progId))
            return nullptr;
        return std::make_shared<TransporteLocal>([this](const Requisicao& r, const Responde& responde) {
            if (r.membro == u"SendCommand" || r.membro == u"CopyData") {
                enviados << r.membro + u' ' + r.argumentos.last().toVariant().toString();
                if (recusa)
                    return responde(Resposta::falha(r.id, QStringLiteral("comando recusado")));
            }
            modelo.tratador()(r, responde);
        });
    }
    QStringList enviados;
    bool recusa = false;
};

} // namespace

// The loop is passed as the polyline itself on BricsCAD and as an array elsewhere; both outline
// the hatch.
TEST(RealcesCad, HachuraContornadaNosDoisSabores)
{
    for (const SaborCad sabor : {SaborCad::AutoCAD, SaborCad::BricsCAD}) {
        SCOPED_TRACE(int(sabor));
        DesenhoTeste d(sabor);
        ASSERT_EQ(d.params.EhBricscad, sabor == SaborCad::BricsCAD);
        const HachuraCad h = HachuraArea(d.params, PontosArea(Quadrado(0, 0, 10)));
        ASSERT_TRUE(h.hachura.has_value());
        const QList<const Entidade*> hachuras = Entidades(d.ativo(), TipoEntidade::Hachura);
        ASSERT_EQ(hachuras.size(), 1);
        EXPECT_EQ(hachuras[0]->coordenadas, QVector<double>({0, 0, 10, 0, 10, 10, 0, 10, 0, 0}));
        EXPECT_EQ(Entidades(d.ativo(), TipoEntidade::Polilinha).size(), 1);
    }
}

// Hatch colours by row, everything on "AUX_AREA", nothing for a project of one area, and the
// removal takes the hatches and their bounding polylines but nothing else.
TEST(RealcesCad, RealceDeAreasERetirada)
{
    DesenhoTeste d;
    const EntidadeCad alheia = PolilinhaComAplicacao(d.documento(), {}, 50);
    RealcaArea(d.params, {Quadrado(0, 0, 100)}, 1);
    EXPECT_TRUE(Entidades(d.ativo(), TipoEntidade::Hachura).isEmpty());

    const tAreas areas {
        Quadrado(0, 0, 100), Quadrado(0, 0, 10, PerimetroGeral), Quadrado(20, 0, 10, QStringLiteral("Posse 2"))};
    struct Caso {
        int linha, cor;
    };
    for (const Caso c : {Caso {1, 1}, Caso {2, 4}, Caso {3, 6}}) {
        SCOPED_TRACE(c.linha);
        RealcaArea(d.params, areas, c.linha);
        const Entidade* h = Entidades(d.ativo(), TipoEntidade::Hachura).last();
        EXPECT_EQ(h->cor, c.cor);
        EXPECT_EQ(h->layer, kLayerAuxArea);
    }
    int polilinhasAux = 0;
    for (const Entidade* p : Entidades(d.ativo(), TipoEntidade::Polilinha))
        polilinhasAux += p->layer == kLayerAuxArea;
    EXPECT_EQ(polilinhasAux, 3);
    const Layer* layer = d.ativo().layer(kLayerAuxArea);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->cor, 1);
    EXPECT_TRUE(d.documento().LineweightDisplay());

    RetiraRealceAreas(d.params);
    EXPECT_TRUE(Entidades(d.ativo(), TipoEntidade::Hachura).isEmpty());
    const QList<const Entidade*> restantes = Entidades(d.ativo(), TipoEntidade::Polilinha);
    ASSERT_EQ(restantes.size(), 1);
    EXPECT_EQ(TextoHandle(restantes[0]->handle), alheia.Handle());
}

// The DRAWORDER line goes to SendCommand as it stands, ending with one blank, on every version
// (an R14 CAD too, where other command lines take the 256-byte buffer), and the hatch goes behind.
TEST(RealcesCad, HachuraAtrasPeloSendCommandEmQualquerVersao)
{
    for (const char* versao : {"14.0 (Prancheta)", "24.1s (Prancheta)"}) {
        SCOPED_TRACE(versao);
        CadGravador cad({QStringLiteral("AutoCAD.Application")}, QString::fromLatin1(versao));
        tAcadParams params;
        AvisosTeste avisos;
        ASSERT_TRUE(ConectaCad(params, cad, avisos));
        params.Aplicacao->ActiveDocument().ModelSpace().AddLightweightPolyline({-5, -5, 50, 50});
        RealcaArea(params, {Quadrado(0, 0, 100), Quadrado(0, 0, 10)}, 2);
        EnviaHachuraAtras(params);
        EXPECT_EQ(cad.enviados,
            QStringList {QStringLiteral("SendCommand (command \"_.DRAWORDER\" \"_LAST\" \"\" \"BACK\") ")});
        Documento& doc = *cad.estado.ativo();
        EXPECT_EQ(doc.entidade(doc.emOrdem().first())->tipo, TipoEntidade::Hachura);
    }
}

// Every row from the last to the first, each hatch sent behind; a DRAWORDER the CAD refuses ends
// the loop and reaches the caller.
TEST(RealcesCad, TodasAsAreasDaUltimaAPrimeiraEOComandoRecusadoPara)
{
    const tAreas areas {
        Quadrado(0, 0, 100), Quadrado(0, 0, 10, PerimetroGeral), Quadrado(20, 0, 10, QStringLiteral("Posse 2"))};
    for (const bool recusa : {false, true}) {
        SCOPED_TRACE(recusa);
        CadGravador cad({QStringLiteral("AutoCAD.Application")}, QStringLiteral("24.1s (Prancheta)"));
        cad.recusa = recusa;
        tAcadParams params;
        AvisosTeste avisos;
        ASSERT_TRUE(ConectaCad(params, cad, avisos));
        QList<int> cores;
        if (recusa) {
            EXPECT_THROW(RealcaTodasAreas(params, areas, 3), Erro);
        } else {
            RealcaTodasAreas(params, areas, 3);
        }
        Documento& doc = *cad.estado.ativo();
        for (Handle h : doc.emOrdem())
            if (doc.entidade(h)->tipo == TipoEntidade::Hachura)
                cores << doc.entidade(h)->cor;
        // Sent behind one after the other: the first row's hatch ends up at the back.
        EXPECT_EQ(cores, recusa ? QList<int> {6} : QList<int>({1, 4, 6}));
        EXPECT_EQ(cad.enviados.size(), recusa ? 1 : 3);
    }
}

// Boundaries are found by their application on lightweight and old-style 2D polylines alike; the
// removal puts colour and lineweight back to the layer's whatever they were before.
TEST(RealcesCad, RealceDeDivisas)
{
    DesenhoTeste d;
    const DocumentoCad doc = d.documento();
    const EntidadeCad leve = PolilinhaComAplicacao(doc, kAplDivisa, 0);
    const EntidadeCad antiga = PolilinhaComAplicacao(doc, kAplDivisa, 10);
    d.ativo().altera(LeHandle(antiga.Handle()), [](Entidade& e) { e.polilinhaAntiga = true; });
    const EntidadeCad outra = PolilinhaComAplicacao(doc, QStringLiteral("OUTRA"), 20);
    leve.SetColor(3);
    leve.SetLineweight(30);

    RealcaDivisas(d.params);
    for (const EntidadeCad& e : {leve, antiga}) {
        EXPECT_EQ(e.Color(), 6);
        EXPECT_EQ(e.Lineweight(), 100);
    }
    EXPECT_EQ(outra.Color(), 256);
    EXPECT_TRUE(doc.LineweightDisplay());

    RetiraRealceDivisas(d.params);
    for (const EntidadeCad& e : {leve, antiga}) {
        EXPECT_EQ(e.Color(), 256);
        EXPECT_EQ(e.Lineweight(), -1);
    }
}

TEST(RealcesCad, RealceDeConfrontantes)
{
    DesenhoTeste d;
    const EntidadeCad divisa = PolilinhaComAplicacao(d.documento(), kAplDivisa, 0);
    tPontos run = PontosArea(Quadrado(0, 0, 10));
    run.resize(3);
    EXPECT_FALSE(RealcaConfrontante(d.params, run.mid(0, 1)));
    ASSERT_TRUE(RealcaConfrontante(d.params, run));
    const Entidade* p = Entidades(d.ativo(), TipoEntidade::Polilinha).last();
    EXPECT_EQ(p->layer, kLayerAux);
    EXPECT_EQ(p->cor, 2);
    EXPECT_EQ(p->espessura, 100);
    EXPECT_EQ(p->coordenadas, QVector<double>({0, 0, 10, 0, 10, 10}));
    EXPECT_EQ(d.ativo().layerAtivo, kLayerAux);
    EXPECT_EQ(d.ativo().layer(kLayerAux)->cor, 1);
    const GruposCad x = d.documento().HandleToObject(TextoHandle(p->handle)).GetXData(kAplConfrontanteRealce);
    EXPECT_EQ(x.valores, QVariantList({kAplConfrontanteRealce, kAplConfrontanteRealce}));

    RetiraRealceConfrontantes(d.params);
    const QList<const Entidade*> restantes = Entidades(d.ativo(), TipoEntidade::Polilinha);
    ASSERT_EQ(restantes.size(), 1);
    EXPECT_EQ(TextoHandle(restantes[0]->handle), divisa.Handle());
}

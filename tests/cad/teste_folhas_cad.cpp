// The sheet in the drawing against the CAD program: the sheet format with its title block and
// the grid, the coordinate table at a picked point, the north block, the Express Tools hand-over,
// and the saved drawing read back by a second DXF reader.
#include "areas/geometria_area.h"
#include "cad/folhas/malha_coordenadas.h"
#include "cad/folhas_cad.h"
#include "common/erros.h"
#include "geodesy/datum.h"
#include "tests/cad/desenho_teste.h"
#include "tests/leitor_ezdxf.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

tLinhaPlanilha Linha(const char* vertice, double e, double n, const char* azimute, const char* distancia)
{
    tLinhaPlanilha l;
    l.Vertice = QString::fromLatin1(vertice);
    // The coordinates are written with three places, which is why the table shows 7.500.100,000.
    l.Este = l.EsteCalculo = QString::number(e, 'f', 3);
    l.Norte = l.NorteCalculo = QString::number(n, 'f', 3);
    l.Azimute = QString::fromLatin1(azimute);
    l.Distancia = QString::fromLatin1(distancia);
    l.FatorEscala = QStringLiteral("0.99960000");
    l.Latitude = QStringLiteral("22°36'29.86230\" S");
    l.Longitude = QStringLiteral("45°00'00.00000\" W");
    return l;
}

// A 200 m square centred on (500000, 7500000) and one registry area.
DadosFolha Projeto()
{
    DadosFolha d;
    tArea geral;
    geral.Tipo = PerimetroGeral;
    geral.Area = QStringLiteral("40000");
    geral.Perimetro = QStringLiteral("800");
    // The vertices run NW, NE, SE, SW, so index 2 in the vertex choice below is ABC-M-0003.
    geral.Linhas = {Linha("ABC-M-0001", 499900, 7500100, "90.0000", "200"),
        Linha("ABC-M-0002", 500100, 7500100, "180.0000", "200"),
        Linha("ABC-M-0003", 500100, 7499900, "270.0000", "200"), Linha("ABC-M-0004", 499900, 7499900, "0.0000", "200")};
    tArea matricula;
    matricula.Tipo = QStringLiteral("Matrícula");
    matricula.Nome = QStringLiteral("1234");
    matricula.Area = geral.Area;
    matricula.Perimetro = geral.Perimetro;
    d.areas = {geral, matricula};
    d.meridiano = QStringLiteral("45° W");
    d.datum = DatumSirgas2000;
    d.hoje = QDate(2026, 12, 14);
    d.imovelNome = QStringLiteral("Fazenda Boa Vista");
    d.linhasProprietarios = {QStringLiteral("José da Silva")};
    d.escala = QStringLiteral("1000");
    return d;
}

struct SelVerticeFixo : DialogoSelVertice {
    std::optional<EscolhaSelVertice> seleciona(const tArea&) override { return escolha; }
    // The dialog always answers with vertex 2 and a fixed date; set this field to nullopt to make
    // it act as cancelled.
    std::optional<EscolhaSelVertice> escolha = EscolhaSelVertice {2, QDate(2026, 12, 14)};
};

struct PainelFolhas : PainelAguardandoCad {
    void mostra(const QString& t, const QString&) override { eventos << t; }
    void esconde() override { eventos << QStringLiteral("esconde"); }
    QStringList eventos;
};

void Clica(DesenhoTeste& d, double e, double n)
{
    // The pick is queued ahead of time and is used by the next point prompt of the code under
    // test.
    d.cad.estado.enfileira({EntradaFila::Tipo::Ponto, {e, n, 0}, {}, {}});
}

QList<const Entidade*> Entidades(Documento& d, TipoEntidade tipo, const QString& layer)
{
    QList<const Entidade*> r;
    for (Handle h : d.emOrdem())
        if (const Entidade* e = d.entidade(h); e->tipo == tipo && e->layer == layer)
            r << e;
    return r;
}

QStringList Textos(Documento& d, const QString& layer)
{
    QStringList r;
    for (const Entidade* e : Entidades(d, TipoEntidade::Texto, layer))
        r << e->texto;
    return r;
}

// The layer's polylines ('L') and texts ('T') in drawing order.
QString Tipos(Documento& d, const QString& layer)
{
    QString r;
    for (Handle h : d.emOrdem())
        if (const Entidade* e = d.entidade(h); e->layer == layer)
            r += e->tipo == TipoEntidade::Polilinha ? u'L' : e->tipo == TipoEntidade::Texto ? u'T' : u'?';
    return r;
}

QString Tipos(const OrdemDesenho& ordem)
{
    QString r;
    for (const PassoDesenho& p : ordem)
        r += p.tipo == PassoDesenho::Linha ? u'L' : u'T';
    return r;
}

QString ValorAtributo(const Entidade& e, const QString& etiqueta)
{
    for (const ::Atributo& a : e.atributos)
        if (a.etiqueta == etiqueta)
            return a.texto;
    // A missing tag gives a marker that differs from an empty value.
    return QStringLiteral("<ausente>");
}

// The whole sheet of the project: format and grid, the table at (499500, 7500400), the north
// block at (500400, 7500200).
void DesenhaFolha(DesenhoTeste& d, int& avisos)
{
    const std::function<void()> aviso = [&avisos] { ++avisos; };
    InsereFormatoFolha(d.ligacao(), {1, 631, 574}, 1000, Projeto(), aviso);
    // The table waits for a picked point, so the click has to be queued before the call.
    Clica(d, 499500, 7500400);
    ASSERT_TRUE(DesenhaTabelaCoordenadas(d.ligacao(), Projeto().areas.first(), true, 1000, {}));
    SelVerticeFixo dialogo;
    PainelFolhas painel;
    Clica(d, 500400, 7500200);
    ASSERT_TRUE(InsereBlocoNorte(d.ligacao(), Projeto().areas.first(), 1000,
        {dialogo, painel, QStringLiteral("45° W"), 0, DatumSirgas2000, ArquivoWmmPadrao(), aviso}));
    // The panel shows one message while the vertex is picked and is then hidden.
    EXPECT_EQ(painel.eventos,
        (QStringList {QStringLiteral("Aguardando finalizar Seleção no AutoCAD ..."), QStringLiteral("esconde")}));
}

} // namespace

TEST(FolhaCad, SemExpressToolsOsBlocosFicamComAtributos)
{
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    DesenhoTeste d(SaborCad::AutoCAD, false);
    int avisos = 0;
    DesenhaFolha(d, avisos);
    // Without Express Tools, the title block and the north block each warn once.
    EXPECT_EQ(avisos, 2);

    const QList<const Entidade*> formato = Entidades(d.ativo(), TipoEntidade::Insercao, kLayerFormato);
    ASSERT_EQ(formato.size(), 1);
    EXPECT_EQ(formato[0]->nomeBloco, QStringLiteral("A1_GEO"));
    // The format is inserted at the property's centre, at scale 1.
    EXPECT_DOUBLE_EQ(formato[0]->p0.x, 500000);
    EXPECT_DOUBLE_EQ(formato[0]->p0.y, 7500000);
    EXPECT_DOUBLE_EQ(formato[0]->escX, 1);
    EXPECT_EQ(formato[0]->atributos.size(), 74);
    EXPECT_EQ(ValorAtributo(*formato[0], QStringLiteral("$ESCALA")), QStringLiteral("1/1000"));
    EXPECT_EQ(ValorAtributo(*formato[0], QStringLiteral("$PROPRIETARIO_NOME0")), QStringLiteral("JOSÉ DA SILVA"));
    EXPECT_EQ(ValorAtributo(*formato[0], QStringLiteral("$PROFISSÃO_CREA")), QStringLiteral("Profissão:  - Crea: "));
    EXPECT_EQ(ValorAtributo(*formato[0], QStringLiteral("$NOME_AREA_01")), QStringLiteral("Matrícula 1234"));
    // 5 × round(1000 / 100) = 50.
    EXPECT_EQ(ValorAtributo(*formato[0], QStringLiteral("$EE")), QStringLiteral("50"));

    const QStringList grade = Textos(d.ativo(), kLayerMalha);
    // Seven east lines and five north lines, each with two labels.
    EXPECT_EQ(grade.size(), 2 * 7 + 2 * 5);
    EXPECT_TRUE(grade.contains(QStringLiteral("E=500.000m")));
    EXPECT_TRUE(grade.contains(QStringLiteral(" N=7.500.200m")));
    // the three lines each way that meet the property stop 20 m before it, in two pieces
    EXPECT_EQ(Entidades(d.ativo(), TipoEntidade::Polilinha, kLayerMalha).size(), (4 + 3 * 2) + (2 + 3 * 2));

    const QStringList tabela = Textos(d.ativo(), kLayerTabela);
    EXPECT_EQ(tabela.first(), QStringLiteral("POLÍGONO: PERÍMETRO GERAL"));
    // drawn in the layout's order: each side's values, then the line above them
    const DesenhoTabela leiaute = CalculaTabelaCoordenadas(Projeto().areas.first(), true, {499500, 7500400}, 1000, {});
    EXPECT_EQ(Tipos(d.ativo(), kLayerTabela), Tipos(leiaute.ordem));
    QStringList emOrdem;
    PercorreOrdem(
        leiaute.ordem, leiaute.linhas, leiaute.textos, [](const LinhaTabela&) {},
        [&emOrdem](const TextoTabela& t) { emOrdem << t.texto; });
    // The texts in the drawing appear in exactly the layout's order.
    EXPECT_EQ(tabela, emOrdem);
    EXPECT_TRUE(tabela.contains(QStringLiteral("7.500.100,000")));
    EXPECT_EQ(Entidades(d.ativo(), TipoEntidade::Texto, kLayerTabela).first()->altura, 2);

    const QList<const Entidade*> norte = Entidades(d.ativo(), TipoEntidade::Insercao, kLayerNorte);
    ASSERT_EQ(norte.size(), 1);
    EXPECT_EQ(norte[0]->nomeBloco, QStringLiteral("NORTE_TARVO"));
    EXPECT_DOUBLE_EQ(norte[0]->escX, 1.8);
    EXPECT_EQ(ValorAtributo(*norte[0], QStringLiteral("$VERTICE_NORTE")), QStringLiteral("ABC-M-0003"));
    EXPECT_EQ(ValorAtributo(*norte[0], QStringLiteral("$MCENTRAL_NORTE")), QStringLiteral("45°WGr"));
    EXPECT_EQ(ValorAtributo(*norte[0], QStringLiteral("$FATOR_ESCALA_NORTE")), QStringLiteral("0,99960000"));
    EXPECT_EQ(ValorAtributo(*norte[0], QStringLiteral("$DATA_NORTE")), QStringLiteral("14/12/2026"));
    EXPECT_EQ(ValorAtributo(*norte[0], QStringLiteral("$CONVERGENCIA_NORTE")), QStringLiteral("   0°00'00,0000\""));

    const QString arquivo = base.caminho(QStringLiteral("folha.dxf"));
    d.documento().SaveAs(arquivo);
    // For each insertion the script prints its name, layer, attribute count and a few values,
    // including the first sign of the declination, and then the numbers of grid and table texts.
    const std::optional<SaidaEzdxf> lido = LeComEzdxf(
        QStringLiteral("for e in d.modelspace().query('INSERT'):\n"
                       "    a = {x.dxf.tag: x.dxf.text for x in e.attribs}\n"
                       "    print(e.dxf.name, e.dxf.layer, len(a), a.get('$ESCALA'), a.get('$IMOVEL_NOME'),\n"
                       "          a.get('$DECLINACAO_MAG_NORTE', '').strip()[:1], a.get('$MCENTRAL_NORTE'))\n"
                       "print(len(d.modelspace().query('TEXT[layer==\"GRID\"]')),\n"
                       "      len(d.modelspace().query('TEXT[layer==\"TABELA_AREA\"]')))\n"),
        arquivo);
    // A missing DXF reader skips the test instead of failing it.
    if (!lido)
        GTEST_SKIP() << "python3-ezdxf ausente";
    EXPECT_EQ(lido->codigo, 0) << lido->erros.toStdString();
    // None stands for an attribute the block does not carry; the title block's declination field
    // is empty, so a dash appears there as well.
    EXPECT_EQ(lido->linhas,
        (QStringList {QStringLiteral("A1_GEO LAYOUT 74 1/1000 FAZENDA BOA VISTA - 45°WGr"),
            QStringLiteral("NORTE_TARVO INFORMACOES_CARTOGRAFICAS 10 None None - 45°WGr"),
            QStringLiteral("24 %1").arg(tabela.size())}));
}

TEST(FolhaCad, ComExpressToolsOsBlocosSaoExplodidosEmTextos)
{
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    DesenhoTeste d;
    int avisos = 0;
    DesenhaFolha(d, avisos);
    // With Express Tools there are no warnings, and the blocks end up as plain texts carrying the
    // attribute values.
    EXPECT_EQ(avisos, 0);
    QStringList textos, blocos;
    for (Handle h : d.ativo().emOrdem()) {
        const Entidade* e = d.ativo().entidade(h);
        if (e->tipo == TipoEntidade::Texto)
            textos << e->texto;
        if (e->tipo == TipoEntidade::Insercao)
            blocos << e->nomeBloco;
    }
    EXPECT_TRUE(blocos.isEmpty()) << blocos.join(u' ').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("1/1000")));
    EXPECT_TRUE(textos.contains(QStringLiteral("FAZENDA BOA VISTA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("45°WGr")));
}

TEST(FolhaCad, EscalaAbaixoDe100RecusadaSemDesenhar)
{
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    DesenhoTeste d;
    const DadosFolha p = Projeto();
    // Scales below 100 are refused for both the format and the grid before anything is drawn.
    EXPECT_THROW(InsereFormatoFolha(d.ligacao(), {1, 631, 574}, 99, p, {}), Erro);
    EXPECT_THROW(
        DesenhaMalhaCoordenadas(d.ligacao(), PontosDasLinhas(p.areas.first().Linhas), {1, 631, 574}, 50), Erro);
    EXPECT_TRUE(d.ativo().emOrdem().isEmpty());
}

TEST(FolhaCad, SemExpressToolsAvisaAntesDeLerOsFormatos)
{
    PastaBaseTeste base; // no formats.cfg
    DesenhoTeste d(SaborCad::AutoCAD, false);
    int avisos = 0;
    // The warning comes before the formats file is read, so it is counted once even though the
    // call then throws.
    EXPECT_THROW(InsereFormatoFolha(d.ligacao(), {1, 631, 574}, 1000, Projeto(), [&avisos] { ++avisos; }), ErroArquivo);
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(d.ativo().emOrdem().isEmpty());
}

TEST(FolhaCad, FormatosCfgAusenteOuSemPasta)
{
    PastaBaseTeste base;
    // The call throws with no file, with a file holding only a line break, and after installation,
    // which keeps that file.
    EXPECT_THROW(ArquivoFormatoFolha(1), ErroArquivo);
    QFile f(base.caminho(QStringLiteral("formatos.cfg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\r\n");
    f.close();
    EXPECT_THROW(ArquivoFormatoFolha(1), ErroArquivo);
    ASSERT_TRUE(base.instala()); // the user's file is kept
    EXPECT_THROW(ArquivoFormatoFolha(1), ErroArquivo);
}

TEST(FolhaCad, TabelaComEscolhaCanceladaNaoDesenhaEEncerraOProgresso)
{
    DesenhoTeste d;
    // The table's point pick is cancelled; the progress is still started and finished.
    d.cad.estado.enfileira({EntradaFila::Tipo::Cancela, {}, {}, {}});
    ProgressoTeste progresso;
    EXPECT_FALSE(DesenhaTabelaCoordenadas(d.ligacao(), Projeto().areas.first(), true, 1000, {}, &progresso));
    EXPECT_TRUE(d.ativo().emOrdem().isEmpty());
    EXPECT_EQ(progresso.eventos,
        (QStringList {QStringLiteral("inicia 0 4 Desenhando Tabela da Área..."), QStringLiteral("termina")}));
}

TEST(FolhaCad, LarguraTextoMedeOTextoEApagaO)
{
    DesenhoTeste d;
    // The text is created, measured and erased, so the drawing stays empty.
    const double curto = LarguraTexto(d.documento(), QStringLiteral("E=1m"), 2.5);
    const double longo = LarguraTexto(d.documento(), QStringLiteral(" E=500.000m "), 2.5);
    EXPECT_GT(curto, 0);
    EXPECT_GT(longo, 2 * curto);
    EXPECT_TRUE(d.ativo().emOrdem().isEmpty());
}

TEST(FolhaCad, BlocoDoNorteAusenteAvisaAntesDeEscolher)
{
    PastaBaseTeste base; // nothing installed
    DesenhoTeste d;
    SelVerticeFixo dialogo;
    PainelFolhas painel;
    // The missing block is reported before the panel is shown or any vertex is chosen.
    EXPECT_THROW(InsereBlocoNorte(d.ligacao(), Projeto().areas.first(), 1000,
                     {dialogo, painel, QStringLiteral("45° W"), 0, DatumSirgas2000, ArquivoWmmPadrao(), {}}),
        ErroArquivo);
    EXPECT_TRUE(painel.eventos.isEmpty());
    EXPECT_TRUE(d.ativo().emOrdem().isEmpty());
}

TEST(FolhaCad, BlocoDoNorteSemCadSoDizQueNaoHaCad)
{
    PastaBaseTeste base; // nothing installed either
    CadFalso semCad(QStringList {});
    tAcadParams params;
    AvisosTeste avisos;
    SelVerticeFixo dialogo;
    PainelFolhas painel;
    // With no CAD found there is one "não encontrado" warning and false is returned, not an
    // exception.
    EXPECT_FALSE(InsereBlocoNorte({params, semCad, avisos}, Projeto().areas.first(), 1000,
        {dialogo, painel, QStringLiteral("45° W"), 0, DatumSirgas2000, ArquivoWmmPadrao(), {}}));
    EXPECT_EQ(avisos.eventos, QStringList {QStringLiteral("não encontrado")});
    EXPECT_TRUE(painel.eventos.isEmpty());
}

TEST(FolhaCad, MalhaSozinhaNumaMarcaDeDesfazerComOLayerAtivoDeVolta)
{
    DesenhoTeste d;
    const DadosFolha p = Projeto();
    // The grid is drawn alone, without the format.
    DesenhaMalhaCoordenadas(d.ligacao(), PontosDasLinhas(p.areas.first().Linhas), {3, 210, 214}, 1000);
    // A3 at 1:1000: 210 × 214 m around the centre, three lines each way every 100 m
    EXPECT_EQ(Textos(d.ativo(), kLayerMalha).size(), 2 * 3 + 2 * 3);
    // On A2 (384 × 400 m) the lines reach past the property: each line's pieces, then its labels.
    DesenhoTeste a2;
    const PontosPlanos perimetro = PontosDasLinhas(p.areas.first().Linhas);
    DesenhaMalhaCoordenadas(a2.ligacao(), perimetro, {2, 384, 400}, 1000);
    // The width function only moves the labels; it does not change the order of lines and texts.
    const MalhaCoordenadas m = CalculaMalha(perimetro, 384, 400, 1000, [](const QString&, double) { return 10.0; });
    EXPECT_EQ(Tipos(a2.ativo(), kLayerMalha), Tipos(m.ordem));
    EXPECT_TRUE(Tipos(m.ordem).startsWith(QStringLiteral("LLTTLLTT"))) << Tipos(m.ordem).toStdString();
    // The active layer is back to "0" after drawing.
    EXPECT_EQ(d.documento().ActiveLayer().Name(), QStringLiteral("0"));
    // One Undo removes the whole grid.
    EXPECT_TRUE(d.documento().Undo());
    EXPECT_TRUE(d.ativo().emOrdem().isEmpty());
}

#include "common/erros.h"
#include "prancheta/dxf/escrita_dxf.h"
#include "prancheta/dxf/leitura_dxf.h"
#include "prancheta/engine/documento.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kScripts = QStringLiteral(PRANCHETA_TESTE_SCRIPTS);

bool TemEzdxf()
{
    static const bool tem = [] {
        QProcess p;
        p.start(kPython, {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
        return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }();
    return tem;
}

QByteArray Python(const QStringList& argumentos)
{
    QProcess p;
    p.start(kPython, argumentos);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

QByteArray Resumo(const QString& arquivo)
{
    return Python({kScripts + QStringLiteral("/resumo.py"), arquivo});
}

Entidade Nova(TipoEntidade tipo, const QString& layer = QStringLiteral("Ponto"))
{
    Entidade e;
    e.tipo = tipo;
    e.layer = layer;
    return e;
}

// One entity of each modelled kind, with accents and extended data.
Documento DesenhoCompleto()
{
    Documento d;
    d.adicionaLayer(QStringLiteral("Ponto")).cor = 1;
    d.adicionaLayer(QStringLiteral("Divisa-Área")).tipoLinha = QStringLiteral("Continuous");
    d.registraAplicacao(QStringLiteral("PT$E1$P2"));
    Bloco b;
    b.nome = QStringLiteral("VERTICE_TIPO_M");
    Entidade circulo = Nova(TipoEntidade::Circulo, QStringLiteral("0"));
    circulo.raio = 1;
    Entidade def = Nova(TipoEntidade::DefAtributo, QStringLiteral("0"));
    def.etiqueta = QStringLiteral("NOME");
    def.prompt = QStringLiteral("Nome do vértice");
    def.altura = 0.8;
    b.entidades = {circulo, def};
    d.defineBloco(b);

    Entidade p = Nova(TipoEntidade::Ponto);
    p.p0 = {500000.1235, 7500000.5, 812.3};
    p.xdata.define({QStringLiteral("PT$E1$P2"),
        {{1000, QStringLiteral("812.3000")}, {1000, QStringLiteral("Marco São João ç")}, {1070, 7}, {1040, 2.5},
            {1010, QVariantList {1.0, 2.0, 3.0}}}});
    d.adiciona(p);
    Entidade l = Nova(TipoEntidade::Linha);
    l.p1 = {10, 20, 0};
    l.cor = 3;
    l.espessura = 35;
    d.adiciona(l);
    Entidade pl = Nova(TipoEntidade::Polilinha, QStringLiteral("Divisa-Área"));
    pl.coordenadas = {0, 0, 10, 0, 10, 10};
    pl.curvaturas = {0, 0.5, 0};
    pl.fechada = true;
    const Handle hpl = d.adiciona(pl);
    d.grupos.append({d.novoHandle(), QStringLiteral("DIVISAS"), QStringLiteral("Divisas do imóvel"), {hpl}});
    Entidade t = Nova(TipoEntidade::Texto);
    t.texto = QStringLiteral("Vértice ç € 世");
    t.p0 = {1, 2, 0};
    t.p1 = {1, 2, 0};
    t.alinhH = 1;
    t.alinhV = 2;
    t.rotacao = 0.5;
    t.altura = 2.5;
    d.adiciona(t);
    Entidade m = Nova(TipoEntidade::TextoM);
    m.texto = QStringLiteral("Memorial descritivo ").repeated(30) + QStringLiteral("世界 ação");
    m.largura = 80;
    m.pontoFixacao = 5;
    d.adiciona(m);
    Entidade i = Nova(TipoEntidade::Insercao);
    i.nomeBloco = QStringLiteral("VERTICE_TIPO_M");
    i.p0 = {500000, 7500000, 0};
    i.escX = i.escY = i.escZ = 2;
    i.rotacao = 0.25;
    Atributo a;
    a.etiqueta = QStringLiteral("NOME");
    a.texto = QStringLiteral("ABC-M-0001");
    Atributo oculto = a;
    oculto.etiqueta = QStringLiteral("COTA");
    oculto.visivel = false;
    i.atributos = {a, oculto};
    d.adiciona(i);
    Entidade h = Nova(TipoEntidade::Hachura);
    h.coordenadas = {0, 0, 4, 0, 4, 4};
    h.fechada = true;
    h.cor = 2;
    d.adiciona(h);
    Entidade img = Nova(TipoEntidade::Imagem);
    img.arquivoImagem = QStringLiteral("/tmp/foto.png");
    img.pixelsU = 640;
    img.pixelsV = 480;
    d.adiciona(img);
    Entidade arco = Nova(TipoEntidade::Arco);
    arco.raio = 3;
    arco.anguloInicial = 0.25;
    arco.anguloFinal = 2.5;
    d.adiciona(arco);
    return d;
}

// Fields the writer owns and a reader cannot bring back as they were in memory.
Entidade Normaliza(Entidade e)
{
    e.ordem = 0;
    if (e.tipo == TipoEntidade::Imagem)
        e.extras.clear();
    for (Atributo& a : e.atributos)
        a.extras.clear();
    return e;
}

} // namespace

TEST(Dxf, CadaTipoVoltaComHandlesAcentosEDadosEstendidos)
{
    const Documento original = DesenhoCompleto();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("completo.dxf"));
    GravaDxf(original, arquivo);
    const auto lido = LeDxf(arquivo);
    ASSERT_EQ(lido->emOrdem(), original.emOrdem());
    for (Handle h : original.emOrdem())
        EXPECT_EQ(Normaliza(*lido->entidade(h)), Normaliza(*original.entidade(h))) << TextoHandle(h).toStdString();
    EXPECT_EQ(lido->layer(QStringLiteral("divisa-área"))->nome, QStringLiteral("Divisa-Área"));
    ASSERT_NE(lido->bloco(QStringLiteral("VERTICE_TIPO_M")), nullptr);
    EXPECT_EQ(lido->bloco(QStringLiteral("VERTICE_TIPO_M"))->entidades.size(), 2);
    EXPECT_GE(lido->semente(), original.semente());
    // what was read, saved again, reads back the same
    const auto denovo = LeDxfDados(DxfParaBytes(*lido), arquivo);
    for (Handle h : original.emOrdem())
        EXPECT_EQ(Normaliza(*denovo->entidade(h)), Normaliza(*lido->entidade(h)));
}

TEST(Dxf, SegundoLeitorLeONossoArquivo)
{
    if (!TemEzdxf())
        GTEST_SKIP() << "python3-ezdxf ausente";
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("nosso.dxf"));
    GravaDxf(DesenhoCompleto(), arquivo);
    const QString r = QString::fromUtf8(Resumo(arquivo));
    for (const char* esperado : {"\"tipo\": \"POINT\"", "\"tipo\": \"LWPOLYLINE\"", "\"tipo\": \"MTEXT\"",
             "\"tipo\": \"HATCH\"", "\"tipo\": \"IMAGE\"", "\"tipo\": \"ARC\"", "Vértice ç € 世", "世界 ação",
             "\"NOME\": [\"ABC-M-0001\", false]", "\"COTA\": [\"ABC-M-0001\", true]", "[1000, \"Marco São João ç\"]",
             "[1010, [1.0, 2.0, 3.0]]", "divisa-área", "\"VERTICE_TIPO_M\": [\"ATTDEF:NOME\", \"CIRCLE:\"]",
             "\"grupos\": {\"DIVISAS\": [\""})
        EXPECT_TRUE(r.contains(QString::fromUtf8(esperado))) << esperado << "\n" << r.toStdString();
}

TEST(Dxf, DesenhoDoSegundoLeitorAbreEGravaSemPerdas)
{
    if (!TemEzdxf())
        GTEST_SKIP() << "python3-ezdxf ausente";
    for (const char* versao : {"R2000", "R2018"}) {
        QTemporaryDir dir;
        const QString deles = dir.filePath(QStringLiteral("deles.dxf"));
        const QString nosso = dir.filePath(QStringLiteral("nosso.dxf"));
        Python({kScripts + QStringLiteral("/gera_desenho.py"), deles, QString::fromLatin1(versao)});
        auto d = LeDxf(deles);
        GravaDxf(*d, nosso);
        EXPECT_EQ(QString::fromUtf8(Resumo(nosso)), QString::fromUtf8(Resumo(deles))) << versao;
        // a group made here joins the drawing's own group dictionary
        d->grupos.append({d->novoHandle(), QStringLiteral("NOVO"), {}, {d->emOrdem().first()}});
        GravaDxf(*d, nosso);
        EXPECT_TRUE(Resumo(nosso).contains("\"grupos\": {\"NOVO\": [\"")) << versao;
        // the old-style polyline is a lightweight one in the engine, the 3D one stays raw
        int leves = 0, brutas = 0;
        for (Handle h : d->emOrdem()) {
            leves += d->entidade(h)->tipo == TipoEntidade::Polilinha;
            brutas += d->entidade(h)->tipo == TipoEntidade::Bruta;
        }
        EXPECT_EQ(leves, 2) << versao;
        EXPECT_GE(brutas, 3) << versao; // 3D polyline, spline, pattern hatch
    }
}

TEST(Dxf, ArquivoAntigoSemHandlesEEscapes)
{
    const auto d = LeDxf(QStringLiteral(KELDARA_FIXTURES "/prancheta/r12_sem_handles.dxf"));
    const QVector<Handle> hs = d->emOrdem();
    ASSERT_EQ(hs.size(), 3);
    EXPECT_NE(hs[0], hs[1]);
    const Entidade& pl = *d->entidade(hs[1]);
    EXPECT_EQ(pl.tipo, TipoEntidade::Polilinha);
    EXPECT_TRUE(pl.fechada);
    EXPECT_EQ(pl.coordenadas, (QVector<double> {0, 0, 5, 0, 5, 5}));
    EXPECT_EQ(pl.curvaturas, (QVector<double> {0, 0.5, 0}));
    EXPECT_EQ(d->entidade(hs[2])->texto, QStringLiteral("Olá 世"));
    EXPECT_NE(d->aplicacao(QStringLiteral("PT1")), nullptr);
    EXPECT_EQ(d->leXData(hs[0], QStringLiteral("PT1")).valores.value(1).toString(), QStringLiteral("100.0000"));
}

TEST(Dxf, ArquivosRecusadosComMensagemClara)
{
    try {
        LeDxf(QStringLiteral(KELDARA_FIXTURES "/prancheta/codigo_invalido.dxf"));
        FAIL();
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(e.linha(), 9);
        EXPECT_TRUE(e.arquivo().endsWith(QStringLiteral("codigo_invalido.dxf")));
    }
    try {
        LeDxf(QStringLiteral(KELDARA_FIXTURES "/prancheta/desenho.dwg"));
        FAIL();
    } catch (const ErroArquivo& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("DWG"))) << e.mensagem().toStdString();
    }
    EXPECT_THROW(LeDxfDados("  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n 10\n", QStringLiteral("x.dxf")), ErroArquivo);
    EXPECT_THROW(LeDxf(QStringLiteral("/nao/existe.dxf")), ErroArquivo);
}

TEST(Dxf, GravacaoInterrompidaPreservaOArquivoAntigo)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("projeto.dxf"));
    GravaDxf(DesenhoCompleto(), arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();

    const pid_t filho = fork();
    if (filho == 0) {
        Documento grande;
        for (int i = 0; i < 100000; ++i) {
            Entidade p;
            p.p0 = {double(i), double(i), 0};
            grande.adiciona(p);
        }
        for (int k = 0; k < 100; ++k)
            GravaDxf(grande, arquivo);
        _exit(0);
    }
    // kill the writer once its temporary file is there
    for (int i = 0; i < 3000; ++i) {
        if (QDir(dir.path()).entryList(QDir::Files).size() > 1)
            break;
        QThread::msleep(2);
    }
    kill(filho, SIGKILL);
    int estado = 0;
    waitpid(filho, &estado, 0);
    QFile depois(arquivo);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    const QByteArray lido = depois.readAll();
    // either the old file or a whole new one, never a partial write
    EXPECT_TRUE(lido == antes || lido.endsWith("EOF\r\n"));
    EXPECT_NO_THROW(LeDxfDados(lido, arquivo));
}

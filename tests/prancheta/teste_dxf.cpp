/*
 * Tests the DXF reader and writer. Drawings built in memory are written, read back and compared
 * entity by entity, and files made by the ezdxf Python library through helper scripts are opened
 * and saved again, with resumo.py comparing what that second reader sees in each file. DXF text
 * written by hand exercises handles and $HANDSEED, header defaults, encodings, extended data,
 * owners and clear refusals, and several tests check that a failed or killed save leaves the old
 * file whole. DxfParaBytes serves as the reference output: reading a written file and writing it
 * again must give the same bytes. Tests that need python3 with ezdxf skip when the import fails.
 */
#include "common/erros.h"
#include "prancheta/dxf/escrita_dxf.h"
#include "prancheta/dxf/leitura_dxf.h"
#include "prancheta/engine/documento.h"
#include "tests/arquivos_teste.h"
#include "tests/disco_cheio.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kScripts = QStringLiteral(PRANCHETA_TESTE_SCRIPTS);

bool TemEzdxf()
{
    // The static lambda probes the import once per process, waiting at most 20 s; a timeout, a
    // crash or a nonzero exit all count as absent.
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
    // resumo.py prints a text summary of a file; the tests search it for JSON-like fragments or
    // compare whole summaries.
    return Python({kScripts + QStringLiteral("/resumo.py"), arquivo});
}

QByteArray Bytes(const QString& arquivo)
{
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    return f.readAll();
}

// A drawing of points: `semente` for $HANDSEED (none when null), one POINT per handle (empty: none).
QByteArray DxfDePontos(const QByteArray& semente, const QList<QByteArray>& handles)
{
    // Writes a minimal file: a HEADER with $ACADVER AC1015 and maybe $HANDSEED, then one POINT at
    // (1,2,0) on layer 0 per handle. For example, DxfDePontos("20", {"A", ""}) writes two points,
    // the second with no group 5.
    QByteArray t = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n";
    // Null and empty differ here: QByteArray() leaves $HANDSEED out, while a non-null empty array
    // would write it with an empty value.
    if (!semente.isNull())
        t += "9\n$HANDSEED\n5\n" + semente + "\n";
    t += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    for (const QByteArray& h : handles) {
        t += "0\nPOINT\n";
        if (!h.isEmpty())
            t += "5\n" + h + "\n";
        t += "8\n0\n10\n1.0\n20\n2.0\n30\n0.0\n";
    }
    return t + "0\nENDSEC\n0\nEOF\n";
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
    // This application name is the one the point's extended data below is filed under.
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
    // The groups cover a plain string, an accented string, an integer (1070), a real (1040) and a
    // 1010 point held as a list of three doubles.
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
    // The group's own handle comes from novoHandle(), so it cannot clash with the entities'
    // handles; its only member is the polyline.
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
    // The text is over 600 characters, mixing ASCII with CJK and accented letters at the end.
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
    // The copy differs only in its tag and visibility; the summary check expects COTA with the
    // same text and the opposite flag to NOME.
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
    // Only the path is stored, so the image file does not need to exist.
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
    // Drawing order is checked separately through emOrdem(), so the per-entity ordem is zeroed on
    // both sides before comparing.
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
    // The same handles in the same order show that the handles written were read back rather than
    // handed out again.
    ASSERT_EQ(lido->emOrdem(), original.emOrdem());
    for (Handle h : original.emOrdem())
        EXPECT_EQ(Normaliza(*lido->entidade(h)), Normaliza(*original.entidade(h))) << TextoHandle(h).toStdString();
    // Looking a layer up by a lower-case name still finds it, and it keeps the case it was created
    // with.
    EXPECT_EQ(lido->layer(QStringLiteral("divisa-área"))->nome, QStringLiteral("Divisa-Área"));
    ASSERT_NE(lido->bloco(QStringLiteral("VERTICE_TIPO_M")), nullptr);
    EXPECT_EQ(lido->bloco(QStringLiteral("VERTICE_TIPO_M"))->entidades.size(), 2);
    // The read seed may be higher but never lower, so handles given out later cannot clash with
    // ones already in the file.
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
             "\"NOME\": [\"ABC-M-0001\", false, \"", "\"COTA\": [\"ABC-M-0001\", true, \"",
             "[1000, \"Marco São João ç\"]", "[1010, [1.0, 2.0, 3.0]]", "divisa-área",
             "\"VERTICE_TIPO_M\": [\"ATTDEF:NOME\", \"CIRCLE:\"]", "\"grupos\": {\"DIVISAS\": [\""})
        EXPECT_TRUE(r.contains(QString::fromUtf8(esperado))) << esperado << "\n" << r.toStdString();
}

TEST(Dxf, DesenhoDoSegundoLeitorAbreEGravaSemPerdas)
{
    if (!TemEzdxf())
        GTEST_SKIP() << "python3-ezdxf ausente";
    // The script writes the same kind of drawing in two file versions, and each is read and saved
    // by this program.
    for (const char* versao : {"R2000", "R2018"}) {
        QTemporaryDir dir;
        const QString deles = dir.filePath(QStringLiteral("deles.dxf"));
        const QString nosso = dir.filePath(QStringLiteral("nosso.dxf"));
        Python({kScripts + QStringLiteral("/gera_desenho.py"), deles, QString::fromLatin1(versao)});
        auto d = LeDxf(deles);
        GravaDxf(*d, nosso);
        // Our save of their file, summarised by their reader, must match the summary of the file
        // they wrote.
        EXPECT_EQ(QString::fromUtf8(Resumo(nosso)), QString::fromUtf8(Resumo(deles))) << versao;
        // a group made here joins the drawing's own group dictionary
        d->grupos.append({d->novoHandle(), QStringLiteral("NOVO"), {}, {d->emOrdem().first()}});
        GravaDxf(*d, nosso);
        EXPECT_TRUE(Resumo(nosso).contains("\"grupos\": {\"NOVO\": [\"")) << versao;
        // the old-style 2D polyline is modelled as a polyline that keeps its form, the 3D one stays raw
        int leves = 0, antigas = 0, brutas = 0;
        for (Handle h : d->emOrdem()) {
            const Entidade& e = *d->entidade(h);
            leves += e.tipo == TipoEntidade::Polilinha && !e.polilinhaAntiga;
            antigas += e.tipo == TipoEntidade::Polilinha && e.polilinhaAntiga;
            brutas += e.tipo == TipoEntidade::Bruta;
        }
        EXPECT_EQ(leves, 1) << versao;
        EXPECT_EQ(antigas, 1) << versao;
        EXPECT_GE(brutas, 3) << versao; // 3D polyline, spline, pattern hatch
    }
}

TEST(Dxf, ArquivoAntigoSemHandlesEEscapes)
{
    // The fixture's entities carry no handles, so different handles here mean the reader gave each
    // one its own.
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
    // valores.value(1) is the second value of the PT1 record, which should be the string
    // "100.0000".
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
    // The text stops right after group code 10, with no value, ENDSEC or EOF, and that must be
    // refused instead of read as a partial drawing.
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

    // The child saves a 100000-point drawing 100 times, so a write is almost always under way when
    // it is killed. It leaves with _exit so that nothing the parent set up at exit runs in the
    // child.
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
    // Whichever version survived must also parse.
    EXPECT_NO_THROW(LeDxfDados(lido, arquivo));
}

// Header variables the program reads from every drawing it opens.
const char* const kVariaveisLidas[] = {"OSMODE", "LTSCALE", "LWDISPLAY", "TILEMODE", "CLAYER", "CECOLOR", "TEXTSTYLE",
    "INSBASE", "EXTMIN", "EXTMAX", "VIEWCTR", "VIEWSIZE", "VSMAX", "VSMIN"};

TEST(Dxf, DesenhosDeOutrosProgramasAbremEmTodasAsVersoes)
{
    if (!TemEzdxf())
        GTEST_SKIP() << "python3-ezdxf ausente";
    QTemporaryDir dir;
    // Each output line is a file path, maybe followed by " sem-handles"; the path is the first
    // field.
    const QStringList linhas = QString::fromUtf8(Python({kScripts + QStringLiteral("/gera_versoes.py"), dir.path()}))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 15);
    // One resumo.py run covers all files: for each file read, its own path and then our saved
    // copy, with the flag before each of the two when needed.
    QStringList argumentos {kScripts + QStringLiteral("/resumo.py")}, lidos;
    for (const QString& linha : linhas) {
        SCOPED_TRACE(linha.toStdString());
        const QString deles = linha.section(QLatin1Char(' '), 0, 0);
        std::unique_ptr<Documento> d;
        try {
            d = LeDxf(deles);
        } catch (const Erro& e) {
            ADD_FAILURE() << e.mensagem().toStdString();
            continue;
        }
        for (const char* nome : kVariaveisLidas)
            EXPECT_NO_THROW(d->variavel(QString::fromLatin1(nome))) << nome;
        const QString nosso = deles + QStringLiteral(".nosso.dxf");
        GravaDxf(*d, nosso);
        // saved again, nothing changes: the handles read are kept and none is given out again
        EXPECT_EQ(DxfParaBytes(*LeDxf(nosso)), Bytes(nosso));
        // a file without handles gets them from each reader: only the rest compares
        for (const QString& arquivo : {deles, nosso}) {
            if (linha.endsWith(QLatin1String(" sem-handles")))
                argumentos << QStringLiteral("--sem-handles");
            argumentos << arquivo;
        }
        lidos << deles;
    }
    // every entity, with its handles and those of its parts, as the second reader sees them
    const QList<QByteArray> resumos = Python(argumentos).split('\n');
    ASSERT_GE(resumos.size(), 2 * lidos.size());
    for (qsizetype i = 0; i < lidos.size(); ++i)
        EXPECT_EQ(QString::fromUtf8(resumos[2 * i + 1]), QString::fromUtf8(resumos[2 * i])) << lidos[i].toStdString();
}

TEST(Dxf, VariaveisQueOProgramaLeTemValorPadrao)
{
    // soEntidades has no HEADER at all. semValor names $OSMODE and $LTSCALE, but the next line
    // after each is another 9 group, so neither carries a value.
    const QByteArray soEntidades = "0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n0\n10\n1\n20\n2\n0\nENDSEC\n0\nEOF\n";
    QByteArray semValor = DxfDePontos("20", {"A"});
    semValor.replace("9\n$HANDSEED", "9\n$OSMODE\n9\n$LTSCALE\n9\n$HANDSEED");
    std::vector<std::unique_ptr<Documento>> desenhos;
    // A new empty Documento is checked too, so four drawings must all give OSMODE 0 and LTSCALE 1.
    desenhos.push_back(std::make_unique<Documento>());
    for (const QByteArray& dados : {soEntidades, DxfDePontos("20", {"A"}), semValor})
        desenhos.push_back(LeDxfDados(dados, QStringLiteral("p.dxf")));
    for (const auto& d : desenhos) {
        for (const char* nome : kVariaveisLidas)
            EXPECT_NO_THROW(d->variavel(QString::fromLatin1(nome))) << nome;
        EXPECT_EQ(d->variavel(QStringLiteral("OSMODE")).toInt(), 0);
        EXPECT_EQ(d->variavel(QStringLiteral("LTSCALE")).toDouble(), 1.0);
        d->defineVariavel(QStringLiteral("OSMODE"), 8);
        // The writer puts out the variable with group code 70, right-aligned in three columns, and
        // CRLF line ends.
        EXPECT_TRUE(DxfParaBytes(*d).contains("$OSMODE\r\n 70\r\n8\r\n"));
    }
}

TEST(Dxf, PolilinhaAntigaEditadaGuardaSeusHandlesEGanhaNovos)
{
    if (!TemEzdxf())
        GTEST_SKIP() << "python3-ezdxf ausente";
    QTemporaryDir dir;
    const QString deles = dir.filePath(QStringLiteral("deles.dxf"));
    const QString nosso = dir.filePath(QStringLiteral("nosso.dxf"));
    Python({kScripts + QStringLiteral("/gera_desenho.py"), deles, QStringLiteral("R2000")});
    auto d = LeDxf(deles);
    Handle hpl = 0;
    // The old-style POLYLINE modelled as Polilinha is the one looked for; the generated drawing
    // also holds a 3D POLYLINE that stays raw.
    for (Handle h : d->emOrdem())
        if (d->entidade(h)->nomeDxf() == QLatin1String("POLYLINE") && d->entidade(h)->tipo == TipoEntidade::Polilinha)
            hpl = h;
    ASSERT_NE(hpl, 0u);
    const Entidade antes = *d->entidade(hpl);
    EXPECT_EQ(antes.nomeObjeto(), QStringLiteral("AcDb2dPolyline"));
    EXPECT_EQ(antes.elevacao, 812.5);
    ASSERT_EQ(antes.handlesVertices.size(), 4);
    // Adding vertex (5,15) grows 4 vertex handles to 5. The first four are kept, and the new one
    // is at least semente() - 1, so it came from the seed as the latest handle given out.
    d->altera(hpl, [](Entidade& e) { e.coordenadas << 5 << 15; });
    const Entidade depois = *d->entidade(hpl);
    ASSERT_EQ(depois.handlesVertices.size(), 5);
    EXPECT_EQ(depois.handlesVertices.mid(0, 4), antes.handlesVertices);
    EXPECT_GE(depois.handlesVertices[4], d->semente() - 1);
    GravaDxf(*d, nosso);
    const QString r = QString::fromUtf8(Resumo(nosso));
    QStringList vertices;
    for (Handle h : depois.handlesVertices)
        vertices << QLatin1Char('"') + TextoHandle(h) + QLatin1Char('"');
    EXPECT_TRUE(r.contains(QStringLiteral("\"vertices\": [%1]").arg(vertices.join(QStringLiteral(", ")))))
        << r.toStdString();
    // The handle of the end record, handleFim, is kept as it was read.
    EXPECT_TRUE(r.contains(QStringLiteral("\"fim\": \"%1\"").arg(TextoHandle(antes.handleFim)))) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("\"elevacao\": 812.5"))) << r.toStdString();
    // the file read back is the same drawing, and written again is the same file
    const auto denovo = LeDxf(nosso);
    EXPECT_EQ(*denovo->entidade(hpl), depois);
    EXPECT_EQ(DxfParaBytes(*denovo), Bytes(nosso));
}

TEST(Dxf, HandlesNaoDaoAVoltaNemSeRepetem)
{
    // $HANDSEED 0 or missing, handles out of order, entities without handles: every one kept
    for (const QByteArray& semente : {QByteArray("0"), QByteArray(), QByteArray("2"), QByteArray("FFFFFF")}) {
        SCOPED_TRACE(semente.toStdString());
        auto d = LeDxfDados(DxfDePontos(semente, {"A", "", "FFFFFFFF", "", "3"}), QStringLiteral("p.dxf"));
        ASSERT_EQ(d->quantidade(), 5);
        for (int i = 0; i < 3; ++i)
            d->adiciona(Entidade {});
        const auto lido = LeDxfDados(DxfParaBytes(*d), QStringLiteral("p.dxf"));
        EXPECT_EQ(lido->quantidade(), 8);
        EXPECT_EQ(lido->emOrdem(), d->emOrdem());
    }
    // a handle at the limit leaves no room for new ones
    for (const auto& [semente, handles] : std::initializer_list<std::pair<QByteArray, QList<QByteArray>>> {
             {"0", {"1", "FFFFFFFFFFFFFFFF"}}, {"FFFFFFFFFFFFFFFF", {"1", "2"}}}) {
        try {
            LeDxfDados(DxfDePontos(semente, handles), QStringLiteral("cheio.dxf"));
            ADD_FAILURE() << "aceito: " << semente.toStdString();
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.arquivo(), QStringLiteral("cheio.dxf"));
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("handles"))) << e.mensagem().toStdString();
        }
    }
    // the last free handles are given, then a clear refusal, never a handle in use
    auto d = LeDxfDados(DxfDePontos("0", {"FFFFFFFFFFFFFF00", "1"}), QStringLiteral("quase.dxf"));
    int novas = 0;
    Handle menor = kHandleLimite;
    try {
        for (; novas < 256; ++novas)
            menor = std::min(menor, d->adiciona(Entidade {}));
    } catch (const Erro&) {
    }
    EXPECT_GT(menor, 0xFFFFFFFFFFFFFF00u);
    EXPECT_GT(novas, 200);
    EXPECT_LT(novas, 255);
    EXPECT_EQ(d->quantidade(), 2 + novas);
}

TEST(Dxf, DadosEstendidosSemAplicacaoNomeiamArquivoELinha)
{
    try {
        LeDxfDados("0\nSECTION\n2\nENTITIES\n0\nPOINT\n5\n1F\n8\n0\n10\n1\n20\n2\n1001\n\n1000\nx\n0\nENDSEC\n0\nEOF\n",
            QStringLiteral("xdata.dxf"));
        ADD_FAILURE() << "aceito";
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(e.arquivo(), QStringLiteral("xdata.dxf"));
        EXPECT_EQ(e.linha(), 15);
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("1001"))) << e.mensagem().toStdString();
    }
}

TEST(Dxf, GravacaoRecusadaPeloSistemaDizOMotivo)
{
    // a write refused by the system (here: past the process's file size limit) gives its reason
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("grande.dxf"));
    // The first small save is made before the limit is lowered, so it succeeds and gives the old
    // content to compare against.
    GravaDxf(Documento(), arquivo);
    const QByteArray antes = Bytes(arquivo);
    Documento grande;
    for (int i = 0; i < 2000; ++i)
        grande.adiciona(Entidade {});
    // The soft RLIMIT_FSIZE is dropped to 64 KiB, and SIGXFSZ is ignored so that going past it
    // fails the write with EFBIG instead of killing the process. Both are restored before the
    // checks so later tests are not limited.
    rlimit limite {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limite), 0);
    const auto sinal = signal(SIGXFSZ, SIG_IGN);
    rlimit pequeno = limite;
    pequeno.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &pequeno), 0);
    QString mensagem;
    try {
        GravaDxf(grande, arquivo);
    } catch (const ErroArquivo& e) {
        mensagem = e.mensagem();
    }
    setrlimit(RLIMIT_FSIZE, &limite);
    signal(SIGXFSZ, sinal);
    EXPECT_TRUE(mensagem.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << mensagem.toStdString();
    EXPECT_EQ(Bytes(arquivo), antes);
}

TEST(Dxf, DesenhoPequenoSemEspacoMantemOAntigo)
{
    // smaller than the write buffer: the failure only shows when the last bytes are flushed
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("pequeno.dxf"));
    const QByteArray antes = QByteArray("0\r\nEOF\r\n");
    GravaBytesArquivo(arquivo, antes);
    QString mensagem;
    {
        // The limit object lives only in this block, so it is gone before Bytes reads the file
        // back.
        const LimiteGravacao limite(antes.size());
        try {
            GravaDxf(Documento(), arquivo);
        } catch (const ErroArquivo& e) {
            mensagem = e.mensagem();
        }
    }
    EXPECT_TRUE(mensagem.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << mensagem.toStdString();
    EXPECT_EQ(Bytes(arquivo), antes);
}

TEST(Dxf, ValoresRepetidosDeUmRegistroAoOutroLidosCadaUmPeloSeuCodigo)
{
    // Records that repeat the bytes of the one before at the same places (a layer, extended data),
    // then the same bytes under another code, in a Windows-1252 file and in a UTF-8 one.
    struct Caso {
        const char* versao;
        QByteArray layer, texto;
    } casos[] = {{"AC1015",
                     "\xC7"
                     "erca",
                     "Marco \\U+4E16"},
        {"AC1021",
            "\xC3\x87"
            "erca",
            "Marco \xE4\xB8\x96"}};
    for (const Caso& c : casos) {
        QByteArray dxf = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n" + QByteArray(c.versao)
            + "\n0\nENDSEC\n"
              "0\nSECTION\n2\nENTITIES\n";
        // Adds a POINT on the case's layer with ACAD extended data made of the two given groups.
        const auto ponto = [&](const char* handle, const QByteArray& a, const QByteArray& b) {
            dxf += "0\nPOINT\n5\n" + QByteArray(handle) + "\n8\n" + c.layer + "\n10\n1\n20\n2\n1001\nACAD\n" + a + b;
        };
        // A1 and A2 are the same bytes. A3 changes the text and puts "12" under 1070, so it must
        // read as the integer 12 where the others read the string "12".
        ponto("A1", "1000\n" + c.texto + "\n", "1000\n12\n");
        ponto("A2", "1000\n" + c.texto + "\n", "1000\n12\n");
        ponto("A3", "1000\n" + c.texto + "x\n", "1070\n12\n");
        dxf += "0\nENDSEC\n0\nEOF\n";
        const auto d = LeDxfDados(dxf, QStringLiteral("repetidos.dxf"));
        for (const char* h : {"A1", "A2", "A3"}) {
            const Entidade* e = d->entidade(LeHandle(QString::fromLatin1(h)));
            ASSERT_TRUE(e) << c.versao << " " << h;
            EXPECT_EQ(e->layer, QStringLiteral("Çerca")) << c.versao << " " << h;
            const QList<GrupoXData> g = e->xdata.registros().at(0).grupos;
            ASSERT_EQ(g.size(), 2);
            const bool terceiro = QByteArray(h) == "A3";
            EXPECT_EQ(g[0].valor.toString(), terceiro ? QStringLiteral("Marco 世x") : QStringLiteral("Marco 世"))
                << c.versao << " " << h;
            EXPECT_EQ(g[1].codigo, terceiro ? 1070 : 1000);
            EXPECT_EQ(g[1].valor, terceiro ? QVariant(12) : QVariant(QStringLiteral("12"))) << c.versao << " " << h;
        }
    }
}

TEST(Dxf, CabecalhoDeQualquerTamanhoVemInteiroAntesDoCorpo)
{
    // a header that fits the room left before the body and one far larger, written the same way
    for (const qsizetype tamanho : {qsizetype(10), qsizetype(600 * 1024)}) {
        auto d = LeDxfDados(DxfDePontos("20", {"A", "B"}), QStringLiteral("p.dxf"));
        // The added value is either 10 characters or 600 KiB; either way the file must start with
        // the whole HEADER and end with EOF.
        d->cabecalho.append({QStringLiteral("$PROJECTNAME"), {{1, QString(tamanho, u'x')}}});
        const QByteArray bytes = DxfParaBytes(*d);
        EXPECT_TRUE(bytes.startsWith("  0\r\nSECTION\r\n  2\r\nHEADER\r\n")) << tamanho;
        EXPECT_TRUE(bytes.endsWith("  0\r\nEOF\r\n")) << tamanho;
        const auto lido = LeDxfDados(bytes, QStringLiteral("p.dxf"));
        EXPECT_EQ(lido->quantidade(), 2);
        EXPECT_EQ(DxfParaBytes(*lido), bytes) << tamanho;
        const auto it = std::find_if(lido->cabecalho.cbegin(), lido->cabecalho.cend(),
            [](const VariavelCabecalho& v) { return v.nome == QLatin1String("$PROJECTNAME"); });
        ASSERT_NE(it, lido->cabecalho.cend());
        EXPECT_EQ(it->grupos.value(0).valor.size(), tamanho);
    }
}

TEST(Dxf, RegistrosDeAplicacaoGravadosComoForamLidos)
{
    // records in the form the writer makes, one with a reactor group, one with a padded flag, and a
    // second table whose handle the writer takes: the first table's records keep their owner
    const QByteArray dxf
        = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n"
          "0\nTABLE\n2\nAPPID\n5\n9\n330\n0\n100\nAcDbSymbolTable\n70\n3\n"
          "0\nAPPID\n5\n12\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n2\nACAD\n70\n0\n"
          "0\nAPPID\n5\n13\n102\n{ACAD_REACTORS\n330\n9\n102\n}\n330\n9\n100\nAcDbSymbolTableRecord\n"
          "100\nAcDbRegAppTableRecord\n2\nPT1\n70\n0\n"
          "0\nAPPID\n5\n14\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n2\nPT2\n"
          "70\n     0\n0\nENDTAB\n"
          "0\nTABLE\n2\nAPPID\n5\nA\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
          "0\nAPPID\n5\n15\n330\nA\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n2\nPT3\n70\n0\n"
          "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
    // The fragments check four things: an owner 330 kept on a record, the reactor group, a flag
    // padded as "     0", and the second table's record still owned by A.
    const QByteArray escrito = DxfParaBytes(*LeDxfDados(dxf, QStringLiteral("apps.dxf")));
    for (const char* registro : {"  5\r\n12\r\n330\r\n9\r\n100\r\nAcDbSymbolTableRecord\r\n",
             "  5\r\n13\r\n102\r\n{ACAD_REACTORS\r\n330\r\n9\r\n102\r\n}\r\n330\r\n9\r\n",
             "  2\r\nPT2\r\n 70\r\n     0\r\n", "  5\r\n15\r\n330\r\nA\r\n100\r\nAcDbSymbolTableRecord\r\n"})
        EXPECT_TRUE(escrito.contains(registro)) << registro;
    EXPECT_EQ(DxfParaBytes(*LeDxfDados(escrito, QStringLiteral("apps.dxf"))), escrito);
}

TEST(Dxf, DesenhoMaiorQueAsPartesLidasEGravadasIgualAoFeitoEmMemoria)
{
    // bytes far beyond a part of the file, a value longer than a part in the header and in the
    // body, and handles the writer gives out itself (an image without its definition, no objects)
    Documento d = DesenhoCompleto();
    // 8000 points plus a 1.5 Mi-character header value and text make the file far longer than any
    // single piece read or written.
    for (int i = 0; i < 8000; ++i) {
        Entidade p = Nova(TipoEntidade::Ponto);
        p.p0 = {i * 0.37, i * 1.13, 0};
        d.adiciona(p);
    }
    d.cabecalho.append({QStringLiteral("$PROJECTNAME"), {{1, QString(1536 * 1024, u'x')}}});
    Entidade t = Nova(TipoEntidade::Texto);
    t.texto = QString(1536 * 1024, u'y');
    d.adiciona(t);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("grande.dxf"));
    GravaDxf(d, arquivo);
    const QByteArray bytes = Bytes(arquivo);
    // The file on disk must be exactly what DxfParaBytes makes in memory.
    EXPECT_EQ(bytes, DxfParaBytes(d));
    const auto lido = LeDxf(arquivo);
    EXPECT_EQ(lido->quantidade(), d.quantidade());
    // Reading from the file and reading from its bytes in memory must give drawings that write out
    // the same.
    EXPECT_EQ(DxfParaBytes(*lido), DxfParaBytes(*LeDxfDados(bytes, arquivo)));
    EXPECT_EQ(lido->entidade(lido->emOrdem().last())->texto, t.texto);
}

namespace
{

// A drawing with one point in model space whose BLOCK_RECORD, BLOCK and LAYER records are given.
QByteArray DxfComRegistros(const QByteArray& registroModelo, const QByteArray& blocoModelo, const QByteArray& layer)
{
    // The seed is 40, the LAYER table has handle 2 and the BLOCK_RECORD table handle 1. ENDBLK 21
    // and POINT 30 both name 1F as their owner, whether or not the given records carry that
    // handle.
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n9\n$HANDSEED\n5\n40\n0\nENDSEC\n"
           "0\nSECTION\n2\nTABLES\n"
           "0\nTABLE\n2\nLAYER\n5\n2\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
        + layer
        + "0\nENDTAB\n"
          "0\nTABLE\n2\nBLOCK_RECORD\n5\n1\n330\n0\n100\nAcDbSymbolTable\n70\n1\n"
        + registroModelo
        + "0\nENDTAB\n0\nENDSEC\n"
          "0\nSECTION\n2\nBLOCKS\n"
        + blocoModelo
        + "0\nENDBLK\n5\n21\n330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockEnd\n0\nENDSEC\n"
          "0\nSECTION\n2\nENTITIES\n0\nPOINT\n5\n30\n330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbPoint\n"
          "10\n1.0\n20\n2.0\n30\n0.0\n0\nENDSEC\n0\nEOF\n";
}

// The handles a file gives its objects (5 and 105) and the owners its entities name (330).
std::pair<QSet<QByteArray>, QSet<QByteArray>> HandlesEDonos(const QByteArray& dxf)
{
    QSet<QByteArray> handles, donos;
    const QList<QByteArray> linhas = dxf.split('\n');
    bool entidades = false;
    // Reads the text as code/value line pairs and trims both, so CRLF ends and padded codes work.
    // Only 330 groups inside ENTITIES count as owners; the flag switches at each "2 ENTITIES" or
    // "2 OBJECTS".
    for (qsizetype i = 0; i + 1 < linhas.size(); i += 2) {
        const QByteArray codigo = linhas[i].trimmed(), valor = linhas[i + 1].trimmed();
        if (codigo == "2" && (valor == "ENTITIES" || valor == "OBJECTS"))
            entidades = valor == "ENTITIES";
        if (codigo == "5" || codigo == "105")
            handles.insert(valor);
        else if (codigo == "330" && entidades && valor != "0")
            donos.insert(valor);
    }
    return {handles, donos};
}

} // namespace

// Records read without a valid handle get one, which the file saved carries: saved, read and saved
// again gives the same bytes, $HANDSEED included, and the owners entities name are in the file.
TEST(Dxf, GravadoRelidoEGravadoDeNovoSaiIgual)
{
    const QByteArray registro
        = "0\nBLOCK_RECORD\n5\n1F\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
          "2\n*Model_Space\n";
    const QByteArray bloco = "0\nBLOCK\n5\n20\n330\n1F\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockBegin\n2\n*Model_Space\n"
                             "70\n0\n10\n0.0\n20\n0.0\n30\n0.0\n3\n*Model_Space\n1\n\n";
    const QByteArray layer = "0\nLAYER\n5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n2\n0\n"
                             "70\n0\n62\n7\n6\nContinuous\n";
    // sem removes one group from a record and troca replaces one; both work on copies.
    const auto sem = [](QByteArray t, const QByteArray& grupo) { return t.replace(grupo, ""); };
    const auto troca = [](QByteArray t, const QByteArray& de, const QByteArray& para) { return t.replace(de, para); };
    const struct {
        const char* caso;
        QByteArray dxf;
    } casos[] = {
        {"como deve ser", DxfComRegistros(registro, bloco, layer)},
        {"registro do espaço do modelo sem handle", DxfComRegistros(sem(registro, "5\n1F\n"), bloco, layer)},
        {"registro com handle inválido", DxfComRegistros(troca(registro, "5\n1F\n", "5\nZZ\n"), bloco, layer)},
        {"registro com handle zero", DxfComRegistros(troca(registro, "5\n1F\n", "5\n0\n"), bloco, layer)},
        {"bloco sem handle", DxfComRegistros(registro, sem(bloco, "5\n20\n"), layer)},
        {"layer sem handle", DxfComRegistros(registro, bloco, sem(layer, "5\n10\n"))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The first save must already be stable: a second and a third round give the same bytes,
        // $HANDSEED included.
        const QByteArray gravado = DxfParaBytes(*LeDxfDados(c.dxf, QStringLiteral("r.dxf")));
        const QByteArray regravado = DxfParaBytes(*LeDxfDados(gravado, QStringLiteral("r.dxf")));
        EXPECT_EQ(regravado, gravado);
        EXPECT_EQ(DxfParaBytes(*LeDxfDados(regravado, QStringLiteral("r.dxf"))), gravado);
        // For example, with "5\n1F" removed from the record, the point still names 1F, so the
        // saved file must hold an object whose handle matches the owner the saved point names.
        const auto [handles, donos] = HandlesEDonos(gravado);
        for (const QByteArray& dono : donos)
            EXPECT_TRUE(handles.contains(dono)) << "dono " << dono.toStdString() << " não está no arquivo";
    }
}

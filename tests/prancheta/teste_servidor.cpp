/*
 * Exercises the program's automation object model in process, through the same calls a remote
 * client makes. Prancheta builds an EstadoPrancheta in test mode holding one drawing named
 * Desenho1.dxf, a ModeloAutomacao over it, and a ClienteAutomacao over a TransporteLocal that
 * wraps the model's handler. Tests reach objects by reference strings. chama and ref go through
 * the client, where a refused call throws ErroAutomacao; direto sends a raw Requisicao and returns
 * the Resposta so its tipo, such as Ocupado, can be checked. Hooks on the "teste" object queue
 * picks or cancels, keep the server busy, and report the command line and draw order; the last
 * test drives PodeFechar directly through PassosFechamento callbacks.
 */
#include "platform/automation/cliente_automacao.h"
#include "platform/automation/transporte_local.h"
#include "prancheta/dxf/escrita_dxf.h"
#include "prancheta/estado/estado_prancheta.h"
#include "prancheta/estado/fechamento.h"
#include "prancheta/servidor/modelo_automacao.h"

#include <QCborMap>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The program's object model behind the in-process transport.
struct Prancheta {
    // The lambda edits the by-value copy, so modoTeste is forced on whatever configuration the
    // caller passes. estado is declared before modelo, which is built from it.
    explicit Prancheta(ConfiguracaoPrancheta c = {})
        : estado([&] {
            c.modoTeste = true;
            return c;
        }())
        , modelo(estado)
    {
        // The drawing is added before the transport and client exist, so the very first request
        // already finds an active document.
        auto d = std::make_unique<Documento>();
        d->nome = QStringLiteral("Desenho1.dxf");
        estado.adicionaDocumento(std::move(d));
        transporte = std::make_shared<TransporteLocal>(modelo.tratador());
        cliente = std::make_unique<ClienteAutomacao>(transporte);
    }
    // LeReferencia's result is dereferenced unchecked, so this read must return a reference.
    QString doc() { return *LeReferencia(cliente->le(QStringLiteral("app"), QStringLiteral("ActiveDocument"))); }
    QCborValue chama(const QString& o, const QString& m, const QCborArray& a = {}) { return cliente->chama(o, m, a); }
    QString ref(const QString& o, const QString& m, const QCborArray& a = {}) { return *LeReferencia(chama(o, m, a)); }
    // Skips ClienteAutomacao: the reply comes back as is, instead of being turned into a value or
    // an exception.
    Resposta direto(const QString& o, const QString& m, const QCborArray& a = {})
    {
        Requisicao r;
        r.objeto = o;
        r.membro = m;
        r.argumentos = a;
        return transporte->envia(r);
    }
    void gancho(const QString& m, const QCborArray& a = {}) { chama(QStringLiteral("teste"), m, a); }

    EstadoPrancheta estado;
    ModeloAutomacao modelo;
    std::shared_ptr<TransporteLocal> transporte;
    std::unique_ptr<ClienteAutomacao> cliente;
};

// A point as the three-element array the interface takes; z defaults to 0.
QCborValue P(double x, double y, double z = 0)
{
    return QCborArray {x, y, z};
}

} // namespace

TEST(Servidor, ColecoesComoOsChamadoresEsperam)
{
    Prancheta p;
    const QString doc = p.doc();
    const QString layers = p.ref(doc, QStringLiteral("Layers"));
    const QString ponto = p.ref(layers, QStringLiteral("Add"), {QStringLiteral("Ponto")});
    p.cliente->atribui(ponto, QStringLiteral("Color"), 3);
    // "PONTO" finds the layer made as "Ponto", and the color set through the first reference still
    // reads 3.
    EXPECT_EQ(p.ref(layers, QStringLiteral("Add"), {QStringLiteral("PONTO")}), ponto); // existing one returned
    EXPECT_EQ(p.chama(ponto, QStringLiteral("Color")).toInteger(), 3);

    const QString sets = p.ref(doc, QStringLiteral("SelectionSets"));
    // Item on an absent name and a second Add of the same name both throw. Item finds the set
    // under a lower-case name, and after Delete the name is absent again.
    EXPECT_THROW(p.chama(sets, QStringLiteral("Item"), {QStringLiteral("SELECAO00007")}), ErroAutomacao);
    p.chama(sets, QStringLiteral("Add"), {QStringLiteral("SELECAO00007")});
    EXPECT_THROW(p.chama(sets, QStringLiteral("Add"), {QStringLiteral("SELECAO00007")}), ErroAutomacao);
    const QString set = p.ref(sets, QStringLiteral("Item"), {QStringLiteral("selecao00007")});
    p.chama(set, QStringLiteral("Delete"));
    EXPECT_THROW(p.chama(sets, QStringLiteral("Item"), {QStringLiteral("SELECAO00007")}), ErroAutomacao);

    const QString estilos = p.ref(doc, QStringLiteral("TextStyles"));
    const QString arial = p.ref(estilos, QStringLiteral("Add"), {QStringLiteral("ARIAL")});
    p.cliente->atribui(arial, QStringLiteral("FontFile"), QStringLiteral("C:\\Windows\\Fonts\\arial.ttf"));
    // Only the file name of a Windows path is kept.
    EXPECT_EQ(p.chama(arial, QStringLiteral("FontFile")).toString(), QStringLiteral("arial.ttf"));

    const QString tipos = p.ref(doc, QStringLiteral("Linetypes"));
    p.chama(tipos, QStringLiteral("Load"), {QStringLiteral("DASHDOT"), QStringLiteral("acadiso.lin")});
    p.cliente->atribui(ponto, QStringLiteral("Linetype"), QStringLiteral("DASHDOT"));
    // A linetype can be assigned only once loaded: DASHDOT is accepted after Load, while an
    // unloaded name throws.
    EXPECT_THROW(p.cliente->atribui(ponto, QStringLiteral("Linetype"), QStringLiteral("NAOCARREGADO")), ErroAutomacao);
}

TEST(Servidor, DadosEstendidosPelaInterface)
{
    Prancheta p;
    const QString doc = p.doc();
    const QString ms = p.ref(doc, QStringLiteral("ModelSpace"));
    const QString pt = p.ref(ms, QStringLiteral("AddPoint"), {P(10, 20)});
    p.chama(p.ref(doc, QStringLiteral("RegisteredApplications")), QStringLiteral("Add"), {QStringLiteral("PT$E1$P2")});
    // The first array holds the type codes and the second the values, paired by position. The
    // first value is the application name registered just above.
    p.chama(pt, QStringLiteral("SetXData"),
        {QCborArray {1001, 1000, 1000},
            QCborArray {QStringLiteral("PT$E1$P2"), QStringLiteral("812.3000"), QStringLiteral("Marco")}});
    // An empty application name asks for everything. The reply is the two arrays: codes first,
    // then values.
    const QCborArray todos = p.chama(pt, QStringLiteral("GetXData"), {QString()}).toArray();
    EXPECT_EQ(todos[0].toArray().at(0).toInteger(), 1001);
    EXPECT_EQ(todos[1].toArray().at(0).toString(), QStringLiteral("PT$E1$P2"));
    // Setting the application name alone leaves no entries, so the codes array read back is empty.
    p.chama(pt, QStringLiteral("SetXData"), {QCborArray {1001}, QCborArray {QStringLiteral("PT$E1$P2")}});
    EXPECT_TRUE(p.chama(pt, QStringLiteral("GetXData"), {QString()}).toArray()[0].toArray().isEmpty());
    // An application name that was never registered is refused.
    EXPECT_THROW(p.chama(pt, QStringLiteral("SetXData"),
                     {QCborArray {1001, 1000}, QCborArray {QStringLiteral("NAOREG"), QStringLiteral("x")}}),
        ErroAutomacao);
}

TEST(Servidor, SelecaoComFiltroPelaInterface)
{
    Prancheta p;
    const QString doc = p.doc();
    const QString ms = p.ref(doc, QStringLiteral("ModelSpace"));
    const QString pt = p.ref(ms, QStringLiteral("AddPoint"), {P(500000.1235, 7500000.5)});
    p.ref(ms, QStringLiteral("AddPoint"), {P(500100.1235, 7500000.5)});
    const QString sets = p.ref(doc, QStringLiteral("SelectionSets"));
    const QString set = p.ref(sets, QStringLiteral("Add"), {QStringLiteral("SELECAO00042")});
    // "<and" ... "and>" join two point tests: x and y above the first point and below the second,
    // with z below 100000 in both. With x = 500000.123456 the window runs from 500000.122456 to
    // 500000.124456. It takes the point at 500000.1235 and leaves out the one at 500100.1235.
    const double x = 500000.123456, y = 7500000.5;
    p.chama(set, QStringLiteral("Select"),
        {5, P(0, 0), P(0, 0), QCborArray {0, -4, -4, 10, -4, 10, -4},
            QCborArray {QStringLiteral("POINT"), QStringLiteral("<and"), QStringLiteral(">,>,<"),
                P(x - 0.001, y - 0.001, 100000), QStringLiteral("<,<,<"), P(x + 0.001, y + 0.001, 100000),
                QStringLiteral("and>")}});
    ASSERT_EQ(p.chama(set, QStringLiteral("Count")).toInteger(), 1);
    EXPECT_EQ(p.ref(set, QStringLiteral("Item"), {0}), pt);
    // Index 1 is past the single selected entity.
    EXPECT_THROW(p.chama(set, QStringLiteral("Item"), {1}), ErroAutomacao);
}

TEST(Servidor, PickCanceladoEChamadaOcupadaFalham)
{
    Prancheta p;
    const QString util = p.ref(p.doc(), QStringLiteral("Utility"));
    // A queued cancel makes the next GetPoint throw; a queued point is returned as is, here with y
    // = 2.
    p.gancho(QStringLiteral("FilaCancela"));
    EXPECT_THROW(p.chama(util, QStringLiteral("GetPoint"), {QCborValue(), QStringLiteral("Clique")}), ErroAutomacao);
    p.gancho(QStringLiteral("FilaPonto"), {P(1, 2, 0)});
    EXPECT_EQ(
        p.chama(util, QStringLiteral("GetPoint"), {QCborValue(), QStringLiteral("Clique")}).toArray().at(1).toDouble(),
        2);

    // a pick that waits: served when the queue gets a point, busy meanwhile
    QTimer::singleShot(50, [&] {
        // The timer fires while GetPoint below waits on an empty queue, so the test relies on that
        // wait processing Qt events. Meanwhile any other request is answered Ocupado, and queuing
        // (5, 6) ends the pick with x = 5.
        EXPECT_EQ(p.direto(QStringLiteral("app"), QStringLiteral("Version")).tipo, TipoResposta::Ocupado);
        p.gancho(QStringLiteral("FilaPonto"), {P(5, 6, 0)});
    });
    EXPECT_EQ(
        p.chama(util, QStringLiteral("GetPoint"), {QCborValue(), QStringLiteral("Clique")}).toArray().at(0).toDouble(),
        5);

    // With Ocupa 10000 a direct request is answered Ocupado at once instead of waiting; Ocupa 0
    // ends the busy spell.
    p.gancho(QStringLiteral("Ocupa"), {10000});
    EXPECT_EQ(p.direto(QStringLiteral("app"), QStringLiteral("Version")).tipo, TipoResposta::Ocupado);
    p.gancho(QStringLiteral("Ocupa"), {0});
    EXPECT_EQ(p.direto(QStringLiteral("app"), QStringLiteral("Version")).tipo, TipoResposta::Ok);
}

TEST(Servidor, ImportacaoCriaPontosQueALeituraAchaComTodosOsCampos)
{
    Prancheta p;
    const QString doc = p.doc();
    const QString arquivo = QStringLiteral(KELDARA_FIXTURES "/prancheta/pontos_import.xyz");
    // Tarvo's line: one trailing blank, straight to SendCommand
    p.chama(doc, QStringLiteral("SendCommand"), {QStringLiteral("(c:impptogps \"%1\" \"0\") ").arg(arquivo)});
    const QString sets = p.ref(doc, QStringLiteral("SelectionSets"));
    const QString set = p.ref(sets, QStringLiteral("Add"), {QStringLiteral("SELECAO00001")});
    // Only a POINT at exactly the coordinates of the file's row matches, so Count 1 shows that row
    // was imported.
    p.chama(set, QStringLiteral("Select"),
        {5, P(0, 0), P(0, 0), QCborArray {0, 10}, QCborArray {QStringLiteral("POINT"), P(612345.6, 7456789.1235, 0)}});
    ASSERT_EQ(p.chama(set, QStringLiteral("Count")).toInteger(), 1);
    const QString pt = p.ref(set, QStringLiteral("Item"), {0});
    EXPECT_EQ(p.chama(pt, QStringLiteral("Layer")).toString(), QStringLiteral("Ponto"));
    // The extended data values come back as the 14 expected strings in order, the last one empty.
    const QCborArray x = p.chama(pt, QStringLiteral("GetXData"), {QString()}).toArray();
    QStringList valores;
    for (const QCborValue& v : x[1].toArray())
        valores << v.toString();
    EXPECT_EQ(valores,
        (QStringList {"ABC-M-0001", "812.3000", "Marco de concreto São João",
            "CST - LEICA GEO OFFICE - Arquivo: rel.cst", "M1", "0.012", "0.015", "0.030", "LT1", "12/03/2024",
            "RBMC-SPJA", "SIRGAS2000", "-45", ""}));

    // Ostrim's shorter line, 3D flag through EnviaComando's carriage return; escaped name
    p.chama(doc, QStringLiteral("Undo"));
    // After Undo, the same file is sent with flag "1" and a carriage return in place of the
    // trailing blank.
    p.chama(doc, QStringLiteral("SendCommand"), {QStringLiteral("(c:impptogps \"%1\" \"1\")\r").arg(arquivo)});
    p.chama(set, QStringLiteral("Clear"));
    // A code with the application name alone selects by extended data, and one point answers.
    p.chama(set, QStringLiteral("Select"),
        {5, P(0, 0), P(0, 0), QCborArray {1001}, QCborArray {QStringLiteral("PT$E1$P2")}});
    ASSERT_EQ(p.chama(set, QStringLiteral("Count")).toInteger(), 1);
    const QCborArray c = p.chama(p.ref(set, QStringLiteral("Item"), {0}), QStringLiteral("Coordinates")).toArray();
    // The point keeps z = 790.5 in this import.
    EXPECT_DOUBLE_EQ(c[0].toDouble(), 612400.1);
    EXPECT_DOUBLE_EQ(c[2].toDouble(), 790.5);
    // Reading Coordinates leaves the set as it was.
    EXPECT_EQ(p.chama(set, QStringLiteral("Count")).toInteger(), 1);
    // the undo took the first import away: only the second one's two points remain
    EXPECT_EQ(p.chama(p.ref(doc, QStringLiteral("ModelSpace")), QStringLiteral("Count")).toInteger(), 2);
}

TEST(Servidor, ImportacaoRuimMostraArquivoELinhaSemAlterarODesenho)
{
    Prancheta p;
    const QString doc = p.doc();
    // A file with a bad coordinate adds nothing. The last command-line message must name the file
    // and contain a "2".
    p.chama(doc, QStringLiteral("SendCommand"),
        {QStringLiteral("(c:impptogps \"" KELDARA_FIXTURES "/prancheta/pontos_coordenada_ruim.xyz\" \"0\") ")});
    EXPECT_EQ(p.chama(p.ref(doc, QStringLiteral("ModelSpace")), QStringLiteral("Count")).toInteger(), 0);
    const QCborArray linhas = p.chama(QStringLiteral("teste"), QStringLiteral("LinhaComando")).toArray();
    const QString ultima = linhas.last().toString();
    EXPECT_TRUE(ultima.contains(QStringLiteral("pontos_coordenada_ruim.xyz")) && ultima.contains(QStringLiteral("2")))
        << ultima.toStdString();
    // a path with a control character is refused
    p.chama(doc, QStringLiteral("SendCommand"), {QStringLiteral("(c:impptogps \"a\\nb.xyz\" \"0\") ")});
    // The C++ "\\n" puts a backslash-n escape inside the LISP string, and the refusal message
    // mentions "controle".
    EXPECT_TRUE(p.chama(QStringLiteral("teste"), QStringLiteral("LinhaComando"))
                    .toArray()
                    .last()
                    .toString()
                    .contains(QStringLiteral("controle")));
}

TEST(Servidor, MoveFicaOcupadoAteOSegundoPontoERotateComReferencia)
{
    Prancheta p;
    const QString doc = p.doc();
    const QString ms = p.ref(doc, QStringLiteral("ModelSpace"));
    const QString txt = p.ref(ms, QStringLiteral("AddText"), {QStringLiteral("Divisa"), P(100, 200), 2.5});
    // Selects the last entity and ends the selection with the blank. It then takes 100,200,0 as
    // the base and waits for the second point, so the text stays busy until FilaPonto. Moving by
    // (110 − 100, 205 − 200) = (10, 5) puts the insertion point at (110, 205).
    p.chama(doc, QStringLiteral("SendCommand"), {QStringLiteral("_.move _l  100,200,0\r")});
    EXPECT_EQ(p.direto(txt, QStringLiteral("InsertionPoint")).tipo, TipoResposta::Ocupado);
    p.gancho(QStringLiteral("FilaPonto"), {P(110, 205)});
    const QCborArray ip = p.chama(txt, QStringLiteral("InsertionPoint")).toArray();
    EXPECT_DOUBLE_EQ(ip[0].toDouble(), 110);
    EXPECT_DOUBLE_EQ(ip[1].toDouble(), 205);

    // Rotate by reference uses base 110,205. The reference runs from 110,205 to 120,205, an angle
    // of 0, and the new point 110,215 lies straight above the base, so the rotation becomes π/2.
    p.chama(doc, QStringLiteral("SendCommand"), {QStringLiteral("_.rotate _l  110,205,0 R 110,205,0 120,205,0\r")});
    EXPECT_EQ(p.direto(txt, QStringLiteral("Rotation")).tipo, TipoResposta::Ocupado);
    p.gancho(QStringLiteral("FilaPonto"), {P(110, 215)}); // straight up: 90 degrees
    EXPECT_NEAR(p.chama(txt, QStringLiteral("Rotation")).toDouble(), M_PI / 2, 1e-12);

    // a cancel ends a pending command without change
    p.chama(doc, QStringLiteral("SendCommand"), {QStringLiteral("_.move _l  110,205,0\r")});
    // The cancel ends the pending move, so x stays at 110.
    p.gancho(QStringLiteral("FilaCancela"));
    EXPECT_DOUBLE_EQ(p.chama(txt, QStringLiteral("InsertionPoint")).toArray()[0].toDouble(), 110);
}

TEST(Servidor, BlocoDeArquivoBurstEDrawOrder)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("NORTE.dxf"));
    {
        // The block file is written in its own scope. It holds a line and two attribute
        // definitions, ESCALA and OCULTO, the latter with flag 1; both have text 1:1000 at (2, 0,
        // 0).
        Documento b;
        Entidade linha;
        linha.tipo = TipoEntidade::Linha;
        linha.p1 = {0, 10, 0};
        b.adiciona(linha);
        for (const char* tag : {"ESCALA", "OCULTO"}) {
            Entidade def;
            def.tipo = TipoEntidade::DefAtributo;
            def.etiqueta = QString::fromLatin1(tag);
            def.texto = QStringLiteral("1:1000");
            def.p0 = {2, 0, 0};
            def.flagsAtributo = QByteArray(tag) == "OCULTO" ? 1 : 0;
            b.adiciona(def);
        }
        GravaDxf(b, arquivo);
    }
    Prancheta p;
    const QString doc = p.doc();
    const QString ms = p.ref(doc, QStringLiteral("ModelSpace"));
    const QString primeiro = p.ref(ms, QStringLiteral("AddPoint"), {P(0, 0)});
    // a .dwg name is the .dxf beside it
    const QString ins = p.ref(ms, QStringLiteral("InsertBlock"),
        {P(100, 100), QString(arquivo).replace(QStringLiteral(".dxf"), QStringLiteral(".dwg")), 2.0, 2.0, 2.0, 0.0});
    // The insert has both attributes; the first is ESCALA, and it gets 1:2000.
    const QCborArray atts = p.chama(ins, QStringLiteral("GetAttributes")).toArray();
    ASSERT_EQ(atts.size(), 2);
    const QString att = *LeReferencia(atts[0]);
    EXPECT_EQ(p.chama(att, QStringLiteral("TagString")).toString(), QStringLiteral("ESCALA"));
    p.cliente->atribui(att, QStringLiteral("TextString"), QStringLiteral("1:2000"));

    p.chama(doc, QStringLiteral("SendCommand"), {QStringLiteral("burst last \r")});
    // burst replaces the insert, so its old reference no longer resolves.
    EXPECT_THROW(p.chama(ins, QStringLiteral("Handle")), ErroAutomacao); // the reference is gone
    const QCborArray r = p.chama(QStringLiteral("teste"), QStringLiteral("Retrato")).toArray();
    QStringList tipos;
    for (const QCborValue& e : r)
        tipos << e.toMap().value(QStringLiteral("tipo")).toString()
                + e.toMap().value(QStringLiteral("texto")).toString();
    EXPECT_EQ(tipos, (QStringList {"POINT", "LINE", "TEXT1:2000"})); // the invisible attribute is dropped
    // The text comes from the attribute at (2, 0, 0), scaled by 2 and placed at (100, 100): x =
    // 100 + 2 × 2 = 104.
    const QCborArray fim = r.last().toMap().value(QStringLiteral("ponto")).toArray();
    EXPECT_DOUBLE_EQ(fim[0].toDouble(), 104);

    // DRAWORDER BACK on the last entity moves the burst text to the front of the Retrato list.
    p.chama(doc, QStringLiteral("SendCommand"), {QStringLiteral("(command \"_.DRAWORDER\" \"_LAST\" \"\" \"BACK\") ")});
    const QCborArray depois = p.chama(QStringLiteral("teste"), QStringLiteral("Retrato")).toArray();
    EXPECT_EQ(depois.first().toMap().value(QStringLiteral("tipo")).toString(), QStringLiteral("TEXT"));
    EXPECT_NE(primeiro, QString());
}

TEST(Servidor, ComandosDesconhecidosESemExpressNaoAlteramNada)
{
    ConfiguracaoPrancheta c;
    c.expressTools = false;
    Prancheta p(c);
    const QString doc = p.doc();
    const QString ms = p.ref(doc, QStringLiteral("ModelSpace"));
    p.ref(ms, QStringLiteral("InsertBlock"), {P(0, 0), QStringLiteral("*Model_Space"), 1.0, 1.0, 1.0, 0.0});
    // After each line nothing may be pending (Name answers Ok, not Ocupado), and model space must
    // still hold only the one insert.
    for (const char* linha :
        {"burst last \r", "_.erase _l  \r", "(setq a (getvar \"OSMODE\")) ", "(vl-file-delete \"x\") "}) {
        p.chama(doc, QStringLiteral("SendCommand"), {QString::fromLatin1(linha)});
        EXPECT_EQ(p.direto(doc, QStringLiteral("Name")).tipo, TipoResposta::Ok) << linha;
        EXPECT_EQ(p.chama(ms, QStringLiteral("Count")).toInteger(), 1) << linha;
    }
    const QCborArray menus = {};
    QStringList nomes;
    const QString barra = p.ref(QStringLiteral("app"), QStringLiteral("MenuBar"));
    for (int i = 0; i < p.chama(barra, QStringLiteral("Count")).toInteger(); ++i)
        nomes << p.chama(p.ref(barra, QStringLiteral("Item"), {i}), QStringLiteral("Name")).toString();
    // The menu names read through the interface must not include the Express menu.
    EXPECT_FALSE(nomes.contains(QStringLiteral("E&xpress")));
}

TEST(Servidor, CaminhoDe256BytesDaJanela)
{
    Prancheta p;
    const QString doc = p.doc();
    const QString ms = p.ref(doc, QStringLiteral("ModelSpace"));
    p.ref(ms, QStringLiteral("AddPoint"), {P(0, 0)});
    // The command, a NUL, then zeros up to 256 bytes.
    QByteArray buffer("_.move _l  0,0,0\r");
    buffer.append('\0');
    buffer.resize(256, '\0');
    // CopyData answers 1 for this buffer. The MOVE it starts then waits for a point, so the
    // document stays busy until the cancel.
    EXPECT_EQ(p.chama(QStringLiteral("app/janela"), QStringLiteral("CopyData"), {1, buffer}).toInteger(), 1);
    EXPECT_EQ(p.direto(doc, QStringLiteral("Name")).tipo, TipoResposta::Ocupado); // MOVE waits for its point
    p.gancho(QStringLiteral("FilaCancela"));
    // Ten 'x' bytes with no NUL are answered 0.
    EXPECT_EQ(
        p.chama(QStringLiteral("app/janela"), QStringLiteral("CopyData"), {1, QByteArray(10, 'x')}).toInteger(), 0);
}

TEST(Servidor, DocumentosAbremGravamERecusamDwg)
{
    QTemporaryDir dir;
    Prancheta p;
    const QString doc = p.doc();
    const QString ms = p.ref(doc, QStringLiteral("ModelSpace"));
    const QString txt = p.ref(ms, QStringLiteral("AddText"), {QStringLiteral("Área"), P(10, 20), 2.0});
    const QString handle = p.chama(txt, QStringLiteral("Handle")).toString();
    const QCborArray caixa = p.chama(txt, QStringLiteral("GetBoundingBox")).toArray();
    // The box height matches the text height of 2 within 0.01.
    EXPECT_NEAR(caixa[1].toArray()[1].toDouble() - caixa[0].toArray()[1].toDouble(), 2.0, 0.01);
    EXPECT_GT(caixa[1].toArray()[0].toDouble() - caixa[0].toArray()[0].toDouble(), 4.0); // four glyphs of height 2

    const QString arquivo = dir.filePath(QStringLiteral("projeto.dxf"));
    // Save with no file name and SaveAs to a .dwg name are refused; SaveAs to .dxf names the
    // document after the file.
    EXPECT_THROW(p.chama(doc, QStringLiteral("Save")), ErroAutomacao); // no name yet
    EXPECT_THROW(p.chama(doc, QStringLiteral("SaveAs"), {dir.filePath(QStringLiteral("projeto.dwg"))}), ErroAutomacao);
    p.chama(doc, QStringLiteral("SaveAs"), {arquivo});
    EXPECT_EQ(p.chama(doc, QStringLiteral("Name")).toString(), QStringLiteral("projeto.dxf"));
    p.chama(doc, QStringLiteral("Close"));
    // After Close no drawing is active, so ActiveDocument throws.
    EXPECT_THROW(p.chama(QStringLiteral("app"), QStringLiteral("ActiveDocument")), ErroAutomacao);

    const QString docs = p.ref(QStringLiteral("app"), QStringLiteral("Documents"));
    const QString aberto = p.ref(docs, QStringLiteral("Open"), {arquivo});
    // The handle read before saving finds the same text once the file is opened again.
    EXPECT_EQ(
        p.chama(p.ref(aberto, QStringLiteral("HandleToObject"), {handle}), QStringLiteral("TextString")).toString(),
        QStringLiteral("Área"));
    EXPECT_EQ(p.ref(docs, QStringLiteral("Open"), {arquivo}), aberto); // an open drawing is activated, not read twice
    try {
        // A .dwg fixture is refused with a message that mentions DWG.
        p.chama(docs, QStringLiteral("Open"), {QStringLiteral(KELDARA_FIXTURES "/prancheta/desenho.dwg")});
        FAIL();
    } catch (const ErroAutomacao& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("DWG")));
    }
}

TEST(Servidor, SendCommandAninhadoDemaisRespondeErroEOProgramaSegue)
{
    Prancheta p;
    const QString doc = p.doc();
    // 100000 and 50000 levels give 200001 and 100001 characters and fail on length ("caracteres").
    // 65 levels give just 131 characters and fail on nesting ("parênteses"). After each, the
    // document name is unchanged.
    for (int niveis : {100000, 50000, 65}) {
        const QString texto = QString(niveis, QLatin1Char('(')) + QString(niveis, QLatin1Char(')')) + QLatin1Char(' ');
        const Resposta r = p.direto(doc, QStringLiteral("SendCommand"), {texto});
        EXPECT_EQ(r.tipo, TipoResposta::Falhou) << niveis;
        EXPECT_TRUE(r.mensagem.contains(niveis > 65 ? QStringLiteral("caracteres") : QStringLiteral("parênteses")))
            << qPrintable(r.mensagem);
        EXPECT_EQ(p.chama(doc, QStringLiteral("Name")).toString(), QStringLiteral("Desenho1.dxf"));
    }
}

// Saved is false after any change the file would keep (an entity, a layer's property, a header
// variable) and true again once saved or read; a system variable, the object snap or a read
// changes nothing.
TEST(Servidor, SavedDizSeHaAlteracoesNaoGravadas)
{
    QTemporaryDir dir;
    Prancheta p;
    const QString doc = p.doc();
    const auto salvo = [&] { return p.chama(doc, QStringLiteral("Saved")).toBool(); };
    EXPECT_TRUE(salvo()) << "a new drawing has nothing to save";
    // Setting CMDECHO and OSMODE and reading CLAYER must all leave Saved true.
    p.chama(doc, QStringLiteral("SetVariable"), {QStringLiteral("CMDECHO"), 0});
    p.chama(doc, QStringLiteral("SetVariable"), {QStringLiteral("OSMODE"), 8}); // the user's snap, not the drawing
    p.chama(doc, QStringLiteral("GetVariable"), {QStringLiteral("CLAYER")});
    EXPECT_TRUE(salvo());
    const QString ms = p.ref(doc, QStringLiteral("ModelSpace"));
    // Adding a point clears Saved.
    const QString ponto = p.ref(ms, QStringLiteral("AddPoint"), {P(1, 2)});
    EXPECT_FALSE(salvo());
    // The style and Groups references are taken before SaveAs, so the cases below all start from a
    // saved drawing.
    const QString estilo = p.ref(p.ref(doc, QStringLiteral("TextStyles")), QStringLiteral("Add"), {"ARIAL"});
    const QString grupos = p.ref(doc, QStringLiteral("Groups"));
    const QString arquivo = dir.filePath(QStringLiteral("d.dxf"));
    p.chama(doc, QStringLiteral("SaveAs"), {arquivo});
    EXPECT_TRUE(salvo());
    const QString layer = p.ref(p.ref(doc, QStringLiteral("Layers")), QStringLiteral("Item"), {QStringLiteral("0")});
    const struct {
        const char* caso;
        std::function<void()> altera;
    } mudancas[] = {
        {"cor de layer", [&] { p.cliente->atribui(layer, QStringLiteral("Color"), 3); }},
        {"variável do arquivo",
            [&] {
                p.chama(doc, QStringLiteral("SetVariable"), {QStringLiteral("LTSCALE"), 2.5});
            }},
        {"novo layer", [&] { p.chama(p.ref(doc, QStringLiteral("Layers")), QStringLiteral("Add"), {"Divisa"}); }},
        {"altura do estilo", [&] { p.cliente->atribui(estilo, QStringLiteral("Height"), 2.5); }},
        {"novo grupo", [&] { p.chama(grupos, QStringLiteral("Add"), {"VERTICES"}); }},
        {"membros do grupo",
            [&] {
                p.chama(p.ref(grupos, QStringLiteral("Item"), {"VERTICES"}), QStringLiteral("AppendItems"),
                    {QCborArray {ponto}});
            }},
        {"grupo apagado",
            [&] { p.chama(p.ref(grupos, QStringLiteral("Item"), {"VERTICES"}), QStringLiteral("Delete")); }},
        {"tipo de linha carregado",
            [&] {
                p.chama(p.ref(doc, QStringLiteral("Linetypes")), QStringLiteral("Load"),
                    {QStringLiteral("DASHDOT"), QStringLiteral("acadiso.lin")});
            }},
        {"limpeza", [&] { p.chama(doc, QStringLiteral("PurgeAll")); }},
    };
    // Each change must clear Saved, and Save under the name from SaveAs must set it again. The
    // cases build on one another: the group is added, then filled, then deleted.
    for (const auto& m : mudancas) {
        SCOPED_TRACE(m.caso);
        m.altera();
        EXPECT_FALSE(salvo());
        p.chama(doc, QStringLiteral("Save"));
        EXPECT_TRUE(salvo());
    }
    // Saved can only be read; assigning it throws.
    EXPECT_THROW(p.cliente->atribui(doc, QStringLiteral("Saved"), true), ErroAutomacao);
    p.chama(doc, QStringLiteral("Close"));
    const QString aberto
        = p.ref(p.ref(QStringLiteral("app"), QStringLiteral("Documents")), QStringLiteral("Open"), {arquivo});
    // A drawing just opened from its file counts as saved.
    EXPECT_TRUE(p.chama(aberto, QStringLiteral("Saved")).toBool());
}

// Closing asks about each drawing not saved, in turn, each made the active one first.
TEST(Fechamento, PerguntaPorCadaDesenhoNaoGravadoEParaNoCancelarOuNaGravacaoRecusada)
{
    using R = RespostaSalvar;
    // Each case lists the answers in asking order, whether a save really marks the drawing saved,
    // and the expected result, drawings asked about and number of saves.
    const struct {
        QList<R> respostas;
        bool gravaDeFato; // the save gives the drawing a name (false: the name was not given)
        bool fecha;
        QStringList perguntados;
        int gravacoes;
    } casos[] = {
        {{R::Nao, R::Cancela}, true, false, {"A.dxf", "C.dxf"}, 0},
        {{R::Nao, R::Nao}, true, true, {"A.dxf", "C.dxf"}, 0},
        {{R::Sim, R::Sim}, true, true, {"A.dxf", "C.dxf"}, 2},
        {{R::Sim, R::Sim}, false, false, {"A.dxf"}, 1},
    };
    for (const auto& c : casos) {
        ConfiguracaoPrancheta configuracao;
        configuracao.modoTeste = true;
        EstadoPrancheta estado(configuracao);
        // A and C are marked changed and B is not; C, added last, is the active drawing at the
        // start.
        for (const char* nome : {"A.dxf", "B.dxf", "C.dxf"}) {
            auto d = std::make_unique<Documento>();
            d->nome = QString::fromLatin1(nome);
            if (d->nome != u"B.dxf")
                d->marcaAlterado();
            estado.adicionaDocumento(std::move(d));
        }
        QStringList perguntados, mostrados;
        int gravacoes = 0;
        PassosFechamento p;
        p.mostraAtivo = [&] { mostrados << estado.ativo()->nome; };
        p.pergunta = [&](const QString& pergunta) {
            perguntados << estado.ativo()->nome;
            EXPECT_EQ(pergunta, QStringLiteral("Salvar alterações em %1?").arg(estado.ativo()->nome));
            // Answers are taken in asking order; past the end of the list the answer is Cancela.
            return c.respostas.value(perguntados.size() - 1, R::Cancela);
        };
        // grava always reports success. With gravaDeFato false the drawing stays unsaved, so in
        // the fourth case closing stops after A, with one save and fecha false.
        p.grava = [&] {
            ++gravacoes;
            if (c.gravaDeFato)
                estado.ativo()->marcaGravado();
            return true;
        };
        // No case expects a warning, so any call to avisa fails the test.
        p.avisa = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        // PodeFechar asks about A and then C, passing over B, which has nothing to save; a Cancela
        // ends the asking at once.
        EXPECT_EQ(PodeFechar(estado, p), c.fecha);
        EXPECT_EQ(perguntados, c.perguntados);
        EXPECT_EQ(gravacoes, c.gravacoes);
        // each one asked about is shown first (C, added last, was the active one at the start)
        EXPECT_EQ(mostrados, c.perguntados);
    }
}

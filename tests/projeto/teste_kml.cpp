// The KML document of an area: its structure read back by a second reader, the degrees, the
// escaping, the refusal of a degenerate area and the save that never leaves half a file.
#include "common/erros.h"
#include "projeto/kml.h"

#include "tests/arquivos_teste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace
{

// Builds one spreadsheet row from C strings. Names and the degree texts go through UTF-8, so "°"
// and "Ç" arrive whole; the plain-number columns go through Latin-1. Every row gets the same
// altitude text, and it carries leading blanks.
tLinhaPlanilha Vertice(const char* nome, const char* lat, const char* lon, const char* e, const char* n)
{
    tLinhaPlanilha l;
    l.Vertice = QString::fromUtf8(nome);
    l.Latitude = QString::fromUtf8(lat);
    l.Longitude = QString::fromUtf8(lon);
    l.EsteCalculo = QString::fromLatin1(e);
    l.NorteCalculo = QString::fromLatin1(n);
    // The blanks never reach the document: every expected triple and the LookAt altitude read
    // 812.345.
    l.Altitude = QStringLiteral("  812.345");
    return l;
}

// A square of four vertices south and west, the second due east of the first.
tArea Fazenda()
{
    tArea a;
    // The type never appears in the KML: the area placemark is named by a blank followed by Nome
    // alone, as the expected " São João & <Filhos>" shows.
    a.Tipo = QStringLiteral("Matrícula");
    // The ampersand and angle brackets must leave the writer as entities, and a parser must give
    // them back as the original text.
    a.Nome = QStringLiteral("São João & <Filhos>");
    a.Linhas = {
        Vertice("ABC-M-0001", " 22°30'00.00000\" S", " 47°15'00.00000\" W", "500000", "7500000"),
        Vertice("ABC-M-0002", " 22°30'00.00000\" S", " 47°14'00.00000\" W", "501000", "7500000"),
        Vertice("ABC-P-Ç003", " 22°31'00.00000\" S", " 47°14'00.00000\" W", "501000", "7499000"),
        Vertice("ABC-M-0004", "  0°31'00.00000\" N", "  0°15'00.00000\" E", "500000", "7499000"),
    };
    // The third name carries a non-ASCII letter to check UTF-8 names. The fourth vertex lies north
    // and east, so its degrees come out positive: 0°15' E becomes 0.25 and 0°31' N becomes
    // 0.516666666666667.
    return a;
}

// Runs python3's xml.etree on the file: the document name, the ring's tuples, the placemark
// names and the first tuple of every placemark, one item per line.
QStringList LeituraPython(const QString& arquivo)
{
    // Each query is made with the KML 2.2 namespace, so an element written without it is not
    // found. find() then returns None, the script raises, and the exit code turns that into a
    // failure. The ring's text is split on whitespace, and the count, first and last tuples are
    // printed.
    const char* script = R"(
import sys, xml.etree.ElementTree as ET
ns = {'k': 'http://www.opengis.net/kml/2.2'}
d = ET.parse(sys.argv[1]).getroot().find('k:Document', ns)
print('nome=' + d.find('k:name', ns).text)
anel = d.find('k:Placemark/k:Polygon/k:outerBoundaryIs/k:LinearRing/k:coordinates', ns).text.split()
print('anel=' + str(len(anel)))
print('primeiro=' + anel[0])
print('ultimo=' + anel[-1])
print('area=' + d.find('k:Placemark/k:name', ns).text)
pasta = d.find('k:Folder', ns)
print('pasta=' + pasta.find('k:name', ns).text)
for p in pasta.findall('k:Placemark', ns):
    print('vertice=' + p.find('k:name', ns).text + ' ' + p.find('k:Point/k:coordinates', ns).text)
)";
    QProcess p;
    // With -c the script sees "-c" as argv[0], so the KML path passed last is sys.argv[1].
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), arquivo});
    // A timeout, a missing interpreter or a script error reports the standard error and returns an
    // empty list. The caller's comparison then fails and shows that message.
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    // Dropping empty parts removes the item that the final print's newline would leave.
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// The text is degrees, minutes and seconds, and S or W makes it negative. For example, 47°15'36" W
// gives -(47 + 15/60 + 36/3600) = -47.26. Text that does not follow the pattern yields 0.
TEST(Kml, GrausDecimaisDoTextoDeGraus)
{
    EXPECT_DOUBLE_EQ(GrausDecimaisTexto(QStringLiteral(" 22°30'00.00000\" S")), -22.5);
    EXPECT_DOUBLE_EQ(GrausDecimaisTexto(QStringLiteral(" 47°15'36.00000\" W")), -(47 + 15 / 60.0 + 36 / 3600.0));
    EXPECT_DOUBLE_EQ(GrausDecimaisTexto(QStringLiteral("  0°30'00.00000\" N")), 0.5);
    EXPECT_DOUBLE_EQ(GrausDecimaisTexto(QStringLiteral("  1°00'00.00000\" E")), 1.0);
    EXPECT_DOUBLE_EQ(GrausDecimaisTexto(QStringLiteral("nada")), 0.0);
}

// Every case expects the bare file name without its folder and without its last extension. A name
// without a dot, such as "/a/Fazenda", comes back whole. An inner dot stays, so "F.kmz.kml" gives
// "F.kmz".
TEST(Kml, NomeDoDocumentoPeloArquivo)
{
    const struct {
        const char* arquivo;
        const char* nome;
    } casos[] = {{"/tmp/x/Fazenda.kml", "Fazenda"}, {"Fazenda.KML", "Fazenda"}, {"/a/Sítio.Velho.kml", "Sítio.Velho"},
        // the file name less its last four characters, whatever the extension typed
        {"/a/Fazenda.xml", "Fazenda"}, {"/a/Fazenda", "Fazenda"}, {"/a/F.kmz.kml", "F.kmz"}};
    for (const auto& c : casos)
        EXPECT_EQ(NomeDocumentoKml(QString::fromUtf8(c.arquivo)), QString::fromUtf8(c.nome)) << c.arquivo;
}

TEST(Kml, DocumentoLidoPorOutroLeitor)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Fazenda.kml"));
    ExportaKml(Fazenda(), arquivo);
    // These are the bytes as written to disk, checked before any XML reader gets the chance to
    // decode entities.
    const QByteArray bytes = BytesArquivo(arquivo);
    ASSERT_TRUE(bytes.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)")) << bytes.left(60).toStdString();
    // UTF-8 on disk, escaped where the XML needs it
    EXPECT_TRUE(bytes.contains(QStringLiteral("<name>Vértices</name>").toUtf8()));
    // On disk the name holds &amp;, &lt; and &gt;. The Python reader below must show it decoded
    // again.
    EXPECT_TRUE(bytes.contains(QStringLiteral("São João &amp; &lt;Filhos&gt;").toUtf8()));
    EXPECT_TRUE(bytes.contains(R"(<kml xmlns="http://www.opengis.net/kml/2.2">)"));

    const QStringList l = LeituraPython(arquivo);
    // Triples are longitude, latitude, altitude. 47°15' W gives -47.25 and 22°30' S gives -22.5.
    const QString primeiro = QStringLiteral("-47.25,-22.5,812.345");
    // anel=5 is four vertices plus the first repeated to close the ring, which is why "ultimo"
    // equals "primeiro". The other longitudes and latitudes follow the same arithmetic: 47°14' =
    // 47.2333333333333 and 22°31' = 22.5166666666667, printed to 15 significant digits.
    const QStringList esperado = {
        QStringLiteral("nome=Fazenda"),
        QStringLiteral("anel=5"),
        QStringLiteral("primeiro=") + primeiro,
        QStringLiteral("ultimo=") + primeiro,
        QStringLiteral("area= São João & <Filhos>"),
        QStringLiteral("pasta=Vértices"),
        QStringLiteral("vertice=ABC-M-0001 ") + primeiro,
        QStringLiteral("vertice=ABC-M-0002 -47.2333333333333,-22.5,812.345"),
        QStringLiteral("vertice=ABC-P-Ç003 -47.2333333333333,-22.5166666666667,812.345"),
        QStringLiteral("vertice=ABC-M-0004 0.25,0.516666666666667,812.345"),
    };
    EXPECT_EQ(l, esperado);
}

TEST(Kml, EstilosEVisaoDoPrimeiroVertice)
{
    // DocumentoKml gives the document without writing a file. Its second argument is the document
    // name.
    QXmlStreamReader x(DocumentoKml(Fazenda(), QStringLiteral("F")));
    QStringList estilos, icones, visao;
    QString polyCor, hotSpot;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString nome = x.name().toString();
        // Style ids are collected in document order, so the expected list also checks the order of
        // the styles.
        if (nome == u"Style" || nome == u"StyleMap")
            estilos << x.attributes().value(QStringLiteral("id")).toString();
        else if (nome == u"href")
            icones << x.readElementText();
        else if (nome == u"hotSpot")
            hotSpot = x.attributes().value(QStringLiteral("x")).toString() + u','
                + x.attributes().value(QStringLiteral("y")).toString();
        else if (nome == u"LookAt") {
            // readNextStartElement walks LookAt's children and stops at LookAt's end tag. Each
            // child's text is read whole.
            while (x.readNextStartElement())
                visao << x.name().toString() + u'=' + x.readElementText();
        }
    }
    // A malformed document would stop the loop early and leave the lists short. Checking the error
    // first makes that failure say why.
    ASSERT_FALSE(x.hasError()) << x.errorString().toStdString();
    // The style map comes first, then the normal and highlight styles it pairs, then the pushpin
    // used by the area.
    EXPECT_EQ(estilos,
        (QStringList {
            "msn_placemark_circle", "sn_placemark_circle", "sh_placemark_circle_highlight", "s_ylw-pushpin"}));
    ASSERT_EQ(icones.size(), 3);
    EXPECT_TRUE(icones[0].endsWith(u"placemark_circle.png"));
    EXPECT_TRUE(icones[1].endsWith(u"placemark_circle_highlight.png"));
    EXPECT_TRUE(icones[2].endsWith(u"ylw-pushpin.png"));
    // Only the pushpin style has a hotSpot in this document, so the single value read is its x and
    // y.
    EXPECT_EQ(hotSpot, QStringLiteral("20,2"));
    // vertex 2 lies due east of vertex 1: heading 90
    EXPECT_EQ(visao,
        (QStringList {"longitude=-47.25", "latitude=-22.5", "altitude=812.345", "range=350", "tilt=60", "heading=90"}));
}

// Fewer than two vertices cannot make a ring. One vertex and none both throw Erro before anything
// reaches the path.
TEST(Kml, AreaSemDoisVerticesNaoGravaArquivo)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Um.kml"));
    tArea a = Fazenda();
    a.Linhas.resize(1);
    EXPECT_THROW(ExportaKml(a, arquivo), Erro);
    a.Linhas.clear();
    EXPECT_THROW(ExportaKml(a, arquivo), Erro);
    EXPECT_FALSE(QFile::exists(arquivo));
    // The first two vertices of the square are kept.
    a.Linhas = Fazenda().Linhas.mid(0, 2); // two vertices are a ring of three tuples
    ExportaKml(a, arquivo);
    // value(1) is the "anel=" line, or an empty string if the Python reader failed.
    EXPECT_EQ(LeituraPython(arquivo).value(1), QStringLiteral("anel=3"));
}

// A file already at the target keeps its bytes when the export is refused. No other file, such as
// a leftover temporary, is left beside it.
TEST(Kml, FalhaNaoDeixaArquivoPelaMetade)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Velho.kml"));
    GravaBytesArquivo(arquivo, "antigo");
    tArea a = Fazenda();
    a.Linhas.resize(1);
    EXPECT_THROW(ExportaKml(a, arquivo), Erro);
    EXPECT_EQ(BytesArquivo(arquivo), QByteArray("antigo"));
    // entryList with QDir::Files lists only regular files, so any partial or temporary file
    // written next to the target would show here.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList {QStringLiteral("Velho.kml")});

    // The export does not create a missing folder. It throws ErroArquivo naming the full target
    // path.
    const QString semPasta = pasta.filePath(QStringLiteral("nao_existe/Novo.kml"));
    try {
        ExportaKml(Fazenda(), semPasta);
        // This line is reached only when the save returns without throwing.
        ADD_FAILURE() << "gravou numa pasta que não existe";
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(e.arquivo(), semPasta);
    }
}

TEST(Kml, SoCaracteresValidosDeXmlEQuebrasDeLinhaPreservadas)
{
    // a lone surrogate, control characters, a non-character and line breaks in the names
    const QChar sozinho(char16_t(0xD800));
    tArea a = Fazenda();
    // As the expectation below shows, the lone surrogate, 0x01, 0x1F and U+FFFF each come back as
    // U+FFFD, while CR LF is kept as it stands.
    a.Nome = QStringLiteral("Lote") + sozinho + QStringLiteral("\x01Norte\r\nFundos\x1F") + QChar(char16_t(0xFFFF));
    // The vertex name mixes a lone CR, a tab and a character outside the Basic Multilingual Plane,
    // which is a valid surrogate pair. All three must survive.
    a.Linhas[1].Vertice = QStringLiteral("ABC-M-\r0002\t") + QStringLiteral("𝄞");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Quebras.kml"));
    ExportaKml(a, arquivo);

    const QByteArray bytes = BytesArquivo(arquivo);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(bytes);
    // The decoder reports an error if any byte sequence is not valid UTF-8, for example an encoded
    // lone surrogate.
    EXPECT_FALSE(utf8.hasError()) << "UTF-8 mal formado";
    EXPECT_FALSE(bytes.contains('\x01') || bytes.contains('\x1F')) << bytes.toStdString();

    pugi::xml_document d;
    // pugixml refuses characters that XML forbids, so a successful parse also shows the control
    // characters were dropped.
    const pugi::xml_parse_result r = d.load_buffer(bytes.constData(), std::size_t(bytes.size()));
    ASSERT_TRUE(r) << r.description();
    const pugi::xml_node doc = d.child("kml").child("Document");
    // Each refused character becomes one U+FFFD, so two invalid neighbours give two replacement
    // characters.
    const QChar troca(QChar::ReplacementCharacter);
    EXPECT_EQ(QString::fromUtf8(doc.child("Placemark").child_value("name")),
        QStringLiteral(" Lote") + troca + troca + QStringLiteral("Norte\r\nFundos") + troca + troca);
    QStringList nomes;
    for (pugi::xml_node p : doc.child("Folder").children("Placemark"))
        nomes << QString::fromUtf8(p.child_value("name"));
    ASSERT_EQ(nomes.size(), 4);
    EXPECT_EQ(nomes[1], QStringLiteral("ABC-M-\r0002\t𝄞"));
    // The CR is not written raw. An XML reader normalizes a raw CR to LF, so it must go out as a
    // character reference for pugixml to return "\r0002".
    EXPECT_FALSE(texto.contains(QStringLiteral("\r0002")));
}

namespace
{

// Every element of the document in order, one line each: its path below "kml", its attributes
// and, for a leaf, its text (icon addresses left out: they are the map service's).
QStringList Elementos(const QByteArray& kml)
{
    // Walks the document keeping a stack of element names. Each start element adds one line, with
    // the path below the root and the attributes. At the end element, any non-blank text gathered
    // since the last start is appended to the last line. That last line is the element's own only
    // for a leaf, because a parent's children add lines after it.
    QXmlStreamReader x(kml);
    QStringList caminho, linhas;
    QString texto;
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement: {
            caminho << x.name().toString();
            // The root still goes on the stack, so paths start at Document, but it gets no line.
            if (caminho.size() == 1) // the root
                break;
            QString linha = caminho.mid(1).join(u'/');
            for (const QXmlStreamAttribute& a : x.attributes())
                linha += u' ' + a.name().toString() + u'=' + a.value().toString();
            linhas << linha;
            // Clearing the text here drops the whitespace between a parent's start tag and its
            // first child.
            texto.clear();
            break;
        }
        case QXmlStreamReader::Characters:
            texto += x.text();
            break;
        case QXmlStreamReader::EndElement:
            // A parent's accumulated text is only the whitespace after its last child, so the trim
            // leaves it out. href text is skipped, but its element line stays.
            if (caminho.size() > 1 && !texto.trimmed().isEmpty() && x.name() != u"href")
                linhas.last() += QStringLiteral(" = ") + texto;
            texto.clear();
            caminho.removeLast();
            break;
        default:
            break;
        }
    }
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return linhas;
}

} // namespace

TEST(Kml, DocumentoInteiroNaOrdemDosElementos)
{
    // Three vertices south and west; the second lies north-east of the first (heading 45).
    tArea a;
    // The placemark shows the area name, but the document name comes from the second argument of
    // DocumentoKml: "Gleba".
    a.Nome = QStringLiteral("Gleba 1");
    a.Linhas = {
        Vertice("V1", " 10°30'00.00000\" S", " 50°15'00.00000\" W", "600000", "8800000"),
        Vertice("V2", " 10°29'00.00000\" S", " 50°14'00.00000\" W", "600100", "8800100"),
        Vertice("V3", "  9°00'36.00000\" S", "  0°00'00.00000\" E", "600100", "8800000"),
    };
    // Each triple carries its own row's altitude. The LookAt altitude comes from the first vertex,
    // 812.345.
    a.Linhas[2].Altitude = QStringLiteral("0.5");
    // The three triples come out as 10°30' S = -10.5, 10°29' S = -10.4833333333333, and 9°00'36" S
    // = -(9 + 36/3600) = -9.01. The zero longitude is printed as plain 0.
    const QString t1 = QStringLiteral("-50.25,-10.5,812.345");
    const QString t2 = QStringLiteral("-50.2333333333333,-10.4833333333333,812.345");
    const QString t3 = QStringLiteral("0,-9.01,0.5");
    // The whole document element by element, in order. Any reordering, missing element or extra
    // element fails the final equality.
    const QStringList esperado = {
        QStringLiteral("Document"),
        QStringLiteral("Document/name = Gleba"),
        QStringLiteral("Document/open = 1"),
        QStringLiteral("Document/StyleMap id=msn_placemark_circle"),
        QStringLiteral("Document/StyleMap/Pair"),
        QStringLiteral("Document/StyleMap/Pair/key = normal"),
        QStringLiteral("Document/StyleMap/Pair/styleUrl = #sn_placemark_circle"),
        QStringLiteral("Document/StyleMap/Pair"),
        QStringLiteral("Document/StyleMap/Pair/key = highlight"),
        QStringLiteral("Document/StyleMap/Pair/styleUrl = #sh_placemark_circle_highlight"),
        QStringLiteral("Document/Style id=sn_placemark_circle"),
        QStringLiteral("Document/Style/IconStyle"),
        QStringLiteral("Document/Style/IconStyle/scale = 1.0"),
        QStringLiteral("Document/Style/IconStyle/Icon"),
        QStringLiteral("Document/Style/IconStyle/Icon/href"),
        QStringLiteral("Document/Style/ListStyle"),
        QStringLiteral("Document/Style id=sh_placemark_circle_highlight"),
        QStringLiteral("Document/Style/IconStyle"),
        QStringLiteral("Document/Style/IconStyle/scale = 1.2"),
        QStringLiteral("Document/Style/IconStyle/Icon"),
        QStringLiteral("Document/Style/IconStyle/Icon/href"),
        QStringLiteral("Document/Style/ListStyle"),
        QStringLiteral("Document/Style id=s_ylw-pushpin"),
        QStringLiteral("Document/Style/IconStyle"),
        QStringLiteral("Document/Style/IconStyle/scale = 1.1"),
        QStringLiteral("Document/Style/IconStyle/Icon"),
        QStringLiteral("Document/Style/IconStyle/Icon/href"),
        QStringLiteral("Document/Style/IconStyle/hotSpot x=20 y=2 xunits=pixels yunits=pixels"),
        QStringLiteral("Document/Style/LineStyle"),
        QStringLiteral("Document/Style/LineStyle/color = ff000000"),
        QStringLiteral("Document/Style/PolyStyle"),
        QStringLiteral("Document/Style/PolyStyle/color = 7f0000ff"),
        QStringLiteral("Document/Placemark"),
        QStringLiteral("Document/Placemark/name =  Gleba 1"),
        QStringLiteral("Document/Placemark/visibility = 1"),
        QStringLiteral("Document/Placemark/LookAt"),
        QStringLiteral("Document/Placemark/LookAt/longitude = -50.25"),
        QStringLiteral("Document/Placemark/LookAt/latitude = -10.5"),
        QStringLiteral("Document/Placemark/LookAt/altitude = 812.345"),
        QStringLiteral("Document/Placemark/LookAt/range = 350"),
        QStringLiteral("Document/Placemark/LookAt/tilt = 60"),
        QStringLiteral("Document/Placemark/LookAt/heading = 45"),
        QStringLiteral("Document/Placemark/styleUrl = #s_ylw-pushpin"),
        QStringLiteral("Document/Placemark/Polygon"),
        QStringLiteral("Document/Placemark/Polygon/tessellate = 1"),
        QStringLiteral("Document/Placemark/Polygon/altitudeMode = clampToGround"),
        QStringLiteral("Document/Placemark/Polygon/outerBoundaryIs"),
        QStringLiteral("Document/Placemark/Polygon/outerBoundaryIs/LinearRing"),
        // one triple per line, the first again at the end
        QStringLiteral("Document/Placemark/Polygon/outerBoundaryIs/LinearRing/coordinates = \n%1\n%2\n%3\n%1\n")
            .arg(t1, t2, t3),
        QStringLiteral("Document/Folder"),
        QStringLiteral("Document/Folder/name = Vértices"),
    };
    // Every vertex gets a folder placemark with the circle style map and a ground-clamped point.
    // Its coordinates are the same triple it has in the ring.
    QStringList pasta;
    for (const auto& [nome, tripla] : {std::pair {"V1", t1}, {"V2", t2}, {"V3", t3}})
        pasta << QStringLiteral("Document/Folder/Placemark")
              << QStringLiteral("Document/Folder/Placemark/name = ") + QLatin1String(nome)
              << QStringLiteral("Document/Folder/Placemark/styleUrl = #msn_placemark_circle")
              << QStringLiteral("Document/Folder/Placemark/Point")
              << QStringLiteral("Document/Folder/Placemark/Point/altitudeMode = clampToGround")
              << QStringLiteral("Document/Folder/Placemark/Point/coordinates = ") + tripla;
    // The document name "Gleba" is passed apart from the area.
    const QStringList lido = Elementos(DocumentoKml(a, QStringLiteral("Gleba")));
    EXPECT_EQ(lido, esperado + pasta);
}

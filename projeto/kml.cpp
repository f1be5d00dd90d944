/*
 * Builds the KML document of an area in memory with QXmlStreamWriter, then saves it to a file.
 * DocumentoKml writes the parts in this order: the document name, a circle style map with its two
 * styles, a pushpin style for the polygon, one polygon placemark whose ring closes on the first
 * vertex, and a folder with one point placemark per vertex. The helpers in the anonymous namespace
 * write the repeated pieces and format numbers and coordinate tuples. ExportaKml takes the
 * document name from the file name and saves the bytes.
 */
#include "projeto/kml.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/texto.h"
#include "geodesy/angulos.h"
#include "geodesy/texto_angulo.h"

#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamWriter>

namespace
{

// The icon images the styles refer to: a plain and a highlighted circle for the vertices, and a
// pushpin for the polygon.
const QString kIconeCirculo = QStringLiteral("http://maps.google.com/mapfiles/kml/shapes/placemark_circle.png");
const QString kIconeCirculoRealce
    = QStringLiteral("http://maps.google.com/mapfiles/kml/shapes/placemark_circle_highlight.png");
const QString kIconePercevejo = QStringLiteral("http://maps.google.com/mapfiles/kml/pushpin/ylw-pushpin.png");

// A text element whose line breaks are character references: a reader would turn a CR written
// as it stands into LF.
void ElementoTexto(QXmlStreamWriter& x, const QString& elemento, const QString& texto)
{
    x.writeStartElement(elemento);
    // Text XML cannot carry is first passed through TextoXmlValido with the replacement character.
    const QString valido = TextoXmlValido(texto, QChar::ReplacementCharacter);
    qsizetype inicio = 0;
    // Each CR or LF ends a run: the run is written as text, then the break as a character
    // reference. For example, "a\r\nb" gives a, &#13;, &#10;, b.
    for (qsizetype i = 0; i < valido.size(); ++i) {
        const QChar c = valido[i];
        if (c != u'\r' && c != u'\n')
            continue;
        x.writeCharacters(valido.mid(inicio, i - inicio));
        x.writeEntityReference(c == u'\r' ? QStringLiteral("#13") : QStringLiteral("#10"));
        inicio = i + 1;
    }
    // Writes the text after the last break, or the whole text when it has no break.
    x.writeCharacters(valido.mid(inicio));
    x.writeEndElement();
}

// Full precision without an exponent, which coordinate tuples do not take.
QString Numero(double valor)
{
    const QString geral = TextoGeral(valor);
    // TextoGeral's result is kept unless it contains an exponent.
    if (!geral.contains(u'E'))
        return geral;
    // Otherwise the value is written with 15 fixed decimals and trailing zeros are removed. For
    // example, 1e-7 gives "0.000000100000000", which trims to "0.0000001".
    QString fixo = QString::number(valor, 'f', 15);
    while (fixo.endsWith(u'0'))
        fixo.chop(1);
    // A whole value such as 1e20 would otherwise be left ending in a bare point.
    if (fixo.endsWith(u'.'))
        fixo.chop(1);
    return fixo;
}

// The altitude as shown, without the blanks that would split a tuple.
QString Altitude(const tLinhaPlanilha& l)
{
    const QString a = l.Altitude.trimmed();
    // An empty altitude becomes 0 so that every tuple keeps three values.
    return a.isEmpty() ? QStringLiteral("0") : a;
}

QString Tripla(const tLinhaPlanilha& l)
{
    // Longitude comes first, then latitude, then altitude, the order KML tuples take. An
    // unreadable angle counts as 0.
    return Numero(GrausDecimaisTexto(l.Longitude)) + u',' + Numero(GrausDecimaisTexto(l.Latitude)) + u','
        + TextoXmlValido(Altitude(l), QChar::ReplacementCharacter);
}

// Writes one icon style with the given scale and icon. The StyleMap pairs refer to these ids with
// a leading '#'.
void Estilo(QXmlStreamWriter& x, const QString& id, const QString& escala, const QString& icone)
{
    x.writeStartElement(QStringLiteral("Style"));
    x.writeAttribute(QStringLiteral("id"), id);
    x.writeStartElement(QStringLiteral("IconStyle"));
    x.writeTextElement(QStringLiteral("scale"), escala);
    x.writeStartElement(QStringLiteral("Icon"));
    x.writeTextElement(QStringLiteral("href"), icone);
    x.writeEndElement();
    x.writeEndElement();
    x.writeEmptyElement(QStringLiteral("ListStyle"));
    x.writeEndElement();
}

// One StyleMap entry, linking a state key ("normal" or "highlight") to a style reference.
void Par(QXmlStreamWriter& x, const QString& chave, const QString& estilo)
{
    x.writeStartElement(QStringLiteral("Pair"));
    x.writeTextElement(QStringLiteral("key"), chave);
    x.writeTextElement(QStringLiteral("styleUrl"), estilo);
    x.writeEndElement();
}

} // namespace

double GrausDecimaisTexto(const QString& angulo)
{
    // Parses the whole text, with start 1 and its full length as the span. A failed parse gives 0
    // degrees.
    return TextoParaGraus(angulo, 1, int(angulo.size())).value_or(0);
}

QString NomeDocumentoKml(const QString& arquivo)
{
    // less its last four characters, the extension of three letters that the dialog gives
    QString nome = QFileInfo(arquivo).fileName();
    // Chops only when the fourth character from the end is a dot. So "area.kml" gives "area",
    // while "area.kmlx" and ".kml" stay whole.
    if (nome.size() > 4 && nome[nome.size() - 4] == u'.')
        nome.chop(4);
    return nome;
}

QByteArray DocumentoKml(const tArea& area, const QString& nome)
{
    const tLinhasPlanilha& linhas = area.Linhas;
    // The check runs before any output, so an area with too few vertices produces no bytes at all.
    if (linhas.size() < 2)
        throw Erro(QStringLiteral("A área ") + ChaveArea(area)
            + QStringLiteral(" tem menos de 2 vértices e não pode ser desenhada no Google Earth."));
    const tLinhaPlanilha& v1 = linhas[0];
    const tLinhaPlanilha& v2 = linhas[1];
    // The view heading is the azimuth from the first vertex to the second in the computed plane
    // coordinates. Values that cannot be read count as 0.
    const double rumo = Azimute(LeRealOuZero(v1.EsteCalculo), LeRealOuZero(v1.NorteCalculo),
        LeRealOuZero(v2.EsteCalculo), LeRealOuZero(v2.NorteCalculo));

    QByteArray saida;
    QXmlStreamWriter x(&saida);
    // Nested elements are indented one space per level.
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(1);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("kml"));
    x.writeDefaultNamespace(kNamespaceKml);
    x.writeStartElement(QStringLiteral("Document"));
    ElementoTexto(x, QStringLiteral("name"), nome);
    x.writeTextElement(QStringLiteral("open"), QStringLiteral("1"));

    // The vertex placemarks' normal and highlight states map to the two circle styles written just
    // after this.
    x.writeStartElement(QStringLiteral("StyleMap"));
    x.writeAttribute(QStringLiteral("id"), QStringLiteral("msn_placemark_circle"));
    Par(x, QStringLiteral("normal"), QStringLiteral("#sn_placemark_circle"));
    Par(x, QStringLiteral("highlight"), QStringLiteral("#sh_placemark_circle_highlight"));
    x.writeEndElement();
    Estilo(x, QStringLiteral("sn_placemark_circle"), QStringLiteral("1.0"), kIconeCirculo);
    Estilo(x, QStringLiteral("sh_placemark_circle_highlight"), QStringLiteral("1.2"), kIconeCirculoRealce);

    // The polygon placemark's style: the pushpin icon anchored at pixel 20,2, a line colour and a
    // fill colour in KML's aabbggrr order.
    x.writeStartElement(QStringLiteral("Style"));
    x.writeAttribute(QStringLiteral("id"), QStringLiteral("s_ylw-pushpin"));
    x.writeStartElement(QStringLiteral("IconStyle"));
    x.writeTextElement(QStringLiteral("scale"), QStringLiteral("1.1"));
    x.writeStartElement(QStringLiteral("Icon"));
    x.writeTextElement(QStringLiteral("href"), kIconePercevejo);
    x.writeEndElement();
    x.writeEmptyElement(QStringLiteral("hotSpot"));
    x.writeAttribute(QStringLiteral("x"), QStringLiteral("20"));
    x.writeAttribute(QStringLiteral("y"), QStringLiteral("2"));
    x.writeAttribute(QStringLiteral("xunits"), QStringLiteral("pixels"));
    x.writeAttribute(QStringLiteral("yunits"), QStringLiteral("pixels"));
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("LineStyle"));
    x.writeTextElement(QStringLiteral("color"), QStringLiteral("ff000000"));
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("PolyStyle"));
    x.writeTextElement(QStringLiteral("color"), QStringLiteral("7f0000ff"));
    x.writeEndElement();
    x.writeEndElement();

    x.writeStartElement(QStringLiteral("Placemark"));
    // The polygon's name is the area's name with one blank in front.
    ElementoTexto(x, QStringLiteral("name"), u' ' + area.Nome);
    x.writeTextElement(QStringLiteral("visibility"), QStringLiteral("1"));
    // The view centres on the first vertex from a range of 350, tilted 60 degrees, with the
    // heading facing along the first side.
    x.writeStartElement(QStringLiteral("LookAt"));
    x.writeTextElement(QStringLiteral("longitude"), Numero(GrausDecimaisTexto(v1.Longitude)));
    x.writeTextElement(QStringLiteral("latitude"), Numero(GrausDecimaisTexto(v1.Latitude)));
    ElementoTexto(x, QStringLiteral("altitude"), Altitude(v1));
    x.writeTextElement(QStringLiteral("range"), QStringLiteral("350"));
    x.writeTextElement(QStringLiteral("tilt"), QStringLiteral("60"));
    x.writeTextElement(QStringLiteral("heading"), Numero(rumo));
    x.writeEndElement();
    x.writeTextElement(QStringLiteral("styleUrl"), QStringLiteral("#s_ylw-pushpin"));
    x.writeStartElement(QStringLiteral("Polygon"));
    x.writeTextElement(QStringLiteral("tessellate"), QStringLiteral("1"));
    x.writeTextElement(QStringLiteral("altitudeMode"), QStringLiteral("clampToGround"));
    x.writeStartElement(QStringLiteral("outerBoundaryIs"));
    x.writeStartElement(QStringLiteral("LinearRing"));
    QStringList anel;
    for (const tLinhaPlanilha& l : linhas)
        anel << Tripla(l);
    anel << Tripla(v1); // the ring is closed
    // One tuple per line, with a break before the first tuple and after the last.
    x.writeTextElement(QStringLiteral("coordinates"), u'\n' + anel.join(u'\n') + u'\n');
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();

    x.writeStartElement(QStringLiteral("Folder"));
    x.writeTextElement(QStringLiteral("name"), QStringLiteral("Vértices"));
    // One point placemark per vertex, in the area's order; the ring's closing repeat of the first
    // vertex is not included here.
    for (const tLinhaPlanilha& l : linhas) {
        x.writeStartElement(QStringLiteral("Placemark"));
        ElementoTexto(x, QStringLiteral("name"), l.Vertice);
        x.writeTextElement(QStringLiteral("styleUrl"), QStringLiteral("#msn_placemark_circle"));
        x.writeStartElement(QStringLiteral("Point"));
        x.writeTextElement(QStringLiteral("altitudeMode"), QStringLiteral("clampToGround"));
        x.writeTextElement(QStringLiteral("coordinates"), Tripla(l));
        x.writeEndElement();
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    // The writer's error is checked only once the document has ended. On failure this raises Erro
    // instead of returning partial bytes.
    if (x.hasError())
        throw Erro(
            QStringLiteral("O documento KML da área ") + ChaveArea(area) + QStringLiteral(" não pôde ser escrito."));
    return saida;
}

void ExportaKml(const tArea& area, const QString& arquivo)
{
    // The whole document is built before the file is touched, so an area with too few vertices
    // never creates or replaces the file.
    const QByteArray texto = DocumentoKml(area, NomeDocumentoKml(arquivo));
    GravaArquivoSeguro(arquivo, texto, QStringLiteral("não foi possível gravar o arquivo"));
}

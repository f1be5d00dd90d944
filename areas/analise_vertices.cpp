/*
 * The vertices of an area's table are checked against the norm and against the table of used
 * vertices, and the texts and rows the vertex commands show are built here.
 * VerticesUtilizadosParaPontos turns the used-codes grid into a point list in which grid row r is
 * point r-1. VerticesUtilizados indexes that list by name and in a spatial grid: candidatos
 * searches the grid for nearby "M" vertices, and AnalisaVertices looks names up. AnalisaVertices
 * returns findings as message lines and clears row names that clash with a used vertex elsewhere.
 * LinhaAcuracia and CabecalhoAcuracia fill the accuracy table that sets certified against measured
 * coordinates.
 */
#include "areas/analise_vertices.h"
#include "areas/colunas_acuracia.h"
#include "common/colunas_vertices_utilizados.h"

#include "common/formatacao.h"
#include "common/grade_texto.h"
#include "geodesy/angulos.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>

namespace
{

// Carriage return that separates the lines of the question text.
const QString Cr = QStringLiteral("\r");

QString tres(long double v)
{
    // A width of 15 with three decimals, as in the question and the accuracy table.
    return FormataCampo(TextoGeral(static_cast<double>(v)), 15, 0, 3);
}

bool levantadoPorGnss(const QString& metodo)
{
    // Methods starting with LG or LT count as GNSS surveys, so only these have their RMS compared
    // with the limits.
    return metodo.startsWith(QStringLiteral("LG")) || metodo.startsWith(QStringLiteral("LT"));
}

// The RMS limits take the boundary type in upper case; the float-solution rule takes it as
// written.
bool divisaNatural(const tLinhaPlanilha& l)
{
    return l.TipoDivisa.left(2).toUpper() == QStringLiteral("LN");
}

// The RMS findings of one value against its limit. An empty RMS is not compared (it would stop
// the whole analysis): the missing-RMS finding of the vertex names it.
void comparaRms(const QString& qual, const QString& codigo, const QString& rms, double limite, QStringList& erros)
{
    // An RMS at or below its limit passes. For example, with a limit of 0.5, "0.6" gives one
    // finding and "0.5" gives none.
    if (rms.trimmed().isEmpty() || StrParaReal(rms) <= limite)
        return;
    erros.append(QStringLiteral("O RMS da ") + qual + QStringLiteral(" do ponto ") + codigo + QStringLiteral(" com ")
        + rms + QStringLiteral("m excede a especificação da norma (") + FormataCampo(TextoGeral(limite), 15, 0, 1)
        + QStringLiteral("m)."));
}

} // namespace

tPontos VerticesUtilizadosParaPontos(const GradeTexto& grade)
{
    // There is one slot per grid row, header row included, so point i is grid row i+1 and the last
    // slot stays default. A negative row count gives an empty list.
    tPontos r(std::max(grade.linhas(), 0));
    for (int linha = 1; linha < grade.linhas(); ++linha) {
        // A row without a north value keeps a default point. Its empty name keeps it out of both
        // indexes that VerticesUtilizados builds.
        if (grade.texto(linha, ColunaVerticeUtilizado::Norte).isEmpty())
            continue;
        tPto& p = r[linha - 1];
        p.Nome = grade.texto(linha, ColunaVerticeUtilizado::Codigo);
        const auto le = [&](int coluna, long double& destino) {
            const auto v = LeReal(grade.texto(linha, coluna));
            if (v)
                destino = *v;
            return v.has_value();
        };
        // A north or east that does not read as a number ends the row early: the name is set, but
        // the method, origin, meridian and RMS stay empty.
        if (!le(ColunaVerticeUtilizado::Norte, p.Norte) || !le(ColunaVerticeUtilizado::Este, p.Este))
            continue;
        p.Metodo = grade.texto(linha, ColunaVerticeUtilizado::Metodo);
        p.Gnss.edita().ArquivoBruto = grade.texto(linha, ColunaVerticeUtilizado::Origem);
        p.Gnss.edita().MeridianoCentral = grade.texto(linha, ColunaVerticeUtilizado::MeridianoCentral);
        // An unreadable altitude likewise leaves the three RMS values empty.
        if (!le(ColunaVerticeUtilizado::Altitude, p.Cota))
            continue;
        p.SigmaEste = grade.texto(linha, ColunaVerticeUtilizado::RmsLongitude);
        p.SigmaNorte = grade.texto(linha, ColunaVerticeUtilizado::RmsLatitude);
        p.SigmaCota = grade.texto(linha, ColunaVerticeUtilizado::RmsAltitude);
        // column 11 is the sequence code's position in the code table, never a name: the register
        // keeps no former name
    }
    return r;
}

VerticesUtilizados::VerticesUtilizados(tPontos pontos)
    : m_pontos(std::move(pontos))
    , m_grade(DistanciaCaptura)
{
    const tPontos& lista = m_pontos; // read without detaching the caller's shared list
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const tPto& p = lista[i];
        // Unnamed points go into neither the name index nor the spatial grid.
        if (p.Nome.isEmpty())
            continue;
        // One name can map to several indices; comNome hands all of them to AnalisaVertices.
        m_porNome[p.Nome].append(static_cast<int>(i));
        m_grade.insere({static_cast<double>(p.Este), static_cast<double>(p.Norte)}, static_cast<int>(i));
    }
}

QList<VerticesUtilizados::Candidato> VerticesUtilizados::candidatos(
    PontoPlano p, const QString& nomeNoDesenho, const QString& meridiano) const
{
    QList<Candidato> r;
    m_grade.paraCadaProximo(p, DistanciaCaptura, [&](int i, PontoPlano q) {
        const tPto& u = m_pontos[i];
        // Only points on the same central meridian whose fifth character is "M" can be candidates.
        if (u.Gnss->MeridianoCentral != meridiano || u.Nome.mid(4, 1) != QStringLiteral("M"))
            return;
        const double d = std::hypot(q.este - p.este, q.norte - p.norte);
        // The distance is checked again against the capture distance. A point with the drawing's
        // own name within the point-vertex tolerance is the vertex itself, so it is skipped.
        if (d > DistanciaCaptura || (u.Nome == nomeNoDesenho && d <= ToleranciaPontoVertice))
            return;
        r.append({i, d});
    });
    // Candidates are ordered by index, which is grid row order, not by distance.
    std::sort(r.begin(), r.end(), [](const Candidato& a, const Candidato& b) { return a.indice < b.indice; });
    return r;
}

QString TituloAnaliseVertices(const tArea& area, bool perimetroGeral)
{
    const QString rotulo = perimetroGeral ? PerimetroGeral : area.Tipo + u'-' + area.Nome;
    return QStringLiteral("Análise dos Vértices da área ") + rotulo + QStringLiteral("...");
}

QStringList AnalisaVertices(tArea& area, bool perimetroGeral, const VerticesUtilizados& utilizados)
{
    QStringList erros;
    tLinhasPlanilha& linhas = area.Linhas;

    QHash<QString, int> contagem;
    // Names are counted after trimming; empty names are not counted.
    for (const tLinhaPlanilha& l : linhas)
        if (const QString nome = l.Vertice.trimmed(); !nome.isEmpty())
            ++contagem[nome];
    QSet<QString> repetidos;
    for (const tLinhaPlanilha& l : linhas) {
        const QString nome = l.Vertice.trimmed();
        // Each repeated name is reported once; a name on three rows gives one finding.
        if (contagem.value(nome) > 1 && !repetidos.contains(nome)) {
            repetidos.insert(nome);
            erros.append(QStringLiteral("O nome do vértice ") + nome
                + QStringLiteral(" está repetido na tabela. O nome deste vértice deverá ser alterado."));
        }
    }

    for (tLinhaPlanilha& l : linhas) {
        const QString codigo = l.Vertice;
        if (levantadoPorGnss(l.Metodo)) {
            // Natural boundaries take their own horizontal and vertical limits.
            const bool natural = divisaNatural(l);
            const double h = natural ? LimiteRmsHorizontalNatural : LimiteRmsHorizontal;
            const double v = natural ? LimiteRmsVerticalNatural : LimiteRmsVertical;
            comparaRms(QStringLiteral("latitude"), codigo, l.RmsLatitude, h, erros);
            comparaRms(QStringLiteral("longitude"), codigo, l.RmsLongitude, h, erros);
            comparaRms(QStringLiteral("altitude"), codigo, l.RmsAltitude, v, erros);
        }
        // The fifth character of the code is its type. Only M and P require a method and all three
        // RMS values.
        const QString tipo = codigo.mid(4, 1);
        if (tipo == QStringLiteral("M") || tipo == QStringLiteral("P")) {
            if (l.Metodo.isEmpty())
                erros.append(QStringLiteral("Método Aplicado não definido para o ponto ") + codigo + u'.');
            const std::array<std::pair<const char*, const TextoCompacto*>, 3> rms
                = {{{"latitude", &l.RmsLatitude}, {"longitude", &l.RmsLongitude}, {"altitude", &l.RmsAltitude}}};
            for (const auto& [qual, valor] : rms)
                if (valor->isEmpty())
                    erros.append(QStringLiteral("RMS da ") + QString::fromUtf8(qual)
                        + QStringLiteral(" não definido para o ponto ") + codigo + u'.');
        }
        // Only LG methods need a RINEX file; LT does not.
        if (l.Metodo.startsWith(QStringLiteral("LG")) && l.ArquivoRinex.isEmpty())
            erros.append(QStringLiteral("Arquivo Rinex não definido para o ponto ") + codigo + u'.');
        // On the general perimeter, LG5 and LG6 pass only on boundaries starting with "LN" as
        // written; this test is case-sensitive, unlike divisaNatural.
        if (perimetroGeral && (l.Metodo == QStringLiteral("LG6") || l.Metodo == QStringLiteral("LG5"))
            && !l.TipoDivisa.startsWith(QStringLiteral("LN")))
            erros.append(QStringLiteral("O método de levantamento aplicado ") + l.Metodo
                + QStringLiteral(" para o ponto ") + codigo
                + QStringLiteral(
                    " não atende a especificação da norma Solução flutuante para vértices do perímetro C4."));
        // An unnamed vertex gets only this finding, and the name checks below are skipped for it.
        if (codigo.isEmpty()) {
            erros.append(QStringLiteral("Não foi encontrado um ponto no AutoCAD nas coordenadas e=")
                + FormataCampo(l.Este, 15, 0, 3) + QStringLiteral(" n=") + FormataCampo(l.Norte, 15, 0, 3)
                + QStringLiteral(". O Vértice está sem Nome."));
            continue;
        }
        const QList<int> mesmos = utilizados.comNome(codigo);
        // A name absent from the used table needs no further check.
        if (mesmos.isEmpty())
            continue;
        const double e = StrParaReal(l.Este), n = StrParaReal(l.Norte);
        for (const int i : mesmos) {
            const tPto& u = utilizados.pontos()[i];
            // A used vertex of the same name within the tolerance is the same point. One farther
            // away is a name clash: it is reported and the row's name is cleared.
            if (Distancia(e, n, static_cast<double>(u.Este), static_cast<double>(u.Norte)) <= ToleranciaNomeRepetido)
                continue;
            erros.append(QStringLiteral("Já Existe um Vértice na Tabela de Vértices existentes com o nome de ") + codigo
                + QStringLiteral(". O nome deste ponto deverá ser alterado."));
            // codigo is a copy, so the later iterations still compare against the original name.
            l.Vertice.clear();
        }
    }
    // This collapses repeats, such as the same clash found against two used vertices.
    erros.removeDuplicates();
    return erros;
}

QString PerguntaDivergencia(double distancia, const QString& nomeNoDesenho, const tPto& u)
{
    // The lines are separated by Cr, and the coordinates are shown with three decimals.
    return QStringLiteral("Foi encontrado na Tabela de Vértices Existentes um ponto distante ")
        + FormataCampo(TextoGeral(distancia), 15, 0, 3) + QStringLiteral("m  do Vértice ") + nomeNoDesenho + u'.' + Cr
        + Cr + QStringLiteral("Vértice: ") + u.Nome + Cr + QStringLiteral("Norte  : ") + tres(u.Norte) + Cr
        + QStringLiteral("Este   : ") + tres(u.Este) + Cr + QStringLiteral("Origem : ") + u.Gnss->ArquivoBruto + Cr + Cr
        + QStringLiteral("Deseja usar os dados e coordenadas do ponto encontrado na Tabela de Vértices Existentes?");
}

QString AvisoPolilinhas(const QString& nomeNoDesenho)
{
    return QStringLiteral("Não esqueça de mudar as polilinhas que terminam ou começam no Vértice ") + nomeNoDesenho;
}

void UsaVerticeUtilizado(tLinhaPlanilha& l, const tPto& u)
{
    // The north sigma goes into the latitude RMS and the east sigma into the longitude RMS, along
    // with the coordinates, altitude and method.
    l.NorteCalculo = TextoGeral(static_cast<double>(u.Norte));
    l.EsteCalculo = TextoGeral(static_cast<double>(u.Este));
    l.Altitude = TextoGeral(static_cast<double>(u.Cota));
    l.Metodo = u.Metodo;
    l.RmsLatitude = u.SigmaNorte;
    l.RmsLongitude = u.SigmaEste;
    l.RmsAltitude = u.SigmaCota;
}

tPto PontoDoVerticeUtilizado(tPto u, const QString& datum, int meridianoCentral)
{
    // NomeOriginal keeps the used name. The occupation date, origin point and image are cleared,
    // and the datum and meridian become the project's.
    u.NomeOriginal = u.Nome;
    tGnssPto& g = u.Gnss.edita();
    g.DataOcupacao.clear();
    g.PontoOrigem.clear();
    g.Imagem.clear();
    g.Datum = datum;
    g.MeridianoCentral = QString::number(meridianoCentral);
    return u;
}

int LinhaAcuracia(GradeTexto& acuracia, const tPto& c, const tPto& m)
{
    int linha = -1;
    // The search runs from the last row upward and takes the lowest empty-vertex row it meets, so
    // it picks the last empty row. Row 0, the header, is never taken. If no row is empty, a row is
    // appended.
    for (int r = acuracia.linhas() - 1; r >= 1 && linha < 0; --r)
        if (acuracia.texto(r, kAcuraciaVertice).isEmpty())
            linha = r;
    if (linha < 0) {
        linha = acuracia.linhas();
        acuracia.defineLinhas(linha + 1);
    }
    // There are always at least 12 columns for the cells below.
    if (acuracia.colunas() < 12)
        acuracia.defineColunas(12);
    // The differences are certified minus measured. The discrepancy is horizontal only: dn 0.3 and
    // de 0.4 give 0.500.
    const long double dn = c.Norte - m.Norte, de = c.Este - m.Este, dh = c.Cota - m.Cota;
    // Column 0 holds the row's own number as its sequence.
    const QStringList celulas = {QString::number(linha), c.Nome, tres(c.Norte), tres(c.Este), tres(c.Cota),
        tres(std::sqrt(de * de + dn * dn)), tres(m.Norte), tres(m.Este), tres(m.Cota), tres(dn), tres(de), tres(dh)};
    for (int coluna = 0; coluna < celulas.size(); ++coluna)
        acuracia.defineTexto(linha, coluna, celulas[coluna]);
    return linha;
}

QStringList CabecalhoAcuracia()
{
    const char* const titulos[12][2] = {{"", "Seq"}, {"Código do", "Vértice Certificado"},
        {"Coord. Norte", "Certificada"}, {"Coord.Este", "Certificada"}, {"Altitude ", "Certificada"},
        {"Discrepância", "3sigma=1.50m"}, {"Coord. Norte", "Medida"}, {"Coord.Este", "Medida"}, {"Altitude ", "Medida"},
        {"Diferença", "Norte"}, {"Diferença", "Este"}, {"Diferença", "Altitude"}};
    QStringList r;
    for (const auto& t : titulos)
        r.append(QString::fromUtf8(t[0]) + QStringLiteral("\r\n") + QString::fromUtf8(t[1]));
    return r;
}

/*
 * Finds the neighbour of each side of an area. MontaConfrontantes lists the candidates, register
 * rows first and then the other areas, each with a polyline of plane points. PolilinhasCandidatos
 * copies those polylines in the same order into an IndicePolilinhas, so a polyline's index equals
 * its candidate's position. ProcuraConfrontante asks the index for segments near a side and keeps
 * one the side lies on. AtribuiConfrontantes writes the result into each side of the area, and
 * ResumoLocalizacao counts the outcome over all areas.
 */
#include "projeto/localiza_confrontantes.h"

#include "projeto/confrontantes.h"

namespace C = ColunaConfrontante;

bool SemConfrontantesCadastrados(const GradeTexto& confrontantes)
{
    // Row 0 and column 0 are not checked, and cells holding only blanks count as empty.
    for (int r = 1; r < confrontantes.linhas(); ++r)
        for (int c = 1; c < confrontantes.colunas(); ++c)
            if (!confrontantes.texto(r, c).trimmed().isEmpty())
                return false;
    return true;
}

tConfrontantes MontaConfrontantes(int a, const tAreas& areas, const GradeTexto& confrontantes,
    const GradeTexto& cadastroArea, const DadosImovelConfrontantes& imovel)
{
    tConfrontantes r;
    if (SemConfrontantesCadastrados(confrontantes) || a < 0 || a >= areas.size())
        return r;
    // Area 0 is keyed by PerimetroGeral; any other area is keyed by its ChaveArea.
    const QString chave = a == 0 ? PerimetroGeral : ChaveArea(areas[a]);
    for (int l = 1; l < confrontantes.linhas(); ++l) {
        tConfrontante c;
        // A row that describes this area is still appended, but left empty: no name, code or
        // vertices. This keeps candidate positions in step with the register rows.
        if (confrontantes.texto(l, C::Ilha) != chave) {
            c.Nome = confrontantes.texto(l, C::Proprietarios);
            c.Denominacao = confrontantes.texto(l, C::Denominacao);
            c.Preferencial = true;
            c.Sncr = confrontantes.texto(l, C::Sncr);
            c.Vertices = PontosPlanosDe(PontosConfrontante(confrontantes, l, areas, cadastroArea));
            // The code is the register row number, which AtribuiConfrontantes later reads back to
            // look up that row.
            c.Codigo = QString::number(l);
        }
        r << c;
    }
    for (int k = int(areas.size()) - 1; k >= 0; --k) {
        const tArea& area = areas[k];
        // Skips area a itself and every area linked to its key.
        if (k == a || area.Vinculo == chave)
            continue;
        tConfrontante c;
        // A public area is a preferential candidate named after itself; a private one takes the
        // property's owner and SNCR.
        if (area.Publica == u"1") {
            c.Nome = c.Denominacao = area.Nome;
            c.Preferencial = true;
        } else {
            c.Nome = imovel.nomeProprietario;
            c.Denominacao = area.Nome;
            c.Sncr = imovel.sncr;
        }
        c.Vertices = PontosDasLinhas(area.Linhas);
        // Repeating the first point closes the ring, so the side from the last vertex back to the
        // first is also a segment.
        if (!c.Vertices.empty())
            c.Vertices.push_back(c.Vertices.front());
        // Area codes start at kBaseIdArea, which keeps them apart from register row numbers; area
        // 2 gets 100003.
        c.Codigo = QString::number(kBaseIdArea + k);
        r << c;
    }
    return r;
}

namespace
{

std::vector<PontosPlanos> PolilinhasCandidatos(const tConfrontantes& candidatos)
{
    std::vector<PontosPlanos> r;
    r.reserve(std::size_t(candidatos.size()));
    for (const tConfrontante& c : candidatos)
        r.push_back(c.Vertices);
    return r;
}

} // namespace

int ProcuraConfrontante(const tConfrontantes& candidatos, const IndicePolilinhas& indice, PontoPlano p1, PontoPlano p2)
{
    Retangulo r;
    r.inclui(p1);
    r.inclui(p2);
    // ultimo starts at -2 so it never equals a real index or the -1 that means none. It skips
    // further hits on a polyline that has just matched.
    int achado = -1, ultimo = -2;
    for (const auto& [k, j] : indice.proximos(r, ToleranciaVerticeDivisa)) {
        if (k == ultimo)
            continue;
        const PontosPlanos& pontos = indice.polilinha(k);
        // Segment j runs from point j to point j+1 of polyline k, and the side must lie on that
        // segment.
        if (!LadoNoSegmento(pontos[std::size_t(j)], pontos[std::size_t(j) + 1], p1, p2))
            continue;
        ultimo = k;
        achado = k;
        // A preferential match ends the search at once; otherwise the latest match seen is kept.
        if (candidatos[k].Preferencial)
            return k;
    }
    return achado;
}

int ProcuraConfrontante(const tConfrontantes& candidatos, PontoPlano p1, PontoPlano p2)
{
    // This overload builds a new index on every call; AtribuiConfrontantes builds one index and
    // reuses it for all sides.
    return ProcuraConfrontante(candidatos, IndicePolilinhas(PolilinhasCandidatos(candidatos)), p1, p2);
}

void AtribuiConfrontantes(int a, tAreas& areas, const GradeTexto& confrontantes, const GradeTexto& cadastroArea,
    const DadosImovelConfrontantes& imovel)
{
    if (a < 0 || a >= areas.size())
        return;
    const tConfrontantes candidatos = MontaConfrontantes(a, areas, confrontantes, cadastroArea, imovel);
    const IndicePolilinhas indice(PolilinhasCandidatos(candidatos));
    tArea& area = areas[a];
    const PontosPlanos pontos = PontosDasLinhas(area.Linhas);
    const int n = int(pontos.size());
    // Islands and right-of-way strips fall back to the property itself when no candidate carries a
    // side.
    const bool faceImovel = area.Ilha == u"1" || area.Tipo == FaixaServidao;
    for (int i = 0; i < n; ++i) {
        tLinhaPlanilha& l = area.Linhas[i];
        // The fields are cleared first, so a side that no longer has a neighbour loses its old
        // one.
        l.Confrontante.clear();
        l.CodigoSncr.clear();
        l.IdConfrontante.clear();
        // Side i runs to point i+1, and the last side wraps to point 0. For example, with 4 points
        // side 3 runs from point 3 to point 0.
        const int k = ProcuraConfrontante(candidatos, indice, pontos[std::size_t(i)], pontos[std::size_t((i + 1) % n)]);
        if (k >= 0) {
            const tConfrontante& c = candidatos[k];
            l.Confrontante = c.Nome;
            l.CodigoSncr = c.Sncr;
            l.IdConfrontante = c.Codigo;
            bool numero = false;
            const int linha = c.Codigo.toInt(&numero);
            // Only codes below 10000 are read as register rows. A row marked as not bordering
            // shows its denomination instead of the owners.
            if (numero && linha < 10000 && confrontantes.texto(linha, C::NaoConfronta) == kNaoConfronta)
                l.Confrontante = confrontantes.texto(linha, C::Denominacao);
        } else if (faceImovel) {
            l.Confrontante = imovel.proprietariosSemConjuges;
            // The bare mask of an empty SNCR field is stored as an empty text.
            l.CodigoSncr = imovel.sncr == kSncrVazio ? QString() : imovel.sncr;
            l.IdConfrontante = kIdProprioImovel;
        }
    }
}

QString ResumoLocalizacao(const tAreas& areas)
{
    int lados = 0, comDivisa = 0, comConfrontante = 0, semNenhum = 0;
    for (const tArea& area : areas)
        for (const tLinhaPlanilha& linha : area.Linhas) {
            const bool divisa = !linha.HandleDivisa.isEmpty();
            const bool confrontante = !linha.IdConfrontante.isEmpty();
            // A side can count both with a boundary and with a neighbour, so the three counts need
            // not add up to the total.
            ++lados;
            comDivisa += divisa;
            comConfrontante += confrontante;
            semNenhum += !divisa && !confrontante;
        }
    if (lados == 0)
        return QStringLiteral("Nenhuma área com lados: nada a localizar");
    return QStringLiteral("%1 lados: %2 com divisa, %3 com confrontante, %4 sem nenhum")
        .arg(lados)
        .arg(comDivisa)
        .arg(comConfrontante)
        .arg(semNenhum);
}

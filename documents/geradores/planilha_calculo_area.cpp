/*
 * Builds the generator for one area's calculation sheet. GeraPlanilhaCalculoArea first requires
 * the area's vertices and the project conditions, then sets the output file. It copies the areas,
 * index and options into one shared DadosPlanilha, so its two steps run later without the project.
 * The first step fills the header values by name; the second repeats the side block once per sheet
 * line, pairing each station with the next vertex.
 */
#include "documents/geradores/planilha_calculo_area.h"

#include "documents/geradores/dados_documento.h"

#include "documents/engine/motor_preenchimento.h"

#include "common/texto.h"
#include "projeto/textos_documento.h"

#include <memory>

namespace
{

// Owned jointly by both steps through a shared pointer: the copied areas and options, the area's
// index and the header name/value pairs.
struct DadosPlanilha {
    tAreas areas;
    int area = 0;
    OpcoesDocumentos opcoes;
    std::vector<std::pair<QString, QString>> cabecalho;
};

// The compact text as a QString with the surrounding blanks removed.
QString Texto(const TextoCompacto& t)
{
    return t.toString().trimmed();
}

} // namespace

QString ArquivoPlanilhaCalculoArea(const tAreas& areas, int area, const OpcoesDocumentos& opcoes)
{
    return ArquivoDaArea(
        opcoes.pastas.calculoArea, QStringLiteral("PLANILHA_CALCULO_DE_AREA"), areas, area, QStringLiteral(".docx"));
}

GeradorDocumento GeraPlanilhaCalculoArea(const ModeloProjeto& projeto, int area, const OpcoesDocumentos& opcoes)
{
    GeradorDocumento g;
    g.modelo = opcoes.modeloCalculoArea;
    g.mensagem = QStringLiteral("Gerando planilha de cálculo de área...");
    g.perguntaSobrepor = QStringLiteral("Este arquivo de planilha de cálculo de área ");
    // When the area's vertices are lacking, the generator goes back with no file and no steps. The
    // lambda supplies the project conditions for that check.
    if (!ExigeVerticesDaArea(g, projeto.Areas, area, QStringLiteral("Planilha de Cálculo de Área"),
            [&] { return CondicoesDoProjeto(projeto, true, true); })) {
        return g;
    }
    g.arquivo = ArquivoPlanilhaCalculoArea(projeto.Areas, area, opcoes);
    // The conditions are computed again and stored as impediments. Any impediment returns before
    // anything is copied.
    g.impedimentos = CondicoesDoProjeto(projeto, true, true);
    if (!g.podeGerar())
        return g;

    auto d = std::make_shared<DadosPlanilha>();
    d->areas = projeto.Areas;
    d->area = area;
    d->opcoes = opcoes;
    const tArea& a = d->areas.at(area);
    // One progress step per sheet line.
    g.passosProgresso = int(a.Linhas.size());
    QString rotulo, texto;
    TextoDocumentacao(d->areas, area, rotulo, texto);
    d->cabecalho = {
        {QStringLiteral("documento"), rotulo},
        {QStringLiteral("matricula"), texto},
        {QStringLiteral("imovel"), ValorProjeto(projeto, "edDados_Imovel_Nome")},
        {QStringLiteral("municipio"), ValorProjeto(projeto, "edDados_Imovel_Municipio")},
        {QStringLiteral("estado"), ValorProjeto(projeto, "edDados_Imovel_UF")},
        {QStringLiteral("datum"), DatumProjeto(projeto)},
        {QStringLiteral("meridiano_central"), MeridianoCentral(projeto)},
        {QStringLiteral("perimetro"), NumeroPonto(a.Perimetro, 2)},
        {QStringLiteral("areaha"), HectaresTexto(u'.', a.Area, opcoes.areahaCalculo)},
        {QStringLiteral("aream2"), NumeroPonto(a.Area, opcoes.aream2Calculo)},
    };
    g.passo([d](MotorPreenchimento& m) {
        for (const auto& [nome, valor] : d->cabecalho)
            PreencheValor(m, m.documento(), nome, valor);
    });
    g.passo([d](MotorPreenchimento& m) {
        const tLinhasPlanilha& linhas = d->areas.at(d->area).Linhas;
        const int n = int(linhas.size());
        const OpcoesDocumentos& o = d->opcoes;
        const auto preenche = [&m, &linhas, &o, n](int i) {
            const tLinhaPlanilha& l = linhas[i];
            const tLinhaPlanilha& v = linhas[i + 1 < n ? i + 1 : 0];
            // Option 1 ("Vante") takes north and east from the next line; otherwise they come from
            // the station. Azimuth, distance, scale factor, latitude and longitude always come
            // from the station line.
            const tLinhaPlanilha& c = o.coordenadasCalculoArea == 1 ? v : l;
            PreencheCopia(m,
                {
                    {"estacao", Texto(l.Vertice)},
                    {"vante", Texto(v.Vertice)},
                    {"azimute", TextoAzimute(l.Azimute.toString())},
                    {"distancia", NumeroPonto(l.Distancia.toString(), o.distanciaCalculo)},
                    {"fator_escala", NumeroPonto(l.FatorEscala.toString(), o.fatorEscalaCalculo)},
                    {"norte", NumeroPonto(c.Norte.toString(), o.utmCalculo)},
                    {"este", NumeroPonto(c.Este.toString(), o.utmCalculo)},
                    {"latitude", AjustaDecimaisSegundos(Texto(l.Latitude), o.latlongCalculo)},
                    {"longitude", AjustaDecimaisSegundos(Texto(l.Longitude), o.latlongCalculo)},
                });
        };
        // The "{[}" … "{]}" block is tried first. Only when RepeteBloco reports it was not filled
        // is the "{$TB}" table row used.
        if (!m.RepeteBloco(QStringLiteral("{[}"), QStringLiteral("{]}"), n, preenche))
            m.RepeteBloco(QStringLiteral("{$TB}"), QString(), n, preenche);
    });
    return g;
}

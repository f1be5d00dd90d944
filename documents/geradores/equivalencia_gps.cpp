/*
 * Builds the generator of the GPS equivalence report. One pass over every area's rows picks the
 * vertices to list, formats their coordinates in advance and gathers the header values. The single
 * fill step then writes the header and repeats the "{$TB}" block once per listed vertex. It
 * advances the gauge once for every row of every area, listed or not, so the total matches what
 * was added to passosProgresso.
 */
#include "documents/geradores/equivalencia_gps.h"

#include "documents/geradores/dados_documento.h"

#include "documents/engine/motor_preenchimento.h"

#include "common/texto.h"
#include "projeto/textos_documento.h"
#include "projeto/textos_proprietarios.h"

#include <QSet>
#include <memory>

namespace
{

struct LinhaEquivalencia {
    QString vertice, pontogps, norte, este, altitude, latitude, longitude;
    int pulados = 0; // rows skipped just before this one (the gauge counts every row)
};

} // namespace

QString ArquivoEquivalenciaPontos(const OpcoesDocumentos& opcoes)
{
    return opcoes.pastas.projeto + ComponenteNomeArquivo(QStringLiteral("RELATORIO_DE_EQUIVALENCIA_PONTOS_GPS.docx"));
}

GeradorDocumento GeraRelatorioEquivalencia(const ModeloProjeto& projeto, const OpcoesDocumentos& o)
{
    GeradorDocumento g;
    g.modelo = o.modeloEquivalencia;
    g.mensagem = QStringLiteral("Gerando Relatório de Equivalência...");
    g.perguntaSobrepor = QStringLiteral("Este arquivo de Equivalência ");
    g.arquivo = ArquivoEquivalenciaPontos(o);

    // Listed once by exact code, at the first occurrence.
    auto linhas = std::make_shared<std::vector<LinhaEquivalencia>>();
    QSet<QString> listados;
    int pulados = 0;
    for (const tArea& a : projeto.Areas) {
        g.passosProgresso += int(a.Linhas.size());
        for (const tLinhaPlanilha& l : a.Linhas) {
            const QString codigo = l.Vertice.toString().trimmed();
            const QString gps = l.NomeOriginal.toString().trimmed();
            // A row whose code equals its survey name has nothing to report. A code seen before,
            // even in another area, is reported only at its first row. Both count as skipped, so
            // the fill step can still advance the gauge for them.
            if (codigo == gps || listados.contains(codigo)) {
                ++pulados;
                continue;
            }
            listados.insert(codigo);
            linhas->push_back({codigo, gps, NumeroBrasileiro(l.Norte.toString(), o.utmEquivalencia),
                NumeroBrasileiro(l.Este.toString(), o.utmEquivalencia),
                NumeroBrasileiro(l.Altitude.toString(), o.utmEquivalencia),
                AjustaDecimaisSegundos(l.Latitude.toString().trimmed(), o.latlongEquivalencia),
                AjustaDecimaisSegundos(l.Longitude.toString().trimmed(), o.latlongEquivalencia), pulados});
            // The count restarts after each listed row. Whatever is left after the last area is
            // the trailing count that the step captures by value.
            pulados = 0;
        }
    }
    const std::vector<std::pair<QString, QString>> cabecalho = {
        {QStringLiteral("imovel"), ValorProjeto(projeto, "edDados_Imovel_Nome")},
        {QStringLiteral("proprietario_nome"),
            TextoProprietariosImovel(ProprietariosDoProjeto(projeto), o.estiloProprietarios, false)},
        {QStringLiteral("municipio"), ValorProjeto(projeto, "edDados_Imovel_Municipio")},
        {QStringLiteral("estado"), ValorProjeto(projeto, "edDados_Imovel_UF")},
        {QStringLiteral("meridiano_central"), MeridianoCentral(projeto)},
        {QStringLiteral("datum"), DatumProjeto(projeto)},
    };
    // The step captures everything by value. The rows go through a shared pointer, so the step and
    // the block callback share one vector.
    g.passo([cabecalho, linhas, pulados](MotorPreenchimento& m) {
        for (const auto& [nome, valor] : cabecalho)
            PreencheValor(m, m.documento(), nome, valor);
        int contados = 0;
        const auto conta = [&m, &contados](int n) {
            for (; n > 0; --n, ++contados)
                m.avanca();
        };
        m.RepeteBloco(QStringLiteral("{$TB}"), QString(), int(linhas->size()), [&m, &conta, linhas](int i) {
            const LinhaEquivalencia& l = (*linhas)[std::size_t(i)];
            conta(l.pulados);
            PreencheCopia(m,
                {{"vertice", l.vertice}, {"pontogps", l.pontogps}, {"coord_n", l.norte}, {"coord_e", l.este},
                    {"altitude", l.altitude}, {"latitude", l.latitude}, {"longitude", l.longitude}},
                false);
            conta(1);
        });
        // The rows after the last listed one, or every row when the template has no "{$TB}" row.
        int total = pulados;
        for (const LinhaEquivalencia& l : *linhas)
            total += l.pulados + 1;
        // total always equals the number of rows in all areas. For example, rows skip, list, skip,
        // skip give one listed row with pulados 1 and a trailing 2, so total = 2 + (1 + 1) = 4.
        // The block has already advanced 2, so 2 more are taken here.
        conta(total - contados);
    });
    return g;
}

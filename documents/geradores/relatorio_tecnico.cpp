#include "documents/geradores/relatorio_tecnico.h"

#include "documents/geradores/dados_documento.h"
#include "documents/geradores/monografia.h"
#include "documents/geradores/paginas_pdf.h"

#include "documents/engine/motor_preenchimento.h"

#include "common/pastas.h"
#include "common/texto.h"
#include "import/resumo_pontos.h"
#include "platform/richtext/controle_texto.h"
#include "projeto/acuracia.h"
#include "projeto/campos_projeto.h"
#include "projeto/dados_levantamento.h"
#include "projeto/marcos_apoio.h"
#include "projeto/textos_documento.h"
#include "registros/pessoas.h"
#include "registros/tabelas_compartilhadas.h"

#include <QFileInfo>
#include <QImage>
#include <cmath>
#include <memory>

namespace
{

using Valores = std::vector<std::pair<QString, QString>>;

// Largest size of an annexed page picture: the text width of an A4 page and most of its height.
constexpr double kLarguraAnexoCm = 16.0;
constexpr double kAlturaAnexoCm = 22.0;

const QString kPpp = QStringLiteral("PPP");

QString M(const char* nome)
{
    return QStringLiteral("{$") + QString::fromUtf8(nome) + u'}';
}

// The picture scaled to fit the annex box, whole, at 96 dpi.
QImage QuadroAnexo(const QImage& imagem)
{
    const int W = int(std::lround(96.0 * kLarguraAnexoCm / 2.54));
    const int H = int(std::lround(96.0 * kAlturaAnexoCm / 2.54));
    return imagem.scaled(W, H, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A row template whose branch does not run leaves the document with no unfilled marker.
void RemoveLinha(MotorPreenchimento& m, const char* marcador)
{
    m.RepeteBloco(QString::fromUtf8(marcador), QString(), 0, {});
}

} // namespace

QList<QImage> PaginasAnexo(const QString& relatorioEstacao)
{
    QList<QImage> r;
    for (const QString& f : AnexosEstacao(relatorioEstacao))
        if (QImage i(f); !i.isNull())
            r << i;
    if (!r.isEmpty() || relatorioEstacao.trimmed().isEmpty())
        return r;
    // Only the report itself: its first pages rendered.
    const QString pdf = ResolveCaminho(relatorioEstacao.trimmed());
    if (pdf.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && QFileInfo(pdf).isFile())
        r = PaginasPdf(pdf, kPaginasAnexo, 150);
    return r;
}

int LinhaRbmcPorIdent(const GradeTexto& estacoes, const QString& identificador)
{
    for (int r = 1; r < estacoes.linhas(); ++r)
        if (estacoes.texto(r, kColunaIdentEstacao) == identificador)
            return r;
    return -1;
}

int LinhaEquipamentoPorIdent(const GradeTexto& equipamentos, const QString& identificacao)
{
    for (int r = 1; r < equipamentos.linhas(); ++r)
        if (equipamentos.texto(r, ColunaEquipamento::Identificacao) == identificacao)
            return r;
    return -1;
}

QString ArquivoDoRelatorioTecnico(const OpcoesDocumentos& o)
{
    return o.pastas.relatorioTecnico.isEmpty()
        ? QString()
        : o.pastas.relatorioTecnico + ComponenteNomeArquivo(QStringLiteral("RELATORIO_TECNICO.docx"));
}

QStringList AnexosEstacao(const QString& relatorioEstacao)
{
    const QString armazenado = relatorioEstacao.trimmed();
    if (armazenado.size() <= 4)
        return {};
    const QString base = ResolveCaminho(armazenado).chopped(4);
    QStringList r;
    for (int n = 1; n <= kPaginasAnexo; ++n)
        if (const QString f = base + QStringLiteral("_000%1.jpg").arg(n); QFileInfo(f).isFile())
            r << f;
    return r;
}

GeradorDocumento GeraRelatorioTecnico(
    const ModeloProjeto& projeto, const TabelasRelatorio& t, const OpcoesDocumentos& o)
{
    GeradorDocumento g;
    g.modelo = o.modeloRelatorioTecnico;
    g.mensagem = QStringLiteral("Gerando Relatório Técnico...");
    g.perguntaSobrepor = QStringLiteral("Este arquivo de Relatório Técnico ");
    g.arquivo = ArquivoDoRelatorioTecnico(o);
    g.impedimentos = CondicoesDoProjeto(projeto, true, true);

    const GradeTexto& donos = projeto.grade(kSecaoProprietarios);
    const GradeTexto& estacoes = projeto.grade(kSecaoEstacoes);
    const GradeTexto& equiptos = projeto.grade(kSecaoEquipamentos);
    const GradeTexto& acuracia = projeto.grade(kSecaoAcuracia);
    const GradeTexto& marcos = projeto.grade(kSecaoMarcosApoio);
    g.passosProgresso = equiptos.linhas() + acuracia.linhas() + 2 * estacoes.linhas() + 2 * marcos.linhas() + 11;
    const auto valor = [&projeto](const char* controle) { return ValorProjeto(projeto, controle); };

    // Owners: one copy per owner, a second with the spouse of a married one; the heading only on
    // the first copy, in the number of the names shown.
    auto proprietarios = std::make_shared<std::vector<Valores>>();
    for (int r = 1; r < donos.linhas(); ++r) {
        if (donos.texto(r, ColunaPessoa::Nome).trimmed().isEmpty())
            continue;
        proprietarios->push_back(
            {{M("props"), QString()}, {M("proprietario_nome"), donos.texto(r, ColunaPessoa::Nome)}});
        if (donos.texto(r, ColunaPessoa::EstadoCivil) == QLatin1String("1"))
            proprietarios->push_back(
                {{M("props"), QString()}, {M("proprietario_nome"), donos.texto(r, ColunaPessoa::Conjuge)}});
    }
    if (!proprietarios->empty())
        (*proprietarios)[0][0].second
            = proprietarios->size() == 1 ? QStringLiteral("PROPRIETÁRIO") : QStringLiteral("PROPRIETÁRIOS");

    QString rotulo, documentacao;
    TextoDocumentacao(projeto.Areas, 0, rotulo, documentacao);
    const tArea perimetro = projeto.Areas.isEmpty() ? tArea() : projeto.Areas.front();
    static const QString tipos[] = {QStringLiteral("Georreferenciamento"), QStringLiteral("Unificação de Matrícula"),
        QStringLiteral("Desmembramento")};
    bool okTipo = false;
    const int tipo = valor("rgDados_Processo_Tipo").toInt(&okTipo);
    const DataDocumento hoje = DataDoDocumento(o.hoje);
    const Valores unicos = {
        {M("imovel_nome"), valor("edDados_Imovel_Nome")},
        {M("imovel_municipio"), valor("edDados_Imovel_Municipio")},
        {M("imovel_uf"), valor("edDados_Imovel_UF")},
        {M("documento"), rotulo},
        {M("imovel_matricula"), documentacao},
        {M("imovel_comarca"), valor("edDados_Imovel_Comarca")},
        {M("imovel_sncr"), valor("edDados_Imovel_SNCR")},
        {M("areaha"), HectaresTexto(u',', perimetro.Area, 5)},
        {M("perimetro"), NumeroBrasileiro(perimetro.Perimetro, 2)},
        {M("aream2"), NumeroBrasileiro(perimetro.Area, 2)},
        {M("profissional_nome"), valor("edDados_Profissional_Nome")},
        {M("profissional_profissao"), valor("edDados_Profissional_Profissao")},
        {M("profissional_crea"), valor("edDados_Profissional_Crea")},
        {M("profissional_cod_tarvo"), valor("edDados_Profissional_CodigoCredenciado")},
        {M("processo_art"), valor("edDados_Processo_ART")},
        {M("tipo_processo"), okTipo && tipo >= 0 && tipo < 3 ? tipos[tipo] : QString()},
        {M("local"), valor("edDados_Profissional_Cidade")},
        {M("dia"), hoje.dia},
        {M("mes"), hoje.mes},
        {M("ano"), hoje.ano},
        {M("data_inicio_area"), valor("edDados_Levant_RecArea_inicio")},
        {M("data_fim_area"), valor("edDados_Levant_RecArea_fim")},
        {M("data_inicio_vertice"), valor("edDados_Levant_Apoio_inicio")},
        {M("data_fim_vertice"), valor("edDados_Levant_Apoio_Fim")},
        {M("data_inicio_perimetro"), valor("edDados_Levant_Perimetro_Inicio")},
        {M("data_fim_perimetro"), valor("edDados_Levant_Perimetro_Fim")},
        {M("data_inicio_cartorio"), valor("edDados_Levant_Cartorio_Inicio")},
        {M("data_fim_cartorio"), valor("edDados_Levant_Cartorio_Fim")},
        {M("data_inicio_escritorio"), valor("edDados_Levant_Escritorio_Inicio")},
        {M("data_fim_escritorio"), valor("edDados_Levant_Escritorio_Fim")},
        {M("roteiro_de_acesso"), valor("edDados_Imovel_Acesso")},
    };
    const auto unico = [&unicos](const char* nome) {
        for (const auto& [marcador, v] : unicos)
            if (marcador == M(nome))
                return std::pair {marcador, v};
        return std::pair {M(nome), QString()};
    };
    const Valores seguintes1
        = {unico("data_inicio_vertice"), unico("profissional_profissao"), unico("data_fim_perimetro")};
    const Valores seguintes2 = {unico("profissional_nome"), unico("profissional_profissao"), unico("profissional_nome"),
        unico("profissional_profissao"), unico("profissional_cod_tarvo"), unico("processo_art")};

    // Positioning: PPP, stations found in the shared table, or nothing listed.
    const QString primeira = estacoes.texto(1, ColunaLevantamento::Identificacao);
    const bool ppp = primeira == kPpp;
    auto linhasRbmc = std::make_shared<std::vector<Valores>>();
    auto anexos = std::make_shared<QList<QImage>>();
    if (!ppp && !primeira.isEmpty()) {
        for (int r = 1; r < estacoes.linhas(); ++r) {
            const int s = LinhaRbmcPorIdent(t.estacoes, estacoes.texto(r, ColunaLevantamento::Identificacao));
            if (s < 0)
                continue;
            const auto c = [&](int col) { return t.estacoes.texto(s, col); };
            linhasRbmc->push_back({{M("rbmc_cod"), estacoes.texto(r, ColunaLevantamento::Identificacao)},
                {M("rbmc_ident"), c(3)}, {M("rmbc_municipio"), c(4) + u'/' + c(5)}, {M("rbmc_lat"), c(6)},
                {M("rbmc_long"), c(7)}, {M("rbmc_elev"), c(8)}});
            if (o.inserirAnexo)
                *anexos << PaginasAnexo(c(16));
        }
    }
    const bool comAnexos = !ppp && !primeira.isEmpty() && o.inserirAnexo;

    auto linhasApoio = std::make_shared<std::vector<Valores>>();
    auto monografias = std::make_shared<QStringList>();
    for (int r = 1; r < marcos.linhas(); ++r) {
        const QString nome = marcos.texto(r, ColunaMarcoApoio::Nome);
        if (nome.isEmpty())
            continue;
        linhasApoio->push_back({{M("apoio_ident"), nome}, {M("apoio_lat"), marcos.texto(r, ColunaMarcoApoio::Latitude)},
            {M("apoio_long"), marcos.texto(r, ColunaMarcoApoio::Longitude)},
            {M("apoio_elev"), NumeroPonto(marcos.texto(r, ColunaMarcoApoio::Altitude), 2)},
            {M("apoio_utme"), NumeroPonto(marcos.texto(r, ColunaMarcoApoio::Este), 3)},
            {M("apoio_utmn"), NumeroPonto(marcos.texto(r, ColunaMarcoApoio::Norte), 3)},
            {M("apoio_mc"), marcos.texto(r, ColunaMarcoApoio::MeridianoCentral)}});
        if (!o.pastas.monografias.isEmpty())
            if (const QString f = ArquivoMonografia(nome, o); QFileInfo(f).isFile())
                *monografias << f;
    }

    auto linhasAcuracia = std::make_shared<std::vector<Valores>>();
    const bool temAcuracia = !acuracia.texto(1, kAcuraciaVertice).isEmpty();
    if (temAcuracia) {
        static const char* const nomes[] = {"vertice_certificado", "coord_n_certificado", "coord_e_certificado",
            "coord_z_certificado", "discrepancia", "coord_n_medido", "coord_e_medido", "coord_z_medido", "diferenca_n",
            "diferenca_e", "diferenca_z"};
        for (int r = 1; r < acuracia.linhas(); ++r) {
            Valores v;
            for (int c = 1; c <= 11; ++c)
                v.push_back({M(nomes[c - 1]), acuracia.texto(r, c)});
            linhasAcuracia->push_back(std::move(v));
        }
    }

    const bool temEquiptos = !equiptos.texto(1, ColunaLevantamento::Identificacao).isEmpty();
    QString softwareGps;
    auto linhasEquipto = std::make_shared<std::vector<Valores>>();
    if (temEquiptos) {
        for (int r = 1; r < equiptos.linhas(); ++r) {
            const int e
                = LinhaEquipamentoPorIdent(t.equipamentos, equiptos.texto(r, ColunaLevantamento::Identificacao));
            const auto c = [&](int col) { return e < 0 ? QString() : t.equipamentos.texto(e, col); };
            if (softwareGps.isEmpty() && e >= 0 && c(5) == QLatin1String("GPS"))
                softwareGps = c(6);
            linhasEquipto->push_back({{M("equipto_tipo"), c(5)}, {M("equipto_marca"), c(2)},
                {M("equipto_modelo"), c(3)}, {M("equipto_numeroserie"), c(4)}, {M("equipto_software"), c(6)},
                {M("equipto_especificacoes"), c(7)}});
        }
    }
    const ResumoPontos contagem = ContaVertices(projeto.Areas);

    g.passo([=](MotorPreenchimento& m) {
        m.RepeteBloco(QStringLiteral("{+}"), QStringLiteral("{-}"), *proprietarios, true);
        for (const auto& [marcador, v] : unicos)
            m.SubstituiVariavelEditor(marcador, v);
        // A sentence whose values are missing is left out whole, never with empty blanks.
        const auto preenchido = [&unicos](const char* const(&nomes)[2]) {
            for (const char* n : nomes)
                for (const auto& [marcador, v] : unicos)
                    if (n && marcador == M(n) && v.trimmed().isEmpty())
                        return false;
            return true;
        };
        const struct {
            const char* span;
            const char* valores[2];
        } frases[] = {
            {"tem_tipo_processo", {"tipo_processo", nullptr}},
            {"tem_datas_area", {"data_inicio_area", "data_fim_area"}},
            {"tem_datas_vertice", {"data_inicio_vertice", "data_fim_vertice"}},
            {"tem_datas_perimetro", {"data_inicio_perimetro", "data_fim_perimetro"}},
            {"tem_datas_cartorio", {"data_inicio_cartorio", "data_fim_cartorio"}},
            {"tem_datas_escritorio", {"data_inicio_escritorio", "data_fim_escritorio"}},
            {"tem_datas_levantamento", {"data_inicio_vertice", "data_fim_perimetro"}},
        };
        for (const auto& f : frases)
            PreencheCondicao(m, m.documento(), QString::fromUtf8(f.span), preenchido(f.valores));

        for (const char* n : {"ppp_sim1", "ppp_sim2"})
            PreencheCondicao(m, m.documento(), QString::fromUtf8(n), ppp);
        for (const char* n : {"ppp_nao1", "ppp_nao2"})
            PreencheCondicao(m, m.documento(), QString::fromUtf8(n), !ppp);
        m.RepeteBloco(QStringLiteral("{$TB1}"), QString(), *linhasRbmc);

        m.SubstituiVariavelEditor(M("imovel_nome"), unicos.front().second);
        m.RepeteBloco(QStringLiteral("{$TB2}"), QString(), *linhasApoio);
        for (const auto& [marcador, v] : seguintes1)
            m.SubstituiVariavelEditor(marcador, v);

        PreencheCondicao(m, m.documento(), QStringLiteral("tab_acuracia_sim"), temAcuracia);
        m.RepeteBloco(QStringLiteral("{$TB3}"), QString(), *linhasAcuracia);

        m.SubstituiVariavelEditor(M("software_gps"), softwareGps);

        // The monographs in register order: each inserted at the marker's place, last first, so
        // that wherever the caret ends after an insert the order holds.
        ControleTexto& d = m.documento();
        if (d.find(M("monografia_vertice_apoio"), 0) >= 0) {
            d.setSelText(QString());
            const int lugar = d.selStart();
            for (auto it = monografias->crbegin(); it != monografias->crend(); ++it) {
                d.select(lugar, 0);
                m.InsereArquivoDocumento(*it, d);
                m.avanca();
            }
        }
        m.SubstituiVariavelEditor(M("qt_apoio"), QString::number(monografias->size()));

        m.SubstituiVariavelEditor(M("qt_v_m"), QString::number(contagem.m));
        m.SubstituiVariavelEditor(M("qt_v_p"), QString::number(contagem.p));
        m.SubstituiVariavelEditor(M("qt_v_o"), QString::number(contagem.o));
        m.SubstituiVariavelEditor(M("qt_v_v"), QString::number(contagem.v));
        for (const auto& [marcador, v] : seguintes2)
            m.SubstituiVariavelEditor(marcador, v);

        PreencheCondicao(m, m.documento(), QStringLiteral("tem_relacao_equipto"), temEquiptos);
        m.RepeteBloco(QStringLiteral("{$TB4}"), QString(), *linhasEquipto);

        PreencheCondicao(m, m.documento(), QStringLiteral("existe_anexos"), comAnexos && !anexos->isEmpty());
        m.RepeteBloco(QStringLiteral("{$TB5}"), QString(), int(comAnexos ? anexos->size() : 0), [&m, anexos](int i) {
            ControleTexto& r = m.rascunho();
            if (r.find(QStringLiteral("{$anexo}"), 0) < 0)
                return;
            r.setSelText(QString());
            const QImage quadro = QuadroAnexo((*anexos)[i]);
            r.insertImage(quadro, quadro.width() * 15, quadro.height() * 15);
            m.avanca();
        });
        // Rows of a branch that did not run go too.
        for (const char* tb : {"{$TB1}", "{$TB2}", "{$TB3}", "{$TB4}", "{$TB5}"})
            RemoveLinha(m, tb);
    });
    return g;
}

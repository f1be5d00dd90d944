/*
 * Builds the technical report of a whole project. GeraRelatorioTecnico checks the project
 * conditions, then ColheDados gathers everything into one DadosRelatorio before the template
 * opens: owner copies, single values, station, support-mark, accuracy and equipment rows, annex
 * pictures, monograph files and vertex counts. A single step then runs PreencheRelatorio, which
 * walks the template in a fixed order and fills repeated blocks, conditional spans and single
 * markers. It inserts the monograph documents and ends by removing every table row left over.
 * Annex pages come from JPG files beside each station report or, when none exist, are rendered
 * from the report's PDF.
 */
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
// Together with the width, this sets the box that QuadroAnexo fits each annexed page into.
constexpr double kAlturaAnexoCm = 22.0;

// The identifier that, in the first row of the stations grid, marks PPP positioning instead of
// stations.
const QString kPpp = QStringLiteral("PPP");

// Wraps a name as a template marker: "imovel_nome" becomes "{$imovel_nome}".
QString M(const char* nome)
{
    return QStringLiteral("{$") + QString::fromUtf8(nome) + u'}';
}

// The picture scaled to fit the annex box, whole, at 96 dpi.
QImage QuadroAnexo(const QImage& imagem)
{
    // At 96 dpi, 16 cm is 96×16/2.54 ≈ 604.7, giving 605 px, and 22 cm is ≈ 831.5, giving 831 px.
    // KeepAspectRatio fits the whole page inside 605×831, and smaller pictures are enlarged to fit
    // as well.
    const int W = int(std::lround(96.0 * kLarguraAnexoCm / 2.54));
    const int H = int(std::lround(96.0 * kAlturaAnexoCm / 2.54));
    return imagem.scaled(W, H, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// Each JPG listed by AnexosEstacao that loads is kept; unreadable ones are dropped. The PDF is
// tried only when no JPG loaded and a report path is stored.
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
    // Only an existing file ending ".pdf", in any case, is rendered, limited to kPaginasAnexo
    // pages at 150 dpi. Anything else gives no pages.
    if (pdf.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) && QFileInfo(pdf).isFile())
        r = PaginasPdf(pdf, kPaginasAnexo, 150);
    return r;
}

int LinhaRbmcPorIdent(const GradeTexto& estacoes, const QString& identificador)
{
    // Row 0 is never compared. The first exact match wins, and -1 means the identifier is absent.
    for (int r = 1; r < estacoes.linhas(); ++r)
        if (estacoes.texto(r, kColunaIdentEstacao) == identificador)
            return r;
    return -1;
}

// Returns the first row, from row 1 on, whose identification matches exactly, or -1 when there is
// none.
int LinhaEquipamentoPorIdent(const GradeTexto& equipamentos, const QString& identificacao)
{
    for (int r = 1; r < equipamentos.linhas(); ++r)
        if (equipamentos.texto(r, ColunaEquipamento::Identificacao) == identificacao)
            return r;
    return -1;
}

// An empty report folder gives an empty path, not a file in the working directory.
QString ArquivoDoRelatorioTecnico(const OpcoesDocumentos& o)
{
    return o.pastas.relatorioTecnico.isEmpty()
        ? QString()
        : o.pastas.relatorioTecnico + ComponenteNomeArquivo(QStringLiteral("RELATORIO_TECNICO.docx"));
}

QStringList AnexosEstacao(const QString& relatorioEstacao)
{
    const QString armazenado = relatorioEstacao.trimmed();
    // The last four characters are dropped below, so a path of four characters or fewer has no
    // base and gives no annexes.
    if (armazenado.size() <= 4)
        return {};
    // For example, "rel.pdf" gives the base ".../rel", and the first candidate looked for is
    // ".../rel_0001.jpg".
    const QString base = ResolveCaminho(armazenado).chopped(4);
    QStringList r;
    // Looked up as the stored paths are, whatever the case of the name (".JPG").
    for (int n = 1; n <= kPaginasAnexo; ++n)
        if (const QString f = ResolveCaminho(base + QStringLiteral("_000%1.jpg").arg(n)); QFileInfo(f).isFile())
            r << f;
    return r;
}

namespace
{

// Owners: one copy per owner, a second with the spouse of a married one; the heading only on
// the first copy, singular for one owner.
std::vector<Valores> ProprietariosRelatorio(const GradeTexto& donos)
{
    // Each row gives a name copy when its name is filled, plus a spouse copy when EstadoCivil is
    // "1" and the spouse is filled. Every copy starts with an empty heading.
    std::vector<Valores> r;
    // A row without a name gives no copy of its own but still its spouse's.
    int donosComCopia = 0;
    for (int l = 1; l < donos.linhas(); ++l) {
        const size_t antes = r.size();
        if (!donos.texto(l, ColunaPessoa::Nome).trimmed().isEmpty())
            r.push_back({{M("props"), QString()}, {M("proprietario_nome"), donos.texto(l, ColunaPessoa::Nome)}});
        if (donos.texto(l, ColunaPessoa::EstadoCivil) == QLatin1String("1")
            && !donos.texto(l, ColunaPessoa::Conjuge).trimmed().isEmpty())
            r.push_back({{M("props"), QString()}, {M("proprietario_nome"), donos.texto(l, ColunaPessoa::Conjuge)}});
        // Counts rows that produced any copy. One married owner with a spouse gives 2 copies but a
        // count of 1, so the heading is "PROPRIETÁRIO".
        if (r.size() > antes)
            ++donosComCopia;
    }
    // The number of the owners, a spouse not counted.
    if (!r.empty())
        r[0][0].second = donosComCopia == 1 ? QStringLiteral("PROPRIETÁRIO") : QStringLiteral("PROPRIETÁRIOS");
    return r;
}

// The single markers, in filling order.
Valores ValoresUnicos(const ModeloProjeto& projeto, const OpcoesDocumentos& o)
{
    const auto valor = [&projeto](const char* controle) { return ValorProjeto(projeto, controle); };
    QString rotulo, documentacao;
    TextoDocumentacao(projeto.Areas, 0, rotulo, documentacao);
    // The area figures come from the first area. With no areas, a default tArea is used instead.
    const tArea perimetro = projeto.Areas.isEmpty() ? tArea() : projeto.Areas.front();
    static const QString tipos[] = {QStringLiteral("Georreferenciamento"), QStringLiteral("Unificação de Matrícula"),
        QStringLiteral("Desmembramento")};
    bool okTipo = false;
    // The values 0, 1 and 2 map to the three names. Unreadable or out-of-range text gives an empty
    // value, which makes PreencheFrasesCondicionais drop the tem_tipo_processo sentence.
    const int tipo = valor("rgDados_Processo_Tipo").toInt(&okTipo);
    const DataDocumento hoje = DataDoDocumento(o.hoje);
    return {
        {M("imovel_nome"), valor("edDados_Imovel_Nome")},
        {M("imovel_municipio"), valor("edDados_Imovel_Municipio")},
        {M("imovel_uf"), valor("edDados_Imovel_UF")},
        {M("documento"), rotulo},
        {M("imovel_matricula"), documentacao},
        {M("imovel_comarca"), valor("edDados_Imovel_Comarca")},
        {M("imovel_sncr"), SncrImovel(projeto)},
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
}

// A linear search comparing whole markers; a name not present gives an empty text.
QString ValorUnico(const Valores& unicos, const char* nome)
{
    for (const auto& [marcador, v] : unicos)
        if (marcador == M(nome))
            return v;
    return QString();
}

// Names are copied in the given order, and repeats are kept, each as its own pair, so a marker met
// several times in the template is filled again.
Valores Seguintes(const Valores& unicos, std::initializer_list<const char*> nomes)
{
    Valores r;
    for (const char* n : nomes)
        r.push_back({M(n), ValorUnico(unicos, n)});
    return r;
}

// The station rows, for the stations found in the shared table, and their annexed pages.
std::vector<Valores> LinhasRbmc(
    const GradeTexto& estacoes, const TabelasRelatorio& t, bool inserirAnexo, QList<QImage>& anexos)
{
    // Rows of the project's stations grid whose identifier is absent from the shared table give
    // neither a table row nor annex pages.
    std::vector<Valores> r;
    for (int l = 1; l < estacoes.linhas(); ++l) {
        const QString ident = estacoes.texto(l, ColunaLevantamento::Identificacao);
        const int s = LinhaRbmcPorIdent(t.estacoes, ident);
        if (s < 0)
            continue;
        // Reads a column of the matched shared-table row.
        const auto c = [&](int coluna) { return t.estacoes.texto(s, coluna); };
        r.push_back({{M("rbmc_cod"), ident}, {M("rbmc_ident"), c(kColunaCodigoEstacao)},
            {M("rmbc_municipio"), c(kColunaMunicipioEstacao) + u'/' + c(kColunaUfEstacao)},
            {M("rbmc_lat"), c(kColunaLatitudeEstacao)}, {M("rbmc_long"), c(kColunaLongitudeEstacao)},
            {M("rbmc_elev"), c(kColunaAltitudeEstacao)}});
        if (inserirAnexo)
            anexos << PaginasAnexo(c(kColunaRelatorioEstacao));
    }
    return r;
}

// The support-mark rows and the monographs found for them, in register order.
std::vector<Valores> LinhasApoio(const GradeTexto& marcos, const OpcoesDocumentos& o, QStringList& monografias)
{
    std::vector<Valores> r;
    for (int l = 1; l < marcos.linhas(); ++l) {
        const QString nome = marcos.texto(l, ColunaMarcoApoio::Nome);
        if (nome.isEmpty())
            continue;
        r.push_back({{M("apoio_ident"), nome}, {M("apoio_lat"), marcos.texto(l, ColunaMarcoApoio::Latitude)},
            {M("apoio_long"), marcos.texto(l, ColunaMarcoApoio::Longitude)},
            {M("apoio_elev"), NumeroPonto(marcos.texto(l, ColunaMarcoApoio::Altitude), 2)},
            {M("apoio_utme"), NumeroPonto(marcos.texto(l, ColunaMarcoApoio::Este), 3)},
            {M("apoio_utmn"), NumeroPonto(marcos.texto(l, ColunaMarcoApoio::Norte), 3)},
            {M("apoio_mc"), marcos.texto(l, ColunaMarcoApoio::MeridianoCentral)}});
        // A mark is always listed in the table, but its monograph joins the list only when a
        // monographs folder is set and the file already exists.
        if (!o.pastas.monografias.isEmpty())
            if (const QString f = ArquivoMonografia(nome, o); QFileInfo(f).isFile())
                monografias << f;
    }
    return r;
}

// The accuracy comparison, its eleven columns in order.
std::vector<Valores> LinhasAcuracia(const GradeTexto& acuracia)
{
    // The eleven names map to consecutive grid columns starting at kAcuraciaVertice.
    static const char* const nomes[]
        = {"vertice_certificado", "coord_n_certificado", "coord_e_certificado", "coord_z_certificado", "discrepancia",
            "coord_n_medido", "coord_e_medido", "coord_z_medido", "diferenca_n", "diferenca_e", "diferenca_z"};
    std::vector<Valores> r;
    // Every row from 1 on becomes a table row, including blank ones.
    for (int l = 1; l < acuracia.linhas(); ++l) {
        Valores v;
        for (int c = 0; c < 11; ++c)
            v.push_back({M(nomes[c]), acuracia.texto(l, kAcuraciaVertice + c)});
        r.push_back(std::move(v));
    }
    return r;
}

// The equipment rows, looked up in the shared table; the software of the first GPS found, even
// when that one names none.
std::vector<Valores> LinhasEquipamentos(const GradeTexto& equiptos, const TabelasRelatorio& t, QString& softwareGps)
{
    std::vector<Valores> r;
    bool achouGps = false;
    for (int l = 1; l < equiptos.linhas(); ++l) {
        const int e = LinhaEquipamentoPorIdent(t.equipamentos, equiptos.texto(l, ColunaLevantamento::Identificacao));
        // An equipment missing from the shared table still gives a row, all of its cells empty.
        const auto c = [&](int coluna) { return e < 0 ? QString() : t.equipamentos.texto(e, coluna); };
        // Only the first GPS found sets softwareGps, even when its software cell is blank; later
        // GPS rows never replace it.
        if (!achouGps && e >= 0 && c(ColunaEquipamento::Tipo) == QLatin1String("GPS")) {
            achouGps = true;
            softwareGps = c(ColunaEquipamento::Software);
        }
        r.push_back({{M("equipto_tipo"), c(ColunaEquipamento::Tipo)}, {M("equipto_marca"), c(ColunaEquipamento::Marca)},
            {M("equipto_modelo"), c(ColunaEquipamento::Modelo)},
            {M("equipto_numeroserie"), c(ColunaEquipamento::NumeroSerie)},
            {M("equipto_software"), c(ColunaEquipamento::Software)},
            {M("equipto_especificacoes"), c(ColunaEquipamento::Especificacoes)}});
    }
    return r;
}

// Everything the report fills, gathered before the template opens.
struct DadosRelatorio {
    std::vector<Valores> proprietarios;
    Valores unicos, seguintes1, seguintes2;
    bool ppp = false;
    bool comAnexos = false;
    std::vector<Valores> linhasRbmc;
    QList<QImage> anexos;
    std::vector<Valores> linhasApoio;
    QStringList monografias;
    bool temAcuracia = false;
    std::vector<Valores> linhasAcuracia;
    bool temEquiptos = false;
    QString softwareGps;
    std::vector<Valores> linhasEquipto;
    ResumoPontos contagem;
};

// Each section is read from its project grid. The station, accuracy and equipment tables are
// gathered only when row 1 of their grid is filled.
DadosRelatorio ColheDados(const ModeloProjeto& projeto, const TabelasRelatorio& t, const OpcoesDocumentos& o)
{
    DadosRelatorio d;
    d.proprietarios = ProprietariosRelatorio(projeto.grade(kSecaoProprietarios));
    d.unicos = ValoresUnicos(projeto, o);
    d.seguintes1 = Seguintes(d.unicos, {"data_inicio_vertice", "profissional_profissao", "data_fim_perimetro"});
    d.seguintes2 = Seguintes(d.unicos,
        {"profissional_nome", "profissional_profissao", "profissional_nome", "profissional_profissao",
            "profissional_cod_tarvo", "processo_art"});

    // Positioning: PPP, stations found in the shared table, or nothing listed.
    const GradeTexto& estacoes = projeto.grade(kSecaoEstacoes);
    // Only row 1 decides the positioning. When it holds "PPP", no station rows or annexes are
    // gathered, whatever the later rows hold.
    const QString primeira = estacoes.texto(1, ColunaLevantamento::Identificacao);
    d.ppp = primeira == kPpp;
    if (!d.ppp && !primeira.isEmpty())
        d.linhasRbmc = LinhasRbmc(estacoes, t, o.inserirAnexo, d.anexos);
    // Set whether or not any annex page was actually found for the stations.
    d.comAnexos = !d.ppp && !primeira.isEmpty() && o.inserirAnexo;

    d.linhasApoio = LinhasApoio(projeto.grade(kSecaoMarcosApoio), o, d.monografias);
    const GradeTexto& acuracia = projeto.grade(kSecaoAcuracia);
    // The accuracy table counts as present when row 1's first column is filled. The equipment
    // table below is decided the same way from row 1's identification.
    d.temAcuracia = !acuracia.texto(1, kAcuraciaVertice).isEmpty();
    if (d.temAcuracia)
        d.linhasAcuracia = LinhasAcuracia(acuracia);
    const GradeTexto& equiptos = projeto.grade(kSecaoEquipamentos);
    d.temEquiptos = !equiptos.texto(1, ColunaLevantamento::Identificacao).isEmpty();
    if (d.temEquiptos)
        d.linhasEquipto = LinhasEquipamentos(equiptos, t, d.softwareGps);
    d.contagem = ContaVertices(projeto.Areas);
    return d;
}

// A sentence whose values are missing is left out whole, never with empty blanks.
void PreencheFrasesCondicionais(MotorPreenchimento& m, const Valores& unicos)
{
    // Each span names the values it needs. A null second value means the sentence depends on one
    // value only.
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
    for (const auto& f : frases) {
        bool preenchido = true;
        // Any blank value marks the sentence as not filled, so the span is removed.
        for (const char* n : f.valores)
            if (n && ValorUnico(unicos, n).trimmed().isEmpty())
                preenchido = false;
        PreencheCondicao(m, m.documento(), QString::fromUtf8(f.span), preenchido);
    }
}

// The monographs in register order: each inserted at the marker's place, last first, so that
// wherever the caret ends after an insert the order holds; a paragraph end between two keeps the
// title of one off the last line of the one before. Without the marker none goes in, and the
// count says so.
void InsereMonografias(MotorPreenchimento& m, const QStringList& monografias)
{
    // When the marker is found, it is replaced by nothing and its start becomes the insertion
    // point for every monograph.
    ControleTexto& d = m.documento();
    qsizetype inseridas = 0;
    if (d.find(M("monografia_vertice_apoio"), 0) >= 0) {
        d.setSelText(QString());
        const int lugar = d.selStart();
        // The list is walked in reverse, always inserting at the same place, so the order ends up
        // correct. For A, B and C: C goes in, then B with a paragraph end before C, then A with
        // one before B, giving A, B, C.
        for (auto it = monografias.crbegin(); it != monografias.crend(); ++it) {
            if (it != monografias.crbegin()) {
                d.select(lugar, 0);
                d.setSelText(QStringLiteral("\n"));
            }
            d.select(lugar, 0);
            m.InsereArquivoDocumento(*it, d);
            m.avanca();
        }
        // The count is every listed file, or 0 when the template has no monograph marker.
        inseridas = monografias.size();
    }
    m.SubstituiVariavelEditor(M("qt_apoio"), QString::number(inseridas));
}

void PreencheRelatorio(MotorPreenchimento& m, const DadosRelatorio& d)
{
    // Owner copies first, then all single values, then the sentences that depend on those values.
    m.RepeteBloco(QStringLiteral("{+}"), QStringLiteral("{-}"), d.proprietarios, true);
    for (const auto& [marcador, v] : d.unicos)
        m.SubstituiVariavelEditor(marcador, v);
    PreencheFrasesCondicionais(m, d.unicos);

    // The PPP spans are kept, and the station spans removed, exactly when row 1 of the stations
    // grid read "PPP".
    for (const char* n : {"ppp_sim1", "ppp_sim2"})
        PreencheCondicao(m, m.documento(), QString::fromUtf8(n), d.ppp);
    for (const char* n : {"ppp_nao1", "ppp_nao2"})
        PreencheCondicao(m, m.documento(), QString::fromUtf8(n), !d.ppp);
    // A table without rows goes with its heading.
    MantemLinha(m, QStringLiteral("{$TB1H}"), !d.linhasRbmc.empty());
    m.RepeteBloco(QStringLiteral("{$TB1}"), QString(), d.linhasRbmc);

    // front() is imovel_nome, the first entry of ValoresUnicos, filled again for a later
    // occurrence.
    m.SubstituiVariavelEditor(M("imovel_nome"), d.unicos.front().second);
    MantemLinha(m, QStringLiteral("{$TB2H}"), !d.linhasApoio.empty());
    m.RepeteBloco(QStringLiteral("{$TB2}"), QString(), d.linhasApoio);
    for (const auto& [marcador, v] : d.seguintes1)
        m.SubstituiVariavelEditor(marcador, v);

    PreencheCondicao(m, m.documento(), QStringLiteral("tab_acuracia_sim"), d.temAcuracia);
    MantemLinha(m, QStringLiteral("{$TB3H}"), !d.linhasAcuracia.empty());
    m.RepeteBloco(QStringLiteral("{$TB3}"), QString(), d.linhasAcuracia);

    PreencheValor(m, m.documento(), QStringLiteral("software_gps"), d.softwareGps);
    InsereMonografias(m, d.monografias);

    // Vertex counts per kind from ContaVertices, written as plain integers.
    m.SubstituiVariavelEditor(M("qt_v_m"), QString::number(d.contagem.m));
    m.SubstituiVariavelEditor(M("qt_v_p"), QString::number(d.contagem.p));
    m.SubstituiVariavelEditor(M("qt_v_o"), QString::number(d.contagem.o));
    m.SubstituiVariavelEditor(M("qt_v_v"), QString::number(d.contagem.v));
    for (const auto& [marcador, v] : d.seguintes2)
        m.SubstituiVariavelEditor(marcador, v);

    PreencheCondicao(m, m.documento(), QStringLiteral("tem_relacao_equipto"), d.temEquiptos);
    MantemLinha(m, QStringLiteral("{$TB4H}"), !d.linhasEquipto.empty());
    m.RepeteBloco(QStringLiteral("{$TB4}"), QString(), d.linhasEquipto);

    // The annexes' heading stays whenever stations were used and annexes are asked for, even when
    // no page of their reports was found.
    const int anexos = d.comAnexos ? int(d.anexos.size()) : 0;
    PreencheCondicao(m, m.documento(), QStringLiteral("existe_anexos"), d.comAnexos);
    MantemLinha(m, QStringLiteral("{$TB5H}"), anexos > 0);
    // For each annex, the "{$anexo}" marker of the row's draft copy is replaced by the fitted
    // picture. The size passed is the pixel size times 15, so a 605 px wide picture is given 9075.
    // A copy without the marker receives no picture.
    m.RepeteBloco(QStringLiteral("{$TB5}"), QString(), anexos, [&m, &d](int i) {
        ControleTexto& r = m.rascunho();
        if (r.find(QStringLiteral("{$anexo}"), 0) < 0)
            return;
        r.setSelText(QString());
        const QImage quadro = QuadroAnexo(d.anexos[i]);
        r.insertImage(quadro, quadro.width() * 15, quadro.height() * 15);
        m.avanca();
    });
    // Rows of a branch that did not run go too.
    for (const char* tb : {"{$TB1}", "{$TB2}", "{$TB3}", "{$TB4}", "{$TB5}"})
        MantemLinha(m, QString::fromUtf8(tb), false);
}

} // namespace

GeradorDocumento GeraRelatorioTecnico(
    const ModeloProjeto& projeto, const TabelasRelatorio& t, const OpcoesDocumentos& o)
{
    GeradorDocumento g;
    g.modelo = o.modeloRelatorioTecnico;
    g.mensagem = QStringLiteral("Gerando Relatório Técnico...");
    g.perguntaSobrepor = QStringLiteral("Este arquivo de Relatório Técnico ");
    g.arquivo = ArquivoDoRelatorioTecnico(o);
    g.impedimentos = CondicoesDoProjeto(projeto, true, true);
    // The progress count is one step per equipment and accuracy grid row, two per station and
    // support-mark row, plus 11. It is computed before any condition check.
    g.passosProgresso = projeto.grade(kSecaoEquipamentos).linhas() + projeto.grade(kSecaoAcuracia).linhas()
        + 2 * projeto.grade(kSecaoEstacoes).linhas() + 2 * projeto.grade(kSecaoMarcosApoio).linhas() + 11;
    if (!g.podeGerar())
        return g;
    // The data is gathered once, before the step: annex JPGs are read and PDFs rendered while the
    // generator is built. The const shared pointer keeps the data alive for the step.
    auto dados = std::make_shared<const DadosRelatorio>(ColheDados(projeto, t, o));
    g.passo([dados](MotorPreenchimento& m) { PreencheRelatorio(m, *dados); });
    return g;
}

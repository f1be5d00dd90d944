/*
 * Builds the generators for the joint and the individual limits declarations. Each starts in
 * Inicio, which sets the template, message and prerequisites and creates the shared
 * DadosDeclaracao with the property's title and owners. The generator function then collects every
 * marker value and table row while it can read the project. The step closure, holding that data by
 * shared_ptr, later fills it into the document in a fixed sequence: opening markers, owner
 * qualifications, middle markers, signature blocks, closing markers and, last, the table. The
 * joint declaration lists each distinct neighbour once. The individual one lists the vertices of
 * every stretch shared with the chosen neighbour, matched to the area's sheet rows by coordinates.
 */
#include "documents/geradores/declaracoes_limites.h"

#include "documents/geradores/blocos_proprietarios.h"
#include "documents/geradores/dados_documento.h"

#include "documents/engine/motor_preenchimento.h"

#include "common/texto.h"
#include "projeto/confrontantes.h"
#include "projeto/mescla_projeto.h"
#include "projeto/textos_documento.h"
#include "projeto/textos_proprietarios.h"
#include "registros/mascaras.h"

#include <QHash>
#include <QSet>
#include <cmath>
#include <memory>

namespace
{

namespace C = ColunaConfrontante;
using Valores = std::vector<std::pair<QString, QString>>;

const QString kTituloDeclaracao = QStringLiteral("Declaração de Respeito de Limites");

// What both declarations start with: the property's title and owners.
struct DadosDeclaracao {
    QString rotulo, texto;
    QList<EntradaProprietario> proprietarios;
    QList<EntradaProprietario> confrontantes; // the individual declaration's neighbour owners
    Valores antes, meio, depois; // single markers around the blocks, in filling order
    std::vector<Valores> tabela; // one table row each
};

void Preenche(MotorPreenchimento& m, const Valores& valores)
{
    for (const auto& [nome, valor] : valores)
        PreencheValor(m, m.documento(), nome, valor);
}

void Qualificacao(MotorPreenchimento& m, const DadosDeclaracao& d)
{
    const qsizetype n = d.proprietarios.size();
    m.RepeteBloco(
        QStringLiteral("{+}"), QStringLiteral("{-}"), int(n),
        [&m, &d, n](int k) { PreencheQualificacao(m, d.proprietarios[k], k + 1 == n); }, true);
    // The singular and plural wording is chosen from the owner count after the copies are filled.
    PreencheSingularPlural(m, QStringLiteral("1prop"), QStringLiteral("+1prop"), n);
}

void Tabela(MotorPreenchimento& m, const DadosDeclaracao& d)
{
    // Only the start marker is given, and one copy is filled per collected table row.
    m.RepeteBloco(QStringLiteral("{$TB}"), QString(), int(d.tabela.size()),
        [&m, &d](int i) { PreencheCopia(m, d.tabela[std::size_t(i)]); });
}

Valores Profissional(const ModeloProjeto& p, bool profissao)
{
    Valores v = {
        {QStringLiteral("profissional_nome"), ValorProjeto(p, "edDados_Profissional_Nome")},
        {QStringLiteral("profissional_crea"), ValorProjeto(p, "edDados_Profissional_Crea")},
        {QStringLiteral("profissional_cod_tarvo"), ValorProjeto(p, "edDados_Profissional_CodigoCredenciado")},
    };
    // The profession is added only when asked for, which the callers do for the closing markers.
    if (profissao)
        v.push_back({QStringLiteral("profissional_profissao"), ValorProjeto(p, "edDados_Profissional_Profissao")});
    return v;
}

Valores LocalEData(const ModeloProjeto& p, const QDate& hoje)
{
    const DataDocumento d = DataDoDocumento(hoje);
    // The place is the professional's city; the date parts come from DataDoDocumento.
    return {{QStringLiteral("local"), ValorProjeto(p, "edDados_Profissional_Cidade")}, {QStringLiteral("data"), d.data},
        {QStringLiteral("dia"), d.dia}, {QStringLiteral("mes"), d.mes}, {QStringLiteral("ano"), d.ano}};
}

void Acrescenta(Valores& a, const Valores& b)
{
    a.insert(a.end(), b.begin(), b.end());
}

GeradorDocumento Inicio(const ModeloProjeto& projeto, const ModeloConfigurado& modelo, const QString& mensagem,
    std::shared_ptr<DadosDeclaracao>& d)
{
    GeradorDocumento g;
    g.modelo = modelo;
    g.mensagem = mensagem;
    g.perguntaSobrepor = QStringLiteral("Este arquivo de Declaração de Respeito de Limites ");
    // Prerequisites are checked without the confrontation test but with the areas test.
    g.impedimentos = CondicoesDoProjeto(projeto, false, true);
    d = std::make_shared<DadosDeclaracao>();
    // Area 0 supplies the property's document label and text, used by both declarations.
    TextoDocumentacao(projeto.Areas, 0, d->rotulo, d->texto);
    d->proprietarios = EntradasProprietariosImovel(ProprietariosDoProjeto(projeto));
    return g;
}

QString TipoDocumentoTexto(const QString& indice)
{
    const QString t = indice.trimmed();
    // Codes 0, 1 and 2 name the kind of title document; any other code gives empty.
    if (t == u'0')
        return QStringLiteral("Matrícula");
    if (t == u'1')
        return QStringLiteral("Transcrição");
    if (t == u'2')
        return QStringLiteral("Posse");
    return {};
}

// Vertex rows of an area by their calculation coordinates, to the millimetre.
class IndiceCoordenadas
{
public:
    explicit IndiceCoordenadas(const tArea& area)
        : m_area(area)
    {
        for (int i = 0; i < area.Linhas.size(); ++i)
            m_indice.insert(chave(area.Linhas[i].NorteCalculo.toString().toDouble(),
                                area.Linhas[i].EsteCalculo.toString().toDouble()),
                i);
    }
    // The first row within 0.0001 m of the point; a point near a millimetre border goes the
    // long way.
    int procura(long double norte, long double este) const
    {
        int melhor = -1;
        // Only entries with exactly this key are scanned; they are adjacent in the hash, and the
        // loop stops at the first other key.
        for (auto it = m_indice.constFind(chave(double(norte), double(este)));
             it != m_indice.cend() && it.key() == chave(double(norte), double(este)); ++it) {
            const tLinhaPlanilha& l = m_area.Linhas[it.value()];
            // Among rows within 0.0001 m, the lowest row index wins, so duplicated vertices
            // resolve to their first row.
            if (std::abs(l.NorteCalculo.toString().toDouble() - double(norte)) < 0.0001
                && std::abs(l.EsteCalculo.toString().toDouble() - double(este)) < 0.0001
                && (melhor < 0 || it.value() < melhor))
                melhor = it.value();
        }
        // A point whose rounding falls on a different millimetre than its row's has no hit here
        // and is looked up by IndiceVerticePorCoordenada instead.
        return melhor >= 0 ? melhor : IndiceVerticePorCoordenada(m_area, double(norte), double(este));
    }

private:
    static QString chave(double n, double e)
    {
        // Each coordinate is rounded to millimetres. North 7450123.4567 gives 7450123457, and the
        // key is "north/east" in those units.
        return QString::number(std::llround(n * 1000)) + u'/' + QString::number(std::llround(e * 1000));
    }
    const tArea& m_area;
    QMultiHash<QString, int> m_indice;
};

} // namespace

QString IdentidadeConfrontante(const GradeTexto& g, int linha)
{
    QString r;
    // Each field is followed by a 0x1F separator, so "ab"+"c" and "a"+"bc" give different
    // identities.
    for (int c : {C::Denominacao, C::Proprietarios, C::Matriculas})
        r += g.texto(linha, c) + QChar(0x1F);
    return r;
}

QString ArquivoDeclaracaoConjunta(const OpcoesDocumentos& opcoes)
{
    // The joint declaration always has this one file name in the declarations folder.
    return opcoes.pastas.declaracoes + ComponenteNomeArquivo(QStringLiteral("DECLARACAO_DE_RESPEITO_DE_LIMITES.docx"));
}

QString ArquivoDeclaracaoIndividual(const ModeloProjeto& projeto, int linha, const OpcoesDocumentos& opcoes)
{
    // Without a declarations folder there is no file name at all.
    if (opcoes.pastas.declaracoes.isEmpty())
        return {};
    return ArquivosDeclaracaoLimites(opcoes.pastas.declaracoes, ConfrontantesDoProjeto(projeto), linha).individual;
}

GeradorDocumento GeraDeclaracaoLimites(const ModeloProjeto& projeto, const OpcoesDocumentos& opcoes)
{
    std::shared_ptr<DadosDeclaracao> d;
    GeradorDocumento g = Inicio(
        projeto, opcoes.modeloDeclaracaoUnica, QStringLiteral("Gerando Declaração de Respeito de Limites..."), d);
    g.arquivo = ArquivoDeclaracaoConjunta(opcoes);
    // When podeGerar is false, the generator goes back without collected data or a fill step.
    if (!g.podeGerar())
        return g;
    const GradeTexto& conf = ConfrontantesDoProjeto(projeto);
    // One progress step per row of the neighbours grid.
    g.passosProgresso = conf.linhas();

    d->antes = {{QStringLiteral("documento"), d->rotulo}};
    d->meio = {{QStringLiteral("imovel"), ValorProjeto(projeto, "edDados_Imovel_Nome")},
        {QStringLiteral("documento"), d->rotulo}, {QStringLiteral("matricula"), d->texto},
        {QStringLiteral("cod_sncr"), SncrImovel(projeto)}};
    Acrescenta(d->meio, Profissional(projeto, false));
    Acrescenta(d->meio, LocalEData(projeto, opcoes.hoje));
    d->depois = Profissional(projeto, true);

    QSet<QString> tratados;
    for (int r = 1; r < conf.linhas(); ++r) {
        // Rows marked as not bordering the property are left out of the table.
        if (conf.texto(r, C::NaoConfronta).trimmed() == kNaoConfronta)
            continue;
        if (conf.texto(r, C::Inicio).trimmed().isEmpty() && conf.texto(r, C::Ilha).trimmed().isEmpty())
            continue; // an empty row of the register
        const QString id = IdentidadeConfrontante(conf, r);
        // Rows with the same denomination, owners and registrations, such as several stretches of
        // one neighbour, give one table row; the first such row supplies the registry office and
        // owners.
        if (tratados.contains(id))
            continue;
        tratados.insert(id);
        d->tabela.push_back({{QStringLiteral("conf_imovel"), conf.texto(r, C::Denominacao)},
            {QStringLiteral("conf_matricula"), conf.texto(r, C::Matriculas)},
            {QStringLiteral("conf_comarca"), conf.texto(r, C::Cartorio)},
            {QStringLiteral("conf_nome"),
                TextoProprietariosConfrontante(
                    projeto.ProprietariosConfrontantes, r - 1, opcoes.estiloProprietarios)}});
    }
    // The closure holds `d` by shared_ptr, so the collected data outlives this function until the
    // engine runs the step.
    g.passo([d](MotorPreenchimento& m) {
        Preenche(m, d->antes);
        Qualificacao(m, *d);
        Preenche(m, d->meio);
        m.RepeteBloco(QStringLiteral("{<}"), QStringLiteral("{>}"), int(d->proprietarios.size()),
            [&m, d](int k) { PreencheAssinatura(m, d->proprietarios[k]); });
        Preenche(m, d->depois);
        Tabela(m, *d);
    });
    return g;
}

GeradorDocumento GeraDeclaracoesIndividuais(const ModeloProjeto& projeto, int linha, const OpcoesDocumentos& opcoes)
{
    std::shared_ptr<DadosDeclaracao> d;
    GeradorDocumento g = Inicio(projeto, opcoes.modeloDeclaracaoIndividual,
        QStringLiteral("Gerando Declaração de Respeito de Limites Individual..."), d);
    const GradeTexto& conf = ConfrontantesDoProjeto(projeto);
    // A row outside the grid, or one with neither a start vertex nor an island, cannot be
    // declared.
    if (linha < 1 || linha >= conf.linhas()
        || (conf.texto(linha, C::Inicio).trimmed().isEmpty() && conf.texto(linha, C::Ilha).trimmed().isEmpty())) {
        // The project's prerequisites are told first.
        if (g.podeGerar())
            g.impedimentos = {{kTituloDeclaracao, QStringLiteral("Selecione na lista o confrontante da declaração.")}};
        return g;
    }
    // The file name is set only after the row has been checked.
    g.arquivo = ArquivoDeclaracaoIndividual(projeto, linha, opcoes);
    if (!g.podeGerar())
        return g;

    // The chosen neighbour's owners get the default title for a person.
    d->confrontantes = EntradasProprietariosConfrontante(DonosConfrontante(projeto, linha));
    d->antes = {{QStringLiteral("documento"), d->rotulo}, {QStringLiteral("matricula"), d->texto}};
    d->meio = {{QStringLiteral("imovel"), ValorProjeto(projeto, "edDados_Imovel_Nome")},
        {QStringLiteral("documento"), d->rotulo}, {QStringLiteral("matricula"), d->texto},
        {QStringLiteral("cod_sncr"), SncrImovel(projeto)}};
    Acrescenta(d->meio, Profissional(projeto, false));
    // These neighbour markers are captured by value into the step closure.
    Valores vizinho = {{QStringLiteral("conf_imovel"), conf.texto(linha, C::Denominacao)},
        {QStringLiteral("conf_documento"), TipoDocumentoTexto(conf.texto(linha, C::TipoDocumento))},
        {QStringLiteral("conf_matricula"), conf.texto(linha, C::Matriculas)},
        // the neighbour's SNCR as its masked edit shows it
        {QStringLiteral("conf_cod_sncr"), TextoMascarado(conf.texto(linha, C::Sncr), kMascaraSncr)}};
    Acrescenta(vizinho, LocalEData(projeto, opcoes.hoje));
    Valores fim = Profissional(projeto, true);
    // Only the individual declaration names the central meridian and the datum at its close.
    fim.push_back({QStringLiteral("meridiano_central"), MeridianoCentral(projeto)});
    fim.push_back({QStringLiteral("datum"), DatumProjeto(projeto)});
    d->depois = fim;

    // The vertices of every stretch of this neighbour, each stretch closed by a row of blanks.
    const GradeTexto& cadastro = GradeCadastroAreaDoModelo(projeto);
    const QString identidade = IdentidadeConfrontante(conf, linha);
    const QString branco = QStringLiteral(" ");
    for (int p = 1; p < conf.linhas(); ++p) {
        // Each row that shares the chosen row's identity is one stretch of the same neighbour.
        if (IdentidadeConfrontante(conf, p) != identidade)
            continue;
        const QString ilha = conf.texto(p, C::Ilha).trimmed();
        // An empty island means the perimeter, area 0; otherwise the island is looked up in the
        // area register.
        const int q = ilha.isEmpty() ? 0 : ProcuraAreaCadastrada(cadastro, ilha);
        // An island not found in the register, or beyond the project's areas, adds no rows.
        if (q < 0 || q >= projeto.Areas.size())
            continue;
        const tArea& area = projeto.Areas.at(q);
        const IndiceCoordenadas indice(area);
        const tPontos pontos = PontosConfrontante(conf, p, projeto.Areas, cadastro);
        for (qsizetype k = 0; k < pontos.size(); ++k) {
            const int r = indice.procura(pontos[k].Norte, pontos[k].Este);
            // Points that match no vertex row of the area are skipped.
            if (r < 0)
                continue;
            const tLinhaPlanilha& l = area.Linhas[r];
            // After the sheet's last row, the forward vertex wraps to row 0. In a 10-row sheet,
            // row 9's forward vertex is row 0.
            const tLinhaPlanilha& v = area.Linhas[r + 1 < area.Linhas.size() ? r + 1 : 0];
            // The stretch's last point gets its station and coordinates only, since no side leaves
            // it within the stretch.
            const bool ultimo = k + 1 == pontos.size();
            d->tabela.push_back({{QStringLiteral("estacao"), l.Vertice.toString().trimmed()},
                {QStringLiteral("vante"), ultimo ? branco : v.Vertice.toString().trimmed()},
                {QStringLiteral("azimute"), ultimo ? branco : TextoAzimute(l.Azimute.toString())},
                {QStringLiteral("distancia"),
                    ultimo ? branco : NumeroBrasileiro(l.Distancia.toString(), opcoes.distanciaLimite)},
                {QStringLiteral("coord_n"), NumeroBrasileiro(l.Norte.toString(), opcoes.utmLimite)},
                {QStringLiteral("coord_e"), NumeroBrasileiro(l.Este.toString(), opcoes.utmLimite)}});
        }
    }
    // Progress counts one step per vertex row of the table.
    g.passosProgresso = int(d->tabela.size());
    g.passo([d, vizinho](MotorPreenchimento& m) {
        Preenche(m, d->antes);
        Qualificacao(m, *d);
        Preenche(m, d->meio);
        const qsizetype n = d->confrontantes.size();
        // The neighbour owners' qualifications are filled before the singular/plural choice that
        // depends on their count.
        m.RepeteBloco(
            QStringLiteral("{(}"), QStringLiteral("{)}"), int(n),
            [&m, d, n](int k) { PreencheQualificacaoConfrontante(m, d->confrontantes[k], k + 1 == n); }, true);
        PreencheSingularPlural(m, QStringLiteral("1confprops"), QStringLiteral("+1confprops"), n);
        Preenche(m, vizinho);
        // The property owners sign before the neighbour owners.
        m.RepeteBloco(QStringLiteral("{<}"), QStringLiteral("{>}"), int(d->proprietarios.size()),
            [&m, d](int k) { PreencheAssinatura(m, d->proprietarios[k]); });
        m.RepeteBloco(QStringLiteral("{$}"), QStringLiteral("{%}"), int(n),
            [&m, d](int k) { PreencheAssinaturaConfrontante(m, d->confrontantes[k]); });
        Preenche(m, d->depois);
        Tabela(m, *d);
    });
    return g;
}

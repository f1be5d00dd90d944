/*
 * Implements the two vertex commands, creating vertex points at picked positions or renaming the
 * ones found there, plus the search for a free code and the block rotation command. CriaVertices
 * and RenomeiaVertices both run ExecutaComando and differ only in the two callbacks they pass: one
 * says which positions to skip, the other acts on a position. ExecutaComando connects, opens an
 * undo mark and rebuilds the occupancy of codes. It then takes the positions from the pick and the
 * start code from the dialog, and walks the positions while Sequencia hands out codes. Sequencia
 * keeps a reference to the context's occupancy, so its search for the next code sees the current
 * contents of that table.
 */
#include "cad/comandos_vertice.h"

#include "cad/blocos_vertice.h"
#include "cad/codigos/codigos_vertice.h"
#include "cad/entidades_desenho.h"
#include "cad/pontos_vertice.h"
#include "common/angulo_texto.h"
#include "common/formatacao.h"

#include <numbers>

namespace
{

const QString kLayerPonto = QStringLiteral("Ponto");
constexpr int kCorLayerPonto = 1;
constexpr int kSnapNos = 8; // OSMODE: node snap only
// The mark rotation used at a single picked point, where there is no polyline to take a bisector
// from.
constexpr double kAzimutePonto = 90;

// The texts of one command.
struct TextosComando {
    QString tituloPolilinha, tituloPonto;
    QString pedidoPolilinha, pedidoPonto;
    QString progresso;
    QString feitos; // how the vertices left out are told when the codes run out
};

// Built once on the first call; the creation and renaming sets differ only in their wording.
const TextosComando& TextosCriacao()
{
    static const TextosComando t {QStringLiteral("Criando vértices por Polilinha"),
        QStringLiteral("Criando vértices por Ponto"),
        QStringLiteral("Selecione a polilinha onde serão criados os Vértices:"),
        QStringLiteral("Selecione o ponto onde deseja criar o vértice:"), QStringLiteral("Criando pontos ..."),
        QStringLiteral("criados")};
    return t;
}

const TextosComando& TextosRenomeacao()
{
    static const TextosComando t {QStringLiteral("Renomeando vértices por Polilinha"),
        QStringLiteral("Renomeando vértices por Ponto"),
        QStringLiteral("Selecione a polilinha onde os Vértices serão renomeados:"),
        QStringLiteral("Selecione o ponto onde deseja renomear o vértice:"), QStringLiteral("Alterando pontos ..."),
        QStringLiteral("renomeados")};
    return t;
}

// Where the command works: the vertices of the polyline (a closed one's first vertex repeated at
// the end, for the bisectors) and how many of them are positions of their own.
struct Posicoes {
    tPontos pontos;
    bool fechada = false;
    qsizetype quantidade = 0;
    bool porPolilinha = true;
    // By polyline, the bisector at index i, which can see the closing duplicate kept in pontos; at
    // a point, always 90.
    double azimute(qsizetype i) const { return porPolilinha ? RotacaoBissetriz(pontos, i, fechada) : kAzimutePonto; }
};

// Exact comparison: only a last vertex with the very same coordinates counts as the closing repeat
// of the first.
bool MesmaPosicao(const tPto& a, const tPto& b)
{
    return a.Este == b.Este && a.Norte == b.Norte;
}

std::optional<Posicoes> PosicoesPolilinha(const ContextoVertices& c, const QString& pedido)
{
    const tPolilinhaCad polilinha = SelecionaPolilinha(c.cad, pedido, c.trazProgramaFrente);
    // Without a handle or without vertices nothing comes back, so the frame stops before the layer
    // and the dialog are touched.
    if (polilinha.Handle.isEmpty() || polilinha.Vertices.isEmpty())
        return std::nullopt;
    Posicoes p {polilinha.Vertices, polilinha.Fechada, polilinha.Vertices.size(), true};
    // The closing duplicate is the first vertex again: it would be taken twice.
    if (p.fechada && p.quantidade > 1 && MesmaPosicao(p.pontos.first(), p.pontos.last()))
        --p.quantidade;
    return p;
}

std::optional<Posicoes> PosicaoPonto(const ContextoVertices& c, const DocumentoCad& doc, const QString& pedido)
{
    std::optional<PontoCad> escolhido;
    {
        // The scope object restores OSMODE when this block ends, so the node-only snap lasts just
        // for the pick.
        const VariavelEscopo osmode(doc, QStringLiteral("OSMODE"));
        doc.SetVariable(QStringLiteral("OSMODE"), kSnapNos);
        c.cad.params.Aplicacao->TrazFrente();
        escolhido = ObtemPontoCad(*c.cad.params.Aplicacao, pedido);
    }
    // Runs after OSMODE is restored and whether or not a point was picked.
    if (c.trazProgramaFrente)
        c.trazProgramaFrente();
    if (!escolhido)
        return std::nullopt;
    tPto p;
    p.Este = escolhido->x;
    p.Norte = escolhido->y;
    // One position, not closed, with porPolilinha false, so azimute gives kAzimutePonto.
    return Posicoes {{p}, false, 1, false};
}

// The positions the user picked; nothing when the pick was cancelled or failed.
std::optional<Posicoes> PosicoesEscolhidas(
    const ContextoVertices& c, const DocumentoCad& doc, bool porPolilinha, const TextosComando& t)
{
    // A failed pick that raises Erro is treated like a cancel; other exception types still
    // propagate.
    try {
        return porPolilinha ? PosicoesPolilinha(c, t.pedidoPolilinha) : PosicaoPonto(c, doc, t.pedidoPonto);
    } catch (const Erro&) {
        return std::nullopt;
    }
}

// The sequence handed out position by position; empty once every code is used.
class Sequencia
{
public:
    // The start is padded to four digits, "7" becoming "0007"; a longer start is left as typed.
    Sequencia(const EscolhaCriaPonto& escolha, const tVertExist& ocupacao)
        : m_ocupacao(ocupacao)
        , m_prefixo(escolha.prefixo())
        , m_atual(escolha.inicio.rightJustified(4, u'0'))
    {
        // a start the user typed over a used code would give the drawing a second vertex of it
        if (m_ocupacao.CodigoVerticeUsado(codigo()))
            avanca();
    }
    // True once avanca has found no free code; codigo must not be called after that.
    bool esgotada() const { return !m_atual.has_value(); }
    QString codigo() const { return m_prefixo + *m_atual; }
    // Searches from the current code onward, skipping codes already marked in the occupancy.
    void avanca() { m_atual = ProximoCodigoLivre(m_ocupacao, m_prefixo, *m_atual); }
    // Empty when the sequence is used up, which ResultadoVertices reports as no free code.
    QString proximo() const { return m_atual.value_or(QString()); }
    QString aviso(const QString& feitos) const
    {
        return QStringLiteral("Todos os códigos %1XXXX já foram utilizados. Os vértices restantes não foram %2.")
            .arg(m_prefixo, feitos);
    }

private:
    // A reference to the context's table, which the create and rename callbacks are handed, so the
    // search always reads its current contents.
    const tVertExist& m_ocupacao;
    QString m_prefixo;
    std::optional<QString> m_atual;
};

// Zero elevation, sigmas "0.000", the occupation date as dd/MM/yyyy, and the datum and meridian
// from the context.
tPto NovoVertice(const ContextoVertices& c, const QString& nome, const tPto& posicao)
{
    tPto p;
    p.Nome = nome;
    p.NomeOriginal = nome;
    p.Este = posicao.Este;
    p.Norte = posicao.Norte;
    p.Cota = 0;
    tGnssPto& g = p.Gnss.edita();
    g.ArquivoBruto = QStringLiteral("Criado por polilinha Keldara");
    p.SigmaEste = p.SigmaNorte = p.SigmaCota = QStringLiteral("0.000");
    g.DataOcupacao = c.data.toString(QStringLiteral("dd/MM/yyyy"));
    g.Datum = c.datum;
    g.MeridianoCentral = c.meridianoCentral;
    return p;
}

// What the loop does at a position given the code: `existente` is the vertex point read there
// (Nome empty when there is none).
using TrataPosicao
    = std::function<void(const DocumentoCad& doc, const tPto& existente, const tPto& posicao, const QString& codigo)>;
// Whether a position is skipped before a code is given.
using PulaPosicao = std::function<bool(const tPto& existente)>;

// The frame of both commands.
ResultadoVertices ExecutaComando(const ContextoVertices& c, bool porPolilinha, const TextosComando& t,
    const PulaPosicao& pula, const TrataPosicao& trata)
{
    // The panel is shown before connecting; the scope hides it on every return path.
    PainelEscopo painel(c.painel, porPolilinha ? t.tituloPolilinha : t.tituloPonto);
    if (!c.cad.Conecta() || !c.cad.params.Aplicacao)
        return {};
    const DocumentoCad doc = c.cad.params.Aplicacao->ActiveDocument();
    // Opened before any change, so everything a run creates or renames is undone in one step.
    const MarcaDesfazerCad marca(doc);
    // Rebuilt before the pick and the dialog, so the proposed start and Sequencia both see the
    // codes already used.
    MarcaCodigosUsados(c.cad, c.ocupacao, c.credencial, c.verticesUtilizados, c.progresso);
    const LayerAtivoEscopo layerAtivo(doc);
    const std::optional<Posicoes> posicoes = PosicoesEscolhidas(c, doc, porPolilinha, t);
    // Hidden as soon as the pick ends, before the dialog appears.
    painel.esconde();
    if (!posicoes)
        return {};

    // Reached only after a successful pick, so a cancelled pick leaves the layers untouched.
    DefineLayer(c.cad.params, kLayerPonto, kCorLayerPonto);
    // A cancelled dialog leaves r empty (zero done, no next code), though the drawing is still
    // regenerated.
    const std::optional<EscolhaCriaPonto> escolha = c.dialogo.escolhe(c.credencial, c.primeiroVago, c.ocupacao);
    ResultadoVertices r;
    if (escolha) {
        Sequencia sequencia(*escolha, c.ocupacao);
        const ProgressoEscopo medidor(c.progresso, int(posicoes->quantidade), t.progresso);
        for (qsizetype i = 0; i < posicoes->quantidade; ++i) {
            medidor.avanca();
            const tPto& posicao = posicoes->pontos[i];
            // The vertex point already at that position; its Nome is empty when there is none.
            const tPto existente = LePontoVertice(c.cad.params, double(posicao.Este), double(posicao.Norte));
            // Skipped positions are checked first, so they consume no code and never raise the
            // warning.
            if (pula(existente))
                continue;
            // When the codes run out, the warning is set and the remaining positions are left
            // alone; feitos counts only those already done.
            if (sequencia.esgotada()) {
                r.aviso = sequencia.aviso(t.feitos);
                break;
            }
            trata(doc, existente, posicao, sequencia.codigo());
            tPto marcado = existente; // read at the position itself
            marcado.Nome = sequencia.codigo();
            // The azimuth uses index i into pontos, which keeps the closing duplicate, so the last
            // own vertex of a closed polyline still has a neighbour for its bisector.
            InsereBlocoVertice(doc, marcado, posicoes->azimute(i), c.escala);
            ++r.feitos;
            // Moves on only after the code has been used, so each position gets a different code.
            sequencia.avanca();
        }
        // Read after the loop: the code the dialog would propose next, or empty when none is free.
        r.proximo = sequencia.proximo();
    }
    // Runs even when the dialog was cancelled.
    doc.Regen(0);
    return r;
}

} // namespace

std::optional<QString> ProximoCodigoLivre(const tVertExist& ocupacao, const QString& prefixo, const QString& sequencia)
{
    QString s = sequencia;
    // At most kTotalSequencias steps, so a sequence where every code is used ends instead of
    // cycling forever.
    for (int passo = 0; passo < kTotalSequencias; ++passo) {
        s = ProximoCodigoVertice(s);
        // An empty result from ProximoCodigoVertice means the sequence has no next code.
        if (s.isEmpty())
            return std::nullopt;
        // The whole vertex code is checked, prefixo plus "0013" for example, not the bare
        // sequence.
        if (!ocupacao.CodigoVerticeUsado(prefixo + s))
            return s;
    }
    return std::nullopt;
}

ResultadoVertices CriaVertices(const ContextoVertices& contexto, bool porPolilinha)
{
    // Creation skips positions that already hold a named vertex point, so it never places a second
    // point there.
    return ExecutaComando(
        contexto, porPolilinha, TextosCriacao(), [](const tPto& existente) { return !existente.Nome.isEmpty(); },
        [&contexto](const DocumentoCad& doc, const tPto&, const tPto& posicao, const QString& codigo) {
            CriaPontoVertice(doc, NovoVertice(contexto, codigo, posicao), 256, &contexto.ocupacao);
        });
}

ResultadoVertices RenomeiaVertices(const ContextoVertices& contexto, bool porPolilinha)
{
    // The flag applies only by polyline; with a single picked point it is dropped.
    const bool ignoraValidos = porPolilinha && contexto.ignoraValidos;
    return ExecutaComando(
        contexto, porPolilinha, TextosRenomeacao(),
        [ignoraValidos](const tPto& existente) {
            // Renaming needs a point at the position; with the flag, names that already pass
            // CodigoVerticeValido keep their name.
            return existente.Nome.isEmpty() || (ignoraValidos && CodigoVerticeValido(existente.Nome));
        },
        [&contexto](const DocumentoCad& doc, const tPto& antigo, const tPto&, const QString& codigo) {
            // The old point is kept so it can be found for the update and its old marks can be
            // erased by its old name.
            tPto novo = antigo;
            novo.Nome = codigo;
            AtualizaPontoVertice(doc, antigo, novo, &contexto.ocupacao);
            // Runs before the frame inserts the new block, so only the mark carrying the new code
            // remains.
            ApagaMarcasVertice(*contexto.cad.params.Aplicacao, antigo, antigo.Nome, contexto.escala);
        });
}

double RotacaoBlocos(const QString& texto)
{
    // Surrounding spaces are ignored: " 30 " gives 360 − 30 = 330 before normalizing and
    // converting to radians.
    const std::optional<double> graus = LeReal(texto.trimmed());
    if (!graus)
        return std::numbers::pi / 2;
    return NormalizaAngulo(360 - *graus) * std::numbers::pi / 180;
}

int RotacionaBlocos(const LigacaoCad& cad, PainelAguardandoCad& painel, ProgressoCad* progresso, const QString& texto)
{
    const double rotacao = RotacaoBlocos(texto);
    std::optional<ConjuntoSelecaoCad> blocos;
    {
        const PainelEscopo aguardando(painel, QStringLiteral("Copiando rotação de Bloco ..."));
        if (!cad.Conecta() || !cad.params.Aplicacao)
            return 0;
        try {
            blocos = SelecionaBlocosVerticeTela(*cad.params.Aplicacao);
        } catch (const ErroAutomacao&) {
            return 0; // the selection was cancelled
        }
    }
    // A selection is present here, because both failure paths above have already returned.
    const int n = blocos->Count();
    if (n == 0)
        return 0;
    const DocumentoCad doc = cad.params.Aplicacao->ActiveDocument();
    const ProgressoEscopo medidor(progresso, n, QStringLiteral("Rotacionando blocos ..."));
    // Every rotation in the loop falls under one undo mark.
    const MarcaDesfazerCad marca(doc);
    for (int i = 0; i < n; ++i) {
        blocos->Item(i).SetRotation(rotacao);
        medidor.avanca();
    }
    // Called once after all the items are rotated.
    blocos->Update();
    return n;
}

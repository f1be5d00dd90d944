/*
 * Places a location-map picture in model or paper space over a rectangle the user picks,
 * optionally with a coordinate grid labelled in the picture's ground coordinates and with a scale
 * annotation. SelecionaLocalPlanta records the corners, the space and the paper sizes.
 * CalculaMalhaPlanta chooses a step and the east and north grid values. InserePlantaSituacao
 * validates, inserts the raster, maps each grid value onto the rectangle and adds the scale block
 * or text. Drawing happens inside an undo mark; scopes restore the layer, OSMODE and, for the
 * block, the active space.
 */
#include "cad/planta_situacao.h"

#include "cad/entidades_desenho.h"
#include "cad/escala_desenho.h"
#include "cad/folhas/malha_coordenadas.h"
#include "cad/folhas_cad.h"
#include "common/formatacao.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr double kGrausParaRadianos = std::numbers::pi / 180.0;
constexpr int kCorLayerPlanta = 7;
constexpr int kCorPorLayer = 256;
constexpr int kAlinhamentoEsquerda = 0;
constexpr int kAlinhamentoTopoCentro = 7;
const QString kEstiloTexto = QStringLiteral("ARIAL");
// The CAD's numbers of the active space.
constexpr int kEspacoModelo = 1;
constexpr int kEspacoPapel = 0;
// Paper space is drawn in millimetres: its sizes are those of model space at scale 1:1000.
constexpr int kEscalaPapel = 1000;

// Swallows only Erro, for CAD calls whose failure should not stop the drawing; any other exception
// passes through.
template<typename F> void IgnoraFalha(F&& f)
{
    try {
        f();
    } catch (const Erro&) {
    }
}

// Makes the space active for the length of a scope.
class EspacoAtivoEscopo
{
public:
    // Remembers the space current at entry and switches only when it differs. The destructor
    // switches back and ignores a failure, so unwinding is not interrupted.
    EspacoAtivoEscopo(DocumentoCad doc, int espaco)
        : m_doc(std::move(doc))
        , m_anterior(m_doc.ActiveSpace())
    {
        if (m_anterior != espaco)
            m_doc.SetActiveSpace(espaco);
    }
    ~EspacoAtivoEscopo()
    {
        IgnoraFalha([&] {
            if (m_doc.ActiveSpace() != m_anterior)
                m_doc.SetActiveSpace(m_anterior);
        });
    }
    EspacoAtivoEscopo(const EspacoAtivoEscopo&) = delete;
    EspacoAtivoEscopo& operator=(const EspacoAtivoEscopo&) = delete;

private:
    DocumentoCad m_doc;
    int m_anterior;
};

// A text of the grid in the space: colour by layer, style ARIAL when the drawing has it.
EntidadeCad TextoPlanta(const EspacoCad& espaco, const PontoCad& ponto, const QString& texto, double altura,
    double azimute, int alinhamento)
{
    // The style is optional: if the drawing lacks ARIAL, the refusal is ignored and the text keeps
    // its default style.
    const EntidadeCad e = espaco.AddText(texto, ponto, altura);
    IgnoraFalha([&] { e.SetStyleName(kEstiloTexto); });
    // GrausTextoCad turns the azimuth into the CAD's angle in degrees, which is then converted to
    // radians.
    e.SetRotation(GrausTextoCad(azimute, true) * kGrausParaRadianos);
    e.SetColor(kCorPorLayer);
    e.SetAlignment(alinhamento);
    // Alignment 0 positions the text by its insertion point; any other alignment also needs the
    // alignment point, set to the same place.
    if (alinhamento > 0)
        IgnoraFalha([&] { e.SetTextAlignmentPoint(ponto); });
    e.SetLayer(kLayerPlantaSituacao);
    return e;
}

// The grid step of a ground extent per interval: ArredondaPasso, or, where that gives 0 (just
// below a power of ten, or below 1), the extent's leading digit followed by zeros (9.7 gives 9).
double PassoPlanta(double x)
{
    const double passo = ArredondaPasso(x);
    if (passo > 0)
        return passo;
    // For example, x = 0.37 gives log10 -0.43, floor -1 and p = 0.1; trunc(3.7) = 3 gives a step
    // of 0.3.
    double p = std::pow(10.0, std::floor(std::log10(x)));
    // log10 may land one decade off near a power of ten
    if (p > x)
        p /= 10;
    else if (p * 10 <= x)
        p *= 10;
    return p * std::trunc(x / p);
}

QString TextoInteiro(double valor)
{
    // Rounds to the nearest whole number before formatting; for example, 7451234.6 becomes
    // "7451235" before FormataInteiro.
    return FormataInteiro(QString::number(std::llround(valor)));
}

void LinhaPlanta(const EspacoCad& espaco, double x1, double y1, double x2, double y2)
{
    const EntidadeCad l = espaco.AddLightweightPolyline({x1, y1, x2, y2});
    l.SetLayer(kLayerPlantaSituacao);
    l.SetColor(kCorPorLayer);
}

} // namespace

QString TextoCampoPlanta(double valor, int casas)
{
    return FormataCampo(TextoGeral(valor), 15, 0, casas);
}

double TamanhoPapelPlanta(EspacoPlanta espaco, double faixa, int escalaDesenho)
{
    // Paper space counts at 1:1000 whatever the drawing scale; for example, a span of 100 at 1:500
    // in model space gives 0.2.
    return espaco == EspacoPlanta::Papel ? faixa / 1000 : faixa / escalaDesenho;
}

LocalPlanta LocalDosCantos(double x1, double y1, double x2, double y2, EspacoPlanta espaco, int escalaDesenho)
{
    // Corners may come in any order; min and max normalise them.
    LocalPlanta l;
    l.Emenor = std::min(x1, x2);
    l.Emaior = std::max(x1, x2);
    l.Nmenor = std::min(y1, y2);
    l.Nmaior = std::max(y1, y2);
    l.espaco = espaco;
    l.TamX = TamanhoPapelPlanta(espaco, l.Emaior - l.Emenor, escalaDesenho);
    l.TamY = TamanhoPapelPlanta(espaco, l.Nmaior - l.Nmenor, escalaDesenho);
    return l;
}

AnotacaoEscalaPlanta AnotacaoDaFolha(const QString& itemFolha)
{
    // Items starting with A2 or A3 after trimming and uppercasing get a text; every other item,
    // including an empty one, gets the block.
    const QString f = itemFolha.trimmed().toUpper();
    return f.startsWith(QLatin1String("A2")) || f.startsWith(QLatin1String("A3")) ? AnotacaoEscalaPlanta::Texto
                                                                                  : AnotacaoEscalaPlanta::Bloco;
}

std::optional<LocalPlanta> SelecionaLocalPlanta(
    const LigacaoCad& cad, const std::function<int()>& escalaDesenho, const std::function<void()>& trazProgramaFrente)
{
    const CantosDesenho c = SelecionaCantos(cad, trazProgramaFrente);
    if (c.vazio())
        return std::nullopt;
    EspacoPlanta espaco = EspacoPlanta::Modelo;
    // If the active space cannot be read, model space is assumed.
    IgnoraFalha([&] {
        if (DocumentoAtivo(cad.params).ActiveSpace() != kEspacoModelo)
            espaco = EspacoPlanta::Papel;
    });
    // paper space is in millimetres: the drawing scale is asked only of model space
    const int escala = espaco == EspacoPlanta::Modelo ? escalaDesenho() : kEscalaPapel;
    return LocalDosCantos(c.x1, c.y1, c.x2, c.y2, espaco, escala);
}

MalhaPlanta CalculaMalhaPlanta(const LocalPlanta& local, const ImagemPlanta& imagem)
{
    if (!(imagem.E2 > imagem.E1) || !(imagem.N2 > imagem.N1))
        throw Erro(QStringLiteral("As coordenadas E1, N1, E2 e N2 da Planta de Situação não formam um retângulo "
                                  "(E2 deve ser maior que E1 e N2 maior que N1)."));
    if (!(local.Emaior > local.Emenor) || !(local.Nmaior > local.Nmenor) || !(local.TamX > 0) || !(local.TamY > 0))
        throw Erro(QStringLiteral("O local da Planta de Situação não tem tamanho. Selecione-o novamente."));
    // One interval per 0.02 of paper size, with at least 1. For example, TamX 0.3 gives 15
    // intervals, so a picture 3000 m wide has a raw step of 200 before PassoPlanta.
    const int cE = std::max(1, int(std::lround(local.TamX / 0.02)));
    const int cN = std::max(1, int(std::lround(local.TamY / 0.02)));
    MalhaPlanta m;
    m.passo = PassoPlanta((imagem.E2 - imagem.E1) / cE);
    // Values start at PrimeiroMultiplo of the step from E1. They stop past E2 or at four times the
    // interval count, which caps the loop when the step is very small.
    for (double e = PrimeiroMultiplo(m.passo, imagem.E1); e <= imagem.E2 && m.estes.size() < 4 * cE; e += m.passo)
        m.estes << e;
    for (double n = PrimeiroMultiplo(m.passo, imagem.N1); n <= imagem.N2 && m.nortes.size() < 4 * cN; n += m.passo)
        m.nortes << n;
    return m;
}

bool InserePlantaSituacao(const LigacaoCad& cad, const LocalPlanta& local, const ImagemPlanta& imagem,
    int escalaDesenho, bool malha, AnotacaoEscalaPlanta anotacao, const std::function<void()>& semExpressTools)
{
    // every refusal comes before anything is drawn
    const std::optional<MalhaPlanta> grade
        = malha ? std::optional<MalhaPlanta>(CalculaMalhaPlanta(local, imagem)) : std::nullopt;
    // QImageReader reports the size without the picture being drawn; an unreadable file throws
    // before any connection.
    const QSize pixels = QImageReader(imagem.arquivo).size();
    if (!pixels.isValid())
        throw Erro(QStringLiteral("A imagem da Planta de Situação \"%1\" não pôde ser lida.").arg(imagem.arquivo));
    if (!(local.Emaior > local.Emenor))
        throw Erro(QStringLiteral("O local da Planta de Situação não tem tamanho. Selecione-o novamente."));
    if (!cad.Conecta() || !cad.params.Aplicacao)
        return false;
    const AplicacaoCad& app = *cad.params.Aplicacao;
    const DocumentoCad doc = DocumentoAtivo(cad.params);
    // The undo mark comes before the layer and OSMODE scopes, so those are restored before the
    // mark closes.
    const MarcaDesfazerCad desfazer(doc);
    const bool express = TemExpressTools(app);
    if (!express && semExpressTools)
        semExpressTools();
    const LayerAtivoEscopo layerAtivo(doc);
    const VariavelEscopo osmode(doc, QStringLiteral("OSMODE"));
    DefineLayer(cad.params, kLayerPlantaSituacao, kCorLayerPlanta);
    const bool papel = local.espaco == EspacoPlanta::Papel;
    const EspacoCad espaco = papel ? doc.PaperSpace() : doc.ModelSpace();

    // the raster's scale is its width: the picture spans the rectangle's width
    const double largura = local.Emaior - local.Emenor;
    tPto canto;
    canto.Este = local.Emenor;
    canto.Norte = local.Nmenor;
    InsereRaster(espaco, imagem.arquivo, canto, largura, kLayerPlantaSituacao);
    if (!grade)
        return true;

    // t is the label height, 0.001 of the scale: 1:2000 gives 2.0 and paper space gives 1.0. m,
    // half of t, offsets the labels from their lines.
    const double s = papel ? kEscalaPapel : escalaDesenho;
    const double t = s * 0.001;
    const double m = t / 2;
    // fE and fN turn ground metres into drawing units along each axis; for example, a rectangle
    // 100 wide over 2000 m gives fE = 0.05.
    const double fE = largura / (imagem.E2 - imagem.E1);
    const double fN = (local.Nmaior - local.Nmenor) / (imagem.N2 - imagem.N1);
    const double E0 = PrimeiroMultiplo(grade->passo, imagem.E1);
    // L is the LarguraTexto measure of the first east label, used as the room below the rectangle
    // for the bottom labels.
    const double L = LarguraTexto(doc, QStringLiteral(" E=") + TextoInteiro(E0) + QStringLiteral("m"), t);
    for (const double e : grade->estes) {
        // Each east value maps linearly from the picture's ground range onto the rectangle's
        // width.
        const double x = (e - imagem.E1) * fE + local.Emenor;
        LinhaPlanta(espaco, x, local.Nmenor, x, local.Nmaior);
        const QString rotulo = QStringLiteral("E=") + TextoInteiro(e) + QStringLiteral("m");
        TextoPlanta(espaco, {x + m, local.Nmenor - L, 0}, rotulo, t, 0, kAlinhamentoEsquerda);
        TextoPlanta(espaco, {x + m, local.Nmaior, 0}, u' ' + rotulo, t, 0, kAlinhamentoEsquerda);
    }
    const double N0 = PrimeiroMultiplo(grade->passo, imagem.N1);
    const double LN = LarguraTexto(doc, QStringLiteral(" E=") + TextoInteiro(N0) + QStringLiteral("m"), t);
    for (const double n : grade->nortes) {
        const double y = (n - imagem.N1) * fN + local.Nmenor;
        LinhaPlanta(espaco, local.Emenor, y, local.Emaior, y);
        const QString rotulo = QStringLiteral("N=") + TextoInteiro(n) + QStringLiteral("m");
        // North labels stand at azimuth 90, LN to the left of the rectangle and at its right edge.
        TextoPlanta(espaco, {local.Emenor - LN, y - m, 0}, rotulo, t, 90, kAlinhamentoEsquerda);
        TextoPlanta(espaco, {local.Emaior, y - m, 0}, u' ' + rotulo, t, 90, kAlinhamentoEsquerda);
    }

    const QString p = TextoInteiro(imagem.escala);
    if (anotacao == AnotacaoEscalaPlanta::Bloco) {
        // The attributes hold the scale ratio and the bar's marks at multiples of escala/100; for
        // example, 1:5000 gives 50, 100, 150, 200, 250 and -50.
        const QString k = QString::number(std::lround(imagem.escala / 100.0));
        const long kn = std::lround(imagem.escala / 100.0);
        const tAtributos atributos {
            {QStringLiteral("$ESCALA_PLANTA_SITUACAO"), QStringLiteral("ESCALA DA PLANTA DE SITUAÇÃO: 1/") + p},
            {QStringLiteral("$ESA"), k}, {QStringLiteral("$ESB"), QString::number(2 * kn)},
            {QStringLiteral("$ESC"), QString::number(3 * kn)}, {QStringLiteral("$ESD"), QString::number(4 * kn)},
            {QStringLiteral("$ESE"), QString::number(5 * kn)}, {QStringLiteral("$ESZ"), u'-' + k}};
        {
            // The space holding the picture is active around the insertion and the burst, and the
            // former space comes back after.
            const EspacoAtivoEscopo ativo(doc, papel ? kEspacoPapel : kEspacoModelo);
            const std::optional<EntidadeCad> bloco = InsereBloco(
                doc, canto, kBlocoEscalaPlanta, kLayerPlantaSituacao, 0, s * 0.0018, kCorPorLayer, atributos);
            if (bloco && express)
                Explode(cad.params);
        }
    } else {
        // below the picture by the label length measured last, that of the north labels
        TextoPlanta(espaco, {(local.Emenor + local.Emaior) / 2, local.Nmenor - LN, 0}, QStringLiteral("ESCALA: 1/") + p,
            2 * t, 90, kAlinhamentoTopoCentro);
    }
    // Raising the CAD is best effort; a failure here still returns true.
    IgnoraFalha([&] { app.TrazFrente(); });
    return true;
}

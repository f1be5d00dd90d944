/*
 * Fills the monograph template for one support mark. MarcoDaGrade reads a register row into a
 * MarcoMonografia as plain text. GeraMonografia then formats it: the central meridian is
 * normalised by MeridianoMonografia, the memos are flattened by MemoEmUmaLinha, and the photo and
 * croqui are loaded by ImagemDoMarco. Everything is packed into one step that runs later on the
 * fill engine. A meridian that does not read, or a picture that cannot be loaded, never stops the
 * document; each adds one line to the generator's avisos. The step captures copies of the value
 * lists and shared pointers to the pictures, never the mark or the project.
 */
#include "documents/geradores/monografia.h"

#include "documents/geradores/dados_documento.h"

#include "documents/engine/motor_preenchimento.h"

#include "common/erros.h"
#include "common/pastas.h"
#include "documents/foto/edicao_foto.h"
#include "projeto/marcos_apoio.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>

namespace C = ColunaMarcoApoio;

namespace
{

// The observation sentence is chosen by marco.ppp: this one for PPP marks, kObservacaoRbmc for
// every other mark.
const QString kObservacaoPpp = QStringLiteral("SEGUE, EM ANEXO, O RELATÓRIO DO POSICIONAMENTO POR PONTO PRECISO (PPP), "
                                              "DESTE VÉRTICE DE APOIO, GERADO PELO IBGE.");
const QString kObservacaoRbmc = QStringLiteral("SEGUE, EM ANEXO, O RELATÓRIO DAS ESTAÇÕES DO IBGE/RBMC UTILIZADAS NO "
                                               "AJUSTAMENTO DESTE VÉRTICE DE APOIO.");

// The picture of a stored path; a null picture and the line of the error list when it cannot
// be read.
QImage ImagemDoMarco(const QString& armazenado, const QString& oQue, const QString& marco, QStringList& avisos)
{
    // A blank stored path is never resolved. falha starts as either the "not indicated" or the
    // "not found" message, and only an oversized picture replaces it.
    const QString arquivo = armazenado.trimmed().isEmpty() ? QString() : ResolveCaminho(armazenado.trimmed());
    QString falha = armazenado.trimmed().isEmpty()
        ? QStringLiteral("não foi indicada")
        : QStringLiteral("\"%1\" não foi encontrada ou não pôde ser lida").arg(armazenado);
    QImage imagem;
    try {
        // A path that does not name an existing file leaves imagem null without any read, so it
        // takes the not-found message. An ErroArquivo from LeImagem ends the same way.
        if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile())
            imagem = LeImagem(arquivo);
    } catch (const ErroImagemGrandeDemais& e) {
        // "A imagem é grande demais para ser aberta (… pixels)." read after the path
        QString motivo = e.problema();
        // The final full stop is removed and the first letter lower-cased, so the reason reads
        // inside the sentence. For example, "A imagem é grande demais… (… pixels)." becomes "a
        // imagem é grande demais… (… pixels)" after the quoted path.
        if (motivo.endsWith(u'.'))
            motivo.chop(1);
        falha = QStringLiteral("\"%1\": %2").arg(armazenado, motivo.replace(0, 1, motivo.left(1).toLower()));
    } catch (const ErroArquivo&) {
        // read as not found
    }
    // Each null picture gives one warning. For example, a mark "M1" without a photo gives
    // "Monografia do marco M1: a fotografia não foi indicada; o quadro ficou vazio."
    if (imagem.isNull())
        avisos << QStringLiteral("Monografia do marco %1: %2 %3; o quadro ficou vazio.").arg(marco, oQue, falha);
    return imagem;
}

} // namespace

// Each column of row l is copied as text, uninterpreted. Only the PPP column becomes a bool, and
// it is true only for exactly "1"; "0", a blank or any other text gives false.
MarcoMonografia MarcoDaGrade(const GradeTexto& g, int l)
{
    MarcoMonografia m;
    m.nome = g.texto(l, C::Nome);
    m.norte = g.texto(l, C::Norte);
    m.este = g.texto(l, C::Este);
    m.altitude = g.texto(l, C::Altitude);
    m.meridiano = g.texto(l, C::MeridianoCentral);
    m.latitude = g.texto(l, C::Latitude);
    m.longitude = g.texto(l, C::Longitude);
    m.rmsLatitude = g.texto(l, C::RmsLatitude);
    m.rmsLongitude = g.texto(l, C::RmsLongitude);
    m.rmsAltitude = g.texto(l, C::RmsAltitude);
    m.estacoes = g.texto(l, C::EstacoesReferencia);
    m.data = g.texto(l, C::Data);
    m.marca = g.texto(l, C::Marca);
    m.modelo = g.texto(l, C::Modelo);
    m.numeroSerie = g.texto(l, C::NumeroSerie);
    m.localizacao = g.texto(l, C::Localizacao);
    m.descricao = g.texto(l, C::Descricao);
    m.foto = g.texto(l, C::Foto);
    m.croqui = g.texto(l, C::Croqui);
    m.ppp = g.texto(l, C::Ppp) == QLatin1String("1");
    return m;
}

// Delegates to ArquivoMonografiaMarco with the monographs folder. GeraMonografia and LinhasApoio
// both test that folder for emptiness before calling this.
QString ArquivoMonografia(const QString& nome, const OpcoesDocumentos& o)
{
    return ArquivoMonografiaMarco(o.pastas.monografias, nome);
}

std::optional<int> MeridianoMonografia(const QString& texto)
{
    // The pattern accepts an optional sign, digits with an optional decimal part after a point or
    // comma, an optional degree sign and an optional hemisphere letter, each possibly surrounded
    // by blanks. Anything else fails to match, including an empty text.
    static const QRegularExpression forma(QStringLiteral("^\\s*([+-]?\\d+(?:[.,]\\d+)?)\\s*°?\\s*([WwEeOoLl])?\\s*$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = m.captured(1).replace(u',', u'.').toDouble(&ok);
    if (!ok || std::abs(v) > 180)
        return std::nullopt;
    // lround after abs rounds half away from zero, so 51.5 becomes 52.
    return int(std::lround(std::abs(v)));
}

QString MemoEmUmaLinha(const QString& texto)
{
    // Each run of line breaks, together with the spaces and tabs beside it, becomes one blank:
    // "Rua A \r\n\r\n  km 2" gives "Rua A km 2". trimmed then removes blanks left at the ends.
    static const QRegularExpression quebras(QStringLiteral("[ \\t]*[\\r\\n]+[ \\t]*"));
    QString r = texto;
    return r.replace(quebras, QStringLiteral(" ")).trimmed();
}

GeradorDocumento GeraMonografia(const ModeloProjeto& projeto, const MarcoMonografia& marco, const OpcoesDocumentos& o)
{
    GeradorDocumento g;
    g.modelo = o.modeloMonografia;
    g.mensagem = QStringLiteral("Gerando monografia...");
    g.perguntaSobrepor = QStringLiteral("Este arquivo de monografia ");
    g.passosProgresso = 31;
    // Without a monographs folder, no output path is set here.
    if (!o.pastas.monografias.isEmpty())
        g.arquivo = ArquivoMonografia(marco.nome, o);

    // A meridian that reads is replaced by its whole degrees. An unreadable non-empty text is kept
    // as typed and warned about. An empty text stays empty and gives no warning.
    QString meridiano = marco.meridiano.trimmed();
    if (const std::optional<int> mc = MeridianoMonografia(meridiano))
        meridiano = QString::number(*mc);
    else if (!meridiano.isEmpty())
        g.avisos << QStringLiteral("Monografia do marco %1: o meridiano central \"%2\" não pôde ser lido; foi escrito "
                                   "como está.")
                        .arg(marco.nome, marco.meridiano);
    // Both pictures are read now, while the generator is built, so their warnings are in g.avisos
    // before any step runs. They are held in shared pointers for the step to capture.
    const auto foto
        = std::make_shared<QImage>(ImagemDoMarco(marco.foto, QStringLiteral("a fotografia"), marco.nome, g.avisos));
    const auto croqui
        = std::make_shared<QImage>(ImagemDoMarco(marco.croqui, QStringLiteral("o croqui"), marco.nome, g.avisos));

    const QString profissional = ValorProjeto(projeto, "edDados_Profissional_Nome");
    const QString credenciado = ValorProjeto(projeto, "edDados_Profissional_CodigoCredenciado");
    // Gives the Brazilian-formatted number plus "m", or an empty text when NumeroBrasileiro
    // returns empty. A blank altitude or coordinate therefore never prints a lone "m".
    const auto metros = [](const QString& t, int casas) {
        const QString n = NumeroBrasileiro(t, casas);
        return n.isEmpty() ? n : n + u'm';
    };
    // In the order of the template's reading: the professional's name and code twice, upper
    // case at their first occurrence.
    const std::vector<std::pair<QString, QString>> valores = {
        {QStringLiteral("{$vertice}"), marco.nome.toUpper()},
        {QStringLiteral("{$propriedade}"), ValorProjeto(projeto, "edDados_Imovel_Nome").toUpper()},
        {QStringLiteral("{$municipio}"), ValorProjeto(projeto, "edDados_Imovel_Municipio").toUpper()},
        {QStringLiteral("{$uf}"), ValorProjeto(projeto, "edDados_Imovel_UF").toUpper()},
        {QStringLiteral("{$responsavel_tecnico}"), profissional.toUpper()},
        {QStringLiteral("{$codigo_credenciado}"), credenciado.toUpper()},
        {QStringLiteral("{$data_observacoes}"), marco.data},
        {QStringLiteral("{$latitude}"), marco.latitude},
        {QStringLiteral("{$longitude}"), marco.longitude},
        {QStringLiteral("{$altitude}"), metros(marco.altitude, 2)},
        {QStringLiteral("{$coord_norte}"), metros(marco.norte, 3)},
        {QStringLiteral("{$coord_este}"), metros(marco.este, 3)},
        {QStringLiteral("{$meridiano_central}"), meridiano},
        {QStringLiteral("{$rms_lat}"), NumeroBrasileiro(marco.rmsLatitude, 3)},
        {QStringLiteral("{$rms_long}"), NumeroBrasileiro(marco.rmsLongitude, 3)},
        {QStringLiteral("{$rms_alt}"), NumeroBrasileiro(marco.rmsAltitude, 3)},
        {QStringLiteral("{$marca}"), marco.marca.toUpper()},
        {QStringLiteral("{$modelo}"), marco.modelo.toUpper()},
        {QStringLiteral("{$numero_serie}"), marco.numeroSerie.toUpper()},
        {QStringLiteral("{$observacoes}"), marco.ppp ? kObservacaoPpp : kObservacaoRbmc},
        {QStringLiteral("{$responsavel_tecnico}"), profissional},
        {QStringLiteral("{$profissao}"), ValorProjeto(projeto, "edDados_Profissional_Profissao")},
        {QStringLiteral("{$crea}"), ValorProjeto(projeto, "edDados_Profissional_Crea")},
        {QStringLiteral("{$codigo_credenciado}"), credenciado},
    };
    // Location and description are always flattened to one line. The stations memo is flattened
    // only for marks without PPP.
    const std::vector<std::pair<QString, QString>> memos = {
        {QStringLiteral("{$localizacao}"), MemoEmUmaLinha(marco.localizacao)},
        {QStringLiteral("{$descricao}"), MemoEmUmaLinha(marco.descricao)},
        // With PPP the stations memo holds the PPP sentence and keeps its lines.
        {QStringLiteral("{$estacoes_utilizadas}"),
            marco.ppp ? QString(marco.estacoes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                      : MemoEmUmaLinha(marco.estacoes)},
    };
    // A row whose values are all missing is left out, never with its label alone.
    const auto algum = [](std::initializer_list<QString> textos) {
        // True when any of the texts has a non-blank character. For example, the receiver row
        // stays when only the brand is filled.
        return std::any_of(textos.begin(), textos.end(), [](const QString& t) { return !t.trimmed().isEmpty(); });
    };
    // Each row marker paired with whether its table row stays in the document.
    const std::vector<std::pair<QString, bool>> linhas = {
        {QStringLiteral("{$TBrms_lat}"), algum({marco.rmsLatitude})},
        {QStringLiteral("{$TBrms_long}"), algum({marco.rmsLongitude})},
        {QStringLiteral("{$TBrms_alt}"), algum({marco.rmsAltitude})},
        {QStringLiteral("{$TBreceptor}"), algum({marco.marca, marco.modelo})},
        {QStringLiteral("{$TBnumero_serie}"), algum({marco.numeroSerie})},
    };
    // Inside the step, rows are kept or dropped first, then the single values, the memos and the
    // two pictures are filled. valores is walked in order, so a marker listed twice receives its
    // two values in that order.
    g.passo([valores, memos, foto, croqui, linhas](MotorPreenchimento& m) {
        for (const auto& [marcador, manter] : linhas)
            MantemLinha(m, marcador, manter);
        for (const auto& [marcador, valor] : valores)
            m.SubstituiVariavelEditor(marcador, valor);
        for (const auto& [marcador, texto] : memos)
            m.SubstituiVariavelMemo(marcador, texto, false);
        // Straight into the document, never through the clipboard; a missing picture leaves the
        // box empty.
        m.SubstituiVariavelImagem(
            QStringLiteral("{$fotografia}"), *foto, kAlturaQuadroMonografia, kLarguraQuadroMonografia, !foto->isNull());
        m.SubstituiVariavelImagem(
            QStringLiteral("{$croqui}"), *croqui, kAlturaQuadroMonografia, kLarguraQuadroMonografia, !croqui->isNull());
    });
    // The generator carries the template, the path (when a folder exists), the warnings and the
    // single step.
    return g;
}

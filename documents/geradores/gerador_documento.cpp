/*
 * Runs a document generator and holds the helpers its fill steps share. ExecutaGerador checks, in
 * order, the generator's impediments, the output path and the template file, throwing Erro on the
 * first failure. It then loads the template, runs every step against the document and a scratch
 * control, removes the kept marks, creates the output folder, saves, and marks the file as not
 * revised. The fill helpers replace "{$name}" markers with values and "[$name]" spans with a kept
 * mark or a flag value; LimpaMarcasMantidas later cuts those marks out along with the blanks
 * around them.
 */
#include "documents/geradores/gerador_documento.h"

#include "documents/engine/documento_modelo.h"
#include "documents/engine/motor_preenchimento.h"

#include "common/erros.h"
#include "common/pastas.h"
#include "common/texto.h"
#include "platform/richtext/controle_texto.h"
#include "platform/system/atributo_revisado.h"
#include "projeto/textos_documento.h"

#include <QDir>
#include <QFileInfo>

QString GeradorDocumento::textoSobrepor() const
{
    // With perguntaSobrepor "Este arquivo de Equivalência ", the question reads that prefix, the
    // path in double quotes, then " já existe. Deseja sobrepor?".
    return perguntaSobrepor + u'"' + arquivo + QStringLiteral("\" já existe. Deseja sobrepor?");
}

QString ModeloDoGerador(const GeradorDocumento& gerador, QString* mensagem)
{
    // A blank stored path gives no file and a message naming "(nenhum)". Otherwise the resolved
    // path must name an existing file.
    const QString armazenado = gerador.modelo.caminho.trimmed();
    const QString arquivo = armazenado.isEmpty() ? QString() : ResolveCaminho(armazenado);
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile())
        return arquivo;
    if (mensagem)
        *mensagem
            = QStringLiteral("O modelo \"%1\" não foi encontrado. Indique o modelo na configuração \"%2\" "
                             "da página Configurações.")
                  .arg(armazenado.isEmpty() ? QStringLiteral("(nenhum)") : armazenado, gerador.modelo.configuracao);
    return {};
}

QString ProblemaArquivoSaida(const GeradorDocumento& gerador)
{
    const QFileInfo f(gerador.arquivo);
    // A relative path, or one with no file name, is refused just like an empty one.
    if (gerador.arquivo.isEmpty() || !f.isAbsolute() || f.fileName().isEmpty())
        return QStringLiteral("Por favor defina um nome e uma pasta para o projeto antes de gerar o documento.");
    return {};
}

QString Mantem(bool manter)
{
    return manter ? QString(QChar(kMarcaMantida)) : QString();
}

namespace
{

// The documents' own flags: a kept one is filled with one blank, which replaces its name, so
// "[$existeconjuge texto]" reads "  texto" as the templates written for them expect. The other
// spans are this program's and leave a mark.
const QStringList kSinalizadores = {QStringLiteral("existeconjuge"), QStringLiteral("existeconjugeconf"),
    QStringLiteral("tem_area_descontada"), QStringLiteral("tem_dados_base"), QStringLiteral("ppp_sim1"),
    QStringLiteral("ppp_sim2"), QStringLiteral("ppp_nao1"), QStringLiteral("ppp_nao2"),
    QStringLiteral("tab_acuracia_sim"), QStringLiteral("tem_relacao_equipto"), QStringLiteral("existe_anexos")};

// A kept span of this program's own leaves the kept mark, which is removed at the end, while a
// dropped one is emptied. The documents' own flags take ValorCondicao instead.
QString ValorSpan(const QString& nome, bool manter)
{
    return kSinalizadores.contains(nome) ? ValorCondicao(manter) : Mantem(manter);
}

} // namespace

// The span is kept exactly when the value is non-empty, so an empty value drops the text that the
// template guards under the same name.
void PreencheValor(MotorPreenchimento& motor, ControleTexto& controle, const QString& nome, const QString& valor)
{
    motor.SubstituiVariavel(QStringLiteral("{$") + nome + u'}', valor, controle);
    motor.SubstituiVariavel(QStringLiteral("[$") + nome + u']', ValorSpan(nome, !valor.isEmpty()), controle);
}

void PreencheCondicao(MotorPreenchimento& motor, ControleTexto& controle, const QString& nome, bool manter)
{
    motor.SubstituiVariavel(QStringLiteral("[$") + nome + u']', ValorSpan(nome, manter), controle);
    motor.SubstituiVariavel(QStringLiteral("{$") + nome + u'}', ValorCondicao(manter), controle);
}

void MantemLinha(MotorPreenchimento& motor, const QString& marcador, bool manter)
{
    // Keeping erases only the marker; dropping repeats the marked block zero times.
    if (manter)
        motor.SubstituiVariavel(marcador, QString(), motor.documento());
    else
        motor.RepeteBloco(marcador, QString(), 0, {});
}

void PreencheCopia(MotorPreenchimento& motor, const std::vector<std::pair<QString, QString>>& valores, bool avanca)
{
    ControleTexto& c = motor.rascunho();
    // Only the markers the copy holds: each fill reads and selects in the control.
    const QString texto = c.text();
    // The scratch text is read once before any fill, so the presence tests see the copy as it was
    // before filling.
    for (const auto& [nome, valor] : valores)
        if (const QString m = QStringLiteral("{$") + nome + u'}'; texto.contains(m))
            motor.SubstituiVariavel(m, valor, c);
    // Spans are filled in reverse list order, and a span is looked for by its opening "[$name"
    // alone.
    for (auto it = valores.rbegin(); it != valores.rend(); ++it)
        if (texto.contains(QStringLiteral("[$") + it->first))
            motor.SubstituiVariavel(
                QStringLiteral("[$") + it->first + u']', ValorSpan(it->first, !it->second.isEmpty()), c);
    // The copy's kept marks are cleared on the copy itself.
    LimpaMarcasMantidas(c);
    if (avanca)
        motor.avanca();
}

void PreencheCopia(
    MotorPreenchimento& motor, std::initializer_list<std::pair<const char*, QString>> valores, bool avanca)
{
    std::vector<std::pair<QString, QString>> v;
    v.reserve(valores.size());
    for (const auto& [nome, valor] : valores)
        v.emplace_back(QString::fromUtf8(nome), valor);
    PreencheCopia(motor, v, avanca);
}

void LimpaMarcasMantidas(ControleTexto& c)
{
    // The cuts are found on the text read once (its positions are the control's) and made from
    // the last, so each costs one selection.
    const QString t = c.text();
    const QChar marca(kMarcaMantida);
    const auto em = [&t](qsizetype p) { return p >= 0 && p < t.size() ? t[p] : QChar(); };
    const auto pontuacao = [](QChar x) { return !x.isNull() && QStringLiteral(",;.:)").contains(x); };
    std::vector<std::pair<qsizetype, qsizetype>> cortes; // [inicio, fim)
    // For example, "a M b" (M being the mark, at position 2) cuts [2,4), the mark and the blank
    // after it, leaving "a b". "x M, y" has no blank after the mark and punctuation follows, so
    // the blank before it goes instead, cutting [1,3) to give "x, y".
    for (qsizetype p = t.indexOf(marca); p >= 0; p = t.indexOf(marca, p + 1)) {
        qsizetype inicio = p, fim = p + 1;
        if (em(fim) == u' ')
            ++fim;
        else if (em(inicio - 1) == u' ' && pontuacao(em(fim)))
            --inicio;
        // A blank left before punctuation, or at the start of a paragraph, goes too.
        if (em(inicio - 1) == u' ' && pontuacao(em(fim)))
            --inicio;
        else if ((inicio == 0 || em(inicio - 1) == u'\n') && em(fim) == u' ')
            ++fim;
        // A cut that touches or overlaps the previous one is merged into it. "M M x" gives [0,2)
        // and [2,4), which become one cut [0,4), leaving "x".
        if (!cortes.empty() && inicio <= cortes.back().second)
            cortes.back().second = std::max(cortes.back().second, fim);
        else
            cortes.emplace_back(inicio, fim);
    }
    for (auto it = cortes.rbegin(); it != cortes.rend(); ++it) {
        c.select(int(it->first), int(it->second - it->first));
        c.setSelText(QString());
    }
}

void PreencheDocumento(const GeradorDocumento& gerador, ControleTexto& documento, ControleTexto& rascunho,
    const std::function<void()>& progresso)
{
    MotorPreenchimento motor(documento, rascunho);
    if (progresso)
        motor.defineProgresso(progresso);
    // Steps run in the order they were added. Kept marks are cleared once in the whole document,
    // after the last step.
    for (const PassoPreenchimento& p : gerador.passos)
        p(motor);
    LimpaMarcasMantidas(documento);
}

QString ModeloParaGerar(const GeradorDocumento& gerador)
{
    // Only the first impediment's text is thrown.
    if (!gerador.podeGerar())
        throw Erro(gerador.impedimentos.front().texto);
    if (const QString p = ProblemaArquivoSaida(gerador); !p.isEmpty())
        throw Erro(p);
    QString mensagem;
    const QString modelo = ModeloDoGerador(gerador, &mensagem);
    if (modelo.isEmpty())
        throw Erro(mensagem);
    return modelo;
}

void ExecutaGerador(const GeradorDocumento& gerador, ControleTexto& documento, ControleTexto& rascunho)
{
    const QString modelo = ModeloParaGerar(gerador);
    CarregaModelo(documento, modelo);
    PreencheDocumento(gerador, documento, rascunho);
    const QString pasta = QFileInfo(gerador.arquivo).absolutePath();
    // The folder is created only after the fill has finished without throwing, right before
    // saving.
    if (!QDir().mkpath(pasta))
        throw ErroArquivo(pasta, QStringLiteral("a pasta não pôde ser criada"));
    QString erro;
    if (!GravaDocumento(documento, gerador.arquivo, 0, &erro))
        throw Erro(erro);
    // Reached only after a successful save, since a failed save throws first.
    MarcaNaoRevisado(gerador.arquivo);
}

QString ArquivoDaArea(
    const QString& pasta, const QString& prefixo, const tAreas& areas, int area, const QString& extensao)
{
    return pasta + ComponenteNomeArquivo(prefixo + SufixoArea(areas, area) + extensao);
}

bool ExigeVerticesDaArea(GeradorDocumento& gerador, const tAreas& areas, int area, const QString& documento,
    const std::function<QList<FalhaCondicaoDocumento>()>& condicoes)
{
    if (area >= 0 && area < areas.size() && !areas.at(area).Linhas.isEmpty())
        return true;
    // The callback's failures replace any impediments already set. When it reports none, a single
    // "A área não tem vértices." entry is added under the document's name.
    gerador.impedimentos = condicoes();
    if (gerador.impedimentos.isEmpty())
        gerador.impedimentos.append({documento, QStringLiteral("A área não tem vértices.")});
    return false;
}

#pragma once
// The one shape of every document generator. A generator is a function of the open project, the
// settings (OpcoesDocumentos) and a template that returns a GeradorDocumento: where the result
// goes, which template fills it, what stops it, and the fill steps the filling engine runs. It
// never reads a widget, a global or the CAD.
//
// Two runners carry a GeradorDocumento out the same way:
// - ExecutaGerador (here, no window): template -> fill steps -> save -> not reviewed; for tests,
//   benchmarks and batch use;
// - GeraNoEditor (documents/geradores/ui): the same inside the document editor, with the
//   prerequisite messages, the overwrite question, the wait panel and the editor left open on the
//   result ("Sem nome" when it fails, so that a later save never overwrites the template).
//
// Writing a generator: fill `arquivo` (a folder of OpcoesDocumentos::pastas + a name made safe
// with ComponenteNomeArquivo), `modelo`, `mensagem`, `perguntaSobrepor`, the prerequisite
// failures in `impedimentos` (nothing runs when there is one), and append the steps. A step that
// must stop the generation raises Erro with the user's message.
#include "documents/geradores/opcoes_documentos.h"

#include "areas/registros_area.h"
#include "projeto/verificacao_documento.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

class ControleTexto;
class MotorPreenchimento;

// One fill step: markers and blocks filled through the engine on the visible document.
using PassoPreenchimento = std::function<void(MotorPreenchimento&)>;

struct GeradorDocumento {
    ModeloConfigurado modelo; // the template as the settings hold it, and its setting's caption
    QString arquivo; // the output file
    QString mensagem; // "Gerando memorial descritivo..."
    // The overwrite question before the quoted path: "Este arquivo de planilha de cálculo de área ".
    QString perguntaSobrepor;
    int passosProgresso = 0; // the gauge's range
    // What stops the generation, each as its message box, in the order shown.
    QList<FalhaCondicaoDocumento> impedimentos;
    std::vector<PassoPreenchimento> passos;
    // What the document lacks but does not stop it (a missing picture), one line each for the
    // error list shown after the generation.
    QStringList avisos;

    bool podeGerar() const { return impedimentos.isEmpty(); }
    void passo(PassoPreenchimento p) { passos.push_back(std::move(p)); }
    // The question "Este arquivo ... \"path\" já existe. Deseja sobrepor?".
    QString textoSobrepor() const;
};

// Conditional spans. Besides its "{$nome}" form every value a generator fills has a span form
// "[$nome text]" that keeps its text when the value is not empty and drops it otherwise; flags
// (one owner or several, a spouse, a discounted area) are spans. The documents' own flags
// ("[$existeconjuge]", "[$tem_area_descontada]", "[$ppp_sim1]" ...) are kept with one blank in
// place of their name, so "[$existeconjuge texto]" reads "  texto". Any other kept span leaves a
// mark that PreencheDocumento takes out again with the one blank after it, so
// "[$1prop O proprietário]" reads "O proprietário" and no stray blank is left.
inline constexpr char16_t kMarcaMantida = 0x0001;
QString Mantem(bool manter);
// "{$nome}" with the value and "[$nome]" kept when the value is not empty, in `controle`.
void PreencheValor(MotorPreenchimento& motor, ControleTexto& controle, const QString& nome, const QString& valor);
// "[$nome]" kept or dropped, and the Part's marker form "{$nome}" with a blank or nothing.
void PreencheCondicao(MotorPreenchimento& motor, ControleTexto& controle, const QString& nome, bool manter);
// A table row template "{$TB…}" of the document kept once, its marker taken out, or removed whole
// (a row whose values are all missing, never its label alone).
void MantemLinha(MotorPreenchimento& motor, const QString& marcador, bool manter);
// One copy of a block in the scratch control: every "{$nome}" first, then the spans from the
// last to the first, so that a span listed before the ones inside it closes after them. Each copy
// is one step of the progress unless `avanca` is false.
void PreencheCopia(
    MotorPreenchimento& motor, const std::vector<std::pair<QString, QString>>& valores, bool avanca = true);
void PreencheCopia(
    MotorPreenchimento& motor, std::initializer_list<std::pair<const char*, QString>> valores, bool avanca = true);
// The value that fills a flag as PreencheCondicao does: a blank keeps its span, nothing drops it.
inline QString ValorCondicao(bool manter)
{
    return manter ? QStringLiteral(" ") : QString();
}
// Takes out the marks of kept spans, each with the blank after it (or, before punctuation, the
// blank before it).
void LimpaMarcasMantidas(ControleTexto& controle);

// Caption of the overwrite question.
inline const QString kTituloArquivoExiste = QStringLiteral("Arquivo já Existe");

// The template file the setting names, resolved into the base folder; empty, with the message
// naming the template and the setting to change, when it does not resolve to a file.
QString ModeloDoGerador(const GeradorDocumento& gerador, QString* mensagem);
// The failure of an output that cannot be placed (no project folder); empty when it can.
QString ProblemaArquivoSaida(const GeradorDocumento& gerador);
// The template to fill, once the generator has no impediment and its output can be placed;
// raises Erro with the user's message otherwise.
QString ModeloParaGerar(const GeradorDocumento& gerador);

// The deliverable of an area: `pasta` + the sanitised name `prefixo`, the area's suffix and
// `extensao` (".docx").
QString ArquivoDaArea(
    const QString& pasta, const QString& prefixo, const tAreas& areas, int area, const QString& extensao);
// Whether `area` is an area of the project with vertex rows. Otherwise the impediments are the
// command's own checks `condicoes` (the property's prerequisites come first), or, when those pass,
// "A área não tem vértices." under `documento`.
bool ExigeVerticesDaArea(GeradorDocumento& gerador, const tAreas& areas, int area, const QString& documento,
    const std::function<QList<FalhaCondicaoDocumento>()>& condicoes);

// Runs the fill steps on `documento` (the template already loaded) with `rascunho` as the
// scratch control; `progresso` is called once per filled marker. Raises Erro from a step.
void PreencheDocumento(const GeradorDocumento& gerador, ControleTexto& documento, ControleTexto& rascunho,
    const std::function<void()>& progresso = {});

// Without a window: loads the template, fills it, saves it to `arquivo` (its folder made when
// missing) and marks it not reviewed. Raises Erro with the user's message when an impediment,
// the template, a step or the save stops it; nothing is written then.
void ExecutaGerador(const GeradorDocumento& gerador, ControleTexto& documento, ControleTexto& rascunho);

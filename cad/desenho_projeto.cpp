/*
 * Drives the CAD's document collection for the project drawing. Prepara checks the path and
 * connects to the CAD. An open document is then found by comparing cleaned full names without
 * regard to case, and is activated, opened, closed, saved or created. Loading the norm's standards
 * runs linetypes, then the text style, then the layers, all inside one undo mark held by
 * MarcaDesfazer, whose destructor ends the mark even when a step raises. Failures on single items
 * while loading are dropped by IgnoraFalha, so a run over a drawing that already has them goes on.
 */
#include "cad/desenho_projeto.h"

#include "cad/normas/padroes_desenho.h"

#include "common/caminho_cad.h"
#include "common/erros.h"

#include <QDir>
#include <QFileInfo>

namespace
{

// Ends the undo mark however the loading ends.
class MarcaDesfazer
{
public:
    // The mark starts when the guard is built, so it covers exactly the scope of the guard object.
    explicit MarcaDesfazer(const DocumentoCad& doc)
        : m_doc(doc)
    {
        m_doc.StartUndoMark();
    }
    // Errors from ending the mark are swallowed, because a destructor that raises while another
    // Erro unwinds the stack would terminate the program.
    ~MarcaDesfazer()
    {
        try {
            m_doc.EndUndoMark();
        } catch (const Erro&) {
        }
    }
    // Copying is disabled so the mark is ended once, not once per copy.
    MarcaDesfazer(const MarcaDesfazer&) = delete;
    MarcaDesfazer& operator=(const MarcaDesfazer&) = delete;

private:
    DocumentoCad m_doc;
};

// Runs f and drops only Erro; any other exception type still propagates.
template<typename F> void IgnoraFalha(F&& f)
{
    try {
        f();
    } catch (const Erro&) {
    }
}

// The open document of that path, if any.
std::optional<DocumentoCad> DocumentoAberto(const AplicacaoCad& app, const QString& caminho)
{
    // A linear scan: the first document whose full name matches is returned, so with duplicates
    // the lowest index wins.
    const DocumentosCad docs = app.Documents();
    const int n = docs.Count();
    for (int i = 0; i < n; ++i) {
        const DocumentoCad d = docs.Item(i);
        if (MesmoDesenho(d.FullName(), caminho))
            return d;
    }
    return std::nullopt;
}

// Connection, path check and file test shared by the drawing routines.
bool Prepara(const LigacaoCad& cad, const QString& caminho)
{
    // Raises for an empty path or one with control characters before any CAD call, so a bad path
    // fails even when no CAD is running.
    VerificaCaminhoCad(caminho);
    // Conecta can succeed without an application object; both are required before any caller
    // dereferences Aplicacao.
    return cad.Conecta() && cad.params.Aplicacao.has_value();
}

// AbreDesenho once connected.
bool AtivaOuAbre(const AplicacaoCad& app, const QString& caminho)
{
    // The file test comes first, so a missing file returns false even when a document of that name
    // is open.
    if (!QFileInfo::exists(caminho))
        return false;
    if (const std::optional<DocumentoCad> aberto = DocumentoAberto(app, caminho))
        aberto->Activate();
    else
        app.Documents().Open(caminho);
    return true;
}

} // namespace

void VerificaCaminhoCad(const QString& caminho)
{
    // A path of only whitespace counts as empty.
    if (caminho.trimmed().isEmpty())
        throw Erro(QStringLiteral("O nome do desenho está vazio."));
    RecusaCaracteresControle(caminho);
}

bool MesmoDesenho(const QString& a, const QString& b)
{
    // Empty names never match, not even each other. Otherwise "C:/a/./B.dwg" and "c:/a/b.dwg" are
    // the same drawing once cleanPath drops the "." segment and case is ignored.
    if (a.isEmpty() || b.isEmpty())
        return false;
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

void CriaEstiloTexto(const DocumentoCad& doc, const QString& nome, bool bricsCad)
{
    const ColecaoCad<EstiloTextoCad> estilos = doc.TextStyles();
    // When Add raises, the font file is not set either and the failure is dropped; the style is
    // then looked up below.
    IgnoraFalha([&] { estilos.Add(nome).SetFontFile(ArquivoFonteEstilo()); });
    std::optional<EstiloTextoCad> estilo;
    // With bricsCad set, the style is found by a case-insensitive scan that stops at the first
    // match, and not finding it raises. Otherwise the collection is indexed by name.
    if (bricsCad) {
        const int n = estilos.Count();
        for (int i = 0; i < n && !estilo; ++i) {
            const EstiloTextoCad s = estilos.Item(i);
            if (s.Name().compare(nome, Qt::CaseInsensitive) == 0)
                estilo = s;
        }
        if (!estilo)
            throw Erro(QStringLiteral("O estilo de texto %1 não foi encontrado no desenho.").arg(nome));
    } else {
        estilo = estilos.Item(nome);
    }
    doc.SetActiveTextStyle(*estilo);
}

void CriaLayer(const DocumentoCad& doc, const QString& nome, int cor, const QString& tipoLinha, int espessura)
{
    std::optional<LayerCad> layer;
    // A failed Add leaves layer empty, and no property is touched.
    IgnoraFalha([&] { layer = doc.Layers().Add(nome); });
    if (!layer)
        return;
    // Each property is set on its own, so a failing linetype still lets the lineweight be set.
    IgnoraFalha([&] { layer->SetColor(cor); });
    IgnoraFalha([&] { layer->SetLinetype(tipoLinha); });
    IgnoraFalha([&] { layer->SetLineweight(espessura); });
}

void CarregaPadroesCad(const DocumentoCad& doc, bool bricsCad)
{
    const QString arquivo = ArquivoTiposLinha(bricsCad);
    // Declared before any load so every change falls inside the mark, and the mark is still ended
    // when CriaEstiloTexto raises.
    const MarcaDesfazer marca(doc);
    const LinetypesCad tipos = doc.Linetypes();
    // A failing load is dropped and the next linetype is tried.
    for (const char* tipo : TiposLinhaNorma)
        IgnoraFalha([&] { tipos.Load(QString::fromLatin1(tipo), arquivo); });
    CriaEstiloTexto(doc, QString::fromLatin1(EstiloTextoNorma), bricsCad);
    // Layers come after the linetypes so that SetLinetype can find them loaded.
    for (const LayerNorma& l : LayersNorma)
        CriaLayer(doc, QString::fromLatin1(l.nome), l.cor, QString::fromLatin1(l.tipoLinha), l.espessura);
}

bool AbreDesenho(const LigacaoCad& cad, const QString& caminho)
{
    return Prepara(cad, caminho) && AtivaOuAbre(*cad.params.Aplicacao, caminho);
}

bool GravaDesenhoAlterado(const AplicacaoCad& app, const QString& caminho)
{
    const std::optional<DocumentoCad> doc = DocumentoAberto(app, caminho);
    // Not open, or no unsaved changes: nothing is saved and false is returned.
    if (!doc || doc->Saved())
        return false;
    doc->Save();
    return true;
}

bool FechaDesenho(const LigacaoCad& cad, const QString& caminho)
{
    if (!Prepara(cad, caminho))
        return false;
    const AplicacaoCad& app = *cad.params.Aplicacao;
    // With one document or none, nothing is closed and false is returned.
    if (app.Documents().Count() <= 1)
        return false;
    if (const std::optional<DocumentoCad> aberto = DocumentoAberto(app, caminho))
        aberto->Close();
    return true;
}

bool CriaDesenhoProjeto(const LigacaoCad& cad, const QString& caminho)
{
    if (!Prepara(cad, caminho))
        return false;
    const AplicacaoCad& app = *cad.params.Aplicacao;
    try {
        // An existing file is opened or activated and the standards are loaded into the active
        // document; no save follows here.
        if (AtivaOuAbre(app, caminho)) {
            CarregaPadroesCad(app.ActiveDocument(), cad.params.EhBricscad);
            return true;
        }
        // No file yet: a new document is made active, filled with the standards and only then
        // saved under the path, so the saved file already holds them.
        const DocumentoCad doc = app.Documents().Add();
        doc.Activate();
        CarregaPadroesCad(doc, cad.params.EhBricscad);
        doc.SaveAs(caminho);
    } catch (const Erro& e) {
        throw Erro(QStringLiteral("Não foi possível criar o desenho do projeto %1: %2").arg(caminho, e.mensagem()));
    }
    return true;
}

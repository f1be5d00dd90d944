/*
 * Wraps each object of the CAD as a pair of a shared automation client and a reference string, so
 * any proxy can be copied freely. ObjetoCad holds that pair and sends every property read,
 * property write and method call through le, atribui and chama, each tagged with the proxy's
 * reference. objeto<T> turns a returned reference value into a new proxy of type T on the same
 * client. Navigation starts at AplicacaoCad, whose fixed reference "app" leads to documents, and
 * from them to spaces, collections, selection sets and entities. Points cross as CBOR through
 * CborPontoCad and PontoCadDeCbor, and extended data as two arrays, one of group codes and one of
 * values.
 */
#pragma once
// Typed proxies of the CAD's object model over the automation client. Each proxy is a stateless
// reference; every member is one call and raises ErroAutomacao when the CAD refuses it.
#include "common/ponto_vertice.h"
#include "platform/automation/cliente_automacao.h"

#include <QCborValue>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

// A 3D point whose coordinates start at zero, so PontoCad {} is the origin; LeNomesPontos passes
// two of these to Select's mode 5, where their values do not matter.
struct PontoCad {
    double x = 0, y = 0, z = 0;
};

// Base of every proxy: the client and the reference the CAD knows the object by. A
// default-constructed one has neither, and le, atribui and chama use m_cliente without checking
// it, so callers test valido() before using such a proxy.
class ObjetoCad
{
public:
    ObjetoCad() = default;
    // Proxies made by objeto<T> pass their own m_cliente here, so every proxy reached from one
    // AplicacaoCad shares the same ClienteAutomacao instance.
    ObjetoCad(std::shared_ptr<ClienteAutomacao> cliente, QString ref)
        : m_cliente(std::move(cliente))
        , m_ref(std::move(ref))
    {
    }
    // True only when there is a client and a non-empty reference; it asks nothing of the CAD, so a
    // proxy of a deleted entity still answers true.
    bool valido() const { return m_cliente && !m_ref.isEmpty(); }
    const QString& referencia() const { return m_ref; }
    // Returns a copy of the shared pointer, so the caller also keeps the client alive.
    std::shared_ptr<ClienteAutomacao> cliente() const { return m_cliente; }

protected:
    QCborValue le(const QString& p) const { return m_cliente->le(m_ref, p); }
    // Writes value v to property p of this object; the setters build v from a plain C++ value or
    // from CborPontoCad.
    void atribui(const QString& p, const QCborValue& v) const { m_cliente->atribui(m_ref, p, v); }
    // Calls method m with positional arguments a, none by default; the braced lists in callers
    // build this QCborArray, so {h} sends a single boolean.
    QCborValue chama(const QString& m, const QCborArray& a = {}) const { return m_cliente->chama(m_ref, m, a); }
    // Every getter that yields another proxy goes through here: LeReferencia extracts a reference
    // from the CAD's answer, and an answer from which it gives none raises ErroAutomacao with
    // TipoResposta::Falhou rather than producing a proxy that valido() would reject.
    template<typename T> T objeto(const QCborValue& v) const
    {
        const std::optional<QString> r = LeReferencia(v);
        if (!r)
            throw ErroAutomacao(TipoResposta::Falhou, QStringLiteral("O CAD não devolveu um objeto."));
        return T(m_cliente, *r);
    }

private:
    // Shared with every proxy derived from this one through objeto<T>.
    std::shared_ptr<ClienteAutomacao> m_cliente;
    // Sent as the first argument of each client call; it is empty only in a default-constructed
    // proxy.
    QString m_ref;
};

// Conversions between PontoCad and the CBOR form in which points cross to and from the CAD; every
// point getter and setter below uses them.
QCborValue CborPontoCad(const PontoCad& p);
PontoCad PontoCadDeCbor(const QCborValue& v);
// Splits a GruposCad into its group codes and its values; SetXData sends the two results as two
// arguments, codes first.
QCborArray CborCodigos(const GruposCad& g);
QCborArray CborValores(const GruposCad& g);

// An attribute of a block insertion, as EntidadeCad::GetAttributes returns it; only its tag is
// read-only here, while its text and visibility can also be set.
class AtributoCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    QString TagString() const { return le(QStringLiteral("TagString")).toString(); }
    QString TextString() const { return le(QStringLiteral("TextString")).toString(); }
    void SetTextString(const QString& t) const { atribui(QStringLiteral("TextString"), t); }
    bool Visible() const { return le(QStringLiteral("Visible")).toBool(); }
    void SetVisible(bool v) const { atribui(QStringLiteral("Visible"), v); }
};

// A single proxy type for every kind of entity, so members that fit only some kinds (Closed, Name,
// Height, AttachmentPoint) sit side by side; the caller chooses the members that fit the kind
// ObjectName reports.
class EntidadeCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    QString Handle() const { return le(QStringLiteral("Handle")).toString(); }
    QString ObjectName() const { return le(QStringLiteral("ObjectName")).toString(); }
    QString Layer() const { return le(QStringLiteral("Layer")).toString(); }
    void SetLayer(const QString& l) const { atribui(QStringLiteral("Layer"), l); }
    // Colour, lineweight and the other integer properties come as CBOR integers, which toInteger
    // reads as 64-bit values and which are then narrowed to int.
    int Color() const { return int(le(QStringLiteral("Color")).toInteger()); }
    void SetColor(int c) const { atribui(QStringLiteral("Color"), c); }
    int Lineweight() const { return int(le(QStringLiteral("Lineweight")).toInteger()); }
    void SetLineweight(int l) const { atribui(QStringLiteral("Lineweight"), l); }
    // "ByLayer" when the entity takes its layer's.
    QString Linetype() const { return le(QStringLiteral("Linetype")).toString(); }
    void SetLinetype(const QString& t) const { atribui(QStringLiteral("Linetype"), t); }
    // The block name of an insertion.
    QString Name() const { return le(QStringLiteral("Name")).toString(); }
    bool HasAttributes() const { return le(QStringLiteral("HasAttributes")).toBool(); }
    // Defined out of line; the vertices travel as one flat QVector<double>, the same type as
    // DadosEntidadeCad::Coordinates.
    QVector<double> Coordinates() const;
    void SetCoordinates(const QVector<double>& xy) const;
    // Start and end points decoded from the CBOR point the property returns.
    PontoCad StartPoint() const { return PontoCadDeCbor(le(QStringLiteral("StartPoint"))); }
    PontoCad EndPoint() const { return PontoCadDeCbor(le(QStringLiteral("EndPoint"))); }
    bool Closed() const { return le(QStringLiteral("Closed")).toBool(); }
    void SetClosed(bool f) const { atribui(QStringLiteral("Closed"), f); }
    PontoCad InsertionPoint() const { return PontoCadDeCbor(le(QStringLiteral("InsertionPoint"))); }
    // The new point is encoded by CborPontoCad before it is written.
    void SetInsertionPoint(const PontoCad& p) const { atribui(QStringLiteral("InsertionPoint"), CborPontoCad(p)); }
    double Rotation() const { return le(QStringLiteral("Rotation")).toDouble(); }
    void SetRotation(double r) const { atribui(QStringLiteral("Rotation"), r); }
    // true turns the highlight on and false turns it off, sent as a one-element argument list.
    void Highlight(bool h) const { chama(QStringLiteral("Highlight"), {h}); }
    void Update() const { chama(QStringLiteral("Update")); }
    // The proxy keeps its reference after Delete, so valido() stays true even though the CAD
    // object is gone.
    void Delete() const { chama(QStringLiteral("Delete")); }
    // An empty application name gives the records of every application, in attachment order.
    GruposCad GetXData(const QString& aplicacao) const;
    // The codes and values are read from g by CborCodigos and CborValores, which keep them in step
    // as two arrays.
    void SetXData(const GruposCad& g) const { chama(QStringLiteral("SetXData"), {CborCodigos(g), CborValores(g)}); }
    // Defined out of line; both corners of the entity's extents come back as a pair of points.
    std::pair<PontoCad, PontoCad> GetBoundingBox() const;
    // HasAttributes tells whether an insertion has any attributes before this is called.
    QList<AtributoCad> GetAttributes() const;
    QString StyleName() const { return le(QStringLiteral("StyleName")).toString(); }
    void SetStyleName(const QString& s) const { atribui(QStringLiteral("StyleName"), s); }
    double Height() const { return le(QStringLiteral("Height")).toDouble(); }
    void SetHeight(double h) const { atribui(QStringLiteral("Height"), h); }
    int Alignment() const { return int(le(QStringLiteral("Alignment")).toInteger()); }
    void SetAlignment(int a) const { atribui(QStringLiteral("Alignment"), a); }
    PontoCad TextAlignmentPoint() const { return PontoCadDeCbor(le(QStringLiteral("TextAlignmentPoint"))); }
    void SetTextAlignmentPoint(const PontoCad& p) const
    {
        atribui(QStringLiteral("TextAlignmentPoint"), CborPontoCad(p));
    }
    int AttachmentPoint() const { return int(le(QStringLiteral("AttachmentPoint")).toInteger()); }
    void SetAttachmentPoint(int p) const { atribui(QStringLiteral("AttachmentPoint"), p); }
    QString TextString() const { return le(QStringLiteral("TextString")).toString(); }
    void SetTextString(const QString& t) const { atribui(QStringLiteral("TextString"), t); }
    // Defined out of line; adds an outer boundary made of the given entities to this entity.
    void AppendOuterLoop(const QList<EntidadeCad>& contorno) const;
    // The polyline itself as the loop, as BricsCAD takes it.
    void AppendOuterLoop(const EntidadeCad& polilinha) const;
};

// Layers, text styles: the members the callers use.
class LayerCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    // A layer proxy, reached through DocumentoCad::Layers or ActiveLayer.
    QString Name() const { return le(QStringLiteral("Name")).toString(); }
    int Color() const { return int(le(QStringLiteral("Color")).toInteger()); }
    void SetColor(int c) const { atribui(QStringLiteral("Color"), c); }
    QString Linetype() const { return le(QStringLiteral("Linetype")).toString(); }
    void SetLinetype(const QString& t) const { atribui(QStringLiteral("Linetype"), t); }
    int Lineweight() const { return int(le(QStringLiteral("Lineweight")).toInteger()); }
    void SetLineweight(int l) const { atribui(QStringLiteral("Lineweight"), l); }
    // LayerOn, Freeze and Lock are three separate flags, each read and written through its own
    // property.
    bool LayerOn() const { return le(QStringLiteral("LayerOn")).toBool(); }
    void SetLayerOn(bool v) const { atribui(QStringLiteral("LayerOn"), v); }
    bool Freeze() const { return le(QStringLiteral("Freeze")).toBool(); }
    void SetFreeze(bool v) const { atribui(QStringLiteral("Freeze"), v); }
    bool Lock() const { return le(QStringLiteral("Lock")).toBool(); }
    void SetLock(bool v) const { atribui(QStringLiteral("Lock"), v); }
};

// A text style, reached through DocumentoCad::TextStyles or ActiveTextStyle; its setters change
// the style object itself, not any single text.
class EstiloTextoCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    QString Name() const { return le(QStringLiteral("Name")).toString(); }
    QString FontFile() const { return le(QStringLiteral("FontFile")).toString(); }
    void SetFontFile(const QString& f) const { atribui(QStringLiteral("FontFile"), f); }
    double Height() const { return le(QStringLiteral("Height")).toDouble(); }
    void SetHeight(double h) const { atribui(QStringLiteral("Height"), h); }
    double Width() const { return le(QStringLiteral("Width")).toDouble(); }
    void SetWidth(double w) const { atribui(QStringLiteral("Width"), w); }
};

// What GetItemsData gives of one entity of a selection set.
struct DadosEntidadeCad {
    // The handle that DocumentoCad::HandleToObject turns back into an entity proxy.
    QString Handle;
    QString ObjectName;
    QVector<double> Coordinates; // as the entity's Coordinates; empty for a kind without them
    // LeNomesPontos takes a point's name from this field, and only when its first record has group
    // code 1001.
    GruposCad XData;
};

// A named collection: Add of an existing name returns it; Item of a missing one raises.
template<typename T> class ColecaoCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    // Add and both Item overloads wrap the CAD's answer in a T; an answer without a reference
    // raises inside objeto.
    T Add(const QString& nome) const { return this->template objeto<T>(chama(QStringLiteral("Add"), {nome})); }
    T Item(const QString& nome) const { return this->template objeto<T>(chama(QStringLiteral("Item"), {nome})); }
    T Item(int indice) const { return this->template objeto<T>(chama(QStringLiteral("Item"), {indice})); }
    // Count is called as a method, not read as a property, here and in the other collections.
    int Count() const { return int(chama(QStringLiteral("Count")).toInteger()); }
};

// A named selection set: Select or SelectOnScreen fill it with entities that pass a group-code
// filter, and then Count and Item, or GetItemsData, read them back.
class ConjuntoSelecaoCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    QString Name() const { return le(QStringLiteral("Name")).toString(); }
    void Clear() const { chama(QStringLiteral("Clear")); }
    // Mode 5: the whole drawing (the two points are ignored).
    void Select(int modo, const PontoCad& p1, const PontoCad& p2, const GruposCad& filtro) const;
    void SelectOnScreen(const GruposCad& filtro) const;
    int Count() const { return int(chama(QStringLiteral("Count")).toInteger()); }
    // Each Item is one call that yields one entity proxy; GetItemsData below reads a whole set in
    // a single call instead.
    EntidadeCad Item(int i) const { return objeto<EntidadeCad>(chama(QStringLiteral("Item"), {i})); }
    void Delete() const { chama(QStringLiteral("Delete")); }
    void Update() const { chama(QStringLiteral("Update")); }
    // Deletes every entity of the set from the drawing and empties the set.
    void Erase() const { chama(QStringLiteral("Erase")); }
    void Highlight(bool h) const { chama(QStringLiteral("Highlight"), {h}); }
    // Handle, kind, coordinates and extended data (of `aplicacao`, every record when empty) of
    // every entity of the set, in the set's order, in one call.
    QList<DadosEntidadeCad> GetItemsData(const QString& aplicacao) const;
};

class LinetypesCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    // Loads linetype nome from file arquivo; Count lets a caller see whether the collection grew.
    void Load(const QString& nome, const QString& arquivo) const { chama(QStringLiteral("Load"), {nome, arquivo}); }
    int Count() const { return int(chama(QStringLiteral("Count")).toInteger()); }
};

class AplicacoesRegistradasCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    // The CAD's answer is discarded, so no proxy is made for the registered name.
    void Add(const QString& nome) const { chama(QStringLiteral("Add"), {nome}); }
};

class UtilidadeCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    // Shows text t at the CAD's prompt; no answer is read.
    void Prompt(const QString& t) const { chama(QStringLiteral("Prompt"), {t}); }
    // Raises when the user cancels.
    PontoCad GetPoint(const QString& prompt) const
    {
        // A null value fills the base-point argument, so the user picks a point with no base point
        // given.
        return PontoCadDeCbor(chama(QStringLiteral("GetPoint"), {QCborValue(), prompt}));
    }
    PontoCad GetCorner(const PontoCad& p, const QString& prompt) const
    {
        // Here p is sent as the base point, encoded like every other point.
        return PontoCadDeCbor(chama(QStringLiteral("GetCorner"), {CborPontoCad(p), prompt}));
    }
};

// Model or paper space: the Add methods create entities in it and return their proxies, and Count
// and Item walk the entities already there.
class EspacoCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    EntidadeCad AddText(const QString& texto, const PontoCad& p, double altura) const;
    EntidadeCad AddMText(const PontoCad& p, double largura, const QString& texto) const;
    EntidadeCad AddPoint(const PontoCad& p) const;
    EntidadeCad AddLine(const PontoCad& a, const PontoCad& b) const;
    EntidadeCad AddCircle(const PontoCad& centro, double raio) const;
    EntidadeCad AddLightweightPolyline(const QVector<double>& xy) const;
    EntidadeCad InsertBlock(
        const PontoCad& p, const QString& arquivo, double ex, double ey, double ez, double rotacao) const;
    EntidadeCad AddRaster(const QString& arquivo, const PontoCad& p, double escala, double rotacao) const;
    // The returned hatch is the entity on which AppendOuterLoop adds a boundary.
    EntidadeCad AddHatch(int tipoPadrao, const QString& padrao, bool associativa) const;
    int Count() const { return int(chama(QStringLiteral("Count")).toInteger()); }
    EntidadeCad Item(int i) const { return objeto<EntidadeCad>(chama(QStringLiteral("Item"), {i})); }
};

// The save types of DocumentoCad::SaveAs that the drawing deliverables pass.
inline constexpr int kTipoGravacaoDwgR14 = 8;
inline constexpr int kTipoGravacaoDxf2000 = 13;

// One open drawing: property reads yield proxies for its spaces, tables, selection sets and
// utility, and its methods run drawing-level commands such as saving, undo and regeneration.
class DocumentoCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    QString Name() const { return le(QStringLiteral("Name")).toString(); }
    QString FullName() const { return le(QStringLiteral("FullName")).toString(); }
    // The folder of the drawing's file; empty before it is saved.
    QString Path() const { return le(QStringLiteral("Path")).toString(); }
    // False when the drawing has changes not yet saved.
    bool Saved() const { return le(QStringLiteral("Saved")).toBool(); }
    void Activate() const { chama(QStringLiteral("Activate")); }
    // Each of these getters reads the property again and builds a new proxy every time it is
    // called; nothing is cached.
    EspacoCad ModelSpace() const { return objeto<EspacoCad>(le(QStringLiteral("ModelSpace"))); }
    EspacoCad PaperSpace() const { return objeto<EspacoCad>(le(QStringLiteral("PaperSpace"))); }
    int ActiveSpace() const { return int(le(QStringLiteral("ActiveSpace")).toInteger()); }
    void SetActiveSpace(int e) const { atribui(QStringLiteral("ActiveSpace"), e); }
    LayerCad ActiveLayer() const { return objeto<LayerCad>(le(QStringLiteral("ActiveLayer"))); }
    // Sends the layer proxy's reference wrapped by Referencia, not its name, so the argument
    // carries the reference the CAD gave that layer.
    void SetActiveLayer(const LayerCad& l) const { atribui(QStringLiteral("ActiveLayer"), Referencia(l.referencia())); }
    EstiloTextoCad ActiveTextStyle() const { return objeto<EstiloTextoCad>(le(QStringLiteral("ActiveTextStyle"))); }
    void SetActiveTextStyle(const EstiloTextoCad& s) const
    {
        atribui(QStringLiteral("ActiveTextStyle"), Referencia(s.referencia()));
    }
    ColecaoCad<LayerCad> Layers() const { return objeto<ColecaoCad<LayerCad>>(le(QStringLiteral("Layers"))); }
    LinetypesCad Linetypes() const { return objeto<LinetypesCad>(le(QStringLiteral("Linetypes"))); }
    ColecaoCad<EstiloTextoCad> TextStyles() const
    {
        return objeto<ColecaoCad<EstiloTextoCad>>(le(QStringLiteral("TextStyles")));
    }
    // Groups have no typed proxy, so their items come back as plain ObjetoCad with only the base
    // members.
    ColecaoCad<ObjetoCad> Groups() const { return objeto<ColecaoCad<ObjetoCad>>(le(QStringLiteral("Groups"))); }
    ColecaoCad<ConjuntoSelecaoCad> SelectionSets() const
    {
        return objeto<ColecaoCad<ConjuntoSelecaoCad>>(le(QStringLiteral("SelectionSets")));
    }
    AplicacoesRegistradasCad RegisteredApplications() const
    {
        return objeto<AplicacoesRegistradasCad>(le(QStringLiteral("RegisteredApplications")));
    }
    UtilidadeCad Utility() const { return objeto<UtilidadeCad>(le(QStringLiteral("Utility"))); }
    EntidadeCad HandleToObject(const QString& h) const
    {
        return objeto<EntidadeCad>(chama(QStringLiteral("HandleToObject"), {h}));
    }
    // The variable's value comes back as raw CBOR; the caller converts it according to the
    // variable's type.
    QCborValue GetVariable(const QString& nome) const { return chama(QStringLiteral("GetVariable"), {nome}); }
    void SetVariable(const QString& nome, const QCborValue& v) const
    {
        chama(QStringLiteral("SetVariable"), {nome, v});
    }
    // The text c is sent unchanged as a single argument.
    void SendCommand(const QString& c) const { chama(QStringLiteral("SendCommand"), {c}); }
    void Regen(int qual) const { chama(QStringLiteral("Regen"), {qual}); }
    // StartUndoMark and EndUndoMark bracket a group of changes that a single Undo can then
    // reverse.
    void StartUndoMark() const { chama(QStringLiteral("StartUndoMark")); }
    void EndUndoMark() const { chama(QStringLiteral("EndUndoMark")); }
    // Undoes the last group of changes; false when there was none.
    bool Undo() const { return chama(QStringLiteral("Undo")).toBool(); }
    bool LineweightDisplay() const;
    void SetLineweightDisplay(bool v) const;
    void Save() const { chama(QStringLiteral("Save")); }
    void SaveAs(const QString& c) const { chama(QStringLiteral("SaveAs"), {c}); }
    // With the CAD's save type: kTipoGravacaoDxf2000 is written, a DWG type is refused.
    void SaveAs(const QString& c, int tipo) const { chama(QStringLiteral("SaveAs"), {c, tipo}); }
    void Close() const { chama(QStringLiteral("Close")); }
    // Closes the document, saving it first when `salvar` (under `caminho` when given).
    void Close(bool salvar, const QString& caminho = {}) const
    {
        // An empty caminho sends only {salvar}, while a path adds it as a second argument;
        // Close(false) closes without saving.
        chama(QStringLiteral("Close"), caminho.isEmpty() ? QCborArray {salvar} : QCborArray {salvar, caminho});
    }
    void PurgeAll() const { chama(QStringLiteral("PurgeAll")); }
};

class DocumentosCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    // Creates a new drawing and returns its proxy; Open does the same for an existing file.
    DocumentoCad Add() const { return objeto<DocumentoCad>(chama(QStringLiteral("Add"))); }
    DocumentoCad Open(const QString& arquivo) const
    {
        return objeto<DocumentoCad>(chama(QStringLiteral("Open"), {arquivo}));
    }
    int Count() const { return int(chama(QStringLiteral("Count")).toInteger()); }
    DocumentoCad Item(int i) const { return objeto<DocumentoCad>(chama(QStringLiteral("Item"), {i})); }
};

class AplicacaoCad : public ObjetoCad
{
public:
    using ObjetoCad::ObjetoCad;
    // The application is the only proxy with a fixed reference, "app"; every other proxy is
    // reached from it.
    explicit AplicacaoCad(std::shared_ptr<ClienteAutomacao> c)
        : ObjetoCad(std::move(c), QStringLiteral("app"))
    {
    }
    DocumentoCad ActiveDocument() const { return objeto<DocumentoCad>(le(QStringLiteral("ActiveDocument"))); }
    DocumentosCad Documents() const { return objeto<DocumentosCad>(le(QStringLiteral("Documents"))); }
    QString Version() const { return le(QStringLiteral("Version")).toString(); }
    QString FullName() const { return le(QStringLiteral("FullName")).toString(); }
    QString Caption() const { return le(QStringLiteral("Caption")).toString(); }
    // Names of the menu bar's menus ("E&xpress" when the Express Tools are there).
    QStringList NomesMenus() const;
    // The centre point goes first, then the magnification ampliacao.
    void ZoomCenter(const PontoCad& p, double ampliacao) const
    {
        chama(QStringLiteral("ZoomCenter"), {CborPontoCad(p), ampliacao});
    }
    void ZoomExtents() const { chama(QStringLiteral("ZoomExtents")); }
    void ZoomWindow(const PontoCad& a, const PontoCad& b) const
    {
        chama(QStringLiteral("ZoomWindow"), {CborPontoCad(a), CborPontoCad(b)});
    }
    // The CAD's main window: state (1 normal, 2 minimised, 3 maximised), position and size in
    // screen pixels; raising it is a request to the window stand-in.
    int WindowState() const { return int(le(QStringLiteral("WindowState")).toInteger()); }
    void SetWindowState(int e) const { atribui(QStringLiteral("WindowState"), e); }
    // Left, top, width and height are four separate properties, so moving and resizing the window
    // takes four calls.
    void SetWindowLeft(int x) const { atribui(QStringLiteral("WindowLeft"), x); }
    void SetWindowTop(int y) const { atribui(QStringLiteral("WindowTop"), y); }
    void SetWidth(int w) const { atribui(QStringLiteral("Width"), w); }
    void SetHeight(int h) const { atribui(QStringLiteral("Height"), h); }
    // Defined out of line; brings the CAD's main window to the front.
    void TrazFrente() const;
    // The main window stand-in: the 256-byte command buffer; true when the CAD took it.
    bool CopyData(int tipo, const QByteArray& buffer) const;
};

/*
 * Writes a Documento out as DXF text. The header comes first, then CLASSES, TABLES, BLOCKS,
 * ENTITIES, OBJECTS, the raw sections and EOF. A record read from a file is written again from its
 * kept raw groups, with the fields the engine edits put back in (Atualiza) and its handle made
 * sure of (ComHandle); a record without raw groups is generated whole. A Contexto carries the
 * document and the writer through the body, along with the model and paper block-record handles,
 * the layout handles and the images given new IMAGEDEF handles. Because of those images,
 * EscreveEntidades must run before EscreveObjetos. The header names the handle seed the body ends
 * with, so it is written after the body (DxfParaBytes) or after a counting pass (GravaDxf).
 */
#include "prancheta/dxf/escrita_dxf.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "prancheta/dxf/entidades_dxf.h"
#include "prancheta/dxf/escritor_dxf.h"

namespace
{

// Sets the first group of `codigo` (outside 102 groups) to `valor`, or appends it.
void Atualiza(GruposDxf& g, int codigo, const QString& valor)
{
    // A 102 group whose value starts with '{' opens an application group, and any other 102 (such
    // as "}") closes it, so codes inside those brackets are never touched; with
    // {102,"{ACAD_REACTORS"},{330,A},{102,"}"},{330,B}, updating 330 changes B and leaves A.
    bool em102 = false;
    for (GrupoDxf& x : g) {
        if (x.codigo == 102) {
            em102 = x.valor.startsWith(QLatin1Char('{'));
            continue;
        }
        if (!em102 && x.codigo == codigo) {
            x.valor = valor;
            return;
        }
    }
    // When no group with the code lies outside the brackets, the new group goes at the end of the
    // record.
    g.append({codigo, valor});
}

// A record kept raw names the handle the drawing knows it by: one read without a valid handle
// was given one, which its groups must carry or each reading would give it another.
GruposDxf ComHandle(GruposDxf g, Handle h, int codigo = 5)
{
    bool em102 = false;
    for (GrupoDxf& x : g) {
        if (x.codigo == 102)
            em102 = x.valor.startsWith(QLatin1Char('{'));
        else if (!em102 && x.codigo == codigo) {
            // The text is rewritten only when it names another handle, so a value that already
            // reads as `h` keeps its text as read.
            if (LeHandle(x.valor) != h)
                x.valor = TextoHandle(h);
            return g;
        }
    }
    // A record that had no group of the code gets it at the front.
    g.prepend({codigo, TextoHandle(h)});
    return g;
}

void Remove(GruposDxf& g, int codigo)
{
    g.erase(std::remove_if(g.begin(), g.end(), [codigo](const GrupoDxf& x) { return x.codigo == codigo; }), g.end());
}

// Group 0 with the record type, then the groups exactly as given.
void Grupos(EscritorDxf& w, const char* tipo, const GruposDxf& g)
{
    w.latin(0, tipo);
    for (const GrupoDxf& x : g)
        w.grupo(x);
}

// Filled by EscreveCorpo; `imagens` holds pointers to entities of `d`, so they are valid only
// while the document is.
struct Contexto {
    const Documento& d;
    EscritorDxf& w;
    Handle modelo = 0, papel = 0; // block records of the two spaces
    Handle layoutModelo = 0, layoutPapel = 0;
    QList<QPair<Handle, const Entidade*>> imagens; // generated IMAGEDEF handle → image
};

Handle CabecaTabela(Contexto& c, const QString& nome, int quantidade)
{
    // The handle is taken from the last group 5 among the table's kept header groups.
    GruposDxf g = c.d.cabecalhosTabelas.value(nome);
    Handle h = 0;
    for (const GrupoDxf& x : g)
        if (x.codigo == 5)
            h = LeHandle(x.valor);
    // With no kept header, or one without a readable handle, a header is generated with a new
    // handle and owner "0"; its group 70 is left empty for the count set just below.
    if (g.isEmpty() || h == 0) {
        h = c.w.novoHandle();
        g = {{2, nome}, {5, TextoHandle(h)}, {330, QStringLiteral("0")}, {100, QStringLiteral("AcDbSymbolTable")},
            {70, QString()}};
    }
    // Group 70 carries the number of records the caller is about to write.
    Atualiza(g, 70, QString::number(quantidade));
    Grupos(c.w, "TABLE", g);
    return h;
}

void RegistroGerado(EscritorDxf& w, const char* tipo, Handle h, Handle dono, const char* subclasse, const QString& nome)
{
    w.latin(0, tipo);
    w.handle(5, h);
    w.handle(330, dono);
    w.latin(100, "AcDbSymbolTableRecord");
    w.latin(100, subclasse);
    w.texto(2, nome);
    w.inteiro(70, 0);
}

void EscreveLayers(Contexto& c)
{
    // The returned table handle is the owner (330) of each generated record.
    const Handle t = CabecaTabela(c, QStringLiteral("LAYER"), int(c.d.layers.size()));
    for (const Layer& l : c.d.layers) {
        // Frozen sets bit 1 and locked sets bit 4; a frozen, locked layer gets 5.
        const int flags = (l.congelada ? 1 : 0) | (l.travada ? 4 : 0);
        // A layer turned off is written with its colour negated, so colour 3 off gives -3.
        const int cor = l.ligada ? l.cor : -l.cor;
        if (!l.brutos.isEmpty()) {
            // A raw layer keeps all its other groups as read; only name, flags, colour, linetype
            // and lineweight are replaced.
            GruposDxf g = ComHandle(l.brutos, l.handle);
            Atualiza(g, 2, l.nome);
            Atualiza(g, 70, QString::number(flags));
            Atualiza(g, 62, QString::number(cor));
            Atualiza(g, 6, l.tipoLinha);
            Atualiza(g, 370, QString::number(l.espessura));
            Grupos(c.w, "LAYER", g);
            continue;
        }
        c.w.latin(0, "LAYER");
        c.w.handle(5, l.handle);
        c.w.handle(330, t);
        c.w.latin(100, "AcDbSymbolTableRecord");
        c.w.latin(100, "AcDbLayerTableRecord");
        c.w.texto(2, l.nome);
        c.w.inteiro(70, flags);
        c.w.inteiro(62, cor);
        c.w.texto(6, l.tipoLinha);
        c.w.inteiro(370, l.espessura);
    }
    c.w.latin(0, "ENDTAB");
}

void EscreveTiposLinha(Contexto& c)
{
    const Handle t = CabecaTabela(c, QStringLiteral("LTYPE"), int(c.d.tiposLinha.size()));
    for (const TipoLinha& l : c.d.tiposLinha) {
        if (!l.brutos.isEmpty()) {
            Grupos(c.w, "LTYPE", ComHandle(l.brutos, l.handle));
            continue;
        }
        RegistroGerado(c.w, "LTYPE", l.handle, t, "AcDbLinetypeTableRecord", l.nome);
        c.w.texto(3, l.descricao);
        c.w.inteiro(72, 65);
        c.w.inteiro(73, l.elementos.size());
        // The pattern length is the sum of the absolute element lengths, so elements {0.5, -0.25}
        // give 0.75.
        double total = 0;
        for (double e : l.elementos)
            total += std::abs(e);
        c.w.real(40, total);
        for (double e : l.elementos) {
            c.w.real(49, e);
            // Each element is written with 74 = 0, with no embedded shape or text.
            c.w.inteiro(74, 0);
        }
    }
    c.w.latin(0, "ENDTAB");
}

void EscreveEstilos(Contexto& c)
{
    const Handle t = CabecaTabela(c, QStringLiteral("STYLE"), int(c.d.estilos.size()));
    for (const EstiloTexto& e : c.d.estilos) {
        if (!e.brutos.isEmpty()) {
            GruposDxf g = ComHandle(e.brutos, e.handle);
            // In a raw style only the font file is replaced.
            Atualiza(g, 3, e.arquivoFonte);
            Grupos(c.w, "STYLE", g);
            continue;
        }
        RegistroGerado(c.w, "STYLE", e.handle, t, "AcDbTextStyleTableRecord", e.nome);
        c.w.real(40, e.altura);
        c.w.real(41, e.fatorLargura);
        c.w.real(50, 0);
        c.w.inteiro(71, 0);
        // Group 42 falls back to 2.5 when the style has no fixed height (0 or less).
        c.w.real(42, e.altura > 0 ? e.altura : 2.5);
        c.w.texto(3, e.arquivoFonte);
        c.w.latin(4, "");
    }
    c.w.latin(0, "ENDTAB");
}

void EscreveAplicacoes(Contexto& c)
{
    const Handle t = CabecaTabela(c, QStringLiteral("APPID"), int(c.d.aplicacoes.size()));
    for (const AplicacaoRegistrada& a : c.d.aplicacoes) {
        if (!a.brutos.isEmpty())
            Grupos(c.w, "APPID", ComHandle(a.brutos, a.handle));
        else
            RegistroGerado(c.w, "APPID", a.handle, t, "AcDbRegAppTableRecord", a.nome);
    }
    c.w.latin(0, "ENDTAB");
}

void EscreveRegistrosBloco(Contexto& c)
{
    const Handle t = CabecaTabela(c, QStringLiteral("BLOCK_RECORD"), int(c.d.blocos.size()));
    for (const Bloco& b : c.d.blocos) {
        if (!b.brutosRegistro.isEmpty()) {
            // A raw block record is patched with its name only.
            GruposDxf g = ComHandle(b.brutosRegistro, b.handleRegistro);
            Atualiza(g, 2, b.nome);
            Grupos(c.w, "BLOCK_RECORD", g);
            continue;
        }
        c.w.latin(0, "BLOCK_RECORD");
        c.w.handle(5, b.handleRegistro);
        c.w.handle(330, t);
        c.w.latin(100, "AcDbSymbolTableRecord");
        c.w.latin(100, "AcDbBlockTableRecord");
        c.w.texto(2, b.nome);
        // Only generated model and paper records point (340) to a layout, and only when
        // EscreveCorpo generated layout handles, which happens when there are no raw objects.
        if (b.handleRegistro == c.modelo && c.layoutModelo)
            c.w.handle(340, c.layoutModelo);
        else if (b.handleRegistro == c.papel && c.layoutPapel)
            c.w.handle(340, c.layoutPapel);
    }
    c.w.latin(0, "ENDTAB");
}

// A table the engine does not model: as read, or a default.
void EscreveTabelaBruta(Contexto& c, const QString& nome)
{
    // A table kept raw under this name is written as read and closed with ENDTAB.
    for (const auto& [n, g] : c.d.tabelasBrutas)
        if (n == nome) {
            Grupos(c.w, "TABLE", g);
            c.w.latin(0, "ENDTAB");
            return;
        }
    // Only VPORT and DIMSTYLE get one default record; any other missing table is written empty
    // with count 0.
    const bool temPadrao = nome == QLatin1String("VPORT") || nome == QLatin1String("DIMSTYLE");
    const Handle t = CabecaTabela(c, nome, temPadrao ? 1 : 0);
    if (nome == QLatin1String("VPORT")) {
        RegistroGerado(c.w, "VPORT", c.w.novoHandle(), t, "AcDbViewportTableRecord", QStringLiteral("*Active"));
        Ponto3 centro {500, 500, 0};
        double altura = 1000;
        // Either variable may throw Erro. If VIEWCTR throws, both defaults stay; if VIEWSIZE
        // throws, the centre already read is kept.
        try {
            centro = VariantParaPonto(c.d.variavel(QStringLiteral("VIEWCTR"))).value_or(centro);
            altura = c.d.variavel(QStringLiteral("VIEWSIZE")).toDouble();
        } catch (const Erro&) {
        }
        c.w.ponto(10, {0, 0, 0}, false);
        c.w.ponto(11, {1, 1, 0}, false);
        c.w.ponto(12, centro, false);
        c.w.ponto(13, {0, 0, 0}, false);
        c.w.ponto(14, {1, 1, 0}, false);
        c.w.ponto(15, {10, 10, 0}, false);
        c.w.ponto(16, {0, 0, 1});
        c.w.ponto(17, {0, 0, 0});
        // A view height of zero or less, including a missing VIEWSIZE read as 0, falls back to
        // 1000.
        c.w.real(40, altura > 0 ? altura : 1000);
        c.w.real(41, 1.6);
        c.w.real(42, 50);
    } else if (nome == QLatin1String("DIMSTYLE")) {
        c.w.latin(0, "DIMSTYLE");
        // The DIMSTYLE record carries its handle in group 105, not 5.
        c.w.handle(105, c.w.novoHandle());
        c.w.handle(330, t);
        c.w.latin(100, "AcDbSymbolTableRecord");
        c.w.latin(100, "AcDbDimStyleTableRecord");
        c.w.latin(2, "Standard");
        c.w.inteiro(70, 0);
    }
    c.w.latin(0, "ENDTAB");
}

void EscreveBlocos(Contexto& c)
{
    c.w.latin(0, "SECTION");
    c.w.latin(2, "BLOCKS");
    for (const Bloco& b : c.d.blocos) {
        // Both the BLOCK and ENDBLK of the paper-space block carry 67 = 1.
        const bool papel = b.handleRegistro == c.papel;
        if (!b.brutosBloco.isEmpty()) {
            GruposDxf g = ComHandle(b.brutosBloco, b.handle);
            Atualiza(g, 2, b.nome);
            Grupos(c.w, "BLOCK", g);
        } else {
            c.w.latin(0, "BLOCK");
            c.w.handle(5, b.handle);
            c.w.handle(330, b.handleRegistro);
            c.w.latin(100, "AcDbEntity");
            if (papel)
                c.w.inteiro(67, 1);
            c.w.latin(8, "0");
            c.w.latin(100, "AcDbBlockBegin");
            c.w.texto(2, b.nome);
            int flags = b.flags;
            // Bit 2 is set whenever the block holds an attribute definition, so flags 0 with one
            // ATTDEF gives 2, whatever the stored flags say.
            for (const Entidade& e : b.entidades)
                if (e.tipo == TipoEntidade::DefAtributo)
                    flags |= 2;
            c.w.inteiro(70, flags);
            c.w.ponto(10, b.base);
            c.w.texto(3, b.nome);
            c.w.latin(1, "");
        }
        // The block's entities are owned by its block record.
        for (const Entidade& e : b.entidades)
            EscreveEntidade(c.w, e, b.handleRegistro);
        if (!b.brutosFim.isEmpty()) {
            // A raw ENDBLK keeps its groups and is given handleFim.
            Grupos(c.w, "ENDBLK", ComHandle(b.brutosFim, b.handleFim));
        } else {
            c.w.latin(0, "ENDBLK");
            c.w.handle(5, b.handleFim);
            c.w.handle(330, b.handleRegistro);
            c.w.latin(100, "AcDbEntity");
            if (papel)
                c.w.inteiro(67, 1);
            c.w.latin(8, "0");
            c.w.latin(100, "AcDbBlockEnd");
        }
    }
    c.w.latin(0, "ENDSEC");
}

void EscreveEntidades(Contexto& c)
{
    c.w.latin(0, "SECTION");
    c.w.latin(2, "ENTITIES");
    // Entities go out in the order emOrdem gives.
    for (Handle h : c.d.emOrdem()) {
        const Entidade& e = *c.d.entidade(h);
        Handle def = 0;
        // An image with no 340 extra names no IMAGEDEF, so it gets a new handle here;
        // EscreveObjetos later writes the IMAGEDEF under that handle.
        if (e.tipo == TipoEntidade::Imagem
            && std::none_of(e.extras.begin(), e.extras.end(), [](const GrupoExtra& x) { return x.codigo == 340; })) {
            def = c.w.novoHandle();
            c.imagens.append({def, &e});
        }
        // The owner is the paper or model block record, chosen by the entity's space.
        EscreveEntidade(c.w, e, e.espaco == Espaco::Papel ? c.papel : c.modelo, def);
    }
    c.w.latin(0, "ENDSEC");
}

void EscreveLayout(EscritorDxf& w, Handle h, Handle dono, const char* nome, int ordem, Handle registro)
{
    w.latin(0, "LAYOUT");
    w.handle(5, h);
    w.handle(330, dono);
    w.latin(100, "AcDbPlotSettings");
    w.latin(1, "");
    w.latin(4, "");
    w.latin(6, "");
    w.inteiro(70, 0);
    w.latin(100, "AcDbLayout");
    w.latin(1, nome);
    w.inteiro(70, 1);
    w.inteiro(71, ordem);
    w.ponto(10, {0, 0, 0}, false);
    w.ponto(11, {420, 297, 0}, false);
    w.ponto(12, {0, 0, 0});
    w.ponto(14, {0, 0, 0});
    w.ponto(15, {0, 0, 0});
    w.real(146, 0);
    w.ponto(13, {0, 0, 0});
    w.ponto(16, {1, 0, 0});
    w.ponto(17, {0, 1, 0});
    w.inteiro(76, 0);
    // This last 330 names the block record the layout belongs to.
    w.handle(330, registro);
}

// GROUP objects of the groups made through the automation interface (groups read from a
// file stay among the raw objects).
void EscreveGrupos(Contexto& c, Handle dicionario)
{
    for (const GrupoEntidades& g : c.d.grupos) {
        c.w.latin(0, "GROUP");
        c.w.handle(5, g.handle);
        // The ACAD_GROUP dictionary is both the reactor and the owner of each group.
        c.w.latin(102, "{ACAD_REACTORS");
        c.w.handle(330, dicionario);
        c.w.latin(102, "}");
        c.w.handle(330, dicionario);
        c.w.latin(100, "AcDbGroup");
        c.w.texto(300, g.descricao);
        c.w.inteiro(70, 0);
        c.w.inteiro(71, 1);
        // Members whose entities are no longer in the document are left out.
        for (Handle h : g.membros)
            if (c.d.entidade(h))
                c.w.handle(340, h);
    }
}

// Name and handle pairs that make dictionary entries; they must be written inside the ACAD_GROUP
// dictionary, before its next group 0.
void EntradasGrupos(Contexto& c)
{
    for (const GrupoEntidades& g : c.d.grupos) {
        c.w.texto(3, g.nome);
        c.w.handle(350, g.handle);
    }
}

// The handle of the ACAD_GROUP dictionary among raw objects (0 when there is none).
Handle DicionarioGruposBruto(const GruposDxf& o)
{
    // The first group 3 "ACAD_GROUP" directly followed by a 350 or 360 gives the handle; the bound
    // stops one short so `i + 1` stays in range.
    for (qsizetype i = 0; i + 1 < o.size(); ++i)
        if (o[i].codigo == 3 && o[i].valor == QLatin1String("ACAD_GROUP")
            && (o[i + 1].codigo == 350 || o[i + 1].codigo == 360))
            return LeHandle(o[i + 1].valor);
    return 0;
}

void EscreveObjetos(Contexto& c)
{
    c.w.latin(0, "SECTION");
    c.w.latin(2, "OBJECTS");
    Handle raiz = 0;
    if (!c.d.objetosBrutos.isEmpty()) {
        const GruposDxf& o = c.d.objetosBrutos;
        const Handle dicionario = DicionarioGruposBruto(o);
        bool noDicionario = false;
        for (qsizetype i = 0; i < o.size(); ++i) {
            const GrupoDxf& g = o[i];
            // The root is the handle of the first raw object; it owns the IMAGEDEFs written below.
            if (raiz == 0 && g.codigo == 5)
                raiz = LeHandle(g.valor);
            // Once inside the ACAD_GROUP dictionary, the next group 0 ends it, so the entries go
            // in just before the next record starts.
            if (g.codigo == 0 && noDicionario) {
                EntradasGrupos(c); // the new groups join the end of ACAD_GROUP
                noDicionario = false;
            }
            // The dictionary is entered at the group 5 carrying its handle.
            if (g.codigo == 5 && dicionario != 0 && LeHandle(g.valor) == dicionario)
                noDicionario = true;
            c.w.grupo(g);
        }
        // When the dictionary is the last raw object, its entries are added at the end of the raw
        // groups.
        if (noDicionario)
            EntradasGrupos(c);
        // With raw objects but no ACAD_GROUP dictionary, no GROUP objects are written.
        if (dicionario != 0)
            EscreveGrupos(c, dicionario);
    } else {
        // Without raw objects, a root dictionary is generated with ACAD_GROUP and ACAD_LAYOUT
        // entries, then the groups dictionary and the layouts dictionary with the two layouts,
        // whose handles EscreveCorpo made beforehand.
        raiz = c.w.novoHandle();
        const Handle grupos = c.w.novoHandle();
        const Handle layouts = c.w.novoHandle();
        c.w.latin(0, "DICTIONARY");
        c.w.handle(5, raiz);
        c.w.latin(330, "0");
        c.w.latin(100, "AcDbDictionary");
        c.w.inteiro(281, 1);
        c.w.latin(3, "ACAD_GROUP");
        c.w.handle(350, grupos);
        c.w.latin(3, "ACAD_LAYOUT");
        c.w.handle(350, layouts);
        c.w.latin(0, "DICTIONARY");
        c.w.handle(5, grupos);
        c.w.handle(330, raiz);
        c.w.latin(100, "AcDbDictionary");
        c.w.inteiro(281, 1);
        EntradasGrupos(c);
        EscreveGrupos(c, grupos);
        c.w.latin(0, "DICTIONARY");
        c.w.handle(5, layouts);
        c.w.handle(330, raiz);
        c.w.latin(100, "AcDbDictionary");
        c.w.inteiro(281, 1);
        c.w.latin(3, "Layout1");
        c.w.handle(350, c.layoutPapel);
        c.w.latin(3, "Model");
        c.w.handle(350, c.layoutModelo);
        EscreveLayout(c.w, c.layoutModelo, layouts, "Model", 0, c.modelo);
        EscreveLayout(c.w, c.layoutPapel, layouts, "Layout1", 1, c.papel);
    }
    // One IMAGEDEF for each image EscreveEntidades gave a new handle, owned by the root.
    for (const auto& [h, e] : c.imagens) {
        c.w.latin(0, "IMAGEDEF");
        c.w.handle(5, h);
        c.w.handle(330, raiz);
        c.w.latin(100, "AcDbRasterImageDef");
        c.w.inteiro(90, 0);
        c.w.texto(1, e->arquivoImagem);
        c.w.real(10, e->pixelsU);
        c.w.real(20, e->pixelsV);
        c.w.real(11, 1);
        c.w.real(21, 1);
        c.w.inteiro(280, 1);
        c.w.inteiro(281, 0);
    }
    c.w.latin(0, "ENDSEC");
}

void EscreveCabecalho(EscritorDxf& w, const Documento& d, Handle semente)
{
    w.latin(0, "SECTION");
    w.latin(2, "HEADER");
    w.latin(9, "$ACADVER");
    w.latin(1, "AC1015");
    w.latin(9, "$DWGCODEPAGE");
    w.latin(3, "ANSI_1252");
    w.latin(9, "$HANDSEED");
    // `semente` is the seed the body ended with, not the drawing's own.
    w.handle(5, semente);
    for (const VariavelCabecalho& v : d.cabecalho) {
        if (v.nome == QLatin1String("$ACADVER") || v.nome == QLatin1String("$DWGCODEPAGE")
            || v.nome == QLatin1String("$HANDSEED"))
            continue;
        w.texto(9, v.nome);
        for (const GrupoDxf& g : v.grupos)
            w.grupo(g);
    }
    w.latin(0, "ENDSEC");
}

// Everything after the header, through `corpo` (whose seed starts at the drawing's): on return
// its seed is the one the header names.
void EscreveCorpo(const Documento& d, EscritorDxf& corpo)
{
    // The seed is reset to the drawing's so each run hands out the same new handles in the same
    // order; GravaDxf relies on this when its counted seed must match the written body.
    corpo.defineSemente(d.semente());
    Contexto c {d, corpo, 0, 0, 0, 0, {}};
    // Names are matched ignoring case, and when several blocks match, the last one wins.
    for (const Bloco& b : d.blocos) {
        if (b.nome.compare(QLatin1String("*Model_Space"), Qt::CaseInsensitive) == 0)
            c.modelo = b.handleRegistro;
        if (b.nome.compare(QLatin1String("*Paper_Space"), Qt::CaseInsensitive) == 0)
            c.papel = b.handleRegistro;
    }
    // Layout handles are taken only when EscreveObjetos will generate the objects, and before any
    // table, so the body's handles come in the same order every run.
    if (d.objetosBrutos.isEmpty()) {
        c.layoutModelo = corpo.novoHandle();
        c.layoutPapel = corpo.novoHandle();
    }
    corpo.latin(0, "SECTION");
    corpo.latin(2, "CLASSES");
    for (const GrupoDxf& g : d.classesBrutas)
        corpo.grupo(g);
    corpo.latin(0, "ENDSEC");

    corpo.latin(0, "SECTION");
    corpo.latin(2, "TABLES");
    EscreveTabelaBruta(c, QStringLiteral("VPORT"));
    EscreveTiposLinha(c);
    EscreveLayers(c);
    EscreveEstilos(c);
    EscreveTabelaBruta(c, QStringLiteral("VIEW"));
    EscreveTabelaBruta(c, QStringLiteral("UCS"));
    EscreveAplicacoes(c);
    EscreveTabelaBruta(c, QStringLiteral("DIMSTYLE"));
    EscreveRegistrosBloco(c);
    // Raw tables other than the four written above follow BLOCK_RECORD in the order they were
    // kept.
    for (const auto& [nome, g] : d.tabelasBrutas) {
        static const QStringList conhecidas {
            QStringLiteral("VPORT"), QStringLiteral("VIEW"), QStringLiteral("UCS"), QStringLiteral("DIMSTYLE")};
        if (!conhecidas.contains(nome)) {
            Grupos(corpo, "TABLE", g);
            corpo.latin(0, "ENDTAB");
        }
    }
    corpo.latin(0, "ENDSEC");

    EscreveBlocos(c);
    EscreveEntidades(c);
    EscreveObjetos(c);
    // Sections the engine does not model follow OBJECTS, written as read.
    for (const auto& [nome, g] : d.secoesBrutas) {
        corpo.latin(0, "SECTION");
        corpo.texto(2, nome);
        for (const GrupoDxf& x : g)
            corpo.grupo(x);
        corpo.latin(0, "ENDSEC");
    }
    corpo.latin(0, "EOF");
}

// Room for the header variables of a drawing from any program, with some to spare.
constexpr qsizetype kFolgaCabecalho = 256 * 1024;

} // namespace

QByteArray DxfParaBytes(const Documento& d)
{
    // a point with its extended data takes some 500 bytes, a polyline more
    EscritorDxf corpo(kFolgaCabecalho + (qsizetype(1) << 20) + qsizetype(d.quantidade()) * 1024);
    // the header, written last, goes into room left in front of the body, not into a copy of it
    corpo.deixaFolga(kFolgaCabecalho);
    EscreveCorpo(d, corpo);
    EscritorDxf cabeca;
    // The header is written into its own writer with the seed the body finished at.
    EscreveCabecalho(cabeca, d, corpo.semente());
    return corpo.tomaDados(cabeca.dados());
}

void GravaDxf(const Documento& d, const QString& caminho)
{
    // the header names the handle seed the body ends with: a pass that writes nothing learns it,
    // so the file goes out a part at a time, header first
    EscritorDxf conta(0);
    conta.soContaHandles();
    EscreveCorpo(d, conta);
    constexpr qsizetype kParte = qsizetype(1) << 20;
    GravacaoSegura f(caminho, QStringLiteral("Não foi possível gravar o desenho"));
    // The buffer holds one part plus 64 KiB, and the destination receives the written bytes in
    // parts of about kParte.
    EscritorDxf w(kParte + 64 * 1024);
    w.defineDestino([&f](QByteArrayView bytes) { f.escreve(bytes); }, kParte);
    EscreveCabecalho(w, d, conta.semente());
    // This second run hands out the same handles as the counting pass, because EscreveCorpo resets
    // the seed each time.
    EscreveCorpo(d, w);
    // The bytes still held in the buffer are sent to the file before conclui finishes the write.
    w.descarrega();
    f.conclui();
}

/*
 * Builds a block definition from a DXF file's model space, under the file's base name. It copies
 * the entities with their source handles cleared, and copies each nested non-layout block that the
 * document lacks. It also adds the layers, text styles and application names that the copied
 * entities use and that the document lacks. ArquivoDxf maps a ".dwg" path to a DXF file beside it
 * before anything else is done.
 */
#include "prancheta/dxf/bloco_arquivo.h"

#include "common/erros.h"
#include "prancheta/dxf/leitura_dxf.h"

#include <QFileInfo>

namespace
{

QString ArquivoDxf(const QString& caminho)
{
    QString c = caminho;
    // Backslashes become slashes. For example "C:\x\Porta.dwg" becomes "C:/x/Porta.dwg", and then
    // "C:/x/Porta.dxf" and "C:/x/Porta.DXF" are tried in turn. When neither exists, the path is
    // returned unchanged.
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (c.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive)) {
        const QString dxf = c.left(c.size() - 4) + QStringLiteral(".dxf");
        if (QFileInfo::exists(dxf))
            return dxf;
        const QString dxfMaiusculo = c.left(c.size() - 4) + QStringLiteral(".DXF");
        if (QFileInfo::exists(dxfMaiusculo))
            return dxfMaiusculo;
    }
    return c;
}

void CopiaTabelas(Documento& destino, Documento& origem, const QList<Entidade>& entidades)
{
    for (const Entidade& e : entidades) {
        // Only layers missing from the destination are added. They take the colour, linetype and
        // weight of the source layer of the same name, or a default Layer when the source has
        // none. A linetype the destination lacks falls back to "Continuous", and the raw groups
        // are not carried over.
        if (!destino.layer(e.layer)) {
            Layer l = origem.layer(e.layer) ? *origem.layer(e.layer) : Layer {};
            l.nome = e.layer;
            l.brutos.clear();
            Layer& novo = destino.adicionaLayer(e.layer);
            novo.cor = l.cor;
            novo.tipoLinha = destino.tipoLinha(l.tipoLinha) ? l.tipoLinha : QStringLiteral("Continuous");
            novo.espessura = l.espessura;
        }
        // An empty style name is skipped. A style the source lacks is added with no font file.
        if (!e.estilo.isEmpty() && !destino.estilo(e.estilo)) {
            EstiloTexto& s = destino.adicionaEstilo(e.estilo);
            if (const EstiloTexto* o = origem.estilo(e.estilo))
                s.arquivoFonte = o->arquivoFonte;
        }
        for (const RegistroXData& r : e.xdata.registros())
            destino.registraAplicacao(r.aplicacao);
    }
}

} // namespace

Bloco& CarregaBlocoDeArquivo(Documento& d, const QString& caminho)
{
    const QString arquivo = ArquivoDxf(caminho);
    // completeBaseName keeps inner dots: "Porta.v2.dxf" gives the block name "Porta.v2".
    const QString nome = QFileInfo(arquivo).completeBaseName();
    // The name is looked up before the file is checked, so a block already defined is returned
    // even when its file is gone.
    if (Bloco* existente = d.bloco(nome))
        return *existente;
    if (!QFileInfo::exists(arquivo))
        throw ErroArquivo(caminho, QStringLiteral("O arquivo do bloco não existe."));
    const auto origem = LeDxf(arquivo);
    Bloco b;
    b.nome = nome;
    try {
        // A missing or unconvertible INSBASE leaves the base at the origin. An Erro from the
        // conversion is swallowed for the same reason.
        b.base = VariantParaPonto(origem->variavel(QStringLiteral("INSBASE"))).value_or(Ponto3 {});
    } catch (const Erro&) {
    }
    for (Handle h : origem->emOrdem(Espaco::Modelo)) {
        Entidade e = *origem->entidade(h);
        // The source drawing's handles are cleared, since they mean nothing in d. The handles of
        // the attributes are cleared as well.
        e.handle = 0;
        for (Atributo& a : e.atributos)
            a.handle = 0;
        b.entidades.append(e);
    }
    // attribute definitions of a block drawing live in its model space as ATTDEF raw entities
    // when written by other programs: the reader models them, so nothing to convert here.
    for (const Bloco& aninhado : origem->blocos)
        if (!aninhado.ehLayout() && !d.bloco(aninhado.nome)) {
            Bloco copia = aninhado;
            // Handles and the raw record groups of the copy are cleared, like those of the
            // top-level block.
            copia.handle = copia.handleRegistro = copia.handleFim = 0;
            copia.brutosBloco.clear();
            copia.brutosRegistro.clear();
            copia.brutosFim.clear();
            for (Entidade& e : copia.entidades)
                e.handle = 0;
            CopiaTabelas(d, *origem, copia.entidades);
            d.defineBloco(copia);
        }
    // The tables for the block's own entities are copied after the nested blocks, just before it
    // is defined.
    CopiaTabelas(d, *origem, b.entidades);
    return d.defineBloco(b);
}

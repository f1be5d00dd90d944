#pragma once
// QTextFormat properties in which the control keeps what a DOCX file held, so that it travels
// with the text through buffers and copies and is written back.
#include <QTextFormat>

namespace Prop
{
enum : int {
    XmlParagrafo = QTextFormat::UserProperty + 100, // block: the <w:p> as read
    Assinatura, // block: the block's content signature when read
    PPr, // block: <w:pPr> as read
    RPr, // char: <w:rPr> of the run as read
    XmlObjeto, // char (on U+FFFC): a run or element kept as XML
    Relacoes, // char: "rId=key" pairs of relationships the XML refers to
    XmlCorpo, // block: a body-level element kept as XML (the block holds one U+FFFC)
    TblPr, // table: <w:tblPr>
    TblGrid, // table: <w:tblGrid>
    TrPr, // cell: <w:trPr> of its row
    TcPr, // cell: <w:tcPr>
    IdTabela, // table: the control's table id
    LinhasTabela, // table: a buffer of whole rows
    QuebraPagina, // char (on U+FFFC): a page break
    XmlAntes, // block, table: body-level marks (bookmarks...) written before it
    XmlDepois, // block: the same, written after it
    TcPrContinuacao, // cell: <w:tcPr> of the cells below it that its vertical merge covers
    QuadroLinhas, // block: paragraph frame lines and styles (bits)
    QuadroLargura, // block: paragraph frame line width, twips
    QuadroDistancia, // block: paragraph frame text distance, twips
    ListaRecuoMarcador, // list: bullet or number indent, twips
    ListaRecuoTexto, // list: text indent, twips
    ListaNumeracao, // list: the control's numbering code
};
}

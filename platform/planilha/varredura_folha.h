#pragma once
// A forward scan of a worksheet's XML for its rows and cells, read in pieces and without building a
// tree: the rows and cells of <sheetData> in document order, each cell with its reference, type, value
// and inline text (entities decoded, phonetic runs left out). A row must be a child of
// <sheetData> and a cell a child of a row, where the writer looks for them; anything else stops
// the scan with an error.
#include "platform/planilha/fluxo_xml.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <limits>
#include <string>
#include <string_view>

class VarreduraFolha
{
public:
    enum Evento { Fim = 0, Linha, CelulaLida };
    struct Celula {
        std::string referencia; // the r attribute, raw; empty when absent
        std::string tipo; // the t attribute
        std::string valor; // <v>
        std::string texto; // the <t> runs of <is>
        bool temValor = false, temTexto = false;
    };

    // Reads the XML from `fonte` as the scan goes; a value or text kept to `limiteTexto` bytes and
    // one (FluxoXml).
    explicit VarreduraFolha(FluxoXml::Fonte fonte, size_t limiteTexto = std::numeric_limits<size_t>::max() - 1);
    // The next row (its r attribute in `c.referencia`) or cell; Fim at the end or on an error.
    Evento proximo(Celula& c);
    // Why the scan stopped early; empty when the XML ended well.
    const QString& erro() const { return m_erro; }
    // The ref of the <dimension> before the data ("A1:J900"); empty when there is none.
    const std::string& dimensao() const { return m_dimensao; }

private:
    Evento falha(const QString& motivo);

    FluxoXml m_xml;
    bool m_parou = false;
    std::string m_dimensao;
    bool m_emDados = false, m_fimDados = false;
    int m_profundidade = 0; // elements open inside <sheetData>
    bool m_linhaAberta = false;
    QString m_erro;
};

// The texts of a workbook's shared-strings part, scanned without a tree: each <si>'s text runs in
// order, phonetic runs left out, entities decoded (the _xHHHH_ escapes are left to the caller).
// Stops with an error when the XML is malformed, when one text passes `textoMax` bytes or when
// the texts together would take more than `memoriaMax` bytes of memory.
struct LimitesTextos {
    qsizetype textoMax;
    qsizetype memoriaMax;
};
enum class FalhaTextos { Nenhuma, Xml, TextoGrande, TextosDemais };
// `tamanho`: about how many bytes the part holds, which bounds the room made for the texts it
// announces.
FalhaTextos VarreTextosCompartilhados(
    FluxoXml::Fonte fonte, qsizetype tamanho, const LimitesTextos& limites, QStringList& textos, QString& erro);
FalhaTextos VarreTextosCompartilhados(
    QByteArrayView xml, const LimitesTextos& limites, QStringList& textos, QString& erro);
// A source over bytes held whole.
FluxoXml::Fonte FonteDeBytes(QByteArrayView bytes);

// Column and row of a reference in bytes ("B12" → 1, 11).
bool LeReferencia(std::string_view referencia, int& coluna, int& linha);
// The bytes without blanks at either end.
std::string_view Aparado(std::string_view t);

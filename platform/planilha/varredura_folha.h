#pragma once
// A forward scan of a worksheet's XML for its rows and cells, without building a tree: the
// rows and cells of <sheetData> in document order, each cell with its reference, type, value
// and inline text (entities decoded, phonetic runs left out). A row must be a child of
// <sheetData> and a cell a child of a row, where the writer looks for them; anything else stops
// the scan with an error.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

class VarreduraFolha
{
public:
    enum Evento { Fim = 0, Linha, CelulaLida };
    struct Celula {
        std::string_view referencia; // the r attribute, raw; empty when absent
        std::string tipo; // the t attribute
        std::string valor; // <v>
        std::string texto; // the <t> runs of <is>
        bool temValor = false, temTexto = false;
    };

    // Reads `xml` in place: it must outlive the scan.
    explicit VarreduraFolha(QByteArrayView xml);
    // The next row (its r attribute in `c.referencia`) or cell; Fim at the end or on an error.
    Evento proximo(Celula& c);
    // Why the scan stopped early; empty when the XML ended well.
    const QString& erro() const { return m_erro; }

private:
    Evento falha(const QString& motivo);

    const char* m_p;
    const char* m_fim;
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
FalhaTextos VarreTextosCompartilhados(
    QByteArrayView xml, const LimitesTextos& limites, QStringList& textos, QString& erro);

// Column and row of a reference in bytes ("B12" → 1, 11).
bool LeReferencia(std::string_view referencia, int& coluna, int& linha);
// The bytes without blanks at either end.
std::string_view Aparado(std::string_view t);

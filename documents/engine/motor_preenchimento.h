#pragma once
// The template filling engine: value markers "{$nome}", conditional spans "[$flag ...]", plain
// markers, repeat blocks ("{+}" … "{-}" and the other pairs), table-row templates "{$TB…}" and
// table templates "{$TI…}", worked through two text controls: the visible document and the
// scratch control in which one copy of a block is filled at a time.
#include "platform/richtext/buffer_texto.h"

#include <QImage>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class ControleTexto;

// The five pairs of repeat-block markers.
inline const std::pair<const char*, const char*> kParesBloco[] = {
    {"{+}", "{-}"},
    {"{<}", "{>}"},
    {"{[}", "{]}"},
    {"{(}", "{)}"},
    {"{$}", "{%}"},
};

// A block taken out of the document: its content and where it was.
struct BlocoExtraido {
    BufferTexto buffer;
    int posicao = 0; // first character of the block (opening marker, or the row or table)
    int tamanho = 0; // characters to delete there (0 for rows and tables, already gone)
};

class MotorPreenchimento
{
public:
    MotorPreenchimento(ControleTexto& documento, ControleTexto& rascunho)
        : m_tx(documento)
        , m_tx2(rascunho)
    {
    }

    // Called once per filled marker (the wait panel's gauge).
    void defineProgresso(std::function<void()> progresso) { m_progresso = std::move(progresso); }

    // Fills the first occurrence of a marker in `controle`; a missing marker changes nothing.
    // Never raises.
    void SubstituiVariavel(const QString& marcador, const QString& valor, ControleTexto& controle);
    // The same in the visible document, advancing the progress.
    void SubstituiVariavelEditor(const QString& marcador, const QString& valor);
    // Replaces the marker in the document by a text (two blanks when empty), without its CR LF
    // pairs when `semQuebras`.
    void SubstituiVariavelMemo(const QString& marcador, const QString& texto, bool semQuebras);
    // Replaces the marker by the picture cropped to the box's proportions and resampled to the
    // box (centimetres at 96 dpi); with `inserir` false the marker is only removed.
    void SubstituiVariavelImagem(
        const QString& marcador, const QImage& imagem, double alturaCm, double larguraCm, bool inserir);

    // Takes a repeat block (or, for "{$TB…}" and "{$TI…}" openers, a table row or table) out of
    // the document; false, with nothing changed, when it is missing. A block whose markers stand
    // in different cells of one table is the rows they span, without the markers.
    bool ExtraiBloco(const QString& abertura, const QString& fechamento, BlocoExtraido& bloco);
    bool ExtraiLinhaTabela(const QString& marcador, BlocoExtraido& bloco);
    bool ExtraiTabela(const QString& marcador, BlocoExtraido& bloco);

    // The repeat procedure: the block is replaced by one filled copy per item, in order;
    // `preencheItem(i)` fills item i's markers in the scratch control. With `reaplicaFonte` each
    // copy takes the font of the filled copy. False when the block is missing (nothing changes).
    bool RepeteBloco(const QString& abertura, const QString& fechamento, int itens,
        const std::function<void(int)>& preencheItem, bool reaplicaFonte = false);
    // The same with each item given as its markers and values.
    bool RepeteBloco(const QString& abertura, const QString& fechamento,
        const std::vector<std::vector<std::pair<QString, QString>>>& itens, bool reaplicaFonte = false);

    // Inserts a DOCX at the caret of `controle`, with its pictures, styles and numbering.
    void InsereArquivoDocumento(const QString& arquivo, ControleTexto& controle);

    ControleTexto& documento() { return m_tx; }
    ControleTexto& rascunho() { return m_tx2; }

    // One step of the progress (a generator's item filled in the scratch control).
    void avanca();

private:
    bool extraiDeTabela(const QString& marcador, BlocoExtraido& bloco, bool tabelaInteira);
    bool extraiLinhasEntreMarcadores(
        int abertura, int tamanhoAbertura, int fechamento, int tamanhoFechamento, BlocoExtraido& bloco);

    ControleTexto& m_tx;
    ControleTexto& m_tx2;
    std::function<void()> m_progresso;
};

// Every CR LF pair removed.
QString RemoveQuebrasLinha(const QString& texto);
// The picture cropped, centred, to the box's proportions and resampled to the box, in pixels at
// 96 dpi from centimetres.
QImage AjustaImagemAoQuadro(const QImage& imagem, double alturaCm, double larguraCm);

/*
 * Fills a template held in a text control: markers are found in the control's text and replaced
 * through selections, and repeat blocks, table rows or whole tables are cut into a buffer.
 * RepeteBloco pastes each block copy into the scratch control, fills it there and inserts it back
 * at the document's caret. Extraction must happen before repetition, because the loop relies on
 * the caret standing where the block was. Each filled marker calls the optional progress callback.
 */
#include "documents/engine/motor_preenchimento.h"

#include "common/erros.h"
#include "platform/richtext/controle_texto.h"

#include <cmath>
#include <tuple>

namespace
{

// A closer further than this past the end of the name is not looked for, so an unclosed span
// cannot match a closer far down the document.
constexpr int kJanelaFechamento = 3001; // positions after the name where the closer may stand

bool ContinuaNome(QChar c)
{
    // Characters that continue a name, used so that "[$a" does not match inside "[$ab".
    return c.isLetterOrNumber() || c == '_' || c == '$';
}

// Where the marker `opener name closer` (or, for "[", a span opening with `[name`) starts and
// ends in `texto`: the first whole occurrence, or false.
bool AchaMarcador(const QString& texto, QChar abre, const QString& nome, QChar fecha, int& d, int& b)
{
    // Each occurrence of the name is tried in turn; the opener must directly precede it.
    for (qsizetype a = texto.indexOf(nome); a >= 0; a = texto.indexOf(nome, a + 1)) {
        if (a == 0 || texto[a - 1] != abre)
            continue;
        const qsizetype fim = a + nome.size();
        // A "{" marker needs its closer right after the name; a name continued by other text is
        // skipped.
        if (abre == '{') {
            if (fim < texto.size() && texto[fim] == fecha) {
                d = int(a - 1);
                b = int(fim);
                return true;
            }
            continue;
        }
        if (fim < texto.size() && ContinuaNome(texto[fim]))
            continue;
        // For "[" spans the closer may come anywhere in the window, so b marks the span's end and
        // d its opener.
        const qsizetype limite = std::min<qsizetype>(texto.size(), fim + kJanelaFechamento);
        for (qsizetype p = fim; p < limite; ++p) {
            if (texto[p] == fecha) {
                d = int(a - 1);
                b = int(p);
                return true;
            }
        }
    }
    return false;
}

} // namespace

void MotorPreenchimento::avanca()
{
    if (m_progresso)
        m_progresso();
}

void MotorPreenchimento::SubstituiVariavel(const QString& marcador, const QString& valor, ControleTexto& controle)
{
    try {
        if (marcador.isEmpty())
            return;
        // A marker without braces or brackets is looked up with find, which selects its first
        // occurrence, and that selection is replaced.
        if (!marcador.contains('{') && !marcador.contains('[')) {
            if (controle.find(marcador, 0) >= 0)
                controle.setSelText(valor);
            return;
        }
        // At least an opener, one name character and a closer are needed.
        if (marcador.size() < 3)
            return;
        const QChar abre = marcador.front();
        const QChar fecha = marcador.back();
        const QString nome = marcador.mid(1, marcador.size() - 2);
        const QString texto = controle.text();
        int d = 0, b = 0;
        if (!AchaMarcador(texto, abre, nome, fecha, d, b))
            return;
        QString v = valor;
        // A marker that ends its line leaves a blank rather than nothing.
        if (v.isEmpty() && texto.contains(abre + nome + fecha + '\n'))
            v = QStringLiteral(" ");
        // An empty value deletes d through b inclusive. For a "[" span that is the whole
        // conditional span, so "[$x abc]" disappears.
        if (v.isEmpty()) {
            controle.select(d, b - d + 1);
            controle.setSelText(QString());
            return;
        }
        // The closer first, so that the earlier positions stay valid; then the opener and the name,
        // whose replacement takes the opener's format, as a marker of one run gives it.
        controle.select(b, 1);
        controle.setSelText(QString());
        controle.select(d, int(nome.size()) + 1);
        // With a value, only the brackets and name change: "[$x abc]" with "Y" becomes "Y abc".
        controle.setSelText(v);
    } catch (...) {
        // A marker that cannot be filled stays as it was.
    }
}

void MotorPreenchimento::SubstituiVariavelEditor(const QString& marcador, const QString& valor)
{
    avanca();
    // Works on m_tx, the visible document, unlike the scratch control used for block copies.
    SubstituiVariavel(marcador, valor, m_tx);
}

void MotorPreenchimento::SubstituiVariavelMemo(const QString& marcador, const QString& texto, bool semQuebras)
{
    avanca();
    // An empty text still replaces the marker with two blanks rather than deleting it.
    QString t = texto.isEmpty() ? QStringLiteral("  ") : texto;
    if (semQuebras)
        t = RemoveQuebrasLinha(t);
    if (m_tx.find(marcador, 0) < 0)
        return;
    m_tx.setSelText(t);
}

QImage AjustaImagemAoQuadro(const QImage& imagem, double alturaCm, double larguraCm)
{
    // The box in pixels at 96 dpi: 4 cm wide by 3 cm tall gives W = 151 and H = 113.
    const int W = int(std::lround(96.0 * larguraCm / 2.54));
    const int H = int(std::lround(96.0 * alturaCm / 2.54));
    if (imagem.isNull() || W <= 0 || H <= 0)
        return {};
    const int w = imagem.width(), h = imagem.height();
    // t is the width that keeps the box's proportions at the picture's full height. For 1000×500,
    // t = round(500/113 × 151) = 668, so 166 pixels are cut from each side.
    const int t = int(std::lround(double(h) / H * W));
    QRect corte;
    if (w < t) {
        // A picture narrower than t keeps its width and loses height instead: 400×500 keeps 299
        // rows, starting at row 100.
        const int altura = int(std::lround(double(H) * w / W));
        corte = QRect(0, (h - altura) / 2, w, altura);
    } else {
        corte = QRect((w - t) / 2, 0, t, h);
    }
    QImage r = imagem.copy(corte).scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // 96 dpi expressed per metre is 3780, so the picture's metadata matches the size it was
    // computed for.
    const int pontosPorMetro = int(std::lround(96.0 / 0.0254));
    r.setDotsPerMeterX(pontosPorMetro);
    r.setDotsPerMeterY(pontosPorMetro);
    return r;
}

void MotorPreenchimento::SubstituiVariavelImagem(
    const QString& marcador, const QImage& imagem, double alturaCm, double larguraCm, bool inserir)
{
    avanca();
    if (m_tx.find(marcador, 0) < 0)
        return;
    // The marker is deleted even when nothing is inserted or the picture is null.
    m_tx.setSelText(QString());
    if (!inserir)
        return;
    const QImage quadro = AjustaImagemAoQuadro(imagem, alturaCm, larguraCm);
    if (!quadro.isNull())
        m_tx.insertImage(quadro, quadro.width() * 15, quadro.height() * 15);
}

bool MotorPreenchimento::ExtraiBloco(const QString& abertura, const QString& fechamento, BlocoExtraido& bloco)
{
    // Table-row and table markers are routed by the opener's prefix alone; fechamento is not used
    // for them.
    if (abertura.startsWith(QLatin1String("{$TB")))
        return ExtraiLinhaTabela(abertura, bloco);
    if (abertura.startsWith(QLatin1String("{$TI")))
        return ExtraiTabela(abertura, bloco);
    if (abertura.isEmpty() || fechamento.isEmpty())
        return false;
    const QString texto = m_tx.text();
    const qsizetype r = texto.indexOf(abertura);
    if (r < 0)
        return false;
    // A closer before the opener is not a block.
    const qsizetype q = texto.indexOf(fechamento, r + abertura.size());
    if (q < 0)
        return false;
    // The cell-spanning case is tried first; when the markers are not in two cells of one table,
    // the plain text block below is taken instead.
    if (extraiLinhasEntreMarcadores(int(r), int(abertura.size()), int(q), int(fechamento.size()), bloco))
        return true;
    // The buffer holds only what lies between the markers. tamanho covers both markers and the
    // content, so RepeteBloco deletes all of it, and the caret is left at the opener.
    m_tx.select(int(r + abertura.size()), int(q - r - abertura.size()));
    bloco.buffer = m_tx.saveToBuffer(true);
    bloco.posicao = int(r);
    bloco.tamanho = int(q - r + fechamento.size());
    m_tx.select(int(r), 0);
    return true;
}

// A block whose markers stand in different cells of one table: its markers leave their cells and
// the rows from the opener's to the closer's are the block, taken out as a table row template is.
bool MotorPreenchimento::extraiLinhasEntreMarcadores(
    int abertura, int tamanhoAbertura, int fechamento, int tamanhoFechamento, BlocoExtraido& bloco)
{
    // Reads the table, row and column by moving the caret, so each call changes the selection.
    const auto celula = [this](int posicao) {
        m_tx.select(posicao, 0);
        return std::tuple {m_tx.tableAtInputPos(), m_tx.tableRowAtInputPos(), m_tx.tableColumnAtInputPos()};
    };
    const auto [tabela, primeira, colunaAbertura] = celula(abertura);
    const auto [tabelaFechamento, ultima, colunaFechamento] = celula(fechamento);
    // A zero table means a position outside any table. Two markers in the same cell do not form a
    // row span.
    if (tabela == 0 || tabela != tabelaFechamento || (primeira == ultima && colunaAbertura == colunaFechamento))
        return false;
    // The closer is deleted first because it lies after the opener, so the opener's position stays
    // correct.
    m_tx.select(fechamento, tamanhoFechamento);
    m_tx.setSelText(QString());
    m_tx.select(abertura, tamanhoAbertura);
    m_tx.setSelText(QString());
    // The span runs from just before column 1 of the first row to the end of the last column of
    // the last row.
    const int inicio = m_tx.cellStart(tabela, primeira, 1) - 1;
    const int colunas = m_tx.tableColumns(tabela);
    const int fim = m_tx.cellStart(tabela, ultima, colunas) + m_tx.cellLength(tabela, ultima, colunas);
    m_tx.select(inicio, fim - inicio);
    bloco.posicao = inicio;
    bloco.tamanho = 0;
    bloco.buffer = m_tx.saveToBuffer(true);
    m_tx.tableDeleteLines();
    return true;
}

bool MotorPreenchimento::ExtraiLinhaTabela(const QString& marcador, BlocoExtraido& bloco)
{
    return extraiDeTabela(marcador, bloco, false);
}

bool MotorPreenchimento::ExtraiTabela(const QString& marcador, BlocoExtraido& bloco)
{
    return extraiDeTabela(marcador, bloco, true);
}

// The marker leaves its cell, then the row (or the whole table) goes into the buffer and out of
// the document; the caret stays at its place.
bool MotorPreenchimento::extraiDeTabela(const QString& marcador, BlocoExtraido& bloco, bool tabelaInteira)
{
    // The found text must equal the marker exactly and the caret must be inside a table; otherwise
    // nothing changes.
    if (m_tx.find(marcador, 0) < 0 || m_tx.selText() != marcador || m_tx.tableAtInputPos() == 0)
        return false;
    // The marker is removed before the row or table is copied, so the copies do not contain it.
    m_tx.setSelText(QString());
    if (tabelaInteira)
        m_tx.selectTable();
    else
        m_tx.selectTableRow();
    bloco.posicao = m_tx.selStart();
    bloco.tamanho = 0;
    bloco.buffer = m_tx.saveToBuffer(true);
    m_tx.tableDeleteLines();
    return true;
}

bool MotorPreenchimento::RepeteBloco(const QString& abertura, const QString& fechamento, int itens,
    const std::function<void(int)>& preencheItem, bool reaplicaFonte)
{
    BlocoExtraido bloco;
    if (!ExtraiBloco(abertura, fechamento, bloco))
        return false;
    // Only text blocks still stand in the document; rows and tables report zero and were removed
    // during extraction.
    if (bloco.tamanho > 0) {
        m_tx.select(bloco.posicao, bloco.tamanho);
        m_tx.setSelText(QString());
    }
    // Rows and tables are already gone and the caret stands at their place.
    for (int i = 0; i < itens; ++i) {
        m_tx2.clear();
        m_tx2.loadFromBuffer(bloco.buffer, true);
        if (preencheItem)
            preencheItem(i);
        const int inicio = m_tx.selStart();
        // The font is read from the filled copy before it is moved into the document.
        const QString fonte = m_tx2.fontName();
        m_tx.loadFromBuffer(m_tx2.saveToBuffer(false), true);
        if (reaplicaFonte && !fonte.isEmpty()) {
            // The code takes the caret after the load as the end of the inserted copy, and puts
            // the caret back there so the next copy follows in order.
            const int fim = m_tx.selStart();
            m_tx.select(inicio, fim - inicio);
            m_tx.setFontName(fonte);
            m_tx.setSelStart(fim);
        }
    }
    return true;
}

bool MotorPreenchimento::RepeteBloco(const QString& abertura, const QString& fechamento,
    const std::vector<std::vector<std::pair<QString, QString>>>& itens, bool reaplicaFonte)
{
    return RepeteBloco(
        abertura, fechamento, int(itens.size()),
        [&](int i) {
            for (const auto& [marcador, valor] : itens[i]) {
                avanca();
                // Each marker of the item advances the progress once and is filled in the scratch
                // control, not the document.
                SubstituiVariavel(marcador, valor, m_tx2);
            }
        },
        reaplicaFonte);
}

void MotorPreenchimento::InsereArquivoDocumento(const QString& arquivo, ControleTexto& controle)
{
    // The format is always DOCX, whatever the file's extension.
    controle.load(arquivo, FormatoDocumento::Docx, true);
}

QString RemoveQuebrasLinha(const QString& texto)
{
    QString r = texto;
    // Only CR LF pairs go; a lone CR or LF is kept.
    r.remove(QStringLiteral("\r\n"));
    return r;
}

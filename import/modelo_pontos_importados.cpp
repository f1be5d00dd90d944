/*
 * Keeps one import's points in a column table (TabelaPontos) and shows them through the Colunas
 * table, which maps each grid column to one of the table's texts or numbers. Names and methods are
 * edited in place. Every change to a name first goes through guardaNomeLido, which keeps the name
 * as read in NomeLido, so desfazPadronizacao can restore it. m_comoLidas decides both how
 * coordinates are shown and whether pontos and entregaPontos round them to the shown text. Each
 * edit ends with mudouLinhas or a model reset so views repaint.
 */
#include "import/modelo_pontos_importados.h"

#include "common/formatacao.h"
#include "common/fuso_pontos.h"
#include "import/metodos_levantamento.h"

#include <QFileInfo>
#include <array>
#include <utility>

namespace
{

// A grid column: its two heading lines and the table's text or number it shows.
struct ColunaGrade {
    // headerData joins primeira and segunda with a newline to make the two heading lines.
    const char* primeira; // UTF-8
    const char* segunda;
    // At most one of texto and numero is set. Seq has both at -1, so texto gives it an empty
    // string and data shows the row number instead.
    int texto = -1; // TabelaPontos::Texto
    int numero = -1; // TabelaPontos::Numero
};

using T = TabelaPontos;
// The entries must follow the order of the Coluna enum, because texto and headerData index this
// array by column number.
constexpr std::array<ColunaGrade, ModeloPontosImportados::NumColunas> Colunas = {{
    {"", "Seq"},
    {"Nome ", "do Ponto", T::Nome},
    {"Nome Original", "do Ponto", T::NomeOriginal},
    {"Coord.", "Norte", -1, T::Norte},
    {"Coord.", "Este", -1, T::Este},
    {"Método", "Aplicado", T::Metodo},
    {"Tipo de ", "Solução", T::TipoSolucao},
    {"Método", "GPS", T::MetodoGps},
    {"Data do", "Rastreio", T::DataOcupacao},
    {"Tempo de", "Rastreio", T::TempoRastreio},
    {"Comp.", "Linhabase", T::LinhaBase},
    {"Estação", "Base", T::PontoOrigem},
    {"", "MC", T::MeridianoCentral},
    {"", "Datum", T::Datum},
    {"", "Descrição", T::Descricao},
    {"", "Altitude", -1, T::Cota},
    {"Rms", "Long", T::SigmaEste},
    {"Rms", "Lat", T::SigmaNorte},
    {"Rms", "Alt", T::SigmaCota},
    {"", "Arquivo da Imagem da Foto", T::Imagem},
}};

QString Coordenada(double v)
{
    // The text a report's coordinate shows in the grid. It may be padded, which is why ComoNaGrade
    // trims it before reading it back.
    return FormataCampo(TextoGeral(v), 15, 0, 3);
}

// The coordinate the user confirmed: the number the grid shows.
double ComoNaGrade(double v)
{
    // A shown text that cannot be read back leaves the value unchanged. Otherwise any digits
    // beyond the 3 shown decimals are dropped.
    return LeReal(Coordenada(v).trimmed()).value_or(v);
}

// The origin the confirmed points carry: "<kind> - Arquivo: <file name>".
QString OrigemPontos(const QString& tipo, const QString& arquivo)
{
    // Only the file name is kept, so a path ending in "job.xml" gives "<kind> - Arquivo: job.xml".
    return tipo + QStringLiteral(" - Arquivo: ") + QFileInfo(arquivo).fileName();
}

} // namespace

// Copies each point into a column table and hands it to the move overload, so both ways of loading
// share the reset and the original-name fill.
void ModeloPontosImportados::carrega(const tPontos& pontos, bool comoLidas)
{
    TabelaPontos t;
    t.reserve(pontos.size());
    for (const tPto& p : pontos)
        t.acrescenta(p);
    carrega(std::move(t), comoLidas);
}

void ModeloPontosImportados::carrega(TabelaPontos&& pontos, bool comoLidas)
{
    // The reset brackets the whole swap, so no view reads a mix of old and new rows.
    beginResetModel();
    m_pontos = std::move(pontos);
    m_comoLidas = comoLidas;
    if (!comoLidas) // a text file's reading has set them, empty when its mapped field is
        completaNomesOriginais();
    endResetModel();
}

// Only rows whose original name is empty get the read name copied into it.
void ModeloPontosImportados::completaNomesOriginais()
{
    for (qsizetype i = 0; i < m_pontos.size(); ++i)
        if (m_pontos.textoVazio(i, T::NomeOriginal)) // a text file may map its own
            m_pontos.copiaTexto(i, T::Nome, T::NomeOriginal);
}

tPontos ModeloPontosImportados::pontos(const QString& tipo, const QString& arquivo) const
{
    tPontos r;
    r.reserve(m_pontos.size());
    TabelaPontos::Leitor leitor(m_pontos);
    for (qsizetype i = 0; i < m_pontos.size(); ++i) {
        tPto& p = r.emplace_back(leitor.ponto(i));
        if (m_comoLidas)
            continue;
        // Rounding to the shown text makes each output equal what the user saw. Rows from a text
        // file are skipped because the grid already showed every digit.
        p.Norte = ComoNaGrade(double(p.Norte));
        p.Este = ComoNaGrade(double(p.Este));
        p.Cota = ComoNaGrade(double(p.Cota));
    }
    // Every point gets the same origin text, built from the kind and the file name.
    DefineGnssTodos(r, &tGnssPto::ArquivoBruto, OrigemPontos(tipo, arquivo));
    return r;
}

// Unlike pontos, this rounds the table's own columns in place and then moves the table out.
// std::exchange leaves an empty table, so after the reset rowCount is 0.
TabelaPontos ModeloPontosImportados::entregaPontos(const QString& tipo, const QString& arquivo)
{
    beginResetModel();
    if (!m_comoLidas)
        for (const T::Numero n : {T::Norte, T::Este, T::Cota})
            m_pontos.transformaNumeros(n, ComoNaGrade);
    m_pontos.defineTextoTodas(T::ArquivoBruto, OrigemPontos(tipo, arquivo));
    TabelaPontos r = std::exchange(m_pontos, TabelaPontos());
    endResetModel();
    return r;
}

int ModeloPontosImportados::primeiraSemMetodo() const
{
    for (qsizetype i = 0; i < m_pontos.size(); ++i)
        if (m_pontos.textoVazio(i, T::Metodo))
            return int(i);
    return -1;
}

QString ModeloPontosImportados::avisoOutroFuso(const QString& meridianoProjeto) const
{
    return AvisoOutroFuso(m_pontos.contagem(T::MeridianoCentral), meridianoProjeto);
}

// Every row is overwritten, including codes the user set earlier, and a row no rule matches gets
// an empty code.
QStringList ModeloPontosImportados::atribuiMetodos(const QString& tipo)
{
    QStringList avisos;
    TabelaPontos::Leitor leitor(m_pontos);
    for (qsizetype i = 0; i < m_pontos.size(); ++i) {
        const MetodoAtribuido m = MetodoDoPonto(tipo, leitor.ponto(i));
        m_pontos.defineTexto(i, T::Metodo, m.codigo);
        if (!m.aviso.isEmpty())
            avisos << m.aviso;
    }
    // On an empty table this range is 0 to -1, and mudouLinhas then emits nothing.
    mudouLinhas(0, rowCount() - 1);
    return avisos;
}

bool ModeloPontosImportados::todosComMetodo() const
{
    return primeiraSemMetodo() < 0;
}

void ModeloPontosImportados::defineMetodo(const QList<int>& linhas, const QString& codigo)
{
    for (int i : linhas) {
        m_pontos.defineTexto(i, T::Metodo, codigo);
        mudouLinhas(i, i);
    }
}

// Rows that already have a code keep it.
void ModeloPontosImportados::aplicaMetodoEmBranco(const QString& codigo)
{
    for (qsizetype i = 0; i < m_pontos.size(); ++i)
        if (m_pontos.textoVazio(i, T::Metodo))
            m_pontos.defineTexto(i, T::Metodo, codigo);
    mudouLinhas(0, rowCount() - 1);
}

// The NomeGuardado mark makes only the first change keep the name. Later edits leave NomeLido
// alone, so undoing always returns to the name as read.
void ModeloPontosImportados::guardaNomeLido(int linha)
{
    const quint8 marcas = m_pontos.marcas(linha);
    if (marcas & NomeGuardado)
        return;
    m_pontos.copiaTexto(linha, T::Nome, T::NomeLido);
    m_pontos.defineMarcas(linha, marcas | NomeGuardado);
}

int ModeloPontosImportados::padronizaNomes(const QString& codigoCredenciado, bool naoPadronizarSemCodigo)
{
    int primeira = -1;
    for (int i = 0; i < rowCount(); ++i) {
        const QString nome = m_pontos.texto(i, T::Nome);
        const QString n = PadronizaNome(nome, codigoCredenciado, naoPadronizarSemCodigo);
        if (n != nome) {
            guardaNomeLido(i);
            m_pontos.defineTexto(i, T::Nome, n);
            m_pontos.defineMarcas(i, m_pontos.marcas(i) | Padronizado);
        }
        // Rows marked Padronizado by an earlier call count too, because the mark is tested whether
        // or not the name changed this time.
        if (primeira < 0 && (m_pontos.marcas(i) & Padronizado))
            primeira = i;
    }
    mudouLinhas(0, rowCount() - 1);
    return primeira;
}

// Copying NomeLido back also undoes any manual edit or description taken as name since it was
// kept. The Padronizado mark is cleared even when no name was kept.
void ModeloPontosImportados::desfazPadronizacao(const QList<int>& linhas)
{
    for (int i : linhas) {
        const quint8 marcas = m_pontos.marcas(i);
        if (marcas & NomeGuardado)
            m_pontos.copiaTexto(i, T::NomeLido, T::Nome);
        m_pontos.defineMarcas(i, marcas & ~Padronizado);
        mudouLinhas(i, i);
    }
}

// Rows with an empty description keep their name.
void ModeloPontosImportados::usaDescricaoComoNome()
{
    for (int i = 0; i < rowCount(); ++i)
        if (!m_pontos.textoVazio(i, T::Descricao)) {
            guardaNomeLido(i);
            m_pontos.copiaTexto(i, T::Descricao, T::Nome);
        }
    mudouLinhas(0, rowCount() - 1);
}

bool ModeloPontosImportados::removeLinha(int linha)
{
    // Refuses when only one row is left or the row is out of range.
    if (m_pontos.size() <= 1 || linha < 0 || linha >= m_pontos.size())
        return false;
    beginRemoveRows({}, linha, linha);
    m_pontos.remove(linha);
    endRemoveRows();
    mudouLinhas(linha, rowCount() - 1); // the sequence numbers below it
    return true;
}

int ModeloPontosImportados::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_pontos.size());
}

int ModeloPontosImportados::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : NumColunas;
}

QString ModeloPontosImportados::texto(int linha, int coluna) const
{
    if (coluna < 0 || coluna >= NumColunas)
        return {};
    const ColunaGrade& c = Colunas[coluna];
    if (c.numero >= 0) {
        const double v = m_pontos.numero(linha, T::Numero(c.numero));
        // A report's numbers go through Coordenada, while a text file's go through TextoGeral as
        // they were read.
        return m_comoLidas ? TextoGeral(v) : Coordenada(v);
    }
    return c.texto >= 0 ? m_pontos.texto(linha, T::Texto(c.texto)) : QString();
}

QVariant ModeloPontosImportados::data(const QModelIndex& indice, int papel) const
{
    // The column is checked inside texto, which gives empty text for any column outside the grid.
    if (!indice.isValid() || indice.row() >= m_pontos.size())
        return {};
    const int linha = indice.row();
    switch (papel) {
    case Qt::DisplayRole:
        // Seq shows row + 1 only for display; its edit text is empty because neither of its
        // indexes is set.
        return indice.column() == Seq ? QString::number(linha + 1) : texto(linha, indice.column());
    case Qt::EditRole:
        return texto(linha, indice.column());
    case SemMetodoRole:
        return m_pontos.textoVazio(linha, T::Metodo);
    case PadronizadoRole:
        // The standardised mark is given only on the name column, the only cell that is painted
        // red.
        return indice.column() == Nome && (m_pontos.marcas(linha) & Padronizado);
    default:
        return {};
    }
}

bool ModeloPontosImportados::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    // Only the name column is editable, matching flags, and the value is stored trimmed.
    if (papel != Qt::EditRole || indice.column() != Nome || indice.row() >= m_pontos.size())
        return false;
    guardaNomeLido(indice.row());
    m_pontos.defineTexto(indice.row(), T::Nome, valor.toString().trimmed());
    emit dataChanged(indice, indice);
    return true;
}

QVariant ModeloPontosImportados::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= NumColunas)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return QString::fromUtf8(Colunas[secao].primeira) + QLatin1Char('\n') + QString::fromUtf8(Colunas[secao].segunda);
}

Qt::ItemFlags ModeloPontosImportados::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.column() == Nome)
        f |= Qt::ItemIsEditable;
    return f;
}

void ModeloPontosImportados::mudouLinhas(int primeira, int ultima)
{
    // An empty range, such as the one from an empty table, emits nothing.
    if (primeira <= ultima)
        emit dataChanged(index(primeira, 0), index(ultima, NumColunas - 1));
}

#include "import/modelo_pontos_importados.h"

#include "common/formatacao.h"
#include "import/metodos_levantamento.h"

#include <QFileInfo>
#include <array>

namespace
{

struct Cabecalho {
    const char* primeira; // UTF-8
    const char* segunda;
};

constexpr std::array<Cabecalho, ModeloPontosImportados::NumColunas> Cabecalhos = {{
    {"", "Seq"},
    {"Nome ", "do Ponto"},
    {"Nome Original", "do Ponto"},
    {"Coord.", "Norte"},
    {"Coord.", "Este"},
    {"Método", "Aplicado"},
    {"Tipo de ", "Solução"},
    {"Método", "GPS"},
    {"Data do", "Rastreio"},
    {"Tempo de", "Rastreio"},
    {"Comp.", "Linhabase"},
    {"Estação", "Base"},
    {"", "MC"},
    {"", "Datum"},
    {"", "Descrição"},
    {"", "Altitude"},
    {"Rms", "Long"},
    {"Rms", "Lat"},
    {"Rms", "Alt"},
    {"", "Arquivo da Imagem da Foto"},
}};

QString Coordenada(long double v)
{
    return FormataCampo(TextoGeral(double(v)), 15, 0, 3);
}

// The coordinate the user confirmed: the number the grid shows.
long double ComoNaGrade(long double v)
{
    return LeReal(Coordenada(v).trimmed()).value_or(double(v));
}

} // namespace

void ModeloPontosImportados::carrega(const tPontos& pontos)
{
    beginResetModel();
    m_linhas.clear();
    m_linhas.reserve(pontos.size());
    for (const tPto& p : pontos) {
        Linha& l = m_linhas.emplace_back(Linha {p, p.Nome, false});
        if (l.ponto.NomeOriginal.isEmpty()) // a text file may map its own
            l.ponto.NomeOriginal = p.Nome;
    }
    endResetModel();
}

tPontos ModeloPontosImportados::pontos(const QString& tipo, const QString& arquivo) const
{
    const QString origem = tipo + QStringLiteral(" - Arquivo: ") + QFileInfo(arquivo).fileName();
    tPontos r;
    r.reserve(m_linhas.size());
    for (const Linha& l : m_linhas) {
        tPto& p = r.emplace_back(l.ponto);
        p.Norte = ComoNaGrade(p.Norte);
        p.Este = ComoNaGrade(p.Este);
        p.Cota = ComoNaGrade(p.Cota);
    }
    DefineGnssTodos(r, &tGnssPto::ArquivoBruto, origem);
    return r;
}

QStringList ModeloPontosImportados::atribuiMetodos(const QString& tipo)
{
    QStringList avisos;
    for (Linha& l : m_linhas) {
        const MetodoAtribuido m = MetodoDoPonto(tipo, l.ponto);
        l.ponto.Metodo = m.codigo;
        if (!m.aviso.isEmpty())
            avisos << m.aviso;
    }
    mudouLinhas(0, int(m_linhas.size()) - 1);
    return avisos;
}

bool ModeloPontosImportados::todosComMetodo() const
{
    for (const Linha& l : m_linhas)
        if (l.ponto.Metodo.isEmpty())
            return false;
    return true;
}

void ModeloPontosImportados::defineMetodo(const QList<int>& linhas, const QString& codigo)
{
    for (int i : linhas) {
        m_linhas[i].ponto.Metodo = codigo;
        mudouLinhas(i, i);
    }
}

void ModeloPontosImportados::aplicaMetodoEmBranco(const QString& codigo)
{
    for (Linha& l : m_linhas)
        if (l.ponto.Metodo.isEmpty())
            l.ponto.Metodo = codigo;
    mudouLinhas(0, int(m_linhas.size()) - 1);
}

int ModeloPontosImportados::padronizaNomes(const QString& codigoCredenciado, bool naoPadronizarSemCodigo)
{
    int primeira = -1;
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        Linha& l = m_linhas[i];
        const QString n = PadronizaNome(l.ponto.Nome, codigoCredenciado, naoPadronizarSemCodigo);
        if (n == l.ponto.Nome)
            continue;
        l.ponto.Nome = n;
        l.padronizado = true;
        if (primeira < 0)
            primeira = int(i);
    }
    mudouLinhas(0, int(m_linhas.size()) - 1);
    return primeira;
}

void ModeloPontosImportados::desfazPadronizacao(const QList<int>& linhas)
{
    for (int i : linhas) {
        m_linhas[i].ponto.Nome = m_linhas[i].nomeLido;
        m_linhas[i].padronizado = false;
        mudouLinhas(i, i);
    }
}

void ModeloPontosImportados::usaDescricaoComoNome()
{
    for (Linha& l : m_linhas)
        if (!l.ponto.Descricao.isEmpty())
            l.ponto.Nome = l.ponto.Descricao;
    mudouLinhas(0, int(m_linhas.size()) - 1);
}

bool ModeloPontosImportados::removeLinha(int linha)
{
    if (m_linhas.size() <= 1 || linha < 0 || linha >= m_linhas.size())
        return false;
    beginRemoveRows({}, linha, linha);
    m_linhas.removeAt(linha);
    endRemoveRows();
    mudouLinhas(linha, int(m_linhas.size()) - 1); // the sequence numbers below it
    return true;
}

int ModeloPontosImportados::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloPontosImportados::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : NumColunas;
}

QString ModeloPontosImportados::texto(const Linha& l, int coluna) const
{
    const tPto& p = l.ponto;
    switch (coluna) {
    case Nome:
        return p.Nome;
    case NomeOriginal:
        return p.NomeOriginal;
    case Norte:
        return Coordenada(p.Norte);
    case Este:
        return Coordenada(p.Este);
    case Metodo:
        return p.Metodo;
    case TipoSolucao:
        return p.Gnss->TipoSolucao;
    case MetodoGps:
        return p.Gnss->MetodoGps;
    case Data:
        return p.Gnss->DataOcupacao;
    case Tempo:
        return p.Gnss->TempoRastreio;
    case LinhaBase:
        return p.Gnss->LinhaBase;
    case Base:
        return p.Gnss->PontoOrigem;
    case Meridiano:
        return p.Gnss->MeridianoCentral;
    case Datum:
        return p.Gnss->Datum;
    case Descricao:
        return p.Descricao;
    case Altitude:
        return Coordenada(p.Cota);
    case RmsLong:
        return p.SigmaEste;
    case RmsLat:
        return p.SigmaNorte;
    case RmsAlt:
        return p.SigmaCota;
    case Imagem:
        return p.Gnss->Imagem;
    default:
        return {};
    }
}

QVariant ModeloPontosImportados::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size())
        return {};
    const Linha& l = m_linhas[indice.row()];
    switch (papel) {
    case Qt::DisplayRole:
        return indice.column() == Seq ? QString::number(indice.row() + 1) : texto(l, indice.column());
    case Qt::EditRole:
        return texto(l, indice.column());
    case SemMetodoRole:
        return l.ponto.Metodo.isEmpty();
    case PadronizadoRole:
        return indice.column() == Nome && l.padronizado;
    default:
        return {};
    }
}

bool ModeloPontosImportados::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (papel != Qt::EditRole || indice.column() != Nome || indice.row() >= m_linhas.size())
        return false;
    m_linhas[indice.row()].ponto.Nome = valor.toString().trimmed();
    emit dataChanged(indice, indice);
    return true;
}

QVariant ModeloPontosImportados::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= NumColunas)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return QString::fromUtf8(Cabecalhos[secao].primeira) + QLatin1Char('\n')
        + QString::fromUtf8(Cabecalhos[secao].segunda);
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
    if (primeira <= ultima)
        emit dataChanged(index(primeira, 0), index(ultima, NumColunas - 1));
}

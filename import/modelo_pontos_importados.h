#pragma once
// The points of one import as the wizard's grid shows and edits them: one row per point, the
// twenty columns of the grid, the method codes assigned and set, names standardised or taken
// from descriptions, rows removed. No widgets: the grid paints the states the roles give. The rows
// are kept by columns (TabelaPontos), so that a file of a million points fits beside its size.
#include "import/tabela_pontos.h"

#include <QAbstractTableModel>
#include <QStringList>

class ModeloPontosImportados : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Coluna {
        Seq,
        Nome,
        NomeOriginal,
        Norte,
        Este,
        Metodo,
        TipoSolucao,
        MetodoGps,
        Data,
        Tempo,
        LinhaBase,
        Base,
        Meridiano,
        Datum,
        Descricao,
        Altitude,
        RmsLong,
        RmsLat,
        RmsAlt,
        Imagem,
        NumColunas
    };
    enum Papel {
        SemMetodoRole = Qt::UserRole + 1, // bool: the row has no method code
        PadronizadoRole, // bool: the name was changed by the standardisation
    };

    using QAbstractTableModel::QAbstractTableModel;

    // The points of a new import; the name as read is also the original name, unless the reader
    // gave one. A report's coordinates are shown with 3 decimals; the rows of a text file
    // (`comoLidas`) keep their coordinates as the file wrote them and their original names as
    // the reading set them.
    void carrega(const tPontos& pontos, bool comoLidas = false);
    void carrega(TabelaPontos&& pontos, bool comoLidas = false);
    // The edited list: each row's point with its name and method, its original name, and the
    // origin "<kind> - Arquivo: <file name>"; the coordinates and the altitude as the grid shows them
    // (3 decimals for a report, every digit for a text file), since that is what the user confirmed.
    tPontos pontos(const QString& tipo, const QString& arquivo) const;
    // The same rows handed over as a table, with no copy; the model is left empty.
    TabelaPontos entregaPontos(const QString& tipo, const QString& arquivo);
    tPto ponto(int linha) const { return m_pontos.ponto(linha); }
    // The first row without a method code, or -1.
    int primeiraSemMetodo() const;
    // The warning of points of another zone than the project's ("45° W"), as AvisoOutroFuso.
    QString avisoOutroFuso(const QString& meridianoProjeto) const;

    // Every row's method from the kind's rules; the warnings, one per point, in row order.
    QStringList atribuiMetodos(const QString& tipo);
    bool todosComMetodo() const;
    void defineMetodo(const QList<int>& linhas, const QString& codigo);
    void aplicaMetodoEmBranco(const QString& codigo);
    // Standardises every row's name; the first row whose name is in red (standardised, now or
    // before), or -1.
    int padronizaNomes(const QString& codigoCredenciado, bool naoPadronizarSemCodigo);
    void desfazPadronizacao(const QList<int>& linhas);
    void usaDescricaoComoNome();
    // The last row is never removed; false then.
    bool removeLinha(int linha);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    enum Marca : quint8 {
        Padronizado = 1, // the standardisation changed the name
        NomeGuardado = 2, // the name as read is kept in NomeLido
    };
    QString texto(int linha, int coluna) const;
    void completaNomesOriginais();
    // The name changed, the name as read kept the first time.
    void guardaNomeLido(int linha);
    void mudouLinhas(int primeira, int ultima);

    TabelaPontos m_pontos;
    bool m_comoLidas = false; // a text file's rows: coordinates with every digit
};

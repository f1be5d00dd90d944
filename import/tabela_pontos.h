#pragma once
// A point list kept by columns, for imports of a million points: every text once, in UTF-8, in one
// pool, the rows holding 4-byte offsets into it; a column whose rows all hold one value stores
// that value only; the coordinates as doubles (all that the grid and the point file use of them).
// A point (tPto) is built when a row is read. A value repeated down the rows costs nothing.
#include "common/ponto_vertice.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <array>
#include <bit>
#include <cstdint>

// One column: a single value while every row holds it, then one value per row.
template<class T> class ColunaTabela
{
public:
    T valor(qsizetype linha) const { return m_linhas.isEmpty() ? m_constante : m_linhas[linha]; }
    // Rows `linha` and `outra` hold the same value.
    bool repete(qsizetype linha, qsizetype outra) const
    {
        return m_linhas.isEmpty() || Iguais(m_linhas[linha], m_linhas[outra]);
    }
    // `linhas`: the rows before this one; `reserva`: the rows expected in all.
    void acrescenta(T v, qsizetype linhas, qsizetype reserva)
    {
        if (m_linhas.isEmpty()) {
            if (linhas == 0)
                m_constante = v;
            if (linhas == 0 || Iguais(v, m_constante))
                return;
            porLinha(linhas, reserva);
        }
        m_linhas.append(v);
    }
    void define(qsizetype linha, T v, qsizetype linhas)
    {
        if (Iguais(valor(linha), v))
            return;
        if (m_linhas.isEmpty())
            porLinha(linhas, linhas);
        m_linhas[linha] = v;
    }
    // Every row to one value.
    void defineTodas(T v)
    {
        m_linhas = {};
        m_constante = v;
    }
    template<class F> void transforma(F f)
    {
        m_constante = f(m_constante);
        for (T& v : m_linhas)
            v = f(v);
    }
    void remove(qsizetype linha)
    {
        if (!m_linhas.isEmpty())
            m_linhas.removeAt(linha);
    }

private:
    // Doubles compared bit for bit: -0 stays -0.
    static bool Iguais(T a, T b)
    {
        if constexpr (std::is_same_v<T, double>)
            return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
        else
            return a == b;
    }
    void porLinha(qsizetype linhas, qsizetype reserva)
    {
        m_linhas.reserve(std::max(reserva, linhas + 1));
        m_linhas.fill(m_constante, linhas);
    }

    T m_constante {};
    QList<T> m_linhas;
};

class TabelaPontos
{
public:
    // The texts of a point, those of the point itself then those of its GNSS block, then the
    // texts a holder keeps beside each row.
    enum Texto {
        Nome,
        Descricao,
        NomeOriginal,
        SigmaEste,
        SigmaNorte,
        SigmaCota,
        Metodo,
        ArquivoBruto, // the first of the GNSS block
        TipoSolucao,
        TempoRastreio,
        DataOcupacao,
        Datum,
        MeridianoCentral,
        PontoOrigem,
        Imagem,
        Controle,
        Entidade,
        CodigoFeicao,
        LinhaBase,
        Satelites,
        MetodoGps,
        UidSitio,
        UidOcupacao,
        NumTextosPonto,
        NomeLido = NumTextosPonto, // the wizard's name as read, kept once the name changes
        NumTextos
    };
    enum Numero { Este, Norte, Cota, NumNumeros };

    qsizetype size() const { return m_linhas; }
    bool isEmpty() const { return m_linhas == 0; }
    // The rows expected: the columns that come to hold one value per row reserve them at once.
    void reserve(qsizetype linhas) { m_reserva = linhas; }

    // A row from a point; a text the previous row held (the same string, or an equal one) and a
    // GNSS block the previous point shared are not stored again.
    void acrescenta(const tPto& p);
    void remove(qsizetype linha);

    QString texto(qsizetype linha, Texto campo) const;
    bool textoVazio(qsizetype linha, Texto campo) const { return m_textos[campo].valor(linha) == Nulo; }
    void defineTexto(qsizetype linha, Texto campo, QStringView valor);
    // Row `linha`'s text `de` into `para`, its bytes shared.
    void copiaTexto(qsizetype linha, Texto de, Texto para);
    void defineTextoTodas(Texto campo, QStringView valor);

    double numero(qsizetype linha, Numero campo) const { return m_numeros[campo].valor(linha); }
    template<class F> void transformaNumeros(Numero campo, F f) { m_numeros[campo].transforma(f); }

    // Bits a holder keeps per row, 0 at first.
    quint8 marcas(qsizetype linha) const { return m_marcas.valor(linha); }
    void defineMarcas(qsizetype linha, quint8 marcas) { m_marcas.define(linha, marcas, m_linhas); }

    // The bytes of the texts kept, each stored once.
    qsizetype bytesTextos() const { return m_pool.size(); }

    // Each value of a text with the number of rows that hold it, in no particular order.
    QList<std::pair<QString, qsizetype>> contagem(Texto campo) const;

    // The point of a row; for rows read in order, Leitor builds them faster.
    tPto ponto(qsizetype linha) const;

    // Builds the points of rows read in order: a text the previous row held is not decoded again,
    // and consecutive points share the GNSS block while its texts repeat.
    class Leitor
    {
    public:
        explicit Leitor(const TabelaPontos& tabela)
            : m_tabela(tabela)
        {
        }
        // Valid until the next call.
        const tPto& ponto(qsizetype linha);

    private:
        const TabelaPontos& m_tabela;
        tPto m_ponto;
        std::array<quint32, NumTextosPonto> m_textos {};
        bool m_primeiro = true;
    };

private:
    static constexpr quint32 Nulo = 0xFFFFFFFF; // an empty text
    quint32 guarda(QStringView valor);
    QString decodifica(quint32 posicao) const;

    qsizetype m_linhas = 0;
    qsizetype m_reserva = 0;
    QByteArray m_pool; // each text: its length (7 bits a byte, low first), then its UTF-8 bytes
    std::array<ColunaTabela<quint32>, NumTextos> m_textos;
    std::array<ColunaTabela<double>, NumNumeros> m_numeros;
    ColunaTabela<quint8> m_semAtributos;
    ColunaTabela<quint8> m_marcas;

    // the previous row's texts while rows are appended, and the texts set lately, for reuse
    std::array<QString, NumTextosPonto> m_anteriores;
    BlocoGnss m_gnssAnterior;
    bool m_anterioresValidos = false;
    QHash<QString, quint32> m_definidos;
    QStringEncoder m_utf8 {QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

// Writes the point file from the table's rows, as GravaXyz does from a list.
void GravaXyzDaTabela(const TabelaPontos& pontos, const QString& caminho);

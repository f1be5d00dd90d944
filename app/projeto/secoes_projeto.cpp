/*
 * Writes and reads the area and owner sections of the project file. Each section is a header
 * record followed by one item record per vertex row or owner. The header holds the tag, index,
 * item count and, for areas, the area fields; item records are tagged with the section mark plus
 * one. Reading goes through leCabecalho, which checks the index and caps the count by the lines
 * left, then through leItens, which walks item records until the count, the file's end or a line
 * without the item tag. Both readers return the index of the first line after the section, so the
 * caller resumes there.
 */
#include "secoes_projeto.h"

#include "campos_area.h"
#include "campos_projeto.h"
#include "erros.h"
#include "linhas_marcadas.h"
#include "registro_separado.h"

#include <algorithm>

namespace {

const QString kPrefixoSecoes = QStringLiteral("#01");

// The header carries the section mark, then the index and count as fields; each caller adds its
// own fields and the closing SEP.
QString cabecalhoRegistro(int marca, int indice, qsizetype quantidade)
{
    QString linha = Marca(marca);
    AcrescentaCampoSeparado(linha, QString::number(indice));
    AcrescentaCampoSeparado(linha, QString::number(quantidade));
    return linha;
}

// The index and item count of a record header: an index beyond the file's line count or a
// negative count cannot come from a sound file (and would size the arrays from a bad number).
struct CabecalhoRegistro {
    int indice;
    int quantidade;
};

CabecalhoRegistro leCabecalho(const QStringList& elementos, int h, const QStringList& linhas,
                              const QString& oQue)
{
    // Messages name the 1-based line, so the 0-based header index h becomes h + 1.
    const int linha = h + 1;
    const int indice = InteiroDoRegistro(elementos, 1, linha, QStringLiteral("O índice ") + oQue);
    const int quantidade = InteiroDoRegistro(elementos, 2, linha, QStringLiteral("A quantidade de linhas ") + oQue);
    if (indice < 0 || indice >= linhas.size())
        throw ErroArquivo(QString(), linha, QStringLiteral("o índice %1 %2 está fora do intervalo").arg(indice).arg(oQue));
    if (quantidade < 0)
        throw ErroArquivo(QString(), linha, QStringLiteral("a quantidade %1 %2 é negativa").arg(quantidade).arg(oQue));
    // Room for the rows the lines can hold, never for a count the file cannot back.
    const int restantes = static_cast<int>(linhas.size()) - h - 1;
    // With 100 lines and a header at h = 95 claiming 1000 rows, restantes is 4, so the area gets 4
    // rows.
    return {indice, std::min(quantidade, restantes)};
}

// Reads up to `n` item records after the header at h; `item` receives the elements of record k.
template <typename Item>
int leItens(const QStringList& linhas, int h, int n, int marcaItem, Item&& item)
{
    const QString marca = Marca(marcaItem);
    const int total = static_cast<int>(linhas.size());
    int i = h + 1;
    QString registro;
    for (int k = 0; k < n && i < total; ++k) {
        // A line without the item tag ends the section early, and rows past k keep their default
        // values.
        if (!linhas[i].startsWith(marca))
            break;
        i = LeRegistroSeparado(linhas, i, kPrefixoSecoes, registro);
        const QStringList elementos = ElementosSeparados(registro);
        // The item number in elements[1] only has to be non-empty; the row filled is the record's
        // position k, not that number, and a skipped record still uses up its position.
        if (elementos.size() > 1 && !elementos[1].isEmpty())
            item(k, elementos);
    }
    return i;
}

} // namespace

void GravaSecaoAreas(const tArea& area, int indice, QStringList& linhas)
{
    QString cabecalho = cabecalhoRegistro(kSecaoAreas, indice, area.Linhas.size());
    // The area fields follow the count in CamposArea order; LeSecaoAreas reads them back as
    // elements 3 onward.
    for (QString tArea::*campo : CamposArea)
        AcrescentaCampoSeparado(cabecalho, area.*campo);
    cabecalho += SEP;
    linhas.append(std::move(cabecalho));

    const QString marca = Marca(kSecaoAreas + 1);
    for (qsizetype k = 0; k < area.Linhas.size(); ++k) {
        const tLinhaPlanilha& l = area.Linhas[k];
        QString s = marca;
        s.reserve(512);
        AcrescentaCampoSeparado(s, QString::number(k));
        // Each vertex row writes its number and then its fields in OrdemCamposArquivo order;
        // reading drops the tag and number through mid(2).
        for (int posicao : OrdemCamposArquivo)
            AcrescentaCampoSeparado(s, CampoLinha(l, posicao));
        s += SEP;
        linhas.append(std::move(s));
    }
}

int LeSecaoAreas(tAreas& areas, int h, const QStringList& linhas)
{
    QString registro;
    const int depois = LeRegistroSeparado(linhas, h, kPrefixoSecoes, registro);
    const QStringList e = ElementosSeparados(registro);
    const auto [indice, n] = leCabecalho(e, h, linhas, QStringLiteral("da área"));
    // The list grows to hold the index: a section for index 5 when only 2 areas exist adds areas 2
    // to 5, with 2 to 4 left empty until their own sections.
    if (areas.size() <= indice)
        areas.resize(indice + 1);
    tArea& area = areas[indice];
    // Resetting the area discards anything an earlier section with the same index left there.
    area = tArea{};
    area.Linhas.resize(n);

    const auto elemento = [&e](qsizetype i) { return i < e.size() ? e[i] : QString(); };
    // Elements 3 to 12 are the ten area fields; any that are absent read as empty through
    // elemento.
    for (int p = 0; p < 10; ++p)
        area.*CamposArea[static_cast<std::size_t>(p)] = elemento(3 + p);
    // Records of old versions end before the orientation or the three flags.
    area.Sentido = e.size() < 14 ? QStringLiteral("Horário") : e[13];
    // The three flags are read only when element 14 exists; otherwise they keep the defaults of
    // tArea{}.
    if (e.size() > 14) {
        area.Ilha = elemento(14);
        area.Publica = elemento(15);
        area.OutroProprietario = elemento(16);
    }

    // The header may have continuation lines of its own; the vertex rows follow them.
    return leItens(linhas, depois - 1, n, kSecaoAreas + 1, [&area](int k, const QStringList& el) {
        DefineCamposArquivo(area.Linhas[k], el.mid(2));
    });
}

void GravaSecaoProprietarios(const tNomePropConfrontante& donos, int indice, QStringList& linhas)
{
    QString cabecalho = cabecalhoRegistro(kSecaoProprietariosConfront, indice, donos.Proprietarios.size());
    // An owner header has no fields of its own, only the index and count.
    cabecalho += SEP;
    linhas.append(std::move(cabecalho));

    const QString marca = Marca(kSecaoProprietariosConfront + 1);
    for (qsizetype k = 0; k < donos.Proprietarios.size(); ++k) {
        QString s = marca;
        AcrescentaCampoSeparado(s, QString::number(k));
        for (int posicao : OrdemCamposPropArquivo)
            AcrescentaCampoSeparado(s, CampoPropConfront(donos.Proprietarios[k], posicao));
        s += SEP;
        linhas.append(std::move(s));
    }
}

int LeSecaoProprietarios(tNomePropConfrontantes& donos, int h, const QStringList& linhas)
{
    QString registro;
    const int depois = LeRegistroSeparado(linhas, h, kPrefixoSecoes, registro);
    const auto [indice, n] = leCabecalho(ElementosSeparados(registro), h, linhas, QStringLiteral("do confrontante"));
    if (donos.size() <= indice)
        donos.resize(indice + 1);
    tNomePropConfronts& lista = donos[indice].Proprietarios;
    // The list is rebuilt with n default owners, so owner records the file lacks leave default
    // entries.
    lista = tNomePropConfronts(n);
    return leItens(linhas, depois - 1, n, kSecaoProprietariosConfront + 1, [&lista](int k, const QStringList& el) {
        // The copy is capped by both the fields present and the known positions; a record with 5
        // elements fills only the first 3 positions, and extra fields are ignored.
        const qsizetype m = std::min<qsizetype>(el.size() - 2, OrdemCamposPropArquivo.size());
        for (qsizetype i = 0; i < m; ++i)
            CampoPropConfront(lista[k], OrdemCamposPropArquivo[static_cast<std::size_t>(i)]) = el[2 + i];
    });
}

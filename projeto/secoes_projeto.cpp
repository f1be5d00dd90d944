#include "projeto/secoes_projeto.h"

#include "areas/campos_area.h"
#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/linhas_marcadas.h"
#include "projeto/campos_projeto.h"
#include "projeto/registro_separado.h"

#include <QScopeGuard>
#include <algorithm>
#include <span>
#include <type_traits>

namespace
{

const QString kPrefixoSecoes = QStringLiteral("#01");

QString cabecalhoRegistro(int marca, int indice, qsizetype quantidade)
{
    QString linha = Marca(marca);
    AcrescentaCelula(linha, QString::number(indice));
    AcrescentaCelula(linha, QString::number(quantidade));
    return linha;
}

// The index and item count of a record header: an index beyond the file's line count or a
// negative count cannot come from a sound file (and would size the arrays from a bad number).
struct CabecalhoRegistro {
    int indice;
    int quantidade;
};

template<typename Linhas>
CabecalhoRegistro leCabecalho(const QStringList& elementos, int h, const Linhas& linhas, const QString& oQue)
{
    const int linha = h + 1;
    const int indice = InteiroDoRegistro(elementos, 1, linha, QStringLiteral("O índice ") + oQue);
    const int quantidade = InteiroDoRegistro(elementos, 2, linha, QStringLiteral("A quantidade de linhas ") + oQue);
    if (indice < 0 || indice >= linhas.size())
        throw ErroArquivo(
            QString(), linha, QStringLiteral("o índice %1 %2 está fora do intervalo").arg(indice).arg(oQue));
    if (quantidade < 0)
        throw ErroArquivo(QString(), linha, QStringLiteral("a quantidade %1 %2 é negativa").arg(quantidade).arg(oQue));
    return {indice, quantidade};
}

// A field written after SEP, a compact one without a copy.
void acrescentaCampo(QString& linha, const QString& campo)
{
    AcrescentaCelula(linha, campo);
}

void acrescentaCampo(QString& linha, const TextoCompacto& campo)
{
    campo.visita([&](auto texto) { AcrescentaCelula(linha, texto); });
}

// A field as read from a record (0x03 becomes CR LF).
void defineCampo(QString& destino, QStringView texto)
{
    destino = CelulaDaLinha(texto);
}

void defineCampo(TextoCompacto& destino, QStringView texto)
{
    destino = texto.contains(QChar(0x03)) ? TextoCompacto(CelulaDaLinha(texto)) : TextoCompacto(texto);
}

// Appends the header line, then one line per item k: its number and its fields in the file's order.
template<typename Campo>
void gravaItens(
    QString& s, qsizetype n, int marcaItem, std::span<const int> ordem, Campo&& campo, const SaidaLinhas& saida)
{
    s += SEP;
    saida(s);
    const QString marca = Marca(marcaItem);
    for (qsizetype k = 0; k < n; ++k) {
        s.resize(0); // keeps the buffer
        s += marca;
        AcrescentaCelula(s, QString::number(k));
        for (int posicao : ordem)
            acrescentaCampo(s, campo(k, posicao));
        s += SEP;
        saida(s);
    }
}

// Notes in `faltas` a section that holds fewer records than its header declares.
void anotaFalta(QStringList* faltas, qsizetype lidos, qsizetype declarados, const QString& oQue)
{
    if (faltas && lidos < declarados)
        faltas->append(QStringLiteral("%1: %2 de %3 linhas").arg(oQue).arg(lidos).arg(declarados));
}

// Reads up to `n` item records after the header at h, appending one item per record read: record
// k with a number (element 1) fills item k with its fields, in the file's order, from element 2 on;
// one without leaves item k empty. Items are made only for the records the file holds (each on a
// line of its own), never for the count the header claims.
template<typename Linhas, typename Itens, typename Campo>
int leItens(const Linhas& linhas, int h, int n, int marcaItem, std::span<const int> ordem, Itens& itens, Campo&& campo,
    QStringList* faltas, const QString& oQue)
{
    const qsizetype antes = itens.size();
    const auto anota = qScopeGuard([&] { anotaFalta(faltas, itens.size() - antes, n, oQue); });
    const QString marca = Marca(marcaItem);
    const int total = static_cast<int>(linhas.size());
    int i = h + 1;
    // one item per line at most: the count is no reason to reserve more than the file holds
    itens.reserve(itens.size() + std::min(n, total - i));
    QString registro;
    VistasSeparadas elementos;
    for (int k = 0; k < n && i < total; ++k) {
        if (!linhas[i].startsWith(marca))
            break;
        i = LeRegistroSecao(linhas, i, kPrefixoSecoes, registro);
        auto& item = itens.emplace_back();
        ElementosSeparados(QStringView(registro), elementos);
        if (elementos.size() < 2 || elementos[1].isEmpty())
            continue;
        const qsizetype m = std::min<qsizetype>(elementos.size() - 2, static_cast<qsizetype>(ordem.size()));
        // Rows repeat most of their fields (method, boundary type, neighbour, precisions): a field
        // equal to the row before shares its text instead of holding a copy.
        auto* anterior = itens.size() > 1 ? &itens[itens.size() - 2] : nullptr;
        for (qsizetype c = 0; c < m; ++c) {
            const int posicao = ordem[static_cast<std::size_t>(c)];
            const QStringView texto = elementos[2 + c];
            auto& destino = campo(item, posicao);
            if (anterior && !texto.isEmpty()) {
                const auto& igual = campo(*anterior, posicao);
                if (igual.size() == texto.size() && igual == texto) {
                    destino = igual;
                    continue;
                }
            }
            defineCampo(destino, texto);
        }
    }
    return i;
}

// Checks the row numbers of the grid section at h and returns how many row records it holds (at
// most the count its header declares).
template<typename Linhas> int verificaNumerosLinha(int h, const Linhas& linhas)
{
    const QString prefixo = linhas[h].left(3);
    const QString marcaLinha = linhas[h].left(4) + QStringLiteral("1# ");
    const int n = linhas[h].mid(7).trimmed().toInt(); // a bad count is LeSecaoGrade's to report
    const int total = static_cast<int>(linhas.size());
    int lidos = 0;
    for (int i = h + 1; i < total && lidos < n; ++i) {
        const QString& l = linhas[i];
        if (!l.startsWith(marcaLinha)) {
            if (l.startsWith(prefixo) || EhLinhaMarcada(l))
                break;
            continue; // a continuation line
        }
        ++lidos;
        const QStringView texto(l);
        const qsizetype p0 = texto.indexOf(SEP);
        const qsizetype p1 = p0 < 0 ? -1 : texto.indexOf(SEP, p0 + 1);
        if (p1 < 0)
            continue;
        bool ok = false;
        const qlonglong r = texto.sliced(p0 + 1, p1 - p0 - 1).trimmed().toLongLong(&ok);
        if (ok && r >= total)
            throw ErroArquivo(QString(), i + 1, QStringLiteral("o número de linha %1 está fora do intervalo").arg(r));
    }
    return lidos;
}

template<typename Linhas> int leSecaoGradeProjeto(GradeTexto& grade, int h, const Linhas& linhas, QStringList* faltas)
{
    const int lidos = verificaNumerosLinha(h, linhas);
    // the count includes the heading row
    const int declarados = linhas[h].mid(7).trimmed().toInt() - 1;
    anotaFalta(faltas, lidos, declarados, QStringLiteral("seção ") + linhas[h].left(6));
    if constexpr (std::is_same_v<Linhas, QStringList>)
        return LeSecaoGrade(grade, h, linhas);
    else
        return LeSecaoGradeDeBytes(grade, h, linhas);
}

template<typename Linhas> int leSecaoAreas(tAreas& areas, int h, const Linhas& linhas, QStringList* faltas)
{
    QString registro;
    const int depois = LeRegistroSecao(linhas, h, kPrefixoSecoes, registro);
    const QStringList e = ElementosSeparados(registro);
    const auto [indice, n] = leCabecalho(e, h, linhas, QStringLiteral("da área"));
    if (areas.size() <= indice)
        areas.resize(indice + 1);
    tArea& area = areas[indice];
    area = tArea {};

    const auto elemento = [&e](qsizetype i) { return i < e.size() ? e[i] : QString(); };
    for (int p = 0; p < 10; ++p)
        area.*CamposArea[static_cast<std::size_t>(p)] = elemento(3 + p);
    // Records of old versions end before the orientation or the three flags.
    area.Sentido = e.size() < 14 ? QStringLiteral("Horário") : e[13];
    if (e.size() > 14) {
        area.Ilha = elemento(14);
        area.Publica = elemento(15);
        area.OutroProprietario = elemento(16);
    }

    // The header may have continuation lines of its own; the vertex rows follow them.
    return leItens(
        linhas, depois - 1, n, kSecaoAreas + 1, OrdemCamposArquivo, area.Linhas,
        [](tLinhaPlanilha& linha, int posicao) -> TextoCompacto& { return CampoLinha(linha, posicao); }, faltas,
        QStringLiteral("vértices da área %1").arg(indice));
}

template<typename Linhas>
int leSecaoProprietarios(tNomePropConfrontantes& donos, int h, const Linhas& linhas, QStringList* faltas)
{
    QString registro;
    const int depois = LeRegistroSecao(linhas, h, kPrefixoSecoes, registro);
    const auto [indice, n] = leCabecalho(ElementosSeparados(registro), h, linhas, QStringLiteral("do confrontante"));
    if (donos.size() <= indice)
        donos.resize(indice + 1);
    tNomePropConfronts& lista = donos[indice].Proprietarios;
    lista.clear();
    return leItens(
        linhas, depois - 1, n, kSecaoProprietariosConfront + 1, OrdemCamposPropArquivo, lista,
        [](tNomePropConfront& dono, int posicao) -> QString& { return CampoPropConfront(dono, posicao); }, faltas,
        QStringLiteral("proprietários do confrontante %1").arg(indice + 1));
}

} // namespace

int LeSecaoGradeProjeto(GradeTexto& grade, int h, const QStringList& linhas, QStringList* faltas)
{
    return leSecaoGradeProjeto(grade, h, linhas, faltas);
}

int LeSecaoGradeProjeto(GradeTexto& grade, int h, const LinhasBytes& linhas, QStringList* faltas)
{
    return leSecaoGradeProjeto(grade, h, linhas, faltas);
}

void GravaSecaoAreas(const tArea& area, int indice, const SaidaLinhas& saida)
{
    QString s = cabecalhoRegistro(kSecaoAreas, indice, area.Linhas.size());
    for (QString tArea::*campo : CamposArea)
        AcrescentaCelula(s, area.*campo);
    gravaItens(
        s, area.Linhas.size(), kSecaoAreas + 1, OrdemCamposArquivo,
        [&area](qsizetype k, int posicao) -> const TextoCompacto& { return CampoLinha(area.Linhas[k], posicao); },
        saida);
}

void GravaSecaoProprietarios(const tNomePropConfrontante& donos, int indice, const SaidaLinhas& saida)
{
    const tNomePropConfronts& lista = donos.Proprietarios;
    QString s = cabecalhoRegistro(kSecaoProprietariosConfront, indice, lista.size());
    gravaItens(
        s, lista.size(), kSecaoProprietariosConfront + 1, OrdemCamposPropArquivo,
        [&lista](qsizetype k, int posicao) -> const QString& { return CampoPropConfront(lista[k], posicao); }, saida);
}

int LeSecaoAreas(tAreas& areas, int h, const QStringList& linhas, QStringList* faltas)
{
    return leSecaoAreas(areas, h, linhas, faltas);
}

int LeSecaoAreas(tAreas& areas, int h, const LinhasBytes& linhas, QStringList* faltas)
{
    return leSecaoAreas(areas, h, linhas, faltas);
}

int LeSecaoProprietarios(tNomePropConfrontantes& donos, int h, const QStringList& linhas, QStringList* faltas)
{
    return leSecaoProprietarios(donos, h, linhas, faltas);
}

int LeSecaoProprietarios(tNomePropConfrontantes& donos, int h, const LinhasBytes& linhas, QStringList* faltas)
{
    return leSecaoProprietarios(donos, h, linhas, faltas);
}

/*
 * Builds the lines of a .cst export from a column template. LeModeloExportacao reads the template
 * into ColunaModelo entries and checks each tag and field against the same reader table, Campos,
 * that later fills them. LinhasCst always writes one "J:" and one "S:" line. It then writes a "P:"
 * line for each point PontoExportado keeps, followed by an "I:" line when the point has an image
 * and a "B:" line when it has a base. Linha assembles each line by placing every template column
 * of its tag at its 1-based start.
 */
#include "substitutos/geooffice/exportacao_cst.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "geodesy/utm.h"

#include <QHash>
#include <QRegularExpression>
#include <functional>

namespace
{

struct ElipsoideNomeado {
    const char* nome;
    Elipsoide elipsoide;
};

// ElipsoideDoNome searches this list ignoring case, so a coordinate system naming anything else
// stops the export.
constexpr ElipsoideNomeado kElipsoides[] = {
    {"GRS 1980", {6378137.0, 6356752.31414}},
    {"WGS 1984", {6378137.0, 6356752.314245}},
    {"South American 1969", {6378160.0, 6356774.719}},
};

// What one line of a point holds, already projected.
struct Valores {
    const ProjetoArquivoLgo& projeto;
    const SistemaLgo& sistema;
    int meridiano;
    // Stays null while the "J:" and "S:" lines are built, so only the "P:", "I:" and "B:" readers
    // may dereference it.
    const PontoLgo* ponto = nullptr;
    // Overwritten for each point by LinhasCst before that point's lines are built.
    PontoUtm utm {};
};

using Leitor = std::function<QString(const Valores&)>;

QString Num(double v, int casas)
{
    return QString::number(v, 'f', casas);
}

QString OuNenhum(const QString& t)
{
    // An empty description or code becomes eight dashes, so the column is never left blank.
    return t.isEmpty() ? QStringLiteral("--------") : t;
}

// The fields each tag can hold.
const QHash<QString, QHash<QString, Leitor>>& Campos()
{
    // Built once on the first call. LeModeloExportacao refuses any tag and field pair missing
    // here, so the lookup in Linha always finds a reader for a column of a read template.
    static const QHash<QString, QHash<QString, Leitor>> c = [] {
        QHash<QString, QHash<QString, Leitor>> r;
        r[QStringLiteral("J:")] = {{QStringLiteral("projeto"), [](const Valores& v) { return v.projeto.nome; }}};
        r[QStringLiteral("S:")] = {
            {QStringLiteral("sistema"), [](const Valores& v) { return v.sistema.transformacao; }},
            {QStringLiteral("meridiano"), [](const Valores& v) { return QString::number(v.meridiano); }},
        };
        r[QStringLiteral("I:")] = {{QStringLiteral("imagem"), [](const Valores& v) { return v.ponto->imagem; }}};
        const QHash<QString, Leitor> comuns = {
            {QStringLiteral("nome"), [](const Valores& v) { return v.ponto->nome; }},
            {QStringLiteral("metodo"), [](const Valores& v) { return v.ponto->metodo; }},
            {QStringLiteral("solucao"), [](const Valores& v) { return v.ponto->solucao; }},
        };
        // "P:" and "B:" both start from the shared name, method and solution readers and then add
        // their own fields.
        QHash<QString, Leitor> p = comuns;
        p.insert({
            {QStringLiteral("descricao"), [](const Valores& v) { return OuNenhum(v.ponto->descricao); }},
            {QStringLiteral("codigo"), [](const Valores& v) { return OuNenhum(v.ponto->codigo); }},
            {QStringLiteral("este"), [](const Valores& v) { return Num(v.utm.este, 4); }},
            {QStringLiteral("norte"), [](const Valores& v) { return Num(v.utm.norte, 4); }},
            {QStringLiteral("elipsoidal"), [](const Valores& v) { return Num(v.ponto->elipsoidal, 4); }},
            {QStringLiteral("ortometrica"),
                [](const Valores& v) {
                    // 99999: no orthometric height (the reader falls back to the ellipsoidal one)
                    return v.ponto->ortometrica ? Num(*v.ponto->ortometrica, 4) : QStringLiteral("99999");
                }},
            {QStringLiteral("rms_este"), [](const Valores& v) { return Num(v.ponto->rmsEste, 4); }},
            {QStringLiteral("rms_norte"), [](const Valores& v) { return Num(v.ponto->rmsNorte, 4); }},
            {QStringLiteral("rms_altitude"), [](const Valores& v) { return Num(v.ponto->rmsAltitude, 4); }},
        });
        r[QStringLiteral("P:")] = p;
        QHash<QString, Leitor> b = comuns;
        b.insert({
            {QStringLiteral("base"), [](const Valores& v) { return v.ponto->base; }},
            {QStringLiteral("tempo"), [](const Valores& v) { return v.ponto->tempo; }},
            {QStringLiteral("data"), [](const Valores& v) { return v.ponto->data; }},
            {QStringLiteral("linha_base"), [](const Valores& v) { return Num(v.ponto->linhaBase, 3); }},
            {QStringLiteral("satelites"), [](const Valores& v) { return QString::number(v.ponto->satelites); }},
        });
        r[QStringLiteral("B:")] = b;
        return r;
    }();
    return c;
}

const Elipsoide& ElipsoideDoNome(const QString& nome)
{
    for (const ElipsoideNomeado& e : kElipsoides)
        if (nome.compare(QLatin1String(e.nome), Qt::CaseInsensitive) == 0)
            return e.elipsoide;
    throw Erro(QStringLiteral("Elipsoide desconhecido: \"%1\".").arg(nome));
}

// "UTM 23S" or "UTM Zona 23 S": the central meridian of the zone (degrees, west negative).
int MeridianoDaProjecao(const QString& projecao)
{
    static const QRegularExpression re(
        QStringLiteral("^UTM\\s*(?:Zona\\s*)?(\\d{1,2})\\s*([NS])$"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(projecao.trimmed());
    // Text that does not match gives zone 0, which the range check below refuses.
    const int zona = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (zona < 1 || zona > 60)
        throw Erro(QStringLiteral("Projeção desconhecida: \"%1\".").arg(projecao));
    // The meridian depends only on the zone number. Zone 23 gives 23 * 6 - 183 = -45, zone 1 gives
    // -177 and zone 60 gives 177.
    return zona * 6 - 183;
}

QString Linha(const QString& marca, const QList<ColunaModelo>& modelo, const Valores& v)
{
    // The line starts with its tag. Templates only allow columns from position 3 on, so the tag is
    // never overwritten.
    QString linha = marca;
    const QHash<QString, Leitor>& campos = Campos()[marca];
    for (const ColunaModelo& c : modelo) {
        if (c.marca != marca)
            continue;
        const QString valor = campos.value(c.campo)(v);
        // The line is padded with spaces up to the end of the column so that replace has positions
        // to overwrite. For "P: 5 10 nome" the line grows to 14 characters. A column ending inside
        // the current length never shortens the line.
        if (linha.size() < c.inicio - 1 + c.largura)
            linha = linha.leftJustified(c.inicio - 1 + c.largura);
        static const QStringList numericos {QStringLiteral("este"), QStringLiteral("norte"),
            QStringLiteral("elipsoidal"), QStringLiteral("ortometrica"), QStringLiteral("rms_este"),
            QStringLiteral("rms_norte"), QStringLiteral("rms_altitude"), QStringLiteral("linha_base")};
        // Text fields are cut to the column width, but a number wider than its column raises Erro
        // instead.
        const bool numerico = numericos.contains(c.campo); // a number is never cut
        if (numerico && valor.size() > c.largura)
            throw Erro(QStringLiteral("O valor %1 do ponto %2 não cabe na coluna %3.")
                           .arg(valor, v.ponto ? v.ponto->nome : QString(), c.campo));
        // Columns that overlap overwrite each other in template order, so the later column wins.
        linha.replace(c.inicio - 1, c.largura, valor.left(c.largura).leftJustified(c.largura));
    }
    return linha;
}

} // namespace

QList<ColunaModelo> LeModeloExportacao(const QString& arquivo)
{
    QList<ColunaModelo> r;
    const QStringList linhas = LeLinhasArquivo(arquivo);
    // Blank lines and '#' lines are skipped but still counted, so errors report the file's own
    // 1-based line number.
    for (int i = 0; i < linhas.size(); ++i) {
        const QString l = linhas[i].trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const QStringList p = l.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ColunaModelo c;
        bool okInicio = false, okLargura = false;
        // A line with anything but exactly four words leaves both flags false and is refused
        // below.
        if (p.size() == 4) {
            c.marca = p[0];
            c.inicio = p[1].toInt(&okInicio);
            c.largura = p[2].toInt(&okLargura);
            c.campo = p[3];
        }
        // An unknown tag yields an empty field table, so it is refused like an unknown field.
        if (!okInicio || !okLargura || c.inicio < 3 || c.largura < 1 || !Campos().value(c.marca).contains(c.campo))
            throw ErroArquivo(arquivo, i + 1, QStringLiteral("coluna de exportação inválida: \"%1\".").arg(l));
        r.append(c);
    }
    // A template made only of comments is an error, not an empty export.
    if (r.isEmpty())
        throw ErroArquivo(arquivo, QStringLiteral("o modelo de exportação não tem colunas."));
    return r;
}

bool PontoExportado(const PontoLgo& p, const ConfiguracaoLgo& c)
{
    // Deactivated points are dropped only when the settings ask for it.
    if (c.excluiDesativados && !p.ativo)
        return false;
    // Type 1 exports the classes in the manual list. Otherwise a class of 100 or more takes every
    // point, so the default of 100 exports all points, while class 8 exports only class-8 points.
    if (c.tipo == 1)
        return c.manuais.contains(p.classe);
    return c.classe >= 100 || c.classe == p.classe;
}

QStringList LinhasCst(const ProjetoArquivoLgo& projeto, const SistemaLgo& sistema, const ConfiguracaoLgo& c,
    const QList<ColunaModelo>& modelo)
{
    // The projection and ellipsoid are resolved before any line is built, so a system this code
    // does not know raises Erro without producing partial output.
    const int meridiano = MeridianoDaProjecao(sistema.projecao);
    const ProjecaoUtm projecao(ElipsoideDoNome(sistema.elipsoide), FatorEscalaUtm, meridiano);
    Valores v {projeto, sistema, meridiano};
    QStringList r {Linha(QStringLiteral("J:"), modelo, v), Linha(QStringLiteral("S:"), modelo, v)};
    for (const PontoLgo& p : projeto.pontos) {
        if (!PontoExportado(p, c))
            continue;
        v.ponto = &p;
        // Latitude and longitude are decimal degrees with south and west negative, as the project
        // stores them.
        v.utm = projecao.Direta(p.latitude, p.longitude);
        r << Linha(QStringLiteral("P:"), modelo, v);
        if (!p.imagem.isEmpty())
            r << Linha(QStringLiteral("I:"), modelo, v);
        if (!p.base.isEmpty())
            r << Linha(QStringLiteral("B:"), modelo, v);
    }
    return r;
}

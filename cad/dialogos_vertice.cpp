/*
 * Builds the data behind the vertex dialogs without widgets. It checks the choice for creating
 * vertices, fills the vertex-selection grid from the perimeter rows, and maps a point to the edit
 * dialog's fields and back. Type items and type letters share one index: item i of
 * ItensTipoVertice is letter i of kLetrasTipo. A point's method is matched to a method item by the
 * item's first three characters, and PontoEditado stores exactly those three characters back, so
 * the round trip holds while every item starts with its three-character code.
 */
#include "cad/dialogos_vertice.h"

#include "common/formatacao.h"

namespace
{

// Indexed by the type item, so the order must follow ItensTipoVertice: 0 M, 1 P, 2 O, 3 V.
constexpr char16_t kLetrasTipo[] = u"MPOV";

// North, east and altitude as the dialog shows them.
QString Coordenada(long double valor)
{
    return FormataCampo(TextoGeral(double(valor)), 15, 0, 3);
}

QDate DataOcupacao(const QString& texto)
{
    // Only the first 10 characters are read, so anything after the date is ignored. Day-first is
    // tried before month-first, so a text valid both ways is read day first.
    const QString data = texto.left(10);
    QDate d = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(data, QStringLiteral("MM/dd/yyyy"));
    return d;
}

} // namespace

const QStringList& ItensTipoVertice()
{
    // Built once on first call; every caller gets a reference to the same list.
    static const QStringList itens = {QStringLiteral("M -  MARCO"), QStringLiteral("P  -  PONTO"),
        QStringLiteral("O  -  OFFSET"), QStringLiteral("V  -  VIRTUAL")};
    return itens;
}

QChar LetraTipoVertice(int item)
{
    // Any index outside 0..3, including -1 for no selection, gives a null QChar, which
    // ConfereCriaPonto reports as no type chosen.
    return item >= 0 && item < 4 ? QChar(kLetrasTipo[item]) : QChar();
}

ConferenciaCriaPonto ConfereCriaPonto(
    const QString& credencial, int itemTipo, const QString& inicio, const tVertExist& ocupacao)
{
    // Upper-cased before the length check; the length counts UTF-16 units.
    const QString cod = credencial.toUpper();
    if (cod.size() != 3)
        return {std::nullopt, QStringLiteral("O código de cadastramento deve ter 3 caracteres!!!")};
    const QChar tipo = LetraTipoVertice(itemTipo);
    if (tipo.isNull())
        return {std::nullopt, QStringLiteral("É necessário escolher um Tipo de Vértice!!!")};
    // Trimmed and upper-cased, so " a1 " is checked as "A1".
    const QString codigo = inicio.trimmed().toUpper();
    if (codigo.isEmpty())
        return {std::nullopt,
            QStringLiteral("Não há Número Inicial: todos os códigos do tipo %1 já foram utilizados. "
                           "Informe um Número Inicial!!!")
                .arg(tipo)};
    // Left-padded to four: "A1" becomes "00A1" and "7" becomes "0007". rightJustified does not
    // truncate here, so a longer code stays long and is refused next.
    const QString sequencia = codigo.rightJustified(4, u'0');
    // A code longer than four, or one for which IndiceCodigoSequencia gives a negative index, is
    // refused.
    if (codigo.size() > 4 || IndiceCodigoSequencia(sequencia) < 0)
        return {std::nullopt,
            QStringLiteral("O Número Inicial \"%1\" não é um código válido: use 4 dígitos ou letras maiúsculas "
                           "como 0001, A001, AA01, AAA1, 001A, 01AA ou 1AAA!!!")
                .arg(inicio)};
    const EscolhaCriaPonto escolha {cod, tipo, sequencia};
    // The full code is looked up; credential "ABC", type P and start "0001" give "ABC-P-0001".
    if (ocupacao.CodigoVerticeUsado(escolha.prefixo() + sequencia))
        return {std::nullopt,
            QStringLiteral("O vértice %1 já foi utilizado. Escolha outro Número Inicial!!!")
                .arg(escolha.prefixo() + sequencia)};
    // Success carries an empty error message.
    return {escolha, {}};
}

GradeTexto GradeSelVertice(const tArea& perimetro)
{
    const int n = int(perimetro.Linhas.size());
    // Five columns and n + 1 rows: row 0 holds the heading and rows 1..n the vertices, so an empty
    // perimeter gives a grid with the heading only.
    GradeTexto grade(5, n + 1);
    grade.defineCabecalho({QStringLiteral("\nSeq"), QStringLiteral("Código\nVértice"), QStringLiteral("Coord.\nNorte"),
        QStringLiteral("Coord.\nEste"), QStringLiteral("Método\nAplicado")});
    for (int k = 1; k <= n; ++k) {
        const tLinhaPlanilha& l = perimetro.Linhas[k - 1];
        // Seq is 1-based while Linhas is 0-based.
        grade.defineLinha(k, {QString::number(k), l.Vertice, l.Norte, l.Este, l.Metodo});
    }
    return grade;
}

const QStringList& ItensMetodoNorma()
{
    static const QStringList itens = {
        QStringLiteral("LT1 = poligonal de apoio"),
        QStringLiteral("LT2 = poligonal de demarcação"),
        QStringLiteral("LT3 = levantamento por irradiação"),
        QStringLiteral("LG1 = posicionamento relativo estático"),
        QStringLiteral("LG2 = posicionamento relativo estático rápido"),
        QStringLiteral("LG3 = posicionamento relativo semi-cinemático (stop and go)"),
        QStringLiteral("LG4 = posicionamento Real Time Kinematic (RTK)"),
        QStringLiteral("LG5 = posicionamento por DGPS ou WADGPS"),
        QStringLiteral("LG6 = posicionamento diferencial através do código C/A"),
        QStringLiteral("LG7 = posicionamento por ponto preciso"),
        QStringLiteral("LV1 = digitalização em base cartográfica em escala superior a 1:10.000"),
        QStringLiteral("LV2 = digitalização em base cartográfica em escala 1:10.000"),
        QStringLiteral("LV3 = digitalização em base cartográfica em escala inferior a 1:10.000"),
    };
    return itens;
}

CamposEditaPonto CamposDoPonto(const tPto& ponto)
{
    CamposEditaPonto c;
    c.nome = ponto.Nome;
    c.norte = Coordenada(ponto.Norte);
    c.este = Coordenada(ponto.Este);
    c.cota = Coordenada(ponto.Cota);
    c.sigmaNorte = ponto.SigmaNorte;
    c.sigmaEste = ponto.SigmaEste;
    c.sigmaCota = ponto.SigmaCota;
    // A point flagged without attributes and with no former name shows its current name as the
    // former one; otherwise the stored former name is shown, even when it is empty.
    c.nomeOriginal = ponto.Gnss->SemAtributos && ponto.NomeOriginal.isEmpty() ? ponto.Nome : ponto.NomeOriginal;
    c.descricao = ponto.Descricao;
    c.arquivoBruto = ponto.Gnss->ArquivoBruto;
    c.metodo = ponto.Metodo;
    const QStringList& itens = ItensMetodoNorma();
    // An empty method leaves itemMetodo at -1. Otherwise the first item whose first three
    // characters equal the method is taken; "LG4" picks index 6.
    for (int i = 0; i < itens.size() && !ponto.Metodo.isEmpty(); ++i)
        if (itens[i].left(3) == ponto.Metodo) {
            c.itemMetodo = i;
            break;
        }
    c.data = DataOcupacao(ponto.Gnss->DataOcupacao);
    c.pontoOrigem = ponto.Gnss->PontoOrigem;
    c.datum = ponto.Gnss->Datum;
    c.meridianoCentral = ponto.Gnss->MeridianoCentral;
    c.imagem = ponto.Gnss->Imagem;
    c.handle = ponto.Gnss->Entidade;
    c.semAtributos = ponto.Gnss->SemAtributos;
    return c;
}

tPto PontoEditado(const tPto& antigo, const CamposEditaPonto& campos)
{
    // Starts from a copy of the old point, so fields the dialog does not edit, such as
    // coordinates, sigmas, former name and entity handle, are kept.
    tPto p = antigo;
    p.Nome = campos.nome;
    p.Descricao = campos.descricao;
    // All GNSS fields below are written through this one reference from edita().
    tGnssPto& g = p.Gnss.edita();
    g.ArquivoBruto = campos.arquivoBruto;
    // Only the three-character code is stored: "LG4 = posicionamento ..." becomes "LG4".
    p.Metodo = campos.metodo.left(3);
    // An invalid or null date stores an empty text; otherwise the date is stored day first, the
    // format DataOcupacao tries first.
    g.DataOcupacao = campos.data.isValid() ? campos.data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    g.PontoOrigem = campos.pontoOrigem;
    g.Datum = campos.datum;
    g.MeridianoCentral = campos.meridianoCentral;
    g.Imagem = campos.imagem;
    return p;
}

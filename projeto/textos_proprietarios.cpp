/*
 * Turns owner records into the name lists and labels that documents and drawings use. Names come
 * from the property's owners grid or from a neighbour's owner records. They are then joined in one
 * of two styles, wrapped into the title block's lines, or laid out one field per CR LF line for a
 * neighbour label. AcrescentaLinhaTexto is the common step: it adds a labelled line only when its
 * value has text, so empty fields leave no blank lines. Owner kinds are the texts "0", "1" and
 * "2", and marital state "1" brings in the spouse.
 */
#include "projeto/textos_proprietarios.h"

namespace
{

const QString kEspolio = QStringLiteral("Espólio de ");
// Owner kinds as stored in the grids and records; any other text matches none of them.
const QString kTipoFisica = QStringLiteral("0");
const QString kTipoJuridica = QStringLiteral("1");
const QString kTipoEspolio = QStringLiteral("2");
const QString kCasado = QStringLiteral("1");
const QString kReticencias = QStringLiteral("...");

// Columns of the property owners' grid.
constexpr int kColunaTipo = 1;
constexpr int kColunaNome = 2;
constexpr int kColunaConjuge = 17;

// Columns of the neighbours register the label reads.
constexpr int kColunaImovel = 3;
constexpr int kColunaTipoDocumento = 17;
constexpr int kColunaDocumento = 18;
constexpr int kColunaSncr = 19;
constexpr int kColunaCartorio = 20;
constexpr int kColunaObservacoes = 25;

void AcrescentaDono(QStringList& nomes, const QString& tipo, const QString& nome, const QString& conjuge)
{
    // The estate prefix depends only on kind "2"; a non-empty spouse is added whatever the kind.
    if (!nome.isEmpty())
        nomes << (tipo == kTipoEspolio ? kEspolio + nome : nome);
    if (!conjuge.isEmpty())
        nomes << conjuge;
}

QString Celula(const QStringList& linha, int coluna)
{
    // value() gives an empty text for a column past the row's end, so short rows read as blank
    // cells.
    return linha.value(coluna);
}

// A CPF or CNPJ without a digit is the empty mask: no document.
QString Documento(const QString& texto)
{
    // One digit anywhere keeps the whole text, mask characters included.
    for (const QChar c : texto)
        if (c.isDigit())
            return texto;
    return {};
}

QString Rg(const QString& rg, const QString& orgao)
{
    // The blank is always inserted; when RG and issuer are both empty, the single blank fails
    // AcrescentaLinhaTexto's trimmed test and no line is added.
    return rg + u' ' + orgao;
}

QString RotuloDocumento(const QString& tipo)
{
    if (tipo == QLatin1String("0"))
        return QStringLiteral("Matrícula: ");
    if (tipo == QLatin1String("1"))
        return QStringLiteral("Transcrição: ");
    if (tipo == QLatin1String("2"))
        return QStringLiteral("Posse: ");
    // Any other kind gives no label, so the document number is added bare.
    return {};
}

QString AcrescentaPessoa(QString t, const QString& cpf, const QString& rg, const QString& orgao, bool documentos)
{
    if (!documentos)
        return t;
    t = AcrescentaLinhaTexto(t, QStringLiteral("CPF: "), Documento(cpf));
    return AcrescentaLinhaTexto(t, QStringLiteral("RG: "), Rg(rg, orgao));
}

QString AcrescentaDonoRotulo(QString t, const tNomePropConfront& d, bool documentos)
{
    // Here the spouse is added only for a married person, unlike AcrescentaDono; an unknown kind
    // adds nothing.
    if (d.TipoPessoa == kTipoFisica) {
        t = AcrescentaLinhaTexto(t, {}, d.Nome);
        t = AcrescentaPessoa(t, d.Cpf, d.Rg, d.OrgaoEmissor, documentos);
        if (d.EstadoCivil == kCasado) {
            t = AcrescentaLinhaTexto(t, {}, d.Conjuge);
            t = AcrescentaPessoa(t, d.ConjugeCpf, d.ConjugeRg, d.ConjugeOrgaoEmissor, documentos);
        }
    } else if (d.TipoPessoa == kTipoJuridica) {
        t = AcrescentaLinhaTexto(t, {}, d.Nome);
        if (documentos)
            t = AcrescentaLinhaTexto(t, QStringLiteral("CNPJ: "), Documento(d.Cnpj));
        t = AcrescentaLinhaTexto(t, QStringLiteral("Representante: "), d.Representante);
        t = AcrescentaPessoa(t, d.RepresentanteCpf, d.RepresentanteRg, d.RepresentanteOrgaoEmissor, documentos);
    } else if (d.TipoPessoa == kTipoEspolio) {
        // The estate's name line carries the "Espólio de " prefix as its label.
        t = AcrescentaLinhaTexto(t, kEspolio, d.Nome);
        t = AcrescentaPessoa(t, d.Cpf, d.Rg, d.OrgaoEmissor, documentos);
        t = AcrescentaLinhaTexto(t, QStringLiteral("Inventariante: "), d.Representante);
        t = AcrescentaPessoa(t, d.RepresentanteCpf, d.RepresentanteRg, d.RepresentanteOrgaoEmissor, documentos);
    }
    return t;
}

} // namespace

QString JuntaNomesEstilo(const QStringList& nomes, int estilo)
{
    const qsizetype n = nomes.size();
    if (n == 0)
        return {};
    // Any style other than 1 falls through to naming everyone.
    if (estilo == kDescrevePrimeiroEOutros) {
        if (n == 1)
            return nomes.first();
        // Only the first name is kept: two names give "A e outro", three or more give "A e
        // outros".
        return nomes.first() + (n == 2 ? QStringLiteral(" e outro") : QStringLiteral(" e outros"));
    }
    if (n == 1)
        return nomes.first();
    // first(n - 1) takes every name but the last: {A, B, C} gives "A, B" + " e " + "C".
    return nomes.first(n - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + nomes.last();
}

QStringList ListaProprietariosConfrontante(const tNomePropConfronts& donos)
{
    QStringList nomes;
    for (const tNomePropConfront& d : donos)
        AcrescentaDono(nomes, d.TipoPessoa, d.Nome, d.Conjuge);
    return nomes;
}

QString NomesProprietariosConfrontante(const tNomePropConfrontantes& donos, const QString& linha)
{
    bool ok = false;
    // The row text is trimmed and must be a whole integer; row r maps to element r - 1.
    const int r = linha.trimmed().toInt(&ok);
    if (!ok || r < 1 || r > donos.size())
        return {};
    // The join uses ", " only, without the " e " of the styles.
    return ListaProprietariosConfrontante(donos.at(r - 1).Proprietarios).join(QStringLiteral(", "));
}

QString TextoProprietariosConfrontante(const tNomePropConfrontantes& donos, int indice, int estilo)
{
    if (indice < 0 || indice >= donos.size())
        return {};
    return JuntaNomesEstilo(ListaProprietariosConfrontante(donos.at(indice).Proprietarios), estilo);
}

QString TextoProprietariosImovel(const GradeTexto& proprietarios, int estilo, bool excluiConjuges)
{
    QStringList nomes;
    // Row 0 is not read; with excluiConjuges set, the spouse is passed as empty so AcrescentaDono
    // skips it.
    for (int r = 1; r < proprietarios.linhas(); ++r)
        AcrescentaDono(nomes, proprietarios.texto(r, kColunaTipo), proprietarios.texto(r, kColunaNome),
            excluiConjuges ? QString() : proprietarios.texto(r, kColunaConjuge));
    return JuntaNomesEstilo(nomes, estilo);
}

QStringList LinhasProprietariosPlanta(const GradeTexto& proprietarios, int estilo, bool excluiConjuges)
{
    QStringList linhas(kLinhasPlanta);
    linhas[0] = TextoProprietariosImovel(proprietarios, estilo, excluiConjuges);
    for (int k = 0; k < kLinhasPlanta; ++k) {
        QString& linha = linhas[k];
        if (linha.size() <= kLarguraLinhaPlanta)
            continue;
        if (k + 1 == kLinhasPlanta) {
            // The last line keeps at most 44 characters plus "...", broken at its last blank
            // within them unless that blank is at index 0.
            const int cabe = kLarguraLinhaPlanta - int(kReticencias.size());
            const qsizetype branco = linha.lastIndexOf(u' ', cabe - 1);
            linha = (branco > 0 ? linha.left(branco) : linha.left(cabe)).trimmed() + kReticencias;
            break;
        }
        // After the last blank among the first 47 characters; a longer word is cut at 47.
        qsizetype p = linha.lastIndexOf(u' ', kLarguraLinhaPlanta - 1) + 1;
        // No blank within reach: the line is cut hard at 47, splitting the word.
        if (p == 0)
            p = kLarguraLinhaPlanta;
        // Example: a 60-character line with its last reachable blank at index 40 keeps 41
        // characters, blank included, and passes 19 on.
        linhas[k + 1] = linha.mid(p);
        linha.truncate(p);
    }
    return linhas;
}

QString AcrescentaLinhaTexto(const QString& texto, const QString& rotulo, const QString& valor)
{
    if (valor.trimmed().isEmpty())
        return texto;
    // The break goes before the new line, so an empty starting text yields a result that begins
    // with CR LF.
    return texto + QStringLiteral("\r\n") + rotulo + valor;
}

QString TextoConfrontantePlanta(const QStringList& linha, const tNomePropConfronts& donos, bool incluiDocumentos)
{
    // The property name opens the label without a break; each later part is skipped when blank.
    QString t = Celula(linha, kColunaImovel);
    t = AcrescentaLinhaTexto(t, QStringLiteral("Código Tarvo: "), Celula(linha, kColunaSncr));
    t = AcrescentaLinhaTexto(t, RotuloDocumento(Celula(linha, kColunaTipoDocumento)), Celula(linha, kColunaDocumento));
    t = AcrescentaLinhaTexto(t, QStringLiteral("Cartório: "), Celula(linha, kColunaCartorio));
    // Owners follow in the order of donos, and the notes close the label.
    for (const tNomePropConfront& d : donos)
        t = AcrescentaDonoRotulo(t, d, incluiDocumentos);
    return AcrescentaLinhaTexto(t, {}, Celula(linha, kColunaObservacoes));
}

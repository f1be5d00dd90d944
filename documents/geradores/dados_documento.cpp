/*
 * Shared helpers that turn project data into the texts the document generators write. Number texts
 * pass through Numero, which leaves anything that is not a number as typed. The owner builders map
 * each data row of the property's owners grid, or each owner record of a neighbour, to an
 * EntradaProprietario by its kind code, naming the representative for companies and estates.
 * Accessors read project values by control marker and fetch the owners and neighbours grids.
 * CondicoesDoProjeto works out the neighbour coverage label before asking which document
 * prerequisites fail.
 */
#include "documents/geradores/dados_documento.h"

#include "common/erros.h"
#include "common/formatacao.h"
#include "common/texto.h"
#include "geodesy/texto_angulo.h"
#include "projeto/campos_projeto.h"
#include "projeto/confrontantes.h"
#include "projeto/mescla_projeto.h"
#include "registros/mascaras.h"
#include "registros/pessoas.h"

namespace
{

QString Numero(QChar separador, const QString& texto, int casas)
{
    const QString t = texto.trimmed();
    // A blank text stays empty rather than becoming zero.
    if (t.isEmpty())
        return {};
    // A text that does not parse as a number is returned trimmed, so typed notes survive
    // unformatted.
    if (!LeReal(t))
        return t;
    try {
        return FormataNumero(separador, t, casas);
    } catch (const Erro&) {
        return t;
    }
}

// Indexed by month − 1.
const char* const kMeses[12] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
    "Setembro", "Outubro", "Novembro", "Dezembro"};

// A person's RG and issuing body joined by a blank, as they stand.
QString Rg(const QString& rg, const QString& orgao)
{
    return rg + u' ' + orgao;
}

// The same for a spouse, empty when both are.
QString RgConjuge(const QString& rg, const QString& orgao)
{
    const QString r = Rg(rg, orgao);
    // Only when both parts are empty is the result exactly one blank, which becomes empty. An RG
    // "123" with no issuing body gives "123 ", which is kept.
    return r == u' ' ? QString() : r;
}

} // namespace

QString ValorProjeto(const ModeloProjeto& projeto, const char* controle)
{
    const int marca = MarcaDoControle(QString::fromUtf8(controle));
    // A control with no marker (a negative result) gives an empty value instead of reading the
    // project.
    return marca < 0 ? QString() : projeto.valor(marca);
}

QString NumeroBrasileiro(const QString& texto, int casas)
{
    return Numero(u',', texto, casas);
}

QString NumeroPonto(const QString& texto, int casas)
{
    return Numero(u'.', texto, casas);
}

QString TextoMascarado(const QString& texto, const char* mascara)
{
    // Only a blank text is replaced by the bare mask; a filled text is returned untrimmed.
    return texto.trimmed().isEmpty() ? MascaraVazia(QString::fromLatin1(mascara)) : texto;
}

QString SncrImovel(const ModeloProjeto& projeto)
{
    return TextoMascarado(ValorProjeto(projeto, "edDados_Imovel_SNCR"), kMascaraSncr);
}

QString TextoAzimute(const QString& azimuteCompactado)
{
    if (azimuteCompactado.trimmed().isEmpty())
        return {};
    QString t;
    try {
        t = GmsParaTextoSimples(azimuteCompactado, 1, 8, 0).trimmed();
    } catch (const Erro&) {
        return {};
    }
    if (t.startsWith(QStringLiteral("360°")))
        t = QStringLiteral("0°") + t.mid(4);
    return t;
}

QString JuntaPalavras(std::initializer_list<QString> palavras)
{
    QString r;
    for (const QString& p : palavras) {
        // Each word is trimmed before joining, so "  a " and "b" give "a b", and blank words leave
        // no double blanks.
        const QString t = p.trimmed();
        if (t.isEmpty())
            continue;
        if (!r.isEmpty())
            r += u' ';
        r += t;
    }
    return r;
}

DataDocumento DataDoDocumento(const QDate& hoje)
{
    DataDocumento d;
    d.data = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    // The fixed "dd/MM/yyyy" layout puts the day in characters 0–1 and the year in characters 6–9.
    d.dia = d.data.mid(0, 2);
    // The clamp keeps the index inside the table; an invalid QDate reports month 0, which is
    // clamped to 1 and gives "Janeiro".
    d.mes = QString::fromUtf8(kMeses[std::clamp(hoje.month(), 1, 12) - 1]);
    d.ano = d.data.mid(6, 4);
    return d;
}

QList<EntradaProprietario> EntradasProprietariosImovel(const GradeTexto& g)
{
    QList<EntradaProprietario> r;
    // The loop starts at row 1, so row 0 is never read.
    for (int l = 1; l < g.linhas(); ++l) {
        EntradaProprietario e;
        const QString tipo = g.texto(l, ColunaPessoa::Tipo).trimmed();
        if (tipo == u'0') {
            e.titulo = QStringLiteral("Proprietário");
            e.nome = g.texto(l, ColunaPessoa::Nome);
            e.cpf = g.texto(l, ColunaPessoa::Cpf);
            e.rg = Rg(g.texto(l, ColunaPessoa::Rg), g.texto(l, ColunaPessoa::OrgaoEmissor));
            // Spouse details are read only when the marital-status column is "1"; otherwise they
            // stay empty.
            e.temConjuge = g.texto(l, ColunaPessoa::EstadoCivil).trimmed() == u'1';
            if (e.temConjuge) {
                e.conjuge = g.texto(l, ColunaPessoa::Conjuge);
                e.conjugeCpf = g.texto(l, ColunaPessoa::CpfConjuge);
                e.conjugeRg
                    = RgConjuge(g.texto(l, ColunaPessoa::RgConjuge), g.texto(l, ColunaPessoa::OrgaoEmissorConjuge));
            }
        } else if (tipo == u'1' || tipo == u'2') {
            e.titulo = QStringLiteral("Representante Legal");
            e.nome = g.texto(l, ColunaPessoa::Representante);
            e.cpf = g.texto(l, ColunaPessoa::CpfRepresentante);
            e.rg = Rg(g.texto(l, ColunaPessoa::RgRepresentante), g.texto(l, ColunaPessoa::OrgaoEmissorRepresentante));
            if (tipo == u'1') {
                e.empresa = g.texto(l, ColunaPessoa::Nome);
                e.cnpj = g.texto(l, ColunaPessoa::Cnpj);
            } else {
                e.espolio = g.texto(l, ColunaPessoa::Nome);
            }
        }
        if (!e.titulo.isEmpty())
            e.nomeProprio = g.texto(l, ColunaPessoa::Nome);
        // An entry of an unknown kind is still appended empty, so entry k always belongs to grid
        // row k + 1.
        r.append(e);
    }
    return r;
}

QList<EntradaProprietario> EntradasProprietariosConfrontante(
    const tNomePropConfronts& donos, const QString& tituloPessoa)
{
    QList<EntradaProprietario> r;
    for (const tNomePropConfront& d : donos) {
        EntradaProprietario e;
        const QString tipo = d.TipoPessoa.trimmed();
        if (tipo == u'0') {
            // Only a person gets the caller's title; companies and estates are always named
            // through their representative.
            e.titulo = tituloPessoa;
            e.nome = d.Nome;
            e.cpf = d.Cpf;
            e.rg = Rg(d.Rg, d.OrgaoEmissor);
            e.temConjuge = d.EstadoCivil.trimmed() == u'1';
            if (e.temConjuge) {
                e.conjuge = d.Conjuge;
                e.conjugeCpf = d.ConjugeCpf;
                e.conjugeRg = RgConjuge(d.ConjugeRg, d.ConjugeOrgaoEmissor);
            }
        } else if (tipo == u'1' || tipo == u'2') {
            e.titulo = QStringLiteral("Representante Legal");
            e.nome = d.Representante;
            e.cpf = d.RepresentanteCpf;
            e.rg = Rg(d.RepresentanteRg, d.RepresentanteOrgaoEmissor);
            if (tipo == u'1') {
                e.empresa = d.Nome;
                e.cnpj = d.Cnpj;
            } else {
                e.espolio = d.Nome;
            }
        }
        if (!e.titulo.isEmpty())
            e.nomeProprio = d.Nome;
        r.append(e);
    }
    return r;
}

const GradeTexto& ProprietariosDoProjeto(const ModeloProjeto& projeto)
{
    return GradeProprietariosDoModelo(projeto);
}

const GradeTexto& ConfrontantesDoProjeto(const ModeloProjeto& projeto)
{
    return projeto.grade(kSecaoConfrontantes);
}

tNomePropConfronts DonosConfrontante(const ModeloProjeto& projeto, int linha)
{
    // `linha` is 1-based: 0, negative numbers or a row past the end give an empty list.
    if (linha < 1 || linha > projeto.ProprietariosConfrontantes.size())
        return {};
    return projeto.ProprietariosConfrontantes.at(linha - 1).Proprietarios;
}

QList<FalhaCondicaoDocumento> CondicoesDoProjeto(const ModeloProjeto& projeto, bool confrontacao, bool areas)
{
    QString rotulo;
    // The coverage label is computed only when confrontation is checked and the project has areas;
    // otherwise it stays empty.
    if (confrontacao && !projeto.Areas.isEmpty()) {
        // The first area is the one checked against the neighbours and the area register.
        tArea perimetro = projeto.Areas.front();
        rotulo = RotuloDaCobertura(AnalisaCoberturaConfrontantes(
                                       ConfrontantesDoProjeto(projeto), perimetro, GradeCadastroAreaDoModelo(projeto)))
                     .texto;
    }
    return CondicoesDocumento(confrontacao, areas, rotulo, projeto.Areas.size());
}

QString MeridianoCentral(const ModeloProjeto& projeto)
{
    // The central meridian is read by its marker directly, not through a control name.
    return projeto.valor(kMarcaMeridianoCentral);
}

QString DatumProjeto(const ModeloProjeto& projeto)
{
    return ValorProjeto(projeto, "cbDatum");
}

QString HectaresTexto(QChar separador, const QString& metrosQuadrados, int casas)
{
    const auto m2 = LeReal(metrosQuadrados.trimmed());
    // A text that does not parse gives empty here, unlike Numero, which would return it as typed.
    if (!m2)
        return {};
    // The m² value is divided before formatting, so "25000" becomes 2.5 hectares.
    return Numero(separador, TextoGeral(*m2 / 10000.0), casas);
}

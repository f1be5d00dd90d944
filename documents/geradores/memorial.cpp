/*
 * Builds the generator for the descriptive memorial of one area. GeraMemorial checks the
 * prerequisites (project conditions, vertex rows, neighbours and boundary types on every side, the
 * final area, the owner), copies everything the steps read into one shared DadosMemorial, and
 * appends four steps that the engine runs in order: the heading with its owners block, the single
 * markers around the signature block, the first vertex followed by one side block per vertex, and
 * the discounted areas with the support base. The steps hold the data only through the shared
 * pointer, so it lives as long as any step does.
 */
#include "documents/geradores/memorial.h"

#include "documents/geradores/blocos_proprietarios.h"
#include "documents/geradores/dados_documento.h"
#include "documents/geradores/frases_memorial.h"
#include "projeto/marcos_apoio.h"
#include "registros/pessoas.h"

#include "documents/engine/motor_preenchimento.h"

#include "areas/areas_liquidas.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/texto.h"
#include "projeto/campos_projeto.h"
#include "projeto/confrontantes.h"
#include "projeto/mescla_projeto.h"
#include "projeto/textos_documento.h"

#include <memory>

namespace
{

namespace C = ColunaConfrontante;

// The text of a compact cell with its surrounding blanks removed; every cell of a spreadsheet row
// is read through it.
QString Texto(const TextoCompacto& t)
{
    return t.toString().trimmed();
}

// Both an empty id and "-1" mean that a side has no neighbour, in the boundary checks and in the
// side block alike.
bool SemId(const QString& id)
{
    return id.isEmpty() || id == QStringLiteral("-1");
}

// Everything the fill steps read, copied from the project when the generator is built.
struct DadosMemorial {
    tAreas areas;
    int area = 0;
    GradeTexto confrontantes;
    OpcoesDocumentos opcoes;
    // Built from copies of the areas and the register in this struct, and read by every step
    // through `d->frases`.
    std::unique_ptr<FrasesMemorial> frases;
    QString nomeImovel, sncrImovel, proprietarioNome;
    QString rotuloDocumento, textoDocumento;
    QString imovel, sncr; // of the memorial's heading (the neighbour's for an island of another owner)
    // One name per copy of the heading's owners block; its size sets the number of copies.
    QStringList nomesBlocoProprietarios;
    QList<EntradaProprietario> entradas;
    // The result of CalculaAreaFinal: the net area fills the single markers, and the discounts and
    // total area fill the discount text.
    tAreaFinal final;
    GradeTexto marcos;
    std::vector<std::pair<QString, QString>> marcadores; // table 3, in order
};

// Divides in long double before narrowing to double. For example, 25000 m² gives 2.5, which
// NumeroBrasileiro then writes with `casas` decimals.
QString Hectares(long double m2, int casas)
{
    return NumeroBrasileiro(TextoGeral(double(m2 / 10000.0L)), casas);
}

QString Metros(long double m2, int casas)
{
    return NumeroBrasileiro(TextoGeral(double(m2)), casas);
}

// Maps the register's index to the kind of document. Any other value, a blank one included, gives
// empty text, so the side counts as having no document.
QString TipoDocumento(const QString& indice)
{
    const QString t = indice.trimmed();
    if (t == u'0')
        return QStringLiteral("matrícula");
    if (t == u'1')
        return QStringLiteral("transcrição");
    if (t == u'2')
        return QStringLiteral("posse");
    return {};
}

// "A área da X com 1,0000 ha foi descontada da " / "As áreas da X com ..., da Y ... e da Z ...
// foram descontadas da ".
QString TextoAreasDescontadas(const tDescontos& descontos, int casas)
{
    const bool uma = descontos.size() == 1;
    QString t = uma ? QStringLiteral("A área ") : QStringLiteral("As áreas ");
    for (qsizetype k = 0; k < descontos.size(); ++k) {
        // For X, Y and Z, k=1 adds ", " and k=2 adds " e " because k+1 equals the size of 3,
        // giving "As áreas da X com …, da Y com … e da Z com … foram descontadas da ".
        if (k > 0)
            t += k + 1 == descontos.size() ? QStringLiteral(" e ") : QStringLiteral(", ");
        t += QStringLiteral("da ") + descontos[k].Nome + QStringLiteral(" com ")
            + HectaresTexto(u',', descontos[k].Area, casas) + QStringLiteral(" ha");
    }
    return t + (uma ? QStringLiteral(" foi descontada da ") : QStringLiteral(" foram descontadas da "));
}

// The row of the neighbours register that registers an island of another owner.
int LinhaDaIlha(const GradeTexto& confrontantes, const tArea& area)
{
    // The register's island column holds "Tipo Nome" of the island. Row 0 is the heading, so the
    // search starts at row 1, and -1 means that no row registers it.
    const QString chave = area.Tipo + u' ' + area.Nome;
    for (int r = 1; r < confrontantes.linhas(); ++r)
        if (confrontantes.texto(r, C::Ilha) == chave)
            return r;
    return -1;
}

// One copy of the side block for row i.
std::vector<std::pair<QString, QString>> MarcadoresLado(const DadosMemorial& d, int i)
{
    const FrasesMemorial& f = *d.frases;
    const tLinhaPlanilha& l = d.areas.at(d.area).Linhas.at(i);
    const int n = f.linhas();
    const int proxima = f.proxima(i);
    const tLinhaPlanilha& lp = d.areas.at(d.area).Linhas.at(proxima);
    const int utm = d.opcoes.utmMemo;

    // The phrases are taken for the side's start row `i` and for the following vertex `proxima`.
    // Each carries `muda`, which decides below whether its text is kept.
    FrasesMemorial::Frase situacaoVante = f.CombinaSituacao(proxima);
    FrasesMemorial::Frase continuacao = f.TextoContinuacao(i);
    const FrasesMemorial::AzimuteDistancia ad = f.TextoAzimuteDistancia(i);

    // A lead-in blank for the azimuth and distance text, kept when the neighbour changes at this
    // side and this is not the first of the sequence.
    QString textoAzDist = ad.muda && ad.sequencia != 1 ? QStringLiteral(" ") : QString();
    QString codigo, imovel, nome, tipoDocumento, numeroDocumento;
    // Neighbour data is only filled where the neighbour changes. On other sides every neighbour
    // value stays empty, so their spans drop.
    if (ad.muda) {
        const QString idTexto = Texto(l.IdConfrontante);
        const int id = idTexto.toInt();
        // Ids from kIdImovel up stand for the project's own property. When `id - kIdPrimeiraArea`
        // is the index of an area marked public ("1"), its code, property and owner are cleared.
        if (id >= kIdImovel) {
            codigo = d.sncrImovel;
            imovel = d.nomeImovel.isEmpty() ? QString() : ArtigoDenominacao(d.nomeImovel) + u' ' + d.nomeImovel;
            nome = d.proprietarioNome;
            const int b = id - kIdPrimeiraArea;
            if (b >= 0 && b < d.areas.size() && d.areas.at(b).Publica.trimmed() == u'1')
                codigo = imovel = nome = QString();
        } else if (!SemId(idTexto)) {
            // An id that names no row of the register (never its heading) has no register data.
            const bool existe = id >= 1 && id < d.confrontantes.linhas();
            const auto registro
                = [&](int coluna) { return existe ? d.confrontantes.texto(id, coluna).trimmed() : QString(); };
            const QString denominacao = registro(C::Denominacao);
            codigo = Texto(l.CodigoSncr);
            imovel = denominacao.isEmpty() ? QString() : ArtigoDenominacao(denominacao) + u' ' + denominacao;
            nome = Texto(l.Confrontante);
            tipoDocumento = TipoDocumento(registro(C::TipoDocumento));
            numeroDocumento = registro(C::Matriculas);
            // A register row marked as not bordering clears all five neighbour values, so the side
            // reads as having no neighbour.
            if (registro(C::NaoConfronta) == kNaoConfronta)
                codigo = imovel = nome = tipoDocumento = numeroDocumento = QString();
        }
    }
    // The continuation text is kept only when the neighbour or the boundary changes here.
    // Likewise, the following vertex's situation is kept only when it changes or the neighbour
    // changes at that vertex.
    if (!ad.muda && !continuacao.muda)
        continuacao.texto.clear();
    if (!situacaoVante.muda && !f.MudaConfrontante(proxima))
        situacaoVante.texto.clear();
    // A side that goes on with a new boundary under the same neighbour introduces its azimuth and
    // distance again, the last side of the neighbour's run and a one-neighbour ring included.
    if (!continuacao.texto.isEmpty() && !ad.muda)
        textoAzDist = QStringLiteral(" ");
    QString azimute, distancia;
    // With no combined azimuth-and-distance phrase, the separate azimuth and distance values are
    // filled and the lead-in blank is dropped.
    if (ad.texto.isEmpty()) {
        textoAzDist.clear();
        azimute = f.Azimute(i);
        distancia = f.Distancia(i);
    }
    // `texto_inicio` keeps its span whenever the side opens a new sentence: on the first row, on a
    // change of neighbour, or when there is a continuation or neighbour text.
    const bool inicio = !continuacao.texto.isEmpty() || !imovel.isEmpty() || !nome.isEmpty() || ad.muda || i == 0;
    const bool temConfrontante
        = !nome.isEmpty() || !tipoDocumento.isEmpty() || !numeroDocumento.isEmpty() || !imovel.isEmpty();
    // On the last row the following vertex's coordinates and situation are left empty, so their
    // spans drop; its name is still filled.
    const bool ultima = i == n - 1;
    const QString espaco = QStringLiteral(" ");
    return {
        {QStringLiteral("tem_confrontante"), temConfrontante ? espaco : QString()},
        {QStringLiteral("confrontante_nome"), nome},
        {QStringLiteral("confrontante_documento"), tipoDocumento},
        {QStringLiteral("confrontante_matricula"), numeroDocumento},
        {QStringLiteral("confrontante_imovel"), imovel},
        {QStringLiteral("texto_inicio"), inicio ? espaco : QString()},
        {QStringLiteral("divisa_confrontante"), continuacao.texto},
        {QStringLiteral("codtarvo_confrontante"), codigo},
        {QStringLiteral("textoazdist"), textoAzDist},
        {QStringLiteral("azdist"), ad.texto},
        {QStringLiteral("azimute"), azimute},
        {QStringLiteral("distancia"), distancia},
        {QStringLiteral("vante"), Texto(lp.Vertice)},
        {QStringLiteral("norte_utm_vante"), ultima ? QString() : NumeroBrasileiro(lp.Norte.toString(), utm)},
        {QStringLiteral("este_utm_vante"), ultima ? QString() : NumeroBrasileiro(lp.Este.toString(), utm)},
        {QStringLiteral("situacao_vante"), ultima ? QString() : situacaoVante.texto},
    };
}

// A value marker "{$nome}" of the document and its span form.
void Preenche(MotorPreenchimento& m, const QString& marcador, const QString& valor)
{
    // `mid(2, size-3)` strips the leading "[$" or "{$" and the closing bracket. For example,
    // "[$tem_dados_base]" (17 characters) becomes "tem_dados_base". A span form is kept exactly
    // when `valor` is not empty.
    if (marcador.startsWith(u'['))
        PreencheCondicao(m, m.documento(), marcador.mid(2, marcador.size() - 3), !valor.isEmpty());
    else
        PreencheValor(m, m.documento(), marcador.mid(2, marcador.size() - 3), valor);
}

} // namespace

// The project's own conditions come first. The area's boundaries are only checked when those pass
// and `area` is a valid index; otherwise only the project's failures are returned.
QList<FalhaCondicaoDocumento> CondicoesDescricaoArea(const ModeloProjeto& projeto, int area)
{
    QList<FalhaCondicaoDocumento> falhas = CondicoesDoProjeto(projeto, true, true);
    if (falhas.isEmpty() && area >= 0 && area < projeto.Areas.size())
        falhas = VerificaDivisasConfrontantes(projeto.Areas.at(area));
    return falhas;
}

QList<FalhaCondicaoDocumento> VerificaDivisasConfrontantes(const tArea& area)
{
    bool algumId = false, algumTipo = false, faltaId = false, faltaTipo = false;
    for (const tLinhaPlanilha& l : area.Linhas) {
        const bool id = !SemId(Texto(l.IdConfrontante));
        const bool tipo = !Texto(l.TipoDivisa).isEmpty();
        algumId |= id;
        algumTipo |= tipo;
        faltaId |= !id;
        faltaTipo |= !tipo;
    }
    // When no side has any neighbour id, or no side has any boundary type, this single failure
    // replaces the per-side ones. Otherwise up to two failures follow, one for a missing id and
    // one for a missing type.
    if (!algumId || !algumTipo)
        return {{QStringLiteral("Divisas e confrontantes não encontrados !!!"),
            QStringLiteral("Nenhum nome de confrontante ou tipo divisa foi encontrado na planilha. Clique em Localizar "
                           "Divisas e tente novamente.")}};
    QList<FalhaCondicaoDocumento> r;
    const QString titulo = QStringLiteral("Confrontantes não encontrados !!!");
    if (faltaId)
        r.append({titulo,
            QStringLiteral(
                "Existem lados onde o Confrontante não foi encontrado na planilha. Verifique e tente novamente.")});
    if (faltaTipo)
        r.append({titulo,
            QStringLiteral(
                "Existem lados onde o Tipo de Divisa não foi encontrado na planilha. Verifique e tente novamente.")});
    return r;
}

// The output is "MEMORIAL_DESCRITIVO" plus the area's suffix, as a .docx file in the memorials
// folder.
QString ArquivoMemorialDescritivo(const tAreas& areas, int area, const OpcoesDocumentos& opcoes)
{
    return ArquivoDaArea(
        opcoes.pastas.memoriais, QStringLiteral("MEMORIAL_DESCRITIVO"), areas, area, QStringLiteral(".docx"));
}

namespace
{

// The property, its code, owners and document: those of the island's neighbour for an island of
// another owner, the project's otherwise. Returns why it cannot, or an empty text.
QString ProprietariosDoMemorial(const ModeloProjeto& projeto, DadosMemorial& d)
{
    // An island is treated as another owner's only when both its island and other-owner flags are
    // "1".
    const tArea& a = d.areas.at(d.area);
    if (a.Ilha.trimmed() == u'1' && a.OutroProprietario.trimmed() == u'1') {
        const int r = LinhaDaIlha(d.confrontantes, a);
        // This message becomes an impediment in GeraMemorial, so nothing is filled.
        if (r < 0)
            return QStringLiteral("Não identificado o proprietário da ") + a.Tipo + u' ' + a.Nome
                + QStringLiteral(". Cancelando Geração do Memorial Descritivo.");
        d.imovel = d.confrontantes.texto(r, C::Denominacao);
        d.sncr = d.confrontantes.texto(r, C::Sncr);
        const tNomePropConfronts donos = DonosConfrontante(projeto, r);
        for (const tNomePropConfront& p : donos)
            d.nomesBlocoProprietarios << p.Nome;
        d.entradas = EntradasProprietariosConfrontante(donos);
        ::DocumentoConfrontante(d.confrontantes, r, d.rotuloDocumento, d.textoDocumento);
    } else {
        d.imovel = d.nomeImovel;
        d.sncr = d.sncrImovel;
        // Owner rows start at 1, past the heading row, and each becomes a heading name and a
        // signature entry.
        const GradeTexto& donos = ProprietariosDoProjeto(projeto);
        for (int l = 1; l < donos.linhas(); ++l)
            d.nomesBlocoProprietarios << donos.texto(l, ColunaPessoa::Nome);
        d.entradas = EntradasProprietariosImovel(donos);
        TextoDocumentacao(d.areas, d.area, d.rotuloDocumento, d.textoDocumento);
    }
    return QString();
}

// The single markers in filling order, the professional's next occurrences last.
void MarcadoresUnicos(const ModeloProjeto& projeto, DadosMemorial& d)
{
    // Must run after ProprietariosDoMemorial, because the document label and number come from it.
    const tArea& a = d.areas.at(d.area);
    const OpcoesDocumentos& opcoes = d.opcoes;
    const int area = d.area;
    const DataDocumento data = DataDoDocumento(opcoes.hoje);
    const auto v = [&](const char* controle) { return ValorProjeto(projeto, controle); };
    // Area 0 is named as the general perimeter; any other area is named by its type and name.
    const QString nomeArea = area == 0 ? PerimetroGeral : a.Tipo + u' ' + a.Nome;
    // Each entry is one fill call, which is why repeated names appear more than once. The last
    // four entries must stay last, because PreencheUnicos fills them only after the signature
    // block.
    d.marcadores = {
        {QStringLiteral("{$comarca}"), v("edDados_Imovel_Comarca")},
        {QStringLiteral("{$circunscrição}"), v("edDados_Imovel_Circunscricao")},
        {QStringLiteral("{$municipio}"), v("edDados_Imovel_Municipio")},
        {QStringLiteral("{$estado}"), v("edDados_Imovel_UF")},
        {QStringLiteral("{$estado}"), v("edDados_Imovel_UF")},
        {QStringLiteral("{$documento}"), d.rotuloDocumento},
        {QStringLiteral("{$documento_numero}"), d.textoDocumento},
        {QStringLiteral("{$perimetro}"), NumeroBrasileiro(a.Perimetro, opcoes.frases.casasDistancia)},
        {QStringLiteral("{$areaha}"), Hectares(d.final.AreaLiquida, opcoes.areahaMemo)},
        {QStringLiteral("{$aream2}"), Metros(d.final.AreaLiquida, opcoes.aream2Memo)},
        {QStringLiteral("{$meridiano_central}"), MeridianoCentral(projeto).left(3)},
        {QStringLiteral("{$profissional_profissao}"), v("edDados_Profissional_Profissao")},
        {QStringLiteral("{$profissional_nome}"), v("edDados_Profissional_Nome")},
        {QStringLiteral("{$profissional_crea}"), v("edDados_Profissional_Crea")},
        {QStringLiteral("{$processo_art}"), v("edDados_Processo_ART")},
        {QStringLiteral("{$profissional_cod_tarvo}"), v("edDados_Profissional_CodigoCredenciado")},
        {QStringLiteral("{$profissional_cod_tarvo}"), v("edDados_Profissional_CodigoCredenciado")},
        {QStringLiteral("{$processo_art}"), v("edDados_Processo_ART")},
        {QStringLiteral("{$regional_tarvo}"), v("edDados_Processo_Regional")},
        {QStringLiteral("{$regional_tarvo}"), v("edDados_Processo_Regional")},
        {QStringLiteral("{$nome_area}"), nomeArea},
        {QStringLiteral("{$local}"), v("edDados_Profissional_Cidade")},
        {QStringLiteral("{$data}"), data.data},
        {QStringLiteral("{$dia}"), data.dia},
        {QStringLiteral("{$mes}"), data.mes},
        {QStringLiteral("{$ano}"), data.ano},
        // step 9: the professional's next occurrences
        {QStringLiteral("{$profissional_nome}"), v("edDados_Profissional_Nome")},
        {QStringLiteral("{$profissional_crea}"), v("edDados_Profissional_Crea")},
        {QStringLiteral("{$profissional_cod_tarvo}"), v("edDados_Profissional_CodigoCredenciado")},
        {QStringLiteral("{$profissional_profissao}"), v("edDados_Profissional_Profissao")},
    };
}

// Heading: the property, its owners and its code.
void PreencheCabecalho(MotorPreenchimento& m, const std::shared_ptr<DadosMemorial>& d)
{
    // Fills the property before the owners block and again after it, so that both occurrences are
    // filled.
    Preenche(m, QStringLiteral("{$imovel}"), d->imovel);
    const int n = int(d->nomesBlocoProprietarios.size());
    m.RepeteBloco(
        QStringLiteral("{+}"), QStringLiteral("{-}"), n,
        [&m, d, n](int k) {
            // Only the first copy carries the label, singular for one owner and plural otherwise.
            // The marks of kept spans are then cleared from the scratch control before the copy is
            // placed.
            QString props;
            if (k == 0)
                props = n == 1 ? QStringLiteral("Proprietário") : QStringLiteral("Proprietários");
            PreencheValor(m, m.rascunho(), QStringLiteral("props"), props);
            PreencheValor(m, m.rascunho(), QStringLiteral("proprietario"), d->nomesBlocoProprietarios[k]);
            LimpaMarcasMantidas(m.rascunho());
        },
        true);
    // The code is filled twice, once for each of the first two occurrences in the heading.
    Preenche(m, QStringLiteral("{$cod_sncr}"), d->sncr);
    Preenche(m, QStringLiteral("{$cod_sncr}"), d->sncr);
    Preenche(m, QStringLiteral("{$imovel}"), d->imovel);
}

// Single markers, the first two occurrences of those listed twice.
void PreencheUnicos(MotorPreenchimento& m, const std::shared_ptr<DadosMemorial>& d)
{
    // Splits the list at its last four entries, the professional's later occurrences. The list is
    // fixed and always longer than four, so the unsigned subtraction cannot wrap.
    const auto professional = d->marcadores.size() - 4;
    for (std::size_t k = 0; k < professional; ++k)
        Preenche(m, d->marcadores[k].first, d->marcadores[k].second);
    // The gauge counts the sides only.
    m.RepeteBloco(QStringLiteral("{<}"), QStringLiteral("{>}"), int(d->entradas.size()),
        [&m, d](int k) { PreencheAssinatura(m, d->entradas[k], false); });
    for (std::size_t k = professional; k < d->marcadores.size(); ++k)
        Preenche(m, d->marcadores[k].first, d->marcadores[k].second);
}

// The first vertex, then one copy of the side block per vertex.
void PreencheLados(MotorPreenchimento& m, const std::shared_ptr<DadosMemorial>& d)
{
    // `front()` needs at least one row, which ExigeVerticesDaArea has checked before any step is
    // added.
    const tLinhaPlanilha& l0 = d->areas.at(d->area).Linhas.front();
    Preenche(m, QStringLiteral("{$estacao1}"), Texto(l0.Vertice));
    Preenche(m, QStringLiteral("{$utmn1}"), NumeroBrasileiro(l0.Norte.toString(), d->opcoes.utmMemo));
    Preenche(m, QStringLiteral("{$utme1}"), NumeroBrasileiro(l0.Este.toString(), d->opcoes.utmMemo));
    // The first vertex's situation and boundary text come from row 0. After that, each side copy
    // describes the way from row i to the following vertex.
    Preenche(m, QStringLiteral("{$situacao1}"), d->frases->CombinaSituacao(0).texto);
    Preenche(m, QStringLiteral("{$divisa_confrontante1}"), d->frases->TextoContinuacao(0).texto);
    m.RepeteBloco(QStringLiteral("{[}"), QStringLiteral("{]}"), d->frases->linhas(),
        [&m, d](int i) { PreencheCopia(m, MarcadoresLado(*d, i)); });
}

// Discounted sub-areas and the support base.
void PreencheDescontosEBase(MotorPreenchimento& m, const std::shared_ptr<DadosMemorial>& d)
{
    const tDescontos& descontos = d->final.Descontos;
    // Without discounts, both the flag span and the discount text are dropped. With discounts,
    // `nome_area` and `areaha` are filled again at their later occurrences, this time with an
    // article and the total area rather than the net one.
    if (descontos.isEmpty()) {
        Preenche(m, QStringLiteral("[$tem_area_descontada]"), QString());
        Preenche(m, QStringLiteral("{$areas_descontadas}"), QString());
    } else {
        const tArea& a = d->areas.at(d->area);
        Preenche(m, QStringLiteral("[$tem_area_descontada]"), QStringLiteral(" "));
        Preenche(m, QStringLiteral("{$areas_descontadas}"), TextoAreasDescontadas(descontos, d->opcoes.areahaMemo));
        Preenche(m, QStringLiteral("{$nome_area}"),
            d->area == 0 ? QStringLiteral("o ") + PerimetroGeral : QStringLiteral("a ") + a.Tipo + u' ' + a.Nome);
        Preenche(m, QStringLiteral("{$areaha}"), Hectares(d->final.AreaTotal, d->opcoes.areahaMemo));
    }
    // The support base is read from row 1 of the support markers grid. It is only written when the
    // option is set and that row names a base.
    const QString base = d->marcos.texto(1, ColunaMarcoApoio::Nome).trimmed();
    if (d->opcoes.dadosBaseMemorial && !base.isEmpty()) {
        Preenche(m, QStringLiteral("[$tem_dados_base]"), QStringLiteral(" "));
        Preenche(m, QStringLiteral("{$nome_base_apoio}"), base);
        Preenche(m, QStringLiteral("{$norte_utm_base}"),
            NumeroBrasileiro(d->marcos.texto(1, ColunaMarcoApoio::Norte), d->opcoes.utmMemo));
        Preenche(m, QStringLiteral("{$este_utm_base}"),
            NumeroBrasileiro(d->marcos.texto(1, ColunaMarcoApoio::Este), d->opcoes.utmMemo));
    } else {
        Preenche(m, QStringLiteral("[$tem_dados_base]"), QString());
    }
}

} // namespace

// Returns early with impediments and without `arquivo` when the area has no vertex rows, or when
// the conditions fail; the runners then fill nothing.
GeradorDocumento GeraMemorial(const ModeloProjeto& projeto, int area, const OpcoesDocumentos& opcoes)
{
    GeradorDocumento g;
    g.modelo = opcoes.modeloMemorial;
    g.mensagem = QStringLiteral("Gerando memorial descritivo...");
    g.perguntaSobrepor = QStringLiteral("Este arquivo  de memorial ");
    if (!ExigeVerticesDaArea(g, projeto.Areas, area, QStringLiteral("Memorial Descritivo"),
            [&] { return CondicoesDescricaoArea(projeto, area); })) {
        return g;
    }
    g.arquivo = ArquivoMemorialDescritivo(projeto.Areas, area, opcoes);
    // The conditions are checked again here, because ExigeVerticesDaArea only records them when
    // the area fails its vertex check.
    g.impedimentos = CondicoesDescricaoArea(projeto, area);
    if (!g.impedimentos.isEmpty())
        return g;

    // A single shared copy of the data is captured by all four steps, so it outlives this call
    // until the last step is destroyed.
    auto d = std::make_shared<DadosMemorial>();
    d->areas = projeto.Areas;
    d->area = area;
    d->confrontantes = ConfrontantesDoProjeto(projeto);
    d->opcoes = opcoes;
    d->nomeImovel = ValorProjeto(projeto, "edDados_Imovel_Nome").trimmed();
    // as its masked edit shows it
    d->sncrImovel = SncrImovel(projeto);
    d->proprietarioNome = ValorProjeto(projeto, "edDados_Proprietario_Nome");
    d->frases = std::make_unique<FrasesMemorial>(d->areas, area, d->confrontantes, d->nomeImovel, opcoes.frases);
    d->marcos = projeto.grade(kSecaoMarcosApoio);
    const tArea& a = d->areas.at(area);
    // The gauge's range is the number of rows, matching one progress step per side copy, since
    // PreencheCopia advances by default.
    g.passosProgresso = int(a.Linhas.size());

    try {
        // A failure to compute the final area becomes an impediment carrying the message of the
        // raised Erro, instead of propagating.
        d->final = CalculaAreaFinal(d->areas, area);
    } catch (const Erro& e) {
        g.impedimentos.append({QStringLiteral("Memorial Descritivo"), e.mensagem()});
        return g;
    }

    if (const QString falta = ProprietariosDoMemorial(projeto, *d); !falta.isEmpty()) {
        g.impedimentos.append({QStringLiteral("Memorial Descritivo"), falta});
        return g;
    }
    MarcadoresUnicos(projeto, *d);

    // The steps run in the order they are added: heading, single markers, sides, then discounts
    // and base. The later refills of `nome_area`, `areaha`, `imovel` and `cod_sncr` rely on this
    // order.
    g.passo([d](MotorPreenchimento& m) { PreencheCabecalho(m, d); });
    g.passo([d](MotorPreenchimento& m) { PreencheUnicos(m, d); });
    g.passo([d](MotorPreenchimento& m) { PreencheLados(m, d); });
    g.passo([d](MotorPreenchimento& m) { PreencheDescontosEBase(m, d); });
    return g;
}

/*
 * Checks the document generators from project data through to the saved .docx. Each test builds a
 * project with fixture helpers, gets a GeradorDocumento from one of the Gera* functions, usually
 * points it at a tiny template, runs it and compares the text read back line by line. P and Tabela
 * write body XML, Modelo splices that body into the base template and writes a numbered .docx,
 * Gera runs the generator and reloads its output, and Linhas splits the text into paragraphs.
 * Other tests read only the generator's fields: target path, progress step count, overwrite prompt
 * and the ordered blocking conditions in impedimentos.
 */
#include "documents/geradores/declaracoes_limites.h"
#include "documents/geradores/equivalencia_gps.h"
#include "documents/geradores/memorial.h"
#include "documents/geradores/planilha_calculo_area.h"
#include "documents/geradores/requerimento_certificacao.h"

#include "documents/geradores/dados_documento.h"
#include "tests/geradores/projeto_teste.h"
#include "tests/richtext/docx_de_pasta.h"

#include "documents/engine/documento_modelo.h"

#include "common/erros.h"
#include "platform/richtext/controle_texto.h"
#include "platform/system/atributo_revisado.h"
#include "projeto/campos_projeto.h"
#include "projeto/mescla_projeto.h"
#include "registros/pessoas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Builds one paragraph with a single run holding the text. Escaping keeps a literal <, > or & in
// the marker text (as in "<[$tem_dados_base ...]>") from breaking document.xml.
// xml:space="preserve" keeps leading and trailing blanks, which expectations such as " x " or "
// *Proprietário" compare character for character.
QString P(const QString& texto)
{
    return QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">%1</w:t></w:r></w:p>").arg(texto.toHtmlEscaped());
}

// Builds a one-row table with one cell per string, each cell a P paragraph. Read back, every cell
// comes out as its own line, so tests compare slices such as l.mid(1, 4) with the cell values. In
// the tests below, a first cell starting with {$TB}, or a {[} ... {]} pair spread across the
// cells, gives one copy of the row per item.
QString Tabela(const QStringList& linha)
{
    QString s = QStringLiteral("<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>");
    // The grid gets one gridCol per cell so that the grid and the single row agree on the column
    // count. Every width is 2000 twentieths of a point, the dxa unit.
    for (qsizetype k = 0; k < linha.size(); ++k)
        s += QStringLiteral("<w:gridCol w:w=\"2000\"/>");
    s += QStringLiteral("</w:tblGrid><w:tr>");
    for (const QString& c : linha)
        s += QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr>") + P(c)
            + QStringLiteral("</w:tc>");
    return s + QStringLiteral("</w:tr></w:tbl>");
}

// A small template of the given body written into the folder; its path.
QString Modelo(const QTemporaryDir& pasta, const QString& corpo)
{
    // The counter is shared by every call in the process, so each template gets a new file name. A
    // path returned earlier stays valid while later templates are written into the same folder, as
    // where a test keeps its first template after building a second one.
    static int n = 0;
    const QString arquivo = pasta.filePath(QStringLiteral("modelo%1.docx").arg(++n));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    // DocxDePasta calls the lambda for each entry of the base template folder. Only
    // word/document.xml is changed: its literal {CORPO} becomes the UTF-8 body. Styles and every
    // other entry stay exactly as in the base template.
    f.write(DocxDePasta(Fixture(QStringLiteral("documents/modelo_base")), [&](const QString& nome, QByteArray& dados) {
        if (nome == QLatin1String("word/document.xml"))
            dados.replace("{CORPO}", corpo.toUtf8());
    }));
    return arquivo;
}

// The generated document's text, as read back from the saved file.
QString Gera(GeradorDocumento g, const QString& modelo = {})
{
    if (!modelo.isEmpty())
        g.modelo.caminho = modelo;
    ControleTexto tx, tx2;
    ExecutaGerador(g, tx, tx2);
    // The text is read back from g.arquivo with a fresh ControleTexto. What gets compared is
    // therefore what ExecutaGerador left on disk, not the state of the two controls it filled.
    ControleTexto lido;
    lido.load(g.arquivo, FormatoDocumento::Docx, false);
    // text() separates paragraphs and table cells with '\n'; Linhas relies on that layout.
    return lido.text();
}

QStringList Linhas(const QString& texto)
{
    // split keeps empty parts. A body ending in a table or an empty paragraph therefore yields a
    // trailing "" entry, which many expected lists below end with.
    return texto.split(u'\n');
}

} // namespace

TEST(Memorial, TextoDoPerimetroIgualAoDeReferencia)
{
    QTemporaryDir pasta;
    // Area 0 is the property's general perimeter, rendered with the generator's own template and
    // compared against a reference text fixture.
    const GeradorDocumento g = GeraMemorial(ProjetoFazenda(), 0, OpcoesTeste(pasta.path()));
    const QStringList obtido = Linhas(Gera(g));
    // Setting GRAVA_REFERENCIA to a path writes the obtained lines there and copies the .docx
    // beside it with ".docx" appended, so the reference can be refreshed. The comparison below
    // still runs against the fixture. QFile::copy does not overwrite an existing destination.
    if (qEnvironmentVariableIsSet("GRAVA_REFERENCIA")) {
        QFile r(QString::fromUtf8(qgetenv("GRAVA_REFERENCIA")));
        r.open(QIODevice::WriteOnly);
        r.write(obtido.join(u'\n').toUtf8());
        QFile::copy(g.arquivo, QString::fromUtf8(qgetenv("GRAVA_REFERENCIA")) + QStringLiteral(".docx"));
    }
    QFile f(Fixture(QStringLiteral("geradores/memorial_fazenda.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The reference is trimmed before splitting, so trailing blank lines in the fixture never
    // count as expected lines.
    const QStringList esperado = Linhas(QString::fromUtf8(f.readAll()).trimmed());
    // Lines are compared up to the shorter list, and each mismatch reports its 1-based line
    // number. The size check then allows the output to run longer than the reference but never
    // shorter.
    for (qsizetype i = 0; i < std::min(obtido.size(), esperado.size()); ++i)
        EXPECT_EQ(obtido[i], esperado[i]) << "linha " << i + 1;
    EXPECT_GE(obtido.size(), esperado.size());
    // Saved, not reviewed.
    EXPECT_FALSE(DocumentoRevisado(g.arquivo));
}

TEST(Memorial, ArquivosNaArvoreDeEntrega)
{
    // Only paths are computed here and no file is written, so a fixed root "/p" is enough.
    const OpcoesDocumentos o = OpcoesTeste(QStringLiteral("/p"));
    ModeloProjeto p = ProjetoFazenda();
    // Area 0 gets the bare file name; any other area index gets a suffix built from that area's
    // type and name, as the second expectation shows for area 1.
    EXPECT_EQ(
        ArquivoMemorialDescritivo(p.Areas, 0, o), o.pastas.memoriais + QStringLiteral("MEMORIAL_DESCRITIVO.docx"));
    EXPECT_EQ(ArquivoMemorialDescritivo(p.Areas, 1, o),
        o.pastas.memoriais + QStringLiteral("MEMORIAL_DESCRITIVO_Matricula_1.234.docx"));
    // Renaming area 2 to type "Gleba" and name "2" yields the suffix "_Gleba_2". The calculation
    // sheet writes to its own folder, o.pastas.calculoArea, while area 0 again gets the bare name.
    p.Areas[2].Tipo = QStringLiteral("Gleba");
    p.Areas[2].Nome = QStringLiteral("2");
    EXPECT_EQ(ArquivoPlanilhaCalculoArea(p.Areas, 2, o),
        o.pastas.calculoArea + QStringLiteral("PLANILHA_CALCULO_DE_AREA_Gleba_2.docx"));
    EXPECT_EQ(ArquivoPlanilhaCalculoArea(p.Areas, 0, o),
        o.pastas.calculoArea + QStringLiteral("PLANILHA_CALCULO_DE_AREA.docx"));
    GradeTexto& g = p.grade(kSecaoConfrontantes);
    // Row 3 of the neighbours grid, with "3" in column 0 and a name in column 3, names the
    // individual declaration "..._3_<name>.docx", with the blanks of the name kept.
    g.defineTexto(3, 0, QStringLiteral("3"));
    g.defineTexto(3, 3, QStringLiteral("Sítio Bela Vista"));
    EXPECT_EQ(ArquivoDeclaracaoIndividual(p, 3, o),
        QStringLiteral("/p/Fazenda/IMOVEL_Fazenda/1-Arquivos_Literais/1.9-Declaracao_Respeito_Limite/"
                       "DECLARACAO_DE_RESPEITO_DE_LIMITES_3_Sítio Bela Vista.docx"));
    // A separator in a name never makes a folder.
    g.defineTexto(3, 3, QStringLiteral("Sítio ../Bela\\Vista"));
    // The name now holds "../" and a backslash. The test only requires that the result starts with
    // the declarations folder and has no further '/' after it.
    const QString individual = ArquivoDeclaracaoIndividual(p, 3, o);
    EXPECT_TRUE(individual.startsWith(o.pastas.declaracoes));
    EXPECT_FALSE(individual.mid(o.pastas.declaracoes.size()).contains(u'/'));
    // The equivalence report is named from the options alone, with no area or row. It sits in the
    // property folder under the root rather than in a numbered subfolder.
    EXPECT_EQ(ArquivoEquivalenciaPontos(o), QStringLiteral("/p/Fazenda/RELATORIO_DE_EQUIVALENCIA_PONTOS_GPS.docx"));
}

TEST(Memorial, PerguntaDeSobreporEMensagemDeCadaDocumento)
{
    const ModeloProjeto p = ProjetoFazenda();
    const OpcoesDocumentos o = OpcoesTeste(QStringLiteral("/p"));
    // Expected texts are UTF-8 C strings converted with fromUtf8 before comparing, since they hold
    // accented letters. Each prefix is matched exactly, including the memorial's two blanks after
    // "arquivo".
    const struct {
        GeradorDocumento g;
        const char *pergunta, *mensagem, *arquivo;
    } casos[] = {
        {GeraMemorial(p, 0, o), "Este arquivo  de memorial ", "Gerando memorial descritivo...",
            "1.1-Memoriais_Descritivos/MEMORIAL_DESCRITIVO.docx"},
        {GeraPlanilhaCalculoArea(p, 0, o), "Este arquivo de planilha de cálculo de área ",
            "Gerando planilha de cálculo de área...", "1.4-Planilha_Calculo_Area/PLANILHA_CALCULO_DE_AREA.docx"},
        {GeraDeclaracaoLimites(p, o), "Este arquivo de Declaração de Respeito de Limites ",
            "Gerando Declaração de Respeito de Limites...",
            "1.9-Declaracao_Respeito_Limite/DECLARACAO_DE_RESPEITO_DE_LIMITES.docx"},
        {GeraDeclaracoesIndividuais(p, 2, o), "Este arquivo de Declaração de Respeito de Limites ",
            "Gerando Declaração de Respeito de Limites Individual...",
            "1.9-Declaracao_Respeito_Limite/DECLARACAO_DE_RESPEITO_DE_LIMITES_2_Fazenda Santa Rita.docx"},
        {GeraRelatorioEquivalencia(p, o), "Este arquivo de Equivalência ", "Gerando Relatório de Equivalência...",
            "/Fazenda/RELATORIO_DE_EQUIVALENCIA_PONTOS_GPS.docx"},
        {GeraRequerimentoCertificacao(p, o), "Este arquivo de Requerimento para Certificação ",
            "Gerando Requerimento para Certificação...",
            "1.8-Requerimento_Certificacao_Imovel_Rural/REQUERIMENTO_PARA_CERTIFICACAO.docx"},
    };
    // For each generator, checks four things: podeGerar holds on the fixture, the progress message
    // matches, the path ends in the expected subfolder and name, and the overwrite prompt is the
    // prefix, then the full path in quotes, then the fixed question.
    for (const auto& c : casos) {
        EXPECT_TRUE(c.g.podeGerar()) << c.mensagem;
        EXPECT_EQ(c.g.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(c.g.arquivo.endsWith(QString::fromUtf8(c.arquivo))) << c.g.arquivo.toStdString();
        EXPECT_EQ(c.g.textoSobrepor(),
            QString::fromUtf8(c.pergunta) + u'"' + c.g.arquivo + QStringLiteral("\" já existe. Deseja sobrepor?"));
    }
}

TEST(Memorial, ImpedimentosNaOrdem)
{
    ModeloProjeto p = ProjetoFazenda();
    const OpcoesDocumentos o = OpcoesTeste(QStringLiteral("/p"));
    // Introduces two defects in area 1: side 1 points at neighbour id "-1" and side 3 has no
    // boundary type. They come back in that order, the neighbour condition first.
    p.Areas[1].Linhas[1].IdConfrontante = QStringLiteral("-1");
    p.Areas[1].Linhas[3].TipoDivisa = QString();
    const auto falhas = GeraMemorial(p, 1, o).impedimentos;
    ASSERT_EQ(falhas.size(), 2);
    EXPECT_EQ(falhas[0].texto,
        QStringLiteral(
            "Existem lados onde o Confrontante não foi encontrado na planilha. Verifique e tente novamente."));
    EXPECT_EQ(falhas[1].texto,
        QStringLiteral("Existem lados onde o Tipo de Divisa não foi encontrado na planilha. "
                       "Verifique e tente novamente."));
    EXPECT_EQ(falhas[1].titulo, QStringLiteral("Confrontantes não encontrados !!!"));
    // With every side's neighbour id cleared, both defects are reported as a single condition
    // under a combined title instead of two.
    for (tLinhaPlanilha& l : p.Areas[1].Linhas)
        l.IdConfrontante = QString();
    ASSERT_EQ(GeraMemorial(p, 1, o).impedimentos.size(), 1);
    EXPECT_EQ(
        GeraMemorial(p, 1, o).impedimentos[0].titulo, QStringLiteral("Divisas e confrontantes não encontrados !!!"));
    // The whole property first: an incomplete confrontation and the general perimeter alone.
    p.grade(kSecaoConfrontantes).defineTexto(3, 2, QStringLiteral("P-0004"));
    p.Areas = {p.Areas[0]};
    const auto condicoes = GeraMemorial(p, 0, o).impedimentos;
    ASSERT_EQ(condicoes.size(), 2);
    EXPECT_EQ(condicoes[0].titulo, QStringLiteral("Erro na confrontação !!!"));
    EXPECT_EQ(condicoes[1].titulo, QStringLiteral("Erro no cadastro de Áreas !!!"));
    // An area without vertices: the property's prerequisites are told first (a new project), then
    // each command's own check, the "no vertices" line only where no check speaks of it.
    ModeloProjeto vazio;
    // A default-constructed ModeloProjeto stands for a new project. comAreaVazia appends an area
    // with no sides, and vazia is its index, the last one.
    ModeloProjeto comAreaVazia = ProjetoFazenda();
    comAreaVazia.Areas.append(AreaTeste(QStringLiteral("Matrícula"), QStringLiteral("9.999"), {}));
    const int vazia = int(comAreaVazia.Areas.size()) - 1;
    const struct {
        GeradorDocumento g;
        QStringList titulos;
    } semVertices[] = {
        {GeraMemorial(vazio, 0, o), {"Erro na confrontação !!!", "Erro no cadastro de Áreas !!!"}},
        {GeraPlanilhaCalculoArea(vazio, 0, o), {"Erro na confrontação !!!", "Erro no cadastro de Áreas !!!"}},
        {GeraMemorial(comAreaVazia, vazia, o), {"Divisas e confrontantes não encontrados !!!"}},
        {GeraPlanilhaCalculoArea(comAreaVazia, vazia, o), {"Planilha de Cálculo de Área"}},
    };
    // Titles are collected in order, so one comparison checks both the count and the order of the
    // conditions.
    for (const auto& c : semVertices) {
        QStringList titulos;
        for (const FalhaCondicaoDocumento& f : c.g.impedimentos)
            titulos << f.titulo;
        EXPECT_EQ(titulos, c.titulos);
    }
    // The declarations need only the areas.
    p = ProjetoFazenda();
    p.grade(kSecaoConfrontantes).defineTexto(3, 2, QStringLiteral("P-0004"));
    EXPECT_TRUE(GeraDeclaracaoLimites(p, o).podeGerar());
    EXPECT_FALSE(GeraRequerimentoCertificacao(p, o).podeGerar());
    // With the general perimeter alone the areas message comes first, whatever row is selected.
    p.Areas = {p.Areas[0]};
    // Rows 0 and 1 both get only the areas condition, so with one area the selected row is never
    // checked first.
    for (int linha : {0, 1}) {
        const auto falhas = GeraDeclaracoesIndividuais(p, linha, o).impedimentos;
        ASSERT_EQ(falhas.size(), 1);
        EXPECT_EQ(falhas[0].titulo, QStringLiteral("Erro no cadastro de Áreas !!!"));
    }
}

TEST(Memorial, ProprietariosDescontosELados)
{
    QTemporaryDir pasta;
    ModeloProjeto p = ProjetoFazenda();
    const OpcoesDocumentos o = OpcoesTeste(pasta.path());
    // The template paragraphs hold, in order: owners with a plural prefix, a per-owner titled
    // block with an optional spouse, area name and size, discounted areas between X and Y with a
    // flagged phrase, and the side block.
    const QString corpo = P(QStringLiteral("{+}[$props {$props}: ]{$proprietario}|{-}"))
        + P(QStringLiteral("{<}{$titulo_proprietario}: {$proprietario_nome}[$existeconjuge e {$conjuge_nome}];{>}"))
        + P(QStringLiteral("{$nome_area} {$areaha}"))
        + P(QStringLiteral("X{$areas_descontadas}Y[$tem_area_descontada d{$nome_area} {$areaha}]"))
        + P(QStringLiteral("{[}>{$vante}|{$norte_utm_vante}|{$azdist}|{$azimute}|{$distancia};{]}"));
    QString texto = Gera(GeraMemorial(p, 0, o), Modelo(pasta, corpo));
    QStringList l = Linhas(texto);
    // With two owners, the "[$props ...]" prefix appears once, before the first owner, and every
    // owner is followed by "|".
    EXPECT_EQ(l[0], QStringLiteral("Proprietários: Carlos Alberto Mendes|Agro Vale Verde Ltda|"));
    // The married owner gets the spouse after "e"; the double blank comes from the flag's own
    // blank. The company entry prints its representative under a different title.
    EXPECT_EQ(l[1],
        QStringLiteral("Proprietário: Carlos Alberto Mendes  e Helena Mendes;Representante Legal: Roberto Lima;"));
    EXPECT_EQ(l[2], QStringLiteral("Perímetro Geral 60,0000"));
    // With no discounted area, the marker is empty and the flagged text is dropped, which leaves
    // just "XY".
    EXPECT_EQ(l[3], QStringLiteral("XY"));
    // A run of one side where the neighbour changes: azimuth and distance apart; the last side goes
    // back to vertex 0 without coordinates.
    EXPECT_TRUE(l[4].startsWith(QStringLiteral(">M-0002|8.000.600,00||90°00'00\"|500,00;")));
    EXPECT_TRUE(l[4].endsWith(QStringLiteral(";>M-0001||0°00'00\" e 300,00 m||;")));

    // One owner; two discounted strips.
    GradeTexto& donos = GradeProprietariosDoModelo(p);
    // Cutting the owner grid to two rows leaves the single owner seen below. The loop then adds
    // two FaixaDominio areas of 10000 and 5000 m².
    donos.defineLinhas(2);
    for (const char* n : {"1", "2"}) {
        tArea faixa;
        faixa.Tipo = FaixaDominio;
        faixa.Nome = QString::fromUtf8(n);
        faixa.Area = n[0] == '1' ? QStringLiteral("10000") : QStringLiteral("5000");
        p.Areas.append(faixa);
    }
    l = Linhas(Gera(GeraMemorial(p, 0, o), Modelo(pasta, corpo)));
    EXPECT_EQ(l[0], QStringLiteral("Proprietário: Carlos Alberto Mendes|"));
    // Worked number: 10000 + 5000 m² is 1,5 ha discounted, so the general perimeter's 60,0000 ha
    // becomes 58,5000.
    EXPECT_EQ(l[2], QStringLiteral("Perímetro Geral 58,5000"));
    // Both strips are listed in one sentence. After the flag's blank, the name and size pair
    // inside the flag shows the general perimeter with its gross 60,0000 ha.
    EXPECT_EQ(l[3],
        QStringLiteral("XAs áreas da Faixa de Domínio 1 com 1,0000 ha e da Faixa de Domínio 2 com "
                       "0,5000 ha foram descontadas da Y  do Perímetro Geral 60,0000"));
}

TEST(Memorial, IlhaDeOutroProprietarioTomaOsDadosDoConfrontante)
{
    QTemporaryDir pasta;
    ModeloProjeto p = ProjetoFazenda();
    const OpcoesDocumentos o = OpcoesTeste(pasta.path());
    // An island inside the property that belongs to another owner, every side facing the property.
    QList<LadoTeste> lados;
    for (const char* v : {"I-01", "I-02", "I-03"}) {
        LadoTeste l;
        l.vertice = QString::fromUtf8(v);
        // lados.size() is read before each append, so it is 0, 1, 2: northings 8000300, 8000310,
        // 8000320, and eastings 500300, 500310, 500300.
        l.norte = 8000300 + 10 * lados.size();
        l.este = 500300 + 10 * (lados.size() % 2);
        l.azimute = QStringLiteral("45.0000");
        l.distancia = QStringLiteral("14.142");
        l.tipo = QStringLiteral("LA3");
        l.nome = QStringLiteral("cerca");
        l.id = QStringLiteral("100000");
        lados << l;
    }
    tArea ilha = AreaTeste(QStringLiteral("Posse"), QStringLiteral("Ilha"), lados);
    // With Ilha and OutroProprietario set to "1", the memorial takes this area's header and owners
    // from the neighbours row that names it, as the expectations below show.
    ilha.Ilha = QStringLiteral("1");
    ilha.OutroProprietario = QStringLiteral("1");
    ilha.Area = QStringLiteral("100");
    p.Areas.append(ilha);
    // DefineConfrontante fills row 6 of the neighbours grid. Its column 29 value "Posse Ilha"
    // matches this area's type and name, and changing it at the end is what breaks the link.
    DefineConfrontante(p, 6,
        {{3, QStringLiteral("Sítio da Ilha")}, {17, QStringLiteral("2")}, {18, QStringLiteral("77")},
            {19, QStringLiteral("950.009.000.009-9")}, {29, QStringLiteral("Posse Ilha")}});
    tNomePropConfront pessoa, empresa;
    pessoa.TipoPessoa = QStringLiteral("0");
    pessoa.Nome = QStringLiteral("Rui Costa");
    pessoa.Cpf = QStringLiteral("111.000.000-11");
    pessoa.EstadoCivil = QStringLiteral("1");
    pessoa.Conjuge = QStringLiteral("Eva Costa");
    empresa.TipoPessoa = QStringLiteral("1");
    empresa.Nome = QStringLiteral("Ilha Agro Ltda");
    empresa.Representante = QStringLiteral("Marta Reis");
    empresa.RepresentanteCpf = QStringLiteral("222.000.000-22");
    // The island's owners form one neighbour entry: a married person and a company with a
    // representative.
    p.ProprietariosConfrontantes.append({{pessoa, empresa}});

    const QString corpo
        = P(QStringLiteral("{$imovel}|{$cod_sncr}|{$cod_sncr}|{$imovel}|{$documento}|{$documento_numero}"))
        + P(QStringLiteral("{+}[$props {$props}: ]{$proprietario};{-}"))
        + P(QStringLiteral("{<}{$titulo_proprietario} {$proprietario_nome} {$proprietario_cpf}[$existeconjuge + "
                           "{$conjuge_nome}];{>}"))
        + P(QStringLiteral("{$situacao1}"))
        + P(QStringLiteral("{[}{$confrontante_imovel}|{$confrontante_nome}|{$codtarvo_confrontante};{]}"));
    const int area = int(p.Areas.size()) - 1;
    const GeradorDocumento g = GeraMemorial(p, area, o);
    // On failure, the first blocking condition is printed to show why generation was refused.
    ASSERT_TRUE(g.podeGerar()) << (g.impedimentos.isEmpty() ? "" : g.impedimentos[0].texto.toStdString());
    EXPECT_TRUE(g.arquivo.endsWith(QStringLiteral("/MEMORIAL_DESCRITIVO_Posse_Ilha.docx")));
    const QStringList l = Linhas(Gera(g, Modelo(pasta, corpo)));
    // The header markers come from the neighbour row: its property name, its SNCR filled at each
    // of the two markers, its document kind, and its document number.
    EXPECT_EQ(
        l[0], QStringLiteral("Sítio da Ilha|950.009.000.009-9|950.009.000.009-9|Sítio da Ilha|Documentação|Posse 77"));
    EXPECT_EQ(l[1], QStringLiteral("Proprietários: Rui Costa;Ilha Agro Ltda;"));
    // Here the per-owner block is titled for a neighbour. The person adds the spouse and the
    // company adds its representative and that representative's CPF.
    EXPECT_EQ(l[2],
        QStringLiteral("Confrontante Rui Costa 111.000.000-11  + Eva Costa;Representante Legal Marta Reis "
                       "222.000.000-22;"));
    EXPECT_EQ(l[3], QStringLiteral("no limite da Fazenda Boa Esperança"));
    // The sides face the property itself: its name, its owner's name and its SNCR, once.
    EXPECT_EQ(l[4], QStringLiteral("a Fazenda Boa Esperança|Carlos Alberto Mendes|950.123.456.789-0;||;||;"));

    // No neighbour row names the island: nothing is generated.
    p.grade(kSecaoConfrontantes).defineTexto(6, 29, QStringLiteral("Posse Outra"));
    const auto falhas = GeraMemorial(p, area, o).impedimentos;
    ASSERT_EQ(falhas.size(), 1);
    EXPECT_EQ(falhas[0].texto,
        QStringLiteral("Não identificado o proprietário da Posse Ilha. Cancelando Geração do Memorial Descritivo."));
}

TEST(Memorial, IdQueNaoNomeiaLinhaDoCadastroNaoLeOCabecalho)
{
    QTemporaryDir pasta;
    ModeloProjeto p = ProjetoFazenda();
    const OpcoesDocumentos o = OpcoesTeste(pasta.path());
    // Row 0 gets a name and "0" in column 17. Each id tried below—"0", a non-number, and a large
    // number—must not make row 0 the side's neighbour.
    p.grade(kSecaoConfrontantes).defineTexto(0, 3, QStringLiteral("Denominação"));
    p.grade(kSecaoConfrontantes).defineTexto(0, 17, QStringLiteral("0"));
    const QString corpo
        = P(QStringLiteral("{[}{$confrontante_imovel}|{$confrontante_documento}|{$confrontante_nome};{]}"));
    for (const char* id : {"0", "x", "99"}) {
        p.Areas[0].Linhas[0].IdConfrontante = QString::fromUtf8(id);
        // Each id builds its own template and output, and only the first line, the first side, is
        // inspected.
        const QString l = Linhas(Gera(GeraMemorial(p, 0, o), Modelo(pasta, corpo)))[0];
        // The neighbour's property and document stay empty, while the side still shows the owners'
        // names expected here.
        EXPECT_TRUE(l.startsWith(QStringLiteral("||João da Silva e Maria da Silva;"))) << id << " " << l.toStdString();
    }
}

TEST(Memorial, MarcadoresUnicosQuantasVezesEEmQueOrdem)
{
    QTemporaryDir pasta;
    ModeloProjeto p = ProjetoFazenda();
    OpcoesDocumentos o = OpcoesTeste(pasta.path());
    // Each marker as many times as the generator fills it, then once more: that one stays.
    const QString corpo = P(QStringLiteral("{$comarca}|{$circunscrição}|{$municipio}|{$estado}|{$estado}|"
                                           "{$documento}|{$documento_numero}|{$perimetro}|{$areaha}|{$aream2}|"
                                           "{$meridiano_central}"))
        + P(QStringLiteral("{$profissional_profissao}|{$profissional_nome}|{$profissional_crea}|{$processo_art}|"
                           "{$profissional_cod_tarvo}|{$profissional_cod_tarvo}|{$processo_art}|{$regional_tarvo}|"
                           "{$regional_tarvo}|{$nome_area}|{$local}|{$data}|{$dia}|{$mes}|{$ano}"))
        + P(QStringLiteral("{$profissional_nome}|{$profissional_crea}|{$profissional_cod_tarvo}|"
                           "{$profissional_profissao}|{$estacao1}|{$utmn1}|{$utme1}"))
        + P(QStringLiteral("{$estado}|{$processo_art}|{$regional_tarvo}|{$profissional_cod_tarvo}|{$profissional_nome}|"
                           "{$profissional_profissao}|{$comarca}"))
        + P(QStringLiteral("<[$tem_dados_base B {$nome_base_apoio} {$norte_utm_base} {$este_utm_base}]>"));
    // Worked numbers: perimeter 2200.005 with casasDistancia 2 shows as "2.200,01". Area
    // 300000.125 m² with areahaMemo 3 shows as "30,000" ha, and with aream2Memo 1 as "300.000,1"
    // m².
    p.Areas[1].Perimetro = QStringLiteral("2200.005");
    p.Areas[1].Area = QStringLiteral("300000.125");
    o.frases.casasDistancia = 2;
    o.areahaMemo = 3;
    o.aream2Memo = 1;
    // The meridian value "51° W" appears as "51°" in this header.
    DefineValor(p, "cbmc", QStringLiteral("51° W"));
    const QString modelo = Modelo(pasta, corpo);
    const QStringList l = Linhas(Gera(GeraMemorial(p, 1, o), modelo));
    EXPECT_EQ(l[0], QStringLiteral("Unaí|1º Ofício|Unaí|MG|MG|Matrícula|1.234|2.200,01|30,000|300.000,1|51°"));
    EXPECT_EQ(l[1],
        QStringLiteral("Engenheiro Agrimensor|Paulo Roberto Alves|MG-123456/D|1420260000123|PRA1|PRA1|1420260000123|"
                       "MINAS GERAIS - SR-06|MINAS GERAIS - SR-06|Matrícula 1.234|Unaí|15/12/2026|15|Dezembro|2026"));
    EXPECT_EQ(l[2],
        QStringLiteral("Paulo Roberto Alves|MG-123456/D|PRA1|Engenheiro Agrimensor|M-0001|8.000.600,00|500.000,00"));
    // The fourth paragraph holds only extra occurrences of markers already filled their full
    // number of times, so every marker in it stays literal.
    EXPECT_EQ(l[3],
        QStringLiteral("{$estado}|{$processo_art}|{$regional_tarvo}|{$profissional_cod_tarvo}|{$profissional_nome}|"
                       "{$profissional_profissao}|{$comarca}"));
    // The support base: the flag's blank, then the mark of row 1; neither without the setting or
    // without a name in row 1.
    EXPECT_EQ(l[4], QStringLiteral("<  B BASE-01 8.001.000,12 499.000,46>"));
    // Either switching off dadosBaseMemorial, or clearing row 1 column 1 of the support-marks
    // grid, drops the whole flagged text and leaves "<>".
    o.dadosBaseMemorial = false;
    EXPECT_EQ(Linhas(Gera(GeraMemorial(p, 1, o), modelo))[4], QStringLiteral("<>"));
    o.dadosBaseMemorial = true;
    p.grade(kSecaoMarcosApoio).defineTexto(1, 1, QString());
    EXPECT_EQ(Linhas(Gera(GeraMemorial(p, 1, o), modelo))[4], QStringLiteral("<>"));
}

TEST(Memorial, DadosDoConfrontanteAzimuteEVanteDeCadaLado)
{
    QTemporaryDir pasta;
    ModeloProjeto p = ProjetoFazenda();
    const OpcoesDocumentos o = OpcoesTeste(pasta.path());
    // Every side ends with ';', so splitting the output on ';' gives one entry per side plus a
    // trailing empty one, the last element of esperado.
    const QString modelo = Modelo(pasta,
        P(QStringLiteral("{[}{$tem_confrontante}|{$confrontante_nome}|{$confrontante_documento}|"
                         "{$confrontante_matricula}|{$confrontante_imovel}|{$codtarvo_confrontante}|{$textoazdist}|"
                         "{$azdist}|{$azimute}|{$distancia}|{$vante}|{$norte_utm_vante}|{$este_utm_vante};{]}")));
    // Area "Matrícula 1.234": a neighbour with a registration, the other parcel of the property, the
    // road (no property), a neighbour of two sides with a possession.
    const QStringList esperado = {
        QStringLiteral(" |João da Silva e Maria da Silva|matrícula|1.111|o Sítio Boa Vista|950.001.000.001-1|||"
                       "90°00'00\"|500,00|M-0002|8.000.600,00|500.500,00"),
        QStringLiteral(" |Carlos Alberto Mendes|||a Fazenda Boa Esperança|950.123.456.789-0|||180°00'00\"|600,00|"
                       "P-0006|8.000.000,00|500.500,00"),
        QStringLiteral("||||||||270°00'00\"|500,00|V-0007|8.000.000,00|500.000,00"),
        QStringLiteral(" |Ana Pereira|posse|45||| |0°00'00\" e 300,00 m|||V-0008|8.000.300,00|500.000,00"),
        QStringLiteral("|||||||0°00'00\" e 300,00 m|||M-0001||"),
        QString(),
    };
    EXPECT_EQ(Gera(GeraMemorial(p, 1, o), modelo).split(u';'), esperado);
    // The property's SNCR as its masked edit shows it: an empty one is its mask.
    DefineValor(p, "edDados_Imovel_SNCR", QString());
    EXPECT_EQ(Gera(GeraMemorial(p, 1, o), modelo).split(u';')[1],
        QStringLiteral(" |Carlos Alberto Mendes|||a Fazenda Boa Esperança|   .   .   .   - |||180°00'00\"|600,00|"
                       "P-0006|8.000.000,00|500.500,00"));
    // In the header, cod_sncr is filled at two markers and the third stays literal.
    const QString cabecalho = Modelo(pasta, P(QStringLiteral("{$cod_sncr}|{$cod_sncr}|{$cod_sncr}")));
    EXPECT_EQ(Linhas(Gera(GeraMemorial(p, 1, o), cabecalho))[0],
        QStringLiteral("   .   .   .   - |   .   .   .   - |{$cod_sncr}"));
    // The other parcel made a public area: nothing of the property on its side.
    p.Areas[2].Publica = QStringLiteral("1");
    EXPECT_EQ(Gera(GeraMemorial(p, 1, o), modelo).split(u';')[1],
        QStringLiteral("||||||||180°00'00\"|600,00|P-0006|8.000.000,00|500.500,00"));
}

TEST(Memorial, ReguaContaOsLados)
{
    QTemporaryDir pasta;
    const ModeloProjeto p = ProjetoFazenda();
    GeradorDocumento g = GeraMemorial(p, 0, OpcoesTeste(pasta.path()));
    // passosProgresso is fixed when the generator is built. PreencheDocumento must call the step
    // callback exactly that many times, here 8.
    ASSERT_EQ(g.passosProgresso, 8);
    // Two owners in both owner blocks, eight sides.
    ControleTexto tx, tx2;
    // PreencheDocumento works on an already loaded template, so CarregaModelo must run first.
    CarregaModelo(tx, g.modelo.caminho);
    int passos = 0;
    PreencheDocumento(g, tx, tx2, [&passos] { ++passos; });
    EXPECT_EQ(passos, 8);
}

TEST(PlanilhaCalculoArea, NumerosComPontoECoordenadasDaVante)
{
    QTemporaryDir pasta;
    ModeloProjeto p = ProjetoFazenda();
    // Worked numbers: 123456.789 m² shows as 12.34568 ha and 123456.79 m², and perimeter 1234.5 as
    // 1234.50. This sheet uses '.' for decimals with no grouping.
    p.Areas[0].Area = QStringLiteral("123456.789");
    p.Areas[0].Perimetro = QStringLiteral("1234.5");
    OpcoesDocumentos o = OpcoesTeste(pasta.path());
    o.distanciaCalculo = 1;
    const QString corpo = P(QStringLiteral("{$areaha}|{$aream2}|{$perimetro}"))
        + Tabela({QStringLiteral("{$TB}{$estacao}"), QStringLiteral("{$vante}"), QStringLiteral("{$norte}"),
            QStringLiteral("{$latitude}")});
    QStringList l = Linhas(Gera(GeraPlanilhaCalculoArea(p, 0, o), Modelo(pasta, corpo)));
    EXPECT_EQ(l[0], QStringLiteral("12.34568|123456.79|1234.50"));
    EXPECT_EQ(l.mid(1, 4), QStringList({"M-0001", "M-0002", "8000600.000", "15°47'11.34567\" S"}));
    // With coordenadasCalculoArea 1, the last side's northing is that of its vante M-0001, and
    // with latlongCalculo 2 the latitude's seconds have two decimals.
    o.coordenadasCalculoArea = 1;
    o.latlongCalculo = 2;
    l = Linhas(Gera(GeraPlanilhaCalculoArea(p, 0, o), Modelo(pasta, corpo)));
    // An empty line follows the table, so the last side's four cells sit at size-5 to size-2.
    EXPECT_EQ(l.mid(l.size() - 5, 4), QStringList({"V-0008", "M-0001", "8000600.000", "15°47'18.35\" S"}));
}

TEST(PlanilhaCalculoArea, CabecalhoNaOrdemELinhasDoBlocoDeLados)
{
    QTemporaryDir pasta;
    ModeloProjeto p = ProjetoFazenda();
    OpcoesDocumentos o = OpcoesTeste(pasta.path());
    // fatorEscalaCalculo 5 gives the scale factor five decimals, as in "0.99960".
    o.fatorEscalaCalculo = 5;
    const QString corpo = P(QStringLiteral("{$documento}|{$matricula}|{$imovel}|{$municipio}|{$estado}|{$datum}|"
                                           "{$meridiano_central}|{$perimetro}|{$areaha}|{$aream2}"))
        + P(QStringLiteral("{[}{$estacao}|{$vante}|{$azimute}|{$distancia}|{$fator_escala}|{$norte}|{$este}|"
                           "{$latitude}|{$longitude};{]}"));
    const QStringList l = Linhas(Gera(GeraPlanilhaCalculoArea(p, 1, o), Modelo(pasta, corpo)));
    EXPECT_EQ(l[0],
        QStringLiteral("Matrícula|1.234|Fazenda Boa Esperança|Unaí|MG|SIRGAS2000|45° W|2200.00|30.00000|300000.00"));
    const QStringList lados = l[1].split(u';');
    // The split gives five sides of area 1 plus the empty entry after the last ';'.
    ASSERT_EQ(lados.size(), 6);
    EXPECT_EQ(lados[0],
        QStringLiteral("M-0001|M-0002|90°00'00\"|500.000|0.99960|8000600.000|500000.000|15°47'11.34567\" S|"
                       "47°55'01.12345\" W"));
    // The last side runs from V-0008 back to M-0001, while its coordinates stay those of its
    // station.
    EXPECT_EQ(lados[4],
        QStringLiteral("V-0008|M-0001|0°00'00\"|300.000|0.99960|8000300.000|500000.000|15°47'15.34567\" S|"
                       "47°55'05.12345\" W"));
}

TEST(Declaracoes, UmaLinhaPorConfrontanteEAsFormasDoNumero)
{
    QTemporaryDir pasta;
    ModeloProjeto p = ProjetoFazenda();
    const OpcoesDocumentos o = OpcoesTeste(pasta.path());
    // Rows 1, 2 and 5: one neighbour in three stretches.
    GradeTexto& g = p.grade(kSecaoConfrontantes);
    // Copying these columns of row 1 into rows 2 and 5 makes all three the same neighbour. The
    // next two lines also copy its owners to entries 1 and 4, one entry per row counted from row
    // 1.
    for (int r : {2, 5})
        for (int c : {3, 11, 17, 18, 19, 20})
            g.defineTexto(r, c, g.texto(1, c));
    p.ProprietariosConfrontantes[1] = p.ProprietariosConfrontantes[0];
    p.ProprietariosConfrontantes[4] = p.ProprietariosConfrontantes[0];
    const QString corpo = P(QStringLiteral("{+}{$proprietario_nome}<{$proprietario_espolio}>[$+props , ]{-}."))
        + P(QStringLiteral("[$1prop um][$+1prop varios]{$1prop}x{$+1prop}"))
        + Tabela({QStringLiteral("{$TB}{$conf_imovel}"), QStringLiteral("{$conf_matricula}")});
    QStringList l = Linhas(Gera(GeraDeclaracaoLimites(p, o), Modelo(pasta, corpo)));
    // With two owners, the separator follows only the first, and the estate field is empty for
    // both.
    EXPECT_EQ(l[0], QStringLiteral("Carlos Alberto Mendes<>, Roberto Lima<>."));
    EXPECT_EQ(l[1], QStringLiteral("variosx "));
    // Rows 1, 2 and 5 collapse into one table row, the other neighbour listed follows, and then
    // comes the empty trailing line.
    EXPECT_EQ(l.mid(2), QStringList({"Sítio Boa Vista", "1.111", "Rancho Alegre", "3.333", ""}));
    // Another SNCR alone does not make another neighbour; the same name with another document does.
    g.defineTexto(5, 19, QStringLiteral("950.009.000.009-9"));
    l = Linhas(Gera(GeraDeclaracaoLimites(p, o), Modelo(pasta, corpo)));
    EXPECT_EQ(l.mid(2), QStringList({"Sítio Boa Vista", "1.111", "Rancho Alegre", "3.333", ""}));
    g.defineTexto(5, 18, QStringLiteral("9.999"));
    l = Linhas(Gera(GeraDeclaracaoLimites(p, o), Modelo(pasta, corpo)));
    EXPECT_EQ(
        l.mid(2), QStringList({"Sítio Boa Vista", "1.111", "Rancho Alegre", "3.333", "Sítio Boa Vista", "9.999", ""}));
    // Restores column 18 so that row 5 merges again for the rest of the test.
    g.defineTexto(5, 18, QStringLiteral("1.111"));

    // One owner, an estate.
    GradeTexto& donos = GradeProprietariosDoModelo(p);
    donos.defineLinhas(2);
    // The single owner row becomes type "2" with a name in column 7. The entry then prints that
    // name, puts the original name in its estate field, and the singular flag takes over.
    donos.defineTexto(1, 1, QStringLiteral("2"));
    donos.defineTexto(1, 7, QStringLiteral("Lúcia Mendes"));
    l = Linhas(Gera(GeraDeclaracaoLimites(p, o), Modelo(pasta, corpo)));
    EXPECT_EQ(l[0], QStringLiteral("Lúcia Mendes<Carlos Alberto Mendes>."));
    EXPECT_EQ(l[1], QStringLiteral("um x ")); // a marker ending its line leaves a blank

    // The individual declaration: the vertices of the three stretches, each closed by blanks.
    const QString individual = Tabela({QStringLiteral("{$TB}{$estacao}"), QStringLiteral("{$vante}"),
        QStringLiteral("{$distancia}"), QStringLiteral("{$coord_n}")});
    // The declaration for row 1 lists the sides of all three stretches. Each stretch ends with a
    // row holding its end vertex, blank vante and distance, and that vertex's northing.
    l = Linhas(Gera(GeraDeclaracoesIndividuais(p, 1, o), Modelo(pasta, individual)));
    const QStringList esperado = {"", "M-0001", "M-0002", "500,00", "8.000.600,00", "M-0002", " ", " ", "8.000.600,00",
        "M-0002", "M-0003", "500,00", "8.000.600,00", "M-0003", " ", " ", "8.000.600,00", "V-0007", "V-0008", "300,00",
        "8.000.000,00", "V-0008", "M-0001", "300,00", "8.000.300,00", "M-0001", " ", " ", "8.000.600,00", ""};
    EXPECT_EQ(l, esperado);
    // The neighbour's documents as its edit fields show them: an empty SNCR is its mask.
    const QString documentos = P(QStringLiteral("{$conf_documento} {$conf_matricula}|{$conf_cod_sncr}|"));
    // For row 3, document kind and number come together and its empty SNCR shows the mask; row 2
    // shows a real SNCR.
    l = Linhas(Gera(GeraDeclaracoesIndividuais(p, 3, o), Modelo(pasta, documentos)));
    EXPECT_EQ(l[0], QStringLiteral("Transcrição 3.333|   .   .   .   - |"));
    l = Linhas(Gera(GeraDeclaracoesIndividuais(p, 2, o), Modelo(pasta, documentos)));
    EXPECT_EQ(l[0], QStringLiteral("Matrícula 1.111|950.001.000.001-1|"));
}

TEST(Declaracoes, RgEOrgaoEmissorComoEstao)
{
    // RG text = RG + " " + issuing body as they stand; the spouse's is empty only when both are.
    const struct {
        // Each case gives the person type, the RG and issuing body (the representative's for
        // non-persons), the spouse's pair, and the two texts expected.
        const char *tipo, *rg, *orgao, *rgConjuge, *orgaoConjuge, *texto, *textoConjuge;
    } casos[] = {
        {"0", "MG-1", "SSP/MG", "MG-2", "SSP/MG", "MG-1 SSP/MG", "MG-2 SSP/MG"},
        {"0", "MG-1", "", "MG-2", "", "MG-1 ", "MG-2 "},
        {"0", "", "", "", "", " ", ""},
        {"0", "", "SSP/MG", "", "SSP/MG", " SSP/MG", " SSP/MG"},
        {"1", "", "", "", "", " ", ""},
        {"2", "7654321", "", "", "", "7654321 ", ""},
    };
    for (const auto& c : casos) {
        // Only type "0" fills the holder's own RG columns; the other types fill the
        // representative's.
        const bool pessoa = QLatin1String(c.tipo) == QLatin1String("0");
        ModeloProjeto p;
        DefineProprietario(p, 1,
            {{ColunaPessoa::Tipo, c.tipo}, {ColunaPessoa::Nome, "Nome"}, {ColunaPessoa::EstadoCivil, "1"},
                {pessoa ? ColunaPessoa::Rg : ColunaPessoa::RgRepresentante, c.rg},
                {pessoa ? ColunaPessoa::OrgaoEmissor : ColunaPessoa::OrgaoEmissorRepresentante, c.orgao},
                {ColunaPessoa::Conjuge, "Cônjuge"}, {ColunaPessoa::RgConjuge, c.rgConjuge},
                {ColunaPessoa::OrgaoEmissorConjuge, c.orgaoConjuge}});
        tNomePropConfront d;
        d.TipoPessoa = c.tipo;
        d.Nome = QStringLiteral("Nome");
        d.EstadoCivil = QStringLiteral("1");
        (pessoa ? d.Rg : d.RepresentanteRg) = c.rg;
        (pessoa ? d.OrgaoEmissor : d.RepresentanteOrgaoEmissor) = c.orgao;
        d.Conjuge = QStringLiteral("Cônjuge");
        d.ConjugeRg = c.rgConjuge;
        d.ConjugeOrgaoEmissor = c.orgaoConjuge;
        // The same data goes through the property owner grid and through a neighbour record, and
        // both converters must give identical RG texts.
        for (const EntradaProprietario& e : {EntradasProprietariosImovel(GradeProprietariosDoModelo(p)).value(0),
                 EntradasProprietariosConfrontante({d}).value(0)}) {
            EXPECT_EQ(e.rg, QString::fromUtf8(c.texto)) << c.tipo << c.rg;
            EXPECT_EQ(e.conjugeRg, QString::fromUtf8(c.textoConjuge)) << c.tipo << c.rg;
        }
    }
}

TEST(Equivalencia, UmaVezPorCodigoExato)
{
    QTemporaryDir pasta;
    ModeloProjeto p = ProjetoFazenda();
    const OpcoesDocumentos o = OpcoesTeste(pasta.path());
    const QString corpo = P(QStringLiteral("{$imovel}|{$proprietario_nome}|{$meridiano_central}"))
        + Tabela({QStringLiteral("{$TB}{$vertice}"), QStringLiteral("{$pontogps}"), QStringLiteral("{$coord_n}")});
    // A code that holds another one as a prefix is still listed.
    LadoTeste a, b;
    // a is M-00010 with GPS name G10. b copies it as M-0001, whose code is a prefix of a's. Both
    // go into a new area.
    a.vertice = QStringLiteral("M-00010");
    a.gps = QStringLiteral("G10");
    a.norte = 8123456.7891;
    b = a;
    b.vertice = QStringLiteral("M-0001");
    p.Areas.append(AreaTeste(QStringLiteral("Posse"), QStringLiteral("X"), {a, b}));
    QStringList l = Linhas(Gera(GeraRelatorioEquivalencia(p, o), Modelo(pasta, corpo)));
    EXPECT_EQ(l[0],
        QStringLiteral("Fazenda Boa Esperança|Carlos Alberto Mendes, Helena Mendes e Agro Vale Verde "
                       "Ltda|45° W"));
    QStringList vertices;
    for (qsizetype i = 1; i + 2 < l.size(); i += 3)
        vertices << l[i];
    // Each code is listed once: M-0001 keeps its first place, and M-00010 still gets its own row,
    // the last.
    EXPECT_EQ(vertices, QStringList({"M-0001", "M-0002", "M-0003", "P-0004", "P-0005", "P-0006", "V-0008", "M-00010"}));
    // The northing 8123456.7891 is shown with three decimals and thousands grouping:
    // "8.123.456,789".
    EXPECT_EQ(l[l.size() - 2], QStringLiteral("8.123.456,789"));

    // Every code its own GPS name: the header and an empty table.
    for (tArea& area : p.Areas)
        for (tLinhaPlanilha& r : area.Linhas)
            r.NomeOriginal = r.Vertice;
    const QString texto = Gera(GeraRelatorioEquivalencia(p, o), Modelo(pasta, corpo));
    EXPECT_FALSE(texto.contains(QStringLiteral("{$")));
    EXPECT_FALSE(texto.contains(QStringLiteral("M-0001")));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Fazenda Boa Esperança|")));
}

TEST(Requerimento, DoisProprietariosDocumentosDoProfissional)
{
    QTemporaryDir pasta;
    ModeloProjeto p = ProjetoFazenda();
    // Clearing the professional's CEP gives its input mask in the output line.
    DefineValor(p, "edDados_Profissional_CEP", QString());
    const OpcoesDocumentos o = OpcoesTeste(pasta.path());
    const QString corpo = P(QStringLiteral("{+}{$proprietario_nome}[$+props ;]{-}|{$1prop}|{$+1prop}|"))
        + P(QStringLiteral("{<}{$titulo_proprietario}[$existeconjuge casado];{>}"))
        + P(QStringLiteral(
            "{$profissional_rg_completo}|{$profissional_cep}|{$profissional_estado}|{$profissional_cpf}"));
    QStringList l = Linhas(Gera(GeraRequerimentoCertificacao(p, o), Modelo(pasta, corpo)));
    // With two owners, the separator follows only the first, {$1prop} is empty and {$+1prop} is a
    // blank.
    EXPECT_EQ(l[0], QStringLiteral("Carlos Alberto Mendes;Roberto Lima|| |"));
    // A kept flag leaves the blank that replaces its name.
    EXPECT_EQ(l[1], QStringLiteral("Proprietário  casado;Representante Legal;"));
    // The RG and issuing body are joined by '-', and the state is shown on its own.
    EXPECT_EQ(l[2], QStringLiteral("1234567-SSP/BA|  .   -   |MG|012.345.678-90"));
    // RG and issuing body joined by the hyphen as they stand; an empty CPF is its edit's mask.
    DefineValor(p, "edDados_Profissional_OEUF", QString());
    DefineValor(p, "edDados_Profissional_CPF", QString());
    l = Linhas(Gera(GeraRequerimentoCertificacao(p, o), Modelo(pasta, corpo)));
    EXPECT_EQ(l[2], QStringLiteral("1234567-|  .   -   |MG|   .   .   -  "));
    // With the RG also cleared, only the hyphen remains in the first field.
    DefineValor(p, "edDados_Profissional_RG", QString());
    l = Linhas(Gera(GeraRequerimentoCertificacao(p, o), Modelo(pasta, corpo)));
    EXPECT_EQ(l[2].section(u'|', 0, 0), QStringLiteral("-"));
}

TEST(Memorial, DescricaoDeUmImovelFraseAFrase)
{
    QTemporaryDir pasta;
    const ModeloProjeto p = ProjetoRecanto();
    OpcoesDocumentos o = OpcoesTeste(pasta.path());
    // naoDescreverCerca is false, so fences and walls appear in the description sentences.
    o.frases.naoDescreverCerca = false;
    // The description paragraph of the shipped template, one side per sentence.
    const auto descricao = [&](int area) {
        const QStringList linhas = Linhas(Gera(GeraMemorial(p, area, o)));
        for (const QString& l : linhas)
            if (l.startsWith(QStringLiteral("Inicia-se")))
                return std::pair(l.split(QStringLiteral("; ")), linhas);
        return std::pair(QStringList(), linhas);
    };
    const QString boaVista = QStringLiteral("o Sítio Boa Vista, de João da Silva e Maria da Silva, matrícula 1.111, "
                                            "código TARVO 950.001.000.001-1");
    const QString santaRita = QStringLiteral("a Fazenda Santa Rita, de Agropecuária Santa Rita Ltda, transcrição "
                                             "2.222, código TARVO 950.002.000.002-2");
    const QString ana = QStringLiteral("a propriedade de Ana Pereira, documentação Posse 45");
    const QString estrada = QStringLiteral("no limite da faixa de domínio da Estrada Municipal MG-188 que liga Unaí a "
                                           "Garapuava");
    const QString rio = QStringLiteral("na margem esquerda do rio Paracatu");
    const QString confrontaBoaVista = QStringLiteral("confrontando com o Sítio Boa Vista, de João da Silva e Maria da "
                                                     "Silva, matrícula 1.111, código 950.001.000.001-1");
    const QStringList perimetro = {
        "Inicia-se a descrição deste perímetro no vértice M-0001, de coordenadas N 8.000.600,00 m e E 500.000,13 m, "
        "no limite d"
            + boaVista + " e d" + ana + " e na beira de um muro e na beira de uma cerca, seguindo a beira de uma cerca",
        // A run of two sides of one neighbour: both azimuths and distances after one introduction.
        "Deste, segue a beira de uma cerca, " + confrontaBoaVista
            + ", com azimute e distância de 90°00'00\" e 400,00 m, até o vértice M-0002, de coordenadas "
              "N 8.000.600,00 m e E 500.400,13 m",
        "90°00'00\" e 600,00 m, até o vértice P-0003, de coordenadas N 8.000.600,00 m e E 501.000,13 m, no limite d"
            + boaVista + " e d" + santaRita + " e na beira de uma cerca e " + rio,
        "Deste, segue o referido rio a jusante, confrontando com a Fazenda Santa Rita, de Agropecuária Santa Rita "
        "Ltda, transcrição 2.222, código 950.002.000.002-2, com azimute e distância de 179°59'58\" e 300,00 m, até o "
        "vértice P-0004, de coordenadas N 8.000.300,00 m e E 501.000,14 m",
        "180°00'00\" e 300,00 m, até o vértice V-0005, de coordenadas N 8.000.000,00 m e E 501.000,14 m, no limite d"
            + santaRita + " e " + rio + " e " + estrada,
        // The road is no property: one side, its azimuth and distance apart.
        "Deste, segue o limite da faixa de domínio da Estrada Municipal, com azimute de 270°00'00\" e distância de "
        "500,00 m, até o vértice V-0006, de coordenadas N 8.000.000,00 m e E 500.500,14 m, no limite d"
            + boaVista + " e " + estrada + " e na beira de uma cerca",
        // The second stretch of Sítio Boa Vista; the neighbour changes at M-0007 along the same fence.
        "Deste, segue a beira de uma cerca, " + confrontaBoaVista
            + ", com azimute de 270°00'00\" e distância de 500,00 m, até o vértice M-0007, de coordenadas "
              "N 8.000.000,00 m e E 500.000,14 m, no limite d"
            + boaVista + " e d" + ana + " e na beira de uma cerca",
        "Deste, segue, confrontando com Ana Pereira, posse 45, com azimute e distância de 0°00'00\" e 300,00 m, até "
        "o vértice M-0008, de coordenadas N 8.000.300,00 m e E 500.000,14 m, na beira de uma cerca e na beira de um "
        "muro",
        // The fence turns into a wall on the last side of Ana Pereira's run.
        "Deste, segue a beira de um muro, com azimute e distância de 359°59'59\" e 300,00 m, até o vértice M-0001",
        "Fecha-se assim o perímetro no vértice inicial da descrição.",
    };
    const auto [lados, linhas] = descricao(0);
    EXPECT_EQ(lados, perimetro);
    // Worked number: the island's 0,2500 ha is discounted from the general perimeter's 60 ha,
    // giving 59,7500 ha.
    EXPECT_TRUE(linhas.contains(QStringLiteral("Área: 59,7500 ha (597.500,13 m²) – Perímetro: 3.200,00 m")));
    EXPECT_TRUE(linhas.contains(QStringLiteral(" A área da Posse Ilha com 0,2500 ha foi descontada da área total do "
                                               "Perímetro Geral, de 60,0000 ha.")));

    // The island of another owner, every side facing the perimeter: one run all round.
    const QStringList ilha = {
        "Inicia-se a descrição deste perímetro no vértice I-01, de coordenadas N 8.000.300,00 m e E 500.300,00 m, "
        "no limite da Fazenda Recanto Verde e na beira de uma cerca e na margem direita do lago Dourado, seguindo o "
        "referido lago",
        "Deste, segue o referido lago, confrontando com a Fazenda Recanto Verde, de Carlos Alberto Mendes, código "
        "950.123.456.789-0, com azimute e distância de 90°00'00\" e 50,00 m, até o vértice I-02, de coordenadas "
        "N 8.000.300,00 m e E 500.350,00 m, no limite da Fazenda Recanto Verde e na margem direita do lago Dourado e "
        "na beira de uma cerca",
        "Deste, segue a beira de uma cerca, com azimute e distância de 180°00'00\" e 50,00 m, até o vértice I-03, "
        "de coordenadas N 8.000.250,00 m e E 500.350,00 m",
        "270°00'00\" e 50,00 m, até o vértice I-04, de coordenadas N 8.000.250,00 m e E 500.300,00 m",
        "0°00'00\" e 50,00 m, até o vértice I-01",
        "Fecha-se assim o perímetro no vértice inicial da descrição.",
    };
    // Area 1 is the island. Its header lines come from the neighbour that owns it, including that
    // owner's spouse.
    const auto [ladosIlha, linhasIlha] = descricao(1);
    EXPECT_EQ(ladosIlha, ilha);
    for (const char* l : {"Imóvel: Chácara da Ilha", "Proprietário: Rui Costa",
             "Documentação: Posse 77 – Código SNCR: 950.009.000.009-9", "Área descrita: Posse Ilha",
             "Área: 0,2500 ha (2.500,00 m²) – Perímetro: 200,00 m", "Confrontante: Rui Costa – CPF 111.000.000-11",
             "  Cônjuge: Eva Costa – CPF 222.000.000-22"})
        EXPECT_TRUE(linhasIlha.contains(QString::fromUtf8(l))) << l;
}

namespace
{

// The fixture property with three owners (a married person, a company and an estate), the
// neighbour Sítio Boa Vista of two owners (one married) on two stretches (rows 1 and 5), a
// company, an estate and a road that is no property.
ModeloProjeto ProjetoDivisas()
{
    ModeloProjeto p = ProjetoFazenda();
    GradeTexto& g = p.grade(kSecaoConfrontantes);
    // Copies row 1's columns into row 5, so that neighbour appears on two stretches.
    for (int c : {3, 11, 17, 18, 19, 20})
        g.defineTexto(5, c, g.texto(1, c));
    tNomePropConfront pedro;
    pedro.TipoPessoa = QStringLiteral("0");
    pedro.Nome = QStringLiteral("Pedro da Silva");
    pedro.Cpf = QStringLiteral("666.777.888-99");
    pedro.Rg = QStringLiteral("MG-7.777.777");
    pedro.OrgaoEmissor = QStringLiteral("SSP/MG");
    pedro.EstadoCivil = QStringLiteral("0");
    // A third, single owner joins the first neighbour entry, and entry 4 copies it so row 5 lists
    // the same three owners.
    p.ProprietariosConfrontantes[0].Proprietarios.append(pedro);
    p.ProprietariosConfrontantes[4] = p.ProprietariosConfrontantes[0];
    // Owner row 3 gets type "2" and the listed columns, which makes the third property owner the
    // estate case.
    DefineProprietario(p, 3,
        {{1, "2"}, {2, "José Mendes"}, {7, "Lúcia Mendes"}, {8, "555.444.333-22"}, {9, "MG-3.333.333"}, {10, "SSP/MG"},
            {11, "-1"}});
    return p;
}

// The property owners' block and the singular and plural markers, as the three documents write them.
const QString kQualificacao
    = QStringLiteral("{+}{$proprietario_nome}|{$proprietario_rg_completo}|{$proprietario_cpf}|{$conjuge_nome}|"
                     "{$conjuge_cpf}|{$conjuge_rg_completo}|{$proprietario_espolio}|{$proprietario_empresa}|"
                     "{$proprietario_cnpj}{$+props}/{-}.");
// In the per-owner titled block, '*' follows the spouse flag, each owner's name and CPF are
// followed by the spouse's, and '#' closes each owner.
const QString kAssinaturas
    = QStringLiteral("{<}[$existeconjuge *]{$titulo_proprietario}: {$proprietario_nome} {$proprietario_cpf}; "
                     "{$conjuge_nome} {$conjuge_cpf}#{>}");

} // namespace

TEST(Declaracoes, DocumentosInteirosDasDeclaracoesEDoRequerimento)
{
    QTemporaryDir pasta;
    const OpcoesDocumentos tresDonos = OpcoesTeste(pasta.path());
    // The joint declaration template: title, owners, singular and plural markers repeated past
    // their fill count, header, titled blocks, professional, and the neighbour table.
    const QString conjunta = P(QStringLiteral("Título: {$documento}")) + P(kQualificacao)
        + P(QStringLiteral("{$1prop}a{$+1prop}b{$1prop}{$1prop}{$1prop}{$1prop}{$1prop}c"))
        + P(QStringLiteral("{$imovel}; {$documento} {$matricula}; SNCR {$cod_sncr}; {$profissional_nome} "
                           "{$profissional_crea} {$profissional_cod_tarvo}; {$local}, {$data} = {$dia} de {$mes} de "
                           "{$ano}."))
        + P(kAssinaturas)
        + P(QStringLiteral("{$profissional_nome} - {$profissional_profissao} - {$profissional_crea} - "
                           "{$profissional_cod_tarvo}"))
        + Tabela({QStringLiteral("{$TB}{$conf_imovel}"), QStringLiteral("{$conf_matricula}"),
            QStringLiteral("{$conf_comarca}"), QStringLiteral("{$conf_nome}")});
    // The individual declaration adds the neighbour owners' block, the neighbour's document line
    // and titled block, and the sides table of its stretches.
    const QString individual = P(QStringLiteral("{$documento}: {$matricula}")) + P(kQualificacao)
        + P(QStringLiteral("{$1prop}x{$+1prop}"))
        + P(QStringLiteral("{$imovel}; {$documento} {$matricula}; SNCR {$cod_sncr}; {$profissional_nome} "
                           "{$profissional_crea} {$profissional_cod_tarvo}"))
        + P(QStringLiteral("{(}{$confrontante_nome}|{$confrontante_rg_completo}|{$confrontante_cpf}|"
                           "{$confrontante_conjuge_nome}|{$confrontante_conjuge_rg_completo}|"
                           "{$confrontante_conjuge_cpf}|{$confrontante_espolio}|{$confrontante_empresa}|"
                           "{$confrontante_cnpj}{$+confs}/{)}."))
        + P(QStringLiteral("{$1confprops}y{$+1confprops}"))
        + P(QStringLiteral("{$conf_imovel}; {$conf_documento} {$conf_matricula}; {$conf_cod_sncr}; {$local}, "
                           "{$data} = {$dia} de {$mes} de {$ano}."))
        + P(kAssinaturas)
        + P(QStringLiteral("{$}[$existeconjugeconf *]{$titulo_confrontante}: {$confrontante_nome} "
                           "{$confrontante_cpf}; {$confrontante_conjuge_nome} {$confrontante_conjuge_cpf}#{%}"))
        + P(QStringLiteral("{$profissional_nome} - {$profissional_profissao} - {$profissional_crea} - "
                           "{$profissional_cod_tarvo}; {$meridiano_central}; {$datum}"))
        + Tabela({QStringLiteral("{$TB}{$estacao}"), QStringLiteral("{$vante}"), QStringLiteral("{$azimute}"),
            QStringLiteral("{$distancia}"), QStringLiteral("{$coord_n}"), QStringLiteral("{$coord_e}")});
    // The certification request adds regional office and ART to the title and two lines of the
    // professional's data.
    const QString requerimento
        = P(QStringLiteral("{$documento} {$matricula} - {$regional_tarvo} - ART {$processo_art}")) + P(kQualificacao)
        + P(QStringLiteral("{$1prop}x{$+1prop}"))
        + P(QStringLiteral("{$imovel}; SNCR {$cod_sncr}; {$profissional_nome} {$profissional_crea} "
                           "{$profissional_cod_tarvo}; {$local}, {$data} = {$dia} de {$mes} de {$ano}."))
        + P(kAssinaturas)
        + P(QStringLiteral("{$profissional_nome}, {$profissional_crea}, {$profissional_cod_tarvo}, "
                           "{$profissional_profissao}, {$local}, {$data} {$dia}/{$mes}/{$ano}"))
        + P(QStringLiteral("{$profissional_endereco}|{$profissional_cidade}|{$profissional_estado}|"
                           "{$profissional_cep}|{$profissional_rg_completo}|{$profissional_cpf}|"
                           "{$profissional_email}|{$profissional_cod_tarvo}|{$processo_art}"));

    // The same lines in every document of a property.
    const QString donos3 = QStringLiteral(
        "Carlos Alberto Mendes|MG-9.876.543 SSP/MG|123.456.789-00|Helena Mendes|987.654.321-00|MG-5.555.555 SSP/MG||| "
        "/Roberto Lima|1122334 SSP/MG|444.555.666-77|||||Agro Vale Verde Ltda|98.765.432/0001-10 /Lúcia Mendes|"
        "MG-3.333.333 SSP/MG|555.444.333-22||||José Mendes||/.");
    const QString assinaturas3 = QStringLiteral(
        "  *Proprietário: Carlos Alberto Mendes 123.456.789-00; Helena Mendes 987.654.321-00#Representante Legal: "
        "Roberto Lima 444.555.666-77;  #Representante Legal: Lúcia Mendes 555.444.333-22;  #");
    const QString donos1 = QStringLiteral("Carlos Alberto Mendes|MG-9.876.543 SSP/MG|123.456.789-00|Helena "
                                          "Mendes|987.654.321-00|MG-5.555.555 SSP/MG|||/.");
    const QString assinaturas1
        = QStringLiteral("  *Proprietário: Carlos Alberto Mendes 123.456.789-00; Helena Mendes 987.654.321-00#");
    const QString data = QStringLiteral("Unaí, 15/12/2026 = 15 de Dezembro de 2026.");
    const QString profissional = QStringLiteral("Paulo Roberto Alves MG-123456/D PRA1");
    const QString assinaturaProfissional
        = QStringLiteral("Paulo Roberto Alves - Engenheiro Agrimensor - MG-123456/D - PRA1");
    const QString declaracaoProfissional
        = QStringLiteral("Paulo Roberto Alves, MG-123456/D, PRA1, Engenheiro Agrimensor, Unaí, 15/12/2026 "
                         "15/Dezembro/2026");
    const QString dadosProfissional = QStringLiteral(
        "Rua das Flores, 100|Unaí|MG|38.610-000|1234567-SSP/BA|012.345.678-90|paulo@exemplo.com.br|PRA1|1420260000123");
    const QString cartorio = QStringLiteral("Cartório de Registro de Imóveis de Unaí");
    const QString sncr = QStringLiteral("950.123.456.789-0");
    const QString semSncr = QStringLiteral("   .   .   .   - "); // the empty masked edit
    const QString b = QStringLiteral(" ");
    // Sítio Boa Vista on its two stretches, each closed by a row of blanks.
    const QStringList verticesBoaVista
        = {"M-0001", "M-0002", "90°00'00\"", "500,00", "8.000.600,00", "500.000,00", "M-0002", b, b, b, "8.000.600,00",
            "500.500,00", "V-0007", "V-0008", "0°00'00\"", "300,00", "8.000.000,00", "500.000,00", "V-0008", "M-0001",
            "0°00'00\"", "300,00", "8.000.300,00", "500.000,00", "M-0001", b, b, b, "8.000.600,00", "500.000,00", ""};

    // Three owners (a married person, a company, an estate); the neighbour of two owners on two
    // stretches and a neighbour of one owner (an estate) without SNCR.
    const ModeloProjeto tres = ProjetoDivisas();
    // One owner, the names of a neighbour's owners as "first and others", the property without SNCR.
    ModeloProjeto um = tres;
    GradeProprietariosDoModelo(um).defineLinhas(2);
    DefineValor(um, "edDados_Imovel_SNCR", QString());
    OpcoesDocumentos primeiroEOutros = tresDonos;
    primeiroEOutros.estiloProprietarios = 1;

    const struct {
        const char* caso;
        GeradorDocumento gerador;
        QString modelo;
        QStringList esperado;
    } casos[] = {
        {"conjunta, três proprietários", GeraDeclaracaoLimites(tres, tresDonos), conjunta,
            QStringList {"Título: Matrículas", donos3, "a b{$1prop}c",
                "Fazenda Boa Esperança; Matrículas 1.234 e 5.678; SNCR " + sncr + "; " + profissional + "; " + data,
                assinaturas3, assinaturaProfissional, "Sítio Boa Vista", "1.111", cartorio,
                "João da Silva, Maria da Silva e Pedro da Silva", "Fazenda Santa Rita", "2.222", cartorio,
                "Agropecuária Santa Rita Ltda", "Rancho Alegre", "3.333", cartorio, "Espólio de Pedro Souza", ""}},
        {"conjunta, um proprietário", GeraDeclaracaoLimites(um, primeiroEOutros), conjunta,
            QStringList {"Título: Matrículas", donos1, " ab    {$1prop}c",
                "Fazenda Boa Esperança; Matrículas 1.234 e 5.678; SNCR " + semSncr + "; " + profissional + "; " + data,
                assinaturas1, assinaturaProfissional, "Sítio Boa Vista", "1.111", cartorio, "João da Silva e outros",
                "Fazenda Santa Rita", "2.222", cartorio, "Agropecuária Santa Rita Ltda", "Rancho Alegre", "3.333",
                cartorio, "Espólio de Pedro Souza", ""}},
        {"individual de dois donos em dois trechos", GeraDeclaracoesIndividuais(tres, 5, tresDonos), individual,
            QStringList {"Matrículas: 1.234 e 5.678", donos3, "x ",
                "Fazenda Boa Esperança; Matrículas 1.234 e 5.678; SNCR " + sncr + "; " + profissional,
                "João da Silva|MG-1.234.567 SSP/MG|111.222.333-44|Maria da Silva||222.333.444-55||| /Pedro da "
                "Silva|MG-7.777.777 SSP/MG|666.777.888-99||||||/.",
                "y ", "Sítio Boa Vista; Matrícula 1.111; 950.001.000.001-1; " + data, assinaturas3,
                "  *Confrontante: João da Silva 111.222.333-44; Maria da Silva 222.333.444-55#Confrontante: Pedro "
                "da Silva 666.777.888-99;  #",
                assinaturaProfissional + "; 45° W; SIRGAS2000"}
                + verticesBoaVista},
        {"individual de um espólio, um proprietário", GeraDeclaracoesIndividuais(um, 3, tresDonos), individual,
            QStringList {"Matrículas: 1.234 e 5.678", donos1, " x ",
                "Fazenda Boa Esperança; Matrículas 1.234 e 5.678; SNCR " + semSncr + "; " + profissional,
                "Lúcia Souza|7654321 SSP/MG|333.444.555-66||||Pedro Souza||/.", " y ",
                "Rancho Alegre; Transcrição 3.333; " + semSncr + "; " + data, assinaturas1,
                "Representante Legal: Lúcia Souza 333.444.555-66;  #", assinaturaProfissional + "; 45° W; SIRGAS2000",
                "M-0003", "P-0004", "180°00'00\"", "300,00", "8.000.600,00", "501.000,00", "P-0004", "P-0005",
                "180°00'00\"", "300,00", "8.000.300,00", "501.000,00", "P-0005", b, b, b, "8.000.000,00", "501.000,00",
                ""}},
        {"requerimento, três proprietários", GeraRequerimentoCertificacao(tres, tresDonos), requerimento,
            QStringList {"Matrículas 1.234 e 5.678 - MINAS GERAIS - SR-06 - ART 1420260000123", donos3, "x ",
                "Fazenda Boa Esperança; SNCR " + sncr + "; " + profissional + "; " + data, assinaturas3,
                declaracaoProfissional, dadosProfissional}},
        {"requerimento, um proprietário", GeraRequerimentoCertificacao(um, tresDonos), requerimento,
            QStringList {"Matrículas 1.234 e 5.678 - MINAS GERAIS - SR-06 - ART 1420260000123", donos1, " x ",
                "Fazenda Boa Esperança; SNCR " + semSncr + "; " + profissional + "; " + data, assinaturas1,
                declaracaoProfissional, dadosProfissional}},
    };
    // Each case compares the whole document line by line, and the case name is printed on failure.
    for (const auto& c : casos)
        EXPECT_EQ(Linhas(Gera(c.gerador, Modelo(pasta, c.modelo))), c.esperado) << c.caso;

    // A neighbour named by an island of another owner: the island's closed ring, its first vertex
    // again on the last row, with blanks.
    const QString vertices = Tabela({QStringLiteral("{$TB}{$estacao}"), QStringLiteral("{$vante}"),
        QStringLiteral("{$azimute}"), QStringLiteral("{$distancia}"), QStringLiteral("{$coord_n}")});
    // Row 6 of the second fixture names an island. Its declaration lists the four sides of the
    // ring and closes with I-01, blanks and I-01's northing.
    EXPECT_EQ(Linhas(Gera(GeraDeclaracoesIndividuais(ProjetoRecanto(), 6, tresDonos), Modelo(pasta, vertices))),
        QStringList({"", "I-01", "I-02", "90°00'00\"", "50,00", "8.000.300,00", "I-02", "I-03", "180°00'00\"", "50,00",
            "8.000.300,00", "I-03", "I-04", "270°00'00\"", "50,00", "8.000.250,00", "I-04", "I-01", "0°00'00\"",
            "50,00", "8.000.250,00", "I-01", b, b, b, "8.000.300,00", ""}));
}

TEST(PlanilhaCalculoArea, DocumentoInteiroDeUmImovel)
{
    QTemporaryDir pasta;
    const ModeloProjeto p = ProjetoTresBarras();
    const QString cabecalho = P(QStringLiteral("PLANILHA DE CÁLCULO DE ÁREA"))
        + P(QStringLiteral("{$documento}: {$matricula}"))
        + P(QStringLiteral("Imóvel: {$imovel} – {$municipio}/{$estado}"))
        + P(QStringLiteral("Datum: {$datum} – MC: {$meridiano_central}"))
        + P(QStringLiteral("Perímetro: {$perimetro} m – Área: {$areaha} ha ({$aream2} m²)"));
    // The side block in paragraphs, and across the cells of a table row.
    const QString emParagrafos = cabecalho
        + P(QStringLiteral("{[}{$estacao}|{$vante}|{$azimute}|{$distancia}|{$fator_escala}|{$norte}|{$este}|"
                           "{$latitude}|{$longitude}"))
        + P(QStringLiteral("{]}")) + P(QStringLiteral("Fim"));
    // emTabela opens the block in the first cell and closes it in the last, so one table row
    // repeats per side with each cell on its own line. emParagrafos spreads the block over two
    // paragraphs, which leaves an empty line before "Fim".
    const QString emTabela = cabecalho
        + Tabela({QStringLiteral("{[}{$estacao}"), QStringLiteral("{$vante}"), QStringLiteral("{$azimute}"),
            QStringLiteral("{$distancia}"), QStringLiteral("{$fator_escala}"), QStringLiteral("{$norte}"),
            QStringLiteral("{$este}"), QStringLiteral("{$latitude}"), QStringLiteral("{$longitude}{]}")})
        + P(QStringLiteral("Fim"));
    const struct {
        int area, coordenadas;
        QString corpo;
        const char* arquivo;
        QStringList linhas;
    } casos[] = {
        {0, 0, emParagrafos, "PLANILHA_CALCULO_DE_AREA.docx",
            {"PLANILHA DE CÁLCULO DE ÁREA", "Matrícula: 12.345 e Posse Retiro São José",
                "Imóvel: Sítio Três Barras – Patos de Minas/MG", "Datum: SIRGAS2000 – MC: 45° W",
                "Perímetro: 4021.35 m – Área: 123.45679 ha (1234567.89 m²)",
                "M-0101|M-0102|45°30'15\"|1234.568|0.99961235|8123456.789|612345.679|18°35'12.34568\" S|"
                "46°31'05.12346\" W",
                "M-0102|P-0103|135°05'02\"|987.655|0.99961000|8124329.123|613218.432|18°34'44.10000\" S|"
                "46°30'36.00000\" W",
                "P-0103|V-0104|245°01'33\"|1500.000|1.00012346|8123631.000|613917.000|18°35'07.00000\" S|"
                "46°30'12.50000\" W",
                "V-0104|M-0101|5°05'00\"|12.300|0.99960000|8123000.500|612551.250|18°35'27.00000\" S|"
                "46°30'58.12346\" W",
                "", "Fim"}},
        // "Vante": the coordinates of the next vertex, vertex 0 after the last; the name keeps the
        // accent of its last character.
        {2, 1, emTabela, "PLANILHA_CALCULO_DE_AREA_Posse_Retiro Sao José.docx",
            {"PLANILHA DE CÁLCULO DE ÁREA", "Posse: Retiro São José", "Imóvel: Sítio Três Barras – Patos de Minas/MG",
                "Datum: SIRGAS2000 – MC: 45° W", "Perímetro: 1900.00 m – Área: 25.00000 ha (250000.00 m²)", "M-0105",
                "M-0102", "200°15'30\"", "700.001", "0.99962000", "8124329.123", "613218.432", "18°35'01.20000\" S",
                "46°30'49.87654\" W", "M-0102", "P-0103", "135°05'02\"", "987.655", "0.99961000", "8123631.000",
                "613917.000", "18°34'44.10000\" S", "46°30'36.00000\" W", "P-0103", "P-0106", "245°01'33\"", "1500.000",
                "1.00012346", "8123300.000", "613500.000", "18°35'07.00000\" S", "46°30'12.50000\" W", "P-0106",
                "M-0105", "300°00'01\"", "450.250", "0.99963000", "8123800.250", "612900.750", "18°35'18.55555\" S",
                "46°30'27.44444\" W", "Fim"}},
    };
    for (const auto& c : casos) {
        OpcoesDocumentos o = OpcoesTeste(pasta.path());
        // With coordenadas 1, each row shows its vante's coordinates, and the last row returns to
        // vertex 0. Worked: M-0105→M-0102 shows 8124329.123, M-0102's northing in the first case.
        o.coordenadasCalculoArea = c.coordenadas;
        const GeradorDocumento g = GeraPlanilhaCalculoArea(p, c.area, o);
        ASSERT_TRUE(g.podeGerar()) << c.arquivo;
        // The expected name drops the accent of "São" but keeps that of "José", and keeps the
        // blank between the words.
        EXPECT_EQ(g.arquivo, o.pastas.calculoArea + QString::fromUtf8(c.arquivo));
        EXPECT_EQ(Linhas(Gera(g, Modelo(pasta, c.corpo))), c.linhas) << c.arquivo;
    }
}

TEST(Equivalencia, DocumentoInteiroDeUmImovel)
{
    QTemporaryDir pasta;
    const ModeloProjeto p = ProjetoTresBarras();
    const OpcoesDocumentos o = OpcoesTeste(pasta.path());
    const QString corpo = P(QStringLiteral("Imóvel: {$imovel}"))
        + P(QStringLiteral("Proprietários: {$proprietario_nome}"))
        + P(QStringLiteral("{$municipio}/{$estado} – MC {$meridiano_central} – {$datum}"))
        + Tabela({QStringLiteral("{$TB}{$vertice}"), QStringLiteral("{$pontogps}"), QStringLiteral("{$coord_n}"),
            QStringLiteral("{$coord_e}"), QStringLiteral("{$altitude}"), QStringLiteral("{$latitude}"),
            QStringLiteral("{$longitude}")})
        + P(QStringLiteral("Fim"));
    // The template path is set on g itself, so Gera is called below without one.
    GeradorDocumento g = GeraRelatorioEquivalencia(p, o);
    g.modelo.caminho = Modelo(pasta, corpo);
    // The report goes into the property folder under the temporary root.
    EXPECT_EQ(g.arquivo, pasta.path() + QStringLiteral("/Fazenda/RELATORIO_DE_EQUIVALENCIA_PONTOS_GPS.docx"));
    // M-0102 keeps its GPS name; the shared vertices once, where the general perimeter lists them.
    EXPECT_EQ(Linhas(Gera(g)),
        QStringList({"Imóvel: Sítio Três Barras",
            "Proprietários: Ana Beatriz Costa, Marcos Costa e Espólio de Pedro Souza",
            "Patos de Minas/MG – MC 45° W – SIRGAS2000", "M-0101", "GPS-101", "8.123.456,789", "612.345,679", "823,457",
            "18°35'12.34568\" S", "46°31'05.12346\" W", "P-0103", "GPS-103", "8.123.631,000", "613.917,000", "-12,500",
            "18°35'07.00000\" S", "46°30'12.50000\" W", "V-0104", "GPS-104", "8.123.000,500", "612.551,250",
            "1.023,400", "18°35'27.00000\" S", "46°30'58.12346\" W", "M-0105", "GPS-105", "8.123.800,250",
            "612.900,750", "901,000", "18°35'01.20000\" S", "46°30'49.87654\" W", "P-0106", "GPS-106", "8.123.300,000",
            "613.500,000", "870,001", "18°35'18.55555\" S", "46°30'27.44444\" W", "Fim"}));
    // The gauge counts every vertex row of every area, listed or not.
    ASSERT_EQ(g.passosProgresso, 12);
    // Both the full template and one holding only {$imovel} give 12 steps, so the count does not
    // depend on which markers the template holds.
    for (const QString& modelo : {g.modelo.caminho, Modelo(pasta, P(QStringLiteral("{$imovel}")))}) {
        ControleTexto tx, tx2;
        CarregaModelo(tx, modelo);
        int passos = 0;
        PreencheDocumento(g, tx, tx2, [&passos] { ++passos; });
        EXPECT_EQ(passos, 12);
    }
}

// Seed inputs of the fuzz targets: the repository's fixtures of each format and a few small files
// made by our own writers. Usage: fuzz_sementes <output folder> <repository root>; one folder per
// target is filled.
#include "app/core/configuracao.h"
#include "common/erros.h"
#include "common/tabela_arquivo.h"
#include "platform/automation/mensagem_automacao.h"
#include "platform/planilha/pasta_trabalho.h"
#include "platform/planilha/saida_leitor_xls.h"
#include "platform/richtext/docx_escritor.h"
#include "platform/richtext/zip_memoria.h"
#include "prancheta/dxf/escrita_dxf.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/campos_projeto.h"

#include <QCborMap>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

namespace
{

// The output root, set in main before any writer runs; every seed goes into a folder named after
// its target below this root.
QString g_saida;

// Creates the target's folder when needed and truncates any file of the same name; a failed open
// or a short write throws Erro, which stops main with exit code 1.
void grava(const QString& alvo, const QString& nome, const QByteArray& bytes)
{
    QDir().mkpath(g_saida + u'/' + alvo);
    QFile f(g_saida + u'/' + alvo + u'/' + nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw Erro(QStringLiteral("não foi possível gravar %1").arg(f.fileName()));
}

// Reads the whole file, throwing Erro when it cannot be opened, so a missing fixture stops the run
// rather than leaving an empty seed.
QByteArray bytesDe(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Erro(QStringLiteral("não foi possível ler %1").arg(caminho));
    return f.readAll();
}

// Every file of the fixture folder whose name matches, into the target's folder.
void copiaFixtures(const QString& raiz, const QString& alvo, const QString& pasta, const QStringList& filtros)
{
    // The filters are name patterns; a fixture folder that does not exist lists no names, so
    // nothing is copied and no error is raised.
    const QDir d(raiz + QStringLiteral("/tests/fixtures/") + pasta);
    for (const QString& n : d.entryList(filtros, QDir::Files))
        grava(alvo, n, bytesDe(d.filePath(n)));
}

// A package folder of the fixtures zipped as Word does: the content types first.
QByteArray zipDePasta(const QString& pasta)
{
    const QDir raiz(pasta);
    QStringList nomes;
    // Hidden files are included and the walk goes through subfolders; names are kept relative to
    // the folder, so they become the member paths inside the zip.
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        nomes << raiz.relativeFilePath(it.next());
    nomes.sort();
    // The content types are moved to the front after sorting. The callers check that the file
    // exists; if it did not, bytesDe would throw.
    nomes.removeAll(QStringLiteral("[Content_Types].xml"));
    nomes.prepend(QStringLiteral("[Content_Types].xml"));
    MembrosZip membros;
    for (const QString& n : nomes)
        membros.emplace_back(n, bytesDe(raiz.filePath(n)));
    return GravaZip(membros);
}

void tabelas(const QString& raiz)
{
    copiaFixtures(raiz, QStringLiteral("tabela"), QStringLiteral("common"), {QStringLiteral("*.tbp")});
    // Rows are given fewer values than the header's five cells, one cell holds a CR LF and another
    // holds non-ASCII characters, so the seed covers short rows, line breaks and multibyte text.
    GradeTexto g(5, 4);
    g.defineCabecalho(
        {QStringLiteral("Nº"), QStringLiteral("Estação"), QStringLiteral("Código"), QString(), QString()});
    g.defineLinha(1, {QStringLiteral("1"), QStringLiteral("Brasília"), QStringLiteral("BRAZ"), QStringLiteral("x")});
    g.defineLinha(2, {QStringLiteral("2"), QStringLiteral("São Paulo\r\nsegunda linha"), QStringLiteral("POLI")});
    g.defineLinha(3, {QStringLiteral("3"), QStringLiteral("Ação ç € 世")});
    // The scratch file sits in the output root, outside every target folder, and is removed once
    // both tables have been copied.
    const QString tmp = g_saida + QStringLiteral("/tmp.tbp");
    SalvaTabela(g, tmp);
    grava(QStringLiteral("tabela"), QStringLiteral("gerada.tbp"), bytesDe(tmp));
    // A grid with no values set, saved as a seed of its own.
    GradeTexto vazia(3, 2);
    SalvaTabela(vazia, tmp);
    grava(QStringLiteral("tabela"), QStringLiteral("vazia.tbp"), bytesDe(tmp));
    QFile::remove(tmp);
}

void configuracoes(const QString& raiz)
{
    copiaFixtures(raiz, QStringLiteral("configuracao"), QStringLiteral("app"), {QStringLiteral("*.ini")});
    const QString tmp = g_saida + QStringLiteral("/tmp.ini");
    // The defaults are saved first; then every text item is set to a numbered value with non-ASCII
    // letters (item 4 becomes "Valor 4 ção") and saved again as a second seed.
    Configuracao c;
    GravaConfiguracoes(tmp, c);
    grava(QStringLiteral("configuracao"), QStringLiteral("padrao.ini"), bytesDe(tmp));
    const auto tabela = TabelaConfiguracao();
    for (std::size_t i = 0; i < tabela.size(); ++i)
        if (tabela[i].tipo == TipoConfiguracao::Texto)
            c.defineItem(i, QStringLiteral("Valor %1 ção").arg(i));
    GravaConfiguracoes(tmp, c);
    grava(QStringLiteral("configuracao"), QStringLiteral("preenchida.ini"), bytesDe(tmp));
    QFile::remove(tmp);
}

void projetos(const QString& raiz)
{
    copiaFixtures(raiz, QStringLiteral("projeto"), QStringLiteral("projeto"), {QStringLiteral("*.prg")});
    // The scratch project goes into its own tmp folder, which is removed as a whole when this step
    // ends.
    const QString tmp = g_saida + QStringLiteral("/tmp/projeto.prg");
    // The same model is saved twice: first untouched as novo.prg, then filled as areas.prg.
    ModeloProjeto m;
    GravaProjeto(m, tmp);
    grava(QStringLiteral("projeto"), QStringLiteral("novo.prg"), bytesDe(tmp));
    // two areas of two vertices, a neighbour with an owner
    m.defineValor(kMarcaNomeProjeto, QStringLiteral("Fazenda Teste"));
    GradeTexto& cadastro = m.grade(kSecaoCadastroArea);
    // Rows 1 and 2 of the area register are filled and two areas are added, each with the same
    // type and name and two vertices numbered 1 and 2.
    cadastro.defineLinhas(3);
    cadastro.defineLinha(1, {QStringLiteral("1"), QStringLiteral("Perímetro Geral")});
    cadastro.defineLinha(2, {QStringLiteral("2"), QStringLiteral("Matrícula"), QStringLiteral("123")});
    m.Areas.resize(2);
    for (tArea& a : m.Areas) {
        a.Tipo = QStringLiteral("Matrícula");
        a.Nome = QStringLiteral("123");
        a.Linhas.resize(2);
        a.Linhas[0].Sequencia = QStringLiteral("1");
        a.Linhas[0].Vertice = QStringLiteral("ABC-M-0001");
        a.Linhas[1].Sequencia = QStringLiteral("2");
        a.Linhas[1].Vertice = QStringLiteral("ABC-P-0002");
    }
    GradeTexto& confrontantes = m.grade(kSecaoConfrontantes);
    confrontantes.defineLinha(1, {QStringLiteral("1"), QStringLiteral("José da Silva")});
    // One neighbour entry with one owner, whose name matches row 1 of the neighbours grid.
    m.ProprietariosConfrontantes.resize(1);
    m.ProprietariosConfrontantes[0].Proprietarios.resize(1);
    m.ProprietariosConfrontantes[0].Proprietarios[0].Nome = QStringLiteral("José da Silva");
    GravaProjeto(m, tmp);
    grava(QStringLiteral("projeto"), QStringLiteral("areas.prg"), bytesDe(tmp));
    QDir(g_saida + QStringLiteral("/tmp")).removeRecursively();
}

void desenhos(const QString& raiz)
{
    copiaFixtures(raiz, QStringLiteral("dxf"), QStringLiteral("prancheta"), {QStringLiteral("*.dxf")});
    Documento d;
    // A layer with a colour and an application name registered before the point's extended data
    // uses that same name.
    d.adicionaLayer(QStringLiteral("Divisa")).cor = 3;
    d.registraAplicacao(QStringLiteral("PT$E1$P2"));
    Entidade p;
    p.tipo = TipoEntidade::Ponto;
    p.p0 = {500000.125, 7500000.5, 812.3};
    p.xdata.define({QStringLiteral("PT$E1$P2"), {{1000, QStringLiteral("Marco")}, {1070, 7}, {1040, 2.5}}});
    d.adiciona(p);
    Entidade l;
    l.tipo = TipoEntidade::Linha;
    l.layer = QStringLiteral("Divisa");
    l.p1 = {10, 20, 0};
    d.adiciona(l);
    Entidade pl;
    pl.tipo = TipoEntidade::Polilinha;
    // Three vertices given as x, y pairs (six numbers), with one curvature value per vertex, so
    // both lists have three entries.
    pl.coordenadas = {0, 0, 10, 0, 10, 10};
    pl.curvaturas = {0, 0.5, 0};
    pl.fechada = true;
    d.adiciona(pl);
    Entidade t;
    t.tipo = TipoEntidade::Texto;
    t.texto = QStringLiteral("Vértice ç");
    t.altura = 2.5;
    d.adiciona(t);
    // The block is defined under the name the insertion below refers to, so the seed holds a
    // reference that resolves.
    Bloco b;
    b.nome = QStringLiteral("VERTICE");
    Entidade c;
    c.tipo = TipoEntidade::Circulo;
    c.raio = 1;
    b.entidades = {c};
    d.defineBloco(b);
    Entidade i;
    i.tipo = TipoEntidade::Insercao;
    i.nomeBloco = QStringLiteral("VERTICE");
    d.adiciona(i);
    grava(QStringLiteral("dxf"), QStringLiteral("gerado.dxf"), DxfParaBytes(d));
}

// A package whose body holds every inline wrapper the reader walks into, a table inside a
// table and a header with a page field: nesting mutations start from these.
QByteArray docxInlines()
{
    // Namespace declarations shared by the document and the header; corrida is the one run placed
    // inside each wrapper.
    const QByteArray w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                         "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray corrida = "<w:r><w:t>texto ção</w:t></w:r>";
    // The paragraph places the run inside each wrapper element in turn, followed by a run with a
    // tab and a break, a table inside a table cell, and a section whose header reference uses
    // rId2.
    const QByteArray documento = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document " + w
        + "><w:body><w:p>" + "<w:ins w:id=\"1\" w:author=\"a\">" + corrida + "</w:ins>"
        + "<w:del w:id=\"2\" w:author=\"a\"><w:r><w:delText>apagado</w:delText></w:r></w:del>"
        + "<w:smartTag w:element=\"s\">" + corrida + "</w:smartTag>" + "<w:customXml w:element=\"c\">" + corrida
        + "</w:customXml>" + "<w:hyperlink w:anchor=\"a\">" + corrida + "</w:hyperlink>" + "<w:dir w:val=\"rtl\">"
        + corrida + "</w:dir>" + "<w:bdo w:val=\"ltr\">" + corrida + "</w:bdo>" + "<w:fldSimple w:instr=\"PAGE\">"
        + corrida + "</w:fldSimple>" + "<w:sdt><w:sdtContent>" + corrida + "</w:sdtContent></w:sdt>"
        + "<w:r><w:tab/><w:t>a</w:t><w:br/></w:r></w:p>" + "<w:tbl><w:tr><w:tc><w:tbl><w:tr><w:tc><w:p>" + corrida
        + "</w:p></w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr></w:tbl>"
        + "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId2\"/><w:pgSz w:w=\"11906\" w:h=\"16838\"/>"
        + "</w:sectPr></w:body></w:document>";
    const QByteArray cabecalho = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:hdr " + w
        + "><w:p><w:fldSimple w:instr=\" PAGE \">" + corrida + "</w:fldSimple></w:p></w:hdr>";
    const QByteArray tipos = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                             "<Default Extension=\"rels\" "
                             "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                             "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
    const QByteArray relacoes = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                "<Relationship Id=\"rId1\" "
                                "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                                "officeDocument\" Target=\"word/document.xml\"/></Relationships>";
    // rId2 must stay equal to the r:id in the section's headerReference, or the header is not
    // linked to the document.
    const QByteArray relacoesDocumento
        = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId2\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/header\" "
          "Target=\"header1.xml\"/></Relationships>";
    // The content types are the first member, in the same order zipDePasta uses.
    return GravaZip({{QStringLiteral("[Content_Types].xml"), tipos}, {QStringLiteral("_rels/.rels"), relacoes},
        {QStringLiteral("word/document.xml"), documento},
        {QStringLiteral("word/_rels/document.xml.rels"), relacoesDocumento},
        {QStringLiteral("word/header1.xml"), cabecalho}});
}

void documentos(const QString& raiz)
{
    // Each subfolder of these two fixture folders that holds a content types file is zipped into a
    // .docx named after it.
    for (const QString& pasta : {QStringLiteral("richtext"), QStringLiteral("documents")}) {
        const QDir d(raiz + QStringLiteral("/tests/fixtures/") + pasta);
        for (const QString& n : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(d.filePath(n) + QStringLiteral("/[Content_Types].xml"))) // a package folder
                grava(QStringLiteral("docx"), n + QStringLiteral(".docx"), zipDePasta(d.filePath(n)));
    }
    grava(QStringLiteral("docx"), QStringLiteral("inlines.docx"), docxInlines());
    // runs and same-name bookmarks in one paragraph: the repetition mutations grow them
    const QByteArray repetidos
        = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body><w:p>"
        + QByteArray("<w:r><w:t>x</w:t></w:r>").repeated(50)
        + QByteArray("<w:bookmarkStart w:id=\"1\" w:name=\"a\"/><w:bookmarkEnd w:id=\"1\"/>").repeated(50)
        + "</w:p></w:body></w:document>";
    grava(QStringLiteral("docx"), QStringLiteral("repetidos.docx"),
        GravaZip({{QStringLiteral("word/document.xml"), repetidos}}));
    // A document holding a line of text, a new block and a 2 by 2 table, written with default
    // package and page settings.
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Memorial descritivo ção"));
    c.insertBlock();
    c.insertTable(2, 2);
    grava(QStringLiteral("docx"), QStringLiteral("gerado.docx"), GravaDocx(doc, PacoteDocx {}, ConfiguracaoPagina {}));
}

// The survey reports: the fixtures of each reader.
void relatoriosLevantamento(const QString& raiz)
{
    // Both readers' fixtures are taken from the same import folder and told apart by their name
    // patterns.
    copiaFixtures(raiz, QStringLiteral("topcon"), QStringLiteral("importacao"), {QStringLiteral("topcon_*.xml")});
    copiaFixtures(raiz, QStringLiteral("ezsurv"), QStringLiteral("importacao"), {QStringLiteral("*.spr.xml")});
}

// The workbook fixtures, one small .xlsx of our own writer, and what the .xls reading program
// writes for each .xls it reads (or refuses).
void planilhas(const QString& raiz)
{
    copiaFixtures(raiz, QStringLiteral("xlsx"), QStringLiteral("planilha"), {QStringLiteral("*.xlsx")});
    copiaFixtures(raiz, QStringLiteral("xls"), QStringLiteral("planilha"), {QStringLiteral("*.xls")});
    const QDir fixtures(raiz + QStringLiteral("/tests/fixtures/planilha"));
    // Each .xls fixture is run through the reading program and its output is stored as name.saida;
    // an ErroArquivo skips that one file and the loop goes on.
    for (const QString& n : fixtures.entryList({QStringLiteral("*.xls")}, QDir::Files)) {
        try {
            grava(QStringLiteral("saida_xls"), n + QStringLiteral(".saida"), ExecutaLeitorXls(fixtures.filePath(n), n));
        } catch (const ErroArquivo&) {
            // the program crashed on it: nothing to keep
        }
    }
    // A hand-made refusal: the signature followed by a single error record, so the seeds also
    // cover the program's refusing a workbook.
    QByteArray recusa(SaidaLeitorXls::kAssinatura);
    SaidaLeitorXls::AcrescentaRegistro(recusa, SaidaLeitorXls::kErro, "a pasta de trabalho não tem planilhas.");
    grava(QStringLiteral("saida_xls"), QStringLiteral("recusa.saida"), recusa);
    const QString estilos = raiz + QStringLiteral("/tests/fixtures/planilha/estilos.xlsx");
    PastaTrabalho p = PastaTrabalho::Abre(estilos);
    // Arguments are sheet, column, row, counted from zero: the text goes to A10 and the formula to
    // B10, and row 0 (the first row) is copied to row 10 (the eleventh).
    p.defineTexto(0, 0, 9, QStringLiteral("Vértice \x01 _x0041_"));
    p.defineFormula(0, 1, 9, QStringLiteral("SUM(B2:B3)"));
    p.copiaLinha(0, 0, 10);
    grava(QStringLiteral("xlsx"), QStringLiteral("gravada.xlsx"), p.bytesXlsx());
}

void modelosMagneticos(const QString& raiz)
{
    copiaFixtures(raiz, QStringLiteral("modelo_wmm"), QStringLiteral("wmm"), {QStringLiteral("*.COF")});
    // the first two degrees only: a seed the mutations go through quickly
    const QByteArray curto = "    2030.0            WMM-2030        11/13/2029\r\n"
                             "  1  0  -29351.8       0.0       12.0        0.0\r\n"
                             "  1  1   -1410.8    4545.4        9.7      -21.5\r\n"
                             "  2  0   -2556.6       0.0      -11.6        0.0\r\n"
                             "  2  1    2951.1   -3133.6       -5.2      -27.7\r\n"
                             "  2  2    1649.3    -815.1       -8.0      -12.1\r\n"
                             "999999999999999999999999999999999999999999999999\r\n";
    grava(QStringLiteral("modelo_wmm"), QStringLiteral("curto.cof"), curto);
    // a coefficient line with a long tail of fields (the fuzzer's hang: each field split the line again)
    QByteArray cauda = curto;
    // The inner search finds the CR LF that ends the line starting "  1  1", and 2000 copies of "
    // 0" (10000 bytes) are inserted just before it.
    cauda.insert(cauda.indexOf("\r\n", cauda.indexOf("  1  1")), QByteArray("    0").repeated(2000));
    grava(QStringLiteral("modelo_wmm"), QStringLiteral("cauda.cof"), cauda);
}

// Nine Lisp texts written as e1.lsp to e9.lsp, because the counter is incremented before use; the
// last three are an unclosed list, an unterminated string and an empty list.
void expressoes()
{
    const char* const textos[] = {
        "(command \"_.MOVE\" \"L\" \"\" \"0,0\" \"10.5,-3\")",
        "(command \"_.ROTATE\" \"L\" \"\" \"500000,7500000\" \"45\")",
        "(c:impptogps \"C:\\\\Keldara\\\\pontos.txt\" \"1\")",
        "(c:ostrimcst \"saida.csv\" 1.5 3)",
        "(setq a (list 1 2.5 -3e4 \"x\\\"y\\n\\e\" (quote b)))",
        "(command \"_.DRAWORDER\" \"L\" \"\" \"_B\")",
        "(",
        "\"texto sem fim",
        "()",
    };
    int n = 0;
    for (const char* t : textos)
        grava(QStringLiteral("expressao_lisp"), QStringLiteral("e%1.lsp").arg(++n), QByteArray(t));
}

void quadros()
{
    // Three requests: a call with a command string, a property assignment marked by atribuicao,
    // and a call whose arguments are two arrays.
    Requisicao r;
    r.id = 7;
    r.objeto = QStringLiteral("doc/1");
    r.membro = QStringLiteral("SendCommand");
    r.argumentos = {QStringLiteral("(command \"_.MOVE\" \"L\" \"\" \"0,0\" \"1,1\")\n")};
    Requisicao p;
    p.id = 8;
    p.objeto = QStringLiteral("doc/1/ent/3A");
    p.membro = QStringLiteral("Color");
    p.argumentos = {3};
    p.atribuicao = true;
    Requisicao x;
    x.id = 9;
    x.objeto = QStringLiteral("doc/1/ent/3A");
    x.membro = QStringLiteral("SetXData");
    x.argumentos = {QCborArray {1001, 1000}, QCborArray {QStringLiteral("PT$E1$P2"), 2.5}};
    // The responses carry ids 7 to 10, the first three matching the requests'; they are a success
    // holding a reference, a failure, a success with a mixed array and a busy reply.
    const Resposta ok = Resposta::ok(7, Referencia(QStringLiteral("doc/1/ent/3B")));
    const Resposta falha = Resposta::falha(8, QStringLiteral("Membro desconhecido ção"));
    const Resposta lista = Resposta::ok(9, QCborArray {1.5, QStringLiteral("a"), QCborMap {{1, 2}}, true});
    grava(QStringLiteral("quadros_cbor"), QStringLiteral("requisicao.bin"), Enquadra(CodificaRequisicao(r)));
    grava(QStringLiteral("quadros_cbor"), QStringLiteral("atribuicao.bin"), Enquadra(CodificaRequisicao(p)));
    grava(QStringLiteral("quadros_cbor"), QStringLiteral("xdata.bin"), Enquadra(CodificaRequisicao(x)));
    // The four framed responses are joined into one file, so a single seed holds several
    // consecutive frames.
    grava(QStringLiteral("quadros_cbor"), QStringLiteral("respostas.bin"),
        Enquadra(CodificaResposta(ok)) + Enquadra(CodificaResposta(falha)) + Enquadra(CodificaResposta(lista))
            + Enquadra(CodificaResposta(Resposta::ocupado(10))));
}

// The survey reports: the RTF report for the converter and its reader, the text files of each
// separator, a stored mapping and small RTF documents of tables, escapes and hidden groups.
void relatoriosImportacao(const QString& raiz)
{
    // The same RTF fixtures serve two targets, the converter and its reader.
    copiaFixtures(raiz, QStringLiteral("rtf"), QStringLiteral("importacao"), {QStringLiteral("*.rtf")});
    copiaFixtures(raiz, QStringLiteral("gnss_solutions"), QStringLiteral("importacao"), {QStringLiteral("*.rtf")});
    // A table row of two cells with a hexadecimal escape, an ignorable destination and a Unicode
    // escape followed by its one fallback character.
    grava(QStringLiteral("rtf"), QStringLiteral("tabela.rtf"),
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx100\\cellx200 \\intbl a\\cell "
        "Est\\'e1tico\\cell\\row {\\*\\generator x;}\\uc1\\u233?\\par}");
    grava(QStringLiteral("rtf"), QStringLiteral("unicode.rtf"),
        "{\\rtf1\\ansi\\ansicpg1251\\uc2 \\u-3913\\'e1\\'e1 {\\pict\\bin4 abcd}\\'c0\\line x\\tab y}");
    const QDir d(raiz + QStringLiteral("/tests/fixtures/importacao"));
    // the first byte picks the separator (its value modulo 4) and the heading lines (over 64)
    const std::pair<const char*, char> textos[]
        = {{"texto_separador_espaco.txt", 64 + 0}, {"texto_separador_virgula.csv", 64 + 1},
            {"texto_separador_tab.txt", 64 + 2}, {"texto_separador_ponto_e_virgula.txt", 64 + 3}};
    // Each prefix byte is 64 plus the separator's number: 66 gives 66 modulo 4 = 2 for the
    // separator and 66 / 64 = 1 for the heading count.
    for (const auto& [n, primeiro] : textos)
        grava(QStringLiteral("texto_usuario"), QString::fromLatin1(n),
            QByteArray(1, primeiro) + bytesDe(d.filePath(QString::fromLatin1(n))));
    grava(QStringLiteral("texto_usuario"), QStringLiteral("geoimpasc.cfg"),
        "31\r\n2\r\n\r\n3\r\n\r\n4\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n6\r\n\r\n\r\n1\r\n;\r\n3\r\n");
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly two arguments are required; anything else prints the usage and exits with code 2.
    if (argc != 3) {
        std::fprintf(stderr, "uso: fuzz_sementes <pasta de saída> <raiz do repositório>\n");
        return 2;
    }
    // The offscreen platform lets the GUI application start without a display, unless a platform
    // is already chosen in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object is created before any writer runs, because the document writing step
    // depends on it.
    QGuiApplication app(argc, argv);
    g_saida = QString::fromLocal8Bit(argv[1]);
    const QString raiz = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    // The steps run in this order, and the first Erro stops the rest; the message is printed, the
    // exit code is 1, and seeds already written stay on disk.
    try {
        tabelas(raiz);
        configuracoes(raiz);
        projetos(raiz);
        desenhos(raiz);
        documentos(raiz);
        modelosMagneticos(raiz);
        relatoriosLevantamento(raiz);
        planilhas(raiz);
        expressoes();
        quadros();
        relatoriosImportacao(raiz);
    } catch (const Erro& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
        return 1;
    }
    return 0;
}

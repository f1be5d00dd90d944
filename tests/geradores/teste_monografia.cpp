/*
 * Tests for the vertex-monograph generator: the output path, meridian and memo parsing, marker
 * filling in a hand-built template, picture handling with warnings, and the shipped template
 * filled whole. The helpers build options that place the monograph folder inside a project tree, a
 * sample mark, and a template docx whose body replaces "{CORPO}". Each test calls the
 * three-argument GeraMonografia to get a GeradorDocumento. The local one-argument overload then
 * runs that generator and reads the written docx back as plain text, and most assertions compare
 * against that text.
 */
#include "documents/geradores/monografia.h"

#include "tests/geradores/projeto_teste.h"
#include "tests/richtext/docx_de_pasta.h"

#include "common/erros.h"
#include "platform/richtext/controle_texto.h"
#include "platform/system/atributo_revisado.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace
{

// Wraps the text in one WordprocessingML paragraph with a single run. HTML escaping keeps
// characters such as &, < and > from breaking the XML, and xml:space="preserve" keeps leading and
// trailing spaces.
QString ParagrafoMonografia(const QString& texto)
{
    return QStringLiteral("<w:p><w:r><w:t xml:space=\"preserve\">%1</w:t></w:r></w:p>").arg(texto.toHtmlEscaped());
}

// Builds a template from the modelo_base fixture folder, puts the given paragraph XML where
// "{CORPO}" sits, and writes it into the temporary dir so it is removed along with the dir.
QString ModeloDe(const QTemporaryDir& pasta, const QString& corpo)
{
    const QString arquivo = pasta.filePath(QStringLiteral("modelo_monografia.docx"));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    // The callback sees every package entry by name; only word/document.xml is edited, and all
    // other entries pass through unchanged.
    f.write(DocxDePasta(Fixture(QStringLiteral("documents/modelo_base")), [&](const QString& nome, QByteArray& dados) {
        if (nome == QLatin1String("word/document.xml"))
            dados.replace("{CORPO}", corpo.toUtf8());
    }));
    return arquivo;
}

// Starts from OpcoesTeste and points the template at the repository's portrait monograph. Both
// folders end in a slash because ArquivoMonografia appends the file name directly; with "/p" the
// monograph folder is
// "/p/Fazenda/IMOVEL_Fazenda/1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio/".
OpcoesDocumentos OpcoesMonografia(const QString& pasta)
{
    OpcoesDocumentos o = OpcoesTeste(pasta);
    o.modeloMonografia.caminho
        = PastaModelosRepositorio() + QStringLiteral("/Modelo-Monografia_de_vertice_retrato.docx");
    const QString raiz = pasta + QStringLiteral("/Fazenda/IMOVEL_Fazenda/1-Arquivos_Literais/");
    o.pastas.monografias = raiz + QStringLiteral("1.3-Monografias_Vertices_Apoio/");
    o.pastas.relatorioTecnico = raiz + QStringLiteral("1.2-Relatorio_Tecnico/");
    return o;
}

// The values exercise the formatting seen in the tests. Altitude "812.345" reads back as
// "812,35m", north "8190123.4567" as "8.190.123,457m", and RMS "0.0065" as "0,007". The lower-case
// brand, model and serial come back upper case, and the memos carry CRLF and blank lines.
MarcoMonografia MarcoTeste()
{
    MarcoMonografia m;
    m.nome = QStringLiteral("M-01");
    m.latitude = QStringLiteral("16°21'10,1234\" S");
    m.longitude = QStringLiteral("46°54'22,5678\" W");
    m.altitude = QStringLiteral("812.345");
    m.norte = QStringLiteral("8190123.4567");
    m.este = QStringLiteral("297654.321");
    m.meridiano = QStringLiteral("-45");
    m.rmsLatitude = QStringLiteral("0.0021");
    m.rmsLongitude = QStringLiteral("0.003");
    m.rmsAltitude = QStringLiteral("0.0065");
    m.data = QStringLiteral("10/11/2026");
    m.marca = QStringLiteral("Leica");
    m.modelo = QStringLiteral("gs15");
    m.numeroSerie = QStringLiteral("ab123");
    m.localizacao = QStringLiteral("Na sede da fazenda,\r\nao lado do curral.");
    m.descricao = QStringLiteral("Marco de concreto\r\n\r\ncom chapa.");
    m.estacoes = QStringLiteral("BRAZ\r\nMGMT");
    return m;
}

// The generated monograph's text, read back.
QString GeraMonografia(const GeradorDocumento& g)
{
    // ExecutaGerador takes two working controls, but the result is read from g.arquivo on disk
    // rather than from them.
    ControleTexto tx, tx2;
    ExecutaGerador(g, tx, tx2);
    ControleTexto lido;
    // Reloading the saved file checks what was actually written; paragraphs come back joined by
    // \n, which the tests split on.
    lido.load(g.arquivo, FormatoDocumento::Docx, false);
    return lido.text();
}

} // namespace

TEST(Monografia, ArquivoNaPastaDasMonografiasComNomeSeguro)
{
    const OpcoesDocumentos o = OpcoesMonografia(QStringLiteral("/p"));
    EXPECT_EQ(
        ArquivoMonografia(QStringLiteral("M-01"), o), o.pastas.monografias + QStringLiteral("MONOGRAFIA_M-01.docx"));
    EXPECT_TRUE(o.pastas.monografias.endsWith(QStringLiteral("/1.3-Monografias_Vertices_Apoio/")));
    // A name with separators never leaves the folder.
    for (const char* nome : {"../x", "..\\..\\x", "a/b", "/etc/passwd"}) {
        const QString a = ArquivoMonografia(QString::fromUtf8(nome), o);
        EXPECT_TRUE(a.startsWith(o.pastas.monografias)) << nome;
        EXPECT_FALSE(a.mid(o.pastas.monografias.size()).contains(u'/')) << nome;
        // The resolved parent must equal the monograph folder itself, so a name can neither climb
        // out nor nest a subfolder.
        EXPECT_EQ(QFileInfo(a).absolutePath() + u'/', o.pastas.monografias) << nome;
    }
    MarcoMonografia m = MarcoTeste();
    const GeradorDocumento g = GeraMonografia(ProjetoFazenda(), m, o);
    EXPECT_EQ(g.textoSobrepor(),
        QStringLiteral("Este arquivo de monografia \"") + o.pastas.monografias
            + QStringLiteral("MONOGRAFIA_M-01.docx\" já existe. Deseja sobrepor?"));
    // The progress step count is pinned exactly, so any change to it in the generator must be
    // mirrored here.
    EXPECT_EQ(g.passosProgresso, 31);
    // No project folder: no output file, and the runner says so.
    EXPECT_TRUE(GeraMonografia(ProjetoFazenda(), m, OpcoesTeste(QStringLiteral("/p"))).arquivo.isEmpty());
}

TEST(Monografia, MeridianoEMemos)
{
    // Table of meridian inputs: a sign, a degree sign with W, surrounding spaces and "-45.0" still
    // read, while an empty string, a bare letter, a word and 999 give no value.
    const struct {
        const char* texto;
        int esperado; // -1: does not read
    } meridianos[] = {{"-45", 45}, {"45", 45}, {"51° W", 51}, {"51°W", 51}, {" -51 ", 51}, {"-45.0", 45}, {"", -1},
        {"W", -1}, {"quarenta", -1}, {"999", -1}};
    for (const auto& c : meridianos) {
        const std::optional<int> v = MeridianoMonografia(QString::fromUtf8(c.texto));
        // A missing value is mapped to -1 so that one comparison covers both outcomes.
        EXPECT_EQ(v.value_or(-1), c.esperado) << c.texto;
    }
    // Table of memo cases: CR, LF and CRLF each become one space, a run of breaks with spaces
    // around it collapses to one space, and trailing breaks are dropped.
    const struct {
        const char* memo;
        const char* linha;
    } memos[] = {{"a\r\nb", "a b"}, {"a\nb", "a b"}, {"a \r\n\r\n b", "a b"}, {"a\rb", "a b"}, {"ab", "ab"},
        {"a\r\n", "a"}, {"", ""}};
    for (const auto& c : memos)
        EXPECT_EQ(MemoEmUmaLinha(QString::fromUtf8(c.memo)), QString::fromUtf8(c.linha)) << c.memo;
}

TEST(Monografia, MarcadoresComESemPpp)
{
    QTemporaryDir pasta;
    OpcoesDocumentos o = OpcoesMonografia(pasta.path());
    o.modeloMonografia.caminho = ModeloDe(pasta,
        ParagrafoMonografia(
            QStringLiteral("{$vertice}|{$propriedade}|{$municipio}/{$uf}|{$responsavel_tecnico}|{$codigo_credenciado}"))
            + ParagrafoMonografia(
                QStringLiteral("{$data_observacoes}|{$latitude}|{$longitude}|{$altitude}|{$coord_norte}|{$coord_este}"))
            + ParagrafoMonografia(
                QStringLiteral("MC {$meridiano_central}|{$rms_lat}|{$rms_long}|{$rms_alt}|{$marca}|{$modelo}|"
                               "{$numero_serie}"))
            + ParagrafoMonografia(QStringLiteral("{$observacoes}"))
            + ParagrafoMonografia(QStringLiteral("{$responsavel_tecnico}|{$profissao}|{$crea}|{$codigo_credenciado}"))
            + ParagrafoMonografia(QStringLiteral("L:{$localizacao}"))
            + ParagrafoMonografia(QStringLiteral("D:{$descricao}"))
            + ParagrafoMonografia(QStringLiteral("E:{$estacoes_utilizadas}")));
    MarcoMonografia m = MarcoTeste();
    GeradorDocumento g = GeraMonografia(ProjetoFazenda(), m, o);
    // One template paragraph per line, so l[i] checks the i-th paragraph built above.
    QStringList l = GeraMonografia(g).split(u'\n');
    ASSERT_GE(l.size(), 8);
    // The property, municipality and state come out upper case, and the code follows the name
    // directly.
    EXPECT_EQ(l[0], QStringLiteral("M-01|FAZENDA BOA ESPERANÇA|UNAÍ/MG|PAULO ROBERTO ALVES|PRA1"));
    EXPECT_EQ(
        l[1], QStringLiteral("10/11/2026|16°21'10,1234\" S|46°54'22,5678\" W|812,35m|8.190.123,457m|297.654,321m"));
    // The meridian "-45" prints as 45, and the RMS values round to three decimals.
    EXPECT_EQ(l[2], QStringLiteral("MC 45|0,002|0,003|0,007|LEICA|GS15|AB123"));
    // Without PPP the observations marker takes the RBMC-stations sentence.
    EXPECT_EQ(l[3],
        QStringLiteral("SEGUE, EM ANEXO, O RELATÓRIO DAS ESTAÇÕES DO IBGE/RBMC UTILIZADAS NO AJUSTAMENTO DESTE "
                       "VÉRTICE DE APOIO."));
    // Upper case at the first occurrence only.
    EXPECT_EQ(l[4], QStringLiteral("Paulo Roberto Alves|Engenheiro Agrimensor|MG-123456/D|PRA1"));
    EXPECT_EQ(l[5], QStringLiteral("L:Na sede da fazenda, ao lado do curral."));
    EXPECT_EQ(l[6], QStringLiteral("D:Marco de concreto com chapa."));
    EXPECT_EQ(l[7], QStringLiteral("E:BRAZ MGMT"));
    // The generated file must not be flagged as revised by DocumentoRevisado.
    EXPECT_FALSE(DocumentoRevisado(g.arquivo));

    // PPP: its sentence, and the stations memo keeps its lines.
    m.ppp = true;
    // With PPP the break is kept rather than joined, so the stations memo fills two paragraphs and
    // the count rises to nine.
    m.estacoes = QStringLiteral("Foi utilizado o PPP.\r\nSegunda linha.");
    l = GeraMonografia(GeraMonografia(ProjetoFazenda(), m, o)).split(u'\n');
    ASSERT_GE(l.size(), 9);
    EXPECT_EQ(l[3],
        QStringLiteral("SEGUE, EM ANEXO, O RELATÓRIO DO POSICIONAMENTO POR PONTO PRECISO (PPP), DESTE VÉRTICE DE "
                       "APOIO, GERADO PELO IBGE."));
    EXPECT_EQ(l[7], QStringLiteral("E:Foi utilizado o PPP."));
    EXPECT_EQ(l[8], QStringLiteral("Segunda linha."));
}

TEST(Monografia, ImagensNosQuadrosEImagemAusenteNaListaDeErros)
{
    QTemporaryDir pasta;
    const OpcoesDocumentos o = OpcoesMonografia(pasta.path());
    QImage foto(400, 300, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    const QString arquivoFoto = pasta.filePath(QStringLiteral("FOTO_M-01.jpg"));
    ASSERT_TRUE(foto.save(arquivoFoto));
    MarcoMonografia m = MarcoTeste();
    m.foto = arquivoFoto;
    m.croqui = pasta.filePath(QStringLiteral("CROQUI_M-01.jpg")); // missing
    // An unreadable meridian adds the first warning, ahead of the missing sketch.
    m.meridiano = QStringLiteral("quarenta e cinco");
    const GeradorDocumento g = GeraMonografia(ProjetoFazenda(), m, o);
    ASSERT_EQ(g.avisos.size(), 2);
    EXPECT_TRUE(g.avisos[0].contains(QStringLiteral("meridiano central \"quarenta e cinco\"")));
    EXPECT_TRUE(g.avisos[1].contains(QStringLiteral("o croqui \"") + m.croqui));
    // The document is still produced with the one picture, scaled into its box, and no marker
    // left; the meridian as typed.
    const QString texto = GeraMonografia(g);
    // Each inline picture reads back as one object replacement character, so exactly one means the
    // photo went in and the missing sketch left no image.
    EXPECT_EQ(texto.count(QChar::ObjectReplacementCharacter), 1);
    EXPECT_FALSE(texto.contains(QStringLiteral("{$")));
    EXPECT_TRUE(texto.contains(QStringLiteral("quarenta e cinco")));
    // These options use the shipped template, whose text starts with its title.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("MONOGRAFIA DE VÉRTICE DE APOIO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("M-01")));
    // Both pictures found: no line.
    m.croqui = arquivoFoto;
    m.meridiano = QStringLiteral("45");
    // With both pictures present and a meridian that parses, there are no warnings at all.
    EXPECT_TRUE(GeraMonografia(ProjetoFazenda(), m, o).avisos.isEmpty());
    // A picture too large to open (its header announces 50,000 x 50,000 pixels): its line, and the
    // document still produced with the other one.
    m.croqui = QStringLiteral(KELDARA_FIXTURES "/foto/imagem_50000x50000.png");
    const GeradorDocumento grande = GeraMonografia(ProjetoFazenda(), m, o);
    ASSERT_EQ(grande.avisos.size(), 1);
    EXPECT_TRUE(grande.avisos[0].contains(
        QStringLiteral("o croqui \"") + m.croqui + QStringLiteral("\": a imagem é grande demais")))
        << grande.avisos[0].toStdString();
    // The oversized sketch is skipped while the photo still goes in.
    EXPECT_EQ(GeraMonografia(grande).count(QChar::ObjectReplacementCharacter), 1);
}

// The shipped template: a row whose values are all missing is left out, never its label alone.
TEST(Monografia, LinhasSemValoresSaemComOsRotulos)
{
    QTemporaryDir pasta;
    const OpcoesDocumentos o = OpcoesMonografia(pasta.path());
    using Campo = QString MarcoMonografia::*;
    // Returns MarcoTeste with the listed fields emptied.
    const auto sem = [](std::initializer_list<Campo> campos) {
        MarcoMonografia m = MarcoTeste();
        for (const Campo c : campos)
            (m.*c).clear();
        return m;
    };
    // Each entry is a label followed by its value as read back; its first line alone is the label.
    const QString rotulos[] = {QStringLiteral("Precisão da latitude (m)\n0,002\n"),
        QStringLiteral("Precisão da longitude (m)\n0,003\n"), QStringLiteral("Precisão da altitude (m)\n0,007\n"),
        QStringLiteral("Receptor\nLEICA GS15\n"), QStringLiteral("Número de série do receptor\nAB123\n")};
    // Cases: all fields kept, all six cleared, only the serial cleared, and a mix. With brand and
    // model both cleared the Receptor row disappears.
    const struct {
        MarcoMonografia marco;
        std::array<bool, 5> presentes; // each of `rotulos`
    } casos[] = {
        {MarcoTeste(), {true, true, true, true, true}},
        {sem({&MarcoMonografia::rmsLatitude, &MarcoMonografia::rmsLongitude, &MarcoMonografia::rmsAltitude,
             &MarcoMonografia::marca, &MarcoMonografia::modelo, &MarcoMonografia::numeroSerie}),
            {false, false, false, false, false}},
        {sem({&MarcoMonografia::numeroSerie}), {true, true, true, true, false}},
        {sem({&MarcoMonografia::rmsLatitude, &MarcoMonografia::rmsAltitude, &MarcoMonografia::marca,
             &MarcoMonografia::modelo}),
            {false, true, false, false, true}},
    };
    for (const auto& c : casos) {
        const QString texto = Gera(GeraMonografia(ProjetoFazenda(), c.marco, o));
        SCOPED_TRACE(texto.toStdString());
        for (size_t i = 0; i < c.presentes.size(); ++i) {
            const QString rotulo = rotulos[i].section(u'\n', 0, 0);
            EXPECT_EQ(texto.contains(rotulos[i]), c.presentes[i]) << rotulo.toStdString();
            // Checking the label alone catches a label left behind after its value row was
            // removed.
            EXPECT_EQ(texto.contains(rotulo), c.presentes[i]) << rotulo.toStdString();
        }
        EXPECT_FALSE(texto.contains(QStringLiteral("{$")));
        // the rows around stay
        EXPECT_TRUE(texto.contains(QStringLiteral("Meridiano central\n45° W\nLocalização\n"))
            || texto.contains(QStringLiteral("Meridiano central\n45° W\nPrecisão")));
    }
}

// The shipped template filled whole: every marker in its place and form, the professional in upper
// case in the heading and as typed at the signature; with PPP its sentence, the stations memo on
// its lines and an empty memo as two blanks.
TEST(Monografia, ModeloPadraoPreenchidoPorInteiro)
{
    QTemporaryDir pasta;
    const OpcoesDocumentos o = OpcoesMonografia(pasta.path());
    // The heading adds the technician in upper case with " – código", and the meridian as "45° W".
    const QString cabecalho = QStringLiteral(
        "MONOGRAFIA DE VÉRTICE DE APOIO\nVértice\nM-01\nImóvel\nFAZENDA BOA ESPERANÇA\nMunicípio/UF\nUNAÍ/MG\n"
        "Responsável técnico\nPAULO ROBERTO ALVES – código PRA1\nData das observações\n10/11/2026\n"
        "Latitude\n16°21'10,1234\" S\nLongitude\n46°54'22,5678\" W\nAltitude elipsoidal\n812,35m\n"
        "Coordenada Norte (UTM)\n8.190.123,457m\nCoordenada Este (UTM)\n297.654,321m\nMeridiano central\n45° W\n"
        "Precisão da latitude (m)\n0,002\nPrecisão da longitude (m)\n0,003\nPrecisão da altitude (m)\n0,007\n"
        "Receptor\nLEICA GS15\nNúmero de série do receptor\nAB123\nLocalização\n");
    // At the signature the technician's name keeps its typed case.
    const QString assinatura
        = QStringLiteral("_______________________________________\nPaulo Roberto Alves\n"
                         "Engenheiro Agrimensor – CREA MG-123456/D – código de credenciamento PRA1");
    MarcoMonografia m = MarcoTeste();
    // The whole read-back text is compared, so any added or reordered paragraph fails. With no
    // pictures set, the picture cells read back as empty lines.
    EXPECT_EQ(GeraMonografia(GeraMonografia(ProjetoFazenda(), m, o)),
        cabecalho
            + QStringLiteral(
                "Na sede da fazenda, ao lado do curral.\nDescrição e acesso\nMarco de concreto com chapa.\n"
                "Estações de referência utilizadas\nBRAZ MGMT\nFotografia\nCroqui de localização\n\n\n"
                "Observações: SEGUE, EM ANEXO, O RELATÓRIO DAS ESTAÇÕES DO IBGE/RBMC UTILIZADAS NO "
                "AJUSTAMENTO DESTE VÉRTICE DE APOIO.\n")
            + assinatura);
    m.ppp = true;
    // A cleared location reads back as two spaces ("  "), and with PPP the stations memo keeps its
    // break as two lines.
    m.localizacao.clear();
    m.estacoes = QStringLiteral("Linha 1\r\nLinha 2");
    EXPECT_EQ(GeraMonografia(GeraMonografia(ProjetoFazenda(), m, o)),
        cabecalho
            + QStringLiteral(
                "  \nDescrição e acesso\nMarco de concreto com chapa.\n"
                "Estações de referência utilizadas\nLinha 1\nLinha 2\nFotografia\nCroqui de localização\n\n\n"
                "Observações: SEGUE, EM ANEXO, O RELATÓRIO DO POSICIONAMENTO POR PONTO PRECISO (PPP), "
                "DESTE VÉRTICE DE APOIO, GERADO PELO IBGE.\n")
            + assinatura);
}

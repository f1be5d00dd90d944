// Every document of the fixture project from the shipped templates, read back by LibreOffice as
// PDF and by pdftotext as text.
#include "documents/geradores/declaracoes_limites.h"
#include "documents/geradores/equivalencia_gps.h"
#include "documents/geradores/memorial.h"
#include "documents/geradores/planilha_calculo_area.h"
#include "documents/geradores/requerimento_certificacao.h"

#include "tests/geradores/projeto_teste.h"

#include "common/erros.h"
#include "platform/richtext/controle_texto.h"
#include "platform/richtext/conversao_libreoffice.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace
{

// Runs pdftotext on the given PDF, with "-" sending UTF-8 text to standard output. Every run of
// whitespace becomes one space, so a phrase that the PDF layout breaks across lines can still be
// found with contains(). If the program is missing or exceeds the 60 s wait, the result is
// whatever output was read, possibly empty, and the phrase checks then fail.
QString TextoDoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

TEST(PontaAPonta, TodosOsDocumentosDosModelosEntreguesViramPdf)
{
    // Both external programs are needed; if either is missing, the test is skipped rather than
    // failed.
    if (ProgramaLibreOffice().isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) ou pdftotext não instalado";
    QTemporaryDir pasta;
    const ModeloProjeto p = ProjetoFazenda();
    const OpcoesDocumentos o = OpcoesTeste(pasta.path());
    // Each case pairs a generator with phrases that must appear in its PDF text. A case's position
    // in the array is also the k of its d<k>.docx copy, so the later loop finds each PDF by that
    // index.
    const struct {
        GeradorDocumento gerador;
        QStringList frases;
    } casos[] = {
        {GeraMemorial(p, 0, o),
            {"MEMORIAL DESCRITIVO", "Inicia-se a descrição deste perímetro no vértice M-0001",
                "no limite do Sítio Boa Vista", "o referido rio a jusante", "na margem direita do rio São Francisco",
                "Estrada Municipal MG-050 que liga Pedra Azul a Rio Claro",
                "até o vértice M-0001; Fecha-se assim o perímetro", "[logotipo]", "Página 1 de"}},
        {GeraMemorial(p, 2, o),
            {"Área descrita: Matrícula 5.678", "no limite da Fazenda Boa Esperança, matrícula 1.234"}},
        {GeraPlanilhaCalculoArea(p, 0, o),
            {"PLANILHA DE CÁLCULO DE ÁREA", "60.00000 ha", "600000.00 m²", "8000600.000", "0.99960123"}},
        {GeraDeclaracaoLimites(p, o),
            {"proprietários do imóvel rural denominado Fazenda Boa Esperança", "declaram", "Sítio Boa Vista",
                "Espólio de Pedro Souza"}},
        {GeraDeclaracoesIndividuais(p, 1, o),
            {"e João da Silva", "proprietário do imóvel confrontante Sítio Boa Vista", "Confrontante: João da Silva"}},
        {GeraRelatorioEquivalencia(p, o), {"RELATÓRIO DE EQUIVALÊNCIA", "M-0001 P1", "8.000.600,000"}},
        {GeraRequerimentoCertificacao(p, o),
            {"vêm, por intermédio", "pedem deferimento", "1234567-SSP/BA", "CEP 38.610-000"}},
    };
    // One LibreOffice run converts every document.
    QStringList entradas;
    // Every generator must be ready before anything is written. Its document is written to
    // gerador.arquivo and then copied under the short name d<k>.docx, so LibreOffice's outputs
    // have predictable names.
    for (const auto& c : casos) {
        ASSERT_TRUE(c.gerador.podeGerar()) << c.gerador.arquivo.toStdString();
        ControleTexto tx, tx2;
        ExecutaGerador(c.gerador, tx, tx2);
        entradas << pasta.filePath(QStringLiteral("d%1.docx").arg(entradas.size()));
        ASSERT_TRUE(QFile::copy(c.gerador.arquivo, entradas.back()));
    }
    const QString saida = pasta.filePath(QStringLiteral("pdf"));
    QProcess lo;
    // With the channels merged, readAll in the exit-code assertion shows LibreOffice's standard
    // output and errors together.
    lo.setProcessChannelMode(QProcess::MergedChannels);
    // -env:UserInstallation points LibreOffice at a fresh profile in the temporary folder, given
    // as a file URL. All inputs go in one invocation.
    lo.start(ProgramaLibreOffice(),
        QStringList {QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(pasta.filePath(QStringLiteral("perfil"))).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
            QStringLiteral("pdf"), QStringLiteral("--outdir"), saida}
            + entradas);
    // A single five-minute limit covers the conversion of the whole batch.
    ASSERT_TRUE(lo.waitForFinished(300000));
    ASSERT_EQ(lo.exitCode(), 0) << lo.readAll().toStdString();
    for (qsizetype k = 0; k < entradas.size(); ++k) {
        const auto& c = casos[k];
        // LibreOffice names each output after its input's base name, so d<k>.docx becomes d<k>.pdf
        // in saida.
        const QString arquivoPdf = saida + QStringLiteral("/d%1.pdf").arg(k);
        QFile f(arquivoPdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivoPdf.toStdString();
        // A PDF file starts with the four bytes "%PDF".
        ASSERT_TRUE(f.read(4) == "%PDF") << c.gerador.arquivo.toStdString();
        const QString texto = TextoDoPdf(arquivoPdf);
        for (const QString& frase : c.frases)
            EXPECT_TRUE(texto.contains(frase)) << frase.toStdString() << "\n em " << texto.toStdString();
        // Any of these markers left in the text means a template field or command was not
        // replaced.
        for (const char* resto : {"{$", "[$", "{+}", "{[}", "{<}", "{$TB"})
            EXPECT_FALSE(texto.contains(QString::fromUtf8(resto)))
                << resto << " em " << c.gerador.arquivo.toStdString();
    }
}

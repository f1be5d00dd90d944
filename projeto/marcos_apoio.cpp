/*
 * Describes the support-mark grid for the register editor and names the files kept for each mark.
 * RegistroMarcosApoio takes the column headers from the project's section table and sets the
 * delete prompt, the renumbering and the row clean-up. The other functions read a mark's
 * occupation date, build its monograph, photo and sketch paths, and give the text used when PPP
 * replaces the stations.
 */
#include "projeto/marcos_apoio.h"

#include "common/texto.h"
#include "projeto/campos_projeto.h"

#include <QDir>

namespace C = ColunaMarcoApoio;

DescricaoRegistro RegistroMarcosApoio()
{
    DescricaoRegistro d;
    d.grade = QStringLiteral("sgMarcoApoio");
    for (const SecaoGradeProjeto& s : SecoesGradeProjeto())
        if (s.marca == kSecaoMarcosApoio)
            d.cabecalhos = QString::fromUtf8(s.cabecalhos).split(u'|');
    // Pads the headers with empty texts up to kColunasMarcoApoio, so every column has one.
    while (d.cabecalhos.size() < kColunasMarcoApoio)
        d.cabecalhos << QString();
    d.perguntaApagar = [](const CamposRegistro& c) {
        return QStringLiteral("Deseja Realmente a apagar o registro do marco ") + c.value(C::Nome);
    };
    d.renumeraSempre = true;
    d.completaLinha = [](GradeTexto& g, int linha) {
        // The location and description cells lose their line breaks whenever a row is completed.
        for (int c : {C::Localizacao, C::Descricao})
            g.defineTexto(linha, c, RetiraQuebras(g.texto(linha, c)));
    };
    return d;
}

QDate DataOcupacaoMarco(const QString& dataOcupacao)
{
    // Only the first 10 characters are read. Day-first is tried before month-first, so a text
    // valid both ways is read as day/month; a text valid in neither gives an invalid date.
    const QString texto = dataOcupacao.left(10);
    const QDate dia = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    return dia.isValid() ? dia : QDate::fromString(texto, QStringLiteral("MM/dd/yyyy"));
}

QString ArquivoMonografiaMarco(const QString& pastaMonografias, const QString& nome)
{
    // ComponenteNomeArquivo keeps the file name a single component inside the given folder.
    return QDir(pastaMonografias).filePath(ComponenteNomeArquivo(QStringLiteral("MONOGRAFIA_") + nome + ".docx"));
}

QString ArquivoImagemMarco(const QString& pastaMonografias, const QString& nome, bool croqui)
{
    return QDir(pastaMonografias)
        .filePath(
            ComponenteNomeArquivo((croqui ? QStringLiteral("CROQUI_") : QStringLiteral("FOTO_")) + nome + ".jpg"));
}

QString TextoEstacoesPpp(const QString& endereco)
{
    return QStringLiteral("Foi utilizado o método de Posicionamento por Ponto Preciso (PPP), disponibilizado pelo IBGE "
                          "(Instituto Brasileiro de Geografia e Estatística), em seu site ")
        + endereco + u'.';
}

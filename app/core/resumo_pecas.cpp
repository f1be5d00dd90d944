/*
 * Builds the paths of a project's certification deliverables and the rows of their summary.
 * PastasPecasProjeto derives the folders once, and each Arquivo function joins a fixed file name
 * to a delivery sub-folder, to the graphics folder, or to the project folder for the GPS
 * equivalence report. LinhasResumoPecas calls those same functions, so each row's path comes from
 * the function that names that deliverable.
 */
#include "app/core/resumo_pecas.h"

#include "app/core/estrutura_pastas.h"
#include "common/grade_texto.h"
#include "common/texto.h"
#include "projeto/caminhos_projeto.h"
#include "projeto/marcos_apoio.h"

#include <QFileInfo>

namespace
{

// A file of a delivery folder; the name made safe as one component.
QString NaPasta(const PastasPecas& p, PastaNorma pasta, const QString& nome)
{
    // ComponenteNomeArquivo is applied to the file name only; the folder part from PastasNorma is
    // joined as given.
    return p.imovel + PastasNorma(pasta) + ComponenteNomeArquivo(nome);
}

QString Graficos(const PastasPecas& p, const QString& final)
{
    // The file name is the project's name followed by the suffix, so the drawing names change when
    // the project is renamed.
    return p.imovel + QStringLiteral("2-Arquivos_Graficos/") + ComponenteNomeArquivo(p.nome + final);
}

} // namespace

PastasPecas PastasPecasProjeto(const QString& pastaProjetos, const QString& nomeProjeto)
{
    const CaminhosProjeto c = CaminhosDoProjeto(pastaProjetos, nomeProjeto);
    // imovel takes the delivery root from CaminhosDoProjeto; projeto is the projects folder
    // without its final separator, followed by the project folder path that CaminhosDoProjeto
    // gives.
    return {c.RaizEntrega, SemSeparadorFinal(pastaProjetos) + c.PastaProjeto, nomeProjeto};
}

QString ArquivoDeclaracaoLimites(const PastasPecas& p)
{
    return NaPasta(p, PastaNorma::DeclaracaoLimite, QStringLiteral("DECLARACAO_DE_RESPEITO_DE_LIMITES.docx"));
}

QString ArquivoMemorial(const PastasPecas& p, const QString& sufixo)
{
    return NaPasta(p, PastaNorma::Memoriais, QStringLiteral("MEMORIAL_DESCRITIVO") + sufixo + QStringLiteral(".docx"));
}

QString ArquivoPlanilhaArea(const PastasPecas& p, const QString& sufixo)
{
    return NaPasta(
        p, PastaNorma::CalculoArea, QStringLiteral("PLANILHA_CALCULO_DE_AREA") + sufixo + QStringLiteral(".docx"));
}

QString ArquivoDadosCartograficos(const PastasPecas& p)
{
    const QString xls
        = NaPasta(p, PastaNorma::DadosCartograficos, QStringLiteral("PLANILHA_DE_DADOS_CARTOGRAFICOS.xls"));
    // Without LibreOffice the spreadsheet is written as .xlsx alone.
    const QString xlsx = xls + u'x';
    // The .xlsx is returned only when the .xls is absent and the .xlsx exists; with neither file
    // on disk the .xls path comes back, so the summary still names the expected file.
    return !QFileInfo(xls).isFile() && QFileInfo(xlsx).isFile() ? xlsx : xls;
}

QString ArquivoMonografia(const PastasPecas& p, const QString& marco)
{
    return NaPasta(p, PastaNorma::Monografias, QStringLiteral("MONOGRAFIA_") + marco + QStringLiteral(".docx"));
}

QString ArquivoRelatorioTecnico(const PastasPecas& p)
{
    return NaPasta(p, PastaNorma::RelatorioTecnico, QStringLiteral("RELATORIO_TECNICO.docx"));
}

QString ArquivoRequerimento(const PastasPecas& p)
{
    return NaPasta(p, PastaNorma::Requerimento, QStringLiteral("REQUERIMENTO_PARA_CERTIFICACAO.docx"));
}

QString ArquivoEquivalenciaGps(const PastasPecas& p)
{
    return p.projeto + QStringLiteral("RELATORIO_DE_EQUIVALENCIA_PONTOS_GPS.docx");
}

QString ArquivoDesenhoR14(const PastasPecas& p)
{
    return Graficos(p, QStringLiteral("_R14.dwg"));
}

QString ArquivoPerimetroR14(const PastasPecas& p)
{
    return Graficos(p, QStringLiteral("_PERIMETRO_R14.dxf"));
}

QList<LinhaResumoPecas> LinhasResumoPecas(const PastasPecas& p, const tAreas& areas, const GradeTexto& marcosApoio)
{
    const LinhaResumoPecas separador {{}, {}, {}, true};
    QList<LinhaResumoPecas> r;
    r.append({QStringLiteral("Proprietários"), QStringLiteral("Declaração de Limites"), ArquivoDeclaracaoLimites(p)});
    for (int i = 0; i < areas.size(); ++i) {
        const tArea& a = areas.at(i);
        const QString sufixo = SufixoArea(areas, i);
        r.append(separador);
        // The first area is labelled by its type alone, later ones by type and name; the suffix
        // from SufixoArea is shared by the memorial and the area sheet of the same area.
        r.append({i == 0 ? a.Tipo : a.Tipo + u' ' + a.Nome, QStringLiteral("Memorial"), ArquivoMemorial(p, sufixo)});
        r.append({{}, QStringLiteral("Planilha Área"), ArquivoPlanilhaArea(p, sufixo)});
        // Only the first area is followed by the cartographic data sheet.
        if (i == 0)
            r.append({{}, QStringLiteral("Planilha Dados Cartográficos"), ArquivoDadosCartograficos(p)});
    }
    r.append(separador);
    const QString monografias = QStringLiteral("Monografias");
    // Row 0 of the support-mark grid is never read as a mark; with at most two rows and an empty
    // Seq in row 1, a single placeholder row stands for all monographs.
    if (marcosApoio.linhas() <= 2 && marcosApoio.texto(1, ColunaMarcoApoio::Seq).isEmpty()) {
        r.append({monografias, kSemMonografia, QStringLiteral("...")});
    } else {
        // Rows with an empty Seq are skipped; each monograph file is named after the mark's Nome
        // column.
        for (int l = 1; l < marcosApoio.linhas(); ++l)
            if (!marcosApoio.texto(l, ColunaMarcoApoio::Seq).isEmpty())
                r.append({l == 1 ? monografias : QString(), marcosApoio.texto(l, ColunaMarcoApoio::Nome),
                    ArquivoMonografia(p, marcosApoio.texto(l, ColunaMarcoApoio::Nome))});
    }
    r.append(separador);
    r.append({QStringLiteral("Documentos"), QStringLiteral("Relatório Técnico"), ArquivoRelatorioTecnico(p)});
    r.append({{}, QStringLiteral("Requerimento Certificação"), ArquivoRequerimento(p)});
    r.append({{}, QStringLiteral("Arquivo Equivalência GPS"), ArquivoEquivalenciaGps(p)});
    r.append(separador);
    r.append({QStringLiteral("Desenhos"), QStringLiteral("Desenho DWG R14"), ArquivoDesenhoR14(p)});
    r.append({{}, QStringLiteral("DXF R14 do Perímetro"), ArquivoPerimetroR14(p)});
    return r;
}

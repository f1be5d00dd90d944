/*
 * Names the folders of a project's delivery tree and creates them. EstruturaPastas assembles the
 * relative paths in order from the fixed lists: the literal-files branch, then each GNSS campaign
 * with its Nativo and Rinex folders, then conventional topography. PastaEntrega validates the
 * project name before building the root path. CriaEstruturaPastas makes the root and each listed
 * path. PastasNorma picks a document folder by enum position.
 */
#include "app/core/estrutura_pastas.h"

#include "common/erros.h"
#include "projeto/nome_projeto.h"

#include <QDir>
#include <QFileInfo>
#include <array>

namespace
{

// Listed parents first, so each entry's parent already appears earlier in the list.
constexpr std::array kLiterais = {
    "1-Arquivos_Literais",
    "1-Arquivos_Literais/1.1-Memoriais_Descritivos",
    "1-Arquivos_Literais/1.2-Relatorio_Tecnico",
    "1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio",
    "1-Arquivos_Literais/1.4-Planilha_Calculo_Area",
    "1-Arquivos_Literais/1.5-Planilha_de_Dados_Cartograficos",
    "1-Arquivos_Literais/1.6-Relatorios_Processamento_GNSS",
    "1-Arquivos_Literais/1.6-Relatorios_Processamento_GNSS/1.6.1-Processamento_C1",
    "1-Arquivos_Literais/1.6-Relatorios_Processamento_GNSS/1.6.2-Processamento_C2",
    "1-Arquivos_Literais/1.6-Relatorios_Processamento_GNSS/1.6.3-Processamento_C3",
    "1-Arquivos_Literais/1.6-Relatorios_Processamento_GNSS/1.6.4-Processamento_C4",
    "1-Arquivos_Literais/1.6-Relatorios_Processamento_GNSS/1.6.5-Processamento_C5",
    "1-Arquivos_Literais/1.7-Relatorios_Processamento_Topografia",
    "1-Arquivos_Literais/1.7-Relatorios_Processamento_Topografia/1.7.1-Poligonais_Apoio_Demarcação",
    "1-Arquivos_Literais/1.7-Relatorios_Processamento_Topografia/1.7.2-Poligonais_Demarcação",
    "1-Arquivos_Literais/1.7-Relatorios_Processamento_Topografia/1.7.3-Triangulações",
    "1-Arquivos_Literais/1.8-Requerimento_Certificacao_Imovel_Rural",
    "1-Arquivos_Literais/1.9-Declaracao_Respeito_Limite",
    "2-Arquivos_Graficos",
    "3-Arquivos_GNSS",
};

// GNSS campaigns; C1 has no base and rover folders, and there is no C3 nor C6.
struct Campanha {
    const char* nome;
    bool baseRover;
};
// Each campaign yields its own folder plus Nativo and Rinex. With baseRover it also gets Base and
// Rover(name) under both, e.g. C2 gives 3-Arquivos_GNSS/C2/Rinex/Rover(C2).
constexpr std::array kCampanhas = {
    Campanha {"C1", false},
    Campanha {"C2", true},
    Campanha {"C4", true},
    Campanha {"C5", true},
    Campanha {"C7", true},
};
constexpr std::array kDadosGnss = {"Nativo", "Rinex"};

constexpr std::array kTopografia = {
    "4-Arquivos_Topografia_Convencional",
    "4-Arquivos_Topografia_Convencional/4.1-Poligonal_Topografia_Convencional",
    "4-Arquivos_Topografia_Convencional/4.2-Poligonal_Demarcacao",
    "4-Arquivos_Topografia_Convencional/4.3-Triangulacao",
};

// Indexed by PastaNorma, so the order must follow the enum's declaration. Each entry ends in '/'
// so a file name can be appended directly.
constexpr std::array kPastasNorma = {
    "1-Arquivos_Literais/1.1-Memoriais_Descritivos/",
    "1-Arquivos_Literais/1.2-Relatorio_Tecnico/",
    "1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio/",
    "1-Arquivos_Literais/1.4-Planilha_Calculo_Area/",
    "1-Arquivos_Literais/1.5-Planilha_de_Dados_Cartograficos/",
    "1-Arquivos_Literais/1.8-Requerimento_Certificacao_Imovel_Rural/",
    "1-Arquivos_Literais/1.9-Declaracao_Respeito_Limite/",
    "3-Arquivos_GNSS/",
};

} // namespace

QString PastaEntrega(const QString& pastaProjetos, const QString& nomeProjeto)
{
    // The name becomes two folder names: one that is no single safe component could leave the
    // projects folder.
    if (nomeProjeto.isEmpty())
        throw Erro(QStringLiteral("Por favor defina um nome para o projeto."));
    if (const QString problema = ProblemaNomeProjeto(nomeProjeto); !problema.isEmpty())
        throw Erro(problema);
    // E.g. folder "P:/proj" and a valid name "Sitio" give "P:/proj/Sitio/IMOVEL_Sitio".
    return pastaProjetos + u'/' + nomeProjeto + QStringLiteral("/IMOVEL_") + nomeProjeto;
}

QStringList EstruturaPastas()
{
    QStringList pastas;
    for (const char* p : kLiterais)
        pastas.append(QString::fromUtf8(p));
    for (const Campanha& c : kCampanhas) {
        const QString campanha = QStringLiteral("3-Arquivos_GNSS/") + QString::fromUtf8(c.nome);
        pastas.append(campanha);
        for (const char* dados : kDadosGnss) {
            const QString pasta = campanha + u'/' + QString::fromUtf8(dados);
            pastas.append(pasta);
            if (c.baseRover) {
                pastas.append(pasta + QStringLiteral("/Base"));
                pastas.append(pasta + QStringLiteral("/Rover(%1)").arg(QString::fromUtf8(c.nome)));
            }
        }
    }
    for (const char* p : kTopografia)
        pastas.append(QString::fromUtf8(p));
    return pastas;
}

void CriaEstruturaPastas(const QString& raiz)
{
    QDir dir;
    // mkpath also succeeds for a folder that already exists, so existing folders pass. The isDir
    // check makes sure a directory is really there afterwards.
    auto cria = [&dir](const QString& pasta) {
        if (!dir.mkpath(pasta) || !QFileInfo(pasta).isDir())
            throw ErroArquivo(pasta, QStringLiteral("não foi possível criar a pasta"));
    };
    // The root is created first, then the tree in its parents-first order.
    cria(raiz);
    for (const QString& p : EstruturaPastas())
        cria(raiz + u'/' + p);
}

QString PastasNorma(PastaNorma pasta)
{
    // at() throws std::out_of_range for a value outside the eight entries.
    return QString::fromUtf8(kPastasNorma.at(static_cast<std::size_t>(pasta)));
}

/*
 * Carries out the export command apart from its window. It checks the chosen coordinate system's
 * labels and picks a template by start mode and program generation. It then drives the
 * survey-office program through the proxies in objetos_lgo.h: it fills the named settings entry,
 * builds a temporary coordinate system for this process, writes the project's .cst and deletes
 * that system again. Failures before the export come out as exceptions, while a refused export or
 * deletion returns as warnings in the result. The other functions build the hand-off and status
 * file paths and the CAD command strings.
 */
#include "ostrim/exportacao_lgo.h"

#include "common/arquivo_texto.h"
#include "common/caminho_cad.h"
#include "common/cp1252.h"
#include "common/fuso_pontos.h"
#include "common/pastas.h"
#include "ostrim/classes_lgo.h"

#include <QCoreApplication>
#include <QFile>
#include <optional>

namespace
{

// Whole strings are compared with case kept, so "none" or a name with spaces around it counts as a
// real name.
bool SemNome(const QString& t)
{
    return t.isEmpty() || t == u"None" || t == u"Nenhum";
}

// Up to two attempts of each: find, create, find, create.
ConfiguracaoExportacaoLgo ConfiguracaoExportacao(const ConfiguracoesExportacaoLgo& cs, const QString& modelo)
{
    // The second pass covers a find or create the server refused once; an ErroAutomacao on that
    // pass goes to the caller unchanged.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            // A found entry is reused as it stands; ExportaProjetoLgo sets its template again, so
            // an entry made from another template still gets this one.
            if (const auto c = cs.Find(NomeConfiguracaoExportacao))
                return *c;
            return cs.Create(modelo, NomeConfiguracaoExportacao);
        } catch (const ErroAutomacao&) {
            if (tentativa == 1)
                throw;
        }
    }
    throw Erro(QStringLiteral("Não foi possível criar a configuração de exportação."));
}

// A class text whose code is nonzero sets that single class and leaves the manual list as it was;
// a code of 0 switches to point type 1 and rebuilds the manual list from the ticked boxes.
void AplicaClasses(const ConfiguracaoExportacaoLgo& c, const PedidoExportacao& p)
{
    const int codigo = ClasseParaCodigo(p.classe);
    if (codigo != 0) {
        c.SetPointClass(codigo);
        return;
    }
    c.SetPointType(1);
    // Every code in this fixed list is removed before the ticked ones are added, so with boxes 8
    // and 3 ticked the entry ends with 8 and 3 and nothing from an earlier export.
    for (const int r : {1, 2, 3, 4, 5, 6, 7, 8, 100, 200, 300})
        c.RemoveManualPointClass(r);
    for (const int a : p.classesMarcadas)
        c.AddManualPointClass(a);
}

// A plain create is tried first. If refused, the name is deleted with any refusal ignored, and the
// create is tried once more. Only that second failure is raised, carrying the server's message.
// The last three arguments go empty.
void CriaSistemaTemporario(const SistemasCoordenadasLgo& ss, const QString& nome, const SistemaCoordenadasLgo& base)
{
    const QString t = base.TransformationName(), e = base.EllipsoidName(), p = base.ProjectionName();
    try {
        ss.Create(nome, t, e, p, {}, {}, {});
        return;
    } catch (const ErroAutomacao&) {
    }
    try {
        ss.Delete(nome);
    } catch (const ErroAutomacao&) {
    }
    try {
        ss.Create(nome, t, e, p, {}, {}, {});
    } catch (const ErroAutomacao& e) {
        throw FalhaSistemaTemporario(QStringLiteral("Não foi possível criar o sistema de coordenadas temporário %1: %2")
                                         .arg(nome, e.mensagem()));
    }
}

} // namespace

// Only the first two arguments count, and value() gives an empty string past the end. So no
// arguments gives Usuario, and ["GEO", "MC=-45"] gives Geo because the second is not "CAD".
ModoOstrim ModoDosArgumentos(const QStringList& argumentos)
{
    if (argumentos.value(0) != u"GEO")
        return ModoOstrim::Usuario;
    return argumentos.value(1) == u"CAD" ? ModoOstrim::GeoCad : ModoOstrim::Geo;
}

QString AvisoFusoRepasse(const QStringList& argumentos, const tPontos& pontos)
{
    if (ModoDosArgumentos(argumentos) != ModoOstrim::GeoCad)
        return {};
    // Without a meridian in the arguments there is nothing to compare the points with, so no
    // warning is made.
    const std::optional<int> projeto = MeridianoDosArgumentos(argumentos);
    return projeto ? AvisoOutroFuso(pontos, QString::number(*projeto)) : QString();
}

void ConfereSistemaExportacao(const QString& transformacao, const QString& projecao)
{
    if (SemNome(transformacao))
        throw RecusaExportacao(QStringLiteral(
            "Não é possível importar os dados sem uma transformação definida no sistema de coordenadas"));
    if (SemNome(projecao))
        throw RecusaExportacao(
            QStringLiteral("Não é possível importar os dados sem uma projeção definida no sistema de coordenadas"));
}

// For example, Geo mode with versaoLgo 7 picks the lgo7 template and 8 picks lgo8, while Usuario
// ignores versaoLgo entirely.
QString ModeloExportacao(ModoOstrim modo, int versaoLgo)
{
    const QString nome = modo == ModoOstrim::Usuario ? QStringLiteral("lgo_keldara.frt")
        : versaoLgo >= 8                             ? QStringLiteral("lgo8_keldara.frt")
                                                     : QStringLiteral("lgo7_keldara.frt");
    const QString caminho = CaminhoBase(nome);
    if (!QFile::exists(caminho))
        throw RecusaExportacao(QStringLiteral("Arquivo ") + caminho + QStringLiteral(" não encontrado."));
    return caminho;
}

QString NomeSistemaTemporario()
{
    // The process id keeps two runs at the same time from creating or deleting the same system.
    return QStringLiteral("temporario") + QString::number(QCoreApplication::applicationPid());
}

ResultadoExportacao ExportaProjetoLgo(const AplicacaoLgo& lgo, const PedidoExportacao& p)
{
    // The entry is configured and committed by Update before the project and system lookups, so a
    // missing project still leaves the entry changed.
    const ConfiguracaoExportacaoLgo config
        = ConfiguracaoExportacao(lgo.SettingsManager().CustomAsciiExportSettings(), p.modelo);
    config.SetTemplateFileName(p.modelo);
    AplicaClasses(config, p);
    // The form asks whether to include deactivated points while the server's flag excludes them,
    // hence the negation.
    config.SetExcludeDeactivatedPoints(!p.incluirDesativados);
    config.Update();

    const std::optional<ProjetoLgo> projeto = lgo.Projects().FindByName(p.projeto);
    if (!projeto)
        throw Erro(QStringLiteral("O projeto %1 não foi encontrado no Leica Geo Office.").arg(p.projeto));
    const SistemasCoordenadasLgo sistemas = lgo.CoordSystems();
    const std::optional<SistemaCoordenadasLgo> sistema = sistemas.Find(p.sistema);
    if (!sistema)
        throw Erro(
            QStringLiteral("O sistema de coordenadas %1 não foi encontrado no Leica Geo Office.").arg(p.sistema));
    // From here the temporary system exists; a refused export is caught below so the deletion
    // still runs.
    CriaSistemaTemporario(sistemas, p.sistemaTemporario, *sistema);

    ResultadoExportacao r;
    // The two texts are joined directly, so Path "C:\proj\" and Name "Obra" give C:\proj\Obra.cst;
    // the file lands inside the folder only when Path ends with a separator.
    r.caminho = projeto->Path() + projeto->Name() + QStringLiteral(".cst");
    try {
        projeto->ExportCustomAscii(r.caminho, config, p.sistemaTemporario);
        r.exportado = true;
    } catch (const ErroAutomacao&) {
        // A refused export may leave a partial file, so it is removed; exportado stays false,
        // which the form treats as the end of the command.
        QFile::remove(r.caminho);
        r.avisos.append({QStringLiteral("Erro ao importar"),
            QStringLiteral("Erro ao Importar dados do LGO. Arquivo de formato Inválido.")});
    }
    try {
        // A failed deletion is only a warning: the .cst is already written and exportado keeps its
        // value.
        sistemas.Delete(p.sistemaTemporario);
    } catch (const ErroAutomacao&) {
        r.avisos.append({QStringLiteral("Erro"), QStringLiteral("Erro ao apagar sistema temporário")});
    }
    return r;
}

QString ArquivoRepasse()
{
    return CaminhoBase(QStringLiteral("ostrim.txt"));
}

void GravaRepasse(const QString& caminhoCst)
{
    // the hand-off is a Windows-1252 text: a path it cannot hold would name another file
    if (DeCp1252(ParaCp1252(caminhoCst)) != caminhoCst || caminhoCst.contains(QLatin1Char('\n'))
        || caminhoCst.contains(QLatin1Char('\r')))
        throw Erro(QStringLiteral("O caminho \"%1\" não pode ser passado ao módulo de georreferenciamento: renomeie a "
                                  "pasta do projeto sem caracteres especiais.")
                       .arg(caminhoCst));
    GravaLinhasArquivo(ArquivoRepasse(), {caminhoCst});
}

void LimpaRepasse()
{
    // QFile::remove just returns false when there is no file, so this is called without checking
    // first.
    QFile::remove(ArquivoRepasse());
}

QString ArquivoStatus()
{
    return CaminhoBase(QStringLiteral("dtm.esp"));
}

void GravaStatusFalha()
{
    GravaArquivoSeguro(ArquivoStatus(), QByteArrayLiteral("0"));
}

QString ComandoOstrimCst(const QString& caminhoCst, int altitude, bool tresD)
{
    // concatenated, not arg(): a '%' of the path must stay as it is
    return QStringLiteral("(c:ostrimcst \"") + DuplicaBarras(caminhoCst) + QStringLiteral("\" ")
        + QString::number(altitude) + QLatin1Char(' ') + QLatin1Char(tresD ? '1' : '0') + QLatin1Char(')');
}

QString ComandoImpPtoGps(const QString& caminhoXyz, bool tresD)
{
    // Unlike ComandoOstrimCst, the 3D flag here goes quoted, as "1" or "0".
    return QStringLiteral("(c:impptogps \"") + DuplicaBarras(caminhoXyz) + QStringLiteral("\" \"")
        + QLatin1Char(tresD ? '1' : '0') + QStringLiteral("\")");
}

QString MensagemFalhaLgo(const QString& erro)
{
    QString conselho;
    // Upper-casing lets "Acesso negado" or "acesso negado" select the same advice;
    // QString::toUpper also upper-cases the accented letter of "não".
    const QString e = erro.toUpper();
    if (e == u"CLASSE NÃO REGISTRADA")
        conselho = QStringLiteral(
            "Execute o comando REGSVR32 \"Arquivos de Programas\\LEICA Geosystems\\LEICA Geo "
            "Office\\Combined\\Bin\\CoSk900.dll\". O nome do arquivo CoSk900.dll pode variar de acordo com a versão "
            "do LGO.");
    else if (e == u"ACESSO NEGADO")
        conselho = QStringLiteral("O Leica Geo Office deve estar fechado para ser possível a importação dos dados.");
    else
        conselho = QStringLiteral("Erro ao acessar o banco de dados.");
    // The lone CR separates message and advice; the form's default message function turns each CR
    // into a newline before showing it.
    return QStringLiteral("Mensagem: ") + erro + QLatin1Char('\r') + conselho;
}

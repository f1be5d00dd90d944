/*
 * Answers automation requests against a project folder: subfolders holding projeto.lgo are
 * projects, sistemas.txt holds coordinate systems and exportacoes.txt holds export settings. Each
 * request names an object path and a member; executa picks the handler by path, and members are
 * matched in lower case. Handlers that give another object return a reference path such as
 * "projeto/<nome>", which the client sends back in later requests. Creating or deleting a system
 * writes its file at once, while export setting changes are written only on Update. Any Erro
 * thrown becomes a failure reply in trata.
 */
#include "substitutos/geooffice/escritorio_lgo.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <algorithm>

namespace
{

// Both files live directly in the project folder.
const QString kSistemas = QStringLiteral("sistemas.txt");
const QString kExportacoes = QStringLiteral("exportacoes.txt");

// The index is 0-based, but the message counts from 1: a missing third argument reports "O
// argumento 3".
QString Texto(const QCborArray& a, int i)
{
    if (i >= a.size() || !a.at(i).isString())
        throw Erro(QStringLiteral("O argumento %1 deve ser um texto.").arg(i + 1));
    return a.at(i).toString();
}

int Inteiro(const QCborArray& a, int i)
{
    if (i >= a.size() || !a.at(i).isInteger())
        throw Erro(QStringLiteral("O argumento %1 deve ser um número inteiro.").arg(i + 1));
    // The CBOR integer is 64-bit and is cast to int.
    return int(a.at(i).toInteger());
}

// Item(i), 1-based.
int Indice(const QCborArray& a, qsizetype total)
{
    // Item takes a 1-based index: with 3 entries, 3 gives position 2, while 0 or 4 is an error.
    // With no entries, every index fails.
    const int i = Inteiro(a, 0);
    if (i < 1 || i > total)
        throw Erro(QStringLiteral("Índice %1 fora da lista (1 a %2).").arg(i).arg(total));
    return i - 1;
}

QStringList LinhasDados(const QString& arquivo)
{
    // A missing file counts as empty, so there are no systems or settings.
    if (!QFile::exists(arquivo))
        return {};
    QStringList r;
    for (const QString& l : LeLinhasArquivo(arquivo))
        if (!l.trimmed().isEmpty() && !l.startsWith(QLatin1Char('#')))
            r << l;
    return r;
}

// Being noreturn lets the member handlers end with this call and no return.
[[noreturn]] void MembroDesconhecido(const QString& objeto, const QString& membro)
{
    throw Erro(QStringLiteral("O objeto %1 não tem o membro %2.").arg(objeto, membro));
}

} // namespace

EscritorioLgo::EscritorioLgo(QString pasta)
    : m_pasta(std::move(pasta))
{
    // The folder must exist before anything is loaded.
    if (!QDir(m_pasta).exists())
        throw Erro(QStringLiteral("A pasta de projetos %1 não existe.").arg(m_pasta));
    // Projects, then systems, then export settings; an unreadable systems or exports file throws
    // out of the constructor.
    carregaProjetos();
    carregaSistemas();
    carregaExportacoes();
}

TratadorAutomacao EscritorioLgo::tratador()
{
    // The handler keeps this, so the object must outlive every use of it.
    return [this](const Requisicao& r, const Responde& responde) { trata(r, responde); };
}

void EscritorioLgo::trata(const Requisicao& r, const Responde& responde)
{
    // Only project exports can be delayed; every other request is answered at once.
    const bool exportacao
        = r.objeto.startsWith(u"projeto/") && r.membro.compare(u"ExportCustomAscii", Qt::CaseInsensitive) == 0;
    // The request and the reply function are copied into the lambda so a delayed reply still has
    // them after trata returns.
    auto responda = [this, r, responde] {
        try {
            // executa runs when the reply is made, so a delayed export reads the project at that
            // moment.
            responde(Resposta::ok(r.id, executa(r)));
        } catch (const Erro& e) {
            responde(Resposta::falha(r.id, e.mensagem()));
        }
    };
    if (exportacao && m_atrasoExportacao > 0)
        QTimer::singleShot(m_atrasoExportacao, responda);
    else
        responda();
}

QCborValue EscritorioLgo::executa(const Requisicao& r)
{
    const QString m = r.membro.toLower();
    const QString& o = r.objeto;
    // The name is everything after the first '/': "projeto/a/b" gives "a/b".
    const QString nome = o.mid(o.indexOf(QLatin1Char('/')) + 1); // names may hold '/'
    if (o == u"app")
        return app(m);
    if (o == u"projetos")
        return projetos(m, r.argumentos);
    if (o.startsWith(u"projeto/"))
        return projeto(nome, m, r.argumentos);
    if (o == u"sistemas")
        return sistemas(m, r.argumentos);
    if (o.startsWith(u"sistema/"))
        return sistema(nome, m);
    if (o == u"gerenciador") {
        // This object has one member, which returns the export settings collection.
        if (m != u"customasciiexportsettings")
            MembroDesconhecido(o, r.membro);
        return Referencia(QStringLiteral("exportacoes"));
    }
    if (o == u"exportacoes")
        return exportacoes(m, r.argumentos);
    if (o.startsWith(u"exportacao/"))
        return exportacao(nome, r);
    throw Erro(QStringLiteral("Objeto desconhecido: %1").arg(o));
}

QCborValue EscritorioLgo::app(const QString& m)
{
    if (m == u"projects")
        return Referencia(QStringLiteral("projetos"));
    if (m == u"coordsystems")
        return Referencia(QStringLiteral("sistemas"));
    if (m == u"settingsmanager")
        return Referencia(QStringLiteral("gerenciador"));
    MembroDesconhecido(QStringLiteral("app"), m);
}

QCborValue EscritorioLgo::projetos(const QString& m, const QCborArray& a)
{
    if (m == u"loadall") {
        // LoadAll rescans the folder and replaces both the project list and the warnings.
        carregaProjetos();
        return {};
    }
    if (m == u"count")
        return qint64(m_projetos.size());
    // Projects are in subfolder name order, so Item(1) is the first name.
    if (m == u"item")
        return Referencia(QStringLiteral("projeto/") + m_projetos[Indice(a, m_projetos.size())].nome);
    // Names are compared exactly, case included; when none matches, CBOR null is returned rather
    // than an error.
    if (m == u"findbyname") {
        const QString nome = Texto(a, 0);
        for (const ProjetoArquivoLgo& p : std::as_const(m_projetos))
            if (p.nome == nome)
                return Referencia(QStringLiteral("projeto/") + nome);
        return QCborValue(nullptr);
    }
    MembroDesconhecido(QStringLiteral("Projects"), m);
}

QCborValue EscritorioLgo::projeto(const QString& nome, const QString& m, const QCborArray& a)
{
    const auto it = std::find_if(
        m_projetos.cbegin(), m_projetos.cend(), [&](const ProjetoArquivoLgo& p) { return p.nome == nome; });
    if (it == m_projetos.cend())
        throw Erro(QStringLiteral("O projeto %1 não existe.").arg(nome));
    if (m == u"name")
        return it->nome;
    if (m == u"path")
        return it->pasta;
    if (m == u"coordsystem")
        return Referencia(QStringLiteral("sistema/") + it->sistema);
    if (m == u"exportcustomascii") {
        // The arguments are the output path, a reference to an export setting and a coordinate
        // system name.
        const std::optional<QString> config = a.size() > 1 ? LeReferencia(a.at(1)) : std::nullopt;
        if (!config || !config->startsWith(u"exportacao/"))
            throw Erro(QStringLiteral("O segundo argumento deve ser uma configuração de exportação."));
        exporta(*it, Texto(a, 0), config->mid(config->indexOf(QLatin1Char('/')) + 1), Texto(a, 2));
        return {};
    }
    MembroDesconhecido(QStringLiteral("Project"), m);
}

void EscritorioLgo::exporta(
    const ProjetoArquivoLgo& p, const QString& caminho, const QString& config, const QString& sistema)
{
    const ConfiguracaoLgo* c = achaExportacao(config);
    if (!c)
        throw Erro(QStringLiteral("A configuração de exportação %1 não existe.").arg(config));
    const SistemaLgo* s = achaSistema(sistema);
    if (!s)
        throw Erro(QStringLiteral("O sistema de coordenadas %1 não existe.").arg(sistema));
    // the project as it is on disk now
    const ProjetoArquivoLgo atual = LeProjetoLgo(p.pasta + QStringLiteral("projeto.lgo"));
    GravaLinhasArquivo(caminho, LinhasCst(atual, *s, *c, LeModeloExportacao(c->modelo)));
}

QCborValue EscritorioLgo::sistemas(const QString& m, const QCborArray& a)
{
    if (m == u"loadall") {
        carregaSistemas();
        return {};
    }
    if (m == u"count")
        return qint64(m_sistemas.size());
    if (m == u"item")
        return Referencia(QStringLiteral("sistema/") + m_sistemas[Indice(a, m_sistemas.size())].nome);
    if (m == u"find") {
        const QString nome = Texto(a, 0);
        return achaSistema(nome) ? Referencia(QStringLiteral("sistema/") + nome) : QCborValue(nullptr);
    }
    if (m == u"create") {
        // Four text arguments; the geoid is left empty.
        const SistemaLgo s {Texto(a, 0), Texto(a, 1), Texto(a, 2), Texto(a, 3), QString()};
        // ';' is refused because it separates the fields of sistemas.txt.
        if (s.nome.trimmed().isEmpty() || s.nome.contains(QLatin1Char(';')))
            throw Erro(QStringLiteral("Nome de sistema de coordenadas inválido: \"%1\".").arg(s.nome));
        if (achaSistema(s.nome))
            throw Erro(QStringLiteral("O sistema de coordenadas %1 já existe.").arg(s.nome));
        m_sistemas.append(s);
        gravaSistemas();
        return Referencia(QStringLiteral("sistema/") + s.nome);
    }
    if (m == u"delete") {
        const QString nome = Texto(a, 0);
        if (!achaSistema(nome))
            throw Erro(QStringLiteral("O sistema de coordenadas %1 não existe.").arg(nome));
        // Every system with that name is removed, and the file is rewritten at once.
        m_sistemas.removeIf([&](const SistemaLgo& s) { return s.nome == nome; });
        gravaSistemas();
        return {};
    }
    MembroDesconhecido(QStringLiteral("CoordSystems"), m);
}

QCborValue EscritorioLgo::sistema(const QString& nome, const QString& m)
{
    const SistemaLgo* s = achaSistema(nome);
    if (!s)
        throw Erro(QStringLiteral("O sistema de coordenadas %1 não existe.").arg(nome));
    if (m == u"name")
        return s->nome;
    if (m == u"transformationname")
        return s->transformacao;
    if (m == u"ellipsoidname")
        return s->elipsoide;
    if (m == u"projectionname")
        return s->projecao;
    if (m == u"geoidmodelname")
        return s->geoide;
    MembroDesconhecido(QStringLiteral("CoordSystem"), m);
}

QCborValue EscritorioLgo::exportacoes(const QString& m, const QCborArray& a)
{
    if (m == u"find") {
        const QString nome = Texto(a, 0);
        return achaExportacao(nome) ? Referencia(QStringLiteral("exportacao/") + nome) : QCborValue(nullptr);
    }
    if (m == u"create") {
        ConfiguracaoLgo c;
        c.modelo = Texto(a, 0);
        c.nome = Texto(a, 1);
        if (c.nome.trimmed().isEmpty() || c.nome.contains(QLatin1Char(';')))
            throw Erro(QStringLiteral("Nome de configuração inválido: \"%1\".").arg(c.nome));
        // An existing name is kept as it is, template included, and its reference is still
        // returned.
        if (!achaExportacao(c.nome)) {
            m_exportacoes.append(c);
            gravaExportacoes();
        }
        return Referencia(QStringLiteral("exportacao/") + c.nome);
    }
    MembroDesconhecido(QStringLiteral("CustomAsciiExportSettings"), m);
}

QCborValue EscritorioLgo::exportacao(const QString& nome, const Requisicao& r)
{
    ConfiguracaoLgo* c = achaExportacao(nome);
    if (!c)
        throw Erro(QStringLiteral("A configuração de exportação %1 não existe.").arg(nome));
    const QString m = r.membro.toLower();
    const QCborArray& a = r.argumentos;
    // Assignments change the setting only in memory; Update writes them.
    if (r.atribuicao) {
        if (m == u"templatefilename")
            c->modelo = Texto(a, 0);
        else if (m == u"pointclass") {
            c->classe = Inteiro(a, 0);
            c->tipo = 0; // a class chosen: the manual list of an earlier export no longer filters
        } else if (m == u"pointtype")
            c->tipo = Inteiro(a, 0);
        else if (m == u"excludedeactivatedpoints" && !a.isEmpty() && a.at(0).isBool())
            c->excluiDesativados = a.at(0).toBool();
        else
            MembroDesconhecido(QStringLiteral("CustomAsciiExportSetting"), r.membro);
        return {};
    }
    if (m == u"templatefilename")
        return c->modelo;
    if (m == u"pointclass")
        return c->classe;
    if (m == u"pointtype")
        return c->tipo;
    if (m == u"excludedeactivatedpoints")
        return c->excluiDesativados;
    if (m == u"removemanualpointclass") {
        // Every occurrence of the class is removed.
        c->manuais.removeAll(Inteiro(a, 0));
        return {};
    }
    if (m == u"addmanualpointclass") {
        const int codigo = Inteiro(a, 0);
        // A class already in the list is not added twice.
        if (!c->manuais.contains(codigo))
            c->manuais.append(codigo);
        return {};
    }
    if (m == u"update") {
        // Writes all export settings, not only this one.
        gravaExportacoes();
        return {};
    }
    MembroDesconhecido(QStringLiteral("CustomAsciiExportSetting"), r.membro);
}

void EscritorioLgo::carregaProjetos()
{
    QList<ProjetoArquivoLgo> r;
    QStringList avisos;
    const QDir d(m_pasta);
    // Subfolders in name order; those without projeto.lgo are skipped silently.
    for (const QString& sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString arquivo = d.filePath(sub + QStringLiteral("/projeto.lgo"));
        if (!QFile::exists(arquivo))
            continue;
        // a project that cannot be read is left out: the others are still served
        try {
            r.append(LeProjetoLgo(arquivo));
        } catch (const ErroArquivo& e) {
            avisos.append(e.mensagem());
        }
    }
    // The lists are replaced only after the whole scan, so an exception other than ErroArquivo
    // leaves the previous ones in place.
    m_projetos = r;
    m_avisos = avisos;
}

void EscritorioLgo::carregaSistemas()
{
    const QString arquivo = QDir(m_pasta).filePath(kSistemas);
    QList<SistemaLgo> r;
    const QStringList linhas = LinhasDados(arquivo);
    for (int i = 0; i < linhas.size(); ++i) {
        const QStringList c = linhas[i].split(QLatin1Char(';'));
        if (c.size() != 5)
            throw ErroArquivo(arquivo, i + 1, QStringLiteral("são esperados 5 campos separados por ';'."));
        // Fields are trimmed, so "a ; b" stores "a" and "b".
        r.append({c[0].trimmed(), c[1].trimmed(), c[2].trimmed(), c[3].trimmed(), c[4].trimmed()});
    }
    m_sistemas = r;
}

void EscritorioLgo::gravaSistemas() const
{
    // The header starts with '#', so LinhasDados skips it on the next load.
    QStringList linhas {QStringLiteral("# nome;transformacao;elipsoide;projecao;geoide")};
    for (const SistemaLgo& s : m_sistemas)
        linhas << QStringList {s.nome, s.transformacao, s.elipsoide, s.projecao, s.geoide}.join(QLatin1Char(';'));
    GravaLinhasArquivo(QDir(m_pasta).filePath(kSistemas), linhas);
}

void EscritorioLgo::carregaExportacoes()
{
    const QString arquivo = QDir(m_pasta).filePath(kExportacoes);
    const QStringList linhas = LinhasDados(arquivo);
    for (int i = 0; i < linhas.size(); ++i) {
        const QStringList c = linhas[i].split(QLatin1Char(';'));
        if (c.size() != 6)
            throw ErroArquivo(arquivo, i + 1, QStringLiteral("são esperados 6 campos separados por ';'."));
        ConfiguracaoLgo e;
        // Unlike systems, fields are kept untrimmed; non-numeric class or type text becomes 0.
        e.nome = c[0];
        e.modelo = c[1];
        e.classe = c[2].toInt();
        e.tipo = c[3].toInt();
        // Only "1" means true; anything else is false.
        e.excluiDesativados = c[4] == u"1";
        // Empty parts are skipped: "3,,7" gives classes 3 and 7.
        for (const QString& m : c[5].split(QLatin1Char(','), Qt::SkipEmptyParts))
            e.manuais.append(m.toInt());
        m_exportacoes.append(e);
    }
}

void EscritorioLgo::gravaExportacoes() const
{
    QStringList linhas {QStringLiteral("# nome;modelo;classe;tipo;exclui_desativados;classes_manuais")};
    for (const ConfiguracaoLgo& e : m_exportacoes) {
        QStringList manuais;
        for (const int m : e.manuais)
            manuais << QString::number(m);
        // Manual classes are joined with ',' and fields with ';', the same layout
        // carregaExportacoes reads.
        linhas << QStringList {e.nome, e.modelo, QString::number(e.classe), QString::number(e.tipo),
            e.excluiDesativados ? QStringLiteral("1") : QStringLiteral("0"), manuais.join(QLatin1Char(','))}
                      .join(QLatin1Char(';'));
    }
    GravaLinhasArquivo(QDir(m_pasta).filePath(kExportacoes), linhas);
}

// Returns a pointer to the first match inside m_sistemas, or null when there is none.
SistemaLgo* EscritorioLgo::achaSistema(const QString& nome)
{
    for (SistemaLgo& s : m_sistemas)
        if (s.nome == nome)
            return &s;
    return nullptr;
}

ConfiguracaoLgo* EscritorioLgo::achaExportacao(const QString& nome)
{
    for (ConfiguracaoLgo& c : m_exportacoes)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

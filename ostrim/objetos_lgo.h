/*
 * Each proxy holds a shared automation client and the server-side reference string naming one
 * object. Reads, writes and method calls send that reference with a member name. Answers that name
 * another object become new proxies sharing the same client. AplicacaoLgo is the root with the
 * fixed reference "app", and Projects, CoordSystems and SettingsManager lead from it to every
 * other proxy here. Copying a proxy copies the reference and shares the client.
 */
#pragma once
// Typed proxies of the survey-office program's object model over the automation client: the
// members Ostrim calls, each one call that raises ErroAutomacao when the server refuses it.
#include "platform/automation/cliente_automacao.h"

#include <QCborArray>
#include <QString>
#include <memory>
#include <optional>

// The helpers below dereference m_cliente, so they need an object made with the two-argument
// constructor.
class ObjetoLgo
{
public:
    ObjetoLgo() = default;
    ObjetoLgo(std::shared_ptr<ClienteAutomacao> cliente, QString ref)
        : m_cliente(std::move(cliente))
        , m_ref(std::move(ref))
    {
    }
    const QString& referencia() const { return m_ref; }

protected:
    // Member names are ASCII literals, turned into QString with fromLatin1 on each call.
    QCborValue le(const char* p) const { return m_cliente->le(m_ref, QString::fromLatin1(p)); }
    void atribui(const char* p, const QCborValue& v) const { m_cliente->atribui(m_ref, QString::fromLatin1(p), v); }
    QCborValue chama(const char* m, const QCborArray& a = {}) const
    {
        return m_cliente->chama(m_ref, QString::fromLatin1(m), a);
    }
    QString texto(const char* p) const { return le(p).toString(); }
    // An answer without a reference raises the same ErroAutomacao type as a refused call, so
    // callers that catch ErroAutomacao handle both alike.
    template<typename T> T objeto(const QCborValue& v) const
    {
        const std::optional<QString> r = LeReferencia(v);
        if (!r)
            throw ErroAutomacao(TipoResposta::Falhou, QStringLiteral("O Leica Geo Office não devolveu um objeto."));
        return T(m_cliente, *r);
    }
    // nullopt for a null answer (a name not found).
    template<typename T> std::optional<T> objetoOuNada(const QCborValue& v) const
    {
        // Null and undefined both mean not found; any other value lacking a reference still raises
        // through objeto.
        if (v.isNull() || v.isUndefined())
            return std::nullopt;
        return objeto<T>(v);
    }

private:
    std::shared_ptr<ClienteAutomacao> m_cliente;
    QString m_ref;
};

class SistemaCoordenadasLgo : public ObjetoLgo
{
public:
    using ObjetoLgo::ObjetoLgo;
    QString Name() const { return texto("Name"); }
    QString TransformationName() const { return texto("TransformationName"); }
    QString EllipsoidName() const { return texto("EllipsoidName"); }
    QString ProjectionName() const { return texto("ProjectionName"); }
    QString GeoidModelName() const { return texto("GeoidModelName"); }
};

class SistemasCoordenadasLgo : public ObjetoLgo
{
public:
    using ObjetoLgo::ObjetoLgo;
    void LoadAll() const { chama("LoadAll"); }
    // Count is read as a property, not called, and narrowed from the CBOR integer to int.
    int Count() const { return int(le("Count").toInteger()); }
    // Item takes 1-based indices; the form walks 1 to Count.
    SistemaCoordenadasLgo Item(int i) const { return objeto<SistemaCoordenadasLgo>(chama("Item", {i})); }
    std::optional<SistemaCoordenadasLgo> Find(const QString& nome) const
    {
        return objetoOuNada<SistemaCoordenadasLgo>(chama("Find", {nome}));
    }
    SistemaCoordenadasLgo Create(const QString& nome, const QString& transformacao, const QString& elipsoide,
        const QString& projecao, const QString& a, const QString& b, const QString& c) const
    {
        // The seven arguments go in this order; the export passes the last three empty.
        return objeto<SistemaCoordenadasLgo>(chama("Create", {nome, transformacao, elipsoide, projecao, a, b, c}));
    }
    // Deletion goes by name, not by the reference of a proxy.
    void Delete(const QString& nome) const { chama("Delete", {nome}); }
};

class ConfiguracaoExportacaoLgo : public ObjetoLgo
{
public:
    using ObjetoLgo::ObjetoLgo;
    QString TemplateFileName() const { return texto("TemplateFileName"); }
    void SetTemplateFileName(const QString& t) const { atribui("TemplateFileName", t); }
    int PointClass() const { return int(le("PointClass").toInteger()); }
    void SetPointClass(int c) const { atribui("PointClass", c); }
    int PointType() const { return int(le("PointType").toInteger()); }
    void SetPointType(int t) const { atribui("PointType", t); }
    bool ExcludeDeactivatedPoints() const { return le("ExcludeDeactivatedPoints").toBool(); }
    void SetExcludeDeactivatedPoints(bool e) const { atribui("ExcludeDeactivatedPoints", e); }
    // Remove and Add take one class code per call, so a list of codes costs one server call per
    // code.
    void RemoveManualPointClass(int c) const { chama("RemoveManualPointClass", {c}); }
    void AddManualPointClass(int c) const { chama("AddManualPointClass", {c}); }
    void Update() const { chama("Update"); }
};

class ConfiguracoesExportacaoLgo : public ObjetoLgo
{
public:
    using ObjetoLgo::ObjetoLgo;
    std::optional<ConfiguracaoExportacaoLgo> Find(const QString& nome) const
    {
        return objetoOuNada<ConfiguracaoExportacaoLgo>(chama("Find", {nome}));
    }
    ConfiguracaoExportacaoLgo Create(const QString& modelo, const QString& nome) const
    {
        // The template path comes first and the entry's name second.
        return objeto<ConfiguracaoExportacaoLgo>(chama("Create", {modelo, nome}));
    }
};

class GerenciadorConfiguracoesLgo : public ObjetoLgo
{
public:
    using ObjetoLgo::ObjetoLgo;
    ConfiguracoesExportacaoLgo CustomAsciiExportSettings() const
    {
        // The collection is reached as a property of the manager, not by a call.
        return objeto<ConfiguracoesExportacaoLgo>(le("CustomAsciiExportSettings"));
    }
};

class ProjetoLgo : public ObjetoLgo
{
public:
    using ObjetoLgo::ObjetoLgo;
    QString Name() const { return texto("Name"); }
    QString Path() const { return texto("Path"); }
    // The project's system comes back as a proxy; the form only reads its Name.
    SistemaCoordenadasLgo CoordSystem() const { return objeto<SistemaCoordenadasLgo>(le("CoordSystem")); }
    void ExportCustomAscii(const QString& caminho, const ConfiguracaoExportacaoLgo& c, const QString& sistema) const
    {
        // The settings entry is sent through Referencia as an object rather than as plain text,
        // while the coordinate system goes by name.
        chama("ExportCustomAscii", {caminho, Referencia(c.referencia()), sistema});
    }
};

class ProjetosLgo : public ObjetoLgo
{
public:
    using ObjetoLgo::ObjetoLgo;
    void LoadAll() const { chama("LoadAll"); }
    int Count() const { return int(le("Count").toInteger()); }
    ProjetoLgo Item(int i) const { return objeto<ProjetoLgo>(chama("Item", {i})); }
    std::optional<ProjetoLgo> FindByName(const QString& nome) const
    {
        return objetoOuNada<ProjetoLgo>(chama("FindByName", {nome}));
    }
};

class AplicacaoLgo : public ObjetoLgo
{
public:
    // The root needs no answer from the server to exist; its reference is fixed.
    explicit AplicacaoLgo(std::shared_ptr<ClienteAutomacao> c)
        : ObjetoLgo(std::move(c), QStringLiteral("app"))
    {
    }
    ProjetosLgo Projects() const { return objeto<ProjetosLgo>(le("Projects")); }
    SistemasCoordenadasLgo CoordSystems() const { return objeto<SistemasCoordenadasLgo>(le("CoordSystems")); }
    GerenciadorConfiguracoesLgo SettingsManager() const
    {
        return objeto<GerenciadorConfiguracoesLgo>(le("SettingsManager"));
    }
};

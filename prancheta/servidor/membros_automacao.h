#pragma once
// Shared by the member tables of the automation object model: the call being served and the
// helpers that build references and read arguments.
#include "common/erros.h"
#include "prancheta/engine/entidade.h"
#include "prancheta/servidor/conversao_cbor.h"
#include "prancheta/servidor/modelo_automacao.h"

#include <QUrl>
#include <optional>

struct ModeloAutomacao::Chamada {
    EstadoPrancheta& estado;
    const Requisicao& req;
    const Responde& responde;
    QString tipo; // object kind
    int idDoc = 0;
    Documento* doc = nullptr;
    QString chave; // name or handle of the object inside its document
    QString sub; // attribute handle of an attribute reference
    bool adiado = false;

    const QCborArray& args() const { return req.argumentos; }
    QCborValue arg(int i) const
    {
        if (i >= req.argumentos.size())
            throw Erro(QStringLiteral("%1: argumento %2 ausente.").arg(req.membro).arg(i + 1));
        return req.argumentos.at(i);
    }
    bool put() const { return req.atribuicao; }
    QString base() const { return QStringLiteral("doc/%1").arg(idDoc); }
    QString ref(const QString& resto) const { return base() + QLatin1Char('/') + resto; }
    Handle handle() const { return LeHandle(chave); }
    Entidade entidade() const
    {
        const Entidade* e = doc->entidade(handle());
        if (!e)
            throw Erro(QStringLiteral("A entidade %1 foi apagada.").arg(chave));
        return *e;
    }
};

namespace membros
{

using Chamada = ModeloAutomacao::Chamada;
using Membro = ModeloAutomacao::Membro;
using Tabela = QHash<QString, Membro>;

inline QString Codifica(const QString& nome)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(nome));
}
inline QString Decodifica(const QString& t)
{
    return QUrl::fromPercentEncoding(t.toLatin1());
}

inline QCborValue Ref(const Chamada& c, const QString& resto)
{
    return Referencia(c.ref(resto));
}
inline QCborValue RefEntidade(const Chamada& c, Handle h)
{
    return Ref(c, QStringLiteral("ent/") + TextoHandle(h));
}

// Raises when a property is put that may only be read.
inline QCborValue SoLeitura(const Chamada& c, QCborValue v)
{
    if (c.put())
        throw Erro(QStringLiteral("A propriedade %1 é somente leitura.").arg(c.req.membro));
    return v;
}

// The Coordinates of an entity: a polyline's or hatch's (x, y) pairs, a point's x, y, z, a line's
// two points; nullopt for a kind without them.
inline std::optional<QVector<double>> CoordenadasEntidade(const Entidade& e)
{
    switch (e.tipo) {
    case TipoEntidade::Polilinha:
    case TipoEntidade::Hachura:
        return e.coordenadas;
    case TipoEntidade::Ponto:
        return QVector<double> {e.p0.x, e.p0.y, e.p0.z};
    case TipoEntidade::Linha:
        return QVector<double> {e.p0.x, e.p0.y, e.p0.z, e.p1.x, e.p1.y, e.p1.z};
    default:
        return std::nullopt;
    }
}

// An item of a named table by name (without case) or by index.
template<typename Lista> auto& PorNomeOuIndice(Lista& lista, const QCborValue& v, const char* oque)
{
    if (v.isInteger() || v.isDouble()) {
        const qint64 i = ArgInteiro(v);
        if (i < 0 || i >= lista.size())
            throw Erro(QStringLiteral("Índice %1 fora da coleção de %2.").arg(i).arg(QString::fromLatin1(oque)));
        return lista[i];
    }
    const QString nome = ArgTexto(v);
    for (auto& item : lista)
        if (item.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return item;
    throw Erro(QStringLiteral("%1 \"%2\" não existe.").arg(QString::fromLatin1(oque), nome));
}

// The member tables, one per object kind.
Tabela MembrosEntidade();
Tabela MembrosAtributo();
Tabela MembrosEspaco();
Tabela MembrosLayers();
Tabela MembrosLayer();
Tabela MembrosEstilos();
Tabela MembrosEstilo();
Tabela MembrosTiposLinha();
Tabela MembrosAplicacoes();
Tabela MembrosGrupos();
Tabela MembrosGrupo();
Tabela MembrosConjuntos();
Tabela MembrosConjunto();
Tabela MembrosUtilidade();
Tabela MembrosDocumento();
Tabela MembrosPreferencias();
Tabela MembrosAplicacao();
Tabela MembrosDocumentos();
Tabela MembrosMenus();
Tabela MembrosMenu();
Tabela MembrosJanela();

} // namespace membros

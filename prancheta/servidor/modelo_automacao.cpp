/*
 * Routes each automation request to code chosen by object kind and lower-case member name. The
 * constructor fills a two-level table once. `trata` handles test hooks and the busy state first.
 * `despacha` then parses the request's object path into the `Chamada` fields (`tipo`, `chave`,
 * `idDoc`/`doc`, `sub`) and calls the matching member. Results and errors both return through
 * `responde`, and the shared state is notified afterwards.
 */
#include "prancheta/servidor/modelo_automacao.h"

#include "prancheta/servidor/membros_automacao.h"

#include <QCborMap>

using namespace membros;

ModeloAutomacao::ModeloAutomacao(EstadoPrancheta& estado)
    : m_estado(estado)
{
    // Every kind maps to its own table of members; "ms" and "ps" get the same member set, so any
    // difference between them rests on `c.tipo`.
    m_membros.insert(QStringLiteral("app"), MembrosAplicacao());
    m_membros.insert(QStringLiteral("docs"), MembrosDocumentos());
    m_membros.insert(QStringLiteral("menubar"), MembrosMenus());
    m_membros.insert(QStringLiteral("menu"), MembrosMenu());
    m_membros.insert(QStringLiteral("janela"), MembrosJanela());
    m_membros.insert(QStringLiteral("doc"), MembrosDocumento());
    m_membros.insert(QStringLiteral("ms"), MembrosEspaco());
    m_membros.insert(QStringLiteral("ps"), MembrosEspaco());
    m_membros.insert(QStringLiteral("layers"), MembrosLayers());
    m_membros.insert(QStringLiteral("layer"), MembrosLayer());
    m_membros.insert(QStringLiteral("styles"), MembrosEstilos());
    m_membros.insert(QStringLiteral("style"), MembrosEstilo());
    m_membros.insert(QStringLiteral("ltypes"), MembrosTiposLinha());
    m_membros.insert(QStringLiteral("apps"), MembrosAplicacoes());
    m_membros.insert(QStringLiteral("groups"), MembrosGrupos());
    m_membros.insert(QStringLiteral("group"), MembrosGrupo());
    m_membros.insert(QStringLiteral("sets"), MembrosConjuntos());
    m_membros.insert(QStringLiteral("set"), MembrosConjunto());
    m_membros.insert(QStringLiteral("util"), MembrosUtilidade());
    m_membros.insert(QStringLiteral("prefs"), MembrosPreferencias());
    m_membros.insert(QStringLiteral("ent"), MembrosEntidade());
    m_membros.insert(QStringLiteral("att"), MembrosAtributo());
}

QCborValue ModeloAutomacao::despacha(Chamada& c)
{
    // Accepted shapes are "app", "app/<tipo>", "app/<tipo>/<chave>", "doc/<id>",
    // "doc/<id>/<tipo>", "doc/<id>/<tipo>/<chave>" and "doc/<id>/<tipo>/<chave>/att/<sub>"; split
    // always yields at least one part, so `partes[0]` exists even for an empty path.
    const QStringList partes = c.req.objeto.split(QLatin1Char('/'));
    if (partes[0] == QLatin1String("app")) {
        // "app" alone selects the "app" table, while "app/docs" selects "docs"; on this side the
        // key is used as written, without `Decodifica`.
        c.tipo = partes.size() == 1 ? QStringLiteral("app") : partes[1];
        if (partes.size() > 2)
            c.chave = partes[2];
    } else if (partes[0] == QLatin1String("doc") && partes.size() >= 2) {
        // A non-numeric id reads as 0, and the null check below turns an unknown or closed
        // document into an error before any member sees `c.doc`.
        c.idDoc = partes[1].toInt();
        c.doc = m_estado.documento(c.idDoc);
        if (!c.doc)
            throw Erro(QStringLiteral("O documento foi fechado."));
        c.tipo = partes.size() == 2 ? QStringLiteral("doc") : partes[2];
        if (partes.size() >= 4)
            c.chave = Decodifica(partes[3]);
        // "doc/3/ent/K/att/TAG" ends with `tipo` "att", `chave` decoded from "K" and `sub` "TAG";
        // a fifth part other than "att" leaves `tipo` as `partes[2]`.
        if (partes.size() >= 6 && partes[4] == QLatin1String("att")) {
            c.tipo = QStringLiteral("att");
            c.sub = partes[5];
        }
    } else {
        // Also reached by a bare "doc" with no id.
        throw Erro(QStringLiteral("Objeto desconhecido: %1").arg(c.req.objeto));
    }
    const auto tabela = m_membros.constFind(c.tipo);
    if (tabela == m_membros.constEnd())
        throw Erro(QStringLiteral("Objeto desconhecido: %1").arg(c.req.objeto));
    // Member names are lowered before lookup, so the tables must be keyed in lower case and
    // callers may use any case.
    const auto membro = tabela->constFind(c.req.membro.toLower());
    if (membro == tabela->constEnd())
        throw Erro(QStringLiteral("O objeto não tem o membro %1.").arg(c.req.membro));
    // A member may set `c.adiado` and answer later through the responder held in `c`.
    return (*membro)(c);
}

QCborValue ModeloAutomacao::ganchoTeste(Chamada& c)
{
    const QString m = c.req.membro.toLower();
    if (m == QLatin1String("filaponto")) {
        // The `fila*` hooks queue input (a point, a handle selection, a cancel or text) as if a
        // user had given it to a waiting pick.
        m_estado.enfileira({EntradaFila::Tipo::Ponto, ArgPonto(c.arg(0)), {}, {}});
    } else if (m == QLatin1String("filaselecao")) {
        EntradaFila e {EntradaFila::Tipo::Selecao, {}, {}, {}};
        for (const QCborValue& h : c.arg(0).toArray())
            e.handles.append(LeHandle(ArgTexto(h)));
        m_estado.enfileira(e);
    } else if (m == QLatin1String("filacancela")) {
        m_estado.enfileira({EntradaFila::Tipo::Cancela, {}, {}, {}});
    } else if (m == QLatin1String("filatexto")) {
        m_estado.enfileira({EntradaFila::Tipo::Texto, {}, {}, ArgTexto(c.arg(0))});
    } else if (m == QLatin1String("ocupa")) {
        m_estado.ocupaPor(int(ArgInteiro(c.arg(0))));
    } else if (m == QLatin1String("ocupado")) {
        return m_estado.ocupado();
    } else if (m == QLatin1String("linhacomando")) {
        QCborArray a;
        for (const QString& l : m_estado.interpretador().linhas())
            a.append(l);
        return a;
    } else if (m == QLatin1String("retrato")) {
        // the active drawing as data: one map per entity, in drawing order
        QCborArray r;
        Documento* d = m_estado.ativo();
        if (!d)
            return r;
        // Each entity becomes one map, with "texto" and "xdata" present only when non-empty.
        for (Handle h : d->emOrdem()) {
            const Entidade& e = *d->entidade(h);
            QCborMap x;
            x.insert(QStringLiteral("handle"), TextoHandle(h));
            x.insert(QStringLiteral("tipo"), e.nomeDxf());
            x.insert(QStringLiteral("layer"), e.layer);
            x.insert(QStringLiteral("ponto"), CborPonto(e.pontoPrincipal()));
            if (!e.texto.isEmpty())
                x.insert(QStringLiteral("texto"), e.texto);
            if (!e.xdata.vazio())
                x.insert(QStringLiteral("xdata"), CborGrupos(GruposDeRegistros(e.xdata.registros())));
            r.append(x);
        }
        return r;
    } else {
        throw Erro(QStringLiteral("Gancho de teste desconhecido: %1").arg(c.req.membro));
    }
    return {};
}

void ModeloAutomacao::trata(const Requisicao& r, const Responde& responde)
{
    // A call starts with no document, id 0 and not deferred; `despacha` and the members fill in
    // the rest.
    Chamada c {m_estado, r, responde, {}, 0, nullptr, {}, {}, false};
    try {
        // Test hooks are checked before the busy test, so they still run while the program is
        // busy, but only when the configuration enables test mode.
        if (r.objeto == QLatin1String("teste")) {
            if (!m_estado.config().modoTeste)
                throw Erro(QStringLiteral("Ganchos de teste desativados."));
            responde(Resposta::ok(r.id, ganchoTeste(c)));
            return;
        }
        if (m_estado.ocupado()) {
            responde(Resposta::ocupado(r.id));
            return;
        }
        QCborValue v = despacha(c);
        // When a member deferred its answer, it owns the reply; answering here too would send two
        // responses.
        if (!c.adiado)
            responde(Resposta::ok(r.id, v));
    } catch (const Erro& e) {
        responde(Resposta::falha(r.id, e.mensagem()));
    } catch (const std::exception& e) {
        // Any other standard exception is reported with its text converted from the local 8-bit
        // encoding.
        responde(Resposta::falha(r.id, QString::fromLocal8Bit(e.what())));
    }
    // Reached after dispatch or after any caught error; the busy reply and successful test hooks
    // return earlier without notifying.
    m_estado.notifica();
}

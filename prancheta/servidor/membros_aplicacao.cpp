// Members of the application, its documents collection, menu bar and window.
#include "prancheta/servidor/membros_automacao.h"

#include "common/cp1252.h"
#include "prancheta/dxf/leitura_dxf.h"
#include "prancheta/engine/caixa_entidade.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace membros
{

namespace
{

// Count, item and name all read the menus from the configuration through here, so app/menu/N
// resolves as long as the configuration keeps more than N menus.
QStringList Menus(const EstadoPrancheta& e)
{
    return e.config().menus();
}

// For BricsCAD with gleba.dxf active this gives "Prancheta (BricsCAD) - [gleba.dxf]"; with no
// document open, only the title.
QString Legenda(EstadoPrancheta& e)
{
    const QString titulo = e.config().sabor == SaborCad::BricsCAD ? QStringLiteral("Prancheta (BricsCAD)")
        : e.config().sabor == SaborCad::GstarCAD                  ? QStringLiteral("Prancheta (GstarCAD)")
                                                                  : QStringLiteral("Prancheta");
    Documento* d = e.ativo();
    return d ? QStringLiteral("%1 - [%2]").arg(titulo, d->nome) : titulo;
}

} // namespace

// ---------------------------------------------------------------- application

Tabela MembrosAplicacao()
{
    QHash<QString, Membro> m;
    // A put takes a reference "doc/N" and activates N, throwing when N is not open; get and put
    // both return the active document's reference.
    m["activedocument"] = [](Chamada& c) {
        if (c.put()) {
            const std::optional<QString> ref = LeReferencia(c.arg(0));
            if (!ref || !ref->startsWith(QLatin1String("doc/")))
                throw Erro(QStringLiteral("Documento esperado."));
            // The part after the first slash is the id: "doc/3" gives 3, and text that is not a
            // number gives 0, which no document has, so ativa throws.
            c.estado.ativa(ref->section(QLatin1Char('/'), 1, 1).toInt());
        }
        if (!c.estado.ativo())
            throw Erro(QStringLiteral("Nenhum documento aberto."));
        return Referencia(QStringLiteral("doc/%1").arg(c.estado.idAtivo()));
    };
    // Collections are answered as fixed reference paths; the object behind each path is resolved
    // on the calls made on it.
    m["documents"] = [](Chamada& c) { return SoLeitura(c, Referencia(QStringLiteral("app/docs"))); };
    m["version"] = [](Chamada& c) { return SoLeitura(c, c.estado.config().versao); };
    m["fullname"] = [](Chamada& c) { return SoLeitura(c, QCoreApplication::applicationFilePath()); };
    m["name"] = [](Chamada& c) { return SoLeitura(c, QStringLiteral("Prancheta")); };
    m["caption"] = [](Chamada& c) { return SoLeitura(c, Legenda(c.estado)); };
    // Answers true to a get and a put alike, without the read-only check.
    m["visible"] = [](Chamada&) { return QCborValue(true); };
    m["menubar"] = [](Chamada& c) { return SoLeitura(c, Referencia(QStringLiteral("app/menubar"))); };
    m["zoomcenter"] = [](Chamada& c) {
        c.estado.zoomCentro = ArgPonto(c.arg(0));
        c.estado.zoomTamanho = ArgReal(c.arg(1));
        // Written as a negated comparison so that NaN is refused as well as zero and negatives.
        if (!(c.estado.zoomTamanho > 0))
            throw Erro(QStringLiteral("A altura da vista deve ser positiva."));
        // A zoom by centre fits only the given height, so the width set by zoomwindow or
        // zoomextents is dropped.
        c.estado.zoomLargura = 0;
        return QCborValue();
    };
    m["zoomwindow"] = [](Chamada& c) {
        const Ponto3 a = ArgPonto(c.arg(0)), b = ArgPonto(c.arg(1));
        c.estado.zoomCentro = {(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
        // Height is the y extent, kept at least 1e-6 so a flat window still gives a positive view
        // size; corners (0,0) and (100,50) give centre (50,25), height 50 and width 100.
        c.estado.zoomTamanho = std::max(std::abs(b.y - a.y), 1e-6);
        c.estado.zoomLargura = std::abs(b.x - a.x);
        return QCborValue();
    };
    // the main window: put moves or resizes it, get reads where it is
    const auto geometria = [](int GeometriaJanela::*campo, int minimo) {
        return [campo, minimo](Chamada& c) {
            if (c.put()) {
                const qint64 v = ArgInteiro(c.arg(0));
                // A width of 0 is refused since its minimum is 1, while a left edge of -500 is
                // taken.
                if (v < minimo || v > 100000)
                    throw Erro(QStringLiteral("Valor %1 inválido para %2.").arg(v).arg(c.req.membro));
                c.estado.janela.*campo = int(v);
                c.estado.pede(EstadoPrancheta::PedidoJanela::Geometria);
            }
            // Read after pede, so whatever the window wrote back into janela while handling the
            // request is what the caller gets.
            return QCborValue(c.estado.janela.*campo);
        };
    };
    m["windowleft"] = geometria(&GeometriaJanela::x, -100000);
    m["windowtop"] = geometria(&GeometriaJanela::y, -100000);
    m["width"] = geometria(&GeometriaJanela::largura, 1);
    m["height"] = geometria(&GeometriaJanela::altura, 1);
    m["windowstate"] = [](Chamada& c) {
        if (c.put()) {
            const qint64 v = ArgInteiro(c.arg(0));
            if (v < 1 || v > 3)
                throw Erro(
                    QStringLiteral("Estado de janela %1 inválido: use 1 (normal), 2 (minimizada) ou 3 (maximizada).")
                        .arg(v));
            // As with geometry, the state is stored first and the window is asked to follow it.
            c.estado.janela.estado = int(v);
            c.estado.pede(EstadoPrancheta::PedidoJanela::Estado);
        }
        return QCborValue(c.estado.janela.estado);
    };
    m["zoomextents"] = [](Chamada& c) {
        c.estado.zoomExtensao();
        return QCborValue();
    };
    return m;
}

Tabela MembrosDocumentos()
{
    QHash<QString, Membro> m;
    m["add"] = [](Chamada& c) {
        auto d = std::make_unique<Documento>();
        // The number comes from a counter that only grows: Desenho1.dxf, Desenho2.dxf and so on,
        // even after drawings are closed.
        d->nome = QStringLiteral("Desenho%1.dxf").arg(c.estado.novoNumeroDesenho());
        return Referencia(QStringLiteral("doc/%1").arg(c.estado.adicionaDocumento(std::move(d))));
    };
    m["open"] = [](Chamada& c) {
        QString caminho = ArgTexto(c.arg(0));
        // A file already open is activated instead of read again; QFileInfo equality compares
        // locations, so two spellings of one existing file match.
        for (int id : c.estado.ids())
            if (QFileInfo(c.estado.documento(id)->caminho) == QFileInfo(caminho)) {
                c.estado.ativa(id);
                return Referencia(QStringLiteral("doc/%1").arg(id));
            }
        // The document LeDxf reads becomes the active one through adicionaDocumento.
        return Referencia(QStringLiteral("doc/%1").arg(c.estado.adicionaDocumento(LeDxf(caminho))));
    };
    m["count"] = [](Chamada& c) { return QCborValue(qint64(c.estado.ids().size())); };
    m["item"] = [](Chamada& c) {
        const QList<int> ids = c.estado.ids();
        const QCborValue v = c.arg(0);
        // An integer indexes the ids in opening order from 0; any other value is read as text and
        // matched against the names without case.
        if (v.isInteger()) {
            if (v.toInteger() < 0 || v.toInteger() >= ids.size())
                throw Erro(QStringLiteral("Índice fora da coleção de documentos."));
            return Referencia(QStringLiteral("doc/%1").arg(ids[v.toInteger()]));
        }
        for (int id : ids)
            if (c.estado.documento(id)->nome.compare(ArgTexto(v), Qt::CaseInsensitive) == 0)
                return Referencia(QStringLiteral("doc/%1").arg(id));
        throw Erro(QStringLiteral("O documento %1 não está aberto.").arg(ArgTexto(v)));
    };
    return m;
}

Tabela MembrosMenus()
{
    QHash<QString, Membro> m;
    m["count"] = [](Chamada& c) { return QCborValue(qint64(Menus(c.estado).size())); };
    m["item"] = [](Chamada& c) {
        // The reference keeps only the index; MembrosMenu reads it back from the key and checks it
        // again against the menus of that moment.
        const qint64 i = ArgInteiro(c.arg(0));
        if (i < 0 || i >= Menus(c.estado).size())
            throw Erro(QStringLiteral("Índice fora da barra de menus."));
        return Referencia(QStringLiteral("app/menu/%1").arg(i));
    };
    return m;
}

Tabela MembrosMenu()
{
    QHash<QString, Membro> m;
    m["name"] = [](Chamada& c) {
        const QStringList menus = Menus(c.estado);
        // The key is the N of app/menu/N; text that is not a number gives 0.
        const int i = c.chave.toInt();
        if (i < 0 || i >= menus.size())
            throw Erro(QStringLiteral("Menu inexistente."));
        return QCborValue(menus[i]);
    };
    return m;
}

// The window stand-in: the 256-byte command buffer of the copy-data message.
Tabela MembrosJanela()
{
    QHash<QString, Membro> m;
    m["copydata"] = [](Chamada& c) {
        const qint64 tipo = ArgInteiro(c.arg(0));
        const QByteArray dados = c.arg(1).toByteArray();
        // Only type 1 with exactly 256 bytes is taken; any other call answers 0 and types nothing.
        if (tipo != 1 || dados.size() != 256)
            return QCborValue(0);
        // The command is the bytes before the first zero byte, decoded as CP-1252; a buffer with
        // no zero byte answers 0.
        const qsizetype zero = dados.indexOf('\0');
        if (zero < 0)
            return QCborValue(0);
        c.estado.interpretador().digita(DeCp1252(dados.left(zero)));
        return QCborValue(1);
    };
    m["raise"] = [](Chamada& c) {
        c.estado.pede(EstadoPrancheta::PedidoJanela::Ergue);
        return QCborValue();
    };
    m["restore"] = [](Chamada& c) {
        // Restore also stores the normal state before asking the window, so a later windowstate
        // get reads 1 even when no window exists.
        c.estado.janela.estado = 1;
        c.estado.pede(EstadoPrancheta::PedidoJanela::Restaura);
        return QCborValue();
    };
    return m;
}

} // namespace membros

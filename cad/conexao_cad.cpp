#include "cad/conexao_cad.h"

#include "common/cp1252.h"
#include "common/erros.h"
#include "platform/automation/transporte_socket.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QThread>

namespace
{

const QString kTituloNaoEncontrado = QStringLiteral("Erro: AutoCAD não encontrado!!!");
const QString kTextoNaoEncontrado = QStringLiteral("O AutoCAD deve estar aberto para que o sistema possa funcionar.");
const QString kTituloComandoAtivo = QStringLiteral("Erro no AutoCAD !!!");
const QString kTextoComandoAtivo
    = QStringLiteral("Existe um comando ativo no Autocad.\rFinalize o comando e execute esta função novamente.");

int SorteioRelogio()
{
    static QRandomGenerator gerador(quint32(QDateTime::currentMSecsSinceEpoch()));
    return int(gerador.bounded(10000));
}

QString ExecutavelBricscad(ConectorCad& conector)
{
    const QString v = conector.LeValorRegistro(QStringLiteral("HKEY_CURRENT_USER"),
        QStringLiteral("\\Software\\Classes\\Bricscad.load.brx\\DefaultIcon"), QString());
    return v.size() >= 2 ? v.left(v.size() - 2) : QString();
}

} // namespace

QString ConectorCad::LeValorRegistro(const QString&, const QString&, const QString&)
{
    return {};
}

std::shared_ptr<Transporte> ConectorSoquete::ObtemAplicacao(const QString& progId)
{
    return TransporteSocket::Conecta(progId);
}

QStringList ProgIdsCad()
{
    QStringList r {QStringLiteral("AutoCAD.Application"), QStringLiteral("BricscadApp.AcadApplication"),
        QStringLiteral("GstarCad.Application")};
    for (int v = 14; v <= 25; ++v)
        r << QStringLiteral("AutoCAD.Application.%1").arg(v);
    return r;
}

QString NovoNomeSelecao(tAcadParams& params, const QString& nomeAnterior, const std::function<int()>& sorteio)
{
    if (!nomeAnterior.isEmpty() && !params.EhBricscad && params.Aplicacao) {
        try {
            params.Aplicacao->ActiveDocument().SelectionSets().Item(nomeAnterior).Delete();
        } catch (const Erro&) {
            // the set may not exist
        }
    }
    int n = 0;
    while (n < 1 || n > 9999)
        n = sorteio ? sorteio() : SorteioRelogio();
    return QStringLiteral("SELECAO") + QString::number(n).rightJustified(5, QLatin1Char('0'));
}

bool ConectaCad(
    tAcadParams& params, ConectorCad& conector, JanelaPrincipalCad& janela, const std::function<int()>& sorteio)
{
    params.EhBricscad = false;
    std::shared_ptr<Transporte> transporte;
    const QStringList ids = ProgIdsCad();
    for (int i = 0; i < ids.size() && !transporte; ++i) {
        transporte = conector.ObtemAplicacao(ids[i]);
        if (transporte && i == 1)
            params.EhBricscad = true;
        if (transporte && i == 2)
            params.EhGstarcad = true;
    }
    if (!transporte) {
        janela.TrazJanelaFrente();
        janela.MostraErro(kTituloNaoEncontrado, kTextoNaoEncontrado);
        return false;
    }
    params.Aplicacao = AplicacaoCad(std::make_shared<ClienteAutomacao>(transporte));
    const AplicacaoCad& app = *params.Aplicacao;
    bool ok = true;
    try {
        params.Versao = app.Version();
        params.Executavel = app.FullName();
        bool numero = false;
        params.VersaoPrincipal = params.Versao.left(2).toInt(&numero);
        if (!numero)
            throw Erro(QStringLiteral("Versão do CAD inválida: %1").arg(params.Versao));
        app.Caption();
        DocumentoCad doc;
        try {
            doc = app.ActiveDocument();
            doc.Name();
        } catch (const ErroAutomacao& e) {
            if (e.tipo() != TipoResposta::Falhou)
                throw;
            doc = app.Documents().Add();
            doc = app.ActiveDocument();
            doc.Name();
        }
        params.Janela = true;
        params.ViewSize = doc.GetVariable(QStringLiteral("VIEWSIZE"));
        params.ViewCtr = doc.GetVariable(QStringLiteral("VIEWCTR"));
        params.VsMax = doc.GetVariable(QStringLiteral("VSMAX"));
        params.VsMin = doc.GetVariable(QStringLiteral("VSMIN"));
        params.NomeSelecao = NovoNomeSelecao(params, params.NomeSelecao, sorteio);
    } catch (const Erro&) {
        janela.TrazJanelaFrente();
        janela.MostraErro(kTituloComandoAtivo, kTextoComandoAtivo);
        ok = false;
    }
    if (params.EhBricscad) {
        janela.MostraStatusCad(QStringLiteral("CAD Conectado: BricsCAD - Versão: ") + params.Versao);
        const QString exe = ExecutavelBricscad(conector);
        if (!exe.isEmpty())
            params.Executavel = exe;
        janela.DefineBotaoCad(IconeExecutavel(params.Executavel), QStringLiteral("Mostrar BricsCAD"));
    } else {
        janela.MostraStatusCad(QStringLiteral("CAD Conectado: AutoCAD - Versão: ") + params.Versao);
        janela.DefineBotaoCad(IconeExecutavel(params.Executavel), QStringLiteral("Mostrar AutoCAD"));
    }
    return ok;
}

bool EnviaComando(tAcadParams& params, const QString& comando)
{
    if (!params.Aplicacao)
        return false;
    if (params.VersaoPrincipal >= 15) {
        params.Aplicacao->ActiveDocument().SendCommand(comando + QLatin1Char('\r'));
        return true;
    }
    if (!params.Janela)
        return false;
    const QByteArray texto = ParaCp1252(comando);
    if (texto.size() > 254)
        return false; // the buffer holds 254 characters; a cut command is never sent
    QByteArray buffer = texto + '\r';
    buffer.append('\0');
    buffer.resize(256, '\0');
    return params.Aplicacao->CopyData(1, buffer);
}

void AguardaDocumentoCad(tAcadParams& params, const std::function<void(int)>& dorme)
{
    for (int tentativa = 0; tentativa < 101; ++tentativa) {
        try {
            if (params.Aplicacao) {
                params.Aplicacao->ActiveDocument().Name();
                return;
            }
        } catch (const Erro&) {
        }
        if (dorme)
            dorme(500);
        else
            QThread::msleep(500);
    }
}

void RecusaCaracteresControle(const QString& caminho)
{
    for (const QChar c : caminho)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            throw Erro(QStringLiteral("O caminho \"%1\" contém caracteres de controle e não pode ser enviado ao CAD.")
                           .arg(caminho));
}

QString DuplicaBarras(const QString& caminho)
{
    RecusaCaracteresControle(caminho);
    QString r;
    r.reserve(caminho.size() + 8);
    for (const QChar c : caminho) {
        if (c == QLatin1Char('\\'))
            r += QLatin1String("\\\\");
        else if (c == QLatin1Char('"'))
            r += QLatin1String("\\\"");
        else
            r += c;
    }
    return r;
}

QString EscapaCuringa(const QString& texto)
{
    static const QString especiais = QStringLiteral("#@.*?~[]-,`");
    QString r;
    r.reserve(texto.size() + 4);
    for (const QChar c : texto) {
        if (especiais.contains(c))
            r += QLatin1Char('`');
        r += c;
    }
    return r;
}

void RedimensionaBitmap(QImage& bitmap, int largura, int altura)
{
    const QImage origem = bitmap.convertToFormat(QImage::Format_RGB32);
    const int w0 = origem.width(), h0 = origem.height();
    QImage destino(largura, altura, QImage::Format_RGB32);
    if (w0 < 1 || h0 < 1 || largura < 1 || altura < 1) {
        bitmap = destino;
        return;
    }
    const qint64 passoX = (qint64(w0 - 1) * 32768) / largura;
    const qint64 passoY = (qint64(h0 - 1) * 32768) / altura;
    qint64 posY = 0;
    for (int y = 0; y < altura; ++y, posY += passoY) {
        const int sy = int(posY >> 15);
        const int sy2 = (posY >> 16) < h0 - 1 ? std::min(sy + 1, h0 - 1) : sy;
        const qint64 fy = posY & 0x7FFF;
        const QRgb* l1 = reinterpret_cast<const QRgb*>(origem.constScanLine(sy));
        const QRgb* l2 = reinterpret_cast<const QRgb*>(origem.constScanLine(sy2));
        QRgb* saida = reinterpret_cast<QRgb*>(destino.scanLine(y));
        qint64 posX = 0;
        for (int x = 0; x < largura; ++x, posX += passoX) {
            const int sx = int(posX >> 15);
            const int sx2 = std::min(sx + 1, w0 - 1);
            const qint64 fx = posX & 0x7FFF;
            const auto canal = [&](int (*c)(QRgb)) {
                const qint64 a = (c(l1[sx]) * (32768 - fx) + c(l1[sx2]) * fx) >> 15;
                const qint64 b = (c(l2[sx]) * (32768 - fx) + c(l2[sx2]) * fx) >> 15;
                return int((a * (32768 - fy) + b * fy) >> 15);
            };
            saida[x] = qRgb(canal(qRed), canal(qGreen), canal(qBlue));
        }
    }
    bitmap = destino;
}

QImage IconeExecutavel(const QString& arquivo)
{
    // an icon beside the program (Linux executables carry none), else a drawn glyph
    const QFileInfo info(arquivo);
    QImage icone(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".png"));
    if (icone.isNull()) {
        icone = QImage(32, 32, QImage::Format_RGB32);
        icone.fill(QColor(0xD0, 0x20, 0x20));
        QPainter p(&icone);
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(6, 26, 26, 6);
        p.drawRect(6, 6, 20, 20);
    }
    RedimensionaBitmap(icone, 20, 20);
    return icone;
}

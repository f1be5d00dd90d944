// The .xls reader (BIFF, through freexl): every sheet's cells as texts.
#include "common/erros.h"
#include "common/formatacao.h"
#include "platform/planilha/dados_planilha.h"

#include <freexl.h>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

QString Motivo(int codigo)
{
    switch (codigo) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("memória insuficiente para ler a pasta de trabalho");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
        return QStringLiteral("o arquivo não é uma pasta de trabalho do Excel (.xls)");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("o arquivo não contém uma pasta de trabalho do Excel");
    default:
        return QStringLiteral("a pasta de trabalho do Excel (.xls) está danificada (código %1)").arg(codigo);
    }
}

// Closes the handle on every way out.
struct ManipuladorXls {
    const void* h = nullptr;
    ~ManipuladorXls()
    {
        if (h)
            freexl_close(h);
    }
};

CelulaPlanilha Valor(const FreeXL_CellValue& v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        return {QString::number(v.value.int_value), TipoCelula::Numero};
    case FREEXL_CELL_DOUBLE:
        return {TextoGeral(v.value.double_value), TipoCelula::Numero};
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        if (v.value.text_value && *v.value.text_value)
            return {QString::fromUtf8(v.value.text_value), TipoCelula::Texto};
        return {};
    default:
        return {};
    }
}

void LeXlsDireto(PastaTrabalho::Dados& d)
{
    QTemporaryFile copia;
    if (!copia.open() || copia.write(d.bytes) != d.bytes.size() || !copia.flush())
        throw ErroArquivo(
            d.arquivo, QStringLiteral("não foi possível gravar a cópia temporária da pasta de trabalho."));
    ManipuladorXls x;
    const QByteArray caminho = QFile::encodeName(copia.fileName());
    int r = freexl_open(caminho.constData(), &x.h);
    if (r != FREEXL_OK)
        throw ErroArquivo(d.arquivo, Motivo(r) + u'.');
    unsigned int info = 0;
    if (freexl_get_info(x.h, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info != 0 && info != FREEXL_BIFF_PLAIN)
        throw ErroArquivo(d.arquivo, QStringLiteral("a pasta de trabalho está protegida por senha."));
    unsigned int planilhas = 0;
    if ((r = freexl_get_info(x.h, FREEXL_BIFF_SHEET_COUNT, &planilhas)) != FREEXL_OK)
        throw ErroArquivo(d.arquivo, Motivo(r) + u'.');
    if (planilhas == 0)
        throw ErroArquivo(d.arquivo, QStringLiteral("a pasta de trabalho não tem planilhas."));
    for (unsigned int i = 0; i < planilhas && i < 0xFFFF; ++i) {
        PlanilhaLida p;
        const char* nome = nullptr;
        if (freexl_get_worksheet_name(x.h, static_cast<unsigned short>(i), &nome) == FREEXL_OK && nome)
            p.nome = QString::fromUtf8(nome);
        unsigned int linhas = 0;
        unsigned short colunas = 0;
        if ((r = freexl_select_active_worksheet(x.h, static_cast<unsigned short>(i))) != FREEXL_OK
            || (r = freexl_worksheet_dimensions(x.h, &linhas, &colunas)) != FREEXL_OK)
            throw ErroArquivo(d.arquivo, QStringLiteral("planilha \"%1\": %2.").arg(p.nome, Motivo(r)));
        p.linhas.reserva(linhas);
        for (unsigned int l = 0; l < linhas; ++l) {
            for (unsigned short c = 0; c < colunas; ++c) {
                FreeXL_CellValue v;
                if ((r = freexl_get_cell_value(x.h, l, c, &v)) != FREEXL_OK)
                    throw ErroArquivo(d.arquivo,
                        QStringLiteral("planilha \"%1\", célula %2: %3.")
                            .arg(p.nome, NomeCelula(c, int(l)), Motivo(r)));
                CelulaPlanilha celula = Valor(v);
                if (celula.tipo == TipoCelula::Vazia)
                    continue;
                p.linhas.acrescenta(l, c, std::move(celula));
                p.colunas = std::max(p.colunas, c + 1);
            }
        }
        p.linhas.apara();
        d.planilhas.push_back(std::move(p));
    }
}

// What the reading child sends back: 1 and the sheets, or 0 and the message.
QByteArray Serializa(const PastaTrabalho::Dados& d)
{
    QByteArray saida;
    QDataStream ds(&saida, QIODevice::WriteOnly);
    ds << quint8(1) << quint32(d.planilhas.size());
    for (const PlanilhaLida& p : d.planilhas) {
        ds << p.nome << qint32(p.colunas) << quint64(p.linhas.linhas());
        for (size_t l = 0; l < p.linhas.linhas(); ++l) {
            const auto celulas = p.linhas.linha(l);
            ds << quint32(celulas.size());
            for (const CelulaEm& c : celulas)
                ds << qint32(c.coluna) << quint8(c.celula.tipo) << c.celula.texto;
        }
    }
    return saida;
}

bool Desserializa(const QByteArray& bytes, PastaTrabalho::Dados& d, QString& erro)
{
    QDataStream ds(bytes);
    quint8 ok = 0;
    ds >> ok;
    if (ok == 0) {
        ds >> erro;
        return ds.status() == QDataStream::Ok;
    }
    quint32 n = 0;
    ds >> n;
    for (quint32 i = 0; i < n && ds.status() == QDataStream::Ok; ++i) {
        PlanilhaLida p;
        qint32 colunas = 0;
        quint64 linhas = 0;
        ds >> p.nome >> colunas >> linhas;
        p.colunas = colunas;
        for (quint64 l = 0; l < linhas && ds.status() == QDataStream::Ok; ++l) {
            quint32 k = 0;
            ds >> k;
            for (quint32 j = 0; j < k && ds.status() == QDataStream::Ok; ++j) {
                qint32 coluna = 0;
                quint8 tipo = 0;
                CelulaPlanilha c;
                ds >> coluna >> tipo >> c.texto;
                c.tipo = TipoCelula(tipo);
                p.linhas.acrescenta(l, coluna, std::move(c));
            }
        }
        p.linhas.apara();
        d.planilhas.push_back(std::move(p));
    }
    return ds.status() == QDataStream::Ok;
}

bool EscreveTudo(int fd, const QByteArray& bytes)
{
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + feito, size_t(bytes.size() - feito));
        if (n <= 0)
            return false;
        feito += n;
    }
    return true;
}

} // namespace

// freexl is not safe on damaged files (it can read outside its buffers): the file is read in a
// child process, so a damaged workbook costs a message, never the program.
void LeXls(PastaTrabalho::Dados& d)
{
    const QString danificada
        = QStringLiteral("a pasta de trabalho do Excel (.xls) está danificada e não pôde ser lida.");
    int canal[2];
    if (::pipe(canal) != 0)
        throw ErroArquivo(d.arquivo, QStringLiteral("não foi possível ler a pasta de trabalho."));
    const pid_t filho = ::fork();
    if (filho < 0) {
        ::close(canal[0]);
        ::close(canal[1]);
        throw ErroArquivo(d.arquivo, QStringLiteral("não foi possível ler a pasta de trabalho."));
    }
    if (filho == 0) {
        ::close(canal[0]);
        QByteArray saida;
        try {
            LeXlsDireto(d);
            saida = Serializa(d);
        } catch (const ErroArquivo& e) {
            QDataStream ds(&saida, QIODevice::WriteOnly);
            ds << quint8(0) << e.problema();
        } catch (const Erro& e) {
            QDataStream ds(&saida, QIODevice::WriteOnly);
            ds << quint8(0) << e.mensagem();
        }
        ::_exit(EscreveTudo(canal[1], saida) ? 0 : 1);
    }
    ::close(canal[1]);
    QByteArray recebido;
    bool esgotado = false;
    char bloco[65536];
    for (;;) {
        pollfd p {canal[0], POLLIN, 0};
        const int r = ::poll(&p, 1, 60000);
        if (r == 0) {
            esgotado = true;
            break;
        }
        if (r < 0 && errno == EINTR)
            continue;
        const ssize_t n = r < 0 ? -1 : ::read(canal[0], bloco, sizeof bloco);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        recebido.append(bloco, n);
    }
    ::close(canal[0]);
    if (esgotado)
        ::kill(filho, SIGKILL);
    int estado = 0;
    while (::waitpid(filho, &estado, 0) < 0 && errno == EINTR) { }
    if (esgotado || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0 || recebido.isEmpty())
        throw ErroArquivo(d.arquivo, danificada);
    QString erro;
    if (!Desserializa(recebido, d, erro)) {
        d.planilhas.clear();
        throw ErroArquivo(d.arquivo, danificada);
    }
    if (!erro.isEmpty())
        throw ErroArquivo(d.arquivo, erro);
}

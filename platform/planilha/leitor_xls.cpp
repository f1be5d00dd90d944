// The .xls reader (BIFF, through freexl): every sheet's cells as texts.
#include "common/erros.h"
#include "common/formatacao.h"
#include "platform/planilha/dados_planilha.h"

#include <freexl.h>

#include <QFile>
#include <QTemporaryFile>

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

} // namespace

void LeXls(PastaTrabalho::Dados& d)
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

#include "platform/planilha/saida_leitor_xls.h"

#include "common/erros.h"
#include "platform/planilha/dados_planilha.h"

#include <vector>

namespace
{

using namespace SaidaLeitorXls;

std::uint64_t Inteiro(const char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | std::uint8_t(p[i]);
    return v;
}

bool TipoValido(std::uint8_t tipo)
{
    switch (TipoCelula(tipo)) {
    case TipoCelula::Texto:
    case TipoCelula::Numero:
    case TipoCelula::Logico:
    case TipoCelula::Formula:
        return true;
    case TipoCelula::Vazia:
        break;
    }
    return false;
}

// The cells and rows of each sheet, counted from the records before they are read, so that a
// large sheet fills blocks made once. Stops quietly where the records stop making sense.
std::vector<std::pair<size_t, size_t>> ContaPlanilhas(const char* p, const char* fim)
{
    std::vector<std::pair<size_t, size_t>> contas;
    while (fim - p >= 5) {
        const std::uint64_t tamanho = Inteiro(p + 1, 4);
        if (std::uint64_t(fim - p - 5) < tamanho)
            break;
        if (p[0] == kPlanilha) {
            contas.emplace_back(0, 0);
        } else if (p[0] == kCelula && !contas.empty() && tamanho >= 8) {
            ++contas.back().first;
            contas.back().second = size_t(std::min<std::uint64_t>(Inteiro(p + 5, 4), kLinhasMax - 1)) + 1;
        }
        p += 5 + tamanho;
    }
    return contas;
}

} // namespace

void LeSaidaLeitorXls(const QByteArray& saida, PastaTrabalho::Dados& d)
{
    const ErroArquivo danificada(
        d.arquivo, QStringLiteral("a pasta de trabalho do Excel (.xls) está danificada e não pôde ser lida."));
    constexpr qsizetype kTamanhoAssinatura = sizeof kAssinatura - 1;
    if (!saida.startsWith(QByteArrayView(kAssinatura, kTamanhoAssinatura)))
        throw danificada;
    const auto contas = ContaPlanilhas(saida.constData() + kTamanhoAssinatura, saida.constData() + saida.size());
    std::vector<PlanilhaLida> planilhas;
    planilhas.reserve(contas.size());
    // the last cell of the current sheet, (row, column) packed: cells only move forward
    std::int64_t ultima = -1;
    const char* p = saida.constData() + kTamanhoAssinatura;
    const char* const fim = saida.constData() + saida.size();
    while (p < fim) {
        if (fim - p < 5)
            throw danificada;
        const char tag = p[0];
        const std::uint64_t tamanho = Inteiro(p + 1, 4);
        p += 5;
        if (std::uint64_t(fim - p) < tamanho)
            throw danificada;
        const char* const conteudo = p;
        p += tamanho;
        switch (tag) {
        case kPlanilha:
            planilhas.emplace_back();
            if (planilhas.size() <= contas.size()) {
                planilhas.back().linhas.reservaCelulas(contas[planilhas.size() - 1].first);
                planilhas.back().linhas.reserva(contas[planilhas.size() - 1].second);
            }
            planilhas.back().nome = QString::fromUtf8(conteudo, qsizetype(tamanho));
            ultima = -1;
            break;
        case kCelula: {
            if (planilhas.empty() || tamanho < 8)
                throw danificada;
            const std::uint64_t linha = Inteiro(conteudo, 4);
            const std::uint64_t coluna = Inteiro(conteudo + 4, 2);
            const std::uint8_t tipo = std::uint8_t(conteudo[6]);
            const std::int64_t posicao = std::int64_t(linha) * kColunasMax + std::int64_t(coluna);
            if (linha >= std::uint64_t(kLinhasMax) || coluna >= std::uint64_t(kColunasMax) || posicao <= ultima
                || !TipoValido(tipo))
                throw danificada;
            ultima = posicao;
            PlanilhaLida& planilha = planilhas.back();
            planilha.linhas.acrescenta(size_t(linha), int(coluna),
                {QString::fromUtf8(conteudo + 7, qsizetype(tamanho) - 7), TipoCelula(tipo)});
            planilha.colunas = std::max(planilha.colunas, int(coluna) + 1);
            break;
        }
        case kErro:
            if (p != fim || tamanho == 0)
                throw danificada;
            throw ErroArquivo(d.arquivo, QString::fromUtf8(conteudo, qsizetype(tamanho)));
        case kFim:
            if (p != fim || tamanho != 0)
                throw danificada;
            for (PlanilhaLida& planilha : planilhas)
                planilha.linhas.apara();
            d.planilhas = std::move(planilhas);
            return;
        default:
            throw danificada;
        }
    }
    throw danificada; // cut short: the program stopped before the end
}

// Table files: read, saved, read back with the same cells.
#include "common/tabela_arquivo.h"
#include "fuzz/alvo_fuzz.h"

namespace
{
constexpr int kColunas = 8; // more than any table has: extra columns stay empty
} // namespace

KELDARA_ALVO_TEXTO(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        GradeTexto grade(kColunas);
        CarregaTabela(grade, GravaEntrada(dados, tamanho, QStringLiteral("entrada.tbp")));
        const QString saida = CaminhoTemporario(QStringLiteral("saida.tbp"));
        SalvaTabela(grade, saida); // drops the empty rows from `grade` as it saves
        GradeTexto relida(kColunas);
        if (!Rele([&] { CarregaTabela(relida, saida); }))
            return;
        const QString diferenca = DiferencaGrades(grade, relida);
        if (!diferenca.isEmpty())
            RegistraFalha(CategoriaFalha::Alterado, diferenca);
    });
}

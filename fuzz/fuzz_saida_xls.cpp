// The output of the .xls reading program as the programs read it back: a stream cut short,
// out of order or made up must be a damaged workbook, never a crash nor cells out of the sheet.
#include "fuzz/alvo_fuzz.h"
#include "platform/planilha/dados_planilha.h"
#include "platform/planilha/saida_leitor_xls.h"

KELDARA_ALVO_TEXTO(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        PastaTrabalho::Dados d;
        d.arquivo = QStringLiteral("entrada.xls");
        LeSaidaLeitorXls(QByteArray(reinterpret_cast<const char*>(dados), qsizetype(tamanho)), d);
        for (const PlanilhaLida& p : d.planilhas)
            for (size_t l = 0; l < p.linhas.linhas(); ++l) {
                int anterior = -1;
                for (const CelulaEm& c : p.linhas.linha(l)) {
                    if (c.coluna <= anterior || c.coluna >= p.colunas || c.celula.texto.isEmpty()
                        || c.celula.tipo == TipoCelula::Vazia)
                        RegistraFalha(CategoriaFalha::Impuro,
                            QStringLiteral("planilha \"%1\", %2: célula inválida")
                                .arg(p.nome, NomeCelula(c.coluna, int(l))));
                    anterior = c.coluna;
                }
            }
    });
}

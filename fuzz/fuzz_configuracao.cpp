// The settings file (geo.ini): read, saved, read back with the same values and no bad line.
#include "app/core/configuracao.h"
#include "fuzz/alvo_fuzz.h"

// Start-up without a GUI application, plus the shared text mutation for this target.
KELDARA_ALVO_TEXTO(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        const LeituraConfiguracao lida = CarregaConfiguracoes(GravaEntrada(dados, tamanho, QStringLiteral("geo.ini")));
        const QString saida = CaminhoTemporario(QStringLiteral("geo_gravado.ini"));
        GravaConfiguracoes(saida, lida.configuracao);
        LeituraConfiguracao relida;
        // When the read back fails, Rele has already recorded the fault, so the run just ends
        // here.
        if (!Rele([&] { relida = CarregaConfiguracoes(saida); }))
            return;
        // Our own saved file must read back with no problem at all. Only the first problem is
        // reported, since one is enough to keep the input.
        if (!relida.problemas.empty()) {
            RegistraFalha(CategoriaFalha::Releitura, relida.problemas.front().mensagem());
            return;
        }
        const auto tabela = TabelaConfiguracao();
        // Compares every item of the settings table by its index. The first item that differs is
        // recorded with its control name and both values, and the run stops there.
        for (std::size_t i = 0; i < tabela.size(); ++i)
            if (lida.configuracao.valorItem(i) != relida.configuracao.valorItem(i)) {
                RegistraFalha(CategoriaFalha::Alterado,
                    QStringLiteral("%1: \"%2\" ≠ \"%3\"")
                        .arg(QString::fromLatin1(tabela[i].controle), Visivel(lida.configuracao.valorItem(i)),
                            Visivel(relida.configuracao.valorItem(i))));
                return;
            }
    });
}

// The magnetic model's coefficient file: a model read gives finite fields everywhere over its
// five years, and the declination at a date the file covers is a finite angle.
#include "common/arquivo_texto.h"
#include "fuzz/alvo_fuzz.h"
#include "geodesy/declinacao_magnetica.h"
#include "geodesy/modelo_wmm.h"

#include <cmath>

namespace
{

struct Lugar {
    double longitude, latitude;
};
// The places spread over both signs of longitude and latitude and reach near both poles (80 and
// -89.5), where the field's horizontal part is small.
constexpr Lugar kLugares[] = {{0, 0}, {-47.9, -15.8}, {-60, -33}, {170, 80}, {-120, -89.5}, {100, 60}};

// The field counts as finite only when all four components are. A NaN or an infinity in any one of
// them fails.
bool finito(const CampoGeomagnetico& c)
{
    return std::isfinite(c.declinacao) && std::isfinite(c.inclinacao) && std::isfinite(c.intensidade)
        && std::isfinite(c.intensidadeHorizontal);
}

} // namespace

KELDARA_ALVO_TEXTO(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        const QString arquivo = GravaEntrada(dados, tamanho, QStringLiteral("wmm.cof"));
        const ModeloWmm modelo = LeModeloWmm(LeLinhasArquivo(arquivo), arquivo);
        // Each place is tried at the epoch, in the middle and at the end of the five years. The
        // first non-finite field ends the whole run, so the declination checks below are skipped.
        for (const double passados : {0.0, 2.5, 5.0})
            for (const Lugar& l : kLugares) {
                const CampoGeomagnetico c
                    = SinteseGeomagnetica(modelo, modelo.epoca + passados, l.longitude, l.latitude, 0);
                if (!finito(c)) {
                    RegistraFalha(CategoriaFalha::Impuro,
                        QStringLiteral("campo não finito em %1, %2 no ano %3: declinação %4, inclinação %5, "
                                       "intensidade %6, horizontal %7")
                            .arg(l.longitude)
                            .arg(l.latitude)
                            .arg(modelo.epoca + passados)
                            .arg(c.declinacao)
                            .arg(c.inclinacao)
                            .arg(c.intensidade)
                            .arg(c.intensidadeHorizontal));
                    return;
                }
            }
        // Through the program's own path: the file serves the dates the built-in models do not.
        const double ano = modelo.epoca + 1;
        // Only years from 1900 to 2099 outside 2005 to 2024 go on. With epoch 2020, the year is
        // 2021 and the run stops here. With epoch 1995, the year is 1996 and the checks go on.
        // With epoch 2100, the year is 2101 and the run stops.
        if (!(ano >= 1900 && ano < 2100) || (ano >= 2005 && ano < 2025))
            return;
        // int() drops the fraction, so epoch 1995.5 gives 1996.5 and the date 1 July 1996.
        const QDate data(int(ano), 7, 1);
        for (const Lugar& l : kLugares) {
            const DeclinacaoMagnetica d = CalculaDeclinacao(data, l.longitude, l.latitude, arquivo);
            // The declination must be finite and within 180 degrees either way, and its yearly
            // change must be finite. The first failing place is recorded and ends the run.
            if (!std::isfinite(d.declinacao) || !std::isfinite(d.variacaoAnual) || std::abs(d.declinacao) > 180) {
                RegistraFalha(CategoriaFalha::Impuro,
                    QStringLiteral("declinação %1 (variação %2) em %3, %4 em %5")
                        .arg(d.declinacao)
                        .arg(d.variacaoAnual)
                        .arg(l.longitude)
                        .arg(l.latitude)
                        .arg(data.toString(Qt::ISODate)));
                return;
            }
        }
    });
}

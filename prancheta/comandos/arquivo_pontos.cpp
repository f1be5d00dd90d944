/*
 * Parses a fixed-width point file into a tPontos list. Each non-blank line is cut into fixed
 * column ranges, each range is trimmed, and the values go into one tPto. The coordinates are
 * converted to numbers and the other fields are kept as text. The first bad line stops the read
 * with an ErroArquivo naming the file and the line.
 */
#include "prancheta/comandos/arquivo_pontos.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/formatacao.h"

namespace
{

// Column ranges (1-based first column, width) of the point file.
struct Campo {
    int coluna;
    int largura;
};
// Columns are 1-based: kNome {1, 15} covers columns 1 to 15, column 16 is a gap, and Este starts
// at 17. A line shorter than a field's range gives a shorter or empty value instead of failing.
constexpr Campo kNome {1, 15}, kEste {17, 17}, kNorte {34, 15}, kCota {49, 14}, kDescricao {63, 100},
    kSigmaEste {163, 15}, kSigmaNorte {178, 15}, kSigmaCota {193, 15}, kMetodo {208, 5}, kData {213, 20},
    kOrigem {233, 15}, kDatum {248, 20}, kMeridiano {268, 5}, kFeicao {273, 5}, kArquivo {278, 100}, kImagem {378, 100},
    kNomeOriginal {478, 15};

QString Le(const QString& linha, Campo c)
{
    return linha.mid(c.coluna - 1, c.largura).trimmed();
}

} // namespace

tPontos LeArquivoPontos(const QString& caminho)
{
    const QStringList linhas = LeLinhasArquivo(caminho);
    tPontos pontos;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        if (linha.trimmed().isEmpty())
            continue;
        tPto p;
        p.Nome = Le(linha, kNome);
        // Este and Norte must hold a number. An empty Altitude becomes 0, but a non-empty one that
        // LeReal rejects still raises.
        const auto numero = [&](Campo c, const char* nome, bool obrigatorio) -> long double {
            const QString t = Le(linha, c);
            if (t.isEmpty() && !obrigatorio)
                return 0;
            const std::optional<double> v = LeReal(t);
            if (!v)
                throw ErroArquivo(
                    caminho, i + 1, QStringLiteral("%1 inválida: \"%2\".").arg(QString::fromUtf8(nome), t));
            return *v;
        };
        p.Este = numero(kEste, "Coordenada Este", true);
        p.Norte = numero(kNorte, "Coordenada Norte", true);
        p.Cota = numero(kCota, "Altitude", false);
        p.Descricao = Le(linha, kDescricao);
        p.SigmaEste = Le(linha, kSigmaEste);
        p.SigmaNorte = Le(linha, kSigmaNorte);
        p.SigmaCota = Le(linha, kSigmaCota);
        p.Metodo = Le(linha, kMetodo);
        p.DataOcupacao = Le(linha, kData);
        p.PontoOrigem = Le(linha, kOrigem);
        p.Datum = Le(linha, kDatum);
        p.MeridianoCentral = Le(linha, kMeridiano);
        p.CodigoFeicao = Le(linha, kFeicao);
        p.ArquivoBruto = Le(linha, kArquivo);
        p.Imagem = Le(linha, kImagem);
        p.NomeOriginal = Le(linha, kNomeOriginal);
        if (p.Nome.isEmpty())
            throw ErroArquivo(caminho, i + 1, QStringLiteral("Ponto sem nome."));
        pontos.append(p);
    }
    return pontos;
}

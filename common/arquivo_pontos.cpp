#include "common/arquivo_pontos.h"

#include "common/arquivo_texto.h"
#include "common/cp1252.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/texto.h"

#include <cmath>

namespace
{

constexpr bool ColunasContiguas()
{
    int proxima = 1;
    for (const ColunaPontos& c : ColunasArquivoPontos) {
        if (c.inicio != proxima || c.largura < 1)
            return false;
        proxima += c.largura;
    }
    return true;
}
static_assert(ColunasContiguas());
static_assert(LarguraLinhaPontos(CamposPontos::Todos) == 492);
static_assert(LarguraLinhaPontos(CamposPontos::SemNomeOriginal) == 477);

QString NomeColuna(const ColunaPontos& c)
{
    return QString::fromUtf8(c.nome);
}

// The text as the file holds it: one character per byte of the code page, no line breaks.
QString TextoDoArquivo(const QString& texto)
{
    return RetiraControles(DeCp1252(ParaCp1252(texto)));
}

QString Linha(const tPto& p, CamposPontos campos, const QString& caminho, int numero)
{
    const int largura = LarguraLinhaPontos(campos);
    const auto recusa = [&](const QString& problema) { return ErroArquivo(caminho, numero, problema); };
    QString linha;
    linha.reserve(largura);
    for (const ColunaPontos& c : ColunasArquivoPontos) {
        if (c.inicio > largura)
            break;
        switch (c.tipo) {
        case TipoColunaPontos::Texto: {
            const QString t = FormataCampo(TextoDoArquivo(p.*c.texto), c.largura, 1, 0);
            if (c.obrigatoria && t.trimmed().isEmpty())
                throw recusa(QStringLiteral("%1 em branco no ponto de Este %2 e Norte %3.")
                                 .arg(NomeColuna(c), TextoGeral(double(p.Este)), TextoGeral(double(p.Norte))));
            linha += t;
            break;
        }
        case TipoColunaPontos::Letra:
            linha += QString(c.largura, u'C');
            break;
        case TipoColunaPontos::Coordenada: {
            // 15 significant digits, then 4 decimals
            const double v = double(p.*c.coordenada);
            const QString t = std::isfinite(v) ? TextoFixo(v, 4) : QStringLiteral("(não numérica)");
            if (!std::isfinite(v) || t.size() > c.largura)
                throw recusa(QStringLiteral("%1 do ponto \"%2\", %3, não cabe nas %4 colunas do arquivo de pontos.")
                                 .arg(NomeColuna(c), p.Nome.trimmed(), t)
                                 .arg(c.largura));
            linha += t.leftJustified(c.largura, u' ');
            break;
        }
        }
    }
    return linha;
}

} // namespace

void GravaArquivoPontos(const QString& caminho, const tPontos& pontos, CamposPontos campos)
{
    QStringList linhas;
    linhas.reserve(pontos.size());
    for (qsizetype i = 0; i < pontos.size(); ++i)
        linhas << Linha(pontos[i], campos, caminho, int(i + 1));
    GravaLinhasArquivo(caminho, linhas);
}

tPontos LeArquivoPontos(const QString& caminho)
{
    const int maximo = LarguraLinhaPontos(CamposPontos::Todos);
    const QStringList linhas = LeLinhasArquivo(caminho);
    tPontos pontos;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        if (linha.trimmed().isEmpty())
            continue;
        const auto recusa = [&](const QString& problema) { return ErroArquivo(caminho, int(i + 1), problema); };
        if (linha.size() > maximo)
            throw recusa(QStringLiteral("a linha tem %1 caracteres; a do arquivo de pontos tem no máximo %2.")
                             .arg(linha.size())
                             .arg(maximo));
        tPto p;
        for (const ColunaPontos& c : ColunasArquivoPontos) {
            const QString t = linha.mid(c.inicio - 1, c.largura).trimmed();
            if (c.obrigatoria && t.isEmpty())
                throw recusa(QStringLiteral("%1 em branco.").arg(NomeColuna(c)));
            switch (c.tipo) {
            case TipoColunaPontos::Texto:
                p.*c.texto = t;
                break;
            case TipoColunaPontos::Letra:
                if (t != QString(c.largura, u'C'))
                    throw recusa(QStringLiteral("a coluna %1 deve ter a letra C e tem \"%2\": as colunas estão fora "
                                                "de posição.")
                                     .arg(c.inicio)
                                     .arg(t));
                break;
            case TipoColunaPontos::Coordenada: {
                if (t.isEmpty())
                    break;
                const std::optional<double> v = LeReal(t);
                if (!v)
                    throw recusa(QStringLiteral("%1 inválida: \"%2\".").arg(NomeColuna(c), t));
                p.*c.coordenada = *v;
                break;
            }
            }
        }
        pontos.append(p);
    }
    return pontos;
}

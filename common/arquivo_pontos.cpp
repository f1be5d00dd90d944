#include "common/arquivo_pontos.h"

#include "common/arquivo_texto.h"
#include "common/cp1252.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/texto.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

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

// A blank of the file, as QString::trimmed takes it: ASCII white space and the no-break space.
bool EhBranco(char b)
{
    const auto c = static_cast<unsigned char>(b);
    return c == ' ' || (c >= '\t' && c <= '\r') || c == 0xA0;
}

// The bytes between `inicio` and `fim` without the blanks of both ends.
std::pair<const char*, const char*> SemBrancos(const char* inicio, const char* fim)
{
    while (inicio < fim && EhBranco(*inicio))
        ++inicio;
    while (fim > inicio && EhBranco(fim[-1]))
        --fim;
    return {inicio, fim};
}

// Builds the whole file in one buffer: each text encoded once, straight into its column.
class Gravador
{
public:
    Gravador(const QString& caminho, CamposPontos campos, qsizetype pontos)
        : m_caminho(caminho)
        , m_largura(LarguraLinhaPontos(campos))
    {
        m_bytes.resize(std::min<qsizetype>(pontos, LinhasPorBloco) * (m_largura + 2));
        m_saida = m_bytes.data();
    }

    void linha(const tPto& p, int numero)
    {
        if (m_saida == m_bytes.constData() + m_bytes.size())
            descarrega();
        for (const ColunaPontos& c : ColunasArquivoPontos) {
            if (c.inicio > m_largura)
                break;
            switch (c.tipo) {
            case TipoColunaPontos::Texto:
                texto(p, c, numero);
                break;
            case TipoColunaPontos::Letra:
                preenche('C', c.largura);
                break;
            case TipoColunaPontos::Coordenada:
                coordenada(p, c, numero);
                break;
            }
        }
        *m_saida++ = '\r';
        *m_saida++ = '\n';
    }

    void grava()
    {
        descarrega();
        m_arquivo->conclui();
    }

private:
    // Lines are built in one block of bytes, reused: the file is opened when the first block is
    // full, so a point refused within it leaves no trace.
    static constexpr qsizetype LinhasPorBloco = 4096;

    void descarrega()
    {
        if (!m_arquivo)
            m_arquivo.emplace(m_caminho);
        m_arquivo->escreve(QByteArrayView(m_bytes.constData(), m_saida - m_bytes.constData()));
        m_saida = m_bytes.data();
    }

    void preenche(char b, qsizetype n)
    {
        std::memset(m_saida, b, size_t(n));
        m_saida += n;
    }

    // The text in Windows-1252 ('?' for a character outside it), a control character as a blank,
    // trimmed, left-aligned and cut to the width; empty or beginning with '*' is all blanks.
    void texto(const tPto& p, const ColunaPontos& c, int numero)
    {
        const QString& t = c.textoDe(p);
        m_cp1252.clear();
        AcrescentaCp1252(m_cp1252, t);
        for (char& b : m_cp1252)
            if (EhControle(QChar(uchar(b))))
                b = ' ';
        const auto [inicio, fim] = SemBrancos(m_cp1252.cbegin(), m_cp1252.cend());
        if (inicio == fim || *inicio == '*') {
            if (c.obrigatoria)
                throw ErroArquivo(m_caminho, numero,
                    QStringLiteral("%1 em branco no ponto de Este %2 e Norte %3.")
                        .arg(NomeColuna(c), TextoGeral(double(p.Este)), TextoGeral(double(p.Norte))));
            preenche(' ', c.largura);
            return;
        }
        const qsizetype n = std::min<qsizetype>(fim - inicio, c.largura);
        std::memcpy(m_saida, inicio, size_t(n));
        m_saida += n;
        preenche(' ', c.largura - n);
    }

    // Fixed point with 4 decimals of 15 significant digits, left-aligned.
    void coordenada(const tPto& p, const ColunaPontos& c, int numero)
    {
        const double v = double(p.*c.coordenada);
        const QString t = std::isfinite(v) ? TextoFixo(v, 4) : QStringLiteral("(não numérica)");
        if (!std::isfinite(v) || t.size() > c.largura)
            throw ErroArquivo(m_caminho, numero,
                QStringLiteral("%1 do ponto \"%2\", %3, não cabe nas %4 colunas do arquivo de pontos.")
                    .arg(NomeColuna(c), p.Nome.trimmed(), t)
                    .arg(c.largura));
        for (const QChar ch : t)
            *m_saida++ = char(ch.unicode());
        preenche(' ', c.largura - t.size());
    }

    const QString& m_caminho;
    const int m_largura;
    QByteArray m_bytes;
    char* m_saida = nullptr;
    std::optional<GravacaoSegura> m_arquivo;
    QByteArray m_cp1252; // the text of one column
};

// The text of each column in the line read last, kept so that a value repeated down the file (the
// source file, the datum, a method) is one shared text, not one copy per point; the GNSS columns
// likewise share the previous point's block while they repeat.
struct TextoAnterior {
    QByteArray bytes;
    QString texto;
};
using TextosAnteriores = std::array<TextoAnterior, ColunasArquivoPontos.size()>;

// One line of the file, its bytes without the line break; the columns are cut straight from them.
void LePonto(
    const char* linha, qsizetype tamanho, tPto& p, const QString& caminho, int numero, TextosAnteriores& anteriores)
{
    const int maximo = LarguraLinhaPontos(CamposPontos::Todos);
    const auto recusa = [&](const QString& problema) { return ErroArquivo(caminho, numero, problema); };
    if (tamanho > maximo)
        throw recusa(QStringLiteral("a linha tem %1 caracteres; a do arquivo de pontos tem no máximo %2.")
                         .arg(tamanho)
                         .arg(maximo));
    for (std::size_t k = 0; k < ColunasArquivoPontos.size(); ++k) {
        const ColunaPontos& c = ColunasArquivoPontos[k];
        const qsizetype de = std::min<qsizetype>(c.inicio - 1, tamanho);
        const qsizetype ate = std::min<qsizetype>(c.inicio - 1 + c.largura, tamanho);
        const auto [inicio, fim] = SemBrancos(linha + de, linha + ate);
        const qsizetype n = fim - inicio;
        if (c.obrigatoria && n == 0)
            throw recusa(QStringLiteral("%1 em branco.").arg(NomeColuna(c)));
        switch (c.tipo) {
        case TipoColunaPontos::Texto: {
            TextoAnterior& a = anteriores[k];
            if (n > 0 && QByteArrayView(inicio, n) != QByteArrayView(a.bytes)) {
                a.bytes.resize(n);
                std::memcpy(a.bytes.data(), inicio, std::size_t(n));
                a.texto = DeCp1252(inicio, n);
            }
            if (c.gnss) // the point holds the previous point's block, copied only if this one differs
                p.Gnss.define(c.gnss, n > 0 ? a.texto : QString());
            else if (n > 0)
                p.*c.texto = a.texto;
            break;
        }
        case TipoColunaPontos::Letra:
            if (n != c.largura || std::any_of(inicio, fim, [](char b) { return b != 'C'; }))
                throw recusa(QStringLiteral("a coluna %1 deve ter a letra C e tem \"%2\": as colunas estão fora "
                                            "de posição.")
                                 .arg(c.inicio)
                                 .arg(DeCp1252(inicio, n)));
            break;
        case TipoColunaPontos::Coordenada: {
            if (n == 0)
                break;
            // as LeReal: digits, point, sign and exponent only ("inf" and "nan" are not numbers)
            bool ok = std::all_of(inicio, fim, [](char b) {
                return (b >= '0' && b <= '9') || b == '.' || b == '-' || b == '+' || b == 'e' || b == 'E';
            });
            const double v = ok ? QByteArrayView(inicio, n).toDouble(&ok) : 0.0;
            if (!ok || !std::isfinite(v))
                throw recusa(QStringLiteral("%1 inválida: \"%2\".").arg(NomeColuna(c), DeCp1252(inicio, n)));
            p.*c.coordenada = v;
            break;
        }
        }
    }
}

} // namespace

void GravaArquivoPontos(const QString& caminho, const tPontos& pontos, CamposPontos campos)
{
    GravaArquivoPontos(
        caminho, pontos.size(), [&](qsizetype i) -> const tPto& { return pontos[i]; }, campos);
}

void GravaArquivoPontos(
    const QString& caminho, qsizetype quantos, const std::function<const tPto&(qsizetype)>& ponto, CamposPontos campos)
{
    Gravador gravador(caminho, campos, quantos);
    for (qsizetype i = 0; i < quantos; ++i)
        gravador.linha(ponto(i), int(i + 1));
    gravador.grava();
}

tPontos LeArquivoPontos(const QString& caminho)
{
    tPontos pontos;
    pontos.reserve(QFileInfo(caminho).size() / LarguraLinhaPontos(CamposPontos::SemNomeOriginal) + 1);
    int numero = 0;
    TextosAnteriores anteriores;
    // a line ends at CR LF, LF or a lone CR; a final line break adds no empty line
    ParaCadaLinhaArquivo(caminho, [&](QByteArrayView linha) {
        ++numero;
        const auto [de, ate] = SemBrancos(linha.data(), linha.data() + linha.size());
        if (de != ate) {
            tPto& p = pontos.emplace_back();
            if (pontos.size() > 1)
                p.Gnss = pontos.at(pontos.size() - 2).Gnss;
            LePonto(linha.data(), linha.size(), p, caminho, numero, anteriores);
        }
    });
    return pontos;
}

/*
 * Window-free helpers behind the editor's dialogs and menus: undo and redo captions, twip lengths
 * to and from dialog text, page-setup checks, PDF permission flags and password warnings,
 * paragraph-frame flags, point sizes and list-level steps. No function keeps state. MudaNivelLista
 * is the only one that touches a text control. The flags FlagsPermissoesPdf builds are read back
 * into list positions by ImpressaoDasPermissoes and AlteracoesDasPermissoes.
 */
#include "documents/editor/regras_editor.h"

#include "platform/richtext/controle_texto.h"
#include "platform/richtext/pdf_seguranca.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

bool TituloSemArquivo(const QString& titulo)
{
    // Only the first eight characters are compared, so "sem nome (2)" also counts, while a shorter
    // title such as "Sem" never matches.
    return titulo.left(8).toUpper() == kSemNomeFalha;
}

QString LegendaDesfazer(int tipo)
{
    switch (tipo) {
    case 1:
        return QStringLiteral("&Desfazer digitação");
    case 2:
        return QStringLiteral("&Desfazer apagar");
    case 3:
        return QStringLiteral("&Desfazer formatação");
    default:
        return QStringLiteral("&Desfaz");
    }
}

QString LegendaRefazer(int tipo)
{
    switch (tipo) {
    case 10:
        return QStringLiteral("&Refazer digitação");
    case 11:
        return QStringLiteral("&Refazer apagar");
    case 12:
        return QStringLiteral("&Refazer formatação");
    default:
        return QStringLiteral("&Refazer");
    }
}

namespace
{
double TwipsPorUnidade(UnidadeDialogo u)
{
    // Twips per unit: 1440 per inch, 567 per centimetre, so 720 twips show as "0,50" in inches.
    return u == UnidadeDialogo::Centimetros ? 567.0 : 1440.0;
}
} // namespace

QString Twips2DlgString(int twips, UnidadeDialogo unidade)
{
    // The Brazilian locale writes a decimal comma, so 567 twips in centimetres become "1,00";
    // TextoParaReal accepts that comma when the text is read back.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString((twips + 0.0005) / TwipsPorUnidade(unidade), 'f', 2);
}

double TextoParaReal(const QString& texto)
{
    QString t = texto.trimmed();
    // Every comma becomes a point before parsing, so "1,5" and "1.5" both give 1.5.
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : std::numeric_limits<double>::quiet_NaN();
}

int DlgString2Twips(const QString& texto, UnidadeDialogo unidade)
{
    const double v = TextoParaReal(texto);
    // Text that is not a number, or has a magnitude above a million, yields -1. The cap keeps v
    // times 1440 (at most 1.44e9) inside int.
    if (std::isnan(v) || std::abs(v) > 1e6)
        return -1;
    // Truncated; a product a hair below a whole number in binary (0.7 x 1440) counts as that number.
    const double t = v * TwipsPorUnidade(unidade);
    // Rounding is toward zero with a 1e-6 tolerance: "-0,5" cm gives -283.5, then
    // ceil(-283.500001) = -283.
    return int(t < 0 ? std::ceil(t - 1e-6) : std::floor(t + 1e-6));
}

bool PaginaAceitavel(int largura, int altura, int esquerda, int superior, int direita, int inferior)
{
    // Every margin must be positive and at most the page side it lies on. The width may be at most
    // 16383 (2 × width ≤ 32767) and the height at most 32767.
    return esquerda > 0 && superior > 0 && direita > 0 && inferior > 0 && esquerda <= largura && direita <= largura
        && superior <= altura && inferior <= altura && largura > 0 && 2 * largura <= 32767 && altura > 0
        && altura <= 32767;
}

int FlagsPermissoesPdf(int impressao, int alteracoes, bool acessibilidade, bool copia)
{
    static constexpr int kImpressao[] = {0, 128, 64};
    static constexpr int kAlteracoes[] = {0, 8, 2, 1, 41};
    // Out-of-range list positions are clamped to the last entry. Printing 1, changes 4,
    // accessibility and copy give 128 + 41 + 4 + 16 = 189.
    int f = kImpressao[std::clamp(impressao, 0, 2)] + kAlteracoes[std::clamp(alteracoes, 0, 4)];
    if (acessibilidade)
        f += 4;
    if (copia)
        f += 16;
    return f;
}

int ImpressaoDasPermissoes(int flags)
{
    // Bit 64 is tested before 128, so flags carrying both read back as position 2.
    return (flags & 64) ? 2 : (flags & 128) ? 1 : 0;
}

int AlteracoesDasPermissoes(int flags)
{
    // 41 contains bits 1 and 8, so it is tested before them; otherwise the flags of position 4
    // would read back as position 3.
    if ((flags & 41) == 41)
        return 4;
    if (flags & 1)
        return 3;
    if (flags & 2)
        return 2;
    if (flags & 8)
        return 1;
    return 0;
}

QString AvisoSenhasPdf(bool exigeAbrir, const QString& senhaAbrir, bool exigePermissoes, const QString& senhaPermissoes)
{
    // The checks run in this order and only the first failing one is returned; the empty
    // permissions password is reported before the empty open password.
    if (exigePermissoes && senhaPermissoes.isEmpty())
        return QStringLiteral(
            "The  Use a password to restrict printing and editing of the document and its security settings "
            "option  is selected, but the Permissions Password field is empty. Please enter a password or "
            "deselect the security option.");
    if (exigeAbrir && senhaAbrir.isEmpty())
        return QStringLiteral(
            "The \"Require a password to open the document\" option is selected, but the Document Open Password "
            "field is empty. Please enter a password or deselect the security option.");
    // Equality is tested only when both options are on, and by then both passwords are non-empty.
    if (exigeAbrir && exigePermissoes && senhaAbrir == senhaPermissoes)
        return QStringLiteral(
            "The Document Open and Permissions passwords cannot be the same. Please enter a different password "
            "in either the Document Open Password field or the Permission Password field.");
    return {};
}

int FlagsQuadroParagrafo(const std::array<bool, 7>& clicados, const std::array<bool, 7>& marcados)
{
    // Per box: the bit a ticked box sets, the bit an unticked one sets (0: nothing).
    static constexpr std::pair<int, int> kBits[]
        = {{1, 256}, {2, 512}, {4, 1024}, {8, 2048}, {16, 4096}, {128, 0}, {64, 32}};
    int f = 0;
    // Unclicked boxes contribute nothing. For example, left clicked and ticked plus right clicked
    // and unticked gives 1 | 512 = 513. An unticked "connected" box adds 0.
    for (int i = 0; i < 7; ++i)
        if (clicados[i])
            f |= marcados[i] ? kBits[i].first : kBits[i].second;
    return f;
}

int PontosDoTexto(const QString& texto, int minimo)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*(\\d+)"));
    // Blank or whitespace-only text gives -1 before any parsing.
    if (texto.trimmed().isEmpty())
        return -1;
    const auto m = numero.match(texto);
    // Only the leading digits count. "abc" falls back to minimo, and a digit run too long for int
    // also ends at minimo, since toInt gives 0 there.
    const int pontos = m.hasMatch() ? m.captured(1).toInt() : minimo;
    // "20" clamps to 12 and gives 240 twips; "3" with minimo 6 gives 120. std::clamp needs minimo
    // ≤ 12.
    return std::clamp(pontos, minimo, 12) * 20;
}

void MudaNivelLista(ControleTexto& tx, int sentido)
{
    const int tipo = tx.listType();
    if (tipo == 2) {
        // The step is the distance between the two indents. With 360 and 720, moving up gives 720
        // and 1080 and raises the level by one.
        const int passo = tx.bulletAttribute(5) - tx.bulletAttribute(3);
        tx.setBulletAttribute(2, tx.bulletAttribute(2) + sentido);
        tx.setBulletAttribute(3, tx.bulletAttribute(3) + sentido * passo);
        tx.setBulletAttribute(5, tx.bulletAttribute(5) + sentido * passo);
    } else if (tipo == 4) {
        const int passo = tx.numberAttribute(9) - tx.numberAttribute(4);
        tx.setNumberAttribute(3, tx.numberAttribute(3) + sentido);
        tx.setNumberAttribute(4, tx.numberAttribute(4) + sentido * passo);
        tx.setNumberAttribute(9, tx.numberAttribute(9) + sentido * passo);
    } else {
        // Any list type other than 2 or 4 leaves the control untouched, not even the list type set
        // again.
        return;
    }
    tx.setListType(tipo);
}

/*
 * Tests the check digits of CPF and CNPJ texts with modulo-11 weighted sums. Digits are read by
 * 1-based position, and a non-digit gives -1 and fails at once. Each computed check digit is
 * compared with the written one.
 */
#include "common/documentos_fiscais.h"

#include <array>

namespace
{
// Gives -1 for anything but an ASCII digit. posicao must lie within the text.
int digito(const QString& t, int posicao) // posicao 1-based
{
    const QChar c = t[posicao - 1];
    return (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : -1;
}

int digitoVerificadorCpf(const std::array<int, 10>& d, int n, int pesoInicial)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += (pesoInicial - i) * d[static_cast<std::size_t>(i)];
    // For example, soma 162: 162 % 11 = 8 and 11 − 8 = 3. Remainders 0 and 1 give 11 and 10, which
    // both become 0.
    const int c = 11 - soma % 11;
    return c >= 10 ? 0 : c;
}

int digitoVerificadorCnpj(const std::array<int, 14>& d, int n)
{
    static constexpr int pesos[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // The first check digit (n = 12) uses weights from index 1 (5, 4, 3, 2, 9, …) and the second
    // from index 0, so both end with weight 2 on the last digit summed.
    const int desloca = 13 - n;
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += pesos[desloca + i] * d[static_cast<std::size_t>(i)];
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}
} // namespace

bool ValidaCPF(const QString& texto)
{
    if (texto.size() < 14)
        return false;
    static constexpr int posicoes[9] = {1, 2, 3, 5, 6, 7, 9, 10, 11};
    std::array<int, 10> d {};
    for (int i = 0; i < 9; ++i) {
        d[static_cast<std::size_t>(i)] = digito(texto, posicoes[i]);
        if (d[static_cast<std::size_t>(i)] < 0)
            return false;
    }
    // The first check digit joins the nine digits for the second sum, with weights 11 down to 2.
    d[9] = digitoVerificadorCpf(d, 9, 10);
    const int c2 = digitoVerificadorCpf(d, 10, 11);
    return digito(texto, 13) == d[9] && digito(texto, 14) == c2;
}

bool ValidaCNPJ(const QString& texto)
{
    QString digitos;
    if (texto.size() == 18) {
        if (texto[2] != u'.' || texto[6] != u'.' || texto[10] != u'/' || texto[15] != u'-')
            return false;
        digitos = texto.mid(0, 2) + texto.mid(3, 3) + texto.mid(7, 3) + texto.mid(11, 4) + texto.mid(16, 2);
    } else if (texto.size() == 14) {
        digitos = texto;
    } else {
        return false;
    }
    std::array<int, 14> d {};
    for (int i = 0; i < 14; ++i) {
        d[static_cast<std::size_t>(i)] = digito(digitos, i + 1);
        if (d[static_cast<std::size_t>(i)] < 0)
            return false;
    }
    // Fourteen equal digits can satisfy both check digits, so they are refused here.
    if (digitos == QString(14, digitos[0]))
        return false;
    return digitoVerificadorCnpj(d, 12) == d[12] && digitoVerificadorCnpj(d, 13) == d[13];
}

#pragma once
// Vertex codes CCC-T-SSSS: credential code, type letter (M, P, O, V) and a four-character sequence
// code of the forms DDDD, LDDD, LLDD, LLLD, DDDL, DDLL, DLLL. The sequence codes are ordered by
// their successor: 0001..9999, A001..Z999, AA01..ZZ99, AAA1..ZZZ9, 001A..999Z, 01AA..99ZZ,
// 1AAA..9ZZZ, 512163 codes in all.
#include "common/grade_texto.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kTotalSequencias = 512163;
// Positions 0 ("0000") to 512165 (the last two empty).
inline constexpr int kTamanhoSequencias = kTotalSequencias + 3;

QString IncrementaNumero(const QString& numero);
// Adds `soma` to the letter at `indice` (1-based, -1 the last; from there leftwards to the nearest
// letter A-Z) counting in base 26 from A to Z: "AZ" + 1 is "BA", "ZZ" + 1 is "AAA". An empty text
// gives the letter of code 64 + soma; `indice` 0 puts that letter in front.
QString IncrementaLetras(const QString& letras, int soma, int indice);
bool EhLetra(const QString& texto);
// The successor of a sequence code (left-padded with '0' to four characters); empty for a code
// that fits none of the seven forms.
QString ProximoCodigoVertice(const QString& codigo);

// The code at each position of the successor order.
class TabelaCodigos
{
public:
    // Position 1..512163, or -1.
    int indice(const QString& codigo) const;
    // The code at a position; empty outside 0..512163.
    QString codigo(int posicao) const;

private:
    friend const TabelaCodigos& Sequencias();
    TabelaCodigos();
    // Position 0 is "0000", each next position the successor of the one before.
    void MontaTabelaCodigos();
    std::vector<std::array<char, 4>> m_codigos;
    std::vector<std::int32_t> m_indices; // by the code read in base 36
};

// The table of the whole run of the program, built at its first use.
const TabelaCodigos& Sequencias();

int IndiceCodigoSequencia(const QString& codigo);
QString CodigoSequenciaPorIndice(int posicao);
// Ten characters with "-M-", "-P-", "-V-" or "-O-" at characters 4 to 6.
bool CodigoVerticeValido(const QString& nome);

// Which sequence positions of one credential code are used, one table per type letter.
class tVertExist
{
public:
    tVertExist();
    const QString& Credenciamento() const { return m_credenciamento; }
    // Clears every table and takes a new credential code.
    void inicia(const QString& credenciamento);
    void MarcaOcupacao(int posicao, QChar tipo, bool usado);
    void MarcaCodigoVertice(const QString& codigo, bool usado);
    bool CodigoVerticeUsado(const QString& codigo) const;
    bool ocupado(int posicao, QChar tipo) const;
    // The code after the highest used one, or the first gap; "0001" with none used, empty when the
    // last code is used.
    QString ProximoNumeroLivre(QChar tipo, bool primeiroVago) const;
    // Marks the codes of the used-codes register (code in column 1, position in column 11).
    void MarcaCodigosCadastro(const GradeTexto& verticesUtilizados);

private:
    std::vector<std::uint8_t>* tabela(QChar tipo);
    const std::vector<std::uint8_t>* tabela(QChar tipo) const;
    QString m_credenciamento;
    std::vector<std::uint8_t> m_m, m_p, m_v, m_o; // empty until a code of the type is marked
};

#pragma once
// One register edited a row at a time over its grid: show, add, edit, delete, apply and the guard
// on leaving an unapplied edit. Pages describe their register as data; the widgets are bound by
// ControladorRegistro.
#include "common/grade_texto.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// Colours 0x00BBGGRR.
inline constexpr std::uint32_t kCorEdicao = 0x00FF9F40;
inline constexpr std::uint32_t kCorEdicaoProprietariosConfrontante = 0x0077FF83;

// Field texts of the edit group by grid column.
using CamposRegistro = QHash<int, QString>;

struct DescricaoRegistro {
    QString grade; // "sgRBMC"
    QStringList cabecalhos; // row 0; an empty heading is a hidden data column
    QString arquivoTabela; // shared tables: file name in the base folder; empty: kept in the project
    // A row holds a record when column 0 or one of these columns is filled.
    // A row holding nothing but its number holds none.
    QList<int> colunasPresenca = {1};
    std::uint32_t corEdicao = kCorEdicao;
    // Text of the "Apagar Registro" question from the fields shown.
    std::function<QString(const CamposRegistro&)> perguntaApagar;
    // Empty when the fields may be applied, else the message for the user.
    std::function<QString(const CamposRegistro&, const GradeTexto&, int linha)> valida;
    // Registers whose rows may be deleted as a range: the question for rows topo..base.
    std::function<QString(const GradeTexto&, int topo, int base)> perguntaApagarFaixa;
    // Fills the columns derived from the fields after they are written into a row.
    std::function<void(GradeTexto&, int linha)> completaLinha;
    // Called after a data row is removed, with the number it had; data kept beside the grid row
    // by row follows with it.
    std::function<void(int linha)> linhaRemovida;
    // The delete question answered "Não" renumbers the grid as "Sim" does.
    bool renumeraSempre = false;
    QString perguntaSair = QStringLiteral(
        "Realmente Deseja sair sem aplicar as alterações e perder todos os dados incluídos/alterados?");
};

enum class EstadoRegistro { Mostrando, Adicionando, Editando };

class Registro
{
public:
    Registro(DescricaoRegistro descricao, GradeTexto& grade);

    const DescricaoRegistro& descricao() const { return m_descricao; }
    GradeTexto& grade() { return m_grade; }
    EstadoRegistro estado() const { return m_estado; }
    // An open edit: the edit group is painted in the edit colour.
    bool emEdicao() const { return m_estado != EstadoRegistro::Mostrando; }
    int linhaAtual() const { return m_linhaAtual; }
    // The fields of a row (an absent row gives empty fields).
    CamposRegistro campos(int linha) const;

    void seleciona(int linha);
    // The row the new record goes into: a fresh row, or the current one when it is empty.
    int adiciona();
    void edita();
    // Validates and writes the fields into the current row; a shared table is rewritten. The message
    // of a failed rule (nothing changed), or empty. Raises ErroArquivo when the table cannot be written.
    QString aplica(const CamposRegistro& campos);
    QString perguntaApagar(const CamposRegistro& campos) const;
    // Deletes the current row (the question was answered "Sim").
    void apaga();
    // The question was answered "Não": a register that renumbers whatever the answer drops its rows
    // without a record and numbers the others, the current record staying current. Never while an
    // edit is open (its new row would go). True when it renumbered.
    bool recusaApagar();
    // Deletes the rows topo..base (a range selection; the question was answered "Sim").
    void apagaFaixa(int topo, int base);
    // The guard was answered "Sim": the unapplied edit is dropped.
    void abandona();
    QString caminhoTabela() const;

private:
    void salvaTabela();
    bool removeLinha(int linha);
    bool linhaVazia(int linha) const;
    // Drops the rows after row 1 that hold no record and numbers the others; a row 1 without a
    // record is left without a number.
    void renumera();
    DescricaoRegistro m_descricao;
    GradeTexto& m_grade;
    EstadoRegistro m_estado = EstadoRegistro::Mostrando;
    int m_linhaAtual = 1;
};

// Removes the rows after row 1 whose column 1 is empty and numbers the others in column 0.
void RenumeraGrade(GradeTexto& grade);
void LimpaLinhaGrade(GradeTexto& grade, int linha);

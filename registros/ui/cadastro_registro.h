#pragma once
// A register's rows apart from its page: the grid model the page shows and the register over it.
// The main window reads and fills it before the page is built; the page, once built, shows it.
#include "platform/grade/modelo_grade.h"
#include "registros/registro.h"

#include <QList>
#include <functional>

class CadastroRegistro
{
public:
    explicit CadastroRegistro(DescricaoRegistro descricao);

    GradeTexto& grade() { return m_modelo.grade(); }
    ModeloGrade& modelo() { return m_modelo; }
    Registro& registro() { return m_registro; }
    // Loads the shared table file when it exists (raises ErroArquivo on bad content, the views
    // reread what is left); false when there is no file.
    bool carregaTabela();

private:
    ModeloGrade m_modelo;
    Registro m_registro;
};

// Loads the table of every register whose file exists; a file that cannot be read is reported
// (file and line) and the others still load. The bad file is not rewritten here; since the next
// save writes only the rows read, a copy of it is kept beside it first ("....tbp.ilegivel").
void CarregaTabelasCompartilhadas(
    const QList<CadastroRegistro*>& cadastros, const std::function<void(const QString&)>& aviso);

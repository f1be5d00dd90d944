#pragma once
// The vertex commands of the CAD tools: vertices created at the vertices of a picked polyline or
// at one picked point, the vertex points found there renamed by the norm's sequence, and the
// selected vertex blocks turned to one angle. The dialog, the waiting panel and the gauge are
// reached through small interfaces, so a test answers in their place.
#include "cad/cliente/conexao_cad.h"
#include "cad/codigos_desenho.h"
#include "cad/dialogos_vertice.h"
#include "cad/escala_desenho.h"
#include "common/grade_texto.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// The panel that tells the user to work in the CAD: a title and what is awaited.
class PainelAguardandoCad
{
public:
    virtual ~PainelAguardandoCad() = default;
    virtual void mostra(const QString& texto, const QString& texto2) = 0;
    virtual void esconde() = 0;
};

// The waiting panel's second line, under the title of each command.
inline const QString kAguardandoSelecaoCad = QStringLiteral("Aguardando finalizar Seleção no AutoCAD ...");

// Shows the waiting panel until hidden or the scope ends.
class PainelEscopo
{
public:
    PainelEscopo(PainelAguardandoCad& painel, const QString& texto, const QString& texto2 = kAguardandoSelecaoCad)
        : m_painel(painel)
    {
        m_painel.mostra(texto, texto2);
    }
    ~PainelEscopo() { esconde(); }
    PainelEscopo(const PainelEscopo&) = delete;
    PainelEscopo& operator=(const PainelEscopo&) = delete;
    void esconde()
    {
        if (m_visivel)
            m_painel.esconde();
        m_visivel = false;
    }

private:
    PainelAguardandoCad& m_painel;
    bool m_visivel = true;
};

// What the create and rename commands take from the main window.
struct ContextoVertices {
    LigacaoCad cad;
    DialogoCriaPonto& dialogo;
    PainelAguardandoCad& painel;
    ProgressoCad* progresso = nullptr;
    const GradeTexto& verticesUtilizados; // the register of used codes
    tVertExist& ocupacao; // the occupancy of the credential code, rebuilt by the command
    QString credencial; // the project professional's credential code
    bool primeiroVago = false; // "Utilizar nome de Vértice Intermediário (se existir)"
    bool ignoraValidos = false; // "Ao Renomear vértices por polilinha IGNORAR os pontos com nomes válidos…"
    int escala = kSemEscala; // the drawing scale, for the marks
    QString datum; // "SIRGAS2000" or "SAD69"
    QString meridianoCentral; // whole degrees as text ("-45")
    QDate data; // occupation date of the vertices created
    std::function<void()> trazProgramaFrente; // after the polyline pick
};

struct ResultadoVertices {
    int feitos = 0; // vertices created or renamed
    // The sequence code after the last one given (what the dialog would propose next); empty
    // when the command did not run or no code is free.
    QString proximo;
    // Set when the command stopped because every code of the type is used.
    QString aviso;
};

// The sequence code after `sequencia` whose vertex code `prefixo` + code is free; nothing when a
// whole cycle of the sequence finds every code used in `ocupacao`.
std::optional<QString> ProximoCodigoLivre(const tVertExist& ocupacao, const QString& prefixo, const QString& sequencia);

// CriaVertices: the user picks a polyline (or a point, with node snap), the occupancy of the
// credential code is rebuilt, and after the dialog's choices every position without a vertex
// point gets one, named by the sequence from the start code (used codes skipped), with its mark
// turned by the bisector of the polyline's sides (90 at a point). A closed polyline's closing
// duplicate is not a position of its own. In one undo mark; the active layer, OSMODE, the
// progress and the panel come back however the command ends. A cancelled pick or dialog changes
// nothing. A CAD failure inside the loop raises, what was made before staying in the drawing.
ResultadoVertices CriaVertices(const ContextoVertices& contexto, bool porPolilinha);

// RenomeiaVertices: the same frame; the vertex points found at the positions get the sequence's
// names (each vertex once), their marks redrawn. By polyline with `ignoraValidos`, points whose
// name already has the vertex-code form are left alone.
ResultadoVertices RenomeiaVertices(const ContextoVertices& contexto, bool porPolilinha);

// The rotation in radians that "Rotacionar Blocos" gives: NormalizaAngulo(360 - the number of
// the text), π / 2 when the text is not a number.
double RotacaoBlocos(const QString& texto);

// "Rotacionar Blocos": the user selects vertex blocks on screen, and each gets RotacaoBlocos of
// the text, in one undo mark, under "Rotacionando blocos ...". The number of blocks turned; 0
// when the CAD does not answer or nothing is selected.
int RotacionaBlocos(const LigacaoCad& cad, PainelAguardandoCad& painel, ProgressoCad* progresso, const QString& texto);

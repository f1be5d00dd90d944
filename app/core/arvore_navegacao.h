#pragma once
// The navigation tree of the main window: its nodes, and the page that each node opens.
#include "common/grade_texto.h"
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

struct NoArvore {
    QString legenda;
    int nivel = 0; // 0 for a top-level node
    bool negrito = false;
};

// The nodes in tree order (each node followed by its children), from the fixed nodes and the
// area register (columns 1 type, 2 name, 3 the area it belongs to).
std::vector<NoArvore> MontaArvoreProjeto(const GradeTexto& cadastroArea);

// The captions of a node's path, top level first, padded with empty texts.
using NiveisArvore = std::array<QString, 4>;
NiveisArvore NiveisDoCaminho(const QStringList& caminho);

// What a node does besides showing its page.
enum class AcaoNo {
    Nenhuma,
    MostraProprietario, // owners' row 1 into the edit group, group disabled
    ProfissionalAtras, // professional name list behind overlapping controls
    DesabilitaSpectra, // the Spectra Precision TXT button disabled
    DesabilitaAcuracia, // the accuracy edit group disabled
    AtivaPaginaAreas, // the area page decides
    MontaResumoPecas, // deliverables summary rebuilt
    DesabilitaApoio, // the support-mark edit group disabled
};

struct RotaNo {
    QString pagina; // top-level page
    QString subpagina; // sub-page, or empty
    AcaoNo acao = AcaoNo::Nenhuma;
    bool verificaProjeto = true; // run the project and scale checks afterwards
};

// The page of a node from its levels; none for a combination the table does not know.
std::optional<RotaNo> RotaDoNo(const NiveisArvore& niveis);

// Texts of the navigation checks.
inline constexpr const char* TituloAviso = "Aviso!!";
QString MensagemSemProjeto();
QString MensagemSemEscala();

// True when the action must stop because no project is defined: no drawing name while a page
// other than the settings, tables and project pages is shown.
bool ProjetoIndefinido(const QString& nomeDesenho, const QString& paginaAtiva);
// A scale of "999" means that no drawing scale is set.
bool EscalaIndefinida(const QString& escala);
// Whether the scale warning is due: a scale page is shown (on "Pontos" only the support marks)
// and all four scale pages are disabled.
bool AvisaSemEscala(const QString& paginaAtiva, const QString& subpaginaPontos, bool paginasEscalaDesabilitadas);

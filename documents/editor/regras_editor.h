#pragma once
// Rules of the document editor that need no window: captions, lengths in the dialogs' unit, the
// page-setup limits, the PDF permission and paragraph-frame flags the dialogs write, and the list
// level steps.
#include <QString>
#include <array>

class ControleTexto;

// Caption of a document without a file, and what a failed save leaves.
inline const QString kSemNome = QStringLiteral("Sem nome");
inline const QString kSemNomeFalha = QStringLiteral("SEM NOME");
bool TituloSemArquivo(const QString& titulo); // "SEM NOME" in its first eight characters, any case

// Undo and redo captions of the Edit menu by the control's kinds.
QString LegendaDesfazer(int tipo);
QString LegendaRefazer(int tipo);

// Unit of the dialogs: 1 inches, 2 centimetres.
enum class UnidadeDialogo { Polegadas = 1, Centimetros = 2 };
QString Twips2DlgString(int twips, UnidadeDialogo unidade);
// Twips shown with two decimals; a text read back gives the twips truncated, -1 when it is not a
// number.
int DlgString2Twips(const QString& texto, UnidadeDialogo unidade);
// Comma or point as decimal separator; NaN when it is not a number.
double TextoParaReal(const QString& texto);

// Whether the page dialog may accept these values (twips).
bool PaginaAceitavel(int largura, int altura, int esquerda, int superior, int direita, int inferior);

// PDF permissions dialog: list positions to and from the flags.
// Printing: 0 "None", 1 "Low Resolution", 2 "High Resolution".
// Changes: 0 "None", 1 "Inserting, deleting and rotating pages", 2 "Filling in form fields and
// signing", 3 "Commenting, filling in form fields and signing", 4 "Any except extracting pages".
int FlagsPermissoesPdf(int impressao, int alteracoes, bool acessibilidade, bool copia);
int ImpressaoDasPermissoes(int flags);
int AlteracoesDasPermissoes(int flags);
// The first warning of the PDF options' OK, or empty when the passwords may be written.
QString AvisoSenhasPdf(
    bool exigeAbrir, const QString& senhaAbrir, bool exigePermissoes, const QString& senhaPermissoes);

// Paragraph-frames dialog: the flags OK writes for the boxes the user clicked. Boxes in order:
// left, right, top, bottom, tab lines, connected, double lines.
int FlagsQuadroParagrafo(const std::array<bool, 7>& clicados, const std::array<bool, 7>& marcados);
// "12 pt" -> 240 twips, the number clamped to [minimo, 12]; -1 for an empty text.
int PontosDoTexto(const QString& texto, int minimo);

// HTML options: the stylesheet mode of each radio button, in order.
constexpr std::array<int, 4> kModosFolhaHtml = {0, 1, 3, 2};

// The list level of the caret's paragraphs up (+1) or down (-1), with both indents moved by the
// distance between them; nothing outside a list.
void MudaNivelLista(ControleTexto& tx, int sentido);

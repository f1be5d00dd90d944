#pragma once
// The geometric checks an area passes before the area register accepts it: repeated vertices,
// vertices outside the area it belongs to, overlaps and crossing sides with its sibling areas,
// contact with the general perimeter for islands, points on the general perimeter that are not
// its vertices. Each check appends its findings to a list (one line per finding) and returns
// whether the area passed.
//
// Every area's sides are indexed once, so a check costs about the vertices of the two areas,
// not their product.
#include "areas/geometria_area.h"

#include <QStringList>

class GradeTexto;

// An area's vertices with the indexes the checks use, and the words that name it in messages.
class AreaVerificada
{
public:
    AreaVerificada(PontosPlanos vertices, QString rotulo, QString tipo = {});

    const PontosPlanos& vertices() const { return m_poligono.pontos(); }
    const QString& rotulo() const { return m_rotulo; }
    const QString& tipo() const { return m_tipo; }
    const PoligonoIndexado& poligono() const { return m_poligono; }
    const GradeLados& lados() const { return m_lados; }
    const GradePontos& grade() const { return m_grade; }

private:
    PoligonoIndexado m_poligono;
    GradeLados m_lados;
    GradePontos m_grade;
    QString m_rotulo;
    QString m_tipo;
};

// How messages name a registered area: "a " + type + " " + name, "o Perímetro Geral" for it.
QString RotuloArea(const QString& tipo, const QString& nome);
// The area being edited, which has no register row.
inline const QString RotuloAreaEdicao = QStringLiteral("a área em edição");
// The name of the vertex point at a position, "Não Identificado" when there is none.
QString NomeVerticeMensagem(const IndicePontos& pontos, PontoPlano p);

// Two vertices closer than this are the same vertex (m).
inline constexpr double ToleranciaVerticeIgual = 0.001;

// Vertices of the area closer than 0.001 m to another of its vertices.
bool VerificaVerticeDuplicado(const AreaVerificada& area, const IndicePontos& pontos, QStringList& erros);
// Vertices of `interna` outside `externa` (a vertex on its boundary is inside).
bool VerificaVerticeFora(
    const AreaVerificada& externa, const AreaVerificada& interna, const IndicePontos& pontos, QStringList& erros);
// Vertices of `esta` strictly inside `outra`; then the overlap of the two polygons, found where
// the incentre of three consecutive vertices of `esta` lies strictly inside both, or where `outra`
// lies wholly inside `esta` (its sides crossing none of `esta`). The overlap is not reported when
// `outra` is a "Faixa de Servidão". Areas that only touch do not overlap.
bool VerificaAreasSobrepostas(
    const AreaVerificada& outra, const AreaVerificada& esta, const IndicePontos& pontos, QStringList& erros);
// Vertices of `area` on the boundary of `perimetro` that are not vertices of it. True when one
// was found.
bool VerificaPontoNaoCadastrado(
    const AreaVerificada& perimetro, const AreaVerificada& area, const IndicePontos& pontos, QStringList& erros);
// True when the two areas share no vertex (within 0.001 m).
bool VerificaVerticeComum(const AreaVerificada& a, const AreaVerificada& b);
// Sides of `b` that cross sides of `a` or meet one at a T-junction (an end of one side lying on
// the other); sides that share an end, or run along the same line, do not cross.
bool VerificaLadosCruzados(
    const AreaVerificada& a, const AreaVerificada& b, const IndicePontos& pontos, QStringList& erros);
// Whether a register row other than `linhaEditada` (rows 1 on) has that type (column 1) and name
// (column 2).
bool AreaJaCadastrada(const GradeTexto& cadastro, int linhaEditada, const QString& tipo, const QString& nome);

inline const QString TituloInsercaoAreas = QStringLiteral("Análise do Processo de Inserção de Áreas");
inline const QString MensagemIlhaConfronta
    = QStringLiteral("Esta área confronta com o perímetro geral e não pode ser cadastrada como Ilha.");
inline const QString MensagemDeveSerIlha
    = QStringLiteral("Esta área não confronta com o perímetro geral e deve ser cadastrada como Ilha.");
inline const QString MensagemInconsistencias
    = QStringLiteral("É necessário corrigir as inconsistências para cadastrar esta área. Registro não atualizado");
inline const QString TituloErroInconsistencias = QStringLiteral("Erro!!!");
inline constexpr int MinimoVerticesArea = 3;

// The checks of the register's apply, in their order, on the project's areas (element k is
// register row k+1), the area being edited and the index of the element it replaces (−1 for a
// new area); vertex names come from the drawing's points.
struct InsercaoArea {
    const tAreas& areas;
    const tArea& edicao;
    int indiceEditado = -1;
    const IndicePontos& pontos;
};
// First step: at least three vertices, then repeated vertices; nothing for an area without rows
// (no polyline read), which the register refuses asking for a polyline.
void VerificaVerticesEdicao(const InsercaoArea& insercao, QStringList& erros);
// After the register's checks of name, link and repeated key, for an area other than the
// general perimeter: outside its link, overlaps and crossings with the areas of the same link,
// the island rule and points on the general perimeter.
void VerificaPosicaoEdicao(const InsercaoArea& insercao, QStringList& erros);

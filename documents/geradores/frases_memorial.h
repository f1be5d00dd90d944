#pragma once
// The Portuguese phrases that describe an area vertex by vertex: the article of a property name,
// whether the neighbour or the boundary changes at a vertex, the azimuth-and-distance text of a
// side, the neighbours met at a vertex, the situation of a side by its boundary code (LA1..LA9
// artificial, LN1..LN9 natural), the combined situation of a vertex and the continuation of a
// side. Row i is vertex i and the side from it to vertex i+1; the last side closes on vertex 0.
// They read the project and never change it; built once per area, each call is constant time
// apart from the neighbour rows that meet at the vertex.
#include "documents/geradores/opcoes_documentos.h"

#include "areas/registros_area.h"
#include "common/grade_texto.h"

#include <QHash>
#include <QString>
#include <vector>

// "o" or "a" for a property name by its first word, what stands before its first blank
// ("Sítio Boa Vista" "o", "Fazenda Santa Rita" "a").
QString ArtigoDenominacao(const QString& nome);

// A neighbour id: empty or "-1" none; 100000 the property itself; 100001 + k area k of the
// property; otherwise a row of the neighbours register.
inline constexpr int kIdImovel = 100000;
inline constexpr int kIdPrimeiraArea = 100001;

class FrasesMemorial
{
public:
    // `areas` and `confrontantes` must outlive the object.
    FrasesMemorial(const tAreas& areas, int area, const GradeTexto& confrontantes, const QString& nomeImovel,
        const OpcoesFrases& opcoes);

    int linhas() const { return m_n; }
    int proxima(int i) const { return i + 1 < m_n ? i + 1 : 0; }
    int anterior(int i) const { return i > 0 ? i - 1 : m_n - 1; }

    bool MudaConfrontante(int i) const;
    bool MudaSituacao(int i) const;

    struct AzimuteDistancia {
        QString texto; // azimuth + " e " + distance + " m", or empty
        int sequencia = -1; // sides from i on with the same neighbour; -1 none, or not ended by the last
        bool muda = false; // the neighbour changes at i
    };
    AzimuteDistancia TextoAzimuteDistancia(int i) const;
    // The azimuth text and the distance of side i as the memorial writes them.
    QString Azimute(int i) const;
    QString Distancia(int i) const;

    QString TextoConfrontante(int i) const;
    QString TextoSituacao(int i) const;

    struct Frase {
        QString texto;
        bool muda = false;
    };
    Frase CombinaSituacao(int i) const;
    Frase TextoContinuacao(int i) const;

    // The phrase naming an area of the property or the property itself (neighbour id ≥ 100000):
    // "o Sítio Boa Vista, matrícula 12"; empty for a public area or an id naming no area.
    QString FraseAreaPropria(int id) const;

private:
    const tLinhaPlanilha& linha(int i) const { return m_linhas[i]; }
    static int IdNumerico(const QString& id);
    QString pecaRegistro(int linhaRegistro) const;

    const tAreas& m_areas;
    const tLinhasPlanilha& m_linhas;
    const GradeTexto& m_confrontantes;
    QString m_nomeImovel;
    OpcoesFrases m_opcoes;
    int m_n = 0;
    std::vector<QString> m_ids;
    std::vector<int> m_sequencias;
    // Vertex code -> the register rows meeting it, in register order: (row, true) where the row
    // ends there, (row, false) where it starts, the end test first within a row.
    QHash<QString, std::vector<std::pair<int, bool>>> m_encontros;
};

#pragma once
// The entities of one space of a drawing in drawing order with their extents, and a grid over
// them, so that a view visits only what meets the visible rectangle.
#include "prancheta/engine/documento.h"

#include <QHash>
#include <QRectF>
#include <QStringList>
#include <vector>

// What a view needs of an entity to draw it as a dot or a marker is kept here, beside its extent,
// so that a full view of many small entities reads the items in a row rather than each entity.
struct ItemDesenho {
    const Entidade* entidade;
    double x0, y0, x1, y1; // extent in drawing units
    double px, py; // the entity's first point (a point's position, a block reference's insertion point)
    double conteudo; // a block reference's content, drawing units across; -1: not a reference of a known block
    double alturaAtributos; // the height of a block reference's tallest visible attribute; 0: none
    int layer; // the entity's layer name in IndiceDesenho::layers()
    qint16 cor; // the entity's colour index
    TipoEntidade tipo;
    bool destacada;
};

class IndiceDesenho
{
public:
    // Rebuilds when the drawing, its revision or the space changed.
    void atualiza(Documento& d, Espaco espaco);
    const std::vector<ItemDesenho>& itens() const { return m_itens; }
    // The layer names of the items, each once, so that a view looks each up once a paint.
    const QStringList& layers() const { return m_layers; }
    // Indices of the items (ascending: drawing order) whose extent meets the rectangle.
    void consulta(double x0, double y0, double x1, double y1, std::vector<int>& saida) const;
    // The extent of all items; empty when there are none.
    QRectF extensao() const { return m_extensao; }

private:
    void montaGrade();
    const Documento* m_doc = nullptr;
    quint64 m_revisao = ~0ull;
    Espaco m_espaco = Espaco::Modelo;
    qsizetype m_blocos = -1;
    std::vector<ItemDesenho> m_itens;
    QStringList m_layers;
    QRectF m_extensao;
    int m_colunas = 0, m_linhas = 0;
    double m_gx0 = 0, m_gy0 = 0, m_celula = 1;
    std::vector<int> m_inicio, m_celulas, m_grandes;
    mutable std::vector<quint32> m_marca;
    mutable quint32 m_rodada = 0;
};

// How far across the content of a block is drawn (drawing units, unscaled); 0 when it draws nothing.
double TamanhoBloco(const Documento& d, const Bloco& b);

// Blocks as references draw them, by name: the definition and TamanhoBloco of its content, each
// looked up and measured once until cleared; references near in drawing order share a block.
class BlocosVista
{
public:
    struct Item {
        const Bloco* bloco = nullptr; // none: the block is not defined
        double tamanho = 0;
    };
    const Item& de(Documento& d, const QString& nome);
    void limpa();

private:
    QHash<QString, Item> m_porNome;
    QString m_ultimo;
    Item m_ultimoItem;
};

// The extent of an entity as the view draws it (texts measured as their boxes are, with margins
// for alignment); false for kinds the view does not draw.
bool ExtensaoVista(
    const Documento& d, const Entidade& e, double& x0, double& y0, double& x1, double& y1, int profundidade = 0);

#pragma once
// Paints one space of a drawing on any QPainter surface: layers on, off and frozen, colours by
// index, layer and block, linetypes, lineweights when the drawing displays them, texts in the
// installed fonts scaled to their height, blocks with their visible attributes, solid hatches,
// images, point markers and highlighted entities dashed, in drawing order. Only what meets the
// visible rectangle is visited; what spans less than a pixel is drawn as one pixel, a block
// reference whose content does as the pixel of its insertion point, every point as its marker.
#include "prancheta/vista/enquadramento.h"
#include "prancheta/vista/indice_desenho.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <vector>

class PintorDesenho
{
public:
    static QColor fundo() { return QColor(0x21, 0x28, 0x30); }

    void pinta(QPainter& p, Documento& d, const Enquadramento& q, Espaco espaco = Espaco::Modelo);
    // Items visited by the last paint (for tests and measurements).
    int visitados() const { return int(m_visiveis.size()); }
    IndiceDesenho& indice() { return m_indice; }

private:
    struct EstadoLayer {
        bool visivel = true;
        QRgb cor = 0xffffffff;
        int espessura = -3;
        QString tipoLinha;
    };
    // What a block reference passes to its content: its layer, colour and lineweight.
    struct Contexto {
        const EstadoLayer* layer = nullptr;
        QRgb cor = 0xffffffff;
        int espessura = -3;
        QString tipoLinha;
        int profundidade = 0;
    };
    const EstadoLayer* layer(const QString& nome) const;
    QRgb cor(int indice, const EstadoLayer& l, const Contexto* ctx) const;
    int espessura(int valor, const EstadoLayer& l, const Contexto* ctx) const;
    void caneta(QPainter& p, QRgb cor, int espessura, const QString& tipoLinha, bool destaque);
    const QVector<qreal>* tracos(const QString& nome);
    static const QString& tipoLinha(const Entidade& e, const EstadoLayer& l, const Contexto* ctx, bool herda);
    // `l` the entity's own layer (ignored for content of layer 0 in a block, which takes the block's)
    void desenha(QPainter& p, const Entidade& e, const EstadoLayer& l, const QTransform& t, const Contexto* ctx);
    void desenhaInsercao(QPainter& p, const Entidade& e, const QTransform& t, const EstadoLayer& l, QRgb c, int esp,
        const Contexto* ctx);
    void desenhaPolilinha(QPainter& p, const Entidade& e, const QTransform& t, bool preenche, QRgb c);
    void desenhaTexto(QPainter& p, const QTransform& t, Ponto3 pos, Ponto3 alinhamento, double altura, double rotacao,
        const QString& texto, int alinhH, int alinhV, const QString& estilo, QRgb c);
    void desenhaTextoM(QPainter& p, const Entidade& e, const QTransform& t, QRgb c);
    void desenhaImagem(QPainter& p, const Entidade& e, const QTransform& t, QRgb c);
    void marcaPixel(int x, int y, QRgb c);
    void marcaPonto(QPointF s, QRgb c);
    void marcaFaixa(int x0, int x1, int y0, int y1, QRgb c);
    // Draws the marks and clears them.
    void descarrega(QPainter& p);
    void limpaMarcas();
    QFont fonte(const QString& estilo, double pixels);

    IndiceDesenho m_indice;
    Documento* m_doc = nullptr;
    double m_escala = 1;
    bool m_espessuras = false;
    std::vector<int> m_visiveis;
    std::vector<const EstadoLayer*> m_layersItens; // by IndiceDesenho::layers()
    std::vector<EstadoLayer> m_layers;
    QHash<QString, int> m_porNome;
    struct Memoria {
        QString nome;
        const EstadoLayer* layer = nullptr;
    };
    mutable Memoria m_memoria[4];
    mutable size_t m_proximaMemoria = 0;
    QHash<QString, QVector<qreal>> m_tracos;
    QHash<QString, QString> m_familias;
    BlocosVista m_blocos; // found once a paint
    QHash<QString, QImage> m_imagens;
    std::vector<QPointF> m_pontos;
    // Dots of sub-pixel items and point markers, drawn over the rest at the end in one image: each
    // pixel keeps the colour of the last item that marked it; m_mx0..m_my1 bound what is marked.
    QImage m_marcas;
    uchar* m_bitsMarcas = nullptr;
    qsizetype m_linhaMarcas = 0;
    int m_larguraMarcas = 0, m_alturaMarcas = 0;
    int m_mx0 = 0, m_my0 = 0, m_mx1 = -1, m_my1 = -1;
    // the pen in use, so that it changes only when an entity needs another one
    QRgb m_cor = 0;
    int m_larguraPx = -1;
    const QVector<qreal>* m_tracoAtual = nullptr;
    bool m_destaque = false;
    bool m_canetaValida = false;
};

#pragma once
// Keeps the ids that must be unique in a document part unique when blocks of kept XML are
// written more than once (repeated copies, inserted documents): drawing ids (wp:docPr), paragraph
// ids (w14:paraId) and bookmarks (a repeated start gets a new id and name, its end the same id).
#include <QHash>
#include <QSet>
#include <QString>

class IdsUnicos
{
public:
    // The XML, in document order, with ids already written replaced by new ones.
    QString ajusta(QString xml);
    int novoIdDesenho();

private:
    QString idDesenho(const QString& lido);
    QString idParagrafo(const QString& lido);
    QString marcadores(const QString& xml);

    QSet<int> m_desenhos;
    int m_proximoDesenho = 1;
    QSet<QString> m_paragrafos;
    quint32 m_proximoParagrafo = 0x10000000; // below 0x80000000, as Word requires
    QSet<int> m_marcas;
    QSet<QString> m_nomesMarcas;
    QHash<QString, int> m_sufixoMarca; // name read -> first suffix not yet tried
    QHash<int, int> m_trocaMarca; // id read -> id written, until its end
    int m_proximaMarca = 1000;
};

#pragma once
// Builds the bytes of an ASCII DXF file, group by group, in Windows-1252.
#include "prancheta/engine/grupo_dxf.h"
#include "prancheta/engine/handle.h"
#include "prancheta/engine/ponto3.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

class EscritorDxf
{
public:
    // `estimativa`: the bytes expected, reserved at once (untouched room costs no memory) so the
    // buffer is not copied as it grows.
    explicit EscritorDxf(qsizetype estimativa = 1 << 20) { m_dados.reserve(estimativa); }
    void texto(int codigo, QStringView valor);
    void texto(int codigo, const QString& valor) { texto(codigo, QStringView(valor)); }
    void latin(int codigo, const char* valor);
    // A value known to be ASCII, written as it is.
    void ascii(int codigo, QByteArrayView valor);
    void real(int codigo, double valor);
    void inteiro(int codigo, qint64 valor);
    void handle(int codigo, Handle h);
    void ponto(int codigo, Ponto3 p, bool comZ = true);
    // A raw group: numbers are written as read.
    void grupo(const GrupoDxf& g) { texto(g.codigo, g.valor); }
    const QByteArray& dados() const { return m_dados; }
    // Leaves `n` bytes at the front, before anything is written, for a part written last (the
    // header, which names the handle seed the body ends with).
    void deixaFolga(qsizetype n);
    // The bytes with `frente` before them, written into the room left when it fits (nothing is
    // copied then); leaves the writer empty.
    QByteArray tomaDados(const QByteArray& frente);
    // Hands the bytes to `destino` whenever they pass `parte`, so a large drawing is never held
    // whole; descarrega() hands over the rest.
    void defineDestino(std::function<void(QByteArrayView)> destino, qsizetype parte)
    {
        m_destino = std::move(destino);
        m_parte = parte;
    }
    void descarrega();
    // Writes nothing: a pass that only learns which handles the writing gives out.
    void soContaHandles() { m_soConta = true; }
    // Handles for records the engine does not keep (image definitions, default table records),
    // taken above every handle of the drawing; raises Erro when none is left.
    void defineSemente(Handle h) { m_semente = h; }
    Handle novoHandle();
    Handle semente() const { return m_semente; }

private:
    void codigo(int c);
    QByteArray m_dados;
    std::function<void(QByteArrayView)> m_destino;
    qsizetype m_parte = 0;
    bool m_soConta = false;
    qsizetype m_folga = 0;
    Handle m_semente = 1;
};

// Shortest text that reads back as the same double ("0.5", "500000.1235", "1e-09").
QByteArray TextoReal(double valor);

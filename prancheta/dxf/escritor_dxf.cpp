#include "prancheta/dxf/escritor_dxf.h"

#include "common/erros.h"
#include "prancheta/dxf/texto_dxf.h"

#include <charconv>
#include <cmath>

QByteArray TextoReal(double valor)
{
    if (!std::isfinite(valor))
        valor = 0;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor);
    QByteArray t(buf, r.ptr - buf);
    if (!t.contains('.') && !t.contains('e') && !t.contains("inf") && !t.contains("nan"))
        t.append(".0");
    return t;
}

Handle EscritorDxf::novoHandle()
{
    if (m_semente >= kHandleLimite)
        throw Erro(QStringLiteral("Não há mais handles livres no desenho."));
    return m_semente++;
}

void EscritorDxf::codigo(int c)
{
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, c);
    const qsizetype n = r.ptr - buf;
    for (qsizetype i = n; i < 3; ++i)
        m_dados.append(' ');
    m_dados.append(buf, n);
    m_dados.append("\r\n");
}

void EscritorDxf::texto(int c, const QString& valor)
{
    codigo(c);
    m_dados.append(CodificaTextoDxf(valor));
    m_dados.append("\r\n");
}

void EscritorDxf::latin(int c, const char* valor)
{
    codigo(c);
    m_dados.append(valor);
    m_dados.append("\r\n");
}

void EscritorDxf::real(int c, double valor)
{
    codigo(c);
    m_dados.append(TextoReal(valor));
    m_dados.append("\r\n");
}

void EscritorDxf::inteiro(int c, qint64 valor)
{
    codigo(c);
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor);
    m_dados.append(buf, r.ptr - buf);
    m_dados.append("\r\n");
}

void EscritorDxf::handle(int c, Handle h)
{
    codigo(c);
    m_dados.append(QByteArray::number(qulonglong(h), 16).toUpper());
    m_dados.append("\r\n");
}

void EscritorDxf::ponto(int c, Ponto3 p, bool comZ)
{
    real(c, p.x);
    real(c + 10, p.y);
    if (comZ)
        real(c + 20, p.z);
}

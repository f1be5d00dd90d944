#include "prancheta/engine/dados_estendidos.h"

#include "common/erros.h"

int DadosEstendidos::indice(const QString& aplicacao) const
{
    for (int i = 0; i < m_registros.size(); ++i)
        if (m_registros[i].aplicacao.compare(aplicacao, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const RegistroXData* DadosEstendidos::registro(const QString& aplicacao) const
{
    const int i = indice(aplicacao);
    return i < 0 ? nullptr : &m_registros[i];
}

void DadosEstendidos::define(const RegistroXData& registro)
{
    const int i = indice(registro.aplicacao);
    if (registro.grupos.isEmpty()) {
        if (i >= 0)
            m_registros.removeAt(i);
        return;
    }
    if (i >= 0)
        m_registros[i] = registro;
    else
        m_registros.append(registro);
}

void DadosEstendidos::remove(const QString& aplicacao)
{
    const int i = indice(aplicacao);
    if (i >= 0)
        m_registros.removeAt(i);
}

bool CodigoXDataValido(int codigo)
{
    return (codigo >= 1000 && codigo <= 1005) || (codigo >= 1010 && codigo <= 1013)
        || (codigo >= 1040 && codigo <= 1042) || codigo == 1070 || codigo == 1071;
}

QList<RegistroXData> RegistrosDeGrupos(const ListaGrupos& lista)
{
    if (lista.codigos.size() != lista.valores.size())
        throw Erro(QStringLiteral("Os códigos e os valores dos dados estendidos têm tamanhos diferentes."));
    QList<RegistroXData> registros;
    for (int i = 0; i < lista.codigos.size(); ++i) {
        const int codigo = lista.codigos[i];
        if (codigo == 1001) {
            const QString app = lista.valores[i].toString().trimmed();
            if (app.isEmpty())
                throw Erro(QStringLiteral("Nome de aplicação vazio nos dados estendidos."));
            registros.append({app, {}});
            continue;
        }
        if (registros.isEmpty())
            throw Erro(QStringLiteral("Os dados estendidos devem começar pelo grupo 1001."));
        if (!CodigoXDataValido(codigo))
            throw Erro(QStringLiteral("Código %1 inválido em dados estendidos.").arg(codigo));
        registros.last().grupos.append({codigo, lista.valores[i]});
    }
    return registros;
}

ListaGrupos GruposDeRegistros(const QList<RegistroXData>& registros)
{
    ListaGrupos lista;
    for (const RegistroXData& r : registros) {
        lista.codigos.append(1001);
        lista.valores.append(r.aplicacao);
        for (const GrupoXData& g : r.grupos) {
            lista.codigos.append(g.codigo);
            lista.valores.append(g.valor);
        }
    }
    return lista;
}

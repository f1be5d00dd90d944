/*
 * Keeps command definitions in a vector and indexes every name of each one in a hash. The hash key
 * carries a prefix for the form, so a command and a function may share a name. procura hides
 * entries reserved for the user from clients, and entries whose existe test fails. Padrao builds
 * the program's registry once, on first use, from the family functions.
 */
#include "prancheta/comandos/registro_comandos.h"

#include "common/erros.h"

namespace
{
QString Chave(FormaComando forma, const QString& nome)
{
    // For example, a command MOVE is keyed "C:MOVE" and a function c:impptogps is keyed
    // "F:c:impptogps".
    return (forma == FormaComando::Comando ? QStringLiteral("C:") : QStringLiteral("F:")) + nome;
}
} // namespace

Documento& ContextoComando::desenho() const
{
    if (!ativo)
        throw Erro(QStringLiteral("Nenhum desenho aberto."));
    return *ativo;
}

void RegistroComandos::adiciona(DefinicaoComando d)
{
    // All names are checked before any is inserted, so an adiciona that raises leaves the registry
    // unchanged.
    for (const QString& n : d.nomes)
        if (m_porNome.contains(Chave(d.forma, n)))
            throw Erro(QStringLiteral("Comando registrado duas vezes: %1").arg(n));
    for (const QString& n : d.nomes)
        m_porNome.insert(Chave(d.forma, n), m_definicoes.size());
    m_definicoes.push_back(std::move(d));
}

const DefinicaoComando* RegistroComandos::procura(
    FormaComando forma, const QString& nome, bool usuario, const Interpretador::Ambiente& a) const
{
    const auto it = m_porNome.constFind(Chave(forma, nome));
    if (it == m_porNome.constEnd())
        return nullptr;
    const DefinicaoComando& d = m_definicoes[*it];
    // An entry that only the user may run looks absent to a client, which gets the same null as
    // for an unknown name.
    if (d.quem == QuemExecuta::Usuario && !usuario)
        return nullptr;
    if (d.existe && !d.existe(a))
        return nullptr;
    return &d;
}

const RegistroComandos& RegistroComandos::Padrao()
{
    // A function-local static is initialised once, on the first call. An Erro raised for a
    // duplicate name would propagate out of that call.
    static const RegistroComandos r = [] {
        RegistroComandos x;
        ComandosEdicao(x);
        ComandosDesenho(x);
        ComandosVista(x);
        ComandosArquivo(x);
        ComandosLinguagem(x);
        ComandosImportacao(x);
        ComandosExportacao(x);
        return x;
    }();
    return r;
}

// The project file: read, saved, read back. The scalar values and the grids come back as read;
// a second save and read changes nothing at all.
#include "fuzz/alvo_fuzz.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/campos_projeto.h"

namespace
{

// The first difference in the values and grids; with `tudo`, in the areas and owners as well.
QString diferenca(const ModeloProjeto& a, const ModeloProjeto& b, bool tudo)
{
    // Scalar fields are compared as values read by their tag, and the first difference is returned
    // at once.
    for (const CampoEscalar& campo : CamposEscalares())
        if (a.valor(campo.marca) != b.valor(campo.marca))
            return QStringLiteral("marca %1: \"%2\" ≠ \"%3\"")
                .arg(campo.marca)
                .arg(Visivel(a.valor(campo.marca)), Visivel(b.valor(campo.marca)));
    // Each grid section is compared by DiferencaGrades, and the report names the section in front
    // of its row and column.
    for (const SecaoGradeProjeto& secao : SecoesGradeProjeto()) {
        const QString d = DiferencaGrades(a.grade(secao.marca), b.grade(secao.marca));
        if (!d.isEmpty())
            return QStringLiteral("seção %1, %2").arg(secao.marca).arg(d);
    }
    // The first round trip stops here: areas and owners are compared only when `tudo` is set.
    if (!tudo)
        return {};
    // Areas are compared first by count, then one by one. The report shows only the line counts,
    // which can be equal even when the areas differ.
    if (a.Areas.size() != b.Areas.size())
        return QStringLiteral("%1 ≠ %2 áreas").arg(a.Areas.size()).arg(b.Areas.size());
    for (qsizetype i = 0; i < a.Areas.size(); ++i)
        if (!(a.Areas[i] == b.Areas[i]))
            return QStringLiteral("área %1 (%2 ≠ %3 linhas)")
                .arg(i)
                .arg(a.Areas[i].Linhas.size())
                .arg(b.Areas[i].Linhas.size());
    if (!(a.ProprietariosConfrontantes == b.ProprietariosConfrontantes))
        return QStringLiteral("proprietários dos confrontantes (%1 ≠ %2)")
            .arg(a.ProprietariosConfrontantes.size())
            .arg(b.ProprietariosConfrontantes.size());
    return {};
}

} // namespace

KELDARA_ALVO_TEXTO(false)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho)
{
    return ExecutaAlvo(dados, tamanho, [&] {
        const ModeloProjeto lido = LeProjeto(GravaEntrada(dados, tamanho, QStringLiteral("entrada.prg")));
        const QString saida = CaminhoTemporario(QStringLiteral("gravado.prg"));
        GravaProjeto(lido, saida);
        ModeloProjeto relido;
        if (!Rele([&] { relido = LeProjeto(saida); }))
            return;
        // The first round trip compares only the scalar values and the grids.
        if (const QString d = diferenca(lido, relido, false); !d.isEmpty()) {
            RegistraFalha(CategoriaFalha::Alterado, QStringLiteral("relido diferente do lido: ") + d);
            return;
        }
        // Saves again to the same path, overwriting the first save with the model read back from
        // it.
        GravaProjeto(relido, saida);
        ModeloProjeto outra;
        if (!Rele([&] { outra = LeProjeto(saida); }))
            return;
        // The second round trip compares everything, areas and owners of the neighbouring
        // properties included.
        if (const QString d = diferenca(relido, outra, true); !d.isEmpty())
            RegistraFalha(CategoriaFalha::Alterado, QStringLiteral("a segunda gravação relida difere: ") + d);
    });
}

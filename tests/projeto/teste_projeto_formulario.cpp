/*
 * Checks that tags bound to masked controls are read back from the form exactly as the project
 * file holds them, even when the mask shows no digits. It builds the owner, professional and SNCR
 * controls under one root widget and applies a fixture project to them through LigacaoProjeto. It
 * then overwrites every scalar tag of a copy with a sentinel and reads the controls back into that
 * copy.
 */
#include "app/ui/campos_formulario.h"
#include "app/ui/ligacao_projeto.h"
#include "common/grade_texto.h"
#include "projeto/arquivo_projeto.h"
#include "projeto/campos_projeto.h"
#include "registros/mascaras.h"
#include "registros/ui/paginas_pessoas.h"
#include "registros/ui/profissional_projeto.h"
#include "tests/pasta_base_teste.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(ProjetoNoFormulario, MascarasVaziasVoltamAoArquivoComoOControleAsMostra)
{
    PastaBaseTemporaria base;
    // The masked controls the tags are bound to: the owner's group, the professional's group and
    // the property's SNCR code.
    QWidget raiz;
    auto* layout = new QVBoxLayout(&raiz);
    const DialogosRegistro dialogos {[](const QString&, const QString&) { return true; }, [](const QString&) {}};
    std::unique_ptr<PaginaRegistro> pessoas(CriaPaginaPessoas(dialogos));
    layout->addWidget(CriaPaginaProprietarios(dialogos, pessoas->cadastro(), {}, {}));
    const GradeTexto profissionais(14);
    auto* cbCCI = new QComboBox;
    layout->addWidget(cbCCI);
    layout->addWidget(new GrupoProfissionalProjeto(profissionais, cbCCI, dialogos));
    auto* imovel = new QFormLayout;
    layout->addLayout(imovel);
    CampoTexto(imovel, "edDados_Imovel_SNCR", "SNCR", QString::fromLatin1(kMascaraSncr));

    const ModeloProjeto arquivo = LeProjeto(QStringLiteral(KELDARA_FIXTURES "/projeto/projeto_fazenda_boa_vista.prg"));
    const LigacaoProjeto ligacao(&raiz);
    ligacao.aplica(arquivo, true, {});
    ModeloProjeto formulario = arquivo;
    // Every scalar tag first gets "não lido", so any tag that the read leaves untouched shows up
    // as a mismatch instead of matching the file by chance.
    for (const CampoEscalar& c : CamposEscalares())
        formulario.defineValor(c.marca, QStringLiteral("não lido"));
    ligacao.le(formulario);

    int mascarados = 0;
    for (const CampoEscalar& c : CamposEscalares()) {
        if (!c.mascara)
            continue;
        ++mascarados;
        EXPECT_EQ(formulario.valor(c.marca), arquivo.valor(c.marca)) << c.controle;
    }
    // Exactly eight scalar fields carry a mask, so adding or dropping a masked field in
    // CamposEscalares fails here.
    EXPECT_EQ(mascarados, 8);
    // Tags 23 and 28 come back in the mask's empty display form, blanks between the separators,
    // not as an empty string, while tag 22 keeps its digits.
    EXPECT_EQ(formulario.valor(23), QStringLiteral("  .   .   /    -  "));
    EXPECT_EQ(formulario.valor(28), QStringLiteral("   .   .   -  "));
    EXPECT_EQ(formulario.valor(22), QStringLiteral("123.456.789-09"));
}

/*
 * Checks that choosing a project professional fills the form from the chosen grid row, even when
 * two rows share one name, and that the credential box cci follows the choice. The confirmation
 * callback always answers yes and the message callback ignores its text.
 */
#include "registros/ui/profissional_projeto.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(ProfissionalProjeto, EscolhaPeloNomeUsaALinhaEscolhida)
{
    GradeTexto profissionais(14, 3);
    profissionais.defineLinha(1,
        {"1", "ABC", "José Silva", "111.444.777-35", "12", "SSP/MT", "Rua A", "Cuiabá", "MT", "78.000-000", "65 9999",
            "j@x", "Eng. Agrimensor", "MT-123"});
    profissionais.defineLinha(2,
        {"2", "XYZ", "José Silva", "529.982.247-25", "34", "SSP/SP", "Rua B", "Campinas", "SP", "13.000-000", "19 8888",
            "js@y", "Técnico", "SP-9"});
    QComboBox cci;
    cci.addItems({"ABC", "XYZ"});
    GrupoProfissionalProjeto g(profissionais, &cci, DialogosRegistro {[](auto&&...) { return true; }, [](auto&&) {}});
    ASSERT_EQ(g.cbDados_Profissional_Nome()->count(), 2);
    g.escolheProfissional(1); // the first of two with the same name
    EXPECT_EQ(qobject_cast<QLineEdit*>(g.campo("edDados_Profissional_CodigoCredenciado"))->text(), "ABC");
    EXPECT_EQ(qobject_cast<QLineEdit*>(g.campo("edDados_Profissional_CPF"))->text(), "111.444.777-35");
    EXPECT_EQ(qobject_cast<QComboBox*>(g.campo("edDados_Profissional_UF"))->currentText(), "MT");
    EXPECT_EQ(qobject_cast<QLineEdit*>(g.campo("edDados_Profissional_Crea"))->text(), "MT-123");
    EXPECT_EQ(cci.currentText(), "ABC");
    // Item 1 of the name box is the second professional, so the list index is one below the grid
    // row that escolheProfissional takes. The credential box moves to XYZ with it.
    emit g.cbDados_Profissional_Nome()->activated(1);
    EXPECT_EQ(cci.currentText(), "XYZ");
    EXPECT_EQ(qobject_cast<QLineEdit*>(g.campo("edDados_Profissional_Cidade"))->text(), "Campinas");
    g.limpa();
    EXPECT_EQ(qobject_cast<QLineEdit*>(g.campo("edDados_Profissional_Nome"))->text(), "");
}

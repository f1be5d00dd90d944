// Table files written by hand from the tables' column layout: every cell shows in the field that
// holds its column, and a record edited and applied unchanged writes the file back byte for byte.
#include "common/arquivo_texto.h"
#include "registros/ui/paginas_pessoas.h"
#include "registros/ui/paginas_tabelas.h"
#include "registros/ui/profissional_projeto.h"
#include "tests/arquivos_teste.h"
#include "tests/pasta_base_teste.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace
{
// What a field shows: a line edit's text with its mask, a list's item, a box "1"/"0".
QString mostrado(const QWidget* w)
{
    // displayText includes the input mask's literal characters, so an empty masked field still
    // shows them.
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->displayText();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* b = qobject_cast<const QCheckBox*>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w))
        return m->toPlainText();
    // Any other widget, or a null pointer, yields this marker, so the comparison fails with a
    // readable value.
    return QStringLiteral("<sem campo>");
}

// One expectation: after grid row linha is selected, the widget named campo must show texto.
struct Esperado {
    int linha;
    const char* campo;
    const char* texto;
};

// A fixture table file, the factory for the page that edits it, and what that page's fields must
// show.
struct CasoTabela {
    const char* arquivo;
    // The factory gets the dialog callbacks and returns a page that the test then owns through a
    // unique_ptr.
    PaginaRegistro* (*cria)(const DialogosRegistro&);
    std::vector<Esperado> campos;
};
} // namespace

TEST(TabelasEscritasAMao, CadaCelulaNoSeuCampoEOArquivoVoltaIgual)
{
    // Row 2 entries check values that differ from row 1: another list item, an unchecked box, or
    // an empty masked CPF or CEP field.
    const CasoTabela casos[] = {
        {"TabelaRBMCGeorreferenciamento.tbp", [](const DialogosRegistro& d) { return CriaPaginaEstacoesRbmc(d); },
            {{1, "edTabRBMC_Estacao", "Cuiabá"}, {1, "edTabRBMC_Indent", "CUIB"}, {1, "edTabRBMC_Codigo", "41602M002"},
                {1, "edTabRBMC_Municipio", "Cuiabá"}, {1, "edTabRBMC_UF", "MT"},
                {1, "edTabRBMC_Latitude", "15°33'18.9407\" S"}, {1, "edTabRBMC_Longitude", "56°04'11.5118\" W"},
                {1, "edTabRBMC_Altitude", "237.42"}, {1, "edTabRBMC_rmslat", "0.001"}, {1, "edTabRBMC_rmsalt", "0.003"},
                {1, "edTabRBMC_UTM_E", "598025.123"}, {1, "edTabRBMC_UTM_N", "8279678.456"}, {1, "edTabRBMC_MC", "57"},
                {1, "edTabRBMC_Preferencia", "1"}, {1, "edTabRBMC_ArqRelat", "c:\\keldara\\rbmc\\Descritivo_CUIB.pdf"},
                {2, "edTabRBMC_UF", "GO"}, {2, "edTabRBMC_Preferencia", "0"}}},
        {"TabelaProfissionaisGeorreferenciamento.tbp",
            [](const DialogosRegistro& d) { return CriaPaginaProfissionais(d); },
            {{1, "edTabProf_Cod", "ABC"}, {1, "edTabProf_Nome", "Carlos Pereira"},
                {1, "edTabProf_CPF", "111.444.777-35"}, {1, "edTabProf_RG", "1234567"}, {1, "edTabProf_OE", "SSP/MT"},
                {1, "edTabProf_Endereco", "Rua das Flores, 100"}, {1, "edTabProf_Cidade", "Cuiabá"},
                {1, "edTabProf_UF", "MT"}, {1, "edTabProf_CEP", "78.005-370"}, {1, "edTabProf_Tel", "(65) 3333-4444"},
                {1, "edTabProf_email", "carlos@exemplo.com.br"}, {1, "edTabProf_Profissao", "Engenheiro Agrimensor"},
                {1, "edTabProf_Crea", "MT-12345/D"}, {2, "edTabProf_CPF", "   .   .   -  "},
                {2, "edTabProf_CEP", "  .   -   "}}},
        {"TabelaEquipamentosGeorreferenciamento.tbp",
            [](const DialogosRegistro& d) { return CriaPaginaEquipamentos(d); },
            {{1, "edTabEquip_Ident", "GPS-01"}, {1, "edTabEquip_Marca", "Leica"}, {1, "edTabEquip_Modelo", "GS15"},
                {1, "edTabEquip_NS", "1612345"}, {1, "edTabEquip_Tipo", "GPS"},
                {1, "edTabEquip_Software_Processamento", "Leica Geo Office 8.4"},
                {1, "edTabEquip_Especificacoes", "Receptor GNSS L1/L2 de 120 canais; precisão estática 3 mm + 0,5 ppm"},
                {2, "edTabEquip_Tipo", "ESTAÇÃO TOTAL"}}},
        {"TabelaPessoasGeorreferenciamento.tbp", [](const DialogosRegistro& d) { return CriaPaginaPessoas(d); },
            {{1, "edTabPessoas_TipoCadastro", "PESSOA FISICA"}, {1, "edTabPessoas_Nome", "João da Silva"},
                {1, "edTabPessoas_CPF", "111.444.777-35"}, {1, "edTabPessoas_RG", "1234567"},
                {1, "edTabPessoas_OEUF", "SSP/MT"},
                {1, "edTabPessoas_Estado_Civil", "Casado(a) em regime de comunhão/separação de bens"},
                {1, "edTabPessoas_Endereco", "Rua A, 10"}, {1, "edTabPessoas_Cidade", "Cuiabá"},
                {1, "edTabPessoas_CEP", "78.005-370"}, {1, "edTabPessoas_Telefone", "(65) 9999-0000"},
                {1, "edTabPessoas_Email", "joao@exemplo.com.br"}, {1, "edTabPessoas_Conjuge", "Maria da Silva"},
                {1, "edTabPessoas_Conj_CPF", "529.982.247-25"}, {1, "edTabPessoas_Conj_RG", "7654321"},
                {1, "edTabPessoas_Conj_OEUF", "SSP/MT"}, {1, "edTabPessoas_UF", "MT"},
                {2, "edTabPessoas_TipoCadastro", "PESSOA JURIDICA"},
                {2, "edTabPessoas_Nome", "Agropecuária Vale Verde Ltda"},
                {2, "edTabPessoas_CNPJ", "11.222.333/0001-81"}, {2, "edTabPessoas_Representante", "Pedro Alves"},
                {2, "edTabPessoas_Repres_CPF", "529.982.247-25"}, {2, "edTabPessoas_Repres_RG", "555555"},
                {2, "edTabPessoas_Repres_OEUF", "SSP/GO"}, {2, "edTabPessoas_Estado_Civil", ""},
                {2, "edTabPessoas_UF", "GO"}, {3, "edTabPessoas_TipoCadastro", "ESPÓLIO"},
                {3, "edTabPessoas_Representante", "Luiza Souza"}, {3, "edTabPessoas_UF", ""}}},
        {"TabelaVerticesUtilizadosGeorreferenciamento.tbp",
            [](const DialogosRegistro& d) { return CriaPaginaVerticesUtilizados(d); },
            {{1, "edTabJaUtil_Codigo", "ABC-M-0001"}, {1, "edTabJaUtil_UTM_N", "8279678.456"},
                {1, "edTabJaUtil_UTM_E", "598025.123"},
                {1, "edTabJaUtil_Metodo", "LG1 = posicionamento relativo estático"},
                {1, "edTabJaUtil_Obra", "Fazenda Boa Vista"}, {1, "edTabJaUtil_mc", "57° W"},
                {1, "edTabJaUtil_altitude", "237.420"}, {1, "edTabJaUtil_rmslong", "0.004"},
                {1, "edTabJaUtil_rmslat", "0.003"}, {1, "edTabJaUtil_rmsalt", "0.009"},
                {2, "edTabJaUtil_Metodo", "LG4 = posicionamento RTK "}}},
    };
    // Each case gets its own temporary base folder holding a copy of the fixture, so the page
    // reads and rewrites that copy.
    for (const CasoTabela& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        PastaBaseTemporaria base;
        const QByteArray bytes = BytesArquivo(QDir(KELDARA_FIXTURES).filePath("registros/") + caso.arquivo);
        GravaBytesArquivo(base.filePath(caso.arquivo), bytes);
        DialogosRegistro dialogos {[](const QString&, const QString&) { return true; }, [](const QString&) {}};
        std::unique_ptr<PaginaRegistro> p(caso.cria(dialogos));
        // carregaTabela reads the copied file into the page's grid before any row is selected.
        p->carregaTabela();
        for (const Esperado& e : caso.campos) {
            // Selecting a row fills the page's fields from it, and mostrado then reads those
            // fields.
            p->controlador().selecionaLinha(e.linha);
            EXPECT_EQ(mostrado(p->campo(QString::fromLatin1(e.campo))), QString::fromUtf8(e.texto))
                << "linha " << e.linha << " " << e.campo;
        }
        // Editing and applying every record without changes must reproduce the file byte for byte.
        // Any change in encoding, cell order, separators or line endings therefore shows in the
        // final comparison.
        for (int linha = 1; linha < p->grade().linhas(); ++linha) {
            p->controlador().selecionaLinha(linha);
            p->controlador().editar();
            p->controlador().aplicar();
        }
        EXPECT_EQ(BytesArquivo(base.filePath(caso.arquivo)), bytes);
    }
}

// The person type and civil state of a stored person decide which of its fields show.
TEST(TabelasEscritasAMao, PessoasMostramOsCamposDoSeuTipo)
{
    PastaBaseTemporaria base;
    GravaBytesArquivo(base.filePath("TabelaPessoasGeorreferenciamento.tbp"),
        BytesArquivo(QDir(KELDARA_FIXTURES).filePath("registros/TabelaPessoasGeorreferenciamento.tbp")));
    DialogosRegistro dialogos {[](const QString&, const QString&) { return true; }, [](const QString&) {}};
    std::unique_ptr<PaginaRegistro> p(CriaPaginaPessoas(dialogos));
    p->carregaTabela();
    // isHidden reports the widget's own hidden flag, so it gives an answer even though the page is
    // never shown.
    const auto visivel = [&](const char* nome) { return !p->campo(QString::fromLatin1(nome))->isHidden(); };
    const auto rotulo = [&](const char* nome) { return p->rotulo(QString::fromLatin1(nome))->text(); };
    // Holds the expected visibility of each field and the expected labels for one stored row. A
    // null representative label skips that label check.
    struct Caso {
        int linha;
        bool cnpj, representante, estadoCivil, conjuge, cpf, cpfRepresentante;
        const char* nome;
        const char* rotuloRepresentante;
    };
    // Row 1 is a natural person with civil state and spouse. Row 2 is a company with CNPJ and a
    // legal representative. Row 3 is an estate that shows both the CPF and the representative's
    // CPF, labelled Inventariante.
    const Caso casos[] = {
        {1, false, false, true, true, true, false, "Pessoa", nullptr},
        {2, true, true, false, false, false, true, "Proprietário", "Representante Legal"},
        {3, false, true, false, false, true, true, "Espólio de", "Inventariante"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        p->controlador().selecionaLinha(c.linha);
        EXPECT_EQ(visivel("edTabPessoas_CNPJ"), c.cnpj);
        EXPECT_EQ(visivel("edTabPessoas_Representante"), c.representante);
        EXPECT_EQ(visivel("edTabPessoas_Estado_Civil"), c.estadoCivil);
        EXPECT_EQ(visivel("edTabPessoas_Conjuge"), c.conjuge);
        EXPECT_EQ(visivel("edTabPessoas_CPF"), c.cpf);
        EXPECT_EQ(visivel("edTabPessoas_Repres_CPF"), c.cpfRepresentante);
        EXPECT_EQ(rotulo("edTabPessoas_Nome"), QString::fromUtf8(c.nome));
        if (c.rotuloRepresentante)
            EXPECT_EQ(rotulo("edTabPessoas_Representante"), QString::fromUtf8(c.rotuloRepresentante));
    }
}

// The credential code and the station identifier are upper-case fields: a value read in lower
// case shows and is applied in upper case, in the tables and in the project's professional.
TEST(TabelasEscritasAMao, CamposEmMaiusculasTambemParaOQueFoiLido)
{
    PastaBaseTemporaria base;
    // A professionals file with one record, written here with the credential code in lower case
    // and every later cell empty.
    GravaBytesArquivo(base.filePath("TabelaProfissionaisGeorreferenciamento.tbp"),
        "#0150# 2\r\n#0151# \x02"
        "1\x02"
        "abc\x02"
        "Carlos\x02\x02\x02\x02\x02\x02\x02\x02\x02\x02\x02\x02\x02\r\n#0160# \r\n");
    DialogosRegistro dialogos {[](const QString&, const QString&) { return true; }, [](const QString&) {}};
    std::unique_ptr<PaginaRegistro> p(CriaPaginaProfissionais(dialogos));
    p->carregaTabela();
    p->controlador().selecionaLinha(1);
    // The field shows the stored abc in upper case.
    EXPECT_EQ(qobject_cast<QLineEdit*>(p->campo("edTabProf_Cod"))->text(), "ABC");
    p->controlador().editar();
    p->controlador().aplicar();
    // Applying without edits stores the upper-case text in column 1.
    EXPECT_EQ(p->grade().texto(1, 1), "ABC");

    std::unique_ptr<PaginaRegistro> rbmc(CriaPaginaEstacoesRbmc(dialogos));
    auto* ident = qobject_cast<QLineEdit*>(rbmc->campo("edTabRBMC_Indent"));
    // Text set from code goes through the same upper-casing as typed text.
    ident->setText("cuib");
    EXPECT_EQ(ident->text(), "CUIB");

    GradeTexto profissionais(14, 2);
    profissionais.defineLinha(1, {"1", "xyz", "Ana"});
    // No credential box is passed, yet the project group still shows the code in upper case.
    GrupoProfissionalProjeto g(profissionais, nullptr, dialogos);
    g.escolheProfissional(1);
    EXPECT_EQ(qobject_cast<QLineEdit*>(g.campo("edDados_Profissional_CodigoCredenciado"))->text(), "XYZ");
}

/*
 * Builds the register pages of the shared tables, each from a DescricaoPagina: a title, a group
 * box, a prefix for button names and a list of fields. After a PaginaRegistro is built, the
 * factory finds its widgets by object name to add behaviour. That behaviour covers opening the
 * station report, checking CPF and CNPJ when the field is left, and the visibility rules of person
 * type and civil state. CarregaTabelasCompartilhadas loads every page's table and reports each
 * failure without stopping the others.
 */
#include "paginas_tabelas.h"

#include "erros.h"
#include "pessoas.h"
#include "tabelas_compartilhadas.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

namespace {

// The cast gives null when the named widget is missing or is not a QLineEdit.
QLineEdit* edicao(PaginaRegistro* p, const QString& nome)
{
    return qobject_cast<QLineEdit*>(p->campo(nome));
}

// A field is shown or hidden together with its form label; if either is absent, it is skipped.
void mostraCampo(PaginaRegistro* p, const QString& nome, bool visivel)
{
    if (QWidget* w = p->campo(nome))
        w->setVisible(visivel);
    if (QLabel* l = p->rotulo(nome))
        l->setVisible(visivel);
}

} // namespace

PaginaRegistro* CriaPaginaEstacoesRbmc(const DialogosRegistro& dialogos, QWidget* pai)
{
    DescricaoPagina d;
    d.titulo = QStringLiteral("Cadastro de Estações da RBMC - Sistema de Referência SIRGAS2000");
    d.grupo = QStringLiteral("gpDadosRbmc");
    d.tituloGrupo = QStringLiteral("Dados da Estação RBMC");
    d.prefixoBotoes = QStringLiteral("btnTabRbmc_");
    // Each entry starts with a number, the widget's object name and its label; on the persons page
    // the numbers run 1 to 21, matching the persons columns in pessoas.h.
    d.campos = {
        {1, "edTabRBMC_Estacao", "Estação"},
        {2, "edTabRBMC_Indent", "Identificação", TipoCampo::Texto, {}, {}, true},
        {3, "edTabRBMC_Codigo", "Código Internacional"},
        {4, "edTabRBMC_Municipio", "Município"},
        {5, "edTabRBMC_UF", "UF", TipoCampo::ComboTexto, {}, SiglasUF()},
        {6, "edTabRBMC_Latitude", "Latitude"},
        {7, "edTabRBMC_Longitude", "Longitude"},
        {8, "edTabRBMC_Altitude", "Altitude Elipsoidal"},
        {9, "edTabRBMC_rmslat", "RMS Lat"},
        {10, "edTabRBMC_rmslong", "RMS Long"},
        {11, "edTabRBMC_rmsalt", "RMS Alt"},
        {12, "edTabRBMC_UTM_E", "Coord. UTM Este"},
        {13, "edTabRBMC_UTM_N", "Coord. UTM Norte"},
        {14, "edTabRBMC_MC", "Meridiano Central"},
        {15, "edTabRBMC_Preferencia", "Preferencial", TipoCampo::Marca},
        {16, "edTabRBMC_ArqRelat", "Arquivo do Relatório", TipoCampo::Arquivo, {}, {}, false, 0,
         "Arquivo PDF (*.pdf)"},
    };
    auto* p = new PaginaRegistro(RegistroEstacoesRbmc(), d, dialogos, pai);
    auto* abrir = p->acrescentaBotao(QStringLiteral("JvBitBtn1"), QStringLiteral("Abrir Relatório"));
    // The button opens the file named in the report field with the desktop's default handler; when
    // no such file exists, including when the field is empty, it shows a warning instead.
    QObject::connect(abrir, &QAbstractButton::clicked, p, [p] {
        const QString arquivo = edicao(p, "edTabRBMC_ArqRelat")->text();
        if (QFileInfo::exists(arquivo))
            QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
        else
            p->dialogos().aviso("Arquivo " + arquivo + " não encontrado.");
    });
    return p;
}

PaginaRegistro* CriaPaginaProfissionais(const DialogosRegistro& dialogos, QWidget* pai)
{
    DescricaoPagina d;
    d.titulo = QStringLiteral("Cadastro de Profissionais");
    d.grupo = QStringLiteral("gpDadosProfissional");
    d.tituloGrupo = QStringLiteral("Dados do Profissional");
    d.prefixoBotoes = QStringLiteral("btnTabProf_");
    // Entries 1 and 2 are listed in reverse order, so the name comes first on the form.
    d.campos = {
        {2, "edTabProf_Nome", "Nome"},
        {1, "edTabProf_Cod", "Código de Credenciamento do Tarvo", TipoCampo::Texto, {}, {}, true, 3},
        {3, "edTabProf_CPF", "CPF", TipoCampo::Mascara, kMascaraCpf},
        {4, "edTabProf_RG", "RG"},
        {5, "edTabProf_OE", "Orgão Emissor / UF"},
        {6, "edTabProf_Endereco", "Endereço"},
        {7, "edTabProf_Cidade", "Cidade"},
        {8, "edTabProf_UF", "UF", TipoCampo::ComboTexto, {}, SiglasUF()},
        {9, "edTabProf_CEP", "CEP", TipoCampo::Mascara, kMascaraCep},
        {10, "edTabProf_Tel", "Telefone"},
        {11, "edTabProf_email", "Email"},
        {12, "edTabProf_Profissao", "Profissão"},
        {13, "edTabProf_Crea", "Crea"},
    };
    auto* p = new PaginaRegistro(RegistroProfissionais(), d, dialogos, pai);
    // The second argument is false for the CPF fields and true for the CNPJ field, as the calls on
    // the persons page show.
    VerificaDocumentoAoSair(edicao(p, "edTabProf_CPF"), false, dialogos);
    return p;
}

PaginaRegistro* CriaPaginaEquipamentos(const DialogosRegistro& dialogos, QWidget* pai)
{
    DescricaoPagina d;
    d.titulo = QStringLiteral("Cadastro de Equipamentos");
    d.grupo = QStringLiteral("gpDadosEquipamento");
    d.tituloGrupo = QStringLiteral("Dados do Equipamento");
    d.prefixoBotoes = QStringLiteral("btnTabEquip_");
    d.campos = {
        {1, "edTabEquip_Ident", "Identificação"},
        {2, "edTabEquip_Marca", "Marca"},
        {3, "edTabEquip_Modelo", "Modelo"},
        {4, "edTabEquip_NS", "Número de Série"},
        {5, "edTabEquip_Tipo", "Tipo ", TipoCampo::ComboTexto, {}, {"GPS", "ESTAÇÃO TOTAL"}},
        {6, "edTabEquip_Software_Processamento", "Software de Processamento"},
        {7, "edTabEquip_Especificacoes", "Especificações Técnicas do Equipamento", TipoCampo::Memo},
    };
    return new PaginaRegistro(RegistroEquipamentos(), d, dialogos, pai);
}

PaginaRegistro* CriaPaginaPessoas(const DialogosRegistro& dialogos, QWidget* pai)
{
    DescricaoPagina d;
    d.titulo = QStringLiteral("Cadastro de Pessoas");
    d.grupo = QStringLiteral("gbDadosPessoas");
    d.tituloGrupo = QStringLiteral("Dados da Pessoa");
    d.prefixoBotoes = QStringLiteral("btnTabPessoas_");
    d.campos = {
        {1, "edTabPessoas_TipoCadastro", "Tipo de Cadastro", TipoCampo::ComboIndice, {},
         {"PESSOA FISICA", "PESSOA JURIDICA", "ESPÓLIO"}},
        {2, "edTabPessoas_Nome", "Pessoa"},
        {3, "edTabPessoas_CPF", "CPF", TipoCampo::Mascara, kMascaraCpf},
        {4, "edTabPessoas_CNPJ", "CNPJ", TipoCampo::Mascara, kMascaraCnpj},
        {5, "edTabPessoas_RG", "RG"},
        {6, "edTabPessoas_OEUF", "Orgão Emissor / UF"},
        {7, "edTabPessoas_Representante", "Representante Legal"},
        {8, "edTabPessoas_Repres_CPF", "CPF do Representante", TipoCampo::Mascara, kMascaraCpf},
        {9, "edTabPessoas_Repres_RG", "RG do Representante"},
        {10, "edTabPessoas_Repres_OEUF", "Orgão Emissor / UF do Representante"},
        {11, "edTabPessoas_Estado_Civil", "Estado Civil", TipoCampo::ComboIndice, {},
         {"Solteiro(a)", "Casado(a) em regime de comunhão/separação de bens", "Casado(a) sem comunhão de bens",
          "Separado(a)", "Divorciado(a)", "Viúvo(a)"}},
        {12, "edTabPessoas_Endereco", "Endereço"},
        {13, "edTabPessoas_Cidade", "Cidade"},
        {14, "edTabPessoas_CEP", "CEP", TipoCampo::Mascara, kMascaraCep},
        {15, "edTabPessoas_Telefone", "Telefone"},
        {16, "edTabPessoas_Email", "Email"},
        {17, "edTabPessoas_Conjuge", "Cônjuge"},
        {18, "edTabPessoas_Conj_CPF", "CPF do Cônjuge", TipoCampo::Mascara, kMascaraCpf},
        {19, "edTabPessoas_Conj_RG", "RG do Cônjuge"},
        {20, "edTabPessoas_Conj_OEUF", "Orgão Emissor / UF do Cônjuge"},
        {21, "edTabPessoas_UF", "UF", TipoCampo::ComboIndice, {}, SiglasUF()},
    };
    auto* p = new PaginaRegistro(RegistroPessoas(), d, dialogos, pai);
    auto* tipo = qobject_cast<QComboBox*>(p->campo("edTabPessoas_TipoCadastro"));
    auto* civil = qobject_cast<QComboBox*>(p->campo("edTabPessoas_Estado_Civil"));
    const QStringList conjuge = {"edTabPessoas_Conjuge", "edTabPessoas_Conj_CPF", "edTabPessoas_Conj_RG",
                                 "edTabPessoas_Conj_OEUF"};
    // Each type choice applies RegraTipoPessoa: it relabels the name, shows or hides the CNPJ,
    // representative, civil-state and document fields, and clears the civil state.
    QObject::connect(tipo, &QComboBox::currentIndexChanged, p, [p, civil, conjuge](int i) {
        if (i < 0)
            return; // no type: the visibility stays
        // false: this is the persons page, not the owners' page.
        const VisibilidadePessoa v = RegraTipoPessoa(i, false);
        p->rotulo("edTabPessoas_Nome")->setText(v.rotuloNome);
        mostraCampo(p, "edTabPessoas_CNPJ", v.cnpj);
        mostraCampo(p, "edTabPessoas_Representante", v.representante);
        if (v.representante)
            p->rotulo("edTabPessoas_Representante")->setText(v.rotuloRepresentante);
        mostraCampo(p, "edTabPessoas_Estado_Civil", v.estadoCivil);
        // Clearing the civil state to -1 fires its own currentIndexChanged when the index changes,
        // and MostraConjuge(-1) then hides the spouse fields.
        civil->setCurrentIndex(-1);
        for (const char* n : {"edTabPessoas_Repres_CPF", "edTabPessoas_Repres_RG", "edTabPessoas_Repres_OEUF"})
            mostraCampo(p, n, v.documentosRepresentante);
        for (const char* n : {"edTabPessoas_CPF", "edTabPessoas_RG", "edTabPessoas_OEUF"})
            mostraCampo(p, n, v.documentosPessoa);
        // When the rule hides the spouse box, it is hidden here whatever the civil state.
        if (v.conjugeOculto)
            for (const QString& n : conjuge)
                mostraCampo(p, n, false);
    });
    // The spouse fields are shown for civil-state item 1 only and are hidden on any other choice
    // or on none.
    QObject::connect(civil, &QComboBox::currentIndexChanged, p, [p, conjuge](int i) {
        for (const QString& n : conjuge)
            mostraCampo(p, n, MostraConjuge(i));
    });
    // The spouse fields start hidden until a civil state shows them.
    for (const QString& n : conjuge)
        mostraCampo(p, n, false);
    VerificaDocumentoAoSair(edicao(p, "edTabPessoas_CPF"), false, dialogos);
    VerificaDocumentoAoSair(edicao(p, "edTabPessoas_Conj_CPF"), false, dialogos);
    VerificaDocumentoAoSair(edicao(p, "edTabPessoas_Repres_CPF"), false, dialogos);
    // The CNPJ field is the only one checked with true.
    VerificaDocumentoAoSair(edicao(p, "edTabPessoas_CNPJ"), true, dialogos);
    return p;
}

PaginaRegistro* CriaPaginaVerticesUtilizados(const DialogosRegistro& dialogos, QWidget* pai)
{
    DescricaoPagina d;
    d.titulo = QStringLiteral("Cadastro de Vértices Existentes");
    d.grupo = QStringLiteral("gpVerticesUtilizados");
    d.tituloGrupo = QStringLiteral("Dados do Vértice");
    d.prefixoBotoes = QStringLiteral("btnTabJaUtil_");
    // The method is a ComboPrefixo field; pessoas' companion header tabelas_compartilhadas.h says
    // only the first three characters of a method are stored.
    d.campos = {
        {1, "edTabJaUtil_Codigo", "Código", TipoCampo::Mascara, kMascaraCodigoVertice},
        {2, "edTabJaUtil_UTM_N", "Coord. UTM Norte"},
        {3, "edTabJaUtil_UTM_E", "Coord. UTM Este"},
        {4, "edTabJaUtil_Metodo", "Método Aplicado", TipoCampo::ComboPrefixo, {}, ItensMetodoLevantamento()},
        {5, "edTabJaUtil_Obra", "Origem"},
        {6, "edTabJaUtil_mc", "Meridiano Central", TipoCampo::ComboMantem, {}, ItensMeridianoCentral()},
        {7, "edTabJaUtil_altitude", "Altitude"},
        {8, "edTabJaUtil_rmslong", "RMS Long"},
        {9, "edTabJaUtil_rmslat", "RMS Lat"},
        {10, "edTabJaUtil_rmsalt", "RMS Altitude"},
    };
    return new PaginaRegistro(RegistroVerticesUtilizados(), d, dialogos, pai);
}

void CarregaTabelasCompartilhadas(const QList<PaginaRegistro*>& paginas,
                                  const std::function<void(const QString&)>& aviso)
{
    // Each page loads on its own: an Erro from one goes to aviso, and the loop moves on to the
    // next page.
    for (PaginaRegistro* p : paginas) {
        try {
            p->carregaTabela();
        } catch (const Erro& e) {
            aviso(e.mensagem());
        }
    }
}

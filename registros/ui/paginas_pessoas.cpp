/*
 * Builds the persons and owners register pages from one field list, which differs between them
 * only in the object-name prefix and the name label. It then wires the rules that show or hide
 * fields by person type and civil state, plus the CPF/CNPJ warnings. The owners page gets two
 * extra buttons: one copies its current row into the persons table, the other fills its fields
 * from a person chosen through escolhePessoa. After each apply, the owners page also copies the
 * row when autoPessoas says so. Persons rows added this way are saved to the table file and the
 * persons model is refreshed.
 */
#include "registros/ui/paginas_pessoas.h"

#include "common/erros.h"
#include "common/tabela_arquivo.h"
#include "registros/itens_pessoa.h"
#include "registros/pessoas.h"
#include "registros/tabelas_compartilhadas.h"
#include "registros/ui/paginas_tabelas.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace
{

// Field suffixes of the 22 columns, shared by "edTabPessoas_" and "edDados_Proprietario_".
QList<DescricaoCampo> camposPessoa(const QString& prefixo, bool proprietarios)
{
    const auto n = [&](const char* sufixo) { return prefixo + QString::fromUtf8(sufixo); };
    // The fields edit grid columns 1 to 21, and column 0 gets no field. Each entry follows
    // DescricaoCampo's order: column, name, label, type, mask, items.
    return {
        {1, n("TipoCadastro"), "Tipo de Cadastro", TipoCampoRegistro::ComboIndice, {}, ItensTipoPessoa()},
        {2, n("Nome"), proprietarios ? "Proprietário" : "Pessoa"},
        {3, n("CPF"), "CPF", TipoCampoRegistro::Mascara, kMascaraCpf},
        {4, n("CNPJ"), "CNPJ", TipoCampoRegistro::Mascara, kMascaraCnpj},
        {5, n("RG"), "RG"},
        {6, n("OEUF"), "Orgão Emissor / UF"},
        {7, n("Representante"), "Representante Legal"},
        {8, n("Repres_CPF"), "CPF do Representante", TipoCampoRegistro::Mascara, kMascaraCpf},
        {9, n("Repres_RG"), "RG do Representante"},
        {10, n("Repres_OEUF"), "Orgão Emissor / UF do Representante"},
        {11, n("Estado_Civil"), "Estado Civil", TipoCampoRegistro::ComboIndice, {}, ItensEstadoCivil()},
        {12, n("Endereco"), "Endereço"},
        {13, n("Cidade"), "Cidade"},
        {14, n("CEP"), "CEP", TipoCampoRegistro::Mascara, kMascaraCep},
        {15, n("Telefone"), "Telefone"},
        {16, n("Email"), "Email"},
        {17, n("Conjuge"), "Cônjuge"},
        {18, n("Conj_CPF"), "CPF do Cônjuge", TipoCampoRegistro::Mascara, kMascaraCpf},
        {19, n("Conj_RG"), "RG do Cônjuge"},
        {20, n("Conj_OEUF"), "Orgão Emissor / UF do Cônjuge"},
        {21, n("UF"), "UF", TipoCampoRegistro::ComboIndice, {}, SiglasUF()},
    };
}

// The spouse's fields in the box "Dados do Cônjuge" ("edTabPessoas_" gives gbTabPessoas_Conjuge).
QString nomeCaixaConjuge(const QString& prefixo)
{
    // mid(2) drops the first two characters of the prefix, so "edDados_Proprietario_" gives
    // gbDados_Proprietario_Conjuge.
    return QStringLiteral("gb") + prefixo.mid(2) + QStringLiteral("Conjuge");
}

QList<MolduraCampos> molduraConjuge(const QString& prefixo)
{
    return {{QStringLiteral("Dados do Cônjuge"),
        {prefixo + QStringLiteral("Conjuge"), prefixo + QStringLiteral("Conj_CPF"), prefixo + QStringLiteral("Conj_RG"),
            prefixo + QStringLiteral("Conj_OEUF")},
        nomeCaixaConjuge(prefixo)}};
}

// Hides or shows the label together with its field, so the whole form row follows. A name with no
// field or label is skipped.
void mostraCampo(PaginaRegistro* p, const QString& nome, bool visivel)
{
    if (QWidget* w = p->campo(nome))
        w->setVisible(visivel);
    if (QLabel* l = p->rotulo(nome))
        l->setVisible(visivel);
}

// The type and civil-state rules and the document warnings of a person's fields.
void ligaRegrasPessoa(PaginaRegistro* p, const QString& prefixo, bool proprietarios, const DialogosRegistro& dialogos)
{
    const auto n = [prefixo](const char* sufixo) { return prefixo + QString::fromUtf8(sufixo); };
    auto* tipo = qobject_cast<QComboBox*>(p->campo(n("TipoCadastro")));
    auto* civil = qobject_cast<QComboBox*>(p->campo(n("Estado_Civil")));
    const QStringList conjuge = {n("Conjuge"), n("Conj_CPF"), n("Conj_RG"), n("Conj_OEUF")};
    // Looks the frame up by the object name molduraConjuge gave it; this is null when no such
    // frame exists.
    QWidget* caixaConjuge = p->findChild<QWidget*>(nomeCaixaConjuge(prefixo));
    const auto mostraConjuge = [=](bool visivel) {
        if (caixaConjuge)
            caixaConjuge->setVisible(visivel);
        for (const QString& c : conjuge)
            mostraCampo(p, c, visivel);
    };
    QObject::connect(tipo, &QComboBox::currentIndexChanged, p, [=](int i) {
        // A cleared type (index -1) keeps the current layout of the fields.
        if (i < 0)
            return; // no type: the visibility stays
        const VisibilidadePessoa v = RegraTipoPessoa(i, proprietarios);
        p->rotulo(n("Nome"))->setText(v.rotuloNome);
        mostraCampo(p, n("CNPJ"), v.cnpj);
        mostraCampo(p, n("Representante"), v.representante);
        if (v.representante)
            p->rotulo(n("Representante"))->setText(v.rotuloRepresentante);
        mostraCampo(p, n("Estado_Civil"), v.estadoCivil);
        // Each type change clears the civil state, which fires the civil-state handler below. The
        // spouse fields then follow MostraConjuge for no selection.
        civil->setCurrentIndex(-1);
        for (const char* c : {"Repres_CPF", "Repres_RG", "Repres_OEUF"})
            mostraCampo(p, n(c), v.documentosRepresentante);
        for (const char* c : {"CPF", "RG", "OEUF"})
            mostraCampo(p, n(c), v.documentosPessoa);
        // The type rule only ever hides the spouse fields; showing them is left to the civil-state
        // handler.
        if (v.conjugeOculto)
            mostraConjuge(false);
    });
    QObject::connect(civil, &QComboBox::currentIndexChanged, p, [=](int i) { mostraConjuge(MostraConjuge(i)); });
    // The spouse fields start hidden until a civil state asks for them.
    mostraConjuge(false);
    // The three CPF fields are checked as CPF, and the single CNPJ field as CNPJ.
    for (const char* c : {"CPF", "Conj_CPF", "Repres_CPF"})
        VerificaDocumentoAoSair(qobject_cast<QLineEdit*>(p->campo(n(c))), false, dialogos);
    VerificaDocumentoAoSair(qobject_cast<QLineEdit*>(p->campo(n("CNPJ"))), true, dialogos);
}

} // namespace

DescricaoRegistro RegistroProprietarios()
{
    // Keeps the persons columns and rules, changing only the grid name, the name header, the
    // storage and the two texts below.
    DescricaoRegistro d = RegistroPessoas();
    d.grade = QStringLiteral("sgProprietarios");
    d.cabecalhos[2] = QStringLiteral("Nome do Proprietário");
    d.arquivoTabela.clear(); // kept in the project
    d.perguntaApagar
        = [](const CamposRegistro& c) { return "Deseja Realmente a apagar o registro do proprietário " + c.value(2); };
    d.valida = [](const CamposRegistro& c, const GradeTexto&, int) {
        // toInt reads an empty or non-numeric type as 0, which passes. Only a negative value, such
        // as the "-1" of a combo with no item, is refused.
        return c.value(1).toInt() < 0
            ? QStringLiteral("É necessário indicar o tipo de pessoa para aceitar dados do proprietário. "
                             "Alteração abortada. ")
            : QString();
    };
    return d;
}

PaginaRegistro* CriaPaginaPessoas(const DialogosRegistro& dialogos, CadastroRegistro* cadastro, QWidget* pai)
{
    const DescricaoPagina d {QStringLiteral("Cadastro de Pessoas"), QStringLiteral("gbDadosPessoas"),
        QStringLiteral("Dados da Pessoa"), QStringLiteral("btnTabPessoas_"),
        camposPessoa(QStringLiteral("edTabPessoas_"), false), molduraConjuge(QStringLiteral("edTabPessoas_"))};
    auto* p = NovaPaginaRegistro(cadastro, RegistroPessoas, d, dialogos, pai);
    ligaRegrasPessoa(p, QStringLiteral("edTabPessoas_"), false, dialogos);
    return p;
}

void AcrescentaPessoaCadastro(
    CadastroRegistro& pessoas, const MapaPessoas& mapa, int linha, GradeTexto& origem, const DialogosRegistro& dialogos)
{
    // Nothing is saved or refreshed when AcrescentaPessoa adds no row.
    if (!AcrescentaPessoa(pessoas.grade(), mapa, linha, origem))
        return;
    try {
        // A failed save is only reported: the row stays in the persons grid and the model is still
        // refreshed.
        SalvaTabela(pessoas.grade(), pessoas.registro().caminhoTabela());
    } catch (const Erro& e) {
        dialogos.aviso(e.mensagem());
    }
    pessoas.modelo().atualiza();
}

PaginaRegistro* CriaPaginaProprietarios(const DialogosRegistro& dialogos, CadastroRegistro& pessoas,
    std::function<int()> escolhePessoa, std::function<bool()> autoPessoas, CadastroRegistro* cadastro, QWidget* pai)
{
    const QString prefixo = QStringLiteral("edDados_Proprietario_");
    const DescricaoPagina d {QStringLiteral("Dados dos Proprietários"), QStringLiteral("gbDadosProprietarios"),
        QStringLiteral("Dados do Proprietário"), QStringLiteral("btnDadosProp_"), camposPessoa(prefixo, true),
        molduraConjuge(prefixo)};
    auto* p = NovaPaginaRegistro(cadastro, RegistroProprietarios, d, dialogos, pai);
    ligaRegrasPessoa(p, prefixo, true, dialogos);

    auto* acrescentar = p->acrescentaBotao(
        QStringLiteral("btnDadosProp_Pessoas"), QStringLiteral("Acrescentar Registro ao Cadastro de Pessoas"));
    auto* buscar = p->acrescentaBotao(
        QStringLiteral("btnDadosProp_CadPessoas"), QStringLiteral("Buscar no Cadastro de Pessoas"));
    // Disabled until Adicionar or Editar is clicked; selecting a row or applying disables it
    // again.
    buscar->setEnabled(false);
    auto& ctl = p->controlador();
    QObject::connect(p->visao(), &VisaoGrade::linhaSelecionada, p, [p, acrescentar, buscar](int linha) {
        // Copying into the persons table is offered only for a row that has a name.
        acrescentar->setEnabled(!p->grade().texto(linha, ColunaPessoa::Nome).isEmpty());
        buscar->setEnabled(false);
    });
    // Looked up by the object names monta builds from the prefix "btnDadosProp_".
    for (const char* b : {"btnDadosProp_Adicionar", "btnDadosProp_Editar"})
        QObject::connect(p->findChild<QAbstractButton*>(QString::fromUtf8(b)), &QAbstractButton::clicked, buscar,
            [buscar] { buscar->setEnabled(true); });
    QObject::connect(&ctl, &ControladorRegistro::aplicado, p,
        [p, &pessoas, buscar, dialogos, autoPessoas = std::move(autoPessoas)](int linha) {
            buscar->setEnabled(false);
            // autoPessoas is asked again at every apply, so a change in its answer takes effect at
            // the next apply.
            if (autoPessoas && autoPessoas())
                AcrescentaPessoaCadastro(pessoas, MapaProprietarios(), linha, p->grade(), dialogos);
        });
    QObject::connect(acrescentar, &QAbstractButton::clicked, p, [p, &pessoas, dialogos] {
        // Uses the register's current row, which may differ from the grid's selection.
        AcrescentaPessoaCadastro(pessoas, MapaProprietarios(), p->registro().linhaAtual(), p->grade(), dialogos);
    });
    QObject::connect(buscar, &QAbstractButton::clicked, p, [p, &pessoas, escolhePessoa = std::move(escolhePessoa)] {
        // When no chooser is given, the click acts as a cancelled pick.
        const int r = escolhePessoa ? escolhePessoa() : -1;
        if (r < 0)
            return;
        // The owner's fields take the person's columns 1 to 21, lists by index with their rules.
        const CamposRegistro valores = pessoas.registro().campos(r);
        // A throwaway grid of 22 columns and 2 rows. The person goes into row 1, so that
        // mostraValores can read it as a row of a grid with the owners' columns.
        GradeTexto temporaria(22, 2);
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            temporaria.defineTexto(1, it.key(), it.value());
        // Only the fields are filled here; nothing reaches the owners grid until Aplicar.
        p->controlador().mostraValores(temporaria, 1);
    });
    return p;
}

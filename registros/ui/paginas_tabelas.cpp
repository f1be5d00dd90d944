/*
 * Builds the register pages for the RBMC station, professionals, equipment and used-vertices
 * tables. Each builder describes its fields in a DescricaoPagina and passes it to
 * NovaPaginaRegistro with its register, then wires any extra buttons onto the page it gets back.
 * The station page gets a report opener and hidden maintenance commands that change the grid and
 * refresh the model without saving. The vertices page gets a copy button that asks a callback for
 * the project's data, appends its vertices to the grid, saves the table and then refreshes.
 */
#include "registros/ui/paginas_tabelas.h"

#include "common/arquivo_texto.h"
#include "common/erros.h"
#include "common/pastas.h"
#include "common/tabela_arquivo.h"
#include "registros/manutencao_rbmc.h"
#include "registros/tabelas_compartilhadas.h"
#include "registros/vertices_projeto.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QUrl>

namespace
{

// qobject_cast gives nullptr when the named field is missing or is not a QLineEdit, so callers get
// the field only when it was built as a line edit.
QLineEdit* edicao(PaginaRegistro* p, const QString& nome)
{
    return qobject_cast<QLineEdit*>(p->campo(nome));
}

// The station table's maintenance commands: buttons that are never shown, and the file list
// they fill (shown by the last one). None of them saves the table.
void ligaManutencaoRbmc(PaginaRegistro* p)
{
    // Button2 and Button6 share this list: Button2 clears it before filling it, while Button6
    // appends to what is already there.
    auto* flb = new QListWidget(p);
    flb->setObjectName(QStringLiteral("flb"));
    flb->hide();
    p->layout()->addWidget(flb);
    // Each command is a hidden button whose click runs its action and then refreshes the model, so
    // the view shows whatever the action changed in the grid.
    const auto comando = [p](const char* nome, std::function<void()> acao) {
        QAbstractButton* b = p->acrescentaBotao(QString::fromLatin1(nome), QString());
        b->hide();
        // The action is moved into the slot, so each button holds its own copy after comando
        // returns.
        QObject::connect(b, &QAbstractButton::clicked, p, [p, acao = std::move(acao)] {
            acao();
            p->modelo().atualiza();
        });
    };
    comando("Button1", [p] {
        try {
            // A failure to read or import is shown as a warning and is not thrown out of the slot;
            // the model is still refreshed afterwards.
            ImportaTextoRbmc(p->grade(), LeLinhasArquivo(ArquivoTextoRbmc()));
        } catch (const Erro& e) {
            p->dialogos().aviso(e.mensagem());
        }
    });
    comando("Button2", [p, flb] {
        // Only plain files are listed, sorted by name, from the base "rbmc" folder.
        const QStringList pasta = QDir(CaminhoBase(QStringLiteral("rbmc"))).entryList(QDir::Files, QDir::Name);
        flb->clear();
        flb->addItems(RelatoriosSemEstacao(p->grade(), pasta));
    });
    comando("Button5", [p] { ArrumaEstacoesRbmc(p->grade()); });
    comando("Button6", [p, flb] {
        // Each path is passed through ResolveCaminho before the existence check, so a path stored
        // in the grid is checked at its resolved location.
        flb->addItems(OrdenaEstacoesRbmc(
            p->grade(), [](const QString& caminho) { return QFileInfo::exists(ResolveCaminho(caminho)); }));
        // This is the only command that shows the list; since it does not clear it, clicking it
        // twice lists the result twice.
        flb->show();
    });
}

} // namespace

PaginaRegistro* CriaPaginaEstacoesRbmc(const DialogosRegistro& dialogos, CadastroRegistro* cadastro, QWidget* pai)
{
    // Each entry gives the grid column, the field's object name and its label, then optionally its
    // kind, mask or combo items. The report field also carries the file filter for its chooser.
    const DescricaoPagina d {QStringLiteral("Cadastro de Estações da RBMC - Sistema de Referência SIRGAS2000"),
        QStringLiteral("gpDadosRbmc"), QStringLiteral("Dados da Estação RBMC"), QStringLiteral("btnTabRbmc_"),
        {
            {1, "edTabRBMC_Estacao", "Estação"},
            {2, "edTabRBMC_Indent", "Identificação", TipoCampoRegistro::Texto, {}, {}, true},
            {3, "edTabRBMC_Codigo", "Código Internacional"},
            {4, "edTabRBMC_Municipio", "Município"},
            {5, "edTabRBMC_UF", "UF", TipoCampoRegistro::ComboTexto, {}, SiglasUF()},
            {6, "edTabRBMC_Latitude", "Latitude"},
            {7, "edTabRBMC_Longitude", "Longitude"},
            {8, "edTabRBMC_Altitude", "Altitude Elipsoidal"},
            {9, "edTabRBMC_rmslat", "RMS Lat"},
            {10, "edTabRBMC_rmslong", "RMS Long"},
            {11, "edTabRBMC_rmsalt", "RMS Alt"},
            {12, "edTabRBMC_UTM_E", "Coord. UTM Este"},
            {13, "edTabRBMC_UTM_N", "Coord. UTM Norte"},
            {14, "edTabRBMC_MC", "Meridiano Central"},
            {15, "edTabRBMC_Preferencia", "Preferencial", TipoCampoRegistro::Marca},
            {16, "edTabRBMC_ArqRelat", "Arquivo do Relatório", TipoCampoRegistro::Arquivo, {}, {}, false, 0,
                "Arquivo PDF (*.pdf)"},
        }};
    auto* p = NovaPaginaRegistro(cadastro, RegistroEstacoesRbmc, d, dialogos, pai);
    auto* abrir = p->acrescentaBotao(QStringLiteral("JvBitBtn1"), QStringLiteral("Abrir Relatório"));
    QObject::connect(abrir, &QAbstractButton::clicked, p, [p] {
        // The message names the path as the field holds it.
        const QString campo = edicao(p, "edTabRBMC_ArqRelat")->text();
        // Checks run in order: the path must be an existing file, then its suffix must be pdf in
        // any case ("a.PDF" passes). Only then is the file opened with the desktop's handler.
        const QString arquivo = ResolveCaminho(campo);
        const QFileInfo info(arquivo);
        if (!info.isFile())
            p->dialogos().mensagem("Arquivo " + campo + " não encontrado.");
        else if (info.suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
            p->dialogos().mensagem("O arquivo " + arquivo + " não é um relatório em PDF.");
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    });
    ligaManutencaoRbmc(p);
    return p;
}

PaginaRegistro* CriaPaginaProfissionais(const DialogosRegistro& dialogos, CadastroRegistro* cadastro, QWidget* pai)
{
    // Field order on the page is not column order: the name (column 2) comes before the credential
    // code (column 1).
    const DescricaoPagina d {QStringLiteral("Cadastro de Profissionais"), QStringLiteral("gpDadosProfissional"),
        QStringLiteral("Dados do Profissional"), QStringLiteral("btnTabProf_"),
        {
            {2, "edTabProf_Nome", "Nome"},
            {1, "edTabProf_Cod", "Código de Credenciamento do Tarvo", TipoCampoRegistro::Texto, {}, {}, true, 3},
            {3, "edTabProf_CPF", "CPF", TipoCampoRegistro::Mascara, kMascaraCpf},
            {4, "edTabProf_RG", "RG"},
            {5, "edTabProf_OE", "Orgão Emissor / UF"},
            {6, "edTabProf_Endereco", "Endereço"},
            {7, "edTabProf_Cidade", "Cidade"},
            {8, "edTabProf_UF", "UF", TipoCampoRegistro::ComboTexto, {}, SiglasUF()},
            {9, "edTabProf_CEP", "CEP", TipoCampoRegistro::Mascara, kMascaraCep},
            {10, "edTabProf_Tel", "Telefone"},
            {11, "edTabProf_email", "Email"},
            {12, "edTabProf_Profissao", "Profissão"},
            {13, "edTabProf_Crea", "Crea"},
        }};
    auto* p = NovaPaginaRegistro(cadastro, RegistroProfissionais, d, dialogos, pai);
    // The CPF field is checked by VerificaDocumentoAoSair when focus leaves it.
    VerificaDocumentoAoSair(edicao(p, "edTabProf_CPF"), false, dialogos);
    return p;
}

PaginaRegistro* CriaPaginaEquipamentos(const DialogosRegistro& dialogos, CadastroRegistro* cadastro, QWidget* pai)
{
    const DescricaoPagina d {QStringLiteral("Cadastro de Equipamentos"), QStringLiteral("gpDadosEquipamento"),
        QStringLiteral("Dados do Equipamento"), QStringLiteral("btnTabEquip_"),
        {
            {1, "edTabEquip_Ident", "Identificação"},
            {2, "edTabEquip_Marca", "Marca"},
            {3, "edTabEquip_Modelo", "Modelo"},
            {4, "edTabEquip_NS", "Número de Série"},
            {5, "edTabEquip_Tipo", "Tipo ", TipoCampoRegistro::ComboTexto, {}, {"GPS", "ESTAÇÃO TOTAL"}},
            {6, "edTabEquip_Software_Processamento", "Software de Processamento"},
            {7, "edTabEquip_Especificacoes", "Especificações Técnicas do Equipamento", TipoCampoRegistro::Memo},
        }};
    // This page adds nothing beyond the description; the type combo offers only its two fixed
    // items.
    return NovaPaginaRegistro(cadastro, RegistroEquipamentos, d, dialogos, pai);
}

PaginaRegistro* CriaPaginaVerticesUtilizados(const DialogosRegistro& dialogos,
    std::function<ProjetoParaCadastro()> projeto, CadastroRegistro* cadastro, QWidget* pai)
{
    const DescricaoPagina d {QStringLiteral("Cadastro de Vértices Existentes"), QStringLiteral("gpVerticesUtilizados"),
        QStringLiteral("Dados do Vértice"), QStringLiteral("btnTabJaUtil_"),
        {
            {1, "edTabJaUtil_Codigo", "Código", TipoCampoRegistro::Mascara, kMascaraCodigoVertice},
            {2, "edTabJaUtil_UTM_N", "Coord. UTM Norte"},
            {3, "edTabJaUtil_UTM_E", "Coord. UTM Este"},
            {4, "edTabJaUtil_Metodo", "Método Aplicado", TipoCampoRegistro::ComboPrefixoMantem, {},
                ItensMetodoLevantamento()},
            {5, "edTabJaUtil_Obra", "Origem"},
            {6, "edTabJaUtil_mc", "Meridiano Central", TipoCampoRegistro::ComboMantem, {}, ItensMeridianoCentral()},
            {7, "edTabJaUtil_altitude", "Altitude"},
            {8, "edTabJaUtil_rmslong", "RMS Long"},
            {9, "edTabJaUtil_rmslat", "RMS Lat"},
            {10, "edTabJaUtil_rmsalt", "RMS Altitude"},
        }};
    auto* p = NovaPaginaRegistro(cadastro, RegistroVerticesUtilizados, d, dialogos, pai);
    auto* copia
        = p->acrescentaBotao(QStringLiteral("JvBitBtn6"), QStringLiteral("Adicionar Vértices do Projeto ao Cadastro "));
    // The callback is moved into the slot. With no callback, or when it gives no areas, a click
    // does nothing.
    QObject::connect(copia, &QAbstractButton::clicked, p, [p, projeto = std::move(projeto)] {
        if (!projeto)
            return;
        const ProjetoParaCadastro dados = projeto();
        if (!dados.areas)
            return;
        // n counts only the rows actually added. The grid is saved to the table file at once,
        // unlike the station commands.
        const int n = AdicionaVerticesProjeto(*dados.areas, p->grade(), dados.nome, dados.meridianoCentral);
        try {
            SalvaTabela(p->grade(), p->registro().caminhoTabela());
        } catch (const Erro& e) {
            // A failed save only warns. The added rows stay in the grid, and the refresh and count
            // message still follow.
            p->dialogos().aviso(e.mensagem());
        }
        p->modelo().atualiza();
        p->dialogos().mensagem(MensagemVerticesAdicionados(n));
    });
    return p;
}

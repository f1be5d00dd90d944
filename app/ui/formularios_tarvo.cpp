#include "app/ui/formularios_tarvo.h"

#include "app/ui/formularios_espera.h"
#include "app/ui/frm_imp_txt_tab_existente.h"
#include "app/ui/importacao_vertices_utilizados.h"
#include "app/ui/lista_confrontantes.h"
#include "app/ui/pagina_confrontantes.h"
#include "app/ui/pagina_importar_pontos.h"
#include "app/ui/pergunta.h"
#include "app/ui/sobre.h"
#include "app/ui/tarvo.h"
#include "app/ui/tela_erros.h"
#include "cad/ui/cria_ponto.h"
#include "cad/ui/edita_ponto.h"
#include "cad/ui/sel_vertice.h"
#include "common/ui/historico.h"
#include "documents/foto/ui/editar_foto.h"
#include "geodesy/ui/tfdecmag.h"
#include "import/ui/frm_importar_pontos.h"
#include "registros/ui/dialogos_busca.h"
#include "registros/ui/pagina_registro.h"

#include "common/pastas.h"

template<class F, class... A> F* FormulariosTarvo::cria(A&&... argumentos)
{
    auto f = std::make_unique<F>(std::forward<A>(argumentos)...);
    F* p = f.get();
    m_formularios.push_back(std::move(f));
    return p;
}

FormulariosTarvo::FormulariosTarvo()
    : m_tarvo(std::make_unique<TfTarvo>())
{
    m_sobre = cria<TfrmSobre>();
    cria<TForm3>();
    m_criaPonto = cria<TfCriaPonto>();
    m_criaPonto->defineMostraErro(MostraMensagem);
    m_tarvo->defineEditorFoto(cria<TfEditarFoto>());
    cria<TfCadastrarDivisas>();
    m_confrontantes = cria<TfConfrontantes>();
    m_telaErros = cria<TfTelaErros>();
    auto* decMag = cria<TfDecMag>(nullptr, CaminhoBase(QStringLiteral("wmm.cof")));
    m_selVertice = cria<TfrmSelVertice>();
    m_editaPonto = cria<TfrmEditaPonto>();
    cria<JanelaPlanilhaXls>();
    m_importarPontos = cria<TfrmImportarPontos>();
    m_tarvo->defineListaPessoas(cria<TfPessoas>(m_tarvo->paginaPessoas().grade()));
    auto* ilhas = cria<TfIlha>();
    m_tarvo->importacaoVertices().defineImportacaoTxt(cria<TfrmImpTxtTabExistente>());
    m_log = cria<TaLog>();

    m_tarvo->defineFormularios(m_sobre, m_telaErros, m_log, decMag);
    m_tarvo->defineDialogoCriaPonto(m_criaPonto);
    m_tarvo->defineDialogoSelVertice(m_selVertice);
    m_tarvo->defineDialogoEditaPonto(m_editaPonto);
    // The settings file sets options of these two forms.
    m_tarvo->registraConfiguracoes(m_importarPontos);
    m_tarvo->defineFormulariosPaginas(m_importarPontos, m_confrontantes, ilhas);
    m_tarvo->registraConfiguracoes(m_confrontantes);
}

FormulariosTarvo::~FormulariosTarvo()
{
    while (!m_formularios.empty())
        m_formularios.pop_back();
}

QStringList FormulariosTarvo::ordem() const
{
    // A form still waiting for its contents is named after its class.
    auto nome = [](const QWidget* f) {
        return f->inherits("FormularioEspera") ? f->objectName() : QString::fromLatin1(f->metaObject()->className());
    };
    QStringList nomes {nome(m_tarvo.get())};
    for (const auto& f : m_formularios)
        nomes.append(nome(f.get()));
    return nomes;
}

/*
 * Owns the program's long-lived forms: the main window is built at once, and each other form is
 * made by a lambda the first time a holder or the main window asks for it. Every form made passes
 * through guarda, which appends it to m_formularios so it lives until this object is destroyed.
 * The main window gets creators that go back through this object's holders, so a form reached from
 * both sides is made only once. ordem lists object names whether or not the form exists yet.
 */
#include "app/ui/formularios_tarvo.h"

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

template<class F> F* FormulariosTarvo::guarda(F* formulario)
{
    // Ownership moves into the vector; the raw pointer returned stays valid until the destructor
    // pops this entry.
    m_formularios.emplace_back(formulario);
    return formulario;
}

FormulariosTarvo::FormulariosTarvo()
    : m_tarvo(std::make_unique<TfTarvo>())
{
    // Each form is made by the first call that needs it.
    m_sobre = std::function<TfrmSobre*()>([this] { return guarda(new TfrmSobre); });
    m_telaErros = std::function<TfTelaErros*()>([this] { return guarda(new TfTelaErros); });
    m_log = std::function<TaLog*()>([this] { return guarda(new TaLog); });
    m_selVertice = std::function<TfrmSelVertice*()>([this] { return guarda(new TfrmSelVertice); });
    m_editaPonto = std::function<TfrmEditaPonto*()>([this] { return guarda(new TfrmEditaPonto); });
    m_criaPonto = std::function<TfCriaPonto*()>([this] {
        TfCriaPonto* f = guarda(new TfCriaPonto);
        // The point-creation form is given MostraMensagem to report its errors, before anyone can
        // use it.
        f->defineMostraErro(MostraMensagem);
        return f;
    });
    // The settings file sets options of these two forms: each shows them once made.
    m_importarPontos = std::function<TfrmImportarPontos*()>([this] {
        TfrmImportarPontos* f = guarda(new TfrmImportarPontos);
        // Registered at creation, so the main window reads and writes this form's options from its
        // first use onward.
        m_tarvo->registraConfiguracoes(f);
        return f;
    });
    m_confrontantes = std::function<TfConfrontantes*()>([this] {
        TfConfrontantes* f = guarda(new TfConfrontantes);
        m_tarvo->registraConfiguracoes(f);
        return f;
    });

    // The main window asks this holder for the forms both reach.
    auto daqui = [](const auto& formulario) {
        using F = std::remove_pointer_t<decltype(formulario.get())>;
        // The holder is captured by reference, so the main window's creator and this object's
        // accessor share one holder and so one form.
        return std::function<F*()>([&formulario] { return formulario.get(); });
    };
    m_tarvo->defineFormularios(daqui(m_sobre), daqui(m_telaErros), daqui(m_log), std::function<TfDecMag*()>([this] {
        // The declination form is given the path of wmm.cof in the base folder.
        return guarda(new TfDecMag(nullptr, CaminhoBase(QStringLiteral("wmm.cof"))));
    }));
    m_tarvo->defineEditorFoto(std::function<TfEditarFoto*()>([this] { return guarda(new TfEditarFoto); }));
    m_tarvo->defineListaPessoas(
        std::function<TfPessoas*()>([this] { return guarda(new TfPessoas(m_tarvo->paginaPessoas().grade())); }));
    m_tarvo->importacaoVertices().defineImportacaoTxt(
        std::function<TfrmImpTxtTabExistente*()>([this] { return guarda(new TfrmImpTxtTabExistente); }));
    // These three go through the holders, so the main window and criaPonto, selVertice and
    // editaPonto always return the same dialog.
    m_tarvo->defineDialogoCriaPonto(std::function<DialogoCriaPonto*()>([this] { return m_criaPonto.get(); }));
    m_tarvo->defineDialogoSelVertice(std::function<DialogoSelVertice*()>([this] { return m_selVertice.get(); }));
    m_tarvo->defineDialogoEditaPonto(std::function<DialogoEditaPonto*()>([this] { return m_editaPonto.get(); }));
    m_tarvo->defineFormulariosPaginas(daqui(m_importarPontos), daqui(m_confrontantes),
        std::function<TfIlha*()>([this] { return guarda(new TfIlha); }));
}

FormulariosTarvo::~FormulariosTarvo()
{
    // Popped from the back, so forms are deleted in the reverse of their creation order; m_tarvo,
    // declared first, is destroyed after all of them.
    while (!m_formularios.empty())
        m_formularios.pop_back();
}

QStringList FormulariosTarvo::ordem() const
{
    // The order is fixed here and does not depend on which forms exist or when they were made.
    return {QStringLiteral("TfTarvo"), QStringLiteral("TfrmSobre"), QStringLiteral("TForm3"),
        QStringLiteral("TfCriaPonto"), QStringLiteral("TfEditarFoto"), QStringLiteral("TfCadastrarDivisas"),
        QStringLiteral("TfConfrontantes"), QStringLiteral("TfTelaErros"), QStringLiteral("TfDecMag"),
        QStringLiteral("TfrmSelVertice"), QStringLiteral("TfrmEditaPonto"), QStringLiteral("TfrmXLS"),
        QStringLiteral("TfrmImportarPontos"), QStringLiteral("TfPessoas"), QStringLiteral("TfIlha"),
        QStringLiteral("TfrmImpTxtTabExistente"), QStringLiteral("TaLog")};
}

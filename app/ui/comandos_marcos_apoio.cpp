// The support marks and reference stations imported from another project, the mark picked in
// the CAD and the monograph of the selected mark.
#include "app/ui/comandos_marcos_apoio.h"

#include "app/core/estrutura_pastas.h"
#include "app/ui/comandos_documentos.h"
#include "app/ui/janela_frente.h"
#include "app/ui/pagina_marcos_apoio.h"
#include "app/ui/pergunta.h"
#include "projeto/importa_apoio.h"
#include "projeto/marcos_apoio.h"
#include "projeto/mescla_projeto.h"
#include "projeto/modelo_projeto.h"
#include "projeto/projeto_aberto.h"

#include "cad/escala_desenho.h"
#include "cad/marco_apoio_cad.h"
#include "common/erros.h"
#include "common/pastas.h"
#include "documents/geradores/monografia.h"

#include <QApplication>

// Handles the three commands the support-marks page raises, each wired to a page signal in the
// constructor: importing marks and stations from another project file into the open project's
// grids, filling the page from a vertex point picked in the CAD, and generating the monograph of
// the selected mark. All three share the page, the open project and the service callbacks held in
// m_servicos. Import failures thrown as Erro are caught and shown in a message box instead of
// reaching the caller.
ComandosMarcosApoio::ComandosMarcosApoio(PaginaMarcosApoio& pagina, ProjetoAberto& projeto,
    const ComandosDocumentos& documentos, ServicosMarcosApoioProjeto servicos)
    : m_pagina(pagina)
    , m_projeto(projeto)
    , m_documentos(documentos)
    , m_servicos(std::move(servicos))
{
    // The page is the context of each connection, so the connections end with the page; the
    // lambdas capture this, so this object must outlive the page.
    QObject::connect(
        &pagina, &PaginaMarcosApoio::importarDeOutroProjeto, &pagina, [this] { ImportaApoioOutroProjeto(); });
    QObject::connect(&pagina, &PaginaMarcosApoio::selecionarNoCad, &pagina, [this] { SelecionaMarcoApoio(); });
    QObject::connect(&pagina, &PaginaMarcosApoio::gerarMonografia, &pagina, [this] { btnApoio_GeraMonografiaClick(); });
}

void ComandosMarcosApoio::ImportaApoioOutroProjeto()
{
    // An empty name means the dialog was cancelled, and the project stays as it was.
    const QString arquivo = m_servicos.escolheProjeto();
    if (arquivo.isEmpty())
        return;
    ApoioOutroProjeto apoio;
    try {
        apoio = LeApoioOutroProjeto(arquivo);
    } catch (const Erro& e) {
        // A file that cannot be read leaves the project untouched.
        MostraMensagem(QStringLiteral("Erro na leitura do arquivo"), e.mensagem());
        return;
    }
    // Each part is optional: only the marks or the stations that the file holds replace the
    // project's. The page grid is refreshed only when marks arrive.
    if (apoio.marcos) {
        GradeMarcosApoioDoModelo(m_projeto) = *apoio.marcos;
        m_pagina.defineGrade(*apoio.marcos);
    }
    if (apoio.estacoes)
        GradeEstacoesDoModelo(m_projeto) = *apoio.estacoes;
    // Runs after the stations are replaced, so the survey page shows the imported equipment and
    // stations.
    m_servicos.aplicaRegraPpp();
    try {
        // Reads the project's marks grid as it stands after the replacement. A copy failure is
        // reported but does not undo the import, and the completion notice still follows.
        CopiaMonografiasApoio(MonografiasApoio(arquivo, GradeMarcosApoioDoModelo(m_projeto),
            m_servicos.comuns.pastaEntrega(), PastasNorma(PastaNorma::Monografias)));
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
    MostraMensagemSistema(QStringLiteral("Tarvo"), MensagemApoioImportado(arquivo));
}

void ComandosMarcosApoio::SelecionaMarcoApoio()
{
    // The CAD pick needs a drawing scale, so it is refused while kSemEscala says none is set.
    const int escala = m_servicos.escala();
    if (escala == kSemEscala) {
        MostraMensagem(
            QStringLiteral("Erro!!"), QStringLiteral("A escala do desenho ainda não foi definida. Favor definir."));
        return;
    }
    // The callback shows or hides the waiting panel around the pick. When shown, the panel is
    // raised and pending events are processed with user input excluded, so it paints without
    // taking clicks.
    const SelecaoApoio s = SelecionaMarcoApoioCad(m_servicos.cad(), escala, [this](bool mostra) {
        QWidget* painel = m_servicos.painelAguardando;
        painel->setVisible(mostra);
        if (mostra) {
            painel->raise();
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    });
    // A cancelled or failed pick ends silently, before the window is brought to the front.
    if (s.fim == FimSelecaoApoio::Cancelado || s.fim == FimSelecaoApoio::Falha)
        return;
    TrazJanelaFrente(m_servicos.comuns.janela);
    if (s.fim == FimSelecaoApoio::SemPonto) {
        MostraMensagem(QStringLiteral("Erro!!"),
            QStringLiteral("Não há ponto de vértice no local selecionado. Selecione o ponto de um vértice."));
        return;
    }
    // The picked easting and northing are turned into latitude and longitude with the project's
    // geodesy.
    const LatitudeLongitude ll = UtmParaGeo(m_servicos.comuns.geodesia(), s.x, s.y);
    m_pagina.preencheDoPonto(s.ponto, ll.latitude, ll.longitude);
}

void ComandosMarcosApoio::btnApoio_GeraMonografiaClick()
{
    // Row 0 is not a mark, so only rows 1 to linhas()-1 with a non-empty name count. For example,
    // with 3 rows, row 2 is used and row 3 is ignored.
    const int linha = m_pagina.registro().registro().linhaAtual();
    const GradeTexto& marcos = m_pagina.grade();
    if (linha < 1 || linha >= marcos.linhas() || marcos.texto(linha, ColunaMarcoApoio::Nome).isEmpty())
        return;
    m_documentos.GeraDocumento(GeraMonografia(
        m_servicos.comuns.modelo(), MarcoDaGrade(marcos, linha), m_documentos.OpcoesDocumentosProjeto()));
    // The page's monograph buttons are refreshed once the document has been produced.
    m_pagina.atualizaBotoesMonografia();
}

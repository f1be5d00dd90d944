// The document commands of the main window: the prerequisites' messages, the template "Editar"
// buttons with the placeholder menus, the KML of the current area, and the title block's title
// and owner texts.
#include "app/ui/comandos_documentos.h"
#include "app/ui/comandos_escala.h"
#include "app/ui/comandos_folha.h"
#include "app/ui/escolha_arquivo.h"
#include "app/ui/formularios_tarvo.h"
#include "app/ui/grupo_opcoes.h"
#include "app/ui/pergunta.h"
#include "app/ui/tarvo.h"
#include "cad/folhas/atributos_folha.h"
#include "documents/ui/editor_documento.h"
#include "projeto/projeto_aberto.h"
#include "registros/ui/pagina_registro.h"
#include "tests/app/tarvo_teste.h"
#include "tests/arquivos_teste.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

namespace
{

// Receives the files the desktop would open.
class AberturaSistema : public QObject
{
    Q_OBJECT
public:
    // Registers this object with QDesktopServices for the "file" scheme, so any openUrl call on a
    // local file invokes the slot abre instead of starting a desktop program. The destructor
    // unregisters it, so the capture lasts only as long as the test's local object.
    AberturaSistema() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
    ~AberturaSistema() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Local paths received, in call order. The tests compare the whole list, for example {dados,
    // ods} after the two spreadsheet buttons.
    QStringList abertos;

public slots:
    // This must be a slot taking a QUrl, because QDesktopServices calls it by the name given in
    // the constructor through the meta-object system.
    void abre(const QUrl& url) { abertos << url.toLocalFile(); }
};

// Stands in for the window's file dialogs on saving. It shows nothing, counts each save request
// through the caller's counter, and answers with a fixed path.
class EscolhaSalvar : public EscolhaArquivo
{
public:
    explicit EscolhaSalvar(QString resposta, int& vezes)
        : m_resposta(std::move(resposta))
        , m_vezes(vezes)
    {
    }
    // Opening is never asked for in these tests, so it answers an empty path.
    QString abre(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    // The counter goes up before the filter check, so a test can tell whether the save dialog was
    // reached at all. It stays 0 for the one-vertex area and becomes 1 after the export. Any
    // filter other than the KML one fails the test.
    QString salva(QWidget*, const QString&, const QString&, const QString& filtro, const QString&) override
    {
        ++m_vezes;
        EXPECT_EQ(filtro, QStringLiteral("Arquivo Google Earth (*.kml)"));
        return m_resposta;
    }

private:
    QString m_resposta;
    // A reference to the test's local counter, so each call is visible to the test without going
    // through the window that owns this object.
    int& m_vezes;
};

// Builds an area of the given type and name with one row per vertex; zero vertices gives an area
// with no rows. Names, coordinates and calculated east/north vary with the index. For example, i =
// 2 gives vertex "ABC-M-0003", latitude " 22°32'00.00000\" S", east 500200 and north 7499800.
tArea Area(const QString& tipo, const QString& nome, int vertices)
{
    tArea a;
    a.Tipo = tipo;
    a.Nome = nome;
    for (int i = 0; i < vertices; ++i) {
        tLinhaPlanilha l;
        // arg with width 4, base 10 and fill '0' pads the number, so i = 0 gives "ABC-M-0001".
        l.Vertice = QStringLiteral("ABC-M-%1").arg(i + 1, 4, 10, QChar(u'0'));
        l.Latitude = QStringLiteral(" 22°3%1'00.00000\" S").arg(i);
        l.Longitude = QStringLiteral(" 47°1%1'00.00000\" W").arg(i);
        l.EsteCalculo = QString::number(500000 + 100 * i);
        l.NorteCalculo = QString::number(7500000 - 100 * i);
        l.Altitude = QStringLiteral("800.00");
        a.Linhas << l;
    }
    return a;
}

class DocumentosTarvo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variable is set before the forms are created, so they see it from construction on.
        // TearDown removes it again after the forms are gone.
        qputenv("KELDARA_DIR", m_base.path().toUtf8());
        // Every message box is answered with IDOK and recorded as "title|text". Titulos splits the
        // title back off at the first '|'.
        DefineRespostaAutomatica([this](TipoCaixa, const QString& titulo, const QString& texto) {
            caixas << titulo + u'|' + texto;
            return IDOK;
        });
        // Keeps the editor's dialog hooks for TearDown to restore. Editor notices are then
        // recorded by title alone, with no '|', which the "Erro ao abrir documento" expectation
        // depends on.
        m_dialogosEditor = DialogosDoEditor();
        DialogosDoEditor().informa = [this](QWidget*, const QString& titulo, const QString&) { caixas << titulo; };
        m_formularios = std::make_unique<FormulariosTarvo>();
        tarvo().show();
        caixas.clear(); // the missing CAD
        // Every test starts from the same reset list of areas. Tests then overwrite index 0 or
        // append further areas.
        tarvo().projeto().ReiniciaAreasProjeto();
    }
    void TearDown() override
    {
        // An editor left open is first marked unmodified, so closing it does not ask about saving.
        if (TfrmEditor* e = EditorAberto()) {
            e->defineModificado(false);
            e->close();
        }
        // Runs pending deleteLater deletions, so closed editors are destroyed before the forms and
        // before the dialog hooks they use are swapped back.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_formularios.reset();
        DialogosDoEditor() = m_dialogosEditor;
        DefineRespostaAutomatica(nullptr);
        qunsetenv("KELDARA_DIR");
    }
    TfTarvo& tarvo() { return m_formularios->tarvo(); }
    // Drives the confrontation check of VerificaCondicoesDocumento through the label's caption.
    // The tests show "Confrontação Completa" passing while "confrontação completa" fails, so the
    // comparison is case-sensitive.
    void defineConfrontacao(const QString& texto)
    {
        Controle<QLabel>(tarvo(), QStringLiteral("lbConfront_PerimetroCompleto"))->setText(texto);
    }
    // A path inside a temporary folder kept apart from the base folder. QTemporaryDir removes both
    // folders, with everything in them, when the fixture is destroyed.
    QString pasta(const QString& nome) const { return m_pasta.filePath(nome); }

    QStringList caixas;

private:
    QTemporaryDir m_base, m_pasta;
    DialogosEditor m_dialogosEditor;
    std::unique_ptr<FormulariosTarvo> m_formularios;
};

// Keeps the part of each entry before the first '|', so "Erro!!!|A área ..." gives "Erro!!!".
// Entries with no '|', such as the editor's notices, are kept whole.
QStringList Titulos(const QStringList& caixas)
{
    QStringList t;
    for (const QString& c : caixas)
        t << c.section(u'|', 0, 0);
    return t;
}

// Counts only top-level menu-bar actions whose text equals the caption. Repeated "Editar" clicks
// must leave this count at 1, not add a second menu.
int MenusComLegenda(QMainWindow* janela, const QString& legenda)
{
    int n = 0;
    for (QAction* a : janela->menuBar()->actions())
        n += a->text() == legenda;
    return n;
}

} // namespace

TEST_F(DocumentosTarvo, CondicoesMostramCadaMensagemNaOrdem)
{
    const QString confrontacao = QStringLiteral("Erro na confrontação !!!");
    const QString areas = QStringLiteral("Erro no cadastro de Áreas !!!");
    defineConfrontacao(QStringLiteral("Confrontação Incompleta"));
    // With an incomplete confrontation and only the reset areas, both prerequisites fail and each
    // gets its own message, confrontation first.
    EXPECT_FALSE(tarvo().comandosDocumentos().VerificaCondicoesDocumento(true, true));
    EXPECT_EQ(Titulos(caixas), (QStringList {confrontacao, areas}));
    EXPECT_EQ(caixas.value(0).count(u'\n'), 2); // three lines

    // the declarations: a second area is enough
    tarvo().projeto().AreasProjeto() << Area(QStringLiteral("Matrícula"), QStringLiteral("10"), 3);
    caixas.clear();
    // With false as the first argument, the still-incomplete confrontation raises no message, and
    // the second area satisfies the area check.
    EXPECT_TRUE(tarvo().comandosDocumentos().VerificaCondicoesDocumento(false, true));
    EXPECT_TRUE(caixas.isEmpty());

    defineConfrontacao(QStringLiteral("confrontação completa"));
    // Lowercase "completa" is still rejected, so only the exact caption counts as complete.
    EXPECT_FALSE(tarvo().comandosDocumentos().VerificaCondicoesDocumento(true, true));
    EXPECT_EQ(Titulos(caixas), QStringList {confrontacao});
    caixas.clear();
    defineConfrontacao(QStringLiteral("Confrontação Completa"));
    EXPECT_TRUE(tarvo().comandosDocumentos().VerificaCondicoesDocumento(true, true));
    EXPECT_TRUE(caixas.isEmpty());
}

TEST_F(DocumentosTarvo, FormatoPadraoParaSemCondicoes)
{
    defineConfrontacao(QStringLiteral("Confrontação Incompleta"));
    // Enabling the scale tabs is what lets the assertion below find Button44 enabled.
    tarvo().escala().HabilitaAbasEscala(true);
    auto* botao = Controle<QPushButton>(tarvo(), QStringLiteral("Button44"));
    ASSERT_TRUE(botao && botao->isEnabled());
    // No sheet chosen is told first, alone.
    botao->click();
    // The missing sheet size is reported alone; the prerequisites are not checked yet.
    EXPECT_EQ(Titulos(caixas), QStringList {QStringLiteral("Erro!!!")});
    caixas.clear();
    // With a sheet, the prerequisites stop it.
    Controle<GrupoOpcoes>(tarvo(), QStringLiteral("edPlanta_TamanhoFolha"))->defineIndice(1);
    botao->click();
    EXPECT_EQ(Titulos(caixas),
        (QStringList {QStringLiteral("Erro na confrontação !!!"), QStringLiteral("Erro no cadastro de Áreas !!!")}));
}

TEST_F(DocumentosTarvo, EditarModeloMemorialDeixaUmMenuDeCada)
{
    const QString memorial = pasta(QStringLiteral("memorial.txt"));
    // The template holds a placeholder, and the editor text must start with it unchanged, so
    // nothing is substituted when a template is edited.
    GravaBytesArquivo(memorial, "Memorial {$imovel}");
    Controle<QLineEdit>(tarvo(), QStringLiteral("edConf_ModeloMemorial"))->setText(memorial);
    auto* editar = Controle<QPushButton>(tarvo(), QStringLiteral("btEditarModeloMemorial"));
    ASSERT_TRUE(editar);
    editar->click();
    TfrmEditor* e = EditorAberto();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->arquivo(), memorial); // the template itself is edited
    EXPECT_TRUE(e->TX().text().startsWith(QStringLiteral("Memorial {$imovel}")));
    editar->click(); // the editor still open: its message, and the menus once
    EXPECT_EQ(EditorAberto(), e);
    // Only the notice's title is present because the replaced informa hook records nothing else.
    EXPECT_EQ(caixas, QStringList {QStringLiteral("Erro ao abrir documento")});
    EXPECT_EQ(MenusComLegenda(e, QStringLiteral("Variáveis Isoladas")), 1);
    EXPECT_EQ(MenusComLegenda(e, QStringLiteral("Variáveis Repetição")), 1);

    // mkpath comes first because saving a grabbed pixmap does not create missing folders.
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    e->resize(1000, 600);
    EXPECT_TRUE(e->grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/editor_menus_variaveis.png")));
    // Takes the menu-bar action second from the end, which this test relies on being "Variáveis
    // Isoladas". It is popped up before the grab so the menu is laid out, then hidden.
    QMenu* isoladas = e->menuBar()->actions().value(e->menuBar()->actions().size() - 2)->menu();
    isoladas->popup(e->mapToGlobal(QPoint(0, 0)));
    EXPECT_TRUE(isoladas->grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/menu_variaveis_isoladas.png")));
    isoladas->hide();
    tarvo().MostraPagina(QStringLiteral("tbConfiguracoes"), QStringLiteral("tbConfModelos"));
    EXPECT_TRUE(tarvo().grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/configuracoes_modelos.png")));
}

TEST_F(DocumentosTarvo, EditarOutrosModelos)
{
    // Captures desktop openings, so the test can check that text templates go to the editor while
    // spreadsheets go to the system.
    AberturaSistema sistema;
    const QString monografia = pasta(QStringLiteral("monografia.txt"));
    GravaBytesArquivo(monografia, "Monografia");
    Controle<QLineEdit>(tarvo(), QStringLiteral("edConf_ModeloMonografia"))->setText(monografia);
    Controle<QPushButton>(tarvo(), QStringLiteral("btEditarModeloMonografia"))->click();
    TfrmEditor* e = EditorAberto();
    ASSERT_TRUE(e);
    // The monograph's template opens in the editor but gets no placeholder menus.
    EXPECT_EQ(MenusComLegenda(e, QStringLiteral("Variáveis Isoladas")), 0);
    // The technical report's template in the editor too, once the monograph's is closed.
    e->defineModificado(false);
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(EditorAberto(), nullptr);
    const QString relatorio = pasta(QStringLiteral("relatorio.txt"));
    GravaBytesArquivo(relatorio, "Relatório {$imovel_nome}");
    Controle<QLineEdit>(tarvo(), QStringLiteral("edConf_ModeloRelatorioTecnico"))->setText(relatorio);
    Controle<QPushButton>(tarvo(), QStringLiteral("JvXPButton32"))->click();
    e = EditorAberto();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->arquivo(), relatorio);
    EXPECT_TRUE(e->TX().text().startsWith(QStringLiteral("Relatório {$imovel_nome}")));
    EXPECT_TRUE(sistema.abertos.isEmpty());

    const QString dados = pasta(QStringLiteral("dados.xls"));
    GravaBytesArquivo(dados, "x");
    Controle<QLineEdit>(tarvo(), QStringLiteral("edConf_ModeloPlanilhaDados"))->setText(dados);
    // The .xls and .ods templates do not open an editor; each path is handed to QDesktopServices,
    // in click order.
    Controle<QPushButton>(tarvo(), QStringLiteral("btEditarModeloPlanilhaDados"))->click();
    const QString ods = pasta(QStringLiteral("dados.ods"));
    GravaBytesArquivo(ods, "x");
    Controle<QLineEdit>(tarvo(), QStringLiteral("edConf_ModeloPlanilhaODS"))->setText(ods);
    Controle<QPushButton>(tarvo(), QStringLiteral("JvXPButton50"))->click();
    EXPECT_EQ(sistema.abertos, (QStringList {dados, ods}));

    const QString falta = pasta(QStringLiteral("falta.docx"));
    Controle<QLineEdit>(tarvo(), QStringLiteral("edConf_ModeloMemorial"))->setText(falta);
    Controle<QPushButton>(tarvo(), QStringLiteral("btEditarModeloMemorial"))->click();
    // The entry starts with '|', so the not-found box has an empty title and the path inside its
    // text.
    EXPECT_EQ(caixas, QStringList {u'|' + QStringLiteral("Arquivo ") + falta + QStringLiteral(" não encontrado.")});
    // e is still the technical report's editor, and the failed memorial attempt added no menus to
    // it.
    EXPECT_EQ(MenusComLegenda(e, QStringLiteral("Variáveis Isoladas")), 0);
}

TEST_F(DocumentosTarvo, EditarModelosDeDocumentoAbreNoEditor)
{
    AberturaSistema sistema;
    // Pairs each template field with its "Editar" button. Each template file is named after its
    // field and holds that name as its content.
    const struct {
        const char* controle;
        const char* botao;
    } casos[] = {
        {"edConf_ModeloCalculoArea", "JvXPButton26"},
        {"edConf_ModeloDeclaracaoLimiteUnica", "JvXPButton25"},
        {"edConf_ModeloDeclaracaoLimiteIndividual", "JvXPButton27"},
        {"edConf_ModeloRequerimentoCertificacao", "JvXPButton31"},
        {"edConf_ModeloRelatorioTecnico", "JvXPButton32"},
        {"edConf_ModeloEquivalencia", "JvXPButton30"},
    };
    for (const auto& c : casos) {
        const QString modelo = pasta(QString::fromLatin1(c.controle) + QStringLiteral(".txt"));
        GravaBytesArquivo(modelo, c.controle);
        Controle<QLineEdit>(tarvo(), QString::fromLatin1(c.controle))->setText(modelo);
        auto* editar = Controle<QPushButton>(tarvo(), QString::fromLatin1(c.botao));
        ASSERT_TRUE(editar) << c.botao;
        EXPECT_EQ(editar->text(), QStringLiteral("Editar"));
        editar->click();
        TfrmEditor* e = EditorAberto();
        ASSERT_TRUE(e) << c.controle;
        EXPECT_EQ(e->arquivo(), modelo); // the template itself is edited
        EXPECT_EQ(MenusComLegenda(e, QStringLiteral("Variáveis Isoladas")), 0);
        e->defineModificado(false);
        e->close();
        // The editor must be deleted here, or the next case's EditorAberto would return this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QString falta = pasta(QStringLiteral("falta.docx"));
        Controle<QLineEdit>(tarvo(), QString::fromLatin1(c.controle))->setText(falta);
        // Cleared just before the click, so only the missing-file message is compared and no
        // editor must appear.
        caixas.clear();
        editar->click();
        EXPECT_EQ(caixas, QStringList {u'|' + QStringLiteral("Arquivo ") + falta + QStringLiteral(" não encontrado.")});
        EXPECT_FALSE(EditorAberto());
    }
    // None of these six templates is handed to the desktop.
    EXPECT_TRUE(sistema.abertos.isEmpty());
}

TEST_F(DocumentosTarvo, GoogleEarthGravaEAbreAAreaAtual)
{
    AberturaSistema sistema;
    int dialogos = 0;
    const QString arquivo = pasta(QStringLiteral("Fazenda.kml"));
    tarvo().defineEscolhaArquivo(std::make_unique<EscolhaSalvar>(arquivo, dialogos));
    // Area 0 gets four vertices and area 1 only one, so the button can be tried on an area that
    // cannot be exported and on one that can.
    tarvo().projeto().AreasProjeto()[0] = Area(PerimetroGeral, PerimetroGeral, 4);
    tarvo().projeto().AreasProjeto() << Area(QStringLiteral("Matrícula"), QStringLiteral("Só um"), 1);
    auto* botao = Controle<QPushButton>(tarvo(), QStringLiteral("btGoogleEarth"));
    // Both the project pages and the scale tabs are enabled, as the button's enabled check
    // requires.
    tarvo().HabilitaPaginasProjeto(true);
    tarvo().escala().HabilitaAbasEscala(true);
    ASSERT_TRUE(botao && botao->isEnabled());

    tarvo().projeto().AreaAtual() = 1; // one vertex: the message, no dialog, no file
    botao->click();
    EXPECT_EQ(dialogos, 0);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QStringLiteral("Erro!!!|A área Matrícula Só um tem menos de 2 vértices")));
    EXPECT_FALSE(QFile::exists(arquivo));

    tarvo().projeto().AreaAtual() = 0;
    botao->click();
    // The dialog is asked exactly once. The file's <name> is the chosen file's base name,
    // "Fazenda", not the area's name.
    EXPECT_EQ(dialogos, 1);
    const QByteArray kml = BytesArquivo(arquivo);
    EXPECT_TRUE(kml.contains("<name>Fazenda</name>"));
    EXPECT_EQ(kml.count("<Placemark>"), 5); // the area and its four vertices
    // After saving, the KML path is passed to QDesktopServices and the status panel shows the file
    // name without its folder.
    EXPECT_EQ(sistema.abertos, QStringList {arquivo});
    EXPECT_EQ(Controle<QLabel>(tarvo(), QStringLiteral("sbGeralPainel0"))->text(),
        QStringLiteral("Arquivo KML salvo: Fazenda.kml"));

    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    tarvo().MostraPagina(QStringLiteral("tbAreas"), QStringLiteral("tbAreaCompleta"));
    EXPECT_TRUE(botao->window()->grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/area_google_earth.png")));
}

// No program of the system opens the file: one message says where it was saved.
TEST_F(DocumentosTarvo, GoogleEarthSemProgramaDizOndeEstaOArquivo)
{
    // No "file" handler is installed here, unlike the previous test, and the expectation is a
    // single message whose text ends with a newline and the full saved path.
    int dialogos = 0;
    const QString arquivo = pasta(QStringLiteral("Sem programa.kml"));
    tarvo().defineEscolhaArquivo(std::make_unique<EscolhaSalvar>(arquivo, dialogos));
    tarvo().projeto().AreasProjeto()[0] = Area(PerimetroGeral, PerimetroGeral, 4);
    tarvo().projeto().AreaAtual() = 0;
    // ExportaKml is called directly with area 0, so no button or page enabling is involved.
    tarvo().comandosDocumentos().ExportaKml(0);
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_EQ(Controle<QLabel>(tarvo(), QStringLiteral("sbGeralPainel0"))->text(),
        QStringLiteral("Arquivo KML salvo: Sem programa.kml"));
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].endsWith(u'\n' + arquivo)) << caixas[0].toStdString();
}

TEST_F(DocumentosTarvo, CarimboComTituloEProprietarios)
{
    // One perimeter plus two areas of type "Matrícula" numbered 10 and 20. These lead to the
    // plural document "Matrículas" and the joined "10 e 20".
    tarvo().projeto().AreasProjeto()[0] = Area(PerimetroGeral, PerimetroGeral, 3);
    tarvo().projeto().AreasProjeto() << Area(QStringLiteral("Matrícula"), QStringLiteral("10"), 3)
                                     << Area(QStringLiteral("Matrícula"), QStringLiteral("20"), 3);
    GradeTexto& donos = tarvo().paginaProprietarios().grade();
    donos.defineLinhas(2);
    donos.defineTexto(1, 1, QStringLiteral("0"));
    donos.defineTexto(1, 2, QStringLiteral("José da Silva"));
    // The fields go to the title block as typed, blanks included.
    Controle<QLineEdit>(tarvo(), QStringLiteral("edDados_Imovel_Municipio"))->setText(QStringLiteral(" São Luís "));
    Controle<QLineEdit>(tarvo(), QStringLiteral("edDados_Processo_ART"))->setText(QStringLiteral("123 "));
    // dadosFolha reads the current fields directly, so " São Luís " and "123 " keep their blanks.
    const DadosFolha d = tarvo().comandosFolha().dadosFolha();
    EXPECT_EQ(d.imovelMunicipio, QStringLiteral(" São Luís "));
    EXPECT_EQ(d.art, QStringLiteral("123 "));
    EXPECT_EQ(d.documento, QStringLiteral("Matrículas"));
    EXPECT_EQ(d.matricula, QStringLiteral("10 e 20"));
    // Five owner lines are built from the single owner row, and the first starts with the owner's
    // name.
    ASSERT_EQ(d.linhasProprietarios.size(), 5);
    EXPECT_TRUE(d.linhasProprietarios[0].startsWith(QStringLiteral("José da Silva")));
}

#include "teste_documentos_tarvo.moc"

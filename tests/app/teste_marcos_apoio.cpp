// The page "Bases de Apoio": the register's texts and dates, the monograph buttons, the pictures
// written into the delivery folder, and a mark taken from a vertex point of the CAD program
// linked in-process.
#include "app/ui/comandos_marcos_apoio.h"
#include "app/ui/pagina_marcos_apoio.h"
#include "app/ui/pergunta.h"
#include "app/ui/tarvo.h"
#include "cad/marco_apoio_cad.h"
#include "cad/pontos_vertice.h"
#include "documents/foto/edicao_foto.h"
#include "projeto/marcos_apoio.h"
#include "registros/ui/data_opcional.h"
#include "tests/app/tarvo_teste.h"
#include "tests/cad/desenho_teste.h"
#include "tests/pasta_base_teste.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace C = ColunaMarcoApoio;

namespace
{

// Builds a solid picture of the given size and colour in RGB32; the tests save it as a fixture
// file or hand it back as the croqui from the fake service.
QImage Figura(int largura, int altura, QColor cor)
{
    QImage r(largura, altura, QImage::Format_RGB32);
    r.fill(cor);
    return r;
}

// Puts the page inside a 1200 by 900 widget over a one-equipment table and replaces each outside
// service with a lambda that records its arguments into the members below. Each test then steers
// the replies through respostaAbrir, edicao, croqui and enderecoPpp, and reads what the page asked
// for.
class PaginaMarcosApoioTeste : public ::testing::Test
{
protected:
    PaginaMarcosApoioTeste()
        : equipamentos(8, 2)
    {
        // Row 1 holds the only equipment; columns 1 to 4 are what the equipment test expects in
        // the list, brand, model and serial fields.
        equipamentos.defineTexto(1, 0, QStringLiteral("1"));
        equipamentos.defineTexto(1, 1, QStringLiteral("GPS-01"));
        equipamentos.defineTexto(1, 2, QStringLiteral("Trimble"));
        equipamentos.defineTexto(1, 3, QStringLiteral("R8"));
        equipamentos.defineTexto(1, 4, QStringLiteral("NS123"));
        folha.resize(1200, 900);
        // The layout is owned by folha through Qt parenting, so it is not deleted by hand.
        new QVBoxLayout(&folha);
        DialogosRegistro dialogos;
        // Every confirmation is answered yes, so the page always goes ahead; each warning lands in
        // mensagens, where the tests count it.
        dialogos.pergunta = [](const QString&, const QString&) { return true; };
        dialogos.aviso = [this](const QString& t) { mensagens << t; };
        pagina = new PaginaMarcosApoio(equipamentos, dialogos, &folha);
        ServicosMarcosApoio s;
        // The lambdas read the fixture's members when they are called, not when they are made, so
        // a test can change enderecoPpp or pastaMonografias between clicks.
        s.configuracao = [this](const QString& chave) {
            // The PPP address is empty until a test sets it, which lets the page fall back to its
            // default address.
            if (chave == QLatin1String("edConf_EnderecoPpp"))
                return enderecoPpp;
            // Keys ending in Descricao get the two-line route text and all other keys get the
            // location text; these are the defaults a newly added mark must show.
            return chave.endsWith(QLatin1String("Descricao")) ? QStringLiteral("Siga pela estrada\nvicinal")
                                                              : QStringLiteral("Marco ao lado\nda porteira");
        };
        s.pastaMonografias = [this] { return pastaMonografias; };
        s.abreImagem = [this](const QString&) { return respostaAbrir; };
        // With edicao unset the picture comes back unchanged, and the tests treat that as a
        // cancelled edit.
        s.editaImagem = [this](const QImage& i) { return edicao ? edicao(i) : i; };
        // Records the label and the centre asked for, then returns croqui, which is empty until a
        // test sets it, so the page gets no picture to write.
        s.geraCroqui = [this](const QString& rotulo, double latitude, double longitude) -> std::optional<QImage> {
            rotulos << rotulo;
            centros << std::pair {latitude, longitude};
            return croqui;
        };
        // The fake conversion gives latitude norte / -1e6 and longitude este / -1e4. For the
        // form's 7450000 and 350000 that is (-7.45, -35.0), the fallback centre in the croqui
        // test.
        s.geograficas = [](double este, double norte) { return std::pair {norte / -1e6, este / -1e4}; };
        s.mensagem = [this](const QString& titulo, const QString& texto) { mensagens << titulo + u'|' + texto; };
        pagina->defineServicos(s);
        // The widget is shown here because the visibility and focus checks need shown ancestors.
        folha.show();
        // The folder sits inside the temporary directory and is not created here, so the first
        // write into it must create it.
        pastaMonografias = entrega.path() + QStringLiteral("/1-Arquivos_Literais/1.3-Monografias_Vertices_Apoio");
    }
    // c finds the control of that object name under folha and casts it to W; clica clicks a named
    // button.
    template<class W = QWidget> W* c(const char* nome) { return Controle<W>(folha, QString::fromLatin1(nome)); }
    void clica(const char* nome) { c<QAbstractButton>(nome)->click(); }
    // A mark added with that name and applied.
    void adiciona(const QString& nome)
    {
        // The fixed plane coordinates make the croqui fallback centre (-7.45, -35.0).
        clica("btnApoio_Adicionar");
        c<QLineEdit>("edApoio_Nome")->setText(nome);
        c<QLineEdit>("edApoio_Norte")->setText(QStringLiteral("7450000"));
        c<QLineEdit>("edApoio_Este")->setText(QStringLiteral("350000"));
        clica("btnApoio_Aplicar");
    }

    GradeTexto equipamentos;
    QWidget folha;
    PaginaMarcosApoio* pagina = nullptr;
    // The temporary directory and everything the page writes into it are removed when the fixture
    // ends.
    QTemporaryDir entrega;
    QString enderecoPpp;
    QString pastaMonografias;
    QString respostaAbrir;
    std::function<QImage(const QImage&)> edicao;
    std::optional<QImage> croqui;
    QStringList mensagens, rotulos;
    QList<std::pair<double, double>> centros; // latitude and longitude of each croqui asked for
};

} // namespace

TEST_F(PaginaMarcosApoioTeste, AdicionarPreencheOsTextosPadraoSemImagens)
{
    // The first mark gets a picture and the PPP box, so the second Add can show that neither is
    // carried into the new row.
    adiciona(QStringLiteral("M1"));
    ASSERT_TRUE(Figura(20, 10, Qt::red).save(entrega.filePath(QStringLiteral("f.png"))));
    clica("btnApoio_Editar");
    // Typing the path loads the picture without going through the open dialog.
    c<QLineEdit>("edApoio_Foto")->setText(entrega.filePath(QStringLiteral("f.png")));
    EXPECT_FALSE(pagina->foto().isNull());
    c<QCheckBox>("edApoio_PPP")->setChecked(true);
    clica("btnApoio_Aplicar");

    // The new empty row shows the configured default texts and no picture, path or PPP mark.
    clica("btnApoio_Adicionar");
    EXPECT_EQ(c<QPlainTextEdit>("mApoio_Descricao")->toPlainText(), QStringLiteral("Siga pela estrada\nvicinal"));
    EXPECT_EQ(c<QPlainTextEdit>("mApoio_Localizacao")->toPlainText(), QStringLiteral("Marco ao lado\nda porteira"));
    EXPECT_TRUE(pagina->foto().isNull());
    EXPECT_TRUE(c<QLabel>("imFoto")->pixmap().isNull());
    EXPECT_TRUE(c<QLineEdit>("edApoio_Foto")->text().isEmpty());
    EXPECT_FALSE(c<QCheckBox>("edApoio_PPP")->isChecked());
}

TEST_F(PaginaMarcosApoioTeste, TextosDeCincoLinhasFicamNumaLinha)
{
    clica("btnApoio_Adicionar");
    c<QLineEdit>("edApoio_Nome")->setText(QStringLiteral("M1"));
    // Both "\n" and "\r\n" are dropped with no separator in their place, so "um\ndois" is stored
    // as "umdois".
    c<QPlainTextEdit>("mApoio_Localizacao")->setPlainText(QStringLiteral("um\ndois\r\ntrês\nquatro\ncinco"));
    c<QPlainTextEdit>("edApoio_EReferencia")->setPlainText(QStringLiteral("SPC1\nSPJA"));
    clica("btnApoio_Aplicar");
    EXPECT_EQ(pagina->grade().texto(1, C::Localizacao), QStringLiteral("umdoistrêsquatrocinco"));
    // The stations keep their lines.
    EXPECT_EQ(pagina->grade().texto(1, C::EstacoesReferencia), QStringLiteral("SPC1\nSPJA"));
}

TEST_F(PaginaMarcosApoioTeste, EquipamentoPreencheMarcaModeloESerie)
{
    // The combo box is only filled by this call, so it runs before the identifier is chosen.
    pagina->atualizaEquipamentos();
    clica("btnApoio_Adicionar");
    // Choosing the identifier copies columns 2, 3 and 4 of its row into the brand, model and
    // serial fields.
    c<QComboBox>("edApoio_Ident_Equip")->setCurrentText(QStringLiteral("GPS-01"));
    EXPECT_EQ(c<QLineEdit>("edApoio_Marca")->text(), QStringLiteral("Trimble"));
    EXPECT_EQ(c<QLineEdit>("edApoio_Modelo")->text(), QStringLiteral("R8"));
    EXPECT_EQ(c<QLineEdit>("edApoio_NS")->text(), QStringLiteral("NS123"));
}

TEST_F(PaginaMarcosApoioTeste, ListaDeEquipamentosTomaCadaLinhaDaTabela)
{
    // Each call refreshes the list, so it reflects the table as it stands at that moment.
    const auto itens = [this] {
        pagina->atualizaEquipamentos();
        auto* lista = c<QComboBox>("edApoio_Ident_Equip");
        QStringList r;
        for (int i = 0; i < lista->count(); ++i)
            r << lista->itemText(i);
        return r;
    };
    // Three rows give two items, those of rows 1 and 2.
    equipamentos.defineLinhas(3);
    equipamentos.defineTexto(2, 1, QStringLiteral("GPS-02"));
    EXPECT_EQ(itens(), (QStringList {"GPS-01", "GPS-02"}));
    // An empty table is its one blank row.
    equipamentos.defineLinhas(2);
    // Clearing row 1's identifier leaves one empty item rather than an empty list.
    equipamentos.defineTexto(1, 1, QString());
    EXPECT_EQ(itens(), QStringList {QString()});
}

TEST_F(PaginaMarcosApoioTeste, BotoesDaMonografiaSeguemOMarcoEOArquivo)
{
    // The three button states are read in the order generate, view, copy from other projects.
    auto estados = [this] {
        return std::array {c<QAbstractButton>("btnApoio_GeraMonografia")->isEnabled(),
            c<QAbstractButton>("btnApoio_VerMonografia")->isEnabled(),
            c<QAbstractButton>("btnApoio_CopiarOutrosProjetos")->isEnabled()};
    };
    // Empty register: only the import.
    EXPECT_EQ(estados(), (std::array {false, false, true}));
    // The slash in the name tests how the monograph file name is built from the mark's name.
    adiciona(QStringLiteral("M/1"));
    EXPECT_EQ(estados(), (std::array {true, false, false}));
    ASSERT_TRUE(QDir().mkpath(pastaMonografias));
    QFile f(ArquivoMonografiaMarco(pastaMonografias, QStringLiteral("M/1")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The name is turned into the file name MONOGRAFIA_M_1.docx, with the slash replaced by an
    // underscore.
    EXPECT_TRUE(f.fileName().endsWith(QLatin1String("/MONOGRAFIA_M_1.docx")));
    // Creating the file does not update the buttons by itself; this call has to run before the
    // view button turns on.
    pagina->atualizaBotoesMonografia();
    EXPECT_EQ(estados(), (std::array {true, true, false}));
    // A new empty row selected: neither monograph button.
    clica("btnApoio_Adicionar");
    EXPECT_EQ(estados(), (std::array {false, false, false}));
}

TEST_F(PaginaMarcosApoioTeste, DataComMesPrimeiroAindaPreencheAData)
{
    // The first case is read day first, giving 5 March. In the second, 25 cannot be a month, so it
    // is read month first. The ISO text yields no date at all.
    const struct {
        const char* ocupacao;
        QDate esperada;
    } casos[] = {
        {"05/03/2024 10:00:00", QDate(2024, 3, 5)},
        {"03/25/2024 10:00:00", QDate(2024, 3, 25)},
        {"2024-03-25", QDate()},
    };
    for (const auto& caso : casos) {
        tPto p;
        p.Nome = QStringLiteral("M1");
        p.Gnss.edita().DataOcupacao = QString::fromLatin1(caso.ocupacao);
        // A base station is given, so the PPP box stays unchecked, unlike the vertex test below
        // where none is given.
        p.Gnss.edita().PontoOrigem = QStringLiteral("SPC1");
        pagina->preencheDoPonto(p, QStringLiteral("23°S"), QStringLiteral("46°W"));
        auto* data = c<DataOpcional>("edApoio_Data");
        // An empty date field is compared as a null QDate, so the ISO case is expected to leave
        // the field empty.
        EXPECT_EQ(data->vazia() ? QDate() : data->date(), caso.esperada) << caso.ocupacao;
        EXPECT_FALSE(c<QCheckBox>("edApoio_PPP")->isChecked());
    }
}

TEST_F(PaginaMarcosApoioTeste, ImagemEditadaVaiParaAPastaDeEntregaECancelarMantem)
{
    const QString original = entrega.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(Figura(40, 30, Qt::darkGreen).save(original));
    clica("btnApoio_Adicionar");
    c<QLineEdit>("edApoio_Nome")->setText(QStringLiteral("M1"));
    respostaAbrir = original;
    // The open dialog's reply is the 40 by 30 original, which becomes the page's picture.
    clica("btnApoio_AbrirFoto");
    ASSERT_EQ(pagina->foto().size(), QSize(40, 30));

    // Cancelled dialogs: the picture and the path as they were.
    respostaAbrir.clear();
    clica("btnApoio_AbrirFoto");
    // edicao is still unset, so the edit gives back the same picture and the path stays on the
    // original file.
    clica("Button25");
    EXPECT_EQ(c<QLineEdit>("edApoio_Foto")->text(), original);
    EXPECT_EQ(pagina->foto().size(), QSize(40, 30));

    // The crop to 20 by 10 makes the edited picture differ, so the page writes it.
    edicao = [](const QImage& i) { return i.copy(0, 0, 20, 10); };
    clica("Button25");
    // The edited picture is saved as FOTO_<name>.jpg in the delivery folder, which did not exist
    // until now.
    const QString entregue = pastaMonografias + QStringLiteral("/FOTO_M1.jpg");
    EXPECT_EQ(c<QLineEdit>("edApoio_Foto")->text(), entregue);
    EXPECT_EQ(QImage(entregue).size(), QSize(20, 10));
    // The source file keeps its 40 by 30 size; only the copy in the delivery folder holds the
    // edit.
    EXPECT_EQ(QImage(original).size(), QSize(40, 30));
    EXPECT_FALSE(c<QLabel>("imFoto")->pixmap().isNull());
    // Only the edited picture was written; the cancelled attempts left no file behind.
    EXPECT_EQ(QDir(pastaMonografias).entryList(QDir::Files), QStringList {QStringLiteral("FOTO_M1.jpg")});

    // A folder that cannot be written: the message, and nothing changes.
    pastaMonografias = entrega.filePath(QStringLiteral("foto.jpg")) + QStringLiteral("/sub");
    edicao = [](const QImage& i) { return i.copy(0, 0, 5, 5); };
    clica("Button25");
    EXPECT_EQ(c<QLineEdit>("edApoio_Foto")->text(), entregue);
    EXPECT_EQ(pagina->foto().size(), QSize(20, 10));
    // Exactly one message is shown, and the path and the 20 by 10 picture stay as they were.
    EXPECT_EQ(mensagens.size(), 1);
}

TEST_F(PaginaMarcosApoioTeste, ImagemGrandeDemaisAvisaEMantemAAnterior)
{
    const QString original = entrega.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(Figura(40, 30, Qt::darkGreen).save(original));
    clica("btnApoio_Adicionar");
    respostaAbrir = original;
    clica("btnApoio_AbrirFoto");
    ASSERT_EQ(pagina->foto().size(), QSize(40, 30));

    // 50,000 x 50,000 pixels announced by the header: refused before any pixel is read
    const QString grande = QStringLiteral(KELDARA_FIXTURES "/foto/imagem_50000x50000.png");
    respostaAbrir = grande;
    clica("btnApoio_AbrirFoto");
    // The refusal message must contain both "grande demais" and the refused path.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("grande demais")) && mensagens[0].contains(grande))
        << mensagens[0].toStdString();
    // The earlier picture, its path and its preview all stay in place.
    EXPECT_EQ(c<QLineEdit>("edApoio_Foto")->text(), original);
    EXPECT_EQ(pagina->foto().size(), QSize(40, 30));
    EXPECT_FALSE(c<QLabel>("imFoto")->pixmap().isNull());
}

TEST_F(PaginaMarcosApoioTeste, CroquiDoFormularioVaiParaAPastaDeEntrega)
{
    clica("btnApoio_Adicionar");
    c<QLineEdit>("edApoio_Nome")->setText(QStringLiteral("M1"));
    // With no coordinates the page shows one message and does not call geraCroqui; the two labels
    // checked below come from the later clicks.
    clica("Button26");
    EXPECT_EQ(mensagens.size(), 1) << "sem coordenadas";
    c<QLineEdit>("edApoio_Norte")->setText(QStringLiteral("7450000"));
    c<QLineEdit>("edApoio_Este")->setText(QStringLiteral("350000"));
    // The form closed: nothing.
    clica("Button26");
    EXPECT_TRUE(c<QLineEdit>("edApoio_Croqui")->text().isEmpty());
    croqui = Figura(50, 40, Qt::blue);
    clica("Button26");
    // Two labels confirm that only the two clicks made with coordinates reached the service.
    EXPECT_EQ(rotulos, QStringList({QStringLiteral("M1"), QStringLiteral("M1")}));
    // The croqui is saved as CROQUI_<name>.jpg in the same delivery folder as the photo.
    EXPECT_EQ(c<QLineEdit>("edApoio_Croqui")->text(), pastaMonografias + QStringLiteral("/CROQUI_M1.jpg"));
    EXPECT_EQ(QImage(pastaMonografias + QStringLiteral("/CROQUI_M1.jpg")).size(), QSize(50, 40));
    // Centred on the mark's latitude and longitude when they read (typed with a decimal point or
    // comma), else on its plane coordinates in the project's zone.
    const struct {
        const char* latitude;
        const char* longitude;
        double lat, lon;
    } centros[] = {
        {"", "", -7.45, -35.0},
        {"16°21'10.1234\" S", "46°54'22.5678\" W", -(16 + 21 / 60.0 + 10.1234 / 3600),
            -(46 + 54 / 60.0 + 22.5678 / 3600)},
        {"16°21'10,1234\" N", "46°54'22,5678\" E", 16 + 21 / 60.0 + 10.1234 / 3600, 46 + 54 / 60.0 + 22.5678 / 3600},
        {"16°21'10.1234\" S", "", -7.45, -35.0}, {"-16.3528", "-46.9063", -7.45, -35.0}, // not a degree text
        {"95°00'00\" S", "46°54'22.5678\" W", -7.45, -35.0}, // beyond the pole
    };
    for (const auto& k : centros) {
        c<QLineEdit>("edApoio_Latitude")->setText(QString::fromUtf8(k.latitude));
        c<QLineEdit>("edApoio_Longitude")->setText(QString::fromUtf8(k.longitude));
        // this-> reaches the fixture's record of centres, which the local table of the same name
        // hides.
        this->centros.clear();
        clica("Button26");
        ASSERT_EQ(this->centros.size(), 1) << k.latitude;
        EXPECT_NEAR(this->centros[0].first, k.lat, 1e-9) << k.latitude;
        EXPECT_NEAR(this->centros[0].second, k.lon, 1e-9) << k.longitude;
    }
    // Applying stores the croqui path in the row's Croqui column.
    clica("btnApoio_Aplicar");
    EXPECT_EQ(pagina->grade().texto(1, C::Croqui), pastaMonografias + QStringLiteral("/CROQUI_M1.jpg"));
    // A screenshot of the page is saved in the tests' output folder; the result of mkpath is not
    // checked.
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(folha.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/pagina_marcos_apoio.png")));
}

TEST_F(PaginaMarcosApoioTeste, PontoDeVerticeSemEstacaoBaseMarcaPpp)
{
    PastaBaseTeste base;
    ASSERT_TRUE(base.instala());
    DesenhoTeste d;
    tPto p;
    p.Nome = QStringLiteral("ABC-M-0001");
    p.Este = 350000.125L;
    p.Norte = 7450000.5L;
    p.Cota = 812.25L;
    p.SigmaNorte = QStringLiteral("0.011");
    p.SigmaEste = QStringLiteral("0.012");
    p.SigmaCota = QStringLiteral("0.020");
    p.Gnss.edita().MeridianoCentral = QStringLiteral("45");
    p.Gnss.edita().DataOcupacao = QStringLiteral("25/03/2024 10:00:00");
    // The vertex point is placed in the test drawing at the same coordinates as the pick queued
    // next.
    CriaPontoVertice(d.documento(), p);
    // The queued point is used as the user's pick when the selection asks for one.
    d.cad.estado.enfileira({EntradaFila::Tipo::Ponto, {350000.125, 7450000.5, 0}, {}, {}});
    const SelecaoApoio s = SelecionaMarcoApoioCad(d.ligacao(), 1000);
    ASSERT_EQ(s.fim, FimSelecaoApoio::Lido);
    // The point has no base station, so the filled form marks PPP, as the stored "1" below shows.
    pagina->preencheDoPonto(s.ponto, QStringLiteral("23°S"), QStringLiteral("46°W"));
    clica("btnApoio_Aplicar");
    const GradeTexto& g = pagina->grade();
    EXPECT_EQ(g.texto(1, C::Nome), QStringLiteral("ABC-M-0001"));
    // Numbers are stored in their shortest text form, and the occupation date keeps only its day
    // part, "25/03/2024".
    EXPECT_EQ(g.texto(1, C::Norte), QStringLiteral("7450000.5"));
    EXPECT_EQ(g.texto(1, C::Este), QStringLiteral("350000.125"));
    EXPECT_EQ(g.texto(1, C::Altitude), QStringLiteral("812.25"));
    EXPECT_EQ(g.texto(1, C::RmsLatitude), QStringLiteral("0.011"));
    EXPECT_EQ(g.texto(1, C::Data), QStringLiteral("25/03/2024"));
    // Latitude and longitude come from the texts passed in, not from the point.
    EXPECT_EQ(g.texto(1, C::Latitude), QStringLiteral("23°S"));
    EXPECT_EQ(g.texto(1, C::Ppp), QStringLiteral("1"));
}

TEST_F(PaginaMarcosApoioTeste, CoordenadasDoPontoEmFormatoGeral)
{
    const struct {
        long double valor;
        const char* texto;
    } casos[] = {{812.25L, "812.25"}, {0, "0"}, {0.00001L, "0.00001"}, {0.000001L, "1E-6"},
        {7450000.123456789L, "7450000.12345679"}};
    for (const auto& k : casos) {
        tPto p;
        p.Nome = QStringLiteral("M1");
        p.Norte = k.valor;
        p.Este = k.valor;
        p.Cota = k.valor;
        pagina->preencheDoPonto(p, QString(), QString());
        for (const char* campo : {"edApoio_Norte", "edApoio_Este", "edApoio_Altitude"})
            EXPECT_EQ(c<QLineEdit>(campo)->text(), QString::fromLatin1(k.texto)) << campo;
    }
}

namespace
{

// The main window with the CAD program linked in-process and a defined drawing scale.
class SelecionarNoCadTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The automatic reply records each box as "title: text" and answers IDYES, so no dialog
        // waits for a user.
        ASSERT_TRUE(base.instala());
        DefineRespostaAutomatica([this](TipoCaixa, const QString& titulo, const QString& texto) {
            caixas << titulo + QStringLiteral(": ") + texto;
            return IDYES;
        });
        tarvo = std::make_unique<TfTarvo>();
        // The fake connector stands in for the in-process CAD program, answering under that
        // application name.
        auto conector = std::make_unique<CadFalso>(QStringList {QStringLiteral("AutoCAD.Application")});
        cad = conector.get();
        tarvo->defineConectorCad(std::move(conector));
        ASSERT_TRUE(tarvo->ConectaCad());
        // Messages from connecting are discarded so each test counts only its own boxes.
        caixas.clear();
        // The drawing scale is set to 1000 so the selection command is allowed to ask for a point.
        Controle<QLineEdit>(*tarvo, QStringLiteral("edPlanta_EscalaDesenho"))->setText(QStringLiteral("1000"));
        tPto p;
        p.Nome = QStringLiteral("ABC-M-0001");
        p.Este = 350000;
        p.Norte = 7450000;
        p.SigmaEste = p.SigmaNorte = p.SigmaCota = QStringLiteral("0.01");
        CriaPontoVertice(documento(), p);
        // OSMODE is set to 35 so each test can check that the command puts it back afterwards.
        documento().SetVariable(QStringLiteral("OSMODE"), 35);
    }
    void TearDown() override
    {
        // The window is destroyed while the automatic reply is still set, so any box raised during
        // teardown is still answered.
        tarvo.reset();
        DefineRespostaAutomatica(nullptr);
    }
    DocumentoCad documento() const { return tarvo->AcadParams().Aplicacao->ActiveDocument(); }
    // Counts the block insertions in the active drawing, that is, the blocks the command placed.
    int blocos() const
    {
        int n = 0;
        for (Handle h : cad->estado.ativo()->emOrdem())
            n += cad->estado.ativo()->entidade(h)->tipo == TipoEntidade::Insercao;
        return n;
    }
    void pick(double x, double y) { cad->estado.enfileira({EntradaFila::Tipo::Ponto, {x, y, 0}, {}, {}}); }

    PastaBaseTeste base;
    std::unique_ptr<TfTarvo> tarvo;
    CadFalso* cad = nullptr;
    QStringList caixas;
};

} // namespace

TEST_F(SelecionarNoCadTeste, PontoDeVerticeViraMarcoComSeuBloco)
{
    // The pick falls exactly on the vertex point created in SetUp.
    pick(350000, 7450000);
    tarvo->comandosApoio().SelecionaMarcoApoio();
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join(u'\n').toStdString();
    EXPECT_EQ(Controle<QLineEdit>(*tarvo, QStringLiteral("edApoio_Nome"))->text(), QStringLiteral("ABC-M-0001"));
    EXPECT_FALSE(Controle<QLineEdit>(*tarvo, QStringLiteral("edApoio_Latitude"))->text().isEmpty());
    // The point has no base station, so PPP is checked; one block is inserted and OSMODE goes back
    // to 35.
    EXPECT_TRUE(Controle<QCheckBox>(*tarvo, QStringLiteral("edApoio_PPP"))->isChecked());
    EXPECT_EQ(blocos(), 1);
    EXPECT_EQ(documento().GetVariable(QStringLiteral("OSMODE")).toInteger(), 35);
}

TEST_F(SelecionarNoCadTeste, LugarSemPontoAvisaENaoMudaNada)
{
    // The pick is 50 units away on each axis, so no vertex point is found there.
    pick(350050, 7450050);
    tarvo->comandosApoio().SelecionaMarcoApoio();
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_TRUE(caixas[0].startsWith(QStringLiteral("Erro!!: Não há ponto de vértice")));
    EXPECT_TRUE(Controle<QLineEdit>(*tarvo, QStringLiteral("edApoio_Nome"))->text().isEmpty());
    EXPECT_TRUE(Controle<QLineEdit>(*tarvo, QStringLiteral("edApoio_Norte"))->text().isEmpty());
    EXPECT_FALSE(Controle<QCheckBox>(*tarvo, QStringLiteral("edApoio_PPP"))->isChecked());
    EXPECT_EQ(blocos(), 0);
    EXPECT_EQ(documento().GetVariable(QStringLiteral("OSMODE")).toInteger(), 35);
}

TEST_F(SelecionarNoCadTeste, CancelarDevolveOOsmode)
{
    // A queued cancel ends the pick with no box shown, and OSMODE is still restored.
    cad->estado.enfileira({EntradaFila::Tipo::Cancela, {}, {}, {}});
    tarvo->comandosApoio().SelecionaMarcoApoio();
    EXPECT_TRUE(caixas.isEmpty());
    EXPECT_EQ(documento().GetVariable(QStringLiteral("OSMODE")).toInteger(), 35);
    EXPECT_TRUE(Controle<QLineEdit>(*tarvo, QStringLiteral("edApoio_Nome"))->text().isEmpty());
}

TEST_F(SelecionarNoCadTeste, SemEscalaAvisaSemPedirPonto)
{
    // A scale of 999 counts as not defined, so the command warns and never asks for a pick.
    Controle<QLineEdit>(*tarvo, QStringLiteral("edPlanta_EscalaDesenho"))->setText(QStringLiteral("999"));
    tarvo->comandosApoio().SelecionaMarcoApoio();
    EXPECT_EQ(
        caixas, QStringList {QStringLiteral("Erro!!: A escala do desenho ainda não foi definida. Favor definir.")});
    EXPECT_EQ(documento().GetVariable(QStringLiteral("OSMODE")).toInteger(), 35);
}

TEST_F(PaginaMarcosApoioTeste, MedicaoPorPppPreencheAsEstacoesSoNoCliqueDoUsuario)
{
    clica("btnApoio_Adicionar");
    auto* estacoes = c<QPlainTextEdit>("edApoio_EReferencia");
    auto* ppp = c<QCheckBox>("edApoio_PPP");
    estacoes->setPlainText(QStringLiteral("SPC1\nSPJA"));
    // Showing a mark sets the box without touching the memo.
    ppp->setChecked(true);
    EXPECT_EQ(estacoes->toPlainText(), QStringLiteral("SPC1\nSPJA"));
    ppp->setChecked(false);
    // Unchecking first makes the next click check the box, which writes the PPP sentence.
    ppp->click();
    EXPECT_TRUE(estacoes->toPlainText().startsWith(
        QStringLiteral("Foi utilizado o método de Posicionamento por Ponto Preciso (PPP), disponibilizado pelo IBGE "
                       "(Instituto Brasileiro de Geografia e Estatística), em seu site ")));
    EXPECT_TRUE(estacoes->toPlainText().endsWith(u'.'));
    EXPECT_TRUE(estacoes->toPlainText().contains(QString::fromLatin1(kEnderecoServicoPpp)));
    // Unchecking by click empties the stations text.
    ppp->click();
    EXPECT_TRUE(estacoes->toPlainText().isEmpty());
    // The address is a setting; the institute's page is only its default.
    enderecoPpp = QStringLiteral("https://ppp.exemplo.br/servico");
    ppp->click();
    EXPECT_TRUE(estacoes->toPlainText().contains(enderecoPpp));
    EXPECT_FALSE(estacoes->toPlainText().contains(QString::fromLatin1(kEnderecoServicoPpp)));
}

// The captioned frames sit inside the edit group: its enabling, edit colour and leave guard reach
// their fields.
TEST_F(PaginaMarcosApoioTeste, MoldurasGuardamSeusCamposDentroDoGrupoDeEdicao)
{
    struct Moldura {
        const char* titulo;
        std::vector<const char*> campos;
    };
    const Moldura molduras[] = {
        {"Estações de Referência Utilizadas", {"edApoio_EReferencia"}},
        {"Equipamento Utilizado", {"edApoio_Ident_Equip", "edApoio_Marca", "edApoio_Modelo", "edApoio_NS"}},
        {"Textos", {"mApoio_Localizacao", "mApoio_Descricao"}},
    };
    auto* grupo = c<QGroupBox>("gpApoio");
    // Looks through the group's nested group boxes for the given title and returns nullptr if none
    // has it.
    const auto caixaDe = [grupo](const char* titulo) -> QGroupBox* {
        for (auto* caixa : grupo->findChildren<QGroupBox*>())
            if (caixa->title() == QString::fromUtf8(titulo))
                return caixa;
        return nullptr;
    };
    for (const Moldura& m : molduras) {
        const QGroupBox* caixa = caixaDe(m.titulo);
        ASSERT_NE(caixa, nullptr) << m.titulo;
        for (const char* campo : m.campos)
            EXPECT_TRUE(caixa->isAncestorOf(c(campo))) << campo;
    }
    // The stations' memo shows under its caption alone.
    EXPECT_FALSE(pagina->registro().rotulo(QStringLiteral("edApoio_EReferencia"))->isVisible());
    EXPECT_TRUE(pagina->registro().rotulo(QStringLiteral("edApoio_Marca"))->isVisible());

    // Outside an edit the framed fields are disabled along with their group.
    EXPECT_FALSE(c("mApoio_Descricao")->isEnabled());
    clica("btnApoio_Adicionar");
    EXPECT_TRUE(c("mApoio_Descricao")->isEnabled());
    // The frame takes the edit group's background colour rather than the application's button
    // colour.
    EXPECT_NE(caixaDe("Textos")->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(caixaDe("Textos")->palette().color(QPalette::Window), grupo->palette().color(QPalette::Window));
    // Moving between framed fields stays in the edit.
    QApplication::setActiveWindow(&folha);
    c("edApoio_Nome")->setFocus();
    c("edApoio_Marca")->setFocus();
    c("mApoio_Descricao")->setFocus();
    // Moving focus between framed fields keeps the record in edit and raises no message from the
    // leave guard.
    EXPECT_TRUE(pagina->registro().registro().emEdicao());
    EXPECT_TRUE(mensagens.isEmpty());
}

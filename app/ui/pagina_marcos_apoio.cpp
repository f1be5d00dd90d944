/*
 * Builds the support-mark page around a generic register page described by `PaginaDosMarcos`, and
 * adds behaviour that the register's fields alone do not have. The equipment field is an editable
 * combo listing the shared equipment table; picking an identification fills brand, model and
 * serial. Two picture panels show the photo and the sketch whose paths are register fields. A
 * loaded picture is kept per kind together with the path it was read from, so a path change that
 * matches it does not reload it. The monograph buttons follow the current row and what exists on
 * disk. All outside work (dialogs, settings, messages, image editing, coordinate conversion,
 * sketch making) goes through the `m_servicos` functions, which the page checks before most calls.
 */
#include "app/ui/pagina_marcos_apoio.h"

#include "common/erros.h"
#include "common/formatacao.h"
#include "documents/foto/edicao_foto.h"
#include "geodesy/texto_angulo.h"
#include "projeto/marcos_apoio.h"
#include "registros/tabelas_compartilhadas.h"
#include "registros/ui/data_opcional.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <tuple>

namespace C = ColunaMarcoApoio;

namespace
{

using T = TipoCampoRegistro;

// Describes the register: window and group titles, the object names of its group and button
// prefix, one entry per column (object name, label and, where not a plain line edit, its kind),
// then the titled boxes that gather some of the fields.
DescricaoPagina PaginaDosMarcos()
{
    return {QStringLiteral("Cadastro de Marcos de Apoio"), QStringLiteral("gpApoio"),
        QStringLiteral("Dados do marco de apoio"), QStringLiteral("btnApoio_"),
        {
            {C::Nome, "edApoio_Nome", "Nome"},
            {C::Norte, "edApoio_Norte", "Coord. Norte"},
            {C::Este, "edApoio_Este", "Coord. Este"},
            {C::Altitude, "edApoio_Altitude", "Altitude "},
            {C::MeridianoCentral, "edApoio_MC", "Meridiano Central"},
            {C::Latitude, "edApoio_Latitude", "Latitude"},
            {C::Longitude, "edApoio_Longitude", "Longitude"},
            {C::RmsLatitude, "edApoio_RMS_lat", "RMS Lat"},
            {C::RmsLongitude, "edApoio_RMS_Long", "RMS Long"},
            {C::RmsAltitude, "edApoio_RMS_Alt", "RMS ALtitude"},
            {C::EstacoesReferencia, "edApoio_EReferencia", "Estações de Referência Utilizadas", T::Memo},
            {C::Data, "edApoio_Data", "Data das Observações", T::Data},
            {C::Equipamento, "edApoio_Ident_Equip", "Identificação", T::ComboTexto},
            {C::Marca, "edApoio_Marca", "Marca"},
            {C::Modelo, "edApoio_Modelo", "Modelo"},
            {C::NumeroSerie, "edApoio_NS", "Número de Série"},
            {C::Localizacao, "mApoio_Localizacao", "Localização", T::Memo},
            {C::Descricao, "mApoio_Descricao", "Descrição", T::Memo},
            {C::Foto, "edApoio_Foto", "Fotografia do Vértice"},
            {C::Croqui, "edApoio_Croqui", "Croqui de Localização"},
            {C::Ppp, "edApoio_PPP", "Medição por PPP", T::Marca},
        },
        {
            {QStringLiteral("Estações de Referência Utilizadas"), {QStringLiteral("edApoio_EReferencia")}},
            {QStringLiteral("Equipamento Utilizado"),
                {QStringLiteral("edApoio_Ident_Equip"), QStringLiteral("edApoio_Marca"),
                    QStringLiteral("edApoio_Modelo"), QStringLiteral("edApoio_NS")}},
            {QStringLiteral("Textos"), {QStringLiteral("mApoio_Localizacao"), QStringLiteral("mApoio_Descricao")}},
        }};
}

} // namespace

// `m_equipamentos` holds a reference to the shared equipment table, which must outlive the page.
PaginaMarcosApoio::PaginaMarcosApoio(const GradeTexto& equipamentos, const DialogosRegistro& dialogos, QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaMarcosApoio"), folha)
    , m_equipamentos(equipamentos)
    , m_registro(new PaginaRegistro(RegistroMarcosApoio(), PaginaDosMarcos(), dialogos, this))
{
    corpo()->addWidget(m_registro, 1);
    // The field is a combo because of its `ComboTexto` kind. Making it editable lets an
    // identification absent from the table be typed. Every text change, typed or chosen, runs
    // `preencheEquipamento`.
    auto* equipamento = qobject_cast<QComboBox*>(m_registro->campo(QStringLiteral("edApoio_Ident_Equip")));
    equipamento->setEditable(true);
    connect(equipamento, &QComboBox::currentTextChanged, this, &PaginaMarcosApoio::preencheEquipamento);

    // The two picture panels go into the edit group, above "Aplicar".
    auto* formulario = static_cast<QFormLayout*>(m_registro->grupo()->layout());
    // `rowCount() - 1` places each panel just before the current last row. The photo goes in
    // first, so it ends up above the sketch.
    for (bool croqui : {false, true}) {
        formulario->insertRow(formulario->rowCount() - 1, painelImagem(croqui));
        // Any change of a path field, by typing or from code, reloads that panel's picture.
        connect(caminho(croqui), &QLineEdit::textChanged, this, [this, croqui] { carregaImagem(croqui); });
    }

    // Also placed in the register, like the buttons added below.
    auto* selecionar
        = m_registro->acrescentaBotao(QStringLiteral("JvXPButton2"), QStringLiteral("Selecionar no AutoCAD"));
    // The monograph commands on a line of their own below the register, inside it: the page's
    // enabling passes over them and their states stay.
    auto* monografias = new QHBoxLayout;
    // The buttons are children of the register widget, so they sit with its other controls.
    auto botao = [&](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), m_registro);
        b->setObjectName(QString::fromLatin1(nome));
        monografias->addWidget(b);
        return b;
    };
    m_gerarMonografia = botao("btnApoio_GeraMonografia", "Gerar Monografia Selecionada");
    m_abrirMonografia = botao("btnApoio_VerMonografia", "Abrir Monografia Selecionada");
    m_importar = botao("btnApoio_CopiarOutrosProjetos", "Importar Marcos de Apoio de Outro Projeto");
    monografias->addStretch();
    static_cast<QVBoxLayout*>(m_registro->layout())->addLayout(monografias);
    connect(selecionar, &QAbstractButton::clicked, this, &PaginaMarcosApoio::selecionarNoCad);
    connect(m_gerarMonografia, &QAbstractButton::clicked, this, &PaginaMarcosApoio::gerarMonografia);
    connect(m_importar, &QAbstractButton::clicked, this, &PaginaMarcosApoio::importarDeOutroProjeto);
    // Takes the name from the field being edited, not from the grid. Nothing opens without a
    // folder or an open service.
    connect(m_abrirMonografia, &QAbstractButton::clicked, this, [this] {
        const QString pasta = m_servicos.pastaMonografias ? m_servicos.pastaMonografias() : QString();
        const QString nome = qobject_cast<QLineEdit*>(m_registro->campo(QStringLiteral("edApoio_Nome")))->text();
        if (!pasta.isEmpty() && m_servicos.abreArquivo)
            m_servicos.abreArquivo(ArquivoMonografiaMarco(pasta, nome));
    });

    // After the register's own handling of the same button.
    auto* adicionar = m_registro->findChild<QAbstractButton*>(QStringLiteral("btnApoio_Adicionar"));
    connect(adicionar, &QAbstractButton::clicked, this, &PaginaMarcosApoio::textosPadrao);
    // Only the user's click fills the stations memo: showing a mark (setChecked) never rewrites it.
    connect(qobject_cast<QCheckBox*>(m_registro->campo(QStringLiteral("edApoio_PPP"))), &QCheckBox::clicked, this,
        [this](bool marcado) {
            qobject_cast<QPlainTextEdit*>(m_registro->campo(QStringLiteral("edApoio_EReferencia")))
                ->setPlainText(marcado ? TextoEstacoesPpp(enderecoPpp()) : QString());
        });
    // The monograph buttons are recomputed on a row change, a grid change and "Adicionar", and
    // once now so they start in the right state.
    ControladorRegistro& controlador = m_registro->controlador();
    connect(m_registro->visao(), &VisaoGrade::linhaSelecionada, this, &PaginaMarcosApoio::atualizaBotoesMonografia);
    connect(&controlador, &ControladorRegistro::gradeAlterada, this, &PaginaMarcosApoio::atualizaBotoesMonografia);
    connect(adicionar, &QAbstractButton::clicked, this, &PaginaMarcosApoio::atualizaBotoesMonografia);
    atualizaBotoesMonografia();
}

// Builds one picture panel, either photo or sketch, with a 240 by 180 label and its buttons. The
// `croqui` flag chooses every name and text, and the sketch panel gets "Criar Croqui" as well.
QWidget* PaginaMarcosApoio::painelImagem(bool croqui)
{
    auto* painel
        = new QGroupBox(croqui ? QStringLiteral("Croqui de Localização") : QStringLiteral("Fotografia do Vértice"));
    painel->setObjectName(croqui ? QStringLiteral("pnCroqui") : QStringLiteral("pnFoto"));
    auto* l = new QHBoxLayout(painel);
    auto* visao = new QLabel(painel);
    visao->setObjectName(croqui ? QStringLiteral("imCroqui") : QStringLiteral("imFoto"));
    // The fixed size is also the box `mostraImagem` scales pictures into.
    visao->setFixedSize(240, 180);
    visao->setAlignment(Qt::AlignCenter);
    visao->setFrameShape(QFrame::StyledPanel);
    l->addWidget(visao);
    auto* botoes = new QVBoxLayout;
    auto botao = [&](const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, painel);
        b->setObjectName(nome);
        botoes->addWidget(b);
        return b;
    };
    auto* abre = botao(croqui ? QStringLiteral("btnApoio_AbrirCroqui") : QStringLiteral("btnApoio_AbrirFoto"),
        QStringLiteral("Abrir Imagem"));
    auto* edita
        = botao(croqui ? QStringLiteral("JvXPButton1") : QStringLiteral("Button25"), QStringLiteral("Editar Imagem"));
    auto* salva = botao(
        croqui ? QStringLiteral("JvXPButton4") : QStringLiteral("JvXPButton3"), QStringLiteral("Salvar Imagem"));
    connect(abre, &QPushButton::clicked, this, [this, croqui] { abreImagem(croqui); });
    connect(edita, &QPushButton::clicked, this, [this, croqui] { editaImagem(croqui); });
    connect(salva, &QPushButton::clicked, this, [this, croqui] { salvaImagem(croqui); });
    if (croqui) {
        auto* cria = botao(QStringLiteral("Button26"), QStringLiteral("Criar Croqui"));
        connect(cria, &QPushButton::clicked, this, &PaginaMarcosApoio::criaCroqui);
    }
    botoes->addStretch();
    l->addLayout(botoes);
    (croqui ? m_visaoCroqui : m_visaoFoto) = visao;
    return painel;
}

// The path field of each kind is a register line edit, chosen by `croqui`.
QLineEdit* PaginaMarcosApoio::caminho(bool croqui) const
{
    return qobject_cast<QLineEdit*>(
        m_registro->campo(croqui ? QStringLiteral("edApoio_Croqui") : QStringLiteral("edApoio_Foto")));
}

// Replaces the register's grid with `origem` while keeping the page's column widths, then selects
// row 1 and refreshes the monograph buttons.
void PaginaMarcosApoio::defineGrade(const GradeTexto& origem)
{
    GradeTexto& destino = grade();
    // The assignment replaces the widths too, so they are read first.
    std::vector<int> larguras;
    for (int c = 0; c < destino.colunas(); ++c)
        larguras.push_back(destino.larguraColuna(c));
    destino = origem;
    // Only columns present both before and after get their width back; with 5 old columns and 3
    // new ones, columns 0 to 2 are restored.
    for (int c = 0; c < destino.colunas() && c < static_cast<int>(larguras.size()); ++c)
        destino.defineLarguraColuna(c, larguras[static_cast<std::size_t>(c)]);
    m_registro->modelo().atualiza();
    // Row 1 is the first row after row 0, which the monograph check treats as the heading.
    m_registro->controlador().selecionaLinha(1);
    atualizaBotoesMonografia();
}

// The equipment table can change while the page is hidden, so the combo is rebuilt on every
// showing.
void PaginaMarcosApoio::showEvent(QShowEvent* e)
{
    PaginaTarvo::showEvent(e);
    atualizaEquipamentos();
}

void PaginaMarcosApoio::avisa(const QString& titulo, const QString& texto) const
{
    if (m_servicos.mensagem)
        m_servicos.mensagem(titulo, texto);
}

// Rebuilds the combo from the table and keeps the text it showed.
void PaginaMarcosApoio::atualizaEquipamentos()
{
    auto* lista = qobject_cast<QComboBox*>(m_registro->campo(QStringLiteral("edApoio_Ident_Equip")));
    const QString atual = lista->currentText();
    // Blocked so that clearing and refilling do not emit `currentTextChanged` and overwrite brand,
    // model and serial through `preencheEquipamento`.
    const QSignalBlocker bloqueio(lista);
    lista->clear();
    // Row 0 of the table is skipped, and each later row adds its identification.
    for (int l = 1; l < m_equipamentos.linhas(); ++l)
        lista->addItem(m_equipamentos.texto(l, ColunaEquipamento::Identificacao));
    lista->setCurrentText(atual);
}

// Fills brand, model and serial from the table row whose identification matches. With no match the
// fields keep their text; with duplicates the last matching row wins, since the loop does not
// stop.
void PaginaMarcosApoio::preencheEquipamento(const QString& identificacao)
{
    for (int l = 1; l < m_equipamentos.linhas(); ++l) {
        if (m_equipamentos.texto(l, ColunaEquipamento::Identificacao) != identificacao)
            continue;
        // Table columns 2, 3 and 4 go to "Marca", "Modelo" and "Número de Série" in that order.
        const std::pair<const char*, int> campos[] = {{"edApoio_Marca", 2}, {"edApoio_Modelo", 3}, {"edApoio_NS", 4}};
        for (const auto& [nome, coluna] : campos)
            qobject_cast<QLineEdit*>(m_registro->campo(QString::fromLatin1(nome)))
                ->setText(m_equipamentos.texto(l, coluna));
    }
}

// A configured address is used trimmed. When none is set, or it is blank, the built-in
// `kEnderecoServicoPpp` is used.
QString PaginaMarcosApoio::enderecoPpp() const
{
    const QString endereco
        = m_servicos.configuracao ? m_servicos.configuracao(QStringLiteral("edConf_EnderecoPpp")).trimmed() : QString();
    return endereco.isEmpty() ? QString::fromLatin1(kEnderecoServicoPpp) : endereco;
}

// Fills the new record's description and location memos with the configured default texts. Without
// a settings service they keep their contents.
void PaginaMarcosApoio::textosPadrao()
{
    if (!m_servicos.configuracao)
        return;
    qobject_cast<QPlainTextEdit*>(m_registro->campo(QStringLiteral("mApoio_Descricao")))
        ->setPlainText(m_servicos.configuracao(QStringLiteral("mConfig_TextoPadraoApoio_Descricao")));
    qobject_cast<QPlainTextEdit*>(m_registro->campo(QStringLiteral("mApoio_Localizacao")))
        ->setPlainText(m_servicos.configuracao(QStringLiteral("mConfig_TextoPadraoApoio_Localizacao")));
}

// Sets the three monograph buttons from the current row, the name field and the files on disk.
void PaginaMarcosApoio::atualizaBotoesMonografia()
{
    const GradeTexto& g = grade();
    const int linha = m_registro->registro().linhaAtual();
    // A row outside 1 to `linhas() - 1`, row 0 included, counts as no name, so "Gerar" is
    // disabled.
    const QString nome = linha > 0 && linha < g.linhas() ? g.texto(linha, C::Nome) : QString();
    m_gerarMonografia->setEnabled(!nome.isEmpty());
    bool abrir = false;
    if (!nome.isEmpty() && m_servicos.pastaMonografias) {
        const QString pasta = m_servicos.pastaMonografias();
        const QString campo = qobject_cast<QLineEdit*>(m_registro->campo(QStringLiteral("edApoio_Nome")))->text();
        // "Abrir" needs the file named after the name field to exist in the folder, so a mark
        // whose monograph was never generated cannot be opened.
        abrir = !pasta.isEmpty() && QFileInfo::exists(ArquivoMonografiaMarco(pasta, campo));
    }
    m_abrirMonografia->setEnabled(abrir);
    // Import is offered only when the grid holds a single row after row 0 and that row's name is
    // empty, that is, an empty register.
    m_importar->setEnabled(g.linhas() == 2 && g.texto(1, C::Nome).isEmpty());
}

// Fills the edit fields from a surveyed point and its given latitude and longitude text.
void PaginaMarcosApoio::preencheDoPonto(const tPto& p, const QString& latitude, const QString& longitude)
{
    // Outside editing, clicking "Adicionar" starts a new record. That click also runs the default
    // texts and the button update connected to it.
    if (!m_registro->registro().emEdicao())
        m_registro->findChild<QAbstractButton*>(QStringLiteral("btnApoio_Adicionar"))->click();
    // "edApoio_EReferencia" is a memo while the others are line edits, so both widget kinds are
    // handled by name.
    auto texto = [this](const char* nome, const QString& valor) {
        QWidget* w = m_registro->campo(QString::fromLatin1(nome));
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(valor);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            m->setPlainText(valor);
    };
    texto("edApoio_Nome", p.Nome);
    texto("edApoio_Norte", TextoGeral(static_cast<double>(p.Norte)));
    texto("edApoio_Este", TextoGeral(static_cast<double>(p.Este)));
    texto("edApoio_Altitude", TextoGeral(static_cast<double>(p.Cota)));
    texto("edApoio_MC", p.Gnss->MeridianoCentral);
    texto("edApoio_EReferencia", p.Gnss->PontoOrigem);
    auto* data = qobject_cast<DataOpcional*>(m_registro->campo(QStringLiteral("edApoio_Data")));
    // A date that `DataOcupacaoMarco` cannot turn into a valid `QDate` empties the field instead
    // of keeping the previous record's date.
    if (const QDate d = DataOcupacaoMarco(p.Gnss->DataOcupacao); d.isValid())
        data->setDate(d);
    else
        data->limpa();
    texto("edApoio_RMS_lat", p.SigmaNorte);
    texto("edApoio_RMS_Long", p.SigmaEste);
    texto("edApoio_RMS_Alt", p.SigmaCota);
    texto("edApoio_Latitude", latitude);
    texto("edApoio_Longitude", longitude);
    // `setChecked` does not emit `clicked`, so the stations memo keeps the `PontoOrigem` written
    // above. The box is ticked exactly when that origin is empty.
    qobject_cast<QCheckBox*>(m_registro->campo(QStringLiteral("edApoio_PPP")))
        ->setChecked(p.Gnss->PontoOrigem.isEmpty());
    // Setting the path also loads the photo, through the path field's change signal.
    texto("edApoio_Foto", p.Gnss->Imagem);
}

// Loads the picture named by the path field. A missing, non-file or unreadable path clears the
// panel.
void PaginaMarcosApoio::carregaImagem(bool croqui)
{
    const QString arquivo = caminho(croqui)->text();
    QString& mostrado = arquivoMostrado(croqui);
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile()) {
        // The picture already shown for this same path is not read again. This lets the other
        // methods set the path after loading a picture themselves.
        if (arquivo == mostrado)
            return;
        QImage lida(arquivo);
        if (!lida.isNull()) {
            imagem(croqui) = lida;
            mostrado = arquivo;
            mostraImagem(croqui);
            return;
        }
    }
    // Clearing `mostrado` as well means that typing the same path again later retries the read.
    imagem(croqui) = QImage();
    mostrado.clear();
    mostraImagem(croqui);
}

// Draws the stored picture scaled into the label, keeping proportions. In the 240 by 180 label a
// 4000 by 3000 photo becomes 240 by 180 and a 3000 by 3000 one becomes 180 by 180.
void PaginaMarcosApoio::mostraImagem(bool croqui)
{
    QLabel* v = visao(croqui);
    const QImage& i = imagem(croqui);
    // An empty picture leaves the label blank.
    if (i.isNull())
        v->clear();
    else
        v->setPixmap(QPixmap::fromImage(i.scaled(v->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PaginaMarcosApoio::abreImagem(bool croqui)
{
    if (!m_servicos.abreImagem)
        return;
    // The current path is handed to the dialog service, which returns the chosen file.
    const QString arquivo = m_servicos.abreImagem(caminho(croqui)->text());
    // A cancelled dialog, or a picture that cannot be opened, keeps the picture and its path.
    if (arquivo.isEmpty())
        return;
    QImage lida;
    try {
        // A read failure reports the `Erro` text and keeps the current picture and path.
        lida = LeImagem(arquivo);
    } catch (const Erro& e) {
        avisa(QStringLiteral("Erro!!"), e.mensagem());
        return;
    }
    imagem(croqui) = lida;
    arquivoMostrado(croqui) = arquivo; // read once: the path's change finds it shown
    caminho(croqui)->setText(arquivo);
    mostraImagem(croqui);
}

// Writes a new picture into the monograph folder under the mark's name and shows it. Returns
// false, with a message, when the write is not possible or fails.
bool PaginaMarcosApoio::entregaImagem(bool croqui, const QImage& nova)
{
    const QString pasta = m_servicos.pastaMonografias ? m_servicos.pastaMonografias() : QString();
    const QString nome = qobject_cast<QLineEdit*>(m_registro->campo(QStringLiteral("edApoio_Nome")))->text().trimmed();
    // The file name is built from the folder and the trimmed mark name, so both must be present
    // before anything is written.
    if (pasta.isEmpty() || nome.isEmpty()) {
        avisa(QStringLiteral("Erro!!"),
            pasta.isEmpty() ? QStringLiteral("Crie o projeto antes de gravar as imagens do marco.")
                            : QStringLiteral("Informe o nome do marco antes de gravar a imagem."));
        return false;
    }
    // The kind is passed too, so the photo and the sketch of one mark get separate files.
    const QString arquivo = ArquivoImagemMarco(pasta, nome, croqui);
    try {
        GravaImagem(nova, arquivo);
    } catch (const Erro& e) {
        avisa(QStringLiteral("Erro!!"), e.mensagem());
        return false;
    }
    imagem(croqui) = nova;
    arquivoMostrado(croqui) = arquivo;
    caminho(croqui)->setText(arquivo);
    mostraImagem(croqui);
    return true;
}

// Editing needs a loaded picture and an editing service.
void PaginaMarcosApoio::editaImagem(bool croqui)
{
    if (imagem(croqui).isNull() || !m_servicos.editaImagem)
        return;
    const QImage nova = m_servicos.editaImagem(imagem(croqui));
    // A result equal to the current picture writes nothing, so a dialog returning it unchanged
    // leaves the file alone.
    if (nova != imagem(croqui))
        entregaImagem(croqui, nova);
}

// Saves the shown picture, unchanged, to a file the user picks and makes that file the path.
void PaginaMarcosApoio::salvaImagem(bool croqui)
{
    if (imagem(croqui).isNull() || !m_servicos.salvaImagem)
        return;
    // The current path is the dialog's starting point, and an empty answer cancels.
    const QString arquivo = m_servicos.salvaImagem(caminho(croqui)->text());
    if (arquivo.isEmpty())
        return;
    try {
        GravaImagem(imagem(croqui), arquivo);
    } catch (const Erro& e) {
        avisa(QStringLiteral("Erro!!"), e.mensagem());
        return;
    }
    // Set before the path changes so `carregaImagem` finds the picture already shown and does not
    // read the file back.
    arquivoMostrado(croqui) = arquivo;
    caminho(croqui)->setText(arquivo);
}

namespace
{
// Decimal degrees of a typed degree text ("16°21'10.12\" S"), south and west negative; none when
// it is not such a text or lies beyond `limite` degrees.
std::optional<double> GrausDoTexto(const QString& texto, double limite)
{
    // Text without the degree sign, such as a plain number, gives no angle.
    if (!texto.contains(QChar(0x00B0)))
        return std::nullopt;
    const std::optional<double> graus = TextoParaGraus(texto, 1, 20);
    // The caller passes 90 for latitude and 180 for longitude; "95°00'00\" S" reads as -95, which
    // exceeds 90 and gives none.
    if (!graus || std::abs(*graus) > limite)
        return std::nullopt;
    return graus;
}
} // namespace

// Makes a sketch for the mark from its position and saves it as the sketch picture.
void PaginaMarcosApoio::criaCroqui()
{
    if (!m_servicos.geraCroqui)
        return;
    const auto texto = [this](const char* nome) {
        return qobject_cast<QLineEdit*>(m_registro->campo(QString::fromLatin1(nome)))->text();
    };
    // The mark's latitude and longitude; a mark typed with plane coordinates only is placed by them.
    std::optional<double> latitude = GrausDoTexto(texto("edApoio_Latitude"), 90);
    std::optional<double> longitude = GrausDoTexto(texto("edApoio_Longitude"), 180);
    // When either angle is missing both are replaced, so a valid latitude typed alone is not used.
    if (!latitude || !longitude) {
        bool okE = false, okN = false;
        const double este = texto("edApoio_Este").toDouble(&okE);
        const double norte = texto("edApoio_Norte").toDouble(&okN);
        // Plane coordinates that are empty or not numbers, or no conversion service, stop here
        // with a message.
        if (!okE || !okN || !m_servicos.geograficas) {
            avisa(QStringLiteral("Erro!!"), QStringLiteral("Informe as coordenadas do marco antes de criar o croqui."));
            return;
        }
        // The service takes east then north and returns latitude and longitude in that order.
        std::tie(latitude, longitude) = m_servicos.geograficas(este, norte);
    }
    // No sketch from the service leaves the panel untouched. A sketch goes through
    // `entregaImagem`, which writes it into the monograph folder.
    if (const std::optional<QImage> r = m_servicos.geraCroqui(texto("edApoio_Nome"), *latitude, *longitude))
        entregaImagem(true, *r);
}

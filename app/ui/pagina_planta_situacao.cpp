/*
 * Builds the site-plan page: on the left the rectangle taken from the CAD drawing, on the right
 * the picture with its scale and corner coordinates and its insertion into the drawing. The usual
 * path is SelecionaLocal (fills the rectangle and the sizes, which enables the panel), then
 * CriaPlantaSituacao (makes the picture from the perimeter, saves it and fills the scale and
 * corners), then InserePlanta (parses every field and inserts). The file field drives the view: a
 * change of its text reloads the picture from disk. Enabled states are worked out from the field
 * texts, and again through an event filter whenever the panel or the insert button is enabled from
 * outside.
 */
#include "app/ui/pagina_planta_situacao.h"

#include "app/ui/campos_formulario.h"
#include "app/ui/pergunta.h"

#include "cad/folhas_cad.h"
#include "cad/planta_situacao.h"
#include "common/erros.h"
#include "common/formatacao.h"
#include "common/pastas.h"
#include "documents/croqui/ui/cria_croqui.h"
#include "documents/foto/edicao_foto.h"
#include "geodesy/texto_angulo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// Texts are read as UTF-8 because several have accented letters.
QPushButton* Botao(const char* nome, const char* texto, QWidget* pai)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The number of a field, written by the page with '.'; raises Erro naming the field.
double Numero(const QLineEdit* campo, const char* nome)
{
    bool ok = false;
    // Trims the text and accepts a comma as the decimal sign, so " 12,5 " gives 12.5. An empty
    // field is not a number and throws too.
    const double v = campo->text().trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        throw Erro(QStringLiteral("O campo %1 da Planta de Situação não é um número: \"%2\".")
                       .arg(QString::fromUtf8(nome), campo->text()));
    return v;
}

} // namespace

LatLong LatLongDaLinha(const tLinhaPlanilha& linha)
{
    // A text that TextoParaGraus cannot read gives 0 degrees instead of an error.
    return {TextoParaGraus(linha.Latitude, 1, 20).value_or(0), TextoParaGraus(linha.Longitude, 1, 20).value_or(0)};
}

PaginaPlantaSituacao::PaginaPlantaSituacao(QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaPlantaSituacao"), folha)
    , m_painel(new QWidget(this))
    , m_imagem(new QLabel(this))
{
    // the rectangle on the left, the picture and its insertion on the right
    auto* colunas = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    auto* selecao = Botao("btnPlanta_LocalPlantaSituacao", "Selecione o local da Planta de Situação", this);
    esquerda->addWidget(selecao, 0, Qt::AlignLeft);
    auto* f = new QFormLayout;
    m_emenor = CampoTexto(f, "edPlanta_Local_Emenor", "E menor");
    m_emaior = CampoTexto(f, "edPlanta_Local_Emaior", "E maior");
    m_nmenor = CampoTexto(f, "edPlanta_Local_Nmenor", "N menor");
    m_nmaior = CampoTexto(f, "edPlanta_Local_Nmaior", "N maior");
    // List index 0 is model space and 1 is paper space; InserePlanta reads 1 as paper and anything
    // else as model.
    m_espaco = CampoLista(f, "edPlanta_EspacoPlanta", "Espaço da Planta de Situação",
        {QStringLiteral("Model Space (m)"), QStringLiteral("Paper Space (mm)")});
    m_espaco->setCurrentIndex(0);
    m_tamX = CampoTexto(f, "edPlanta_Local_TamX", "Tamanho X (m)");
    m_tamY = CampoTexto(f, "edPlanta_Local_TamY", "Tamanho Y (m)");
    esquerda->addLayout(f);
    esquerda->addStretch();
    colunas->addLayout(esquerda, 1);

    // what needs the rectangle
    m_painel->setObjectName(QStringLiteral("edPlanta_PainelSituacao"));
    auto* p = new QVBoxLayout(m_painel);
    p->setContentsMargins(0, 0, 0, 0);
    auto* botoes = new QHBoxLayout;
    auto* cria = Botao("btnPlanta_CriaPlantaSituacao", "Criar P. Situação", m_painel);
    m_salva = Botao("btnPlanta_SalvaPlanta", "Salvar Imagem", m_painel);
    m_edita = Botao("btnPlanta_EditaImagem", "Editar Imagem", m_painel);
    botoes->addWidget(cria);
    botoes->addWidget(m_edita);
    botoes->addWidget(m_salva);
    botoes->addStretch();
    p->addLayout(botoes);
    auto* g = new QFormLayout;
    m_imagem->setObjectName(QStringLiteral("imPSituacao"));
    // A fixed 320×240 view, into which mostraImagem scales the picture.
    m_imagem->setFixedSize(320, 240);
    m_imagem->setAlignment(Qt::AlignCenter);
    m_imagem->setFrameShape(QFrame::Box);
    g->addRow(m_imagem);
    m_arquivo = CampoTexto(g, "edPlanta_ArquivoPlantaSituacao", "Arquivo da Planta de Situação");
    // Read-only, so only code sets the path, and each change of its text reloads the picture.
    m_arquivo->setReadOnly(true);
    m_escala = CampoTexto(g, "edPlanta_EscalaPSituacao", "Escala 1/");
    m_e1 = CampoTexto(g, "edPlanta_E1", "E1");
    m_n1 = CampoTexto(g, "edPlanta_N1", "N1");
    m_e2 = CampoTexto(g, "edPlanta_E2", "E2");
    m_n2 = CampoTexto(g, "edPlanta_N2", "N2");
    p->addLayout(g);
    m_malha = new QCheckBox(QStringLiteral("Incluir Malha de Coodenadas"), m_painel);
    m_malha->setObjectName(QStringLiteral("cbPlanta_Inserir_Malha"));
    m_malha->setChecked(true);
    p->addWidget(m_malha);
    m_insere = Botao("btnPlanta_InserePlantaSituacao", "Inserir Planta de Situação no AutoCAD", m_painel);
    p->addWidget(m_insere, 0, Qt::AlignLeft);
    p->addStretch();
    colunas->addWidget(m_painel, 1);
    corpo()->addLayout(colunas);

    connect(selecao, &QPushButton::clicked, this, &PaginaPlantaSituacao::SelecionaLocal);
    connect(cria, &QPushButton::clicked, this, &PaginaPlantaSituacao::CriaPlantaSituacao);
    connect(m_salva, &QPushButton::clicked, this, &PaginaPlantaSituacao::SalvaImagem);
    connect(m_edita, &QPushButton::clicked, this, &PaginaPlantaSituacao::EditaImagem);
    connect(m_insere, &QPushButton::clicked, this, &PaginaPlantaSituacao::InserePlanta);
    // A size field becoming empty or filled decides again whether the panel can be used.
    for (QLineEdit* e : {m_tamX, m_tamY})
        connect(e, &QLineEdit::textChanged, this, &PaginaPlantaSituacao::habilitaPainel);
    // The field's text goes through ResolveCaminho before loading; an empty field clears the view.
    connect(m_arquivo, &QLineEdit::textChanged, this, [this](const QString& arquivo) {
        MostraPlantaSituacao(arquivo.isEmpty() ? QString() : ResolveCaminho(arquivo));
    });
    // The six fields the insertion needs; their texts decide the insert button.
    for (QLineEdit* e : {m_escala, m_e1, m_n1, m_e2, m_n2, m_arquivo})
        connect(e, &QLineEdit::textChanged, this, &PaginaPlantaSituacao::HabilitaInserirPlanta);
    // Initial states from the current texts; with empty size fields the panel starts disabled.
    habilitaPainel();
    HabilitaInserirPlanta();
    // Enabling from outside is caught in eventFilter so the page's own rules can be applied again.
    m_painel->installEventFilter(this);
    m_insere->installEventFilter(this);
}

bool PaginaPlantaSituacao::eventFilter(QObject* objeto, QEvent* e)
{
    // After the panel or the insert button changes its enabled state, the page's conditions are
    // applied again, so an outside setEnabled cannot leave the insert button on while its fields
    // are empty.
    if (e->type() == QEvent::EnabledChange) {
        if (objeto == m_painel)
            habilitaPainel();
        else if (objeto == m_insere)
            HabilitaInserirPlanta();
    }
    return PaginaTarvo::eventFilter(objeto, e);
}

void PaginaPlantaSituacao::habilitaPainel()
{
    // The panel needs both sizes filled and the page itself enabled.
    const bool habilitado = isEnabled() && !m_tamX->text().isEmpty() && !m_tamY->text().isEmpty();
    m_painel->setEnabled(habilitado);
    if (!habilitado)
        return;
    // the sheet may have left the panel's controls disabled one by one
    for (QWidget* w : m_painel->findChildren<QWidget*>())
        if (w != m_insere && w != m_salva && w != m_edita)
            w->setEnabled(true);
    m_salva->setEnabled(!m_figura.isNull());
    m_edita->setEnabled(!m_figura.isNull());
    HabilitaInserirPlanta();
}

void PaginaPlantaSituacao::HabilitaInserirPlanta()
{
    bool cheios = true;
    // Only emptiness is checked; InserePlanta parses the numbers and names the first bad one.
    for (const QLineEdit* e : {m_arquivo, m_escala, m_e1, m_e2, m_n1, m_n2})
        cheios = cheios && !e->text().isEmpty();
    m_insere->setEnabled(cheios);
}

void PaginaPlantaSituacao::mostraImagem(const QImage& imagem)
{
    m_figura = imagem;
    m_salva->setEnabled(!imagem.isNull());
    m_edita->setEnabled(!imagem.isNull());
    if (imagem.isNull()) {
        m_imagem->clear();
        return;
    }
    // The aspect ratio is kept, so 1000×500 into 320×240 gives 320×160. m_figura keeps the
    // full-size picture for saving and editing.
    m_imagem->setPixmap(
        QPixmap::fromImage(imagem).scaled(m_imagem->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PaginaPlantaSituacao::MostraPlantaSituacao(const QString& arquivo)
{
    QImage imagem;
    // A missing file or an empty path shows no picture.
    if (!arquivo.isEmpty() && QFileInfo(arquivo).isFile()) {
        try {
            imagem = LeImagem(arquivo);
        } catch (const ErroImagemGrandeDemais& e) {
            // said, and the picture shown stays
            MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
            return;
        } catch (const ErroArquivo&) {
            // not a picture: none shown, as before
        }
    }
    mostraImagem(imagem);
}

QString PaginaPlantaSituacao::arquivoPlanta() const
{
    // The field's path resolved, or empty when the field is empty.
    return m_arquivo->text().isEmpty() ? QString() : ResolveCaminho(m_arquivo->text());
}

void PaginaPlantaSituacao::limpaArquivo()
{
    // clear() on a field that is already empty changes no text and fires nothing, so the direct
    // call makes sure the view is cleared as well.
    m_arquivo->clear();
    MostraPlantaSituacao(QString());
}

void PaginaPlantaSituacao::SelecionaLocal()
{
    // Without a CAD service the button does nothing.
    if (!m_servicos.cad)
        return;
    MostraMensagemSistema(QStringLiteral("Tarvo"),
        QStringLiteral("Selecione as extensões da IMAGEM da planta de situação, canto inferior esquerdo e canto "
                       "superior direito."));
    // The waiting state is ended on the error path as well as on the normal one.
    m_servicos.aguardando(true);
    std::optional<LocalPlanta> local;
    try {
        local = SelecionaLocalPlanta(m_servicos.cad(), m_servicos.escalaDesenho, m_servicos.trazFrente);
    } catch (const Erro& e) {
        m_servicos.aguardando(false);
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    m_servicos.aguardando(false);
    // No result means the selection was dropped; the fields keep their values.
    if (!local)
        return;
    // The cast relies on the list's order: model space first, then paper space.
    m_espaco->setCurrentIndex(int(local->espaco));
    m_emenor->setText(TextoCampoPlanta(local->Emenor, 3));
    m_emaior->setText(TextoCampoPlanta(local->Emaior, 3));
    m_nmenor->setText(TextoCampoPlanta(local->Nmenor, 3));
    m_nmaior->setText(TextoCampoPlanta(local->Nmaior, 3));
    // Filling the sizes fires habilitaPainel, which can enable the panel.
    m_tamX->setText(TextoCampoPlanta(local->TamX, 8));
    m_tamY->setText(TextoCampoPlanta(local->TamY, 8));
}

void PaginaPlantaSituacao::CriaPlantaSituacao()
{
    const tArea* perimetro = m_servicos.perimetro();
    // A missing or empty perimeter stops the creation before any field is read.
    if (!perimetro || perimetro->Linhas.isEmpty()) {
        MostraMensagem(QStringLiteral("Aviso!!!"),
            QStringLiteral("É necessário primeiro definir o Perímetro Geral. Criação da Planta de Situação abortado."));
        return;
    }
    EntradaCroqui entrada;
    try {
        entrada.largura = Numero(m_tamX, "Tamanho X");
        entrada.altura = Numero(m_tamY, "Tamanho Y");
        // Written as !(x > 0) so that zero, negatives and NaN all fail.
        if (!(entrada.largura > 0) || !(entrada.altura > 0))
            throw Erro(QStringLiteral("O local da Planta de Situação não tem tamanho. Selecione-o novamente."));
        // Every perimeter line becomes a vertex; unreadable angles become 0 through
        // LatLongDaLinha.
        for (const tLinhaPlanilha& linha : perimetro->Linhas)
            entrada.perimetro << LatLongDaLinha(linha);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    // The first vertex is the croqui's reference point; the list is not empty here because the
    // perimeter's lines were not.
    entrada.latitude = entrada.perimetro.first().latitude;
    entrada.longitude = entrada.perimetro.first().longitude;
    entrada.projeto = m_servicos.projeto();

    std::shared_ptr<FonteTiles> fonte;
    QString aviso;
    try {
        // A missing tile source, or one whose creation fails, still gives a croqui; the warning
        // then says it is schematic.
        fonte = CriaFonteTiles(m_servicos.fonteTiles());
        if (!fonte)
            aviso = QStringLiteral("Nenhuma fonte de mapa configurada: o croqui é esquemático. Configure a fonte dos "
                                   "tiles nas Configurações.");
    } catch (const Erro& e) {
        aviso = e.mensagem() + QStringLiteral(" O croqui é esquemático.");
    }
    const std::optional<ResultadoCroqui> r = GeraCroqui(this, entrada, fonte, aviso);
    // No result means the form was closed, and nothing changes.
    if (!r)
        return;
    mostraImagem(r->imagem);
    // The picture is saved before the fields are filled. If the save is cancelled the file field
    // stays as it was, while the scale and corners still change.
    SalvaImagem();
    // The scale has no decimals and the corners have three.
    m_escala->setText(TextoCampoPlanta(r->escala, 0));
    m_e1->setText(TextoCampoPlanta(r->E1, 3));
    m_e2->setText(TextoCampoPlanta(r->E2, 3));
    m_n1->setText(TextoCampoPlanta(r->N1, 3));
    m_n2->setText(TextoCampoPlanta(r->N2, 3));
    HabilitaInserirPlanta();
}

void PaginaPlantaSituacao::SalvaImagem()
{
    if (m_figura.isNull() || !m_servicos.arquivoImagem)
        return;
    // The current file, resolved, is offered as the starting name.
    const QString atual = m_arquivo->text().isEmpty() ? QString() : ResolveCaminho(m_arquivo->text());
    const QString arquivo = m_servicos.arquivoImagem(atual);
    // An empty name means the dialog was cancelled.
    if (arquivo.isEmpty())
        return;
    // through a temporary file: a failed save leaves the old picture whole
    try {
        GravaImagem(m_figura, arquivo);
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
        return;
    }
    // When the text changes, the field's textChanged connection reloads the view from the file
    // just written.
    m_arquivo->setText(CaminhoParaGravar(arquivo));
}

void PaginaPlantaSituacao::EditaImagem()
{
    if (m_figura.isNull() || !m_servicos.editaImagem)
        return;
    // Whatever editaImagem returns replaces the shown picture; a null image clears the view and
    // disables Salvar and Editar.
    mostraImagem(m_servicos.editaImagem(m_figura));
}

void PaginaPlantaSituacao::InserePlanta()
{
    if (!m_servicos.cad)
        return;
    // Every field is parsed before InserePlantaSituacao is called, so the first bad one is named
    // and nothing reaches the drawing.
    try {
        const int s = m_servicos.escalaDesenho();
        LocalPlanta local;
        local.Emenor = Numero(m_emenor, "E menor");
        local.Emaior = Numero(m_emaior, "E maior");
        local.Nmenor = Numero(m_nmenor, "N menor");
        local.Nmaior = Numero(m_nmaior, "N maior");
        local.espaco = m_espaco->currentIndex() == 1 ? EspacoPlanta::Papel : EspacoPlanta::Modelo;
        local.TamX = Numero(m_tamX, "Tamanho X");
        local.TamY = Numero(m_tamY, "Tamanho Y");
        ImagemPlanta imagem;
        imagem.arquivo = ResolveCaminho(m_arquivo->text());
        // The scale is truncated, so 2500.7 gives 2500.
        imagem.escala = int(Numero(m_escala, "Escala"));
        imagem.E1 = Numero(m_e1, "E1");
        imagem.N1 = Numero(m_n1, "N1");
        imagem.E2 = Numero(m_e2, "E2");
        imagem.N2 = Numero(m_n2, "N2");
        // The last argument is a callback; when InserePlantaSituacao calls it, it shows
        // kMensagemSemExpressTools with its carriage returns turned into line breaks.
        InserePlantaSituacao(
            m_servicos.cad(), local, imagem, s, m_malha->isChecked(), AnotacaoDaFolha(m_servicos.folha()), [] {
                MostraMensagemSistema(kTituloSemExpressTools, QString(kMensagemSemExpressTools).replace(u'\r', u'\n'));
            });
    } catch (const Erro& e) {
        MostraMensagem(QStringLiteral("Erro!!!"), e.mensagem());
    }
}

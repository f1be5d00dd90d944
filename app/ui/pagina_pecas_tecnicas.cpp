/*
 * Builds the three pages of the technical deliverables. They share one ServicosPecas through a
 * shared pointer and ask it for the folders at each action instead of keeping them.
 * PaginaResumoPecas fills a six-column grid from LinhasResumoPecas, colours "Gerado" and
 * "Revisado" from the disk, puts an "Abrir" button on each row whose file exists, and rebuilds
 * everything after a reviewed flag changes. Grid row n is always model row n − 1, since the grid
 * counts its header as row 0. PaginaPecasDesenhos writes the perimeter DXF and copies the
 * site-plan picture beside it, and PaginaPecasDocumentos pairs generate buttons with open buttons
 * enabled only when their files exist.
 */
#include "app/ui/pagina_pecas_tecnicas.h"

#include "app/ui/pergunta.h"
#include "projeto/confrontantes.h"

#include "cad/perimetro_r14.h"
#include "common/erros.h"
#include "platform/grade/modelo_grade.h"
#include "platform/system/atributo_revisado.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace
{

// Pixel widths of the six columns in ColunaResumo order, given both to the grid and to the view so
// the two agree.
constexpr int kLarguras[] = {157, 192, 73, 61, 59, 545};
// The folder's name with its quotes, appended to the texts of both drawing buttons.
const QString kPastaGraficos = QStringLiteral("\"Arquivos_Gráficos\"");

QPushButton* Botao(const char* nome, const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// The selected cell keeps its colour and gets a frame: the colours are what the grid shows.
class DelegadoResumo : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The selected state is removed before the normal painting, so the selection never hides the
    // Gerado/Revisado colour. A selected cell then gets a 2-pixel frame in the palette's highlight
    // colour, inset by one pixel so the pen stays inside the cell.
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QStyleOptionViewItem o = opcao;
        const bool selecionada = o.state & QStyle::State_Selected;
        o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(p, o, indice);
        if (!selecionada)
            return;
        // Saving and restoring keeps the frame's pen from reaching the painting of the next cells.
        p->save();
        p->setPen(QPen(opcao.palette.color(QPalette::Highlight), 2));
        p->drawRect(opcao.rect.adjusted(1, 1, -1, -1));
        p->restore();
    }
};

// True only for a non-empty path naming an existing regular file; a folder or an empty grid cell
// counts as missing.
bool Existe(const QString& arquivo)
{
    return !arquivo.isEmpty() && QFileInfo(arquivo).isFile();
}

} // namespace

// ---------------------------------------------------------------- summary

PaginaResumoPecas::PaginaResumoPecas(std::shared_ptr<ServicosPecas> servicos, QWidget* folha)
    : PaginaTarvo(QStringLiteral("pnResumoPecas"), folha)
    , m_servicos(std::move(servicos))
    , m_modelo(new ModeloGrade(6, this))
    , m_visao(new QTableView(this))
    , m_pop(new QMenu(this))
{
    m_visao->setObjectName(QStringLiteral("sgResumoPecas"));
    m_visao->setModel(m_modelo);
    m_visao->verticalHeader()->hide();
    m_visao->verticalHeader()->setDefaultSectionSize(24);
    m_visao->horizontalHeader()->setHighlightSections(false);
    m_visao->setWordWrap(false);
    m_visao->setTextElideMode(Qt::ElideMiddle);
    m_visao->setItemDelegate(new DelegadoResumo(m_visao));
    // One cell at a time can be selected, so currentIndex names the single file the popup acts on.
    m_visao->setSelectionMode(QAbstractItemView::SingleSelection);
    m_visao->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_visao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The viewport's filter sees the right click before the view does (see eventFilter).
    m_visao->viewport()->installEventFilter(this);
    m_modelo->grade().defineCabecalho({QStringLiteral("Item"), QStringLiteral("Documento"), QStringLiteral("Gerado"),
        QStringLiteral("Revisado"), QString(), QStringLiteral("Arquivo")});
    for (int c = 0; c < 6; ++c) {
        m_modelo->grade().defineLarguraColuna(c, kLarguras[c]);
        m_visao->setColumnWidth(c, kLarguras[c]);
    }
    m_modelo->atualiza();
    corpo()->addWidget(m_visao, 1);
    setMinimumHeight(400);

    m_pop->setObjectName(QStringLiteral("popResumo"));
    // Both items act on the current cell, which the right click set just before the popup opened.
    connect(m_pop->addAction(QStringLiteral("Marcar Documento como Revisado")), &QAction::triggered, this,
        [this] { MarcaSelecionado(true); });
    connect(m_pop->addAction(QStringLiteral("Marcar Documento como NÃO Revisado")), &QAction::triggered, this,
        [this] { MarcaSelecionado(false); });
}

const GradeTexto& PaginaResumoPecas::grade() const
{
    return m_modelo->grade();
}

void PaginaResumoPecas::MontaResumoPecas()
{
    // The old Abrir widgets go first, while the model still has the old row count to walk.
    LiberaBotoesResumo();
    GradeTexto& g = m_modelo->grade();
    // Two rows: the header and one empty data row, which the first summary line fills in place.
    // With no project (imovel empty) the grid stays at this one empty row.
    g.defineLinhas(2);
    g.limpaDados();
    m_linhaVazia = true;
    const PastasPecas pastas = m_servicos->pastas();
    if (!pastas.imovel.isEmpty())
        for (const LinhaResumoPecas& l : LinhasResumoPecas(pastas, m_servicos->areas(), m_servicos->marcosApoio()))
            AdicionaLinhaResumo(l);
    // The model must know the new rows before index widgets are set on them.
    m_modelo->atualiza();
    // Rows whose file is missing get no button.
    for (int linha = 1; linha < g.linhas(); ++linha)
        if (Existe(g.texto(linha, ColArquivo)))
            CriaBotaoAbrir(linha);
}

void PaginaResumoPecas::AdicionaLinhaResumo(const LinhaResumoPecas& l)
{
    GradeTexto& g = m_modelo->grade();
    // Example: the first line goes into row 1 with the grid still at 2 rows; the second grows it
    // to 3 and goes into row 2.
    if (!m_linhaVazia)
        g.defineLinhas(g.linhas() + 1);
    m_linhaVazia = false;
    const int linha = g.linhas() - 1;
    g.defineLinha(linha, {l.item, l.documento, QString(), QString(), QString(), l.arquivo});
    // Separator rows take the separator colour in both status cells and skip the disk checks.
    if (l.separador) {
        g.defineCorCelula(linha, ColGerado, kCorSeparador);
        g.defineCorCelula(linha, ColRevisado, kCorSeparador);
        return;
    }
    g.defineCorCelula(linha, ColGerado, Existe(l.arquivo) ? kCorSim : kCorNao);
    // Generated means the file exists; reviewed comes from DocumentoRevisado on the same path.
    g.defineCorCelula(linha, ColRevisado, DocumentoRevisado(l.arquivo) ? kCorSim : kCorNao);
}

void PaginaResumoPecas::CriaBotaoAbrir(int linha)
{
    // The button is made without a parent; setIndexWidget below hands its container to the view,
    // which deletes it when it is replaced.
    auto* b = new QPushButton(QStringLiteral("Abrir"));
    // Both the object name bt<row> and the tag property carry the grid row.
    b->setObjectName(QStringLiteral("bt%1").arg(linha));
    b->setProperty("tag", linha);
    QFont f = b->font();
    f.setPointSize(9);
    b->setFont(f);
    // narrower than the cell, centred in it
    auto* celula = new QWidget;
    auto* l = new QHBoxLayout(celula);
    l->setContentsMargins(6, 0, 6, 0);
    l->addWidget(b);
    // Grid row linha sits at model row linha − 1.
    m_visao->setIndexWidget(m_modelo->index(linha - 1, ColAbrir), celula);
    // Only the row is captured, so the click opens whatever path that grid row holds at click
    // time.
    connect(b, &QPushButton::clicked, this, [this, linha] { AbrePeca(linha); });
}

void PaginaResumoPecas::LiberaBotoesResumo()
{
    for (int r = 0; r < m_modelo->rowCount(); ++r)
        if (m_visao->indexWidget(m_modelo->index(r, ColAbrir)))
            m_visao->setIndexWidget(m_modelo->index(r, ColAbrir), nullptr); // deletes the old one
}

QPushButton* PaginaResumoPecas::botaoAbrir(int linha) const
{
    // The cell's widget is the container made by CriaBotaoAbrir, and the button is found inside
    // it; null when the row has no button.
    QWidget* celula = m_visao->indexWidget(m_modelo->index(linha - 1, ColAbrir));
    return celula ? celula->findChild<QPushButton*>() : nullptr;
}

void PaginaResumoPecas::AbrePeca(int linha)
{
    const QString arquivo = grade().texto(linha, ColArquivo);
    if (!Existe(arquivo))
        return;
    // The suffix with its dot is cut to four characters before upper-casing, so ".docx" and ".doc"
    // both give ".DOC" and ".xlsx" gives ".XLS". Any other extension does nothing.
    const QString extensao = (u'.' + QFileInfo(arquivo).suffix()).left(4).toUpper();
    if (extensao == u".DOC") {
        // With the document service unset the click does nothing. A sheet falls back to the
        // desktop's default program when abreSistema is unset.
        if (m_servicos->abreDocumento)
            m_servicos->abreDocumento(arquivo);
    } else if (extensao == u".XLS") {
        if (m_servicos->abreSistema)
            m_servicos->abreSistema(QUrl::fromLocalFile(arquivo));
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    } else if (extensao == u".DWG" || extensao == u".DXF") {
        // abreDesenho has a no-op default, so it is called without a check.
        m_servicos->abreDesenho(arquivo);
    }
}

void PaginaResumoPecas::MarcaSelecionado(bool revisado)
{
    const QModelIndex atual = m_visao->currentIndex();
    if (!atual.isValid())
        return;
    try {
        // The current cell's model row plus one gives its grid row. An Erro from MarcaRevisado is
        // shown, but the grid is still rebuilt after it.
        MarcaRevisado(grade().texto(atual.row() + 1, ColArquivo), revisado);
    } catch (const Erro& e) {
        MostraAviso(QStringLiteral("Peças Técnicas"), e.mensagem());
    }
    // The rebuild recreates the rows and buttons, so the current cell is set again at the same row
    // and column.
    MontaResumoPecas();
    m_visao->setCurrentIndex(m_modelo->index(atual.row(), atual.column()));
}

bool PaginaResumoPecas::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == m_visao->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        // Right presses are always consumed, even outside any cell, so the view never handles them
        // itself. The cell under the cursor becomes current before the popup, so the popup's
        // actions see it.
        if (m->button() == Qt::RightButton) {
            const QModelIndex celula = m_visao->indexAt(m->position().toPoint());
            if (celula.isValid())
                m_visao->setCurrentIndex(celula);
            // the reviewed flag is set only from its own column
            if (celula.isValid() && celula.column() == ColRevisado)
                m_pop->popup(m_visao->viewport()->mapToGlobal(m->position().toPoint()));
            return true;
        }
    }
    // Left clicks and other objects' events pass on unchanged.
    return PaginaTarvo::eventFilter(objeto, e);
}

// ---------------------------------------------------------------- drawings

PaginaPecasDesenhos::PaginaPecasDesenhos(std::shared_ptr<ServicosPecas> servicos, QWidget* folha)
    : PaginaTarvo(QStringLiteral("pnPecasDesenhos"), folha)
    , m_servicos(std::move(servicos))
{
    auto* dwg = Botao(
        "btnPecas_DesenhoR14", QStringLiteral("Salvar desenho em DWG R14 no Diretório ") + kPastaGraficos, this);
    auto* dxf = Botao(
        "btnPecas_PerimetroR14", QStringLiteral("Salvar perímetro em DXF R14 no Diretório ") + kPastaGraficos, this);
    corpo()->addWidget(dwg, 0, Qt::AlignLeft);
    corpo()->addWidget(dxf, 0, Qt::AlignLeft);
    connect(dwg, &QPushButton::clicked, this, &PaginaPecasDesenhos::SalvaDesenhoR14);
    connect(dxf, &QPushButton::clicked, this, &PaginaPecasDesenhos::SalvaPerimetroR14);
}

void PaginaPecasDesenhos::SalvaDesenhoR14()
{
    MostraAviso(QStringLiteral("Arquivo R14"), kMensagemDwg);
}

void PaginaPecasDesenhos::SalvaPerimetroR14()
{
    // With no project the click does nothing and shows no message.
    const PastasPecas pastas = m_servicos->pastas();
    if (pastas.imovel.isEmpty())
        return;
    const QString destino = ArquivoPerimetroR14(pastas);
    // An existing file is overwritten only after Yes; any other answer leaves it untouched.
    if (QFileInfo::exists(destino)
        && PerguntaSimNao(QStringLiteral("Arquivo já Existe"),
               QStringLiteral("Este arquivo de desenho \"") + destino
                   + QStringLiteral("\" já existe. Deseja sobrepor?"))
            != IDYES)
        return;
    const tAreas areas = m_servicos->areas();
    // The points come from the first area's lines. Fewer than two points, including no area at
    // all, means there is no perimeter to draw.
    const tPontos pontos = areas.isEmpty() ? tPontos {} : VerticesParaPontos(areas.first().Linhas);
    if (pontos.size() < 2) {
        MostraAviso(QStringLiteral("Arquivo PERIMETRO R14"),
            QStringLiteral("O Perímetro Geral não tem vértices: calcule a área antes de salvar o perímetro."));
        return;
    }
    // Without a CAD link nothing is written and nothing is said.
    const std::optional<LigacaoCad> cad = m_servicos->cad();
    if (!cad)
        return;
    // The destination folder may not exist yet.
    QDir().mkpath(QFileInfo(destino).absolutePath());
    try {
        // A false return stops silently and an Erro is shown. In both cases the reviewed flag and
        // the picture copy are skipped.
        if (!SalvaPerimetroDxf(*cad, pontos, destino, m_servicos->desenhoProjeto()))
            return;
    } catch (const Erro& e) {
        MostraAviso(QStringLiteral("Arquivo PERIMETRO R14"), e.mensagem());
        return;
    }
    // The newly written file is marked not reviewed, so its Revisado cell turns red in the next
    // summary.
    MarcaNaoRevisado(destino);
    // The site-plan picture goes with the drawing, under its own name.
    const QString planta = m_servicos->plantaSituacao();
    if (!planta.isEmpty() && QFileInfo(planta).isFile()) {
        const QString copia = QFileInfo(destino).absoluteDir().filePath(QFileInfo(planta).fileName());
        // A copy onto the file itself is skipped, since removing the copy first would delete the
        // source.
        if (QFileInfo(copia).absoluteFilePath() != QFileInfo(planta).absoluteFilePath()) {
            // QFile::copy does not overwrite an existing file, so the old copy is removed first.
            QFile::remove(copia);
            if (!QFile::copy(planta, copia))
                MostraAviso(QStringLiteral("Arquivo PERIMETRO R14"),
                    QStringLiteral("A imagem da Planta de Situação \"%1\" não pôde ser copiada para \"%2\".")
                        .arg(planta, copia));
        }
    }
    m_servicos->trazFrente();
    MostraMensagem(QStringLiteral("Arquivo PERIMETRO R14"),
        QStringLiteral("O arquivo de desenho \"") + destino + QStringLiteral("\" foi criado com sucesso!"));
}

// ---------------------------------------------------------------- documents

PaginaPecasDocumentos::PaginaPecasDocumentos(std::shared_ptr<ServicosPecas> servicos, QWidget* folha)
    : PaginaTarvo(QStringLiteral("pnPecasDocumentos"), folha)
    , m_servicos(std::move(servicos))
{
    m_requerimento = Botao("btnPecasTec_AbrirReqCert", QStringLiteral("Abrir Requerimento de Certificação"), this);
    m_relatorio = Botao("btnPecasTec_AbrirRelTec", QStringLiteral("Abrir Relatório Técnico "), this);
    m_equivalencia = Botao("btnPecasTec_AbrirEquivalencia",
        QStringLiteral("Abrir Arquivo de Equivalência Ponto GPS / Vértice Tarvo"), this);
    // Each open button paired with the function that builds its file's path from the folders.
    const struct {
        QPushButton* botao;
        QString (*arquivo)(const PastasPecas&);
    } botoes[] = {
        {m_requerimento, ArquivoRequerimento},
        {m_relatorio, ArquivoRelatorioTecnico},
        {m_equivalencia, ArquivoEquivalenciaGps},
    };
    // Each generate button paired with a pointer to the ServicosPecas member that writes its file.
    // The member is read at click time, so a function assigned to the services later is the one
    // called.
    const struct {
        const char* nome;
        const char* texto;
        std::function<bool()> ServicosPecas::*gera;
    } geradores[] = {
        {"Button33", "Gerar Requerimento de Certificação", &ServicosPecas::geraRequerimento},
        {"Button34", "Gerar Relatório Técnico ", &ServicosPecas::geraRelatorioTecnico},
        {"Button35", "Gerar Arquivo de Equivalência Ponto GPS / Vértice Tarvo", &ServicosPecas::geraEquivalencia},
    };
    // Generate buttons are laid out first, then the open buttons below them.
    for (const auto& g : geradores) {
        QPushButton* b = Botao(g.nome, QString::fromUtf8(g.texto), this);
        corpo()->addWidget(b, 0, Qt::AlignLeft);
        connect(b, &QPushButton::clicked, this, [this, gera = g.gera] {
            // True means a file was written, so the open buttons are checked again.
            if (((*m_servicos).*gera)())
                HabilitaBotoes();
        });
    }
    for (const auto& b : botoes) {
        corpo()->addWidget(b.botao, 0, Qt::AlignLeft);
        connect(b.botao, &QPushButton::clicked, this, [this, arquivo = b.arquivo] {
            // Folders and file are looked up at click time; a missing file or an unset document
            // service makes the click do nothing.
            const PastasPecas p = m_servicos->pastas();
            if (!p.imovel.isEmpty() && Existe(arquivo(p)) && m_servicos->abreDocumento)
                m_servicos->abreDocumento(arquivo(p));
        });
    }
}

void PaginaPecasDocumentos::HabilitaBotoes()
{
    const PastasPecas p = m_servicos->pastas();
    // Each open button needs a project and an existing file; with no project all three are
    // disabled.
    const bool projeto = !p.imovel.isEmpty();
    m_requerimento->setEnabled(projeto && Existe(ArquivoRequerimento(p)));
    m_relatorio->setEnabled(projeto && Existe(ArquivoRelatorioTecnico(p)));
    m_equivalencia->setEnabled(projeto && Existe(ArquivoEquivalenciaGps(p)));
}

void PaginaPecasDocumentos::showEvent(QShowEvent* e)
{
    // Checked again each time the page is shown, since files may have been written or removed in
    // the meantime.
    HabilitaBotoes();
    PaginaTarvo::showEvent(e);
}

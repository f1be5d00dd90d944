/*
 * Exercises the photo editing core and the dialog built on it. On EdicaoFoto it checks the
 * proportional selection sizes given by a slider position, and cropping, clockwise turning and
 * contrast stretching together with their undo. On TfEditarFoto it checks how the slider, mouse,
 * buttons and zoom drive that editing state. Each picture comes from Quadrantes, so a turn or crop
 * shows up as a changed corner colour. Dialog tests show the window and wait for it to be exposed
 * before reading view coordinates or zoom, and EditaImagem is driven by clicks queued on a timer.
 */
#include "documents/foto/edicao_foto.h"
#include "documents/foto/ui/editar_foto.h"

#include <QDir>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// A picture whose four corners differ, so that any turn or crop shows.
QImage Quadrantes(int largura, int altura)
{
    // Each half of the width sets the red level and each half of the height the green level; for a
    // 40x30 picture the split falls at x 20 and y 15, so the four corners carry four distinct
    // colours.
    QImage r(largura, altura, QImage::Format_RGB32);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x)
            r.setPixel(x, y, qRgb(x < largura / 2 ? 200 : 20, y < altura / 2 ? 180 : 40, 90));
    return r;
}

} // namespace

TEST(SelecaoProporcional, TamanhosDoControleDeslizante)
{
    const struct {
        int posicao;
        QSize tamanho;
    } casos[] = {{0, {605, 454}}, {1, {726, 545}}, {5, {1210, 908}}, {10, {1815, 1362}}};
    // The width grows by 121 per slider step from 605 at position 0, as 605 + 121*5 = 1210 and 605
    // + 121*10 = 1815, and the rectangle stays anchored at the origin.
    for (const auto& c : casos) {
        const QRect r = SelecaoProporcional(c.posicao);
        EXPECT_EQ(r.topLeft(), QPoint(0, 0)) << c.posicao;
        EXPECT_EQ(r.size(), c.tamanho) << c.posicao;
    }
}

TEST(EdicaoFoto, CortarSemSelecaoMantemAImagem)
{
    EdicaoFoto e;
    const QImage original = Quadrantes(40, 30);
    e.carrega(original);
    // With no selection set, cropping changes nothing and records nothing to undo.
    e.corta();
    EXPECT_EQ(e.imagem(), original);
    EXPECT_FALSE(e.podeDesfazer());
}

TEST(EdicaoFoto, CortarFicaComASelecaoELimpaEla)
{
    EdicaoFoto e;
    const QImage original = Quadrantes(40, 30);
    e.carrega(original);
    // Reaching past the picture: only its part inside is kept.
    e.defineSelecao(QRect(QPoint(30, 20), QPoint(59, 49)));
    // The 30x30 selection from (30,20) is clipped to the 40x30 picture, leaving columns 30..39 and
    // rows 20..29, a 10x10 piece.
    e.corta();
    EXPECT_EQ(e.imagem(), original.copy(30, 20, 10, 10));
    EXPECT_TRUE(e.selecao().isEmpty());
    e.desfaz();
    EXPECT_EQ(e.imagem(), original);
}

TEST(EdicaoFoto, GirarViraNoSentidoHorarioEDesfazRestaura)
{
    EdicaoFoto e;
    const QImage original = Quadrantes(40, 30);
    e.carrega(original);
    e.gira90();
    ASSERT_EQ(e.imagem().size(), QSize(30, 40));
    // Clockwise: the bottom-left corner goes to the top-left.
    EXPECT_EQ(e.imagem().pixel(0, 0), original.pixel(0, 29));
    // The old top-left corner lands in the top-right, column 29 being the last of the new 30-wide
    // picture.
    EXPECT_EQ(e.imagem().pixel(29, 0), original.pixel(0, 0));
    e.desfaz();
    EXPECT_EQ(e.imagem(), original);
    EXPECT_FALSE(e.podeDesfazer());
}

TEST(EdicaoFoto, MelhorarEstendeOContrasteEDesfazRestaura)
{
    QImage apagada(20, 10, QImage::Format_RGB32);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 10; ++y)
            apagada.setPixel(x, y, x < 10 ? qRgb(100, 100, 100) : qRgb(150, 150, 150));
    EdicaoFoto e;
    e.carrega(apagada);
    e.melhora();
    // The darkest level, 100, is stretched to 0 and the brightest, 150, to 255.
    EXPECT_EQ(e.imagem().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(e.imagem().pixel(19, 0), qRgb(255, 255, 255));
    e.desfaz();
    EXPECT_EQ(e.imagem(), apagada);
}

TEST(EdicaoFoto, MelhorarDeixaUmaImagemLisaComoEsta)
{
    QImage lisa(8, 8, QImage::Format_RGB32);
    lisa.fill(qRgb(120, 60, 30));
    // With a single colour there is no range to stretch, so the result equals the input.
    EXPECT_EQ(MelhoraImagem(lisa), lisa);
}

TEST(TfEditarFoto, ControleDeslizanteSelecionaEmPixelsDaImagem)
{
    TfEditarFoto f;
    f.carrega(Quadrantes(1600, 1200));
    auto* barra = f.findChild<QSlider*>(QStringLiteral("TrackBar1"));
    // Slider positions give the same rectangles as SelecaoProporcional, in pixels of the 1600x1200
    // picture rather than of the widget.
    barra->setValue(5);
    EXPECT_EQ(f.edicao().selecao(), QRect(0, 0, 1210, 908));
    barra->setValue(0);
    EXPECT_EQ(f.edicao().selecao(), QRect(0, 0, 605, 454));
    f.show();
    // The output folder is created first because saving the grab fails when the folder does not
    // exist.
    QDir().mkpath(QStringLiteral(KELDARA_SAIDA_TESTES));
    EXPECT_TRUE(f.grab().save(QStringLiteral(KELDARA_SAIDA_TESTES "/editar_foto.png")));
    f.findChild<QPushButton*>(QStringLiteral("btnCortar"))->click();
    // Cropping with the position-0 selection leaves a 605x454 picture.
    EXPECT_EQ(f.imagem().size(), QSize(605, 454));
}

// The view selects with the mouse from the start; "Selecionar", pressed or released, clears the
// selection.
TEST(TfEditarFoto, MouseSelecionaDesdeOInicioESelecionarLimpa)
{
    TfEditarFoto f;
    f.carrega(Quadrantes(800, 600));
    f.show();
    // The view needs its real on-screen geometry before paraImagem can map widget points to
    // picture pixels.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    VisaoFoto* v = f.visao();
    const QPoint c = v->rect().center();
    QTest::mousePress(v, Qt::LeftButton, {}, c - QPoint(60, 40));
    QTest::mouseMove(v, c);
    QTest::mouseRelease(v, Qt::LeftButton, {}, c + QPoint(60, 40));
    const QRect s = f.edicao().selecao();
    // The stored selection is the rectangle between the press and release points, both mapped into
    // picture coordinates.
    EXPECT_EQ(s, QRect(v->paraImagem(c - QPoint(60, 40)), v->paraImagem(c + QPoint(60, 40))));
    EXPECT_FALSE(s.isEmpty());
    auto* selecionar = f.findChild<QPushButton*>(QStringLiteral("btnSelecionar"));
    for (const bool pressionado : {true, false}) {
        // A selection is set before every click so that its clearing shows whether the button
        // becomes checked or unchecked; the first click checks it and the second unchecks it.
        f.edicao().defineSelecao(QRect(0, 0, 10, 10));
        selecionar->click();
        EXPECT_EQ(selecionar->isChecked(), pressionado);
        EXPECT_TRUE(f.edicao().selecao().isEmpty()) << pressionado;
    }
}

// Only "Cortar" and "Enquadrar" fit the picture to the view; turning, undoing and enhancing keep
// the view's zoom.
TEST(TfEditarFoto, SoCortarEEnquadrarAjustamAVista)
{
    TfEditarFoto f;
    f.carrega(Quadrantes(800, 600));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Zoom chosen when the loaded picture is fitted to the shown view; the buttons clicked below
    // must leave it unchanged.
    const double ajustado = f.visao()->zoom();
    const auto clica = [&f](const char* nome) { f.findChild<QPushButton*>(QString::fromLatin1(nome))->click(); };
    // Desfaz here undoes the turn made by Girar.
    for (const char* nome : {"btnGirar", "btnDesfaz", "btnMelhorar"}) {
        clica(nome);
        EXPECT_EQ(f.visao()->zoom(), ajustado) << nome;
    }
    f.edicao().defineSelecao(QRect(0, 0, 100, 100));
    clica("btnCortar");
    ASSERT_EQ(f.imagem().size(), QSize(100, 100));
    const double cortado = f.visao()->zoom();
    // A 100x100 picture fitted to the same view needs a larger zoom than the 800x600 one.
    EXPECT_GT(cortado, ajustado);
    clica("btnDesfaz");
    // Undoing the crop restores the 800x600 picture but keeps the zoom of the cropped one.
    EXPECT_EQ(f.visao()->zoom(), cortado);
    clica("btnEnquadrar");
    // Enquadrar refits the restored full picture, landing back on the first fitted zoom.
    EXPECT_EQ(f.visao()->zoom(), ajustado);
}

TEST(EditaImagem, OkDevolveAEditadaECancelarAOriginal)
{
    TfEditarFoto f;
    const QImage original = Quadrantes(40, 30);
    const struct {
        const char* botao;
        QSize esperado;
    } casos[] = {{"btnOK", {30, 40}}, {"btnCancelar", {40, 30}}};
    for (const auto& c : casos) {
        // The zero-delay timer fires only when events are next processed, so the clicks reach the
        // dialog only if EditaImagem processes events before it returns.
        QTimer::singleShot(0, &f, [&f, &c] {
            f.findChild<QPushButton*>(QStringLiteral("btnGirar"))->click();
            f.findChild<QPushButton*>(QString::fromLatin1(c.botao))->click();
        });
        const QImage r = EditaImagem(f, original);
        // After a turn, OK returns the turned 30x40 picture while Cancelar returns the untouched
        // 40x30 one.
        EXPECT_EQ(r.size(), c.esperado) << c.botao;
    }
}

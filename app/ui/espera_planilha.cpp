#include "app/ui/espera_planilha.h"

#include "platform/planilha/saida_leitor_xls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

namespace
{

constexpr int kMostraAposMs = 400; // a quick read shows nothing

class EsperaJanela : public EsperaLeitorXls
{
public:
    explicit EsperaJanela(QWidget* janela)
        : m_janela(janela)
    {
    }

    bool continua() override
    {
        if (QThread::currentThread() != qApp->thread())
            return true; // a reading off the window's thread is not the window's to show
        if (!m_relogio.isValid())
            m_relogio.start();
        if (!m_gauge && m_relogio.elapsed() >= kMostraAposMs) {
            m_gauge = new QProgressDialog(
                QStringLiteral("Lendo a pasta de trabalho do Excel..."), QStringLiteral("Cancelar"), 0, 0, m_janela);
            m_gauge->setObjectName(QStringLiteral("EsperaPlanilha"));
            m_gauge->setWindowTitle(QStringLiteral("Aguarde"));
            m_gauge->setWindowModality(Qt::WindowModal);
            m_gauge->setMinimumDuration(0);
            m_gauge->show();
        }
        // the window repaints; it takes clicks only through the modal gauge, once it shows
        if (m_gauge) {
            m_gauge->setValue(0); // a busy gauge moves on its own
            QApplication::processEvents();
        } else {
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        return !(m_gauge && m_gauge->wasCanceled());
    }

    void termina() override
    {
        if (QThread::currentThread() != qApp->thread())
            return;
        m_relogio.invalidate();
        delete m_gauge;
    }

private:
    QPointer<QWidget> m_janela;
    QPointer<QProgressDialog> m_gauge;
    QElapsedTimer m_relogio;
};

} // namespace

void InstalaEsperaPlanilha(QWidget* janela)
{
    DefineEsperaLeitorXls(std::make_shared<EsperaJanela>(janela));
}

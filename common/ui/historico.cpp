/*
 * Builds the update-history dialog: a fixed HTML text, newest release first, shown in a read-only
 * text browser with a centred close button below it. The text is kept in a raw string literal, so
 * its markup and quotes need no escaping.
 */
#include "common/ui/historico.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{

// Newest entry first: a rule, the date, the version, then the changes under their headings.
const char* const kHistorico = R"(
<hr><p><b>15/12/2026</b> &mdash; <b>Versão 3.0.4.72</b></p>
<p><i>Novidades</i></p>
<ul>
<li>Memorial descritivo, declarações de limites, planilhas, monografias e relatório técnico gerados pelos modelos.</li>
<li>Botões "Editar" ao lado de cada modelo de documento nas configurações.</li>
</ul>
<p><i>Correções</i></p>
<ul>
<li>Um disco cheio não esvazia mais o arquivo salvo.</li>
<li>A importação de textos muito grandes usa pouca memória.</li>
</ul>
<hr><p><b>14/12/2026</b> &mdash; <b>Versão 3.0.0.1</b></p>
<p><i>Novidades</i></p>
<ul>
<li>Programa reconstruído para Linux, com o desenho no Prancheta.</li>
<li>Configurações, projetos recentes e estrutura de pastas da norma na pasta base do Keldara.</li>
</ul>
<p><i>Correções</i></p>
<ul>
<li>Um valor inválido no arquivo de configurações não impede a leitura das demais configurações.</li>
<li>Um projeto recente que não existe mais é informado ao ser aberto.</li>
</ul>
)";

} // namespace

TaLog::TaLog(QWidget* pai)
    : QDialog(pai)
{
    setObjectName(QStringLiteral("TaLog"));
    setWindowTitle(QStringLiteral("Histórico de Atualizações"));
    texto = new QTextBrowser(this);
    texto->setObjectName(QStringLiteral("texto"));
    // The literal holds accented characters as UTF-8 bytes, so it is decoded as UTF-8 before the
    // browser parses it as HTML.
    texto->setHtml(QString::fromUtf8(kHistorico));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    // Closing through the button accepts the dialog, so a caller using exec() gets Accepted back.
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    // Parented to the dialog, this becomes its layout; the browser takes the spare height while
    // the button keeps its natural width, centred.
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto);
    l->addWidget(fechar, 0, Qt::AlignCenter);
    resize(560, 420);
}

#include "app/ui/pagina_escala.h"

#include "app/core/configuracao.h"
#include "app/core/tamanhos_folha.h"
#include "app/ui/campos_formulario.h"
#include "app/ui/grupo_opcoes.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{

const QString kSemEscala = QStringLiteral("999");

} // namespace

PaginaEscala::PaginaEscala(QWidget* folha)
    : PaginaTarvo(QStringLiteral("PaginaEscala"), folha)
    , m_escalaDesenho(new QLineEdit(kSemEscala, this))
{
    m_escalaDesenho->setObjectName(QStringLiteral("edPlanta_EscalaDesenho"));
    m_escalaDesenho->setMaximumWidth(120);
    corpo()->addWidget(m_escalaDesenho);
    m_tamanhoFolha = new GrupoOpcoes(QStringLiteral("edPlanta_TamanhoFolha"), QStringLiteral("Tamanho da Folha"),
        ItensTamanhoFolha(Configuracao()), this);
    corpo()->addWidget(m_tamanhoFolha);
    auto* f = new QFormLayout;
    m_escalaCalculada = CampoTexto(f, "edPlanta_EscalaCalculada", "Escala Calculada  1/");
    m_escalaCalculada->setMaximumWidth(120);
    corpo()->addLayout(f);
}

QString PaginaEscala::escalaDesenho() const
{
    return m_escalaDesenho->text();
}

void PaginaEscala::limpaEscalas()
{
    m_escalaDesenho->setText(kSemEscala);
    m_escalaCalculada->clear();
}

void PaginaEscala::PreencheTamanhosFolha(const Configuracao& configuracao)
{
    const QStringList itens = ItensTamanhoFolha(configuracao);
    for (int i = 0; i < itens.size(); ++i)
        m_tamanhoFolha->defineItem(i, itens[i]);
    m_tamanhoFolha->defineIndice(-1);
}

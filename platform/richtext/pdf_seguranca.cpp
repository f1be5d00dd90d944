/*
 * Encrypts an exported PDF by loading an optional module on first use and calling its exported
 * function, which fills an output buffer and an error text. A failed call is raised as Erro with
 * that text.
 */
#include "platform/richtext/pdf_seguranca.h"

#include "common/erros.h"
#include "common/modulo_opcional.h"

QByteArray ProtegePdf(const QByteArray& pdf, const QString& senhaAbrir, const QString& senhaPermissoes, int permissoes)
{
    if (senhaAbrir.isEmpty() && senhaPermissoes.isEmpty())
        return pdf;
    // With no permissions password every bit is set, so the module grants every permission.
    if (senhaPermissoes.isEmpty())
        permissoes = ~0;
    using Protege = bool (*)(const QByteArray&, const QString&, const QString&, int, QByteArray&, QString&);
    const auto protege = reinterpret_cast<Protege>(FuncaoModulo(
        QStringLiteral(KELDARA_MODULO_QPDF_NOME), QStringLiteral(KELDARA_MODULO_QPDF), "keldara_protege_pdf"));
    QByteArray saida;
    QString erro;
    if (!protege(pdf, senhaAbrir, senhaPermissoes, permissoes, saida, erro))
        throw Erro(QStringLiteral("Não foi possível proteger o PDF com senha: %1").arg(erro));
    return saida;
}

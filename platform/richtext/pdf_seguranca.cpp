#include "platform/richtext/pdf_seguranca.h"

#include "common/erros.h"

#define POINTERHOLDER_TRANSITION 4 // no PointerHolder, std::shared_ptr only
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

QByteArray ProtegePdf(const QByteArray& pdf, const QString& senhaAbrir, const QString& senhaPermissoes, int permissoes)
{
    if (senhaAbrir.isEmpty() && senhaPermissoes.isEmpty())
        return pdf;
    if (senhaPermissoes.isEmpty())
        permissoes = ~0;
    try {
        QPDF entrada;
        entrada.processMemoryFile("exportado.pdf", pdf.constData(), size_t(pdf.size()));
        QPDFWriter w(entrada);
        w.setOutputMemory();
        w.setStaticID(false);
        using namespace PermissaoPdf;
        const qpdf_r3_print_e impressao = (permissoes & ImpressaoAlta) ? qpdf_r3p_full
            : (permissoes & ImpressaoBaixa)                            ? qpdf_r3p_low
                                                                       : qpdf_r3p_none;
        const bool outras = permissoes & OutrasAlteracoes;
        w.setR6EncryptionParameters(senhaAbrir.toUtf8().constData(), senhaPermissoes.toUtf8().constData(),
            permissoes & Acessibilidade, // screen readers
            permissoes & Copia, // extraction
            (permissoes & Montagem) || outras, // assemble pages
            permissoes & (Comentarios | OutrasAlteracoes), // annotate and fill forms
            permissoes & (Comentarios | Formularios | OutrasAlteracoes), // fill forms
            outras, // other modifications
            impressao, true);
        w.write();
        const std::shared_ptr<Buffer> b = w.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(b->getBuffer()), qsizetype(b->getSize()));
    } catch (const std::exception& e) {
        throw Erro(QStringLiteral("Não foi possível proteger o PDF com senha: %1").arg(QString::fromUtf8(e.what())));
    }
}

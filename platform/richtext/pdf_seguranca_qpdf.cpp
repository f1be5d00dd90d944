// The module libkeldara_qpdf: qpdf's encryption behind one C function, loaded by ProtegePdf on
// first use.
#include "platform/richtext/pdf_seguranca.h"

#define POINTERHOLDER_TRANSITION 4 // no PointerHolder, std::shared_ptr only
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

// The encrypted PDF in `saida`; false with qpdf's reason in `erro` when it cannot read the PDF.
extern "C" Q_DECL_EXPORT bool keldara_protege_pdf(const QByteArray& pdf, const QString& senhaAbrir,
    const QString& senhaPermissoes, int permissoes, QByteArray& saida, QString& erro)
{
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
        saida = QByteArray(reinterpret_cast<const char*>(b->getBuffer()), qsizetype(b->getSize()));
        return true;
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
        return false;
    }
}

#pragma once
// Passwords and permissions of an exported PDF, applied by qpdf (AES-256) to the bytes that
// QPdfWriter wrote.
#include <QByteArray>
#include <QString>

// Permission flags of the export settings: 64 high-resolution printing, 128 low-resolution
// printing, 1 commenting and forms, 2 form filling, 8 page assembly, 32 other changes (41 is
// "any change except extracting pages"), 4 text access for screen readers, 16 copying.
namespace PermissaoPdf
{
enum : int {
    Comentarios = 1,
    Formularios = 2,
    Acessibilidade = 4,
    Montagem = 8,
    Copia = 16,
    OutrasAlteracoes = 32,
    ImpressaoAlta = 64,
    ImpressaoBaixa = 128,
};
}

// The PDF encrypted: `senhaAbrir` is asked to open it, `senhaPermissoes` lifts the permissions;
// without a permissions password every permission is granted. Both empty: the PDF unchanged.
// Raises Erro when qpdf cannot read the PDF.
QByteArray ProtegePdf(const QByteArray& pdf, const QString& senhaAbrir, const QString& senhaPermissoes, int permissoes);

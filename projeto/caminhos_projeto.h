#pragma once
// The paths a project derives from its projects folder and its name. Folders are native paths
// joined with '/'; where the stored forms named a ".dwg" drawing, the drawing is ".dxf".
#include <QString>

struct CaminhosProjeto {
    QString PastaProjeto; // "/" + name + "/"
    QString PastaImovel; // "/" + name + "/IMOVEL_" + name + "/"
    QString ArquivoProjeto; // folder/name/name.prg
    QString Desenho; // folder/name/name.dxf
    QString RaizEntrega; // folder/name/IMOVEL_name/
};
CaminhosProjeto CaminhosDoProjeto(const QString& pastaProjetos, const QString& nome);

// What AtualizaCaminhosProjeto decides: the paths change only when the folder, the name and the
// credential code are all set; "Criar Projeto" is enabled when they are and a central meridian
// is chosen.
struct AtualizacaoCaminhos {
    bool atualizados = false;
    bool criarProjetoHabilitado = false;
    CaminhosProjeto caminhos;
};
AtualizacaoCaminhos AtualizaCaminhosProjeto(const QString& pastaProjetos, const QString& nome,
    const QString& codigoCredenciado, const QString& meridianoCentral);

// The projects folder of a project file that was read: the file's folder, or its parent when
// that folder is named after the project (so a moved project keeps the folder it is in). No
// final separator.
QString PastaProjetosDoArquivo(const QString& arquivo, const QString& nomeProjeto);
// A stored drawing path (a Windows path, ".dwg" in older files) as the native ".dxf" path.
QString CaminhoDesenho(const QString& armazenado);
// The drawing of a project file that was read. A stored drawing that is the project's own (the
// file named after the project in a folder named after it) moves with the project file to
// `desenhoProprio`, unless only the stored one exists; any other stored drawing is kept as it
// is, existing or not; none stored gives `desenhoProprio`.
QString DesenhoDoProjetoLido(const QString& armazenado, const QString& nomeProjeto, const QString& desenhoProprio);
// The message for a project drawing whose file is not there.
QString MensagemDesenhoNaoEncontrado(const QString& desenho);
// The folder edit loses one trailing separator.
QString SemSeparadorFinal(const QString& pasta);

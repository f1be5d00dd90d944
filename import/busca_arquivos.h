#pragma once
// The file search: the files of a folder, and optionally of all its sub-folders, whose names match
// a wildcard mask, breadth first. Symbolic links are followed only while their target stays
// inside `Limite` (by default the searched folder), and no folder is listed twice.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

enum TAttrOption : unsigned {
    ffReadOnly = 1,
    ffHidden = 2,
    ffSystem = 4,
    ffVolumeID = 8,
    ffDirectory = 16,
    ffArchive = 32,
};

// Windows-style wildcard match ('*' any run, '?' one character), ignoring case.
bool CorrespondeMascara(const QString& nome, const QString& mascara);

class TFindFile
{
public:
    QString Directory;
    QString Filter = QStringLiteral("*.*");
    bool Recurse = false;
    // Bits of TAttrOption. Plain files are always listed; hidden ones (a name beginning with '.')
    // with ffHidden, folders with ffDirectory.
    unsigned Attributes = ffReadOnly | ffHidden | ffSystem | ffArchive;
    // Links whose target lies outside this folder are not followed; empty: Directory.
    QString Limite;
    QStringList Files; // full paths, '/'-separated

    std::function<void()> BeforeExecute;
    std::function<void()> AfterExecute;
    // Fired for each folder before it is listed; setting aborta stops the search.
    std::function<void(const QString& pasta, bool& aborta)> OnNewPath;

    void Execute(bool limpaLista = true);

    // Counted per run.
    int Pastas() const { return m_pastas; }
    int Arquivos() const { return m_arquivos; }
    std::int64_t Tamanho() const { return m_tamanho; }

private:
    int m_pastas = 0;
    int m_arquivos = 0;
    std::int64_t m_tamanho = 0;
};

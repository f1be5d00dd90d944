/*
 * Searches folders breadth first: Execute keeps a queue of folders and a set of canonical paths
 * already queued, sorts each folder's entries as an NTFS folder lists them, queues its sub-folders
 * when Recurse is set, reports the folder through OnNewPath, then appends the entries passing the
 * attribute, dot-name, mask and link tests. The counters restart at each run.
 */
#include "import/busca_arquivos.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// A run of '*' is collapsed; a trailing run matches anything, else every start k from i to the
// end, empty tail included, is tried. Example: "a*.txt" on "ab.txt": '*' first tries "b.txt" and
// fails at '.', then ".txt", which matches.
bool CorrespondeDesde(const QString& nome, qsizetype i, const QString& mascara, qsizetype j)
{
    while (j < mascara.size()) {
        const QChar m = mascara[j];
        if (m == u'*') {
            while (j < mascara.size() && mascara[j] == u'*')
                ++j;
            if (j == mascara.size())
                return true;
            for (qsizetype k = i; k <= nome.size(); ++k)
                if (CorrespondeDesde(nome, k, mascara, j))
                    return true;
            return false;
        }
        if (i >= nome.size())
            return false;
        if (m != u'?' && m.toCaseFolded() != nome[i].toCaseFolded())
            return false;
        ++i;
        ++j;
    }
    // The mask is used up, so the name must be too.
    return i == nome.size();
}

fs::path Caminho(const QString& texto)
{
    return fs::path(texto.toStdString());
}

QString Texto(const fs::path& caminho)
{
    return QString::fromStdString(caminho.generic_string());
}

// Whether `alvo` (canonical) is `limite` (canonical) or lies below it.
bool Dentro(const std::string& alvo, const std::string& limite)
{
    // A plain prefix is not enough: "/a/bc" starts with "/a/b" but is not below it, hence the '/'
    // test right after the limit, or a limit that itself ends in '/'.
    if (alvo.size() < limite.size() || alvo.compare(0, limite.size(), limite) != 0)
        return false;
    return alvo.size() == limite.size() || limite.ends_with('/') || alvo[limite.size()] == '/';
}

struct Entrada {
    std::string nome;
    fs::path caminho;
    bool pasta = false;
    bool link = false;
    QString chave; // the name in upper case
};

// A folder lists its names as an NTFS folder does: compared in upper case ("SP01.14o" before
// "sp01b.14o", "AB" before "A_"), then byte by byte.
bool AntesNaPasta(const Entrada& a, const Entrada& b)
{
    // Upper-cased keys compared by code unit, so 'B' sorts before '_'; only equal keys fall back
    // to the raw names.
    if (const int c = QString::compare(a.chave, b.chave, Qt::CaseSensitive); c != 0)
        return c < 0;
    return a.nome < b.nome;
}

} // namespace

bool CorrespondeMascara(const QString& nome, const QString& mascara)
{
    // "*.*" takes names without a dot too.
    if (mascara == u"*.*" || mascara == u"*")
        return true;
    return CorrespondeDesde(nome, 0, mascara, 0);
}

void TFindFile::Execute(bool limpaLista)
{
    if (limpaLista)
        Files.clear();
    m_pastas = 0;
    m_arquivos = 0;
    m_tamanho = 0;
    if (BeforeExecute)
        BeforeExecute();
    if (Directory.isEmpty()) {
        if (AfterExecute)
            AfterExecute();
        return;
    }
    std::error_code ec;
    QString raizTexto = Directory;
    // Trailing separators are dropped, but a one-character path such as "/" stays.
    while (raizTexto.size() > 1 && (raizTexto.endsWith(u'/') || raizTexto.endsWith(u'\\')))
        raizTexto.chop(1);
    const fs::path raiz = Caminho(raizTexto);
    const std::string limite = fs::weakly_canonical(Caminho(Limite.isEmpty() ? raizTexto : Limite), ec).string();
    // A link is followed only to a target inside the limit.
    const auto alvoPermitido = [&](const fs::path& p, std::string* canonico) {
        std::error_code e;
        const fs::path c = fs::canonical(p, e);
        if (e || !Dentro(c.string(), limite))
            return false;
        if (canonico)
            *canonico = c.string();
        return true;
    };

    std::set<std::string> vistas;
    // The root is marked seen first, so a link back to it is never queued.
    vistas.insert(fs::weakly_canonical(raiz, ec).string());
    std::deque<fs::path> fila {raiz};
    while (!fila.empty()) {
        const fs::path pasta = fila.front();
        std::vector<Entrada> entradas;
        // An error opening or stepping the iterator ends this folder's listing with the entries
        // read so far; ec is cleared afterwards for the next folder.
        for (fs::directory_iterator it(pasta, fs::directory_options::skip_permission_denied, ec), fim; !ec && it != fim;
             it.increment(ec)) {
            Entrada e;
            e.caminho = it->path();
            e.nome = e.caminho.filename().string();
            e.chave = QString::fromStdString(e.nome).toUpper();
            e.link = it->is_symlink(ec);
            e.pasta = it->is_directory(ec);
            entradas.push_back(std::move(e));
        }
        ec.clear();
        std::sort(entradas.begin(), entradas.end(), AntesNaPasta);
        if (Recurse) {
            for (const Entrada& e : entradas) {
                if (!e.pasta)
                    continue;
                std::string canonico;
                // A linked folder is queued only when its canonical target lies within the limit;
                // a plain one is keyed by its weakly canonical path, so two routes to one folder
                // queue it once.
                if (e.link) {
                    if (!alvoPermitido(e.caminho, &canonico))
                        continue;
                } else {
                    canonico = fs::weakly_canonical(e.caminho, ec).string();
                }
                if (vistas.insert(canonico).second)
                    fila.push_back(e.caminho);
            }
        }
        // Aborting stops before this folder's entries are appended or counted; AfterExecute still
        // runs after the loop.
        bool aborta = false;
        if (OnNewPath)
            OnNewPath(Texto(pasta) + u'/', aborta);
        if (aborta)
            break;
        ++m_pastas;
        for (const Entrada& e : entradas) {
            const QString nome = QString::fromStdString(e.nome);
            // Folders need ffDirectory, dot-names need ffHidden, then the mask applies, then a
            // link must point inside the limit.
            if (e.pasta && !(Attributes & ffDirectory))
                continue;
            if (nome.startsWith(u'.') && !(Attributes & ffHidden))
                continue;
            if (!CorrespondeMascara(nome, Filter))
                continue;
            if (e.link && !alvoPermitido(e.caminho, nullptr))
                continue;
            Files.append(Texto(e.caminho));
            ++m_arquivos;
            // Listed folders count in Arquivos but add no size; an unreadable size adds nothing.
            if (!e.pasta) {
                const auto tamanho = fs::file_size(e.caminho, ec);
                if (!ec)
                    m_tamanho += static_cast<std::int64_t>(tamanho);
                ec.clear();
            }
        }
        fila.pop_front();
    }
    if (AfterExecute)
        AfterExecute();
}

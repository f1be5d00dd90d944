#pragma once
// Where the map's 256-pixel tiles come from: a z/x/y folder, an MBTiles file, or a tile address
// template whose answers are kept in a disk cache. A tile that is not there is a null image;
// only a source that cannot be opened at all raises Erro.
#include <QImage>
#include <QString>
#include <memory>

enum class TipoFonteTiles {
    Nenhuma,
    Pasta, // <pasta>/<z>/<x>/<y>.png (or .jpg, .jpeg, .webp)
    MBTiles, // SQLite file of the MBTiles layout (rows counted from the south)
    Endereco, // address with {z}, {x} and {y}, e.g. https://tile.example.org/{z}/{x}/{y}.png
};

struct ConfiguracaoFonteTiles {
    TipoFonteTiles tipo = TipoFonteTiles::Nenhuma;
    QString caminho; // the folder or the MBTiles file
    QString endereco; // the address template
    QString atribuicao; // drawn on the picture; an MBTiles file may give its own
    QString pastaCache; // where the address's tiles are kept
};

class FonteTiles
{
public:
    virtual ~FonteTiles() = default;
    // The tile, or a null image when the source has none.
    virtual QImage tile(int z, int x, int y) = 0;
    // The text the source asks to be shown with its pictures; empty for none.
    virtual QString atribuicao() const = 0;
    // The deepest zoom the source serves.
    virtual int zoomMaximo() const { return 19; }
};

// The source of the settings; nullptr for none. Raises Erro naming the folder or file when it
// cannot be opened.
std::unique_ptr<FonteTiles> CriaFonteTiles(const ConfiguracaoFonteTiles& configuracao);

// The tile address of a template: every {z}, {x} and {y} replaced.
inline QString EnderecoTile(const QString& modelo, int z, int x, int y)
{
    QString r = modelo;
    r.replace(QLatin1String("{z}"), QString::number(z));
    r.replace(QLatin1String("{x}"), QString::number(x));
    r.replace(QLatin1String("{y}"), QString::number(y));
    return r;
}

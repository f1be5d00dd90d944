// The C++ peer of our DXF load: dxflib's reader walks the whole drawing and hands every entity and
// extended-data group to an adapter that only counts them, building nothing.
// `referencia_dxflib <arquivo.dxf>` prints the points and groups it was handed.
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <cstdio>

namespace
{

class Contador : public DL_CreationAdapter
{
public:
    void addPoint(const DL_PointData&) override { ++pontos; }
    void addXDataApp(const std::string&) override { ++grupos; }
    void addXDataString(int, const std::string&) override { ++grupos; }
    void addXDataReal(int, double) override { ++grupos; }
    void addXDataInt(int, int) override { ++grupos; }
    long pontos = 0;
    long grupos = 0;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("uso: referencia_dxflib <arquivo.dxf>\n", stderr);
        return 2;
    }
    Contador c;
    DL_Dxf dxf;
    if (!dxf.in(argv[1], &c)) {
        std::fprintf(stderr, "não foi possível ler %s\n", argv[1]);
        return 1;
    }
    std::printf("%ld pontos, %ld grupos de dados estendidos\n", c.pontos, c.grupos);
    return 0;
}

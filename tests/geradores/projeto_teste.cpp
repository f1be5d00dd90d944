/*
 * Builds in-memory project models for the document generator tests, along with their document
 * options: a rectangular farm whose general perimeter is split into two registered parcels, a
 * large circular perimeter built on that farm, a three-area model given as the literal texts of
 * its table, and a farm variant with an island held by another party. AreaTeste, LinhaTexto and
 * AreaTexto fill vertex rows. DefineConfrontante, DefineProprietario and DefineValor write into
 * the model's grids and control values. Neighbour grid rows are numbered from 1, and each vertex
 * row points to one of them through IdConfrontante. Entry i of ProprietariosConfrontantes belongs
 * to neighbour row i+1. ProjetoGrande and ProjetoRecanto start from ProjetoFazenda and replace
 * only part of it, so they inherit its remaining grids and values.
 */
#include "tests/geradores/projeto_teste.h"

#include "common/formatacao.h"
#include "projeto/campos_projeto.h"
#include "projeto/mescla_projeto.h"

#include <cmath>

tArea AreaTeste(const QString& tipo, const QString& nome, const QList<LadoTeste>& lados)
{
    tArea a;
    a.Tipo = tipo;
    a.Nome = nome;
    // k counts from 1, so the first row's sequence is "1".
    int k = 0;
    for (const LadoTeste& l : lados) {
        tLinhaPlanilha r;
        r.Sequencia = QString::number(++k);
        r.Vertice = l.vertice;
        // The displayed coordinates are fixed to 3 decimals, while the calculation fields keep the
        // general form of the same double.
        r.Norte = TextoFixo(l.norte, 3);
        r.Este = TextoFixo(l.este, 3);
        r.NorteCalculo = TextoGeral(l.norte);
        r.EsteCalculo = TextoGeral(l.este);
        r.Azimute = l.azimute;
        r.Distancia = l.distancia;
        r.TipoDivisa = l.tipo;
        r.IdConfrontante = l.id;
        r.NomeDivisa = l.nome;
        r.Margem = l.margem;
        r.MontanteJusante = l.sentido;
        r.TrechoDivisa = l.trecho;
        r.DominioDivisa = l.dominio;
        // When a side has no GPS name, the original name falls back to the vertex code.
        r.NomeOriginal = l.gps.isEmpty() ? l.vertice : l.gps;
        // The seconds digit cycles with k % 10, so neighbouring rows differ: for k = 12 it becomes
        // 15°47'12.34567" S.
        r.Latitude = QStringLiteral("15°47'1%1.34567\" S").arg(k % 10);
        r.Longitude = QStringLiteral("47°55'0%1.12345\" W").arg(k % 10);
        r.Altitude = QStringLiteral("812.350");
        r.FatorEscala = QStringLiteral("0.99960123");
        a.Linhas.append(r);
    }
    return a;
}

void DefineConfrontante(ModeloProjeto& p, int linha, const std::map<int, QString>& colunas)
{
    GradeTexto& g = p.grade(kSecaoConfrontantes);
    // The grid only grows, never shrinks, so defining row 3 of a one-row grid makes four rows
    // while an existing row 5 is kept; column 0 always gets the row's own number.
    if (g.linhas() <= linha)
        g.defineLinhas(linha + 1);
    g.defineTexto(linha, 0, QString::number(linha));
    for (const auto& [c, v] : colunas)
        g.defineTexto(linha, c, v);
}

void DefineValor(ModeloProjeto& p, const char* controle, const QString& valor)
{
    // The value is stored under the key MarcaDoControle gives for the control's name, so a
    // misspelled control name lands under its own key.
    p.defineValor(MarcaDoControle(QString::fromUtf8(controle)), valor);
}

void DefineProprietario(ModeloProjeto& p, int linha, const std::map<int, QString>& colunas)
{
    // This uses the same grow-then-fill pattern as DefineConfrontante, but on the owners grid of
    // the model.
    GradeTexto& g = GradeProprietariosDoModelo(p);
    if (g.linhas() <= linha)
        g.defineLinhas(linha + 1);
    g.defineTexto(linha, 0, QString::number(linha));
    for (const auto& [c, v] : colunas)
        g.defineTexto(linha, c, v);
}

namespace
{

tNomePropConfront Pessoa(const QString& nome, const QString& cpf, const QString& conjuge = {})
{
    tNomePropConfront d;
    d.TipoPessoa = QStringLiteral("0");
    d.Nome = nome;
    d.Cpf = cpf;
    d.Rg = QStringLiteral("MG-1.234.567");
    d.OrgaoEmissor = QStringLiteral("SSP/MG");
    // The marital state text is "1" exactly when a spouse is given, and only then is a spouse CPF
    // filled.
    d.EstadoCivil = conjuge.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    d.Conjuge = conjuge;
    if (!conjuge.isEmpty())
        d.ConjugeCpf = QStringLiteral("222.333.444-55");
    return d;
}

tNomePropConfront Representado(const QString& tipo, const QString& nome, const QString& representante)
{
    tNomePropConfront d;
    d.TipoPessoa = tipo;
    d.Nome = nome;
    // A CNPJ is set only for person type "1"; every other type leaves it empty while keeping the
    // representative's data.
    d.Cnpj = tipo == QLatin1String("1") ? QStringLiteral("12.345.678/0001-90") : QString();
    d.Representante = representante;
    d.RepresentanteCpf = QStringLiteral("333.444.555-66");
    d.RepresentanteRg = QStringLiteral("7654321");
    d.RepresentanteOrgaoEmissor = QStringLiteral("SSP/MG");
    return d;
}

} // namespace

ModeloProjeto ProjetoFazenda()
{
    // The perimeter is a 1000 m by 600 m rectangle: perimeter 2 × (1000 + 600) = 3200 and area
    // 600000, matching the texts set below; each parcel is 500 by 600, giving 2200 and 300000.
    ModeloProjeto p;
    const QString S = QStringLiteral("São Francisco");
    // North side east, east side (the river) south, south side (the road) west, west side north.
    const QList<LadoTeste> perimetro = {
        {"M-0001", 8000600, 500000, "90.0000", "500.000", "LA3", "1", "cerca", {}, {}, {}, {}, "P1"},
        {"M-0002", 8000600, 500500, "90.0000", "500.000", "LA3", "2", "cerca", {}, {}, {}, {}, "P2"},
        {"M-0003", 8000600, 501000, "180.0000", "300.000", "LN2", "3", S, "direita", "jusante", {}, {}, "P3"},
        {"P-0004", 8000300, 501000, "180.0000", "300.000", "LN2", "3", S, "direita", "jusante", {}, {}, "P4"},
        {"P-0005", 8000000, 501000, "270.0000", "500.000", "LA5", "4", "MG-050", {}, {}, "Pedra Azul a Rio Claro", "1",
            "P5"},
        {"P-0006", 8000000, 500500, "270.0000", "500.000", "LA5", "4", "MG-050", {}, {}, "Pedra Azul a Rio Claro", "1",
            "P6"},
        {"V-0007", 8000000, 500000, "0.0000", "300.000", "LA3", "5", "cerca", {}, {}, {}, {}, "V-0007"},
        {"V-0008", 8000300, 500000, "0.0000", "300.000", "LA3", "5", "muro", {}, {}, {}, {}, "P8"},
    };
    tArea geral = AreaTeste(PerimetroGeral, QString(), perimetro);
    geral.Perimetro = QStringLiteral("3200.000");
    geral.Area = QStringLiteral("600000.000");
    // The two parcels: each faces the other along M-0002 / P-0006.
    tArea oeste = AreaTeste(QStringLiteral("Matrícula"), QStringLiteral("1.234"),
        {
            {"M-0001", 8000600, 500000, "90.0000", "500.000", "LA3", "1", "cerca"},
            {"M-0002", 8000600, 500500, "180.0000", "600.000", "LA3", "100003", "cerca"},
            {"P-0006", 8000000, 500500, "270.0000", "500.000", "LA5", "4", "MG-050", {}, {}, "Pedra Azul a Rio Claro",
                "1"},
            {"V-0007", 8000000, 500000, "0.0000", "300.000", "LA3", "5", "cerca"},
            {"V-0008", 8000300, 500000, "0.0000", "300.000", "LA3", "5", "muro"},
        });
    oeste.Perimetro = QStringLiteral("2200.000");
    oeste.Area = QStringLiteral("300000.000");
    tArea leste = AreaTeste(QStringLiteral("Matrícula"), QStringLiteral("5.678"),
        {
            {"M-0002", 8000600, 500500, "90.0000", "500.000", "LA3", "2", "cerca"},
            {"M-0003", 8000600, 501000, "180.0000", "300.000", "LN2", "3", S, "direita", "jusante"},
            {"P-0004", 8000300, 501000, "180.0000", "300.000", "LN2", "3", S, "direita", "jusante"},
            {"P-0005", 8000000, 501000, "270.0000", "500.000", "LA5", "4", "MG-050", {}, {}, "Pedra Azul a Rio Claro",
                "1"},
            {"P-0006", 8000000, 500500, "0.0000", "600.000", "LA3", "100002", "cerca"},
        });
    leste.Perimetro = QStringLiteral("2200.000");
    leste.Area = QStringLiteral("300000.000");
    p.Areas = {geral, oeste, leste};
    GradeTexto& cadastro = GradeCadastroAreaDoModelo(p);
    // Four rows: rows 1 to 3 describe the three areas in the order of p.Areas, and the general
    // perimeter has an empty name.
    cadastro.defineLinhas(4);
    const QStringList tipos = {PerimetroGeral, QStringLiteral("Matrícula"), QStringLiteral("Matrícula")};
    const QStringList nomes = {QString(), QStringLiteral("1.234"), QStringLiteral("5.678")};
    for (int k = 0; k < 3; ++k) {
        cadastro.defineTexto(k + 1, 0, QString::number(k + 1));
        cadastro.defineTexto(k + 1, 1, tipos[k]);
        cadastro.defineTexto(k + 1, 2, nomes[k]);
    }

    using C = std::map<int, QString>;
    DefineConfrontante(p, 1,
        C {{1, "M-0001"}, {2, "M-0002"}, {3, "Sítio Boa Vista"}, {11, "João da Silva e Maria da Silva"}, {17, "0"},
            {18, "1.111"}, {19, "950.001.000.001-1"}, {20, "Cartório de Registro de Imóveis de Unaí"}});
    DefineConfrontante(p, 2,
        C {{1, "M-0002"}, {2, "M-0003"}, {3, "Fazenda Santa Rita"}, {11, "Agropecuária Santa Rita Ltda"}, {17, "0"},
            {18, "2.222"}, {19, "950.002.000.002-2"}, {20, "Cartório de Registro de Imóveis de Unaí"}});
    DefineConfrontante(p, 3,
        C {{1, "M-0003"}, {2, "P-0005"}, {3, "Rancho Alegre"}, {11, "Espólio de Pedro Souza"}, {17, "1"}, {18, "3.333"},
            {20, "Cartório de Registro de Imóveis de Unaí"}});
    // The road row fills only column 9, and its entry in ProprietariosConfrontantes is empty.
    DefineConfrontante(p, 4, C {{1, "P-0005"}, {2, "V-0007"}, {3, "Estrada Municipal MG-050"}, {9, "3"}});
    DefineConfrontante(p, 5, C {{1, "V-0007"}, {2, "M-0001"}, {11, "Ana Pereira"}, {17, "2"}, {18, "45"}});
    // Entry i goes with neighbour row i+1, so the empty fourth entry matches the road in row 4.
    p.ProprietariosConfrontantes = {
        {{Pessoa(QStringLiteral("João da Silva"), QStringLiteral("111.222.333-44"), QStringLiteral("Maria da Silva"))}},
        {{Representado(
            QStringLiteral("1"), QStringLiteral("Agropecuária Santa Rita Ltda"), QStringLiteral("José Santos"))}},
        {{Representado(QStringLiteral("2"), QStringLiteral("Pedro Souza"), QStringLiteral("Lúcia Souza"))}},
        {},
        {{Pessoa(QStringLiteral("Ana Pereira"), QStringLiteral("555.666.777-88"))}},
    };
    // The neighbour names of the vertex rows, as the location of neighbours writes them.
    for (tArea& a : p.Areas)
        for (tLinhaPlanilha& l : a.Linhas) {
            // A non-numeric id converts to 0 and falls outside 1 to 5, so the row keeps no
            // neighbour name.
            const int id = l.IdConfrontante.toString().toInt();
            if (id >= 1 && id <= 5) {
                // Columns 11 and 19 of the neighbour row are copied into each vertex row that
                // refers to it, so the vertex rows must be filled after the grid.
                l.Confrontante = p.grade(kSecaoConfrontantes).texto(id, 11);
                l.CodigoSncr = p.grade(kSecaoConfrontantes).texto(id, 19);
            }
        }

    DefineProprietario(p, 1,
        {{1, "0"}, {2, "Carlos Alberto Mendes"}, {3, "123.456.789-00"}, {5, "MG-9.876.543"}, {6, "SSP/MG"}, {11, "1"},
            {17, "Helena Mendes"}, {18, "987.654.321-00"}, {19, "MG-5.555.555"}, {20, "SSP/MG"}});
    DefineProprietario(p, 2,
        {{1, "1"}, {2, "Agro Vale Verde Ltda"}, {4, "98.765.432/0001-10"}, {7, "Roberto Lima"}, {8, "444.555.666-77"},
            {9, "1122334"}, {10, "SSP/MG"}, {11, "-1"}});

    DefineValor(p, "edDados_Imovel_Nome", QStringLiteral("Fazenda Boa Esperança"));
    DefineValor(p, "edDados_Imovel_Municipio", QStringLiteral("Unaí"));
    DefineValor(p, "edDados_Imovel_UF", QStringLiteral("MG"));
    DefineValor(p, "edDados_Imovel_Comarca", QStringLiteral("Unaí"));
    DefineValor(p, "edDados_Imovel_Circunscricao", QStringLiteral("1º Ofício"));
    DefineValor(p, "edDados_Imovel_SNCR", QStringLiteral("950.123.456.789-0"));
    DefineValor(p, "edDados_Proprietario_Nome", QStringLiteral("Carlos Alberto Mendes"));
    DefineValor(p, "edDados_Profissional_Nome", QStringLiteral("Paulo Roberto Alves"));
    DefineValor(p, "edDados_Profissional_Profissao", QStringLiteral("Engenheiro Agrimensor"));
    DefineValor(p, "edDados_Profissional_Crea", QStringLiteral("MG-123456/D"));
    DefineValor(p, "edDados_Profissional_CodigoCredenciado", QStringLiteral("PRA1"));
    DefineValor(p, "edDados_Profissional_Cidade", QStringLiteral("Unaí"));
    DefineValor(p, "edDados_Profissional_Endereco", QStringLiteral("Rua das Flores, 100"));
    DefineValor(p, "edDados_Profissional_UF", QStringLiteral("MG"));
    DefineValor(p, "edDados_Profissional_CEP", QStringLiteral("38.610-000"));
    DefineValor(p, "edDados_Profissional_RG", QStringLiteral("1234567"));
    DefineValor(p, "edDados_Profissional_OEUF", QStringLiteral("SSP/BA"));
    DefineValor(p, "edDados_Profissional_CPF", QStringLiteral("012.345.678-90"));
    DefineValor(p, "edDados_Profissional_email", QStringLiteral("paulo@exemplo.com.br"));
    DefineValor(p, "edDados_Processo_ART", QStringLiteral("1420260000123"));
    DefineValor(p, "edDados_Processo_Regional", QStringLiteral("MINAS GERAIS - SR-06"));
    DefineValor(p, "cbmc", QStringLiteral("45° W"));
    DefineValor(p, "cbDatum", QStringLiteral("SIRGAS2000"));
    // The grid is only grown, to at least two rows, and row 1 then receives the single support
    // point.
    GradeTexto& marcos = p.grade(kSecaoMarcosApoio);
    if (marcos.linhas() < 2)
        marcos.defineLinhas(2);
    marcos.defineTexto(1, 0, QStringLiteral("1"));
    marcos.defineTexto(1, 1, QStringLiteral("BASE-01"));
    marcos.defineTexto(1, 2, QStringLiteral("8001000.123"));
    marcos.defineTexto(1, 3, QStringLiteral("499000.456"));
    return p;
}

// Precondition: vertices must be more than 150, since the neighbour rows below read lados[150].
// Example with 200 vertices: vertex 50 has t = π/2, so north 8000000 and east 505000.
ModeloProjeto ProjetoGrande(int vertices)
{
    ModeloProjeto p = ProjetoFazenda();
    QList<LadoTeste> lados;
    const int vizinhos = 4;
    const double raio = 5000;
    for (int i = 0; i < vertices; ++i) {
        // The vertices run clockwise from due north around (8000000, 500000).
        const double t = 2 * M_PI * i / vertices;
        LadoTeste l;
        l.vertice = QStringLiteral("M-%1").arg(i + 1, 5, 10, QChar(u'0'));
        l.norte = 8000000 + raio * std::cos(t);
        l.este = 500000 + raio * std::sin(t);
        // The azimuth text is (7i mod 360) with a fixed fraction and does not follow the geometry;
        // the distance is the arc length 2πr/n, not the chord.
        l.azimute = QStringLiteral("%1.3015").arg((i * 7) % 360);
        l.distancia = TextoFixo(2 * M_PI * raio / vertices, 3);
        // Runs of 50 vertices share a neighbour id cycling through 1 to 4; odd runs are a river
        // side, even runs a fence.
        const int bloco = i / 50;
        l.id = QString::number(bloco % vizinhos + 1);
        l.tipo = bloco % 2 ? QStringLiteral("LN2") : QStringLiteral("LA3");
        l.nome = bloco % 2 ? QStringLiteral("Preto") : QStringLiteral("cerca");
        l.margem = QStringLiteral("esquerda");
        l.sentido = QStringLiteral("montante");
        lados.append(l);
    }
    // Only the general perimeter is replaced, and the two parcels from ProjetoFazenda remain as
    // Areas[1] and [2].
    p.Areas[0] = AreaTeste(PerimetroGeral, QString(), lados);
    // The texts are 2π × 5000 = 31415.927 and π × 5000² = 78539816.340.
    p.Areas[0].Perimetro = TextoFixo(2 * M_PI * raio, 3);
    p.Areas[0].Area = TextoFixo(M_PI * raio * raio, 3);
    // Neighbour rows start where their runs start.
    GradeTexto& g = p.grade(kSecaoConfrontantes);
    // Neighbour row r spans from vertex (r−1)·50 to r·50, clamped to the last vertex, and the last
    // row closes on vertex 0; column 9 is cleared, so none of these rows keeps the road marking it
    // had in the farm.
    g.defineLinhas(vizinhos + 1);
    for (int r = 1; r <= vizinhos; ++r) {
        g.defineTexto(r, 1, lados[(r - 1) * 50].vertice);
        g.defineTexto(r, 2, r == vizinhos ? lados[0].vertice : lados[std::min(vertices - 1, r * 50)].vertice);
        g.defineTexto(r, 9, QString());
    }
    return p;
}

namespace
{

// A vertex row by the texts the area table shows.
tLinhaPlanilha LinhaTexto(const char* codigo, const char* gps, const char* norte, const char* este, const char* azimute,
    const char* distancia, const char* fator, const char* latitude, const char* longitude, const char* altitude)
{
    tLinhaPlanilha l;
    // Every field is stored verbatim, so the texts keep their mixed precision and form (an integer
    // altitude "901", a negative one, seconds like 35.999996).
    l.Vertice = QString::fromUtf8(codigo);
    l.NomeOriginal = QString::fromUtf8(gps);
    l.Norte = QString::fromUtf8(norte);
    l.Este = QString::fromUtf8(este);
    l.Azimute = QString::fromUtf8(azimute);
    l.Distancia = QString::fromUtf8(distancia);
    l.FatorEscala = QString::fromUtf8(fator);
    l.Latitude = QString::fromUtf8(latitude);
    l.Longitude = QString::fromUtf8(longitude);
    l.Altitude = QString::fromUtf8(altitude);
    return l;
}

tArea AreaTexto(const QString& tipo, const QString& nome, const char* perimetro, const char* area,
    const QList<tLinhaPlanilha>& linhas)
{
    tArea a;
    a.Tipo = tipo;
    a.Nome = nome;
    a.Perimetro = QString::fromUtf8(perimetro);
    a.Area = QString::fromUtf8(area);
    a.Linhas = linhas;
    for (qsizetype k = 0; k < a.Linhas.size(); ++k)
        a.Linhas[k].Sequencia = QString::number(k + 1);
    return a;
}

} // namespace

ModeloProjeto ProjetoTresBarras()
{
    ModeloProjeto p;
    // Several texts end in 5 at their last decimal, such as 1234.5675 and 987.6545.
    const tLinhaPlanilha m101 = LinhaTexto("M-0101", "GPS-101", "8123456.7891", "612345.6785", "45.3015", "1234.5675",
        "0.999612345", "18°35'12.3456789\" S", "46°31'05.1234567\" W", "823.4567");
    const tLinhaPlanilha m102 = LinhaTexto("M-0102", "M-0102", "8124329.1234", "613218.4321", "135.0502", "987.6545",
        "0.99961", "18°34'44.1\" S", "46°30'35.999996\" W", "840.1");
    const tLinhaPlanilha p103 = LinhaTexto("P-0103", "GPS-103", "8123631.0004", "613916.9999", "245.0133", "1500.0",
        "1.000123456789", "18°35'06.999999\" S", "46°30'12.5\" W", "-12.5");
    const tLinhaPlanilha v104 = LinhaTexto("V-0104", "GPS-104", "8123000.5", "612551.25", "5.0500", "12.3", "0.9996",
        "18°35'27.00000\" S", "46°30'58.123456\" W", "1023.4");
    const tLinhaPlanilha m105 = LinhaTexto("M-0105", "GPS-105", "8123800.25", "612900.75", "200.1530", "700.0005",
        "0.99962", "18°35'01.2\" S", "46°30'49.87654\" W", "901");
    const tLinhaPlanilha p106 = LinhaTexto("P-0106", "GPS-106", "8123300", "613500", "300.0001", "450.25", "0.99963",
        "18°35'18.55555\" S", "46°30'27.444444\" W", "870.0005");
    // The three areas reuse rows in different orders, for example M-0102 appears in all three and
    // M-0105 in the two registered ones.
    p.Areas = {
        AreaTexto(PerimetroGeral, QString(), "4021.3456", "1234567.891", {m101, m102, p103, v104}),
        AreaTexto(
            QStringLiteral("Matrícula"), QStringLiteral("12.345"), "2800.5", "600000.125", {m101, m102, m105, v104}),
        AreaTexto(
            QStringLiteral("Posse"), QStringLiteral("Retiro São José"), "1900", "250000", {m105, m102, p103, p106}),
    };
    GradeTexto& cadastro = GradeCadastroAreaDoModelo(p);
    cadastro.defineLinhas(4);
    for (int k = 0; k < 3; ++k) {
        cadastro.defineTexto(k + 1, 0, QString::number(k + 1));
        // The register copies each area's type and name from p.Areas, so it cannot disagree with
        // them.
        cadastro.defineTexto(k + 1, 1, p.Areas[k].Tipo);
        cadastro.defineTexto(k + 1, 2, p.Areas[k].Nome);
    }
    using C = std::map<int, QString>;
    DefineConfrontante(p, 1, C {{1, "M-0101"}, {2, "P-0103"}, {3, "Fazenda Barreiro"}, {11, "José Amaral"}});
    DefineConfrontante(p, 2, C {{1, "P-0103"}, {2, "M-0101"}, {3, "Sítio Capão"}, {11, "Rita Prado"}});
    DefineProprietario(p, 1, {{1, "0"}, {2, "Ana Beatriz Costa"}, {11, "1"}, {17, "Marcos Costa"}});
    DefineProprietario(p, 2, {{1, "2"}, {2, "Pedro Souza"}});
    DefineValor(p, "edDados_Imovel_Nome", QStringLiteral("Sítio Três Barras"));
    DefineValor(p, "edDados_Imovel_Municipio", QStringLiteral("Patos de Minas"));
    DefineValor(p, "edDados_Imovel_UF", QStringLiteral("MG"));
    DefineValor(p, "cbmc", QStringLiteral("45° W"));
    DefineValor(p, "cbDatum", QStringLiteral("SIRGAS2000"));
    return p;
}

OpcoesDocumentos OpcoesTeste(const QString& pasta)
{
    OpcoesDocumentos o;
    const QString m = PastaModelosRepositorio() + u'/';
    // All six templates are taken from the repository's Modelos folder.
    o.modeloMemorial.caminho = m + QStringLiteral("Modelo-Memorial_descritivo_tarvo.docx");
    o.modeloCalculoArea.caminho = m + QStringLiteral("Modelo-Planilha_calculo_area.docx");
    o.modeloDeclaracaoUnica.caminho = m + QStringLiteral("Modelo-Declaração_Respeito_de_Limites.docx");
    o.modeloDeclaracaoIndividual.caminho = m + QStringLiteral("Modelo-Declaração_Respeito_de_Limites_Individual.docx");
    o.modeloRequerimento.caminho = m + QStringLiteral("Modelo-Requerimento_Certificação.docx");
    o.modeloEquivalencia.caminho = m + QStringLiteral("Modelo-Arquivo_Equivalencia_Pontos_GPS.docx");
    // The output folders nest under <pasta>/Fazenda/IMOVEL_Fazenda/1-Arquivos_Literais/, each
    // ending with a slash so file names can be appended directly.
    const QString raiz = pasta + QStringLiteral("/Fazenda/IMOVEL_Fazenda/1-Arquivos_Literais/");
    o.pastas.memoriais = raiz + QStringLiteral("1.1-Memoriais_Descritivos/");
    o.pastas.calculoArea = raiz + QStringLiteral("1.4-Planilha_Calculo_Area/");
    o.pastas.requerimento = raiz + QStringLiteral("1.8-Requerimento_Certificacao_Imovel_Rural/");
    o.pastas.declaracoes = raiz + QStringLiteral("1.9-Declaracao_Respeito_Limite/");
    o.pastas.projeto = pasta + QStringLiteral("/Fazenda/");
    // The date is fixed, so dates in generated documents do not depend on the clock.
    o.hoje = QDate(2026, 12, 15);
    return o;
}

QString PastaModelosRepositorio()
{
    return QStringLiteral(KELDARA_DADOS "/Modelos");
}

ModeloProjeto ProjetoRecanto()
{
    // Starting from the farm keeps its control values, owners grid and support point; only the
    // areas, the neighbour grid and its owner lists are rebuilt.
    ModeloProjeto p = ProjetoFazenda();
    const QString rio = QStringLiteral("Paracatu");
    const QString trecho = QStringLiteral("Unaí a Garapuava");
    // North side east (fence, Sítio Boa Vista), east side south (river, Fazenda Santa Rita), south
    // side west (road, then Sítio Boa Vista again), west side north (fence then wall, Ana Pereira).
    const QList<LadoTeste> perimetro = {
        {"M-0001", 8000600.004, 500000.126, "90.0000", "400.0049", "LA3", "1", "cerca"},
        {"M-0002", 8000600.004, 500400.131, "90.0000", "600.000", "LA3", "1", "cerca"},
        {"P-0003", 8000600.004, 501000.131, "179.5958", "300.000", "LN2", "2", rio, "esquerda", "jusante"},
        {"P-0004", 8000300.004, 501000.136, "180.0000", "300.000", "LN2", "2", rio, "esquerda", "jusante"},
        {"V-0005", 8000000.004, 501000.136, "270.0000", "500.000", "LA5", "3", "MG-188", {}, {}, trecho, "1"},
        {"V-0006", 8000000.004, 500500.136, "270.0000", "500.000", "LA3", "4", "cerca"},
        {"M-0007", 8000000.004, 500000.136, "0.0000", "300.000", "LA3", "5", "cerca"},
        {"M-0008", 8000300.004, 500000.136, "359.5959", "300.000", "LA3", "5", "muro"},
    };
    tArea geral = AreaTeste(PerimetroGeral, QString(), perimetro);
    geral.Perimetro = QStringLiteral("3200.0049");
    geral.Area = QStringLiteral("600000.125");
    // The island is a 50 m square (perimeter 200, area 2500), marked as an island held by another
    // party and linked to the general perimeter; all its sides carry id 100001.
    tArea ilha = AreaTeste(QStringLiteral("Posse"), QStringLiteral("Ilha"),
        {
            {"I-01", 8000300, 500300, "90.0000", "50.000", "LN4", "100001", "Dourado", "direita"},
            {"I-02", 8000300, 500350, "180.0000", "50.000", "LA3", "100001", "cerca"},
            {"I-03", 8000250, 500350, "270.0000", "50.000", "LA3", "100001", "cerca"},
            {"I-04", 8000250, 500300, "0.0000", "50.000", "LA3", "100001", "cerca"},
        });
    ilha.Perimetro = QStringLiteral("200.000");
    ilha.Area = QStringLiteral("2500.000");
    ilha.Ilha = QStringLiteral("1");
    ilha.OutroProprietario = QStringLiteral("1");
    ilha.Vinculo = PerimetroGeral;
    p.Areas = {geral, ilha};
    GradeTexto& cadastro = GradeCadastroAreaDoModelo(p);
    cadastro.defineLinhas(3);
    cadastro.defineTexto(1, 0, QStringLiteral("1"));
    cadastro.defineTexto(1, 1, PerimetroGeral);
    cadastro.defineTexto(2, 0, QStringLiteral("2"));
    cadastro.defineTexto(2, 1, QStringLiteral("Posse"));
    cadastro.defineTexto(2, 2, QStringLiteral("Ilha"));

    GradeTexto& g = p.grade(kSecaoConfrontantes);
    // The grid is cut to one row, and DefineConfrontante grows it again row by row up to 6.
    g.defineLinhas(1);
    using C = std::map<int, QString>;
    DefineConfrontante(p, 1,
        C {{1, "M-0001"}, {2, "P-0003"}, {3, "Sítio Boa Vista"}, {11, "João da Silva e Maria da Silva"}, {17, "0"},
            {18, "1.111"}, {19, "950.001.000.001-1"}});
    DefineConfrontante(p, 2,
        C {{1, "P-0003"}, {2, "V-0005"}, {3, "Fazenda Santa Rita"}, {11, "Agropecuária Santa Rita Ltda"}, {17, "1"},
            {18, "2.222"}, {19, "950.002.000.002-2"}});
    DefineConfrontante(p, 3, C {{1, "V-0005"}, {2, "V-0006"}, {3, "Rodovia MG-188"}, {9, "3"}});
    DefineConfrontante(p, 4,
        C {{1, "V-0006"}, {2, "M-0007"}, {3, "Sítio Boa Vista"}, {11, "João da Silva e Maria da Silva"}, {17, "0"},
            {18, "1.111"}, {19, "950.001.000.001-1"}});
    DefineConfrontante(p, 5, C {{1, "M-0007"}, {2, "M-0001"}, {11, "Ana Pereira"}, {17, "2"}, {18, "45"}});
    // Row 6 names no vertices; it carries the island's neighbour data and the area text in column
    // 29.
    DefineConfrontante(p, 6,
        C {{3, "Chácara da Ilha"}, {11, "Rui Costa"}, {17, "2"}, {18, "77"}, {19, "950.009.000.009-9"},
            {29, "Posse Ilha"}});
    tNomePropConfront rui;
    rui.TipoPessoa = QStringLiteral("0");
    rui.Nome = QStringLiteral("Rui Costa");
    rui.Cpf = QStringLiteral("111.000.000-11");
    rui.EstadoCivil = QStringLiteral("1");
    rui.Conjuge = QStringLiteral("Eva Costa");
    rui.ConjugeCpf = QStringLiteral("222.000.000-22");
    // Register rows 1 to 6: the fixture's owners of Sítio Boa Vista, Fazenda Santa Rita, none for
    // the road, Sítio Boa Vista again, Ana Pereira, then the island's.
    const auto donos = p.ProprietariosConfrontantes;
    p.ProprietariosConfrontantes = {donos.at(0), donos.at(1), {}, donos.at(0), donos.at(4), {{rui}}};
    // Only the general perimeter's rows get names here, and every id there is between 1 and 5, so
    // the island's rows keep none.
    for (tLinhaPlanilha& l : p.Areas[0].Linhas) {
        const int id = l.IdConfrontante.toString().toInt();
        l.Confrontante = g.texto(id, 11);
        l.CodigoSncr = g.texto(id, 19);
    }
    // Only the property name changes; the other control values are the farm's.
    DefineValor(p, "edDados_Imovel_Nome", QStringLiteral("Fazenda Recanto Verde"));
    return p;
}

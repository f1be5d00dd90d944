#pragma once
// The survey-office stand-in's projects: one folder per project holding "projeto.lgo", a text of
// "chave=valor" lines; each "ponto=" line is one point, its fields separated by ';' in the order
// of CamposPontoLgo.
#include <QList>
#include <QString>
#include <optional>

struct PontoLgo {
    QString nome;
    int classe = 4; // 1 Estimado … 8 Controle
    bool ativo = true;
    double latitude = 0, longitude = 0; // decimal degrees on the project's ellipsoid, south and west negative
    double elipsoidal = 0; // metres
    std::optional<double> ortometrica; // metres; none without a geoid model
    QString codigo, descricao;
    QString metodo, solucao; // GPS method ("Static") and solution type ("Phase Fixed")
    double rmsEste = 0, rmsNorte = 0, rmsAltitude = 0;
    // the occupation; none without a base station
    QString base, tempo, data;
    double linhaBase = 0;
    int satelites = 0;
    QString imagem;
};

struct ProjetoArquivoLgo {
    QString nome;
    QString pasta; // with its trailing separator
    QString sistema; // name of the project's coordinate system
    QList<PontoLgo> pontos;
};

inline constexpr const char* CamposPontoLgo = "nome;classe;ativo;latitude;longitude;elipsoidal;ortometrica;codigo;"
                                              "descricao;metodo;solucao;rms_este;rms_norte;rms_altitude;base;tempo;"
                                              "data;linha_base;satelites;imagem";

// Bytes a line may have.
inline constexpr qsizetype kLarguraLinhaLgo = 64 * 1024;

// Raises ErroArquivo naming the file and the line for a line it cannot take, and for a file that
// is not a regular one.
ProjetoArquivoLgo LeProjetoLgo(const QString& arquivo);

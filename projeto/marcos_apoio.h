#pragma once
// The support-mark register: the base vertices of the survey with coordinates, precision,
// observation date, equipment, texts, photo and croqui, kept in the project file.
#include "registros/registro.h"

#include <QDate>
#include <QString>

// Columns of sgMarcoApoio (12 is reserved and never filled).
namespace ColunaMarcoApoio
{
inline constexpr int Seq = 0;
inline constexpr int Nome = 1;
inline constexpr int Norte = 2;
inline constexpr int Este = 3;
inline constexpr int Altitude = 4;
inline constexpr int MeridianoCentral = 5;
inline constexpr int Latitude = 6;
inline constexpr int Longitude = 7;
inline constexpr int RmsLatitude = 8;
inline constexpr int RmsLongitude = 9;
inline constexpr int RmsAltitude = 10;
inline constexpr int EstacoesReferencia = 11;
inline constexpr int Data = 13;
inline constexpr int Equipamento = 14;
inline constexpr int Marca = 15;
inline constexpr int Modelo = 16;
inline constexpr int NumeroSerie = 17;
inline constexpr int Localizacao = 18;
inline constexpr int Descricao = 19;
inline constexpr int Foto = 20;
inline constexpr int Croqui = 21;
inline constexpr int Ppp = 22;
} // namespace ColunaMarcoApoio

inline constexpr int kColunasMarcoApoio = 23;

// The register: the project section's headings, the delete question, and the location and
// description stored without their line breaks.
DescricaoRegistro RegistroMarcosApoio();

// The observation date of a vertex point's occupation: its first 10 characters read day first
// and, when that is no date, month first; an invalid date when neither reads.
QDate DataOcupacaoMarco(const QString& dataOcupacao);

// "MONOGRAFIA_" + name + ".docx" in the monographs' delivery folder (the name made a safe file
// name).
QString ArquivoMonografiaMarco(const QString& pastaMonografias, const QString& nome);
// The edited photo ("FOTO_" + name + ".jpg") or croqui ("CROQUI_" + name + ".jpg") in that folder.
QString ArquivoImagemMarco(const QString& pastaMonografias, const QString& nome, bool croqui);

// The public page of the geodetic institute's PPP service, written at the end of the PPP sentence.
inline constexpr const char* kEnderecoServicoPpp = "https://www.ibge.gov.br/geociencias/informacoes-sobre-"
                                                   "posicionamento-geodesico/servicos-para-posicionamento-geodesico/"
                                                   "16334-servico-online-para-pos-processamento-de-dados-gnss-ibge-"
                                                   "ppp.html";
// The stations memo of a mark measured by PPP: the sentence naming the service and its address.
QString TextoEstacoesPpp(const QString& endereco);

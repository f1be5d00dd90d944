#include "platform/planilha/pasta_trabalho.h"

#include "common/erros.h"
#include "common/formatacao.h"
#include "platform/planilha/dados_planilha.h"
#include "platform/richtext/conversao_libreoffice.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

QString NomeColuna(int coluna)
{
    QString r;
    for (int c = coluna; c >= 0; c = c / 26 - 1)
        r.prepend(QChar(u'A' + c % 26));
    return r;
}

int ColunaDoNome(QStringView letras)
{
    if (letras.isEmpty() || letras.size() > 4)
        return -1;
    int c = 0;
    for (const QChar l : letras) {
        const char16_t u = l.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return -1;
        c = c * 26 + (u - u'A' + 1);
    }
    return c - 1;
}

QString NomeCelula(int coluna, int linha)
{
    return NomeColuna(coluna) + QString::number(linha + 1);
}

bool LeNomeCelula(QStringView referencia, int& coluna, int& linha)
{
    qsizetype i = 0;
    while (i < referencia.size() && referencia[i].isLetter())
        ++i;
    const int c = ColunaDoNome(referencia.left(i));
    bool ok = false;
    const int l = referencia.mid(i).toInt(&ok);
    if (c < 0 || !ok || l < 1 || !referencia.mid(i).front().isDigit())
        return false;
    coluna = c;
    linha = l - 1;
    return true;
}

void DefineNaLinha(std::vector<CelulaEm>& linha, int coluna, CelulaPlanilha celula)
{
    const auto it = std::lower_bound(
        linha.begin(), linha.end(), coluna, [](const CelulaEm& c, int col) { return c.coluna < col; });
    if (it != linha.end() && it->coluna == coluna) {
        if (celula.tipo == TipoCelula::Vazia)
            linha.erase(it);
        else
            it->celula = std::move(celula);
    } else if (celula.tipo != TipoCelula::Vazia) {
        linha.insert(it, {coluna, std::move(celula)});
    }
}

PastaTrabalho::PastaTrabalho()
    : d(std::make_unique<Dados>())
{
}
PastaTrabalho::~PastaTrabalho() = default;
PastaTrabalho::PastaTrabalho(PastaTrabalho&&) noexcept = default;
PastaTrabalho& PastaTrabalho::operator=(PastaTrabalho&&) noexcept = default;

PastaTrabalho PastaTrabalho::Abre(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivo(
            arquivo, QStringLiteral("não foi possível abrir a pasta de trabalho (%1).").arg(f.errorString()));
    return DeBytes(f.readAll(), arquivo);
}

PastaTrabalho PastaTrabalho::DeBytes(const QByteArray& bytes, const QString& arquivo)
{
    PastaTrabalho p;
    p.d->arquivo = arquivo;
    p.d->bytes = bytes;
    if (bytes.startsWith("PK")) {
        LeXlsx(*p.d);
    } else if (bytes.startsWith("\xD0\xCF\x11\xE0")) {
        p.d->xls = true;
        LeXls(*p.d);
    } else {
        throw ErroArquivo(arquivo, QStringLiteral("o arquivo não é uma pasta de trabalho do Excel (.xls ou .xlsx)."));
    }
    return p;
}

QString PastaTrabalho::arquivo() const
{
    return d->arquivo;
}

int PastaTrabalho::planilhas() const
{
    return int(d->planilhas.size());
}

QString PastaTrabalho::nomePlanilha(int planilha) const
{
    return planilha >= 0 && planilha < planilhas() ? d->planilhas[size_t(planilha)].nome : QString();
}

int PastaTrabalho::indicePlanilha(const QString& nome) const
{
    for (int i = 0; i < planilhas(); ++i)
        if (d->planilhas[size_t(i)].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int PastaTrabalho::linhas(int planilha) const
{
    return planilha >= 0 && planilha < planilhas() ? int(d->planilhas[size_t(planilha)].linhas.size()) : 0;
}

int PastaTrabalho::colunas(int planilha) const
{
    return planilha >= 0 && planilha < planilhas() ? d->planilhas[size_t(planilha)].colunas : 0;
}

const CelulaPlanilha* PastaTrabalho::celula(int planilha, int coluna, int linha) const
{
    if (planilha < 0 || planilha >= planilhas() || linha < 0 || linha >= linhas(planilha))
        return nullptr;
    const std::vector<CelulaEm>& l = d->planilhas[size_t(planilha)].linhas[size_t(linha)];
    const auto it
        = std::lower_bound(l.begin(), l.end(), coluna, [](const CelulaEm& c, int col) { return c.coluna < col; });
    return it != l.end() && it->coluna == coluna ? &it->celula : nullptr;
}

QString PastaTrabalho::texto(int planilha, int coluna, int linha) const
{
    const CelulaPlanilha* c = celula(planilha, coluna, linha);
    return c ? c->texto : QString();
}

QString PastaTrabalho::texto(int planilha, QStringView referencia) const
{
    int coluna = 0, linha = 0;
    return LeNomeCelula(referencia, coluna, linha) ? texto(planilha, coluna, linha) : QString();
}

int PastaTrabalho::proximaPreenchida(int planilha, int coluna, int linha, int largura) const
{
    if (planilha < 0 || planilha >= planilhas() || linha < 0 || linha >= linhas(planilha))
        return -1;
    const std::vector<CelulaEm>& l = d->planilhas[size_t(planilha)].linhas[size_t(linha)];
    auto it = std::upper_bound(l.begin(), l.end(), coluna, [](int col, const CelulaEm& c) { return col < c.coluna; });
    for (; it != l.end() && it->coluna <= coluna + largura; ++it)
        if (!it->celula.texto.isEmpty())
            return it->coluna;
    return -1;
}

bool PastaTrabalho::procura(int planilha, QStringView texto, int& coluna, int& linha, bool inteiro) const
{
    coluna = linha = -1;
    if (planilha < 0 || planilha >= planilhas())
        return false;
    const auto& ls = d->planilhas[size_t(planilha)].linhas;
    for (size_t l = 0; l < ls.size(); ++l)
        for (const CelulaEm& c : ls[l]) {
            const bool acha = inteiro ? c.celula.texto.compare(texto, Qt::CaseInsensitive) == 0
                                      : c.celula.texto.contains(texto, Qt::CaseInsensitive);
            if (acha) {
                coluna = c.coluna;
                linha = int(l);
                return true;
            }
        }
    return false;
}

namespace
{
void Confere(int planilha, int total, int coluna, int linha)
{
    if (planilha < 0 || planilha >= total || coluna < 0 || coluna >= 16384 || linha < 0 || linha >= 1048576)
        throw Erro(QStringLiteral("A célula %1 da planilha %2 está fora da pasta de trabalho.")
                       .arg(coluna >= 0 && linha >= 0 ? NomeCelula(coluna, linha) : QStringLiteral("?"))
                       .arg(planilha));
}
} // namespace

void PastaTrabalho::defineCelula(int planilha, int coluna, int linha, CelulaPlanilha valor)
{
    Confere(planilha, planilhas(), coluna, linha);
    if (valor.texto.isEmpty())
        valor.tipo = TipoCelula::Vazia;
    PlanilhaLida& p = d->planilhas[size_t(planilha)];
    p.edicoes.push_back({EdicaoPlanilha::Celula, coluna, linha, 0, valor});
    if (size_t(linha) >= p.linhas.size()) {
        if (valor.tipo == TipoCelula::Vazia)
            return;
        p.linhas.resize(size_t(linha) + 1);
    }
    DefineNaLinha(p.linhas[size_t(linha)], coluna, std::move(valor));
    p.colunas = std::max(p.colunas, coluna + 1);
    while (!p.linhas.empty() && p.linhas.back().empty())
        p.linhas.pop_back();
}

void PastaTrabalho::defineTexto(int planilha, int coluna, int linha, const QString& texto)
{
    defineCelula(planilha, coluna, linha, {texto, TipoCelula::Texto});
}

void PastaTrabalho::defineNumero(int planilha, int coluna, int linha, double valor)
{
    defineCelula(planilha, coluna, linha, {TextoGeral(valor), TipoCelula::Numero});
}

void PastaTrabalho::defineFormula(int planilha, int coluna, int linha, const QString& formula)
{
    defineCelula(planilha, coluna, linha, {formula, TipoCelula::Formula});
}

void PastaTrabalho::defineDigitado(int planilha, int coluna, int linha, const QString& digitado)
{
    if (digitado.startsWith(u'='))
        return defineFormula(planilha, coluna, linha, digitado.mid(1));
    QString numero = digitado.trimmed();
    numero.replace(u',', u'.');
    if (const std::optional<double> v = LeReal(numero); v && !numero.isEmpty())
        return defineNumero(planilha, coluna, linha, *v);
    defineTexto(planilha, coluna, linha, digitado);
}

void PastaTrabalho::copiaLinha(int planilha, int de, int para)
{
    Confere(planilha, planilhas(), 0, de);
    Confere(planilha, planilhas(), 0, para);
    PlanilhaLida& p = d->planilhas[size_t(planilha)];
    p.edicoes.push_back({EdicaoPlanilha::CopiaLinha, 0, para, de, {}});
    std::vector<CelulaEm> copia = size_t(de) < p.linhas.size() ? p.linhas[size_t(de)] : std::vector<CelulaEm>();
    if (size_t(para) >= p.linhas.size())
        p.linhas.resize(size_t(para) + 1);
    p.linhas[size_t(para)] = std::move(copia);
    while (!p.linhas.empty() && p.linhas.back().empty())
        p.linhas.pop_back();
}

QByteArray PastaTrabalho::bytesXlsx() const
{
    if (!d->xls)
        return GravaEdicoesXlsx(d->zip, d->planilhas, d->arquivo);
    const QByteArray convertida
        = ConverteComLibreOffice(d->bytes, QStringLiteral("xls"), QStringLiteral("xlsx"), d->arquivo);
    const ZipLido zip(convertida, d->arquivo);
    return GravaEdicoesXlsx(zip, d->planilhas, d->arquivo);
}

void PastaTrabalho::grava(const QString& arquivo) const
{
    QByteArray bytes = bytesXlsx();
    if (arquivo.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        bytes = ConverteComLibreOffice(bytes, QStringLiteral("xlsx"), QStringLiteral("xls:MS Excel 97"), arquivo);
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ErroArquivo(
            arquivo, QStringLiteral("não foi possível gravar a pasta de trabalho (%1).").arg(f.errorString()));
}

#include "platform/richtext/zip_memoria.h"

#include "common/erros.h"

#include <zip.h>

#include <memory>

namespace
{

struct FechaZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};

QString MensagemZip(zip_error_t* e)
{
    return QString::fromLocal8Bit(zip_error_strerror(e));
}

} // namespace

MembrosZip LeZip(const QByteArray& bytes, const QString& arquivo)
{
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* fonte = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &erro);
    if (!fonte)
        throw ErroArquivo(arquivo, QStringLiteral("não é um arquivo zip legível (%1)").arg(MensagemZip(&erro)));
    std::unique_ptr<zip_t, FechaZip> z(zip_open_from_source(fonte, ZIP_RDONLY, &erro));
    if (!z) {
        zip_source_free(fonte);
        const QString msg = MensagemZip(&erro);
        zip_error_fini(&erro);
        throw ErroArquivo(arquivo, QStringLiteral("não é um arquivo zip legível (%1)").arg(msg));
    }
    MembrosZip membros;
    const zip_int64_t n = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(z.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            throw ErroArquivo(arquivo, QStringLiteral("membro %1 do zip ilegível").arg(i));
        const QString nome = QString::fromUtf8(st.name);
        if (nome.endsWith('/'))
            continue;
        zip_file_t* f = zip_fopen_index(z.get(), i, 0);
        if (!f)
            throw ErroArquivo(arquivo, QStringLiteral("membro \"%1\" do zip ilegível").arg(nome));
        QByteArray dados;
        char bloco[65536];
        zip_int64_t lidos;
        while ((lidos = zip_fread(f, bloco, sizeof bloco)) > 0)
            dados.append(bloco, lidos);
        zip_fclose(f);
        if (lidos < 0)
            throw ErroArquivo(arquivo, QStringLiteral("membro \"%1\" do zip corrompido").arg(nome));
        membros.emplace_back(nome, dados);
    }
    return membros;
}

QByteArray GravaZip(const MembrosZip& membros)
{
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t* destino = zip_source_buffer_create(nullptr, 0, 0, &erro);
    if (!destino)
        throw Erro(QStringLiteral("Falha ao criar arquivo zip em memória"));
    zip_source_keep(destino);
    zip_t* z = zip_open_from_source(destino, ZIP_TRUNCATE, &erro);
    if (!z) {
        zip_source_free(destino);
        throw Erro(QStringLiteral("Falha ao criar arquivo zip em memória"));
    }
    for (const auto& [nome, dados] : membros) {
        zip_source_t* s = zip_source_buffer(z, dados.constData(), dados.size(), 0);
        if (!s || zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (s)
                zip_source_free(s);
            zip_discard(z);
            zip_source_free(destino);
            throw Erro(QStringLiteral("Falha ao gravar o membro \"%1\" no zip").arg(nome));
        }
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        zip_source_free(destino);
        throw Erro(QStringLiteral("Falha ao fechar o arquivo zip em memória"));
    }
    QByteArray saida;
    if (zip_source_open(destino) == 0) {
        zip_source_seek(destino, 0, SEEK_END);
        const zip_int64_t tam = zip_source_tell(destino);
        zip_source_seek(destino, 0, SEEK_SET);
        saida.resize(tam);
        zip_source_read(destino, saida.data(), tam);
        zip_source_close(destino);
    }
    zip_source_free(destino);
    return saida;
}

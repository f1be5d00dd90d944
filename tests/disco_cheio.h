#pragma once
// Saves that fail as on a full disk. LimiteGravacao lowers the process's file-size limit for its
// scope (SIGXFSZ ignored, so a write past it fails with EFBIG instead of ending the process);
// DiscoPequeno mounts a small tmpfs, which only root may do.
#include "common/erros.h"
#include "tests/arquivos_teste.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

class LimiteGravacao
{
public:
    explicit LimiteGravacao(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_antes);
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = m_antes;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteGravacao()
    {
        setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }
    LimiteGravacao(const LimiteGravacao&) = delete;
    LimiteGravacao& operator=(const LimiteGravacao&) = delete;

private:
    rlimit m_antes {};
    void (*m_sinal)(int) = SIG_DFL;
};

class DiscoPequeno
{
public:
    // Empty motivo(): mounted.
    explicit DiscoPequeno(int kib)
    {
        if (geteuid() != 0) {
            m_motivo = QStringLiteral("montar um tmpfs pede root");
            return;
        }
        const QByteArray opcoes = "size=" + QByteArray::number(kib) + "k";
        if (::mount("tmpfs", QFile::encodeName(m_pasta.path()).constData(), "tmpfs", 0, opcoes.constData()) != 0)
            m_motivo = QStringLiteral("mount tmpfs falhou: ") + QString::fromLocal8Bit(strerror(errno));
        else
            m_montado = true;
    }
    ~DiscoPequeno()
    {
        if (m_montado)
            ::umount2(QFile::encodeName(m_pasta.path()).constData(), MNT_DETACH);
    }
    DiscoPequeno(const DiscoPequeno&) = delete;
    DiscoPequeno& operator=(const DiscoPequeno&) = delete;

    const QString& motivo() const { return m_motivo; }
    QString caminho(const QString& nome) const { return m_pasta.filePath(nome); }

private:
    QTemporaryDir m_pasta;
    QString m_motivo;
    bool m_montado = false;
};

// Runs `grava` over `arquivo`, which then holds `antigo`, under a file-size limit below it: the
// save must raise ErroArquivo naming the file and the system's reason, and leave the old bytes.
inline void ConfereGravacaoSemEspaco(
    const QString& arquivo, const QByteArray& antigo, const std::function<void(const QString&)>& grava)
{
    GravaBytesArquivo(arquivo, antigo);
    {
        const LimiteGravacao limite(rlim_t(antigo.size()));
        try {
            grava(arquivo);
            ADD_FAILURE() << "a gravação sem espaço foi dada como feita";
        } catch (const ErroArquivo& e) {
            EXPECT_EQ(e.arquivo(), arquivo);
            EXPECT_TRUE(e.mensagem().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
                << e.mensagem().toStdString();
        }
    }
    EXPECT_EQ(BytesArquivo(arquivo), antigo);
}

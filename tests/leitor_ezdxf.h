#pragma once
// The second reader of our DXF files: a Python script run by Debian's python3 with ezdxf, after
// "import sys, ezdxf" and "d = ezdxf.readfile(sys.argv[1])".
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <optional>

struct SaidaEzdxf {
    int codigo = -1;
    QStringList linhas; // standard output, empty lines left out
    QString erros;
};

// Nothing when /usr/bin/python3 or its ezdxf module is missing (the test is skipped).
inline std::optional<SaidaEzdxf> LeComEzdxf(const QString& script, const QString& arquivo)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        return std::nullopt;
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QStringLiteral("import sys, ezdxf\nd = ezdxf.readfile(sys.argv[1])\n") + script,
            arquivo});
    if (!py.waitForFinished(60000))
        return SaidaEzdxf {-1, {}, QStringLiteral("python3 não terminou")};
    const QString erros = QString::fromUtf8(py.readAllStandardError());
    if (py.exitCode() != 0 && erros.contains(QLatin1String("No module named")))
        return std::nullopt;
    return SaidaEzdxf {
        py.exitCode(), QString::fromUtf8(py.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts), erros};
}

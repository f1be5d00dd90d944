#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests never touch the user's base folder, nor reach a CAD the user has running.
    QTemporaryDir base;
    if (qEnvironmentVariableIsEmpty("KELDARA_DIR"))
        qputenv("KELDARA_DIR", base.path().toUtf8());
    QTemporaryDir soquetes;
    if (qEnvironmentVariableIsEmpty("KELDARA_SOQUETES")) {
        QFile::setPermissions(
            soquetes.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("KELDARA_SOQUETES", soquetes.path().toUtf8());
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

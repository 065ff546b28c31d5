#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test binary runs inside a QApplication on the offscreen platform, with its own
// temporary home for settings and application data so nothing outside it is written.
int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("XDG_RUNTIME_DIR", QDir(home.path()).filePath(QStringLiteral("runtime")).toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(QDir(home.path()).filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
    // Tests against the stand-in source reach its driver registration; the driver manager reads
    // it once, at the first ODBC call of the process.
    const QString standIn = qEnvironmentVariable("TAVOVL_STANDIN_DIR");
    if (!standIn.isEmpty())
        qputenv("ODBCSYSINI", QDir(standIn).filePath(QStringLiteral("odbc")).toUtf8());
    if (qEnvironmentVariableIsEmpty("TAVOVL_SOURCE_DIR"))
        qputenv("TAVOVL_SOURCE_DIR", TAVOVL_SOURCE_DIR);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TAVOVL"));
    QCoreApplication::setApplicationName(QStringLiteral("tavovl-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

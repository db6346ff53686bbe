// The engine's test program is linked on the engine's libraries alone
// (Qt Core and the database layer): none of Qt's window modules is loaded
// into it, so the engine cannot come to need one unseen.
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

TEST(QtCoreOnly, TheEngineProgramLoadsNoQtModuleOfTheWindows) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QString loaded = QString::fromUtf8(maps.readAll());
    EXPECT_TRUE(loaded.contains(QStringLiteral("libQt6Core"))) << "the reading of the loaded libraries found no Qt Core";
    for (const char *module : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport", "libQt6Xml"})
        EXPECT_FALSE(loaded.contains(QString::fromLatin1(module))) << module;
}

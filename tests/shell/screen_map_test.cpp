// The map from the menu's titles to their screens in docs/architecture.md
// is the one the dispatch table makes: a title added to the menu without
// its row in the document fails here. Run with ZORVEK_UPDATE_SCREEN_MAP=1
// to write the table into the document.
#include "shell/DispatchTable.h"
#include "support/ScreenMap.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zv;

namespace {

QString readText(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(ScreenMap, TheArchitectureDocumentShowsTheDispatchTable) {
    const QString path = test::architectureDocumentPath();
    const QString document = readText(path);
    ASSERT_FALSE(document.isEmpty()) << path.toStdString();
    const QString table = test::screenMapTable();
    if (qEnvironmentVariableIsSet("ZORVEK_UPDATE_SCREEN_MAP")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(test::withScreenMap(document, table).toUtf8());
        return;
    }
    EXPECT_EQ(test::documentedScreenMap(document).toStdString(), table.toStdString())
        << "the table differs from the dispatch table: run this test with ZORVEK_UPDATE_SCREEN_MAP=1";
}

TEST(ScreenMap, EveryTitleHasOneRow) {
    const QStringList rows = test::screenMapTable().split(u'\n', Qt::SkipEmptyParts).mid(2);
    const QStringList titles = dispatchTitles();
    ASSERT_EQ(rows.size(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_TRUE(rows[i].startsWith(QStringLiteral("| %1 |").arg(titles[i]))) << rows[i].toStdString();
}

}  // namespace

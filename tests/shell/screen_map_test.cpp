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
    const QStringList documented = test::documentedScreenMap(document).split(u'\n');
    const QStringList made = table.split(u'\n');
    QStringList missing, extra;
    for (const QString &row : made)
        if (!documented.contains(row)) missing << row;
    for (const QString &row : documented)
        if (!made.contains(row)) extra << row;
    EXPECT_EQ(documented, made) << "rows the document lacks:\n"
                                << missing.join(u'\n').toStdString() << "\nrows the menu does not have:\n"
                                << extra.join(u'\n').toStdString()
                                << "\nrun this test with ZORVEK_UPDATE_SCREEN_MAP=1 to write the table";
}

TEST(ScreenMap, EveryTitleHasOneRow) {
    const QStringList rows = test::screenMapTable().split(u'\n', Qt::SkipEmptyParts).mid(2);
    const QStringList titles = dispatchTitles();
    ASSERT_EQ(rows.size(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_TRUE(rows[i].startsWith(QStringLiteral("| %1 |").arg(titles[i]))) << rows[i].toStdString();
}

}  // namespace

#pragma once
// The menu as an operator sees and works it: filled with the
// installation's titles as start-up fills it, and a title chosen with the
// arrow keys and Enter.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/MenuScreen.h"
#include "shell/MenuTable.h"

#include <QTest>
#include <gtest/gtest.h>

namespace zv::test {

// The titles of the settings rows 20001 and up, each under the category
// its first character gives.
inline void fillMenu(MenuTable &table, db::Database &db) {
    db::Recordset rows =
        db.openRecordset(QStringLiteral("SELECT Contents FROM zSysFunc WHERE Code>20000 AND Code<21000 ORDER BY Code"));
    for (; !rows.eof(); rows.moveNext()) {
        const QString text = rows.text(QStringLiteral("Contents"));
        table.AddMenuTitle(text.at(0).digitValue(), text.mid(1));
    }
}

// Left to the categories, Down to the title's category, Right to its
// titles, Down to the title, Enter.
inline void chooseWithKeys(MenuScreen &screen, const MenuTable &table, const QString &title) {
    const int group = table.groupOf(title);
    ASSERT_GE(group, 0) << title.toStdString() << " is on the menu";
    QTest::keyClick(&screen, Qt::Key_Left);
    for (int i = 0; i < MenuTable::ShownGroups && screen.currentGroup() != group; ++i) QTest::keyClick(&screen, Qt::Key_Down);
    QTest::keyClick(&screen, Qt::Key_Right);
    for (int i = 0; i < table.count(group) && screen.slotCaption(screen.currentSlot()) != title; ++i)
        QTest::keyClick(&screen, Qt::Key_Down);
    ASSERT_EQ(screen.slotCaption(screen.currentSlot()), title);
    QTest::keyClick(&screen, Qt::Key_Return);
}

}  // namespace zv::test

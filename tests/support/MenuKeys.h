#pragma once
// The menu as an operator sees and works it: filled with the
// installation's titles as start-up fills it, the labels read as they are
// shown ("Category<group>", "Slot<slot>"; the selected one painted unlike
// the others), and a title chosen with the arrow keys and Enter.

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/MenuScreen.h"
#include "shell/MenuTable.h"

#include <QLabel>
#include <QMap>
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

inline const QLabel *menuLabel(const QWidget &screen, const char *kind, int index) {
    return screen.findChild<QLabel *>(QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(index));
}

// Of the labels `kind` 0, 1, 2..., the one painted unlike all the others;
// -1 when none is.
inline int paintedUnlikeTheOthers(const QWidget &screen, const char *kind) {
    QMap<QRgb, QList<int>> byColour;
    for (int i = 0; const QLabel *label = menuLabel(screen, kind, i); ++i)
        byColour[label->palette().color(QPalette::Window).rgb()] << i;
    if (byColour.size() != 2) return -1;
    for (const QList<int> &labels : byColour)
        if (labels.size() == 1) return labels.first();
    return -1;
}

// The selected category, and the selected title's slot (-1 while the
// category column has the keys).
inline int selectedCategory(const QWidget &screen) { return paintedUnlikeTheOthers(screen, "Category"); }
inline int selectedSlot(const QWidget &screen) { return paintedUnlikeTheOthers(screen, "Slot"); }

inline QString slotText(const QWidget &screen, int slot) {
    const QLabel *label = menuLabel(screen, "Slot", slot);
    return label ? label->text() : QString();
}

// The titles the slots show, top to bottom.
inline QStringList shownTitles(const QWidget &screen) {
    QStringList titles;
    for (int i = 0; const QLabel *label = menuLabel(screen, "Slot", i); ++i)
        if (!label->isHidden()) titles << label->text();
    return titles;
}

// Left to the categories, Down to the title's category, Right to its
// titles, Down to the title, Enter.
inline void chooseWithKeys(MenuScreen &screen, const MenuTable &table, const QString &title) {
    const int group = table.groupOf(title);
    ASSERT_GE(group, 0) << title.toStdString() << " is on the menu";
    QTest::keyClick(&screen, Qt::Key_Left);
    for (int i = 0; i < MenuTable::ShownGroups && selectedCategory(screen) != group; ++i)
        QTest::keyClick(&screen, Qt::Key_Down);
    QTest::keyClick(&screen, Qt::Key_Right);
    for (int i = 0; i < table.count(group) && slotText(screen, selectedSlot(screen)) != title; ++i)
        QTest::keyClick(&screen, Qt::Key_Down);
    ASSERT_EQ(slotText(screen, selectedSlot(screen)), title);
    QTest::keyClick(&screen, Qt::Key_Return);
}

}  // namespace zv::test

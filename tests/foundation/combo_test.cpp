// Selection lists: table fillers, fixed lists, choosing by code, and the
// grid copy.
#include "foundation/GridClipboard.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "support/TestData.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace zv;
using namespace zv::test;

namespace {

// Runs the list fillers on a fresh 2026 year and compares the texts and item codes of the box,
// entry by entry, with literal lists. The table fillers share the fixture's database and box, so a
// second fill within one test also shows that the entries of the first are gone. The fixed lists
// and the choosing by code need no database and use boxes of their own. The grid case fills a
// table with cell texts made of row and column, so the copied text tells which cells it came from.
class Combo : public ::testing::Test {
protected:
    void SetUp() override {
        td.makeYear(2026);
        db = td.openYear(2026);
    }
    static QStringList texts(const QComboBox &c) {
        QStringList out;
        for (int i = 0; i < c.count(); ++i) out << c.itemText(i);
        return out;
    }
    // An entry without a numeric code reads as 0 here, so a missing code and a real 0 look the
    // same.
    static QList<qlonglong> data(const QComboBox &c) {
        QList<qlonglong> out;
        for (int i = 0; i < c.count(); ++i) out << c.itemData(i).toLongLong();
        return out;
    }
    // The values are bound in column order, which puts the reading (Kana) before the name.
    void addTor(long code, int tbn, const char *kana, const char *name, const char *store) {
        db->execute(QStringLiteral("INSERT INTO Tor (Code, TbnCode, Kana, Namae, Tenmei) VALUES (?,?,?,?,?)"),
                          {qlonglong(code), tbn, QString::fromUtf8(kana), QString::fromUtf8(name),
                           QString::fromUtf8(store)});
    }
    TestData td;
    db::DatabasePtr db;
    QComboBox list;
};

TEST_F(Combo, TableFillerOverAnEmptyTable) {
    // The old entry makes the count of 0 meaningful: the filler has to empty the box even when the
    // table gives it no row.
    list.addItem(QStringLiteral("古い"));
    options::FillMakCombo(*db, &list);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.currentIndex(), -1);
}

TEST_F(Combo, CustomersInReadingOrderAllOrOneClass) {
    // Codes and readings disagree on purpose: by reading the codes come as 2, 1, 3, by code they
    // would come as 1, 2, 3.
    addTor(1, 2, "ｲ", "石田", "");
    addTor(2, 1, "ｱ", "青木", "本店");
    addTor(3, 1, "ｳ", "上野", "   ");
    options::FillTorCombo(*db, 0, &list);
    EXPECT_EQ(texts(list), (QStringList{"青木", "石田", "上野"}));
    EXPECT_EQ(data(list), (QList<qlonglong>{2, 1, 3}));
    EXPECT_EQ(list.currentIndex(), -1);
    // Class 0 above took in every customer; class 1 drops code 1, which belongs to class 2, and
    // keeps the reading order.
    options::FillTorCombo(*db, 1, &list);
    EXPECT_EQ(data(list), (QList<qlonglong>{2, 3}));
    options::FillTorTenmeiCombo(*db, 0, &list);
    EXPECT_EQ(texts(list), (QStringList{"青木･本店", "石田", "上野"}));  // blank store name: the name alone
}

TEST_F(Combo, FillersWithParentCodes) {
    // Code 2 goes in before code 1, so the expected order cannot come from the order of insertion,
    // and the row under parent 2 must stay out.
    db->execute(QStringLiteral("INSERT INTO Bum (BgrCode, Code, Namae) VALUES (1, 2, '酒'), (1, 1, '米'), "
                                     "(2, 3, '雑貨')"));
    options::FillBumCombo(*db, 1, &list);
    EXPECT_EQ(texts(list), (QStringList{"米", "酒"}));
    db->execute(QStringLiteral("INSERT INTO Nou (TorCode, Code, Ryaku, Tenmei) VALUES (5, 2, ' 倉庫 ', '北'), "
                                     "(5, 1, '本社', ''), (6, 1, '他社', '')"));
    options::FillNouCombo(*db, &list, 5);
    // The short name loses its outer blanks, then come one blank and the Tenmei. With an empty
    // Tenmei that blank stays at the end, as in the first entry.
    EXPECT_EQ(texts(list), (QStringList{"本社 ", "倉庫 北"}));
    EXPECT_EQ(list.currentIndex(), -1);
}

TEST(ComboFixed, ListsAndTheirCodes) {
    // Both lists run in parallel: entry i shows texts[i] and carries data[i]. Codes are not
    // positions: most lists start at 1, while FillKozaTypeCombo gives its blank entry 0.
    struct Case {
        std::function<void(QComboBox *)> fill;
        QStringList texts;
        QList<qlonglong> data;
    } cases[] = {
        {comboSetting::FillZeiCalcCombo, {"請求書毎", "納品書毎", "明細行毎", "免税"}, {1, 2, 3, 4}},
        {comboSetting::FillRoundingUnitCombo, {"円未満", "10円未満", "百円未満", "千円未満"}, {1, 2, 3, 4}},
        {options::FillRoundingModeCombo, {"切り捨て", "四捨五入", "切り上げ"}, {1, 2, 3}},
        {comboSetting::FillCalendarCombo, {"和暦", "西暦"}, {1, 2}},
        {comboSetting::FillKozaTypeCombo, {"", "普通", "当座"}, {0, 1, 2}},
        {comboSetting::FillHinRuleCombo, {"", "割引禁止", "マイナス", "計量"}, {1, 2, 3, 4}},
        {comboSetting::FillPayKindCombo, {"現  金", "小切手", "振  込", "手  形", "相  殺", "調  整"}, {1, 2, 3, 4, 5, 6}},
        {[](QComboBox *c) { comboSetting::FillSortOrderCombo(c, QStringLiteral("KAI")); },
         {"ｺｰﾄﾞ順", "買上順", "全ての仕入先"}, {1, 2, 3}},
        {[](QComboBox *c) { comboSetting::FillSortOrderCombo(c, QStringLiteral("TAN")); },
         {"ｺｰﾄﾞ順", "売上順", "全ての得意先"}, {1, 2, 3}},
        {[](QComboBox *c) { comboSetting::FillSortOrderCombo(c, QStringLiteral("X")); }, {"ｺｰﾄﾞ順"}, {1}},
    };
    for (const Case &c : cases) {
        QComboBox list;
        list.addItem(QStringLiteral("古い"));
        c.fill(&list);
        SCOPED_TRACE(c.texts.join(',').toStdString());
        QStringList texts;
        QList<qlonglong> data;
        for (int i = 0; i < list.count(); ++i) {
            texts << list.itemText(i);
            data << list.itemData(i).toLongLong();
        }
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(data, c.data);
        // A fixed list comes up with its first entry chosen, whereas the table fillers above leave
        // the index at -1.
        EXPECT_EQ(list.currentIndex(), 0);
    }
}

TEST(ComboFixed, ChoosingByCode) {
    QComboBox list;
    EXPECT_EQ(Utility::ComboTextOfItemData(&list, 1), QString(""));
    comboSetting::FillKozaTypeCombo(&list);
    EXPECT_EQ(Utility::SelectedItemData(&list), 0);  // the blank entry
    Utility::SelectByItemData(&list, 2);
    EXPECT_EQ(list.currentText(), QStringLiteral("当座"));
    Utility::SelectByItemData(&list, 9);  // no entry carries it: the selection goes
    EXPECT_EQ(list.currentIndex(), -1);
    // With nothing chosen the answer is 0, the same as for the blank entry earlier, so 0 alone
    // does not tell the two apart.
    EXPECT_EQ(Utility::SelectedItemData(&list), 0);
    // The lookup does not depend on the choice, which is gone by now, and it accepts the code as
    // text.
    EXPECT_EQ(Utility::ComboTextOfItemData(&list, QStringLiteral("1")), QStringLiteral("普通"));
}

TEST(GridCopy, TabsBetweenCellsAndCrLfAfterRows) {
    QTableWidget grid(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) grid.setItem(r, c, new QTableWidgetItem(QStringLiteral("%1%2").arg(r).arg(c)));
    // Making a cell current also selects it, so a single cell is copied, with its row end.
    grid.setCurrentCell(1, 1);
    EXPECT_EQ(Utility::GridSelectionText(&grid), QStringLiteral("11\r\n"));
    // The range covers rows 1 to 2 and columns 1 to 2 and includes the current cell, which gives
    // two lines of two cells.
    grid.setRangeSelected(QTableWidgetSelectionRange(1, 1, 2, 2), true);
    Utility::GridToClipboard(&grid);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("11\t12\r\n21\t22\r\n"));
    Utility::GridSelectAll(&grid);
    EXPECT_EQ(Utility::GridSelectionText(&grid), QStringLiteral("00\t01\t02\r\n10\t11\t12\r\n20\t21\t22\r\n"));
    // Selecting everything also moves the current cell, which was in row 1, to row 0.
    EXPECT_EQ(grid.currentRow(), 0);
}

}  // namespace

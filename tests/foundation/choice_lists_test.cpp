// The lists read from the master tables are read again as they were read:
// what was registered meanwhile joins them, the choice and what the screen
// added stay, and a list filled by hand is left as it is.
#include "foundation/ChoiceLists.h"
#include "foundation/comboSetting.h"
#include "foundation/options.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace zv;
using namespace zv::test;

namespace {

class ChoiceListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        td.makeYear(2026);
        db = td.openYear(2026);
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '卸'), (2, '小売')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Kana) VALUES (10, 1, '山田', 'ﾔﾏﾀﾞ'), (11, 2, '川村', 'ｶﾜﾑﾗ')");
        exec("INSERT INTO Nou (TorCode, Code, Ryaku, Tenmei) VALUES (11, 1, '本社', ''), (10, 1, '山田倉庫', '')");
    }
    void exec(const char *sql) { db->execute(QString::fromUtf8(sql)); }
    static QList<qlonglong> codes(const QComboBox &c) {
        QList<qlonglong> out;
        for (int i = 0; i < c.count(); ++i) out << c.itemData(i).toLongLong();
        return out;
    }
    TestData td;
    db::DatabasePtr db;
};

}  // namespace

// Each filler names the table whose rows its list offers, and reading
// again keeps what narrowed the list (the class, the customer). The cases
// add their rows one after the other.
TEST_F(ChoiceListsTest, AListIsReadAgainAsItWasReadAndNamesItsTable) {
    const struct {
        const char *master;
        std::function<void(QComboBox *)> fill;
        const char *registered;  // a row that joins the list
        const char *elsewhere;   // a row of the same table outside it
        QList<qlonglong> again;
    } cases[] = {
        {"Tbn", [this](QComboBox *l) { options::FillTbnCombo(*db, l); }, "INSERT INTO Tbn (Code, Namae) VALUES (3, '業務')", nullptr,
         {1, 2, 3}},
        {"Tor", [this](QComboBox *l) { options::FillTorCombo(*db, 2, l); },
         "INSERT INTO Tor (Code, TbnCode, Namae, Kana) VALUES (12, 2, '秋山', 'ｱｷﾔﾏ')",
         "INSERT INTO Tor (Code, TbnCode, Namae, Kana) VALUES (13, 1, '青木', 'ｱｵｷ')", {12, 11}},
        {"Tor", [this](QComboBox *l) { options::FillTorTenmeiCombo(*db, 2, l); },
         "INSERT INTO Tor (Code, TbnCode, Namae, Kana) VALUES (14, 2, '伊藤', 'ｲﾄｳ')",
         "INSERT INTO Tor (Code, TbnCode, Namae, Kana) VALUES (15, 1, '上田', 'ｳｴﾀﾞ')", {12, 14, 11}},
        {"Nou", [this](QComboBox *l) { options::FillNouCombo(*db, l, 11); },
         "INSERT INTO Nou (TorCode, Code, Ryaku, Tenmei) VALUES (11, 2, '倉庫', '')",
         "INSERT INTO Nou (TorCode, Code, Ryaku, Tenmei) VALUES (10, 2, '山田本社', '')", {1, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.master);
        QComboBox list;
        c.fill(&list);
        EXPECT_EQ(ChoiceLists::masterOf(&list), QString::fromLatin1(c.master));
        exec(c.registered);
        if (c.elsewhere) exec(c.elsewhere);
        EXPECT_TRUE(ChoiceLists::readAgain(&list));
        EXPECT_EQ(codes(list), c.again);
        EXPECT_EQ(list.currentIndex(), -1);
    }
}

// The screen's choice stays chosen without a signal (the screen derives
// nothing anew), even when its row went meanwhile; an entry the screen
// added after the reading stays too.
TEST_F(ChoiceListsTest, ReadingAgainKeepsTheChoiceAndWhatTheScreenAdded) {
    QComboBox list;
    options::FillTbnCombo(*db, &list);
    comboSetting::AddItemData(&list, QStringLiteral("一見"), 99);
    list.setCurrentIndex(1);
    QSignalSpy changes(&list, &QComboBox::currentIndexChanged);
    exec("INSERT INTO Tbn (Code, Namae) VALUES (0, '新規')");
    ASSERT_TRUE(ChoiceLists::readAgain(&list));
    EXPECT_EQ(codes(list), (QList<qlonglong>{0, 1, 2, 99}));
    EXPECT_EQ(list.currentText(), QStringLiteral("小売"));
    EXPECT_EQ(changes.count(), 0);

    exec("DELETE FROM Tbn WHERE Code = 2");
    ASSERT_TRUE(ChoiceLists::readAgain(&list));
    EXPECT_EQ(list.currentText(), QStringLiteral("小売"));
    EXPECT_EQ(list.currentData().toLongLong(), 2);
    EXPECT_TRUE(codes(list).contains(99));
    EXPECT_EQ(changes.count(), 0);
}

// A code the list lacks reads it again before it is given up; a code no
// row carries leaves the choice as it was.
TEST_F(ChoiceListsTest, ChoosingACodeTheListLacksReadsItAgain) {
    QComboBox list;
    options::FillTbnCombo(*db, &list);
    list.setCurrentIndex(0);
    exec("INSERT INTO Tbn (Code, Namae) VALUES (3, '業務')");
    EXPECT_TRUE(ChoiceLists::choose(&list, 3));
    EXPECT_EQ(list.currentText(), QStringLiteral("業務"));
    EXPECT_FALSE(ChoiceLists::choose(&list, 9));
    EXPECT_EQ(list.currentData().toLongLong(), 3);
}

// A fixed list and a list cleared to be filled by hand are not read again, and name no table.
TEST_F(ChoiceListsTest, AListFilledByHandIsLeftAsItIs) {
    const struct {
        const char *what;
        std::function<void(QComboBox *)> fill;
        QList<qlonglong> kept;
    } cases[] = {
        {"fixed", [](QComboBox *l) { comboSetting::FillZeiFlagCombo(l); }, {1, 2, 3}},
        {"cleared",
         [this](QComboBox *l) {
             options::FillTbnCombo(*db, l);
             options::ClearCombo(l);
             comboSetting::AddItemData(l, QStringLiteral("得意先"), 0);
         },
         {0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QComboBox list;
        c.fill(&list);
        exec("INSERT OR REPLACE INTO Tbn (Code, Namae) VALUES (3, '業務')");
        EXPECT_FALSE(ChoiceLists::readAgain(&list));
        EXPECT_EQ(ChoiceLists::masterOf(&list), QString());
        EXPECT_EQ(codes(list), c.kept);
    }
}

// A window shown again reads every list of its own.
TEST_F(ChoiceListsTest, AWindowReadsAllItsListsAgain) {
    QWidget window;
    auto *classes = new QComboBox(&window);
    auto *places = new QComboBox(&window);
    auto *fixed = new QComboBox(&window);
    options::FillTbnCombo(*db, classes);
    options::FillNouCombo(*db, places, 10);
    comboSetting::FillZeiFlagCombo(fixed);
    exec("INSERT INTO Tbn (Code, Namae) VALUES (3, '業務')");
    exec("INSERT INTO Nou (TorCode, Code, Ryaku, Tenmei) VALUES (10, 2, '山田本社', '')");
    ChoiceLists::readAgainIn(&window);
    EXPECT_EQ(codes(*classes), (QList<qlonglong>{1, 2, 3}));
    EXPECT_EQ(codes(*places), (QList<qlonglong>{1, 2}));
    EXPECT_EQ(codes(*fixed), (QList<qlonglong>{1, 2, 3}));
}

// A list that hangs on another box's choice, read unless held: the same
// class (customer) again keeps the list and its choice; another one, the
// other list kind of the same class, or a list emptied by hand reads it.
TEST_F(ChoiceListsTest, AListReadUnlessHeldKeepsItsChoiceForTheSameClass) {
    const auto customers = [this](QComboBox *l, int cls) { return options::FillTorCombo(*db, cls, l, options::Reading::UnlessHeld); };
    QComboBox list;
    EXPECT_TRUE(customers(&list, 1));
    list.setCurrentIndex(0);
    EXPECT_FALSE(customers(&list, 1));
    EXPECT_EQ(list.currentData().toLongLong(), 10);
    EXPECT_TRUE(options::FillTorTenmeiCombo(*db, 1, &list, options::Reading::UnlessHeld));
    EXPECT_EQ(list.currentIndex(), -1);
    list.setCurrentIndex(0);
    EXPECT_TRUE(customers(&list, 2));
    EXPECT_EQ(codes(list), (QList<qlonglong>{11}));
    EXPECT_EQ(list.currentIndex(), -1);
    options::ClearCombo(&list);
    EXPECT_TRUE(customers(&list, 2));
    EXPECT_EQ(codes(list), (QList<qlonglong>{11}));

    QComboBox places;
    EXPECT_TRUE(options::FillNouCombo(*db, &places, 10, options::Reading::UnlessHeld));
    places.setCurrentIndex(0);
    EXPECT_FALSE(options::FillNouCombo(*db, &places, 10, options::Reading::UnlessHeld));
    EXPECT_EQ(places.currentData().toLongLong(), 1);
    EXPECT_TRUE(options::FillNouCombo(*db, &places, 11, options::Reading::UnlessHeld));
    EXPECT_EQ(places.currentIndex(), -1);
}

// The code lookup window: query, reading filter, sorting, paging, taking a
// line; and the F6 lookup of a bound form.
#include "BinderTestForm.h"
#include "foundation/Help_frm.h"
#include "platform/db/Recordset.h"
#include "foundation/LookupModel.h"
#include "support/LookupLines.h"
#include "support/ModalAnswer.h"
#include "support/ScreenControls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <malloc.h>
#include <optional>
#include <sqlite3.h>

using namespace zv;
using namespace zv::test;

namespace {

class Help : public ::testing::Test {
protected:
    void SetUp() override {
        td.makeYear(2026);
        session.MasterDB = td.openYear(2026);
    }
    void TearDown() override {
        Help_frm::instance().hide();
        test::kanaBox(&Help_frm::instance())->clear();
    }
    void addTor(long code, int tbn, const char *kana, const char *name) {
        session.MasterDB->execute(QStringLiteral("INSERT INTO Tor (Code, TbnCode, Kana, Namae, Ryaku) VALUES (?,?,?,?,?)"),
                          {qlonglong(code), tbn, QString::fromUtf8(kana), QString::fromUtf8(name),
                           QString::fromUtf8(name).left(2)});
    }
    // Twenty makers, codes 1 to 20.
    void addTwentyMakers() {
        for (int i = 1; i <= 20; ++i)
            session.MasterDB->execute(QStringLiteral("INSERT INTO Mak (Code, Kana, Namae) VALUES (?, ?, ?)"),
                              {i, QStringLiteral("ﾒｰｶｰ%1").arg(i, 2, 10, QChar('0')), QStringLiteral("メーカー%1").arg(i)});
    }
    Help_frm &open(const QString &state, const QString &sup1 = {}, const QString &sup2 = {}) {
        Help_frm &h = Help_frm::instance();
        h.init(session, state, sup1, sup2);
        showActive(h);
        test::kanaBox(&h)->setFocus();
        return h;
    }
    QStringList codes(const Help_frm &h) const {
        QStringList out;
        for (int i = 0; i < Help_frm::Lines; ++i) out << h.lineText(i, 0);
        while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
        return out;
    }
    // The lookup of `state` as a screen uses it (Help_frm::choose): shown
    // modal and worked by `work` (its keys, and what it shows on the way);
    // what it gave.
    std::optional<QString> choose(const QString &state, const QString &sup1, const std::function<void(Help_frm &)> &work) {
        dialogs.setAnswer([&work](QWidget *w) {
            auto *h = qobject_cast<Help_frm *>(w);
            ASSERT_NE(h, nullptr);
            test::kanaBox(h)->setFocus();
            work(*h);
        });
        return Help_frm::choose(nullptr, session, state, sup1);
    }
    void keys(int key, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(test::kanaBox(&Help_frm::instance()), Qt::Key(key));
    }
    void command(const QString &text) {
        test::kanaBox(&Help_frm::instance())->setText(text);
        keys(Qt::Key_Return);
    }
    TestData td;
    Session session;
    ModalAnswer dialogs;
};

TEST_F(Help, CustomersOfAllClassesOrOneClassInReadingOrder) {
    addTor(-1, 1, "ｲﾁｹﾞﾝ", "一見");
    addTor(3, 1, "ｳｴﾉ", "上野商店");
    addTor(1, 2, "ｲｼﾀﾞ", "石田酒店");
    addTor(2, 1, "ｱｵｷ", "青木商事");
    Help_frm &h = open(QStringLiteral("Tor"), QStringLiteral("ALL"));
    EXPECT_EQ(codes(h), (QStringList{" 2", " 1", " 3"}));
    EXPECT_EQ(h.lineText(0, 1), QStringLiteral("ｱｵｷ"));
    EXPECT_EQ(h.lineText(0, 3), QStringLiteral("青木商事"));
    EXPECT_EQ(h.rowTotal(), 3);
    h.init(session, QStringLiteral("Tor"), QStringLiteral("1"));
    EXPECT_EQ(codes(h), (QStringList{" 2", "-1", " 3"}));
}

TEST_F(Help, ReadingFilterAndSortCommands) {
    addTor(1, 1, "ｲｼﾀﾞ", "石田");
    addTor(2, 1, "ｱｵｷ", "青木");
    addTor(3, 1, "ｱｲｶﾜ", "相川");
    Help_frm &h = open(QStringLiteral("Tor"), QStringLiteral("ALL"));
    command(QStringLiteral("ｱ"));
    EXPECT_EQ(codes(h), (QStringList{" 3", " 2"}));
    EXPECT_EQ(test::kanaBox(&h)->text(), QString());
    QTest::mouseClick(control(h, "Head0"), Qt::LeftButton);  // sorts by code, keeps the filter
    EXPECT_EQ(codes(h), (QStringList{" 2", " 3"}));
    command(QStringLiteral("あ"));  // typed in hiragana: read as half-width katakana
    EXPECT_EQ(codes(h), (QStringList{" 3", " 2"}));
    command(QStringLiteral("*"));
    EXPECT_EQ(codes(h), (QStringList{" 3", " 2", " 1"}));
    command(QStringLiteral("ｲ"));
    command(QStringLiteral("*1"));  // sorts by code and drops the filter
    EXPECT_EQ(codes(h), (QStringList{" 1", " 2", " 3"}));
    command(QStringLiteral("*4"));  // by name
    EXPECT_EQ(codes(h).first(), QStringLiteral(" 3"));
}

TEST_F(Help, FilterTextIsTakenLiterally) {
    addTor(1, 1, "ｱ'ｽ", "引用符");
    addTor(2, 1, "ｱﾙﾌｧ", "アルファ");
    Help_frm &h = open(QStringLiteral("Tor"), QStringLiteral("ALL"));
    command(QStringLiteral("ｱ'"));
    EXPECT_EQ(codes(h), QStringList{" 1"});
    command(QStringLiteral("%"));
    EXPECT_TRUE(codes(h).isEmpty());
    EXPECT_EQ(dialogs.count(), 0);
}

// Narrowing by a reading is a range over the reading's index, so it does
// not grow with the catalogue; prefixes with the highest character too.
TEST_F(Help, ReadingFilterIsARangeOverTheReadingsIndex) {
    const QString last(QChar(0xFFFF));
    session.MasterDB->execute(QStringLiteral("INSERT INTO Hin (Code, Kana, Namae) VALUES ('1', 'ｼｵ', '塩'), ('2', 'ｼﾞｬﾑ', 'ジャム'), "
                                     "('3', 'ｽ', '酢'), ('4', ?, '端'), ('5', 'ｼ', '四')"),
                      {QStringLiteral("ｼ") + last + QStringLiteral("ｱ")});
    Help_frm &h = open(QStringLiteral("Hin"));
    command(QStringLiteral("ｼ"));
    EXPECT_EQ(codes(h), (QStringList{"5", "1", "2", "4"}));  // ｼﾞ is ｼ and a voicing mark
    // The rows the window lists for the reading, as its model reads them.
    LookupModel rows(Help_frm::Lines, nullptr);
    rows.list(session.MasterDB, {.table = QStringLiteral("Hin"), .readingPrefix = QStringLiteral("ｼ")});
    EXPECT_EQ(rows.rowCount(), h.rowTotal());
    QStringList plan;
    session.MasterDB->forEachRow(QStringLiteral("EXPLAIN QUERY PLAN ") + rows.sql(), rows.params(),
                         [&](const db::Recordset &r) { plan << r.text(QStringLiteral("detail")); });
    EXPECT_TRUE(plan.join(' ').contains(QStringLiteral("INDEX Hin_Kana"))) << plan.join(' ').toStdString();
    command(QStringLiteral("ｼ") + last);
    EXPECT_EQ(codes(h), QStringList{"4"});
}

TEST_F(Help, ScrollingTwentyRows) {
    addTwentyMakers();
    Help_frm &h = open(QStringLiteral("Mak"));
    keys(Qt::Key_Down, 14);
    EXPECT_EQ(highlightedLine(h), 14);
    EXPECT_EQ(h.lineText(0, 0), QStringLiteral(" 1"));
    keys(Qt::Key_Down);
    EXPECT_EQ(highlightedLine(h), 14);
    EXPECT_EQ(h.lineText(0, 0), QStringLiteral(" 2"));
    EXPECT_EQ(h.lineText(14, 0), QStringLiteral(" 16"));
    keys(Qt::Key_Down, 10);  // scrolls until the first line shows row 6 (code 7)
    EXPECT_EQ(h.lineText(0, 0), QStringLiteral(" 7"));
    EXPECT_EQ(h.lineText(14, 0), QString());
    keys(Qt::Key_Up, 14);
    EXPECT_EQ(highlightedLine(h), 0);
    keys(Qt::Key_Up);
    EXPECT_EQ(h.lineText(0, 0), QStringLiteral(" 6"));
}

TEST_F(Help, PagingTwentyRows) {
    addTwentyMakers();
    Help_frm &h = open(QStringLiteral("Mak"));
    keys(Qt::Key_PageDown);
    EXPECT_EQ(codes(h), (QStringList{" 16", " 17", " 18", " 19", " 20"}));
    keys(Qt::Key_PageUp);
    EXPECT_EQ(h.lineText(0, 0), QStringLiteral(" 1"));
    keys(Qt::Key_PageUp);  // on the first page: stays there
    EXPECT_EQ(h.lineText(0, 0), QStringLiteral(" 1"));
    keys(Qt::Key_Down, 15);
    EXPECT_EQ(h.lineText(0, 0), QStringLiteral(" 2"));
}

// Pages far down a long list and back show the rows of their places, the
// rows read as they come into view, and a line taken there is its row.
TEST_F(Help, PagingALongListShowsTheRowsOfEachPlace) {
    for (int i = 1; i <= 300; ++i)
        session.MasterDB->execute(QStringLiteral("INSERT INTO Mak (Code, Kana, Namae) VALUES (?, ?, ?)"),
                                  {i, QStringLiteral("ﾒｰｶｰ%1").arg(i, 3, 10, QChar('0')), QStringLiteral("メーカー%1").arg(i)});
    const auto taken = choose(QStringLiteral("Mak"), {}, [this](Help_frm &h) {
        EXPECT_EQ(h.rowTotal(), 300);
        keys(Qt::Key_PageDown, 12);
        EXPECT_EQ(h.lineText(0, 0), QStringLiteral(" 181"));
        EXPECT_EQ(h.lineText(14, 0), QStringLiteral(" 195"));
        EXPECT_EQ(h.lineText(14, 3), QStringLiteral("メーカー195"));
        keys(Qt::Key_PageUp, 9);
        EXPECT_EQ(h.lineText(0, 0), QStringLiteral(" 46"));
        keys(Qt::Key_PageDown, 30);  // stops at the last page, its last line blank
        EXPECT_EQ(h.lineText(0, 0), QStringLiteral(" 287"));
        EXPECT_EQ(h.lineText(13, 0), QStringLiteral(" 300"));
        EXPECT_EQ(h.lineText(14, 0), QString());
        keys(Qt::Key_Down, 5);
        keys(Qt::Key_Return);
    });
    EXPECT_EQ(taken, QStringLiteral("292"));
}

TEST_F(Help, TakingALine) {
    addTwentyMakers();
    EXPECT_EQ(choose(QStringLiteral("Mak"), {}, [this](Help_frm &) {
                  keys(Qt::Key_Down, 2);
                  keys(Qt::Key_Return);
              }),
              QStringLiteral("3"));
    EXPECT_FALSE(Help_frm::instance().isVisible());
    // An empty line gives nothing.
    EXPECT_EQ(choose(QStringLiteral("Mak"), {}, [this](Help_frm &) {
                  keys(Qt::Key_PageDown);
                  keys(Qt::Key_Down, 10);
                  keys(Qt::Key_Return);
              }),
              std::nullopt);
    EXPECT_FALSE(Help_frm::instance().isVisible());
}

TEST_F(Help, EscKeepsTheTypedTextButNotTheFilter) {
    addTwentyMakers();
    const auto taken = choose(QStringLiteral("Mak"), {}, [this](Help_frm &h) {
        command(QStringLiteral("ﾒｰｶｰ1"));
        EXPECT_EQ(h.rowTotal(), 10);  // ﾒｰｶｰ10 to ﾒｰｶｰ19
        test::kanaBox(&h)->setText(QStringLiteral("ﾒ"));
        keys(Qt::Key_Escape);
    });
    EXPECT_EQ(taken, std::nullopt);
    Help_frm &h = Help_frm::instance();
    EXPECT_FALSE(h.isVisible());
    open(QStringLiteral("Mak"));
    EXPECT_EQ(test::kanaBox(&h)->text(), QStringLiteral("ﾒ"));
    EXPECT_EQ(h.rowTotal(), 20);
}

TEST_F(Help, ProductCodesWithoutLeadingZeros) {
    session.MasterDB->execute(QStringLiteral("INSERT INTO Hin (Code, Kana, Namae, Kata, Ryaku) VALUES "
                                     "('0000000001234', 'ｼｮｳﾋﾝ', '商品', 'K-1', 'ｼｮｳ'), ('A-100', 'ｴｲ', '英字', '', '')"));
    const auto taken = choose(QStringLiteral("Hin"), {}, [this](Help_frm &h) {
        EXPECT_EQ(codes(h), (QStringList{"1234", "A-100"}));
        EXPECT_EQ(shownText(control(h, "Head2")), QStringLiteral("型 名 * 3"));
        EXPECT_EQ(h.lineText(0, 2), QStringLiteral("K-1"));  // the model in place of the short name
        keys(Qt::Key_Return);
    });
    EXPECT_EQ(taken, QStringLiteral("1234"));
}

TEST_F(Help, ProductListWithACondition) {
    session.MasterDB->execute(QStringLiteral("INSERT INTO Hin (Code, Kana, Namae, BgrCode) VALUES "
                                     "('0000000000001', 'ｱ', '一', 1), ('0000000000002', 'ｲ', '二', 2)"));
    Help_frm &h = Help_frm::instance();
    h.init(session, QStringLiteral("Hin"), {}, {}, {QStringLiteral("BgrCode = ?"), {2}});
    showActive(h);
    EXPECT_EQ(codes(h), QStringList{"2"});
    command(QStringLiteral("*4"));  // a re-sort keeps the condition of the use
    EXPECT_EQ(codes(h), QStringList{"2"});
    // The next use without a condition lists every product.
    open(QStringLiteral("Hin"));
    EXPECT_EQ(codes(h), (QStringList{"1", "2"}));
}

TEST_F(Help, PostalCodeGivesTheAddress) {
    session.MasterDB->execute(QStringLiteral("INSERT INTO Zip7 (Code, Addr) VALUES (1000001, '東京都千代田区千代田'), "
                                     "(1000002, '東京都千代田区皇居外苑')"));
    const auto taken = choose(QStringLiteral("Zip7"), QStringLiteral("1000002"), [this](Help_frm &h) {
        EXPECT_EQ(codes(h), QStringList{" 1000002"});
        EXPECT_EQ(h.lineText(0, 3), QStringLiteral("東京都千代田区皇居外苑"));
        EXPECT_EQ(h.lineText(0, 1), QString());
        keys(Qt::Key_Return);
    });
    EXPECT_EQ(taken, QStringLiteral("東京都千代田区皇居外苑"));
}

TEST_F(Help, LowerClassificationsUnderTheirParents) {
    session.MasterDB->execute(QStringLiteral("INSERT INTO Sho (DaiCode, ChuCode, ShoCode, Kana, Namae) VALUES "
                                     "(1, 1, 5, 'ｱ', '一一五'), (1, 2, 6, 'ｲ', '一二六'), (2, 1, 7, 'ｳ', '二一七')"));
    Help_frm &h = open(QStringLiteral("Sho"), QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_EQ(codes(h), QStringList{" 6"});
}

// The resident window shows the year of the screen that opens it, never
// the one a use before it was opened for, and keeps neither open.
TEST_F(Help, EachUseListsTheYearOfTheSessionItIsGiven) {
    addTor(1, 1, "ｱ", "今年の得意先");
    td.makeYear(2025, false);
    Session lastYear;
    lastYear.MasterDB = td.openYear(2025);
    lastYear.MasterDB->execute(QStringLiteral("INSERT INTO Tor (Code, TbnCode, Kana, Namae) VALUES (7, 1, 'ｲ', '前年の得意先')"));
    dialogs.setAnswer([](QWidget *w) { QTest::keyClick(test::kanaBox(w), Qt::Key_Return); });
    EXPECT_EQ(Help_frm::choose(nullptr, session, QStringLiteral("Tor"), QStringLiteral("ALL")), QStringLiteral("1"));
    EXPECT_EQ(Help_frm::choose(nullptr, lastYear, QStringLiteral("Tor"), QStringLiteral("ALL")), QStringLiteral("7"));
    const std::weak_ptr<db::Database> lastYearsFile = lastYear.MasterDB;
    lastYear.MasterDB.reset();
    EXPECT_TRUE(lastYearsFile.expired()) << "the lookup keeps no year open";
}

TEST_F(Help, AppendClosesTheLookupWithNothingTaken) {
    addTor(1, 1, "ｱ", "一");
    ModalAnswer::Answer pressAppend = [](QWidget *w) { control<QPushButton>(*w, "Append")->click(); };
    dialogs.setAnswer(pressAppend);
    EXPECT_FALSE(Help_frm::choose(nullptr, session, QStringLiteral("Tor"), QStringLiteral("ALL"), {}, true).has_value());
    EXPECT_FALSE(control(Help_frm::instance(), "Append")->isVisible());
}

TEST_F(Help, F6InTheCodeBoxShowsTheChosenRecord) {
    makeKisoTables(*session.MasterDB);
    session.MasterDB->execute(QStringLiteral("INSERT INTO Kiso (Code, Kana, Namae) VALUES (4, 'ﾖﾝ', '四'), (8, 'ﾊﾁ', '八')"));
    KisoForm f(session);
    showActive(f);
    dialogs.setAnswer([](QWidget *w) {
        auto *h = static_cast<Help_frm *>(w);
        QTest::keyClick(test::kanaBox(h), Qt::Key_Down);
        QTest::keyClick(test::kanaBox(h), Qt::Key_Return);
    });
    press(Qt::Key_F6);
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("八"));
    EXPECT_EQ(f.binder.EditMode(), QStringLiteral("EDIT"));
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
    // Cancelled: nothing changes.
    dialogs.setAnswer([](QWidget *w) { QTest::keyClick(test::kanaBox(w), Qt::Key_Escape); });
    press(Qt::Key_F6);
    EXPECT_EQ(f.ebox[2]->text(), QStringLiteral("八"));
}

// The title says what the lookup lists, for each table it serves; one it
// has no name for keeps the plain title.
TEST_F(Help, TheTitleSaysWhatTheLookupLists) {
    makeKisoTables(*session.MasterDB);
    const struct {
        const char *table, *sup1, *title;
    } cases[] = {
        {"Tor", "ALL", "一覧 - 得意先"}, {"Sir", "ALL", "一覧 - 仕入先"},  {"Tbn", "", "一覧 - 得意先分類"},
        {"Sbn", "", "一覧 - 仕入先分類"}, {"Nou", "1", "一覧 - 納入先"},   {"Hin", "", "一覧 - 商品"},
        {"Siz", "1", "一覧 - サイズ"},    {"Bgr", "", "一覧 - 部門グループ"}, {"Bum", "1", "一覧 - 部門"},
        {"Dai", "", "一覧 - 大分類"},     {"Mak", "", "一覧 - メーカー"},  {"Tni", "", "一覧 - 単位"},
        {"Tan", "", "一覧 - 担当者"},     {"Zip7", "1", "一覧 - 郵便番号"}, {"Kiso", "", "一覧"},
    };
    QStringList titles;
    dialogs.setAnswer([](QWidget *w) {
        if (auto *h = qobject_cast<Help_frm *>(w)) QTest::keyClick(test::kanaBox(h), Qt::Key_Escape);
        else ModalAnswer::press(w, "OK");  // the word that an empty list is not shown
    });
    for (const auto &c : cases) {
        Help_frm::choose(nullptr, session, QString::fromLatin1(c.table), QString::fromLatin1(c.sup1));
        titles << Help_frm::instance().windowTitle().trimmed();
    }
    QStringList expected;
    for (const auto &c : cases) expected << QString::fromUtf8(c.title);
    EXPECT_EQ(titles, expected);
}

// An empty list is not shown: the operator reads what is missing, and
// nothing is taken.
TEST_F(Help, AnEmptyListIsNamedInsteadOfShown) {
    addTwentyMakers();
    const struct {
        const char *table, *sup1, *notice;
    } cases[] = {
        {"Bgr", "", "部門グループが登録されていません。"},
        {"Tni", "", "単位が登録されていません。"},
        {"Nou", "1", "納入先が登録されていません。"},
        {"Zip7", "999", "該当する郵便番号がありません。"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        QStringList seen;
        dialogs.setAnswer([&seen](QWidget *w) {
            seen << (qobject_cast<Help_frm *>(w) ? QStringLiteral("lookup") : QStringLiteral("notice"));
            w->close();
        });
        const int before = dialogs.count();
        EXPECT_FALSE(Help_frm::choose(nullptr, session, QString::fromLatin1(c.table), QString::fromLatin1(c.sup1), {}, true));
        EXPECT_EQ(seen, QStringList{"notice"});
        ASSERT_EQ(dialogs.count(), before + 1);
        EXPECT_TRUE(dialogs.last().startsWith(QString::fromUtf8(c.notice))) << dialogs.last().toStdString();
    }
    const Help_frm::ProductCondition none{QStringLiteral("Code = ?"), {QStringLiteral("nothing")}};
    dialogs.setAnswer([](QWidget *w) { w->close(); });
    EXPECT_FALSE(Help_frm::chooseProduct(nullptr, session, none));
    EXPECT_TRUE(dialogs.last().startsWith("該当する商品がありません。")) << dialogs.last().toStdString();
    // A list with rows is shown as before.
    EXPECT_EQ(choose("Mak", {}, [this](Help_frm &) { keys(Qt::Key_Return); }), "1");
}

// The two lookups of a partner, one after the other, each with its title.
TEST_F(Help, APartnerIsChosenInTwoLookupsEachTitledByWhatItLists) {
    session.MasterDB->execute(QStringLiteral("INSERT INTO Sbn (Code, Kana, Namae) VALUES (2, 'ﾄﾝﾔ', '問屋')"));
    session.MasterDB->execute(QStringLiteral("INSERT INTO Sir (Code, SbnCode, Kana, Namae) VALUES (5, 2, 'ﾄｳﾖｳ', '東洋')"));
    QStringList titles;
    dialogs.setAnswer([&](QWidget *w) {
        titles << w->windowTitle().trimmed();
        QTest::keyClick(test::kanaBox(w), Qt::Key_Return);
    });
    EXPECT_EQ(Help_frm::choosePartner(nullptr, session, QStringLiteral("Sir")), QStringLiteral("5"));
    EXPECT_EQ(titles, (QStringList{"一覧 - 仕入先分類", "一覧 - 仕入先"}));
}

// Each use titles the window anew and leaves it at the screen scale it
// was scaled to once: a second use does not scale it again.
TEST_F(Help, ALookupUsedAgainKeepsItsScale) {
    session.gScreenScale = Currency(2);
    Help_frm lookup;
    lookup.init(session, QStringLiteral("Tor"), QStringLiteral("ALL"));
    const QRect scaled = test::kanaBox(&lookup)->geometry();
    const qreal font = test::kanaBox(&lookup)->font().pointSizeF();
    lookup.init(session, QStringLiteral("Mak"));
    EXPECT_EQ(lookup.windowTitle().trimmed(), QStringLiteral("一覧 - メーカー"));
    EXPECT_EQ(test::kanaBox(&lookup)->geometry(), scaled);
    EXPECT_EQ(test::kanaBox(&lookup)->font().pointSizeF(), font);
}

// The lookup shows over the window that asked for it, as that window's
// child while it shows; the resident window has no parent again after.
TEST_F(Help, TheLookupShowsOverTheWindowThatAskedForIt) {
    makeKisoTables(*session.MasterDB);
    session.MasterDB->execute(QStringLiteral("INSERT INTO Kiso (Code, Kana, Namae) VALUES (4, 'ﾖﾝ', '四')"));
    KisoForm f(session);
    showActive(f);
    const QWidget *over = nullptr;
    dialogs.setAnswer([&](QWidget *w) {
        over = w->parentWidget();
        QTest::keyClick(test::kanaBox(w), Qt::Key_Escape);
    });
    press(Qt::Key_F6);
    EXPECT_EQ(over, &f);
    EXPECT_EQ(Help_frm::instance().parentWidget(), nullptr);
    EXPECT_TRUE(Help_frm::instance().isWindow());
}

// The lookup opened and closed again and again as the screens open it,
// each time left with Esc (answered from the event loop, so that nothing
// of the test keeps what the window showed).
class LookupReuse : public ::testing::Test {
protected:
    void SetUp() override {
        td.makeYear(2026);
        session.MasterDB = td.openYear(2026);
        for (int i = 1; i <= 300; ++i)
            session.MasterDB->execute(QStringLiteral("INSERT INTO Mak (Code, Kana, Namae) VALUES (?, ?, ?)"),
                                      {i, QStringLiteral("ﾒｰｶｰ%1").arg(i), QStringLiteral("メーカー%1").arg(i)});
    }
    void TearDown() override { Help_frm::instance().hide(); }
    // Opens the lookup of the makers `times` times; each time it pages on
    // once and is left with Esc.
    void openAndClose(int times) {
        for (int i = 0; i < times; ++i) {
            QTimer::singleShot(0, [] {
                QWidget *lookup = QApplication::activeModalWidget();
                ASSERT_EQ(lookup, &Help_frm::instance());
                QTest::keyClick(test::kanaBox(&Help_frm::instance()), Qt::Key_PageDown);
                QTest::keyClick(test::kanaBox(&Help_frm::instance()), Qt::Key_Escape);
            });
            ASSERT_FALSE(Help_frm::choose(&opener, session, QStringLiteral("Mak")).has_value());
        }
    }
    // What the process holds of what a lookup makes.
    struct Held {
        qsizetype widgets, lookupParts, statements;
        size_t heap;
    };
    Held held() const {
        qsizetype statements = 0;
        for (sqlite3_stmt *s = sqlite3_next_stmt(session.MasterDB->handle(), nullptr); s;
             s = sqlite3_next_stmt(session.MasterDB->handle(), s))
            ++statements;
        ::malloc_trim(0);
        return {QApplication::allWidgets().size(), Help_frm::instance().findChildren<QObject *>().size(), statements,
                ::mallinfo2().uordblks};
    }
    TestData td;
    Session session;
    QWidget opener;
};

TEST_F(LookupReuse, OpenedAndClosedHundredsOfTimesItLeavesNothingBehind) {
    opener.show();
    openAndClose(20);  // what the first openings make once (the window, its statements)
    const Held before = held();
    openAndClose(300);
    const Held between = held();
    openAndClose(300);
    const Held after = held();
    EXPECT_EQ(after.widgets, before.widgets) << "windows or controls left behind";
    EXPECT_EQ(after.lookupParts, before.lookupParts) << "models or controls left in the lookup";
    EXPECT_EQ(after.statements, before.statements) << "statements left prepared";
    // 300 openings: a few bytes an opening would add a few KB in each
    // round. The heap also takes one-off allocations of the toolkit's own
    // (a cache filled once), so a round of growth is a leak only when the
    // other round grows as much.
    constexpr size_t Slack = 16 * 1024;
    EXPECT_TRUE(between.heap < before.heap + Slack || after.heap < between.heap + Slack)
        << "the heap grew from " << before.heap << " to " << between.heap << " and " << after.heap;
}

}  // namespace

// Customers' product codes: listing, gathering candidates by department or
// class into the connection's own work table, marks, sorting and the bulk
// save of the marks; the screen and its pick list.

#include "../../foundation/BinderTestForm.h"
#include "MastersFixture.h"
#include "foundation/UnsavedWork.h"
#include "foundation/comboSetting.h"
#include "masters/products/AiteCodeSheet.h"
#include "masters/products/AiteCode_frm.h"
#include "masters/products/AiteList_frm.h"
#include "support/FakeDialogs.h"
#include "support/ListCells.h"
#include "support/ModalAnswer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace zv;
using namespace zv::products;

namespace {

// A narrowing by group and department, or by large class.
ProductFilter byDepartment(long bgr, std::optional<long> bum = {}) {
    // Without a department the filter spans the whole group: byDepartment(1) finds products 1, 2
    // and 3, while byDepartment(1, 1) finds only 1 and 2.
    ProductFilter f;
    f.BgrCode = bgr;
    f.BumCode = bum;
    return f;
}
// The group is not set here, so a large class reaches across groups; of the fixture's products,
// class 5 covers 1, 3 and 4 and class 6 only product 2.
ProductFilter byLargeClass(long dai) {
    ProductFilter f;
    f.DaiCode = dai;
    return f;
}

// Four products laid out so that each narrowing gives a different set: group 1 holds 1 and 2 in
// department 1 and 3 in department 2, and group 2 holds 4. The row numbers and expected lists in
// the tests below follow from this layout, so a change to a product's codes shifts them.
class AiteCodeTest : public test::MastersFixture {
protected:
    void SetUp() override {
        MastersFixture::SetUp();
        storeProduct("0000000000001", "りんご", {.bgr = 1, .bum = 1, .dai = 5});
        storeProduct("0000000000002", "みかん", {.bgr = 1, .bum = 1, .dai = 6});
        storeProduct("0000000000003", "ぶどう", {.bgr = 1, .bum = 2, .dai = 5});
        storeProduct("0000000000004", "もも", {.bgr = 2, .bum = 1, .dai = 5});
    }
    // Writes the registration straight to the table, bypassing the sheet. A test therefore has to
    // call it before the sheet gathers or lists, or the sheet's rows will not show it.
    void registered(const char *hin, const char *code) {
        exec("INSERT INTO AiteCode (HinCode, AiteCode) VALUES (?,?)", {hin, code});
    }
    // A product without a registration gives an empty string, which is why the tests compare with
    // QString(). It yields a single value, so it cannot show that a product is registered twice;
    // that takes a COUNT.
    QString codeOf(const char *hin) { return scalar("SELECT AiteCode FROM AiteCode WHERE HinCode=?", {hin}).toString(); }
    // Shortens each code to its last digit to keep the expected lists readable. This is
    // unambiguous only while the listed products differ in that digit, as the fixture's four do.
    static QStringList hins(const AiteCodeSheet &s) {
        QStringList out;
        for (const AiteRow &r : s.rows()) out << r.hinCode.right(1);
        return out;
    }
};

// The registrations go in as 2, 1, 3, yet the rows are expected in product order.
TEST_F(AiteCodeTest, ShowRegisteredListsOneCodeOrEveryRegistration) {
    registered("0000000000002", "K-01");
    registered("0000000000001", "K-01");
    registered("0000000000003", "007");
    AiteCodeSheet sheet(db());
    int last = 0, total = 0;
    // Blanks around the code are ignored, and the progress callback must end on the last row of
    // the total, here 2 of 2.
    sheet.showRegistered(" K-01 ", [&](int i, int n) { last = i, total = n; });
    EXPECT_EQ(hins(sheet), QStringList({"1", "2"}));
    EXPECT_EQ(last, 2);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(sheet.rows()[0].namae, QStringLiteral("りんご"));
    EXPECT_EQ(sheet.rows()[0].state, AiteState::Registered);

    // An empty code lifts the restriction to one code, so product 3 under 007 joins the two under
    // K-01.
    sheet.showRegistered("");
    EXPECT_EQ(hins(sheet), QStringList({"1", "2", "3"}));
    EXPECT_EQ(sheet.rows()[2].aiteCode, QStringLiteral("007"));
}

TEST_F(AiteCodeTest, AdditionsByFilterAccumulateAndMarkStates) {
    registered("0000000000001", "A");     // already under the code: not a candidate
    registered("0000000000003", "OTHER"); // under another code: 別済
    AiteCodeSheet sheet(db());
    const ProductFilter dept = byDepartment(1, 1);
    auto a = sheet.addProducts("A", "", dept);
    ASSERT_TRUE(a.added);
    EXPECT_EQ(hins(sheet), QStringList({"2"}));
    EXPECT_EQ(sheet.rows()[0].mark, AiteMark::Add);
    EXPECT_EQ(sheet.rows()[0].state, AiteState::None);

    // A second addition (another department) adds to the first; gathering
    // department 1 again adds nothing twice.
    sheet.addProducts("A", "", byDepartment(1, 2));
    sheet.addProducts("A", "", dept);
    EXPECT_EQ(hins(sheet), QStringList({"2", "3"}));
    // A product registered under another code is listed with that code but starts unmarked, so a
    // save moves it only after someone marks it by hand. Unregistered product 2 above starts
    // marked to be added.
    EXPECT_EQ(sheet.rows()[1].state, AiteState::Elsewhere);
    EXPECT_EQ(sheet.rows()[1].aiteCode, QStringLiteral("OTHER"));
    EXPECT_EQ(sheet.rows()[1].mark, AiteMark::None);

    // Leaving the code field empties the work table.
    sheet.clearWork();
    // Without the clearWork before it, product 3 from the earlier additions would still be listed
    // beside product 2.
    sheet.addProducts("A", "", byLargeClass(6));
    EXPECT_EQ(hins(sheet), QStringList({"2"}));
}

// A further addition lists the rows gathered before with the marks given
// to them since: a product unmarked by hand is not registered by the save,
// a product moved from another code stays marked to move.
TEST_F(AiteCodeTest, AFurtherAdditionKeepsTheMarksGivenSince) {
    // Product 3 starts unmarked because it is registered under OTHER, while 1 and 2 start with ○.
    // One click on row 1 and one on row 2 therefore turn both away from their starting marks, and
    // a fresh gathering that reset them would be noticed.
    registered("0000000000003", "OTHER");
    AiteCodeSheet sheet(db());
    sheet.addProducts("A", "", byDepartment(1, 1));
    sheet.addProducts("A", "", byDepartment(1, 2));
    ASSERT_EQ(hins(sheet), QStringList({"1", "2", "3"}));
    sheet.clickMark(1);  // みかん: not to be registered
    sheet.clickMark(2);  // ぶどう: moved from OTHER
    ASSERT_EQ(sheet.rows()[2].mark, AiteMark::Add);
    // The product is given by its short number, which finds 0000000000004; the empty filter adds
    // nothing else.
    sheet.addProducts("A", "4", {});
    ASSERT_EQ(hins(sheet), QStringList({"1", "2", "3", "4"}));
    const AiteMark expected[] = {AiteMark::Add, AiteMark::None, AiteMark::Add, AiteMark::Add};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sheet.rows()[i].mark, expected[i]) << i;
    // An empty result means the marks were saved; otherwise saveMarks returns the message for the
    // operator.
    EXPECT_EQ(sheet.saveMarks("A"), QString());
    EXPECT_EQ(codeOf("0000000000001"), QStringLiteral("A"));
    EXPECT_EQ(codeOf("0000000000002"), QString());
    EXPECT_EQ(codeOf("0000000000003"), QStringLiteral("A"));
    EXPECT_EQ(codeOf("0000000000004"), QStringLiteral("A"));
}

TEST_F(AiteCodeTest, ProductAloneTakesItsOwnCodeOrIsRefused) {
    registered("0000000000004", "Z9");
    AiteCodeSheet sheet(db());
    // With no code given, the product's own registration supplies it, here Z9, and the caller gets
    // it back in the result. The addition counts as done even though no row appears, since a
    // product already under the code is not a candidate.
    auto a = sheet.addProducts("", "4", {});
    EXPECT_TRUE(a.added);
    EXPECT_EQ(a.code, QStringLiteral("Z9"));
    EXPECT_TRUE(sheet.rows().isEmpty());  // already registered under it

    // Product 2 has no registration to take a code from, and a code of blanks counts as none, so
    // the addition is refused with a message.
    auto b = sheet.addProducts("  ", "2", {});
    EXPECT_FALSE(b.added);
    EXPECT_EQ(b.message, QStringLiteral("相手先コードが入力されていません。"));
    auto c = sheet.addProducts("", "", {});
    EXPECT_FALSE(c.added);
}

// What a click does depends on the row's state. A registered row switches between × and no mark,
// an unregistered one between ○ and no mark, and one registered elsewhere goes through all three:
// ○ to move it, × to delete it, then no mark.
TEST_F(AiteCodeTest, MarksCycleByState) {
    registered("0000000000003", "OTHER");
    registered("0000000000004", "A");
    AiteCodeSheet sheet(db());
    sheet.showRegistered("A");  // product 4: 済
    sheet.clickMark(0);
    EXPECT_EQ(sheet.rows()[0].mark, AiteMark::Remove);
    sheet.clickMark(0);
    EXPECT_EQ(sheet.rows()[0].mark, AiteMark::None);

    // The gathered rows replace the registered list on the sheet, so the row numbers now count
    // from product 1 and product 4 is gone.
    sheet.addProducts("A", "", byDepartment(1));  // 1, 2 new; 3 別済
    ASSERT_EQ(hins(sheet), QStringList({"1", "2", "3"}));
    sheet.clickMark(0);
    EXPECT_EQ(sheet.rows()[0].mark, AiteMark::None);
    sheet.clickMark(0);
    EXPECT_EQ(sheet.rows()[0].mark, AiteMark::Add);
    const AiteMark elsewhere[] = {AiteMark::Add, AiteMark::Remove, AiteMark::None};
    for (AiteMark m : elsewhere) {
        sheet.clickMark(2);
        EXPECT_EQ(sheet.rows()[2].mark, m);
    }
    // Row 2 is given ○ by hand first, because checkAll is expected to mark the unregistered rows
    // but not to touch one registered elsewhere.
    sheet.uncheckAll();
    sheet.clickMark(2);  // 別済 marked ○
    sheet.checkAll();
    EXPECT_EQ(sheet.rows()[0].mark, AiteMark::Add);
    EXPECT_EQ(sheet.rows()[2].mark, AiteMark::Add);  // checkAll leaves it as it was
    // The rows run from 0 to 2, so both clicks fall outside; nothing is compared afterwards, they
    // only have to return without harm.
    sheet.clickMark(-1);
    sheet.clickMark(3);
}

TEST_F(AiteCodeTest, SaveRegistersMovesAndDeletesInOneGo) {
    registered("0000000000003", "OTHER");
    registered("0000000000004", "A");
    AiteCodeSheet sheet(db());
    sheet.addProducts("A", "", byDepartment(1));  // 1 ○, 2 ○, 3 別済
    sheet.clickMark(1);                          // 2 unmarked
    sheet.clickMark(2);                          // 3 ○: move to A
    // The code is stored without the blanks around it, as the comparisons with A below show.
    ASSERT_EQ(sheet.saveMarks(" A "), QString());
    EXPECT_EQ(codeOf("0000000000001"), QStringLiteral("A"));
    EXPECT_EQ(codeOf("0000000000002"), QString());
    EXPECT_EQ(codeOf("0000000000003"), QStringLiteral("A"));
    // A move must replace the registration under OTHER; a second row beside it would go unnoticed
    // by codeOf alone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM AiteCode WHERE HinCode='0000000000003'"), 1);
    EXPECT_EQ(sheet.rows()[0].state, AiteState::Registered);
    EXPECT_EQ(sheet.rows()[2].state, AiteState::Registered);
    EXPECT_EQ(sheet.rows()[2].aiteCode, QStringLiteral("A"));
    EXPECT_EQ(sheet.rows()[2].mark, AiteMark::None);

    // × deletes a registration; a new addition no longer lists the saved ones.
    sheet.showRegistered("A");
    // Products 1, 3 and 4 are now under A, so row 0 is product 1, and a single click on a
    // registered row gives ×. After the save the row stays on the sheet, back in the unregistered
    // state.
    sheet.clickMark(0);  // product 1
    ASSERT_EQ(sheet.saveMarks("A"), QString());
    EXPECT_EQ(codeOf("0000000000001"), QString());
    EXPECT_EQ(sheet.rows()[0].state, AiteState::None);
    sheet.clearWork();
    sheet.addProducts("A", "", byDepartment(1));
    EXPECT_EQ(hins(sheet), QStringList({"1", "2"}));
}

// A move writes the code of the screen and is refused without one, leaving the old registration in
// place. A deletion needs no code, so the same row can be saved with an empty one once a second
// click has turned ○ into ×.
TEST_F(AiteCodeTest, ElsewhereDeletedWithCrossAndMoveNeedsACode) {
    registered("0000000000003", "OTHER");
    AiteCodeSheet sheet(db());
    sheet.addProducts("A", "3", {});
    ASSERT_EQ(sheet.rows().size(), 1);
    sheet.clickMark(0);  // ○
    EXPECT_EQ(sheet.saveMarks(""), QStringLiteral("相手先コードが入力されていません。"));
    EXPECT_EQ(codeOf("0000000000003"), QStringLiteral("OTHER"));
    sheet.clickMark(0);  // ×
    ASSERT_EQ(sheet.saveMarks(""), QString());
    EXPECT_EQ(count("SELECT COUNT(*) FROM AiteCode"), 0);
}

// Products 1, 2 and 3 are all marked ○, but the trigger rejects only product 3. In SQLite,
// RAISE(ABORT) undoes just the failing statement, so rows written for 1 and 2 before it would
// remain unless the whole save is rolled back. The error reaches the caller as an exception, and
// the marks stay so that the save can be tried again.
TEST_F(AiteCodeTest, FailedSaveWritesNothingAndKeepsTheMarks) {
    AiteCodeSheet sheet(db());
    sheet.addProducts("A", "", byDepartment(1));
    exec("CREATE TRIGGER failing BEFORE INSERT ON AiteCode WHEN NEW.HinCode='0000000000003' "
         "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_THROW(sheet.saveMarks("A"), db::DbError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM AiteCode"), 0);
    EXPECT_EQ(sheet.rows()[0].mark, AiteMark::Add);
    EXPECT_EQ(sheet.rows()[0].state, AiteState::None);
}

TEST_F(AiteCodeTest, SortFirstDescendingThenAscendingAndAgainAfterClear) {
    registered("0000000000001", "0020");
    registered("0000000000002", "3");
    registered("0000000000003", "100");
    AiteCodeSheet sheet(db());
    sheet.showRegistered("");
    // The keys compare as text without leading zeros: 3 comes before 20 and 20 before 100 when
    // descending, giving products 2, 1, 3. Comparing as numbers would give 3, 1, 2, and keeping
    // the zeros of 0020 would put product 1 last.
    sheet.sortByAiteCode();  // keys "20..", "3..", "100..": descending
    EXPECT_EQ(hins(sheet), QStringList({"2", "1", "3"}));
    sheet.sortByAiteCode();
    EXPECT_EQ(hins(sheet), QStringList({"3", "1", "2"}));
    sheet.sortByHinCode();
    EXPECT_EQ(hins(sheet), QStringList({"3", "2", "1"}));
    // Clearing also forgets the sort direction. Otherwise this second sort by product code would
    // turn ascending and give 1, 2, 3.
    sheet.clear();
    sheet.showRegistered("");
    sheet.sortByHinCode();
    EXPECT_EQ(hins(sheet), QStringList({"3", "2", "1"}));
}

// The work table must be a temporary one, private to its connection. If both sheets shared it,
// clearWork on the second would empty the first one's three rows, and the count through db() would
// no longer be 3. It must not show up among the file's own tables either.
TEST_F(AiteCodeTest, WorkTableBelongsToItsConnection) {
    AiteCodeSheet mine(db());
    mine.addProducts("A", "", byDepartment(1));
    // Another workstation's connection to the same file.
    auto other = data.openYear(2024);
    AiteCodeSheet theirs(*other);
    theirs.clearWork();
    theirs.addProducts("B", "4", {});
    EXPECT_EQ(other->scalar("SELECT COUNT(*) FROM TempTuikaAite").toInt(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TempTuikaAite"), 3);
    EXPECT_FALSE(db().tableNames().contains("TempTuikaAite", Qt::CaseInsensitive));
}

// B is registered for two products but is offered once, and the codes come sorted.
TEST_F(AiteCodeTest, CodesInUseForThePickList) {
    registered("0000000000001", "B");
    registered("0000000000002", "A");
    registered("0000000000003", "B");
    EXPECT_EQ(aiteCodesInUse(db()), QStringList({"A", "B"}));
}

}  // namespace

namespace {

class AiteListTest : public AiteCodeTest {};

TEST_F(AiteListTest, EnterTakesTheCurrentCodeAndEscTakesNothing) {
    registered("0000000000001", "B");
    registered("0000000000002", "A");
    AiteList_frm list;
    list.init(session);
    ASSERT_EQ(test::listRows(list.List), 2);
    EXPECT_EQ(list.List->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("相手先ｺｰﾄﾞ"));
    // The codes are listed in order, A then B, so row 1 is B.
    test::setCurrentCell(list.List, 1, 0);
    QTest::keyClick(list.List, Qt::Key_Return);
    EXPECT_TRUE(list.receiveFlg);
    EXPECT_EQ(list.receiveValue, QStringLiteral("B"));

    // The same window is used again: init has to reset receiveFlg, or a caller would take the
    // previous choice for a new one after Esc.
    list.init(session);
    EXPECT_FALSE(list.receiveFlg);
    QTest::keyClick(list.List, Qt::Key_Escape);
    EXPECT_FALSE(list.receiveFlg);
    EXPECT_EQ(list.result(), QDialog::Rejected);
}

// Enter on an empty list has no current code, so receiveFlg must stay false for the caller to
// leave its field alone.
TEST_F(AiteListTest, NothingToTakeWhenNoCodeIsInUse) {
    AiteList_frm list;
    list.init(session);
    QTest::keyClick(list.List, Qt::Key_Return);
    EXPECT_FALSE(list.receiveFlg);
}

}  // namespace

namespace {

// Adds the group and department names that the screen's selection lists show, and catches its
// questions and alerts in FakeDialogs. Only group 1 is given departments.
class AiteCodeScreen : public AiteCodeTest {
protected:
    void SetUp() override {
        AiteCodeTest::SetUp();
        exec("INSERT INTO Bgr (Code, Namae) VALUES (1, '食品'), (2, '雑貨')");
        exec("INSERT INTO Bum (BgrCode, Code, Namae) VALUES (1, 1, '果物'), (1, 2, '野菜')");
    }
    // The grid as the operator sees it: row 0 the headings, then the rows.
    static QString cell(const AiteCode_frm &f, int row, int column) {
        // Uses the numbering of List_Click, where 0 is the heading and data starts at 1. The model
        // and the sheet count data rows from 0, so grid row 3 is model row 2.
        if (row == 0) return f.List->model()->headerData(column, Qt::Horizontal).toString();
        return test::cellText(f.List, row - 1, column);
    }
    test::FakeDialogs dialogs;
};

TEST_F(AiteCodeScreen, AddMarkAndSaveFromTheScreen) {
    registered("0000000000003", "OTHER");
    AiteCode_frm f(opening());
    test::showActive(f);
    EXPECT_EQ(cell(f, 0, AiteCode_frm::ColHin), QStringLiteral("商品ｺｰﾄﾞ"));
    f.ebox[0]->setText(QStringLiteral("K1"));
    // Only the group is chosen, so both departments are gathered and product 3 comes along as the
    // row registered elsewhere.
    Utility::SelectByItemData(f.cbox[0], 1);
    f.AddProducts();
    ASSERT_EQ(test::listRows(f.List), 3);
    EXPECT_EQ(cell(f, 1, AiteCode_frm::ColCheck), QStringLiteral("○"));
    EXPECT_EQ(cell(f, 3, AiteCode_frm::ColState), QStringLiteral("別済"));
    // Only the state registered elsewhere gets the red background; an unregistered row must return
    // no colour at all rather than a default one.
    EXPECT_EQ(f.List->model()->index(2, AiteCode_frm::ColState).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_FALSE(f.List->model()->index(0, AiteCode_frm::ColState).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(f, 3, AiteCode_frm::ColAite), QStringLiteral("OTHER"));
    EXPECT_EQ(f.message->text(), QStringLiteral("3 / 3"));
    f.List_Click(2, AiteCode_frm::ColCheck);  // product 2 unmarked
    EXPECT_EQ(cell(f, 2, AiteCode_frm::ColCheck), QString());
    f.Command[3]->click();
    EXPECT_EQ(codeOf("0000000000001"), QStringLiteral("K1"));
    EXPECT_EQ(codeOf("0000000000002"), QString());
    EXPECT_EQ(cell(f, 1, AiteCode_frm::ColState), QStringLiteral("済"));
}

// Marks not yet saved are the operator's work: Esc, the close button,
// 画面ｸﾘｱ(F1) and データ表示 ask first, opening on いいえ, which keeps the
// rows and their marks; はい lets them go. Without a mark nothing is asked.
TEST_F(AiteCodeScreen, MarksNotSavedAreDroppedOnlyAfterAQuestion) {
    const QString closing = QStringLiteral("入力した内容は保存されていません。閉じてもよろしいですか？");
    const QString clearing = DroppingQuestion(QStringLiteral("入力した内容"), Dropping::ByClearing);
    const struct {
        const char *what;
        std::function<void(AiteCode_frm &)> act;
        QString question;
        bool closes;
    } cases[] = {
        {"Esc", [](AiteCode_frm &f) { QTest::keyClick(f.ebox[1], Qt::Key_Escape); }, closing, true},
        {"the close button", [](AiteCode_frm &f) { f.Command[1]->click(); }, closing, true},
        {"F1", [](AiteCode_frm &f) { QTest::keyClick(f.ebox[1], Qt::Key_F1); }, clearing, false},
        {"データ表示", [](AiteCode_frm &f) { f.Command[0]->click(); }, clearing, false},
    };
    // Each case starts with a new window and acts twice, first refused and then accepted. Nothing
    // is registered on the way, so every case gathers the same three products, all marked ○.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AiteCode_frm f(opening());
        test::showActive(f);
        f.ebox[0]->setText(QStringLiteral("K1"));
        Utility::SelectByItemData(f.cbox[0], 1);
        f.AddProducts();
        ASSERT_EQ(test::listRows(f.List), 3);
        f.List_Click(1, AiteCode_frm::ColCheck);  // a mark changed by hand
        dialogs.questions.clear();
        dialogs.riskyQuestions.clear();
        c.act(f);
        EXPECT_EQ(dialogs.questions, QStringList{c.question});
        EXPECT_EQ(dialogs.riskyQuestions, dialogs.questions) << "いいえ is the answer it opens on";
        EXPECT_TRUE(f.isVisible());
        ASSERT_EQ(test::listRows(f.List), 3);
        // The unmarked row 1 and the marked row 2 together show that the sheet was left alone;
        // gathering it anew would have put ○ back on row 1.
        EXPECT_EQ(cell(f, 1, AiteCode_frm::ColCheck), QString());
        EXPECT_EQ(cell(f, 2, AiteCode_frm::ColCheck), QStringLiteral("○"));
        EXPECT_EQ(f.ebox[0]->text(), QStringLiteral("K1"));

        dialogs.choices = {true};
        c.act(f);
        EXPECT_EQ(f.isVisible(), !c.closes);
        if (!c.closes) {
            EXPECT_FALSE(f.sheet().hasMarks());
        }
        // Letting the marks go must not save them.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM AiteCode WHERE AiteCode = 'K1'").toInt(), 0);
    }
    // Saved, the marks are gone and the window closes without a word.
    AiteCode_frm f(opening());
    test::showActive(f);
    f.ebox[0]->setText(QStringLiteral("K1"));
    Utility::SelectByItemData(f.cbox[0], 1);
    f.AddProducts();
    f.SaveMarks();
    dialogs.questions.clear();
    QTest::keyClick(f.ebox[1], Qt::Key_Escape);
    EXPECT_EQ(dialogs.questions, QStringList{});
    EXPECT_FALSE(f.isVisible());
}

TEST_F(AiteCodeScreen, HeadingClicksSortAndClearStartsAgain) {
    registered("0000000000001", "A");
    registered("0000000000002", "B");
    AiteCode_frm f(opening());
    test::showActive(f);
    f.ShowRegistered();
    ASSERT_EQ(test::listRows(f.List), 2);
    // Row 0 is the heading, so the click sorts by that column instead of marking a product:
    // descending first, ascending on the next click.
    f.List_Click(0, AiteCode_frm::ColHin);
    EXPECT_EQ(cell(f, 1, AiteCode_frm::ColHin), QStringLiteral("0000000000002"));
    f.List_Click(0, AiteCode_frm::ColHin);
    EXPECT_EQ(cell(f, 1, AiteCode_frm::ColHin), QStringLiteral("0000000000001"));
    f.ClearScreen();
    EXPECT_EQ(test::listRows(f.List), 0);
    f.ShowRegistered();
    f.List_Click(0, AiteCode_frm::ColHin);
    EXPECT_EQ(cell(f, 1, AiteCode_frm::ColHin), QStringLiteral("0000000000002"));
}

// A group of a few hundred products lists each as a row; a mark cleared
// far down the list is the one product the save leaves, and a heading
// click sorts every row.
TEST_F(AiteCodeScreen, SeveralHundredProductsAreMarkedAndSaved) {
    // The codes run from 0000000001001 to 0000000001300, so 品250 has code 0000000001250. All lie
    // in group 2, which already holds product 4.
    for (int i = 1; i <= 300; ++i)
        exec("INSERT INTO Hin (Code, Namae, BgrCode, BumCode) VALUES (printf('%013d', ?), ?, 2, 2)",
             {1000 + i, QStringLiteral("品%1").arg(i)});
    AiteCode_frm f(opening());
    test::showActive(f);
    f.ebox[0]->setText(QStringLiteral("K9"));
    Utility::SelectByItemData(f.cbox[0], 2);
    f.AddProducts();
    ASSERT_EQ(test::listRows(f.List), 301);  // the group's product 4 and the new ones
    EXPECT_EQ(cell(f, 301, AiteCode_frm::ColName), QStringLiteral("品300"));
    // Product 4 has the lowest code and takes row 1, which puts each new product one row below its
    // number: 品250 is in row 251.
    const int far = 251;  // 品250
    EXPECT_EQ(cell(f, far, AiteCode_frm::ColName), QStringLiteral("品250"));
    f.List_Click(far, AiteCode_frm::ColCheck);
    EXPECT_EQ(cell(f, far, AiteCode_frm::ColCheck), QString());
    EXPECT_EQ(cell(f, far + 1, AiteCode_frm::ColCheck), QStringLiteral("○"));
    f.SaveMarks();
    // 301 rows were marked and one was cleared, which leaves 300 to be saved.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM AiteCode WHERE AiteCode = 'K9'").toInt(), 300);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM AiteCode WHERE HinCode = '0000000001250'").toInt(), 0);
    EXPECT_EQ(cell(f, far + 1, AiteCode_frm::ColState), QStringLiteral("済"));
    f.List_Click(0, AiteCode_frm::ColHin);  // by product code, the last first
    EXPECT_EQ(cell(f, 1, AiteCode_frm::ColHin), QStringLiteral("0000000001300"));
    EXPECT_EQ(cell(f, 301, AiteCode_frm::ColHin), QStringLiteral("0000000000004"));
}

TEST_F(AiteCodeScreen, NoCodeNoProductIsTold) {
    AiteCode_frm f(opening());
    test::showActive(f);
    f.AddProducts();
    ASSERT_FALSE(dialogs.alerts.isEmpty());
    EXPECT_EQ(dialogs.alerts.last(), QStringLiteral("相手先コードが入力されていません。"));
    EXPECT_EQ(test::listRows(f.List), 0);
}

TEST_F(AiteCodeScreen, EnterWalksTheFieldsAndDependentListsFill) {
    AiteCode_frm f(opening());
    test::showActive(f);
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
    test::enter(QStringLiteral("K1"));
    EXPECT_EQ(QApplication::focusWidget(), f.cbox[0]);
    Utility::SelectByItemData(f.cbox[0], 1);
    // Enter in the group box moves on to the department box, which by then must offer just the two
    // departments of the chosen group.
    test::press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.cbox[1]);
    EXPECT_EQ(f.cbox[1]->count(), 2);  // the departments of group 1
    // The number of presses equals the number of stops from the department box to the product
    // code, so a field added to or taken from that path changes it.
    for (int i = 0; i < 4; ++i) test::press(Qt::Key_Return);  // on through the classes
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[1]);
    // The short number is enough to find 0000000000004 and show its name.
    test::enter(QStringLiteral("4"));
    EXPECT_EQ(f.sHinNamae->text(), QStringLiteral("もも"));
    EXPECT_EQ(QApplication::focusWidget(), f.Command[5]);
    // A code no product has is refused in its box, naming it and where
    // products are registered, and kept selected to be typed over.
    f.ebox[1]->setFocus();
    // Setting the text checks nothing by itself; the Enter that follows does. The name もも shown
    // for the earlier code has to disappear with the refusal.
    f.ebox[1]->setText(QStringLiteral("999"));
    test::press(Qt::Key_Return);
    EXPECT_EQ(dialogs.alerts, QStringList{QStringLiteral("「商品ｺｰﾄﾞ」にコード999はありません。\nメニューの「商品」で登録してください。")});
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[1]);
    EXPECT_EQ(f.ebox[1]->selectedText(), QStringLiteral("999"));
    EXPECT_EQ(f.sHinNamae->text(), QString());
}

TEST_F(AiteCodeScreen, F6InTheCodeTakesACodeFromThePickList) {
    registered("0000000000001", "K9");
    AiteCode_frm f(opening());
    test::showActive(f);
    // The answer is set up before F6 is pressed, because the list is modal and holds up the key
    // press until it closes. The cast is unchecked and relies on the pick list being the window
    // that opens.
    test::ModalAnswer list([](QWidget *w) {
        auto *l = static_cast<AiteList_frm *>(w);
        QTest::keyClick(l->List, Qt::Key_Return);
    });
    test::press(Qt::Key_F6);
    // Enter was pressed without choosing a row first, so the list must open with its first code
    // current. Taking a code also moves the focus on to the group, as Enter in the code field
    // does.
    EXPECT_EQ(f.ebox[0]->text(), QStringLiteral("K9"));
    EXPECT_EQ(QApplication::focusWidget(), f.cbox[0]);
}

}  // namespace

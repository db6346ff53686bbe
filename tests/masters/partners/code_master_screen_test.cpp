// The code-keyed master screens from the keyboard: small code tables,
// couriers and staff.
#include "foundation/BinderTestForm.h"
#include "foundation/Help_frm.h"
#include "foundation/TextBox.h"
#include "masters/partners/Tak_frm.h"
#include "masters/partners/Tan_frm.h"
#include "masters/partners/ms_frm.h"
#include "PartnerFixture.h"
#include "support/FakeDialogs.h"
#include "support/LookupLines.h"
#include "support/ModalAnswer.h"

#include <QPushButton>

#include <functional>
#include <memory>

using namespace zv;
using namespace zv::test;

namespace {

// Drives the code table, courier and staff screens with simulated keystrokes, then compares the
// widgets and the stored rows with what a clerk should see. A test builds a form from opening(),
// shows it with showActive() and feeds it through enter(), type() and press(). Text lands wherever
// the focus is, so the order of the calls is itself the script. Results are read back from the
// database through cell() and rows(), while the FakeDialogs member records alerts and questions
// and supplies the answers queued in its choices.
class CodeMasterScreenTest : public PartnerFixture {
protected:
    // Numbers come back as text, so a stored level of zero compares equal to "0". A row that does
    // not exist gives an empty string, which is why absence is tested with rows() instead.
    QString cell(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toString(); }
    // The table name is spliced into the SQL because a placeholder can stand for a value but not
    // for a table.
    int rows(const char *table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(); }
    // GoogleTest builds a fresh fixture for every test, so the recorded alerts and questions start
    // empty and add up until the test ends.
    FakeDialogs dialogs;
};

TEST_F(CodeMasterScreenTest, NewClassIsTypedInAndSavedFromTheConfirmationBox) {
    ms_frm f(opening(QStringLiteral("Tbn")));
    showActive(f);
    EXPECT_EQ(f.label1[0]->text(), "得意先分類マスター登録");
    // Enter on an empty code box asks for the next free code; the table has no rows yet, so 1 is
    // offered and the mode turns to new entry.
    enter();
    EXPECT_EQ(f.ebox[0]->text().trimmed(), "1");
    EXPECT_EQ(f.mode->text(), "新規");
    enter(QStringLiteral("ｵﾛｼ"));
    enter(QStringLiteral("卸売業者さま向け特別区分"));  // 24 bytes: cut to 20
    // Lengths count two bytes for a full-width character: the twelve typed make 24, and the 20
    // allowed keep the first ten. The short name keeps five.
    EXPECT_EQ(f.ebox[2]->text(), "卸売業者さま向け特別");
    EXPECT_EQ(f.ebox[3]->text(), "卸売業者さ");  // the short name follows, cut to 10 bytes
    enter();
    EXPECT_EQ(QApplication::focusWidget(), f.lines.RecField);
    // The first Enter passed the short name and reached the confirmation box; this one, pressed
    // inside it, does the saving.
    enter();
    EXPECT_EQ(cell("SELECT Kana||'|'||Namae||'|'||Ryaku FROM Tbn WHERE Code=1"), "ｵﾛｼ|卸売業者さま向け特別|卸売業者さ");
    EXPECT_EQ(f.ebox[0]->text(), "");
    EXPECT_EQ(f.mode->text(), "参照");
    EXPECT_TRUE(dialogs.alerts.isEmpty());
}

// A reading typed in hiragana or full-width katakana is kept in half-width
// katakana, as every reading is and as the lookups' kana search looks for
// it, on the code tables, the couriers and the staff alike.
TEST_F(CodeMasterScreenTest, AReadingIsKeptInHalfWidthKatakanaOnEveryKind) {
    const struct {
        const char *table;
        // The opener returns a bare pointer that the loop hands to a unique_ptr, so one screen is
        // destroyed before the next is opened.
        std::function<QWidget *()> open;
    } kinds[] = {
        {"Tbn", [this] { return new ms_frm(opening(QStringLiteral("Tbn"))); }},
        {"Cku", [this] { return new ms_frm(opening(QStringLiteral("Cku"))); }},
        {"Tak", [this] { return new Tak_frm(opening()); }},
        {"Tan", [this] { return new Tan_frm(opening()); }},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.table);
        std::unique_ptr<QWidget> f(k.open());
        showActive(*f);
        enter();  // the next free code
        // The text mixes hiragana, a full-width space and full-width katakana with a small ョ, so
        // the expected value covers the conversion of all four.
        enter(QStringLiteral("おろし　ショウ"));
        type(QStringLiteral("卸"));
        press(Qt::Key_F10);
        EXPECT_EQ(cell(QStringLiteral("SELECT Kana FROM %1 WHERE Code=1").arg(QLatin1String(k.table))), "ｵﾛｼ ｼｮｳ");
    }
}

TEST_F(CodeMasterScreenTest, NextFreeCodeFollowsTheHighestAndEmptyTableOffersOne) {
    ms_frm f(opening(QStringLiteral("Cku")));
    showActive(f);
    enter();
    EXPECT_EQ(f.ebox[0]->text().trimmed(), "1");
    // The code offered above was not reserved, so code 1 can be inserted here. The gap at 3 and 4
    // is left alone: the next code is the highest, 5, plus one.
    exec("INSERT INTO Cku (Code, Namae) VALUES (1, 'A'), (2, 'B'), (5, 'C')");
    // F1 empties the screen; without it the code box would still hold 1 and Enter would not ask
    // for a new number.
    press(Qt::Key_F1);
    enter();
    EXPECT_EQ(f.ebox[0]->text().trimmed(), "6");
}

TEST_F(CodeMasterScreenTest, UnitsHaveNoReadingNorShortNameAndFourByteNames) {
    ms_frm f(opening(QStringLiteral("Tni")));
    showActive(f);
    EXPECT_FALSE(f.ebox[1]->isVisible());
    EXPECT_FALSE(f.ebox[3]->isVisible());
    EXPECT_FALSE(f.label1[2]->isVisible());
    EXPECT_EQ(f.label1[1]->text(), "単位コード");
    enter(QStringLiteral("3"));
    // The hidden reading box is skipped, so Enter on the code goes straight to the name.
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[2]);
    // Three full-width characters are six bytes; the limit of four keeps two of them.
    enter(QStringLiteral("ケース"));
    EXPECT_EQ(f.ebox[2]->text(), "ケー");
    EXPECT_EQ(QApplication::focusWidget(), f.lines.RecField);
    enter();
    EXPECT_EQ(cell("SELECT Namae FROM Tni WHERE Code=3"), "ケー");
}

TEST_F(CodeMasterScreenTest, CodeAbove32000IsReportedWhenTheBoxIsLeft) {
    ms_frm f(opening(QStringLiteral("Tn1")));
    showActive(f);
    enter(QStringLiteral("32001"));
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0], "コードに不適切な数値です。\n32000以下にしてください。");
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
    EXPECT_EQ(f.ebox[0]->text().trimmed(), "32001");
    // The limit is inclusive: 32000 passes and the focus moves on. The alert count staying at 1
    // shows that the second attempt raised nothing.
    f.ebox[0]->setText(QStringLiteral("32000"));
    enter();
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[1]);
    EXPECT_EQ(dialogs.alerts.size(), 1);
}

TEST_F(CodeMasterScreenTest, SaveOnAnEmptyScreenWritesNothing) {
    // Code 0 names no row anywhere: the binder asks for a code first.
    ms_frm f(opening(QStringLiteral("Chi")));
    showActive(f);
    press(Qt::Key_F10);
    EXPECT_EQ(rows("Chi"), 0);
    EXPECT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.ebox[0]);
}

TEST_F(CodeMasterScreenTest, CodeTakenMeanwhileByAnotherWorkstationIsSavedUnderTheNextAndTold) {
    exec("INSERT INTO Sbn (Code, Namae) VALUES (1, 'メーカー')");
    ms_frm f(opening(QStringLiteral("Sbn")));
    showActive(f);
    enter();
    EXPECT_EQ(f.ebox[0]->text().trimmed(), "2");
    // The second connection takes code 2 after the screen has offered it but before the save, so
    // the clash can be noticed no earlier than F10.
    other->execute("INSERT INTO Sbn (Code, Namae) VALUES (2, '問屋')");
    enter();
    enter(QStringLiteral("商社"));
    press(Qt::Key_F10);
    // The other workstation's row must survive untouched, and the new one moves on to 3.
    EXPECT_EQ(cell("SELECT Namae FROM Sbn WHERE Code=2"), "問屋");
    EXPECT_EQ(cell("SELECT Namae FROM Sbn WHERE Code=3"), "商社");
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts[0], "マスターは、No.3で登録しました。");
}

TEST_F(CodeMasterScreenTest, StoredRowIsShownCorrectedAndDeletedAfterConfirmation) {
    exec("INSERT INTO Tbn (Code, Kana, Namae, Ryaku) VALUES (4, 'ｺｳﾘ', '小売', '小売')");
    exec("INSERT INTO Tor (Code, TbnCode) VALUES (100, 4)");
    ms_frm f(opening(QStringLiteral("Tbn")));
    showActive(f);
    press(Qt::Key_F2);  // nothing on show: nothing asked, nothing deleted
    EXPECT_TRUE(dialogs.questions.isEmpty());
    enter(QStringLiteral("4"));
    EXPECT_EQ(f.ebox[2]->text(), "小売");
    EXPECT_EQ(f.mode->text(), "参照");
    // The first Enter loaded the row for reading; a second one switches the screen to correction.
    enter();
    EXPECT_EQ(f.mode->text(), "修正");
    enter();
    // Selecting the old name makes the typed text replace it rather than join it.
    f.ebox[2]->selectAll();
    type(QStringLiteral("小売店"));
    press(Qt::Key_F10);
    EXPECT_EQ(cell("SELECT Namae FROM Tbn WHERE Code=4"), "小売店");
    EXPECT_EQ(rows("Tbn"), 1);

    enter(QStringLiteral("4"));
    press(Qt::Key_F2);
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_EQ(dialogs.questions[0], "小売店を削除してよろしいですか？");
    // No answer was queued, and FakeDialogs then answers no, so the question is recorded but the
    // row stays.
    EXPECT_EQ(rows("Tbn"), 1);  // いいえ
    dialogs.choices.push_back(true);
    press(Qt::Key_F2);
    EXPECT_EQ(rows("Tbn"), 0);  // a class customers still use goes all the same
    EXPECT_EQ(f.ebox[0]->text(), "");
}

TEST_F(CodeMasterScreenTest, ListButtonDoesNothingAndF6OpensTheLookup) {
    exec("INSERT INTO Cku (Code, Kana, Namae) VALUES (1, 'ｷﾀ', '北'), (2, 'ﾐﾅﾐ', '南')");
    ms_frm f(opening(QStringLiteral("Cku")));
    showActive(f);
    f.Command[4]->click();
    EXPECT_EQ(f.ebox[0]->text(), "");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The answer has to be in place before F6, because the key press does not return until the
    // modal lookup closes. Down and Return take the second line, 南.
    ModalAnswer lookup([](QWidget *w) {
        auto *h = static_cast<Help_frm *>(w);
        QTest::keyClick(test::kanaBox(h), Qt::Key_Down);
        QTest::keyClick(test::kanaBox(h), Qt::Key_Return);
    });
    press(Qt::Key_F6);
    EXPECT_EQ(f.ebox[2]->text(), "南");
    EXPECT_EQ(f.mode->text(), "参照");
}

TEST_F(CodeMasterScreenTest, CourierAndStaffScreensKeepTheirOwnFields) {
    {
        Tak_frm f(opening());
        showActive(f);
        EXPECT_EQ(f.label1[0]->text(), "宅配マスター");
        EXPECT_EQ(f.ebox.size(), 9);
        enter();
        enter(QStringLiteral("ﾔﾏﾄ"));
        enter(QStringLiteral("大和運輸株式会社"));
        EXPECT_EQ(f.ebox[3]->text(), "大和運輸株");
        // The first empty entry accepts the short name derived from the name, and the last leaves
        // the second address line blank, which is stored as a single space.
        for (const char *t : {"", "03-1111-2222", "0120-00-0000", "100-0001", "東京都千代田区", ""}) enter(QString::fromUtf8(t));
        enter();
        EXPECT_EQ(cell("SELECT Namae||'|'||Tel||'|'||ToiTel||'|'||Yubin||'|'||Addr1||'|'||Addr2 FROM Tak WHERE Code=1"),
                  "大和運輸株式会社|03-1111-2222|0120-00-0000|100-0001|東京都千代田区| ");
        exec("INSERT INTO Dur (Dno, EigCode, TakCode) VALUES (1, 1, 1)");
        enter(QStringLiteral("1"));
        EXPECT_EQ(f.ebox[0]->text(), " 1");
        dialogs.choices.push_back(true);
        press(Qt::Key_F2);
        EXPECT_EQ(dialogs.questions.last(), "大和運輸株式会社を削除してよろしいですか？");
        EXPECT_EQ(rows("Tak"), 0);  // couriers on slips go all the same
    }
    {
        Tan_frm f(opening());
        showActive(f);
        EXPECT_EQ(f.label1[0]->text(), "担当者");
        enter();
        enter();
        enter(QStringLiteral("佐藤"));
        enter();
        enter();  // level left empty
        enter();
        // A level left empty is stored as 0, and on recall 0 is shown as an empty box.
        EXPECT_EQ(cell("SELECT TanLevel FROM Tan WHERE Code=1"), "0");
        enter(QStringLiteral("1"));
        EXPECT_EQ(f.ebox[4]->text().trimmed(), "");
        // The yes queued for the courier was used up there, so this question gets a no and the
        // staff row remains.
        press(Qt::Key_F2);
        EXPECT_EQ(dialogs.questions.last(), "佐藤を削除してもよろしいですか？");
        EXPECT_EQ(rows("Tan"), 1);
    }
}

}  // namespace

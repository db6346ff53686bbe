// The code-keyed master tables: small code tables, couriers and staff.
#include "masters/partners/CodeMasterKinds.h"
#include "PartnerFixture.h"

#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// Each test gets empty code tables in a fresh year. records() works on the session's own
// connection unless another is passed, which lets a test act as two workstations on the same
// tables.
class CodeMasterRecordsTest : public test::PartnerFixture {
protected:
    CodeMasterRecords records(const QString &kind, db::Database *db = nullptr) {
        // The kind is dereferenced unchecked, so only kind codes that codeMasterKind() knows may
        // be passed; it returns null for others.
        return CodeMasterRecords(db ? *db : session.db(), *codeMasterKind(kind));
    }
    QString text(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toString(); }
};

TEST_F(CodeMasterRecordsTest, EveryKindSavesAndReadsBackInItsOwnTable) {
    ASSERT_EQ(codeMasterKinds().size(), 9);
    for (const CodeMasterKind &kind : codeMasterKinds()) {
        SCOPED_TRACE(kind.kindCode.toStdString());
        auto r = records(kind.kindCode);
        Entries e{{"Code", "7"}, {"Namae", "ab"}, {"Kana", "k"}, {"Ryaku", "r"}};
        const SaveOutcome out = r.Register(true, e);
        EXPECT_EQ(out.code, 7);
        EXPECT_FALSE(out.renumbered);
        // The kind code is also the name of the table.
        EXPECT_EQ(text(QStringLiteral("SELECT Namae FROM %1 WHERE Code=7").arg(kind.kindCode)), "ab");
        EXPECT_EQ(r.NextCode(), 8);
    }
}

TEST_F(CodeMasterRecordsTest, NextCodeIsHighestPlusOneAndReusesNoGap) {
    auto r = records("Cku");
    EXPECT_EQ(r.NextCode(), 1);
    for (int code : {1, 2, 5}) r.Register(true, {{"Code", QString::number(code)}});
    // The gap at 3 and 4 is left alone while 5 is the highest code; once 5 is deleted, counting
    // starts again from 2.
    EXPECT_EQ(r.NextCode(), 6);
    r.deleteRec(5);
    EXPECT_EQ(r.NextCode(), 3);  // the highest stored is 2 now
}

TEST_F(CodeMasterRecordsTest, EmptyTextsAreStoredAsOneBlankAndCodeZeroIsAllowed) {
    // No entries at all: the missing code counts as 0 and is saved as such.
    records("Tbn").Register(true, {});
    // In standard SQL, joining with a NULL gives NULL, so this also shows that none of the three
    // columns was stored as one.
    EXPECT_EQ(text("SELECT Kana || '|' || Namae || '|' || Ryaku FROM Tbn WHERE Code=0"), " | | ");
}

TEST_F(CodeMasterRecordsTest, TextsAreCutToTheirByteLimits) {
    // Limits count two bytes for a kanji: 単位名 would need 6, and 単位 with 4 is what fits.
    records("Tni").Register(true, {{"Code", "1"}, {"Namae", "単位名"}});
    EXPECT_EQ(text("SELECT Namae FROM Tni WHERE Code=1"), "単位");
    records("Tak").Register(true, {{"Code", "1"}, {"Ryaku", "ヤマトウンユカブシキ"}, {"Tel", "0120-11-2233-4"}});
    EXPECT_EQ(text("SELECT Ryaku FROM Tak WHERE Code=1"), "ヤマトウン");  // 10 bytes
    // Of the 14 characters typed, the first 12 are kept.
    EXPECT_EQ(text("SELECT Tel FROM Tak WHERE Code=1"), "0120-11-2233");
}

TEST_F(CodeMasterRecordsTest, NewCodeTakenMeanwhileByAnotherWorkstationIsRenumbered) {
    auto mine = records("Tbn");
    auto theirs = records("Tbn", other.get());
    mine.Register(true, {{"Code", "1"}, {"Namae", "卸"}});
    // Both screens offered code 2; the other workstation saves first.
    theirs.Register(true, {{"Code", "2"}, {"Namae", "小売"}});
    // Code 2 is taken by now, so the new row gets the highest code plus one, 3, and the other
    // workstation's row stays untouched.
    const SaveOutcome out = mine.Register(true, {{"Code", "2"}, {"Namae", "官公庁"}});
    EXPECT_TRUE(out.renumbered);
    EXPECT_EQ(out.code, 3);
    EXPECT_EQ(mine.renumberedMessage(out.code), "マスターは、No.3で登録しました。");
    EXPECT_EQ(text("SELECT Namae FROM Tbn WHERE Code=2"), "小売");
    EXPECT_EQ(text("SELECT Namae FROM Tbn WHERE Code=3"), "官公庁");
}

TEST_F(CodeMasterRecordsTest, RenumberMessagesNameTheTable) {
    // The text depends only on the kind and the number, so nothing needs to be saved first.
    // Couriers and staff have wording of their own; Chi uses the general one.
    EXPECT_EQ(records("Tak").renumberedMessage(4), "宅配マスターは、No.4で登録しました。");
    EXPECT_EQ(records("Tan").renumberedMessage(12), "担当者は、No.12で登録しました。");
    EXPECT_EQ(records("Chi").renumberedMessage(9), "マスターは、No.9で登録しました。");
}

TEST_F(CodeMasterRecordsTest, EditUpdatesTheRowAndAddsItAgainWhenDeletedMeanwhile) {
    auto mine = records("Tan");
    mine.Register(true, {{"Code", "3"}, {"Namae", "佐藤"}, {"TanLevel", "5"}});
    // False marks an edit: the row keeps its code and is overwritten, never renumbered. The
    // emptied level is stored as 0.
    const SaveOutcome edited = mine.Register(false, {{"Code", "3"}, {"Namae", "鈴木"}, {"TanLevel", ""}});
    EXPECT_EQ(edited.code, 3);
    EXPECT_FALSE(edited.renumbered);
    EXPECT_EQ(text("SELECT Namae || ':' || TanLevel FROM Tan WHERE Code=3"), "鈴木:0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Tan").toInt(), 1);

    records("Tan", other.get()).deleteRec(3);
    // The row to edit is gone, so the save adds it under the same code instead of losing what was
    // typed.
    mine.Register(false, {{"Code", "3"}, {"Namae", "高橋"}});
    EXPECT_EQ(text("SELECT Namae FROM Tan WHERE Code=3"), "高橋");
}

TEST_F(CodeMasterRecordsTest, CodeBeyondSixteenBitsIsRefusedAndNothingWritten) {
    auto r = records("Tn1");
    try {
        r.Register(true, {{"Code", "40000"}, {"Namae", "棚"}});
        FAIL() << "saved a code beyond 32767";
    } catch (const EntryError &e) {
        // The error carries the field it belongs to, and its message names the highest code
        // allowed.
        EXPECT_EQ(e.field(), "Code");
        EXPECT_TRUE(e.message().contains("32767"));
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Tn1").toInt(), 0);
    // The limit itself, the largest signed 16-bit number, is still accepted.
    EXPECT_EQ(r.Register(true, {{"Code", "32767"}}).code, 32767);
}

TEST_F(CodeMasterRecordsTest, ClassInUseIsDeletedAllTheSame) {
    auto r = records("Tbn");
    r.Register(true, {{"Code", "1"}, {"Namae", "卸"}});
    r.Register(true, {{"Code", "2"}, {"Namae", "小売"}});
    exec("INSERT INTO Tor (Code, TbnCode) VALUES (10, 1)");
    // A customer still refers to class 1, and the deletion neither asks nor fails. The result
    // tells whether a row was there, hence false the second time.
    EXPECT_TRUE(r.deleteRec(1));
    EXPECT_FALSE(r.deleteRec(1));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Tbn").toInt(), 1);
}

TEST_F(CodeMasterRecordsTest, KindsAreFoundByKindCodeWithTheirScreens) {
    struct Case { const char *kind, *form, *title; int visibleItems; };
    // "sbn" in small letters is found as well, so the search ignores case.
    for (const Case &c : {Case{"Tni", "ms_frm", "単位マスター登録", 2}, Case{"sbn", "ms_frm", "仕入先分類マスター登録", 4},
                          Case{"Tak", "Tak_frm", "宅配マスター", 9}, Case{"Tan", "Tan_frm", "担当者", 5}}) {
        const CodeMasterKind *k = codeMasterKind(c.kind);
        ASSERT_NE(k, nullptr) << c.kind;
        EXPECT_EQ(k->formName, c.form);
        EXPECT_EQ(k->title, c.title);
        EXPECT_EQ(k->fields().size(), c.visibleItems);
    }
    // Tor is a table of the database but no code master, so the search gives null.
    EXPECT_EQ(codeMasterKind("Tor"), nullptr);
}

}  // namespace

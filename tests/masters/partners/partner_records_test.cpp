// Customers and suppliers: saving, renumbering, closing days, required
// entries, deletion guards and the class test.
#include "masters/partners/PartnerRecords.h"
#include "PartnerFixture.h"


#include <gtest/gtest.h>

using namespace zv;

namespace {

// Works PartnerRecords directly against the database, with Entries maps standing for a filled
// screen and plain SQL reading the rows back. The same class serves customers in Tor and suppliers
// in Sir, chosen by the kind passed in. A bad entry comes back from CheckEntry as a value but
// leaves Register as an EntryError, while deleteRec reports a refusal in its result. The second
// connection, other, plays another workstation.
class PartnerRecordsTest : public test::PartnerFixture {
protected:
    // Each call builds a new object, so only the database carries anything from one call to the
    // next. The company's closing day is read at that moment, so a test that changes it must do so
    // before calling this.
    PartnerRecords customers(db::Database &db) const { return PartnerRecords(db, "Tor", session.gCompanySime); }
    PartnerRecords suppliers(db::Database &db) const { return PartnerRecords(db, "Sir", session.gCompanySime); }
    PartnerRecords customers() { return customers(session.db()); }
    PartnerRecords suppliers() { return suppliers(session.db()); }
    // What a filled screen hands over.
    static Entries customer(const QString &code, const QString &sime = QStringLiteral("20")) {
        // Class and closing day are what the check asks of a customer; tests take one away or
        // spoil it to provoke a refusal.
        return {{"Code", code}, {"TbnCode", 1}, {"Namae", "山田商店"}, {"Sime", sime}};
    }
    // No closing day is given, since a supplier without a day of its own passes the check.
    static Entries supplier(const QString &code) { return {{"Code", code}, {"SbnCode", 2}, {"Namae", "大阪物産"}}; }
    // A missing row gives an invalid QVariant, which tells "no such partner" from a stored zero or
    // blank.
    QVariant field(const char *table, qint64 code, const char *name) {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Code=?").arg(QLatin1String(name), QLatin1String(table)),
                      {code});
    }
};

// Entries arrive as text and are stored by column type: " 3" becomes 3, "1,234,567" loses its
// separators and becomes 1234567, and an empty telephone number becomes one blank. KTuki is not
// handed over at all and is stored as 0.
TEST_F(PartnerRecordsTest, CustomerIsStoredWithEveryFieldInItsType) {
    Entries e = customer("1234567");
    e.insert("Kana", "ﾔﾏﾀﾞ");
    e.insert("RCode", " 3");
    e.insert("UMax", "1,234,567");
    e.insert("seikyu", "123456");
    e.insert("BankCode", "2");
    e.insert("Zeituuchi", 2);
    e.insert("Tel", "");
    const SaveOutcome out = customers().Register(true, e);
    EXPECT_EQ(out.code, 1234567);
    EXPECT_FALSE(out.renumbered);
    EXPECT_EQ(field("Tor", 1234567, "Kana").toString(), "ﾔﾏﾀﾞ");
    EXPECT_EQ(field("Tor", 1234567, "RCode").toInt(), 3);
    EXPECT_EQ(field("Tor", 1234567, "UMax").toLongLong(), 1234567);
    EXPECT_EQ(field("Tor", 1234567, "seikyu").toInt(), 123456);
    EXPECT_EQ(field("Tor", 1234567, "BankCode").toInt(), 2);
    EXPECT_EQ(field("Tor", 1234567, "Zeituuchi").toInt(), 2);
    EXPECT_EQ(field("Tor", 1234567, "Sime").toInt(), 20);
    EXPECT_EQ(field("Tor", 1234567, "Tel").toString(), " ");
    EXPECT_EQ(field("Tor", 1234567, "KTuki").toInt(), 0);  // no choice
    // These counts are fixed on purpose: a field added to or dropped from either list has to be
    // changed here as well.
    EXPECT_EQ(PartnerRecords::customerFields().size(), 27);
    EXPECT_EQ(PartnerRecords::supplierFields().size(), 32);
}

// The one-time partner has code -1. Counting on from it would offer 0, so the next code must still
// be 1 after it is stored.
TEST_F(PartnerRecordsTest, NextCodeStartsAtOneAndSkipsTheOneTimePartner) {
    EXPECT_EQ(customers().NextCode(), 1);
    customers().Register(true, customer("-1"));
    EXPECT_EQ(field("Tor", -1, "Namae").toString(), "山田商店");
    EXPECT_EQ(customers().NextCode(), 1);
    customers().Register(true, customer("41"));
    // The next code follows the highest one, 41, although 2 to 40 are free.
    EXPECT_EQ(customers().NextCode(), 42);
}

TEST_F(PartnerRecordsTest, SupplierCodeTakenMeanwhileByAnotherConnectionIsRenumbered) {
    suppliers().Register(true, supplier("7"));
    // Both workstations were offered 8; the other one saves first.
    suppliers(*other).Register(true, supplier("8"));
    Entries mine = supplier("8");
    // A different name makes it possible to see which of the two records ended up under 8 and
    // which under 9.
    mine.insert("Namae", "京都商会");
    const SaveOutcome out = suppliers().Register(true, mine);
    EXPECT_TRUE(out.renumbered);
    EXPECT_EQ(out.code, 9);
    EXPECT_EQ(PartnerRecords::renumberedMessage(out.code), "マスターは、No.9で登録しました。");
    EXPECT_EQ(field("Sir", 8, "Namae").toString(), "大阪物産");
    EXPECT_EQ(field("Sir", 9, "Namae").toString(), "京都商会");
}

// An empty code must not be stored as 0. The record takes 5 + 1 = 6, and the outcome counts as
// renumbered because the code differs from what was handed over.
TEST_F(PartnerRecordsTest, NewPartnerWithoutCodeTakesTheNextFreeCode) {
    customers().Register(true, customer("5"));
    const SaveOutcome out = customers().Register(true, customer(""));
    EXPECT_EQ(out.code, 6);
    EXPECT_TRUE(out.renumbered);
    EXPECT_FALSE(field("Tor", 0, "Code").isValid());
}

// A stored 0 means that no day is set yet, so the typed 25 is taken; 20 and 99 count as set and
// stay, whatever is typed.
TEST_F(PartnerRecordsTest, CustomerClosingDayOnceSetIsKept) {
    struct Case { int stored; const char *typed; int kept; };
    // A fixed day is not taken from the box, whatever day it holds.
    for (const Case &c : {Case{20, "25", 20}, Case{0, "25", 25}, Case{99, "20", 99}}) {
        SCOPED_TRACE(c.stored);
        exec("DELETE FROM Tor");
        exec("INSERT INTO Tor (Code, TbnCode, Sime) VALUES (3, 1, ?)", {c.stored});
        // Gives back the stored day unchanged, 0 included, so the caller can tell a fixed day from
        // an open one.
        EXPECT_EQ(customers().fixedSime(3), c.stored);
        customers().Register(false, customer("3", c.typed));
        EXPECT_EQ(field("Tor", 3, "Sime").toInt(), c.kept);
    }
}

TEST_F(PartnerRecordsTest, ClosingDayThatIsNoNumberIsRefusedAndNothingWritten) {
    try {
        customers().Register(true, customer("4", "20日"));
        // Without this line a save that went through would pass the test unnoticed, since the
        // checks sit in the catch block.
        FAIL() << "saved a closing day with a word in it";
    } catch (const EntryError &e) {
        EXPECT_EQ(e.field(), "Sime");
        EXPECT_EQ(e.message(), "「請求締日」には数値を入力してください。");
    }
    // Whether or not the day is taken from the box: a fixed day, or a
    // supplier who keeps the company's.
    exec("INSERT INTO Tor (Code, TbnCode, Sime) VALUES (3, 1, 99)");
    // The stored 99 would be kept in any case, yet the typed text is still refused.
    EXPECT_THROW(customers().Register(false, customer("3", "20日")), EntryError);
    Entries ownDay = supplier("5");
    // With flag 1 the company's day is stored, so this day would never be used; it still has to be
    // a number.
    ownDay.insert("SimeFlag", 1);
    ownDay.insert("Sime", "xx日");
    EXPECT_THROW(suppliers().Register(true, ownDay), EntryError);
    EXPECT_EQ(field("Tor", 3, "Sime").toInt(), 99);
    // Removes the row put in by hand, so that the count at the end sees only what the refused
    // saves might have left.
    exec("DELETE FROM Tor");
    Entries payee = supplier("4");
    // A refusal over a field other than the closing day must leave no row behind either.
    payee.insert("Shiharai", "40000");
    EXPECT_THROW(suppliers().Register(true, payee), EntryError);
    EXPECT_EQ(scalar("SELECT (SELECT COUNT(*) FROM Tor) + (SELECT COUNT(*) FROM Sir)").toInt(), 0);
}

// A closing day that is to be stored is a day of the month or 99; a
// customer's day stored before, even one out of that range, is kept.
TEST_F(PartnerRecordsTest, ClosingDayToBeStoredIsADayOfTheMonthOr99) {
    const QString refusal = QStringLiteral("請求締日は 1 から 31 までの日（月末は 99）を入力してください。");
    // The refused days lie just outside the range: -1, 32, 98 and 100. Full-width １５ is read as
    // 15. A typed 45 passes twice, because it is not what gets stored: the customer keeps the 45
    // already there, and the supplier with flag 1 takes the company's day. With flag 2 the same 45
    // would be stored, so it is refused.
    const struct {
        const char *kind;
        const char *typed;
        int simeFlag;
        int stored;   // a customer's day stored before; 0 none
        bool refused;
    } cases[] = {
        {"Tor", "1", 0, 0, false},   {"Tor", "31", 0, 0, false}, {"Tor", "99", 0, 0, false},
        {"Tor", "32", 0, 0, true},   {"Tor", "98", 0, 0, true},  {"Tor", "100", 0, 0, true},
        {"Tor", "-1", 0, 0, true},   {"Tor", "１５", 0, 0, false}, {"Tor", "45", 0, 45, false},
        {"Sir", "45", 2, 0, true},   {"Sir", "99", 2, 0, false}, {"Sir", "45", 1, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.typed);
        exec("DELETE FROM Tor");
        // Where stored is 0 no row is put in, so the check meets a customer it does not know yet.
        if (c.stored) exec("INSERT INTO Tor (Code, TbnCode, Sime) VALUES (3, 1, ?)", {c.stored});
        const bool customer = QLatin1String(c.kind) == QLatin1String("Tor");
        // The local flag customer hides the fixture's function of the same name, hence the
        // qualified call.
        Entries e = customer ? PartnerRecordsTest::customer("3", QString::fromUtf8(c.typed)) : supplier("3");
        if (!customer) {
            e.insert("SimeFlag", c.simeFlag);
            e.insert("Sime", QString::fromUtf8(c.typed));
        }
        PartnerRecords r(session.db(), c.kind, session.gCompanySime);
        // Only the check runs, so nothing is written and the cases leave no trace for one another.
        const auto problem = r.CheckEntry(e);
        EXPECT_EQ(problem.has_value(), c.refused);
        if (problem) {
            EXPECT_EQ(problem->field(), "Sime");
            EXPECT_EQ(problem->message(), refusal);
        }
    }
}

TEST_F(PartnerRecordsTest, SupplierStoresItsOwnClosingDayOnlyWhenItApplies) {
    // Has to be set before the first call of suppliers(), which hands the value on.
    session.gCompanySime = 31;
    struct Case { int simeFlag; const char *typed; int stored; };
    // Only flag 2 stores the typed day; flags 1 and 0 both store the company's 31. Full-width
    // digits are stored as the number 15.
    for (const Case &c : {Case{1, "15", 31}, Case{2, "15", 15}, Case{0, "15", 31}, Case{2, "１５", 15}}) {
        SCOPED_TRACE(c.simeFlag);
        Entries e = supplier("1");
        e.insert("SimeFlag", c.simeFlag);
        e.insert("Sime", c.typed);
        // Supplier 1 is new in the first round and already there in the others, so the loop covers
        // both insert and update.
        suppliers().Register(!suppliers().exists(1), e);
        EXPECT_EQ(field("Sir", 1, "Sime").toInt(), c.stored);
        EXPECT_EQ(field("Sir", 1, "SimeFlag").toInt(), c.simeFlag);
    }
    // A supplier's own day may change at any time.
    Entries e = supplier("1");
    // The stored day is 15 by now and 25 replaces it, where a customer's day would have been kept.
    e.insert("SimeFlag", 2);
    e.insert("Sime", "25");
    suppliers().Register(false, e);
    EXPECT_EQ(field("Sir", 1, "Sime").toInt(), 25);
}

// The second case lacks both a usable day and a class and must report the day, which fixes the
// order of the tests. A typed " 0" counts as no day. A supplier is asked only for its class.
TEST_F(PartnerRecordsTest, RequiredEntriesAreTestedInOrderOnEverySave) {
    struct Case { const char *kind; Entries entries; const char *field; const char *message; };
    const Case cases[] = {
        {"Tor", {{"Code", "1"}, {"TbnCode", 1}}, "Sime", "締日が記入されてません。"},
        {"Tor", {{"Code", "1"}, {"Sime", " 0"}}, "Sime", "締日が記入されてません。"},
        {"Tor", {{"Code", "1"}, {"Sime", "20"}}, "TbnCode", "分類コードが設定されていません。"},
        {"Sir", {{"Code", "1"}}, "SbnCode", "分類コードが設定されていません。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        PartnerRecords r(session.db(), c.kind, session.gCompanySime);
        const auto problem = r.CheckEntry(c.entries);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->field(), c.field);
        EXPECT_EQ(problem->message(), c.message);
        // Saving has to run the same check, so a caller that skips CheckEntry cannot store an
        // incomplete partner.
        EXPECT_THROW(r.Register(true, c.entries), EntryError);
    }
    EXPECT_FALSE(customers().CheckEntry(customer("1")).has_value());
    EXPECT_FALSE(suppliers().CheckEntry(supplier("1")).has_value());
    // Both tables are counted at once: none of the refused saves left a row.
    EXPECT_EQ(scalar("SELECT (SELECT COUNT(*) FROM Tor) + (SELECT COUNT(*) FROM Sir)").toInt(), 0);
}

TEST_F(PartnerRecordsTest, PartnerNamedOnASlipOrWithDestinationsIsNotDeleted) {
    const QString slipMessage[] = {"この得意先が伝票に存在するので、削除は出来ません。",
                                   "この仕入先が伝票に存在するので、削除は出来ません。"};
    // One case for each slip table that can name the partner; customers and suppliers have
    // different ones.
    struct Case { const char *kind; const char *table; };
    for (const Case &c : {Case{"Tor", "Dur"}, Case{"Tor", "Dcr"}, Case{"Tor", "Mit"}, Case{"Tor", "Dny"},
                          Case{"Sir", "Dsr"}, Case{"Sir", "Dhr"}, Case{"Sir", "Dsh"}}) {
        SCOPED_TRACE(c.table);
        const bool isCustomer = QLatin1String(c.kind) == QLatin1String("Tor");
        PartnerRecords r(session.db(), c.kind, session.gCompanySime);
        r.Register(true, isCustomer ? customer("30") : supplier("30"));
        r.Register(true, isCustomer ? customer("31") : supplier("31"));
        // Only partner 30 is on the slip. Partner 31 shows that the guard looks for this partner
        // and not for any slip at all.
        slip(c.table, isCustomer ? "TorCode" : "SirCode", 30);
        const DeleteOutcome refused = r.deleteRec(30);
        EXPECT_FALSE(refused.deleted);
        EXPECT_EQ(refused.refusal, slipMessage[isCustomer ? 0 : 1]);
        EXPECT_TRUE(r.exists(30));
        const DeleteOutcome done = r.deleteRec(31);
        EXPECT_TRUE(done.deleted);
        EXPECT_TRUE(done.refusal.isEmpty());
        EXPECT_FALSE(r.exists(31));
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
        // With the slip gone the refusal must go too. It also clears code 30, so the next case can
        // register it again without being renumbered.
        EXPECT_TRUE(r.deleteRec(30).deleted);
    }

    customers().Register(true, customer("40"));
    // A destination holds the customer back by itself, without any slip, and with its own message.
    exec("INSERT INTO Nou (TorCode, Code, Namae) VALUES (40, 1, '本店')");
    const DeleteOutcome refused = customers().deleteRec(40);
    EXPECT_FALSE(refused.deleted);
    EXPECT_EQ(refused.refusal, "この得意先に納入先が登録されているので、削除は出来ません。");
    EXPECT_TRUE(customers().exists(40));
}

// A partner without a slip this year may still owe or be owed a balance
// brought in from the year before: deleting it would drop that balance
// from the balance lists and ledgers, which find partners in the master.
class PartnerRecordsOnBothEngines : public test::OnBothEngines<PartnerRecordsTest> {};

// The sign of a balance does not matter: 5000, -1 and -50 all hold the partner back, while a month
// row with 0 does not. The balance of a delivery place, NouCode 2, counts for its customer as
// well.
TEST_P(PartnerRecordsOnBothEngines, PartnerWithABalanceBroughtInIsNotDeleted) {
    const struct {
        const char *what, *kind, *insert;  // one parameter: the partner's code
        bool refused;
    } cases[] = {
        {"customer's balance brought into a month", "Tor",
         "INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) VALUES (?, 0, 1, 202404, 5000)", true},
        {"balance of a delivery place billed separately", "Tor",
         "INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) VALUES (?, 2, 1, 202405, -1)", true},
        {"customer's year-end balance", "Tor", "INSERT INTO Tto (TorCode, NouCode, EigCode, Zan) VALUES (?, 0, 2, 1200)", true},
        {"customer's months without any balance", "Tor",
         "INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) VALUES (?, 0, 1, 202404, 0)", false},
        {"supplier's balance brought into a month", "Sir",
         "INSERT INTO TsiD (SirCode, EigCode, Getudo, Zenkaigaku) VALUES (?, 1, 202404, 300)", true},
        {"supplier's year-end balance", "Sir", "INSERT INTO Tsi (SirCode, EigCode, Zan) VALUES (?, 1, -50)", true},
        {"supplier's months without any balance", "Sir",
         "INSERT INTO TsiD (SirCode, EigCode, Getudo, Zenkaigaku) VALUES (?, 1, 202404, 0)", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const bool isCustomer = QLatin1String(c.kind) == QLatin1String("Tor");
        PartnerRecords r(session.db(), c.kind, session.gCompanySime);
        r.Register(true, isCustomer ? customer("50") : supplier("50"));
        r.Register(true, isCustomer ? customer("51") : supplier("51"));
        // The inserts have one placeholder, filled with the partner under test; 51 gets no
        // balance.
        exec(QLatin1String(c.insert), {50});
        const DeleteOutcome out = r.deleteRec(50);
        EXPECT_EQ(out.deleted, !c.refused);
        EXPECT_EQ(out.refusal, !c.refused ? QString()
                                          : isCustomer ? QStringLiteral("この得意先には残高があるので、削除は出来ません。")
                                                       : QStringLiteral("この仕入先には残高があるので、削除は出来ません。"));
        EXPECT_EQ(r.exists(50), c.refused);
        EXPECT_TRUE(r.deleteRec(51).deleted) << "another partner's balance holds nothing back";
        for (const char *table : {"Tto", "TtoD", "Tsi", "TsiD"}) exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Now that the balances are gone, a partner that was held back can be deleted. If 50
        // stayed, the next case would have its new 50 renumbered and would test the wrong partner.
        r.deleteRec(50);
    }
}

// A parameterized test runs only once it is instantiated; this does it for both engines.
ZV_ON_BOTH_ENGINES(PartnerRecordsOnBothEngines);

TEST_F(PartnerRecordsTest, DeleteQuestionNamesTheKind) {
    EXPECT_EQ(customers().deleteQuestion(), "この得意先を削除しますか？");
    EXPECT_EQ(suppliers().deleteQuestion(), "この仕入先を削除しますか？");
}

// Each kind looks in its own class table: the row added to Tbn opens the way for customers and
// changes nothing for suppliers.
TEST_F(PartnerRecordsTest, ScreenOpensOnlyWhileAClassExists) {
    EXPECT_FALSE(customers().classesExist());
    EXPECT_FALSE(suppliers().classesExist());
    EXPECT_EQ(customers().missingClassMessage(), "得意先分類が登録されていません。");
    EXPECT_EQ(suppliers().missingClassMessage(), "仕入先分類が登録されていません。");
    exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '卸')");
    EXPECT_TRUE(customers().classesExist());
    EXPECT_FALSE(suppliers().classesExist());
}

TEST_F(PartnerRecordsTest, NameLabelsShowTheAccountAndTheShortNames) {
    // The fixture's company row would compete with the one below, so it goes first.
    exec("DELETE FROM Com");
    exec("INSERT INTO Com (koza1, koza2, koza3, koza4) VALUES ('1111111', '2222222', NULL, '4444444')");
    exec("INSERT INTO Tor (Code, Ryaku) VALUES (123456, 'ﾔﾏﾀﾞ')");
    exec("INSERT INTO Sir (Code, Ryaku) VALUES (32000, '大阪')");
    // One object of the customer kind answers for accounts, customers and suppliers alike, so
    // these lookups do not depend on the kind.
    const PartnerRecords r = customers();
    struct Case { qint64 bank; const char *text; };
    // Banks 1 to 4 pick koza1 to koza4. The NULL in koza3 reads as empty text, and so do 0 and 5,
    // which lie outside the four.
    for (const Case &c : {Case{1, "1111111"}, Case{2, "2222222"}, Case{3, ""}, Case{4, "4444444"}, Case{0, ""},
                          Case{5, ""}}) {
        EXPECT_EQ(r.CompanyAccountText(c.bank), c.text) << c.bank;
    }
    EXPECT_EQ(r.TorRyaku(123456), "ﾔﾏﾀﾞ");
    // 32000 exists only in Sir, so an empty answer here shows that the two tables are not mixed
    // up.
    EXPECT_EQ(r.TorRyaku(32000), "");
    EXPECT_EQ(r.SirRyaku(32000), "大阪");
    EXPECT_EQ(r.SirRyaku(123456), "");
}

}  // namespace

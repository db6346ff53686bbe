// Makers, department groups and departments, and the three classes: next
// free codes within the parents, saves that never overwrite another
// workstation's new row, and the delete refused while a product uses a row.

#include "MastersFixture.h"
#include "masters/products/MasterTable.h"
#include "platform/db/Recordset.h"

using namespace zv;
using namespace zv::products;

namespace {

class MasterTableTest : public test::MastersFixture {
protected:
    // Each call builds a new table object, so what one call saved reaches the next only through
    // the database. `parents` runs from the outermost code inwards: {1, 2} for a Sho row means Dai
    // 1, Chu 2.
    MasterTable table(const QString &kind, const QVector<long> &parents = {}) {
        MasterTable t(db(), masterKind(kind));
        t.setParents(parents);
        return t;
    }
    // Gives the name alone; the fields left out take their stored defaults.
    MasterValues named(const QString &name) { return {{QStringLiteral("Namae"), name}}; }
};

// One kind of master row with two products: one that must block its delete and one that must not.
struct GuardCase {
    const char *kind;
    // Empty for the kinds that have no parent.
    QVector<long> parents;
    long code;
    test::ProductCodes user;   // a product carrying exactly the row's codes
    test::ProductCodes other;  // a product of a neighbouring row only
};

class DeletionGuardTest : public MasterTableTest, public ::testing::WithParamInterface<GuardCase> {};

// The row is removed twice, first with the product that uses it and then with only the neighbour's
// product stored. The second half shows that the guard compares the parents' codes too, not just
// the row's own.
TEST_P(DeletionGuardTest, RowInUseStaysAndNeighboursProductDoesNotBlock) {
    const GuardCase &c = GetParam();
    MasterTable t = table(QString::fromLatin1(c.kind), c.parents);
    // Demands `Saved` itself: a renumbered row would have another code, and the checks below would
    // look at the wrong one.
    ASSERT_EQ(t.save(c.code, true, named(QStringLiteral("行"))).result, MasterSave::Result::Saved);

    storeProduct("0000000000001", "使う商品", c.user);
    EXPECT_TRUE(t.inUse(c.code));
    // `remove` makes the check on its own, so a caller that skips `inUse` still cannot delete the
    // row.
    EXPECT_EQ(t.remove(c.code), MasterDelete::InUse);
    EXPECT_TRUE(t.find(c.code).has_value());

    // Without this the first product would go on blocking the row and hide what the neighbour's
    // does.
    exec("DELETE FROM Hin");
    storeProduct("0000000000002", "隣の商品", c.other);
    EXPECT_FALSE(t.inUse(c.code));
    EXPECT_EQ(t.remove(c.code), MasterDelete::Deleted);
    EXPECT_FALSE(t.find(c.code).has_value());
}

// Each `other` product shares some number with the row but not its full key. For Bgr 3 it is
// department 3 of group 4: the same number in the wrong column. For Sho 1-2-3 it is 1-3-3, which
// differs in the middle code alone. The kind becomes the test's name, so it must stay unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DeletionGuardTest,
    ::testing::Values(GuardCase{"Mak", {}, 5, {.mak = 5}, {.mak = 6}},
                      GuardCase{"Bgr", {}, 3, {.bgr = 3, .bum = 1}, {.bgr = 4, .bum = 3}},
                      // Department 2 of group 3 is not department 2 of group 4.
                      GuardCase{"Bum", {3}, 2, {.bgr = 3, .bum = 2}, {.bgr = 4, .bum = 2}},
                      GuardCase{"Dai", {}, 1, {.dai = 1, .chu = 2}, {.dai = 2, .chu = 1}},
                      GuardCase{"Chu", {1}, 2, {.dai = 1, .chu = 2}, {.dai = 2, .chu = 2}},
                      GuardCase{"Sho", {1, 2}, 3, {.dai = 1, .chu = 2, .sho = 3}, {.dai = 1, .chu = 3, .sho = 3}}),
    [](const auto &info) { return std::string(info.param.kind); });

// Only products hold a row back. Departments neither block their group's delete nor go with it, so
// rows without a parent can exist.
TEST_F(MasterTableTest, DeletingAGroupLeavesItsDepartments) {
    table("Bgr").save(3, true, named("グループ"));
    table("Bum", {3}).save(1, true, named("部門"));
    EXPECT_EQ(table("Bgr").remove(3), MasterDelete::Deleted);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bum WHERE BgrCode=3"), 1);
}

// Code 1 exists, but under group 3. A delete that ignored the parent would take it.
TEST_F(MasterTableTest, DeletingAnUnstoredCodeDeletesNothing) {
    table("Bum", {3}).save(1, true, named("部門"));
    EXPECT_EQ(table("Bum", {4}).remove(1), MasterDelete::NotStored);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Bum"), 1);
}

// The next code is the highest one under the same parents plus one: 1 and 7 give 8, without
// filling the gap, and the 20 of group 4 does not count for group 3. With no rows yet it is 1.
TEST_F(MasterTableTest, NextCodeCountsWithinTheParents) {
    EXPECT_EQ(table("Bum", {3}).nextCode(), 1);
    table("Bum", {3}).save(1, true, named("a"));
    table("Bum", {3}).save(7, true, named("b"));
    table("Bum", {4}).save(20, true, named("c"));
    EXPECT_EQ(table("Bum", {3}).nextCode(), 8);
    EXPECT_EQ(table("Bum", {4}).nextCode(), 21);
    EXPECT_EQ(table("Sho", {1, 2}).nextCode(), 1);
}

// Covers both the fields handed over and those left out, such as Ryaku, Kake5 and ZeiFlag, which
// are stored as a space or zero.
TEST_F(MasterTableTest, SaveWritesEveryFieldInItsStoredForm) {
    MasterValues v{{"Namae", QStringLiteral("あいうえおかきくけこさしすせそ")},  // 30 bytes: cut to 20
                   {"Kana", QString()},
                   {"Kake1", QVariant::fromValue(Currency(85))},
                   {"Kake2", QVariant::fromValue(Currency::fromRaw(125000))},
                   {"Flag", 3},
                   {"Tn1Code", 0}};
    ASSERT_EQ(table("Bgr").save(9, true, v).result, MasterSave::Result::Saved);
    auto rs = db().openRecordset("SELECT * FROM Bgr WHERE Code=9");
    // Ten full-width characters at two bytes each make the 20 bytes that fit; the cut falls
    // between characters.
    EXPECT_EQ(rs.text("Namae"), QStringLiteral("あいうえおかきくけこ"));
    // A null string is stored as one space, the same as a field not given.
    EXPECT_EQ(rs.text("Kana"), QStringLiteral(" "));
    EXPECT_EQ(rs.text("Ryaku"), QStringLiteral(" "));
    EXPECT_EQ(rs.currency("Kake1"), Currency(85));
    // 125000 ten-thousandths, that is 12.5: the fraction survives the round trip.
    EXPECT_EQ(rs.currency("Kake2"), Currency::fromRaw(125000));
    EXPECT_EQ(rs.currency("Kake5"), Currency(0));
    EXPECT_EQ(rs.integer("Flag"), 3);
    EXPECT_EQ(rs.integer("ZeiFlag"), 0);

    const auto found = table("Bgr").find(9);
    ASSERT_TRUE(found.has_value());
    // `find` has to hand the rate back as a Currency, the type it was saved from, for the screens
    // to reuse it.
    EXPECT_EQ(found->value("Kake2").value<Currency>(), Currency::fromRaw(125000));
}

// The second argument of `save` says that the caller believes the row is new. For such a row a
// taken code means somebody else's data, so the save picks the next free code and reports it
// instead of updating.
TEST_F(MasterTableTest, NewRowMeetingATakenCodeGoesUnderTheNextAndSaysSo) {
    // Another workstation saved department 5 after this screen offered it.
    table("Bum", {3}).save(5, true, named("先に保存"));
    const MasterSave s = table("Bum", {3}).save(5, true, named("後から"));
    EXPECT_EQ(s.result, MasterSave::Result::Renumbered);
    // The caller must go on with this code, not the one it passed: 5 now belongs to the other row.
    EXPECT_EQ(s.code, 6);
    EXPECT_EQ(s.message, QStringLiteral("部門は、No.6で保存されました。"));
    EXPECT_EQ(table("Bum", {3}).find(5)->value("Namae").toString(), QStringLiteral("先に保存"));
    EXPECT_EQ(table("Bum", {3}).find(6)->value("Namae").toString(), QStringLiteral("後から"));

    // The wording of the notice differs from kind to kind, down to the space after the number, so
    // one of each form is compared in full.
    table("Mak").save(1, true, named("a"));
    EXPECT_EQ(table("Mak").save(1, true, named("b")).message, QStringLiteral("メーカーは、No.2 で登録しました。"));
    table("Chu", {1}).save(1, true, named("a"));
    EXPECT_EQ(table("Chu", {1}).save(1, true, named("b")).message, QStringLiteral("中分類は、No.2で登録されました。"));
}

// With `false` the row is taken as already known: a stored one is updated, and one deleted in the
// meantime is added again under its old code, not a new one.
TEST_F(MasterTableTest, EditUpdatesAndReaddsARowDeletedMeanwhile) {
    table("Dai").save(4, true, named("旧"));
    EXPECT_EQ(table("Dai").save(4, false, named("新")).result, MasterSave::Result::Saved);
    EXPECT_EQ(table("Dai").find(4)->value("Namae").toString(), QStringLiteral("新"));
    exec("DELETE FROM Dai");
    EXPECT_EQ(table("Dai").save(4, false, named("戻す")).code, 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Dai WHERE DaiCode=4"), 1);
}

// A zero parent is refused just like a zero code, and each refusal carries a message to show. The
// upper limits differ by kind: 1000 is too high for a Bgr, 100000 for a Mak.
TEST_F(MasterTableTest, CodesOutsideTheirRangeAreRefusedWithoutWriting) {
    struct Case {
        const char *kind;
        QVector<long> parents;
        long code;
    } cases[] = {{"Bgr", {}, 0}, {"Bgr", {}, 1000}, {"Bum", {0}, 1}, {"Sho", {1, 0}, 1}, {"Mak", {}, 100000}};
    for (const Case &c : cases) {
        const MasterSave s = table(c.kind, c.parents).save(c.code, true, named("x"));
        EXPECT_EQ(s.result, MasterSave::Result::Refused) << c.kind << " " << c.code;
        EXPECT_FALSE(s.message.isEmpty());
    }
    // One sum over the four tables is enough: it is zero only if none of them got a row.
    EXPECT_EQ(count("SELECT (SELECT COUNT(*) FROM Bgr)+(SELECT COUNT(*) FROM Bum)+(SELECT COUNT(*) FROM Sho)"
                    "+(SELECT COUNT(*) FROM Mak)"),
              0);
    // The largest maker code is still accepted, which pins the limit from both sides.
    EXPECT_EQ(table("Mak").save(99999, true, named("x")).result, MasterSave::Result::Saved);
}

}  // namespace

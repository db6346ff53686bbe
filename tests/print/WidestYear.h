#pragma once
// The long data's year at the edges an operator reaches, for the tests
// that fill every box of a print with the widest figure it can receive
// and every name field to its end:
//
// - every line of a slip holds in each box the widest figure the slip
//   screen takes: quantity 9,999.9 (decimal quantities; whole ones
//   999,999), unit and cost price 999,999,999.99, amount 999,999,999
//   and its tax 99,999,999; a receipt the widest the cash screen takes,
//   99,999,999;
// - every sum (a slip's, a page's, a month's, a balance) the widest a
//   page of such lines makes: eleven figures, as no page holds a
//   hundred lines;
// - the product's sizes the widest price their master takes;
// - every name and text exactly as long as its field holds it, in CP932
//   bytes (the product 30, a partner's name and shop name 20, an address
//   line 30, a contact person and a short name 10, the slip's remark 32,
//   a receipt's text 20), with the rare forms names are written with,
//   half-width kana, a circled figure and a character beyond the print
//   fonts.
//
// The same year is made with negative figures, as wide as negative
// figures come: quantity -99,999 (whole quantities, the wider negative),
// price -99,999,999.99, amount -99,999,999, tax -9,999,999, a receipt of
// -9,999,999, sums of ten figures with their sign; and with figures as
// wide as the usual masks of their boxes, which print in full size.

#include "LongData.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace zv::test {

// Every name at its field's full length.
inline const YearNames FullNames{"FullNames",
                                 QStringLiteral("特撰吟醸酒髙﨑蔵元限定①ｽﾍﾟｼｬﾙ"),  // 30 bytes
                                 QStringLiteral("𠮷田髙﨑①ﾔﾏﾀﾞ商事店"),            // 20
                                 LongShop,                                         // 20
                                 QStringLiteral("髙﨑一郎太"),                      // 10
                                 LongCompanyAddress1,                              // 30
                                 QStringLiteral("有限会社北浜青果卸売"),           // 20
                                 LongModel,                                        // 20
                                 LongSize,                                         // 20
                                 LongCompanyAddress1,
                                 LongCompanyAddress2,
                                 LongBank,
                                 LongBranch};
// The slip's remark (32 bytes) and a receipt's text (20), full.
inline const QString FullRemark = QStringLiteral("倉庫渡し月末締め翌月払髙﨑北浜①");
inline const QString FullReceiptText = QStringLiteral("口座振込髙﨑北浜分①");
// The partners' and the product's short names (10 bytes), full.
inline const QString FullPartnerShortName = QStringLiteral("北浜ﾔﾏﾀﾞ商");
inline const QString FullProductShortName = QStringLiteral("吟醸ｽﾍﾟｼｬﾙ");

// The figures of one making of the year.
struct WidestFigures {
    const char *label;
    bool negative;
    Currency quantity, price, amount, tax, receipt;
    // A month row of customer 100, supplier 200 and the place invoiced to
    // itself: the balance brought forward, the receipts, the purchases,
    // each of returns, discounts and expenses, and the tax.
    Currency previous, received, purchases, eachAdjustment, monthTax;
    Currency listPrice;  // the sizes' prices in the product master

    Currency carriedOver() const { return previous - received; }
    Currency net() const { return purchases + eachAdjustment * 3; }
    Currency purchasesTotal() const { return net() + monthTax; }
    Currency billed() const { return carriedOver() + purchasesTotal(); }
    // The long slip's twelve lines.
    Currency slipTotal() const { return amount * LongLines; }
};
inline void PrintTo(const WidestFigures &f, std::ostream *out) { *out << f.label; }

inline const WidestFigures PositiveFigures{"Positive",
                                           false,
                                           Currency::fromRaw(99999000),  // 9,999.9
                                           Currency::fromRaw(9999999999900),  // 999,999,999.99
                                           Currency(999999999),
                                           Currency(99999999),
                                           Currency(99999999),
                                           Currency(60000000000),
                                           Currency(10000000000),
                                           Currency(30000000000),
                                           Currency(-1000000000),
                                           Currency(9999999999),
                                           Currency::fromRaw(99999999900)};  // 9,999,999.99
inline const WidestFigures NegativeFigures{"Negative",
                                           true,
                                           Currency(-99999),
                                           Currency::fromRaw(-999999999900),  // -99,999,999.99
                                           Currency(-99999999),
                                           Currency(-9999999),
                                           Currency(-9999999),
                                           Currency(-2000000000),
                                           Currency(-1000000000),
                                           Currency(-3000000000),
                                           Currency(-1000000000),
                                           Currency(-999999999),
                                           Currency::fromRaw(-9999999900)};  // -999,999.99

// Figures exactly as wide as the usual masks of their boxes (a price of
// 9,999,999.99, month amounts of nine figures), which print in their full
// size and so keep their own room and gaps, not the smaller ones the
// widest figures shrink to.
inline const WidestFigures FullSizeFigures{"FullSize",
                                           false,
                                           Currency::fromRaw(99999000),  // 9,999.9
                                           Currency::fromRaw(99999999900),  // 9,999,999.99
                                           Currency(999999999),
                                           Currency(99999999),
                                           Currency(99999999),
                                           Currency(999999999),
                                           Currency(99999999),
                                           Currency(999999999),
                                           Currency(-9999999),
                                           Currency(99999999),
                                           Currency::fromRaw(99999999900)};  // 9,999,999.99

// A figure as missingFigures looks for it: its digits, its sign and
// decimal point, no separators.
inline QString figureText(const Currency &c) { return c.toString(); }

// Two texts on lines next to each other from the same place: the lower
// right under the upper.
inline bool rightUnder(const PlacedText &upper, const PlacedText &lower) {
    return std::abs(lower.box.left() - upper.box.left()) < 1 && lower.box.top() > upper.box.top() &&
           lower.box.top() - upper.box.bottom() < upper.box.height() / 2;
}

// The names a text of the pages holds the beginning of (its first three
// characters, blanks aside) but not whole: each name is as long as its
// field, so a print has no cause to cut it anywhere. A name read on in
// the line right under or over its start, from the same place, is whole
// (a name on two lines, a product's prefix under the rest of its name).
inline QStringList namesCutShort(const PageTexts &pages, const QStringList &names) {
    static const QRegularExpression blanks(QStringLiteral("[ \u3000]"));
    const auto bare = [](const QString &text) { return QString(text).remove(blanks); };
    QStringList cut;
    for (const auto &page : pages)
        for (const PlacedText &t : page) {
            QStringList reads{bare(t.text)};
            for (const PlacedText &other : page) {
                if (rightUnder(t, other)) reads << bare(t.text + other.text);
                if (rightUnder(other, t)) reads << bare(t.text + other.text);
            }
            for (const QString &name : names) {
                const QString whole = bare(name);
                const bool begun = reads.front().contains(whole.left(3));
                const bool read = std::any_of(reads.begin(), reads.end(), [&](const QString &r) { return r.contains(whole); });
                if (begun && !read) cut << QStringLiteral("「%1」 cuts 「%2」").arg(t.text.trimmed(), name);
            }
        }
    cut.removeDuplicates();
    return cut;
}

// The names every print of the year made with FullNames shows whole
// wherever it shows them.
inline QStringList fullNamesOf(const YearNames &n) {
    // The company's name whole after its legal form, which a form may set
    // apart in a smaller size.
    const QString company = QString(n.company).remove(QStringLiteral("有限会社"));
    return {n.product, n.partner, n.shop, n.contact, n.address, company, n.model, n.size,
            n.companyAddress1, n.companyAddress2, n.bank, n.branch, FullRemark, FullReceiptText,
            FullPartnerShortName, FullProductShortName};
}

// Makes the figures of the long data's year these (again): its slip
// lines, receipts, stock and prices, and its month rows. Customer 100 and
// supplier 200 carry the widest month; the delivery places their two
// lines (the place invoiced to itself a line's amount brought forward),
// so that every sum over the accounts stays one a page of lines makes.
inline void widenYear(Session &s, const WidestFigures &f) {
    db::Database &db = s.db();
    s.gDecimalQuantities = f.negative ? 0 : 1;
    for (const char *lines : {"Dud", "Mtd", "Dcd", "Dsd", "Dhd"})
        db.execute(QStringLiteral("UPDATE %1 SET Suu = ?, UTanka = ?, UGaku = ?, STanka = ?, SGaku = ?, ZeiGaku = ? "
                                  "WHERE HinCode IS NOT NULL AND HinCode <> '0000000002001'")
                       .arg(QLatin1String(lines)),
                   {f.quantity.toVariant(), f.price.toVariant(), f.amount.toVariant(), f.price.toVariant(),
                    f.amount.toVariant(), f.tax.toVariant()});
    db.execute(QStringLiteral("UPDATE Dny SET NGaku = ?"), {f.receipt.toVariant()});
    // A size's stock of the month: brought forward, bought and sold, a
    // line's widest quantity each.
    db.execute(QStringLiteral("UPDATE ThiD SET TSuu = ?, SSuu = ?, USuu = ?, KSuu = 0"), QVariantList(3, f.quantity.toVariant()));
    db.execute(QStringLiteral("UPDATE Siz SET STanka = ?, Teika = ?, Uri1 = ?, Uri2 = ?, Uri3 = ?, Uri4 = ?, Uri5 = ?"),
               QVariantList(7, f.listPrice.toVariant()));
    const QVariantList month{f.previous.toVariant(),       f.received.toVariant(),       f.purchases.toVariant(),
                             f.eachAdjustment.toVariant(), f.eachAdjustment.toVariant(), f.eachAdjustment.toVariant(),
                             f.monthTax.toVariant(),       f.net().toVariant(),          f.received.toVariant()};
    const QString set = QStringLiteral("SET Zenkaigaku = ?, NTotal = ?, Gaku = ?, HGaku = ?, NGaku = ?, KGaku = ?, "
                                       "Zeigaku = ?, KTotal = ?, Genkin = ? ");
    db.execute(QStringLiteral("UPDATE TtoD ") + set + QStringLiteral("WHERE TorCode = 100 AND NouCode = 0"), month);
    db.execute(QStringLiteral("UPDATE TsiD ") + set + QStringLiteral("WHERE SirCode = 200"), month);
    const Currency lines = f.amount * 2, tax = f.tax * 2;
    db.execute(QStringLiteral("UPDATE TtoD SET Zenkaigaku = CASE NouCode WHEN 2 THEN ? ELSE 0 END, Gaku = ?, Zeigaku = ?, "
                              "KTotal = ? WHERE TorCode = 100 AND NouCode <> 0"),
               {f.amount.toVariant(), lines.toVariant(), tax.toVariant(), lines.toVariant()});
}

// The slips' remarks, the receipts' texts and the short names as long as
// their fields.
inline void fillTexts(db::Database &db) {
    for (const char *head : {"Dur", "Mit", "Dcr", "Dsr", "Dhr"})
        db.execute(QStringLiteral("UPDATE %1 SET Tekiyo = ?").arg(QLatin1String(head)), {FullRemark});
    db.execute(QStringLiteral("UPDATE Dny SET Nnaiyo = ?"), {FullReceiptText});
    for (const char *partners : {"Tor", "Sir", "Nou"})
        db.execute(QStringLiteral("UPDATE %1 SET Ryaku = ?").arg(QLatin1String(partners)), {FullPartnerShortName});
    db.execute(QStringLiteral("UPDATE Hin SET Ryaku = ?"), {FullProductShortName});
}

// The long data's year with every figure and name at its widest.
class WidestYear : public LongDataTest {
protected:
    const YearNames &names() const override { return FullNames; }
    // The figures the year is made with.
    virtual const WidestFigures &figures() const = 0;

    void SetUp() override {
        LongDataTest::SetUp();
        widenYear(yearSession(), figures());
        fillTexts(yearSession().db());
    }
    QStringList fullNames() const { return fullNamesOf(names()); }
};

// The widest year made with each of the figures given.
class WidestYearTest : public WidestYear, public ::testing::WithParamInterface<WidestFigures> {
protected:
    const WidestFigures &figures() const override { return GetParam(); }
};

}  // namespace zv::test

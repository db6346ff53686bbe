// Every drawn slip print (each markup delivery note, the variant of note
// 3, the quotation and the purchase-order sheet) with every box holding
// the widest figure the slip screen takes, positive and negative, with
// whole and with decimal quantities: a page full of lines, so that the
// page and slip totals are the widest a page makes, and every name as long
// as its field holds it. No figure may stand over its neighbour or a rule
// or come nearer to either than a gap, none may be printed smaller than a
// reader takes it at 100 % or lose a digit, and no name may be cut.

#include "SlipPrintFixture.h"

#include "foundation/NumberMask.h"
#include "print/PageReading.h"
#include "print/PrintLayoutCheck.h"
#include "slips/print/OrderSheets.h"
#include "slips/print/Quotation.h"
#include "slips/print/SlipLayoutDesign.h"
#include "slips/print/Slip_prn.h"

#include <functional>

namespace zv::test {
namespace {

// Names as long as their fields hold them (the bytes of the code page
// the masters keep), with the rare forms names are written with, a
// circled figure and half-width kana.
const QString Product = QStringLiteral("特撰吟醸酒髙﨑蔵元限定①ｽﾍﾟｼｬﾙ");  // 30 bytes
const QString Size = QStringLiteral("一升瓶１．８Ｌ×６本");                  // 20 bytes
const QString Model = QStringLiteral("ＹＳ－１８００Ｌ髙﨑");                 // 20 bytes
const QString Partner = QStringLiteral("𠮷田髙﨑①ﾔﾏﾀﾞ商事店");               // 20 bytes
const QString Shop = QStringLiteral("髙﨑屋北浜地下食品部");                  // 20 bytes
const QString Staff = QStringLiteral("髙﨑営業部長代理北浜");                 // 20 bytes
const QString Maker = QStringLiteral("髙﨑酒造蔵");                           // 10 bytes
const QString Unit = QStringLiteral("本箱");                                 // 4 bytes
const QString Remark = QStringLiteral("御届分特撰吟醸酒髙﨑蔵元限定品①");     // 32 bytes
const QString LineRemark = QStringLiteral("髙﨑冷蔵①");                      // 10 bytes

// The widest figures the slip screen takes on a line, through its masks:
// a quantity of "###0.0" (or "######" for whole pieces), a unit price of
// "###,###,##0.00", an amount of "###,###,##0" (the sign taking a place),
// the amount quantity times price. The lines take turns: the widest
// quantity at the price that makes it an amount the screen takes, then
// the widest price (one that rounds to the widest amount) at one piece;
// each with the tax of its amount at 10 %.
struct WidestLine {
    Currency quantity, wholeQuantity;  // with decimal quantities, without
    Currency price, wholePrice;
    int kind;
};
struct Widest {
    const char *label;
    WidestLine byQuantity, byPrice;
};
const Widest Positive{"positive",
                      {Currency::fromRaw(99999000), Currency(999999), Currency::fromRaw(999999900), Currency::fromRaw(9999900), 0},
                      {Currency(1), Currency(1), Currency::fromRaw(9999999994900), Currency::fromRaw(9999999994900), 0}};
const Widest Negative{"negative",
                      {Currency::fromRaw(-9999000), Currency(-99999), Currency::fromRaw(999999900), Currency::fromRaw(9999900), 1},
                      {Currency(1), Currency(1), Currency::fromRaw(-999999994900), Currency::fromRaw(-999999994900), 2}};
// The widest list price the product master takes.
const Currency ListPrice = Currency::fromRaw(99999999900);

// The figure as a reader finds it (missingFigures): digits, sign and point.
QString plain(const Currency &c) { return c.toString(); }

class WidestFigures : public SlipPrintTest {
protected:
    void SetUp() override {
        SlipPrintTest::SetUp();
        session.gSlipIssuer = 1;
        session.gListPriceOnSlips = 1;
        session.gSlipLayoutSetting = 8;  // with it customer 800200 is printed in the variant of note 3
        exec("UPDATE Tni SET Namae = ? WHERE Code = 1", {Unit});
        exec("INSERT INTO Tan (Code, Namae) VALUES (1, ?)", {Staff});
        exec("INSERT INTO Tak (Code, Namae) VALUES (1, ?)", {Staff});
        exec("INSERT INTO Mak (Code, Namae, Ryaku) VALUES (5, ?, ?)", {Maker, Maker});
        for (const long code : {100L, 800200L}) {
            addCustomer(code, Partner, 3, Shop, Staff);
            exec("UPDATE Tor SET Tel = '06-9999-8888', Fax = '06-9999-7777' WHERE Code = ?", {qlonglong(code)});
        }
        exec("INSERT INTO Sir (Code, Namae, Tenmei, KeishoCode) VALUES (200, ?, ?, 2)", {Partner, Shop});
        exec("INSERT INTO Hin (Code, Namae, PNamae, MakCode, Kata) VALUES ('9999999999999', ?, ?, 5, ?)", {Product, Product, Model});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika) VALUES ('9999999999999', '9999999999999', ?, ?)",
             {Size, ListPrice.toVariant()});
    }

    // Slip 99999999 of the customer: `count` lines of the widest figures.
    void storeWidest(long customer, const Widest &w, int count) {
        for (const char *table : {"Dur", "Dud", "DudB", "Mit", "Mtd", "Dhr", "Dhd"}) exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        QList<StoredLine> lines;
        for (int n = 0; n < count; ++n) {
            const WidestLine &line = n % 2 == 0 ? w.byQuantity : w.byPrice;
            const Currency amount = (quantity(line) * price(line)).rounded(0, RoundMode::HalfAwayZero);
            StoredLine l{QStringLiteral("9999999999999"), Product, quantity(line), price(line), amount,
                         (amount / 10).rounded(0, RoundMode::HalfAwayZero), 1, line.kind};
            l.sizCode = QStringLiteral("9999999999999");
            l.sizNamae = Size;
            lines << l;
        }
        storeSlip(StoredSlip{.dno = SlipNo, .torCode = customer, .tanCode = 1, .takCode = 1, .koguchi = 9999, .tekiyo = Remark},
                  lines);
        exec("INSERT INTO DudB (Dno, Eda, EigCode, Bikou) SELECT Dno, Eda, EigCode, ? FROM Dud", {LineRemark});
        const QString fields = QStringLiteral(
            "Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, UGaku, ZeiGaku, ZeiFlag, EigCode");
        exec("INSERT INTO Mit (Dno, Hizuke, TorCode, NouCode, Kubun, Tekiyo, EigCode) "
             "SELECT Dno, Hizuke, TorCode, NouCode, Kubun, Tekiyo, EigCode FROM Dur");
        exec(QStringLiteral("INSERT INTO Mtd (%1, TorCode) SELECT %1, TorCode FROM Dud").arg(fields));
        exec("INSERT INTO Dhr (Dno, Hizuke, SirCode, Kubun, Tekiyo, EigCode) SELECT Dno, Hizuke, 200, Kubun, Tekiyo, EigCode FROM Dur");
        exec(QStringLiteral("INSERT INTO Dhd (%1, SirCode) SELECT %1, 200 FROM Dud").arg(fields));
        total = session.db().openRecordset("SELECT SUM(UGaku) AS Total FROM Dud").currency("Total");
        totalToTheSen = Currency();
        for (const StoredLine &l : lines) totalToTheSen += l.suu * l.uTanka;
    }
    Currency quantity(const WidestLine &l) const { return session.gDecimalQuantities ? l.quantity : l.wholeQuantity; }
    Currency price(const WidestLine &l) const { return session.gDecimalQuantities ? l.price : l.wholePrice; }

    // The figures every print of slip lines shows whole: the widest
    // quantity, price and amount, the page's total.
    QStringList lineFigures(const Widest &w) const {
        const Currency amount = (quantity(w.byPrice) * price(w.byPrice)).rounded(0, RoundMode::HalfAwayZero);
        return {plain(quantity(w.byQuantity)), plain(price(w.byPrice)), plain(amount), plain(total)};
    }
    // The same where the amounts are quantity times price to the sen.
    QStringList lineFiguresToTheSen(const Widest &w) const {
        return {plain(quantity(w.byQuantity)), plain(price(w.byPrice)), Utility::FormatMask(totalToTheSen, QStringLiteral("0.00"))};
    }
    // The same where prices are printed in whole yen.
    QStringList lineFiguresInYen(const Widest &w) const {
        QStringList figures = lineFigures(w);
        figures[1] = plain(price(w.byPrice).rounded(0, RoundMode::HalfAwayZero));
        return figures;
    }
    Currency total;          // of the slip's amounts
    Currency totalToTheSen;  // of its quantities times prices

    // The faults of the document, one line each.
    QStringList faultsOf(const print::RecordedDocument &doc, const QStringList &figures) const {
        PageTexts pages(size_t(doc.pageCount()));
        for (int page = 0; page < doc.pageCount(); ++page)
            for (const InkedText &t : inkedTexts(doc, page)) pages[size_t(page)].push_back({t.text, t.ink});
        QStringList faults = layoutFaults(doc) + smallFigures(doc);
        for (const QString &figure : missingFigures(pages, figures)) faults << QStringLiteral("%1 is not shown whole").arg(figure);
        for (const QString &name : cutNames(pages, {Product, Size, Model, Partner, Shop, Staff, Maker, Unit, Remark, LineRemark}))
            faults << QStringLiteral("%1 is cut").arg(name);
        return faults;
    }

    // Each print at each of the widest figures, with decimal quantities
    // and without: what is wrong with it, its name before each fault.
    QStringList everyCase(const std::function<QStringList(const Widest &)> &print) {
        QStringList faults;
        for (const int decimals : {1, 0})
            for (const Widest *w : {&Positive, &Negative}) {
                session.gDecimalQuantities = decimals;
                const QString label = QStringLiteral("%1%2: ").arg(QLatin1String(w->label), decimals ? QStringLiteral(", decimal quantities") : QString());
                for (const QString &fault : print(*w)) faults << label + fault;
            }
        return faults;
    }

    static constexpr long SlipNo = 99999999;
};

TEST_F(WidestFigures, EveryDeliveryNoteHoldsItsWidestFiguresAndFullestNames) {
    struct Note {
        int layout;
        long customer;
    };
    QList<Note> notes;
    for (const int layout : Slip_prn::Layouts())
        if (slipprint::LayoutDesignOf(layout)) notes << Note{layout, 100};
    notes << Note{3, 800200};  // the variant
    for (const Note &n : notes) {
        SCOPED_TRACE(QStringLiteral("納品書 %1 of customer %2").arg(n.layout).arg(n.customer).toStdString());
        const QStringList faults = everyCase([&](const Widest &w) {
            const slipprint::LayoutDesign &design = *slipprint::LayoutDesignOf(n.layout);
            storeWidest(n.customer, w, design.linesPerPage);
            const LayoutPaper paper = *Slip_prn::PaperOf(n.layout);
            dialog::SetPaper(paper.paper, paper.orientation);
            Slip_prn prn(session);
            EXPECT_TRUE(prn.PrepareSlip(SlipNo, n.layout));
            PB::RunJob(prn.job());
            // Note 2's amounts are quantity times price to the sen; notes
            // 4 and 12 print prices in whole yen.
            if (n.layout == 2) return faultsOf(doc(), lineFiguresToTheSen(w));
            return faultsOf(doc(), n.layout == 4 || n.layout == 12 ? lineFiguresInYen(w) : lineFigures(w));
        });
        EXPECT_TRUE(faults.isEmpty()) << faultReport(faults, 40);
    }
}

TEST_F(WidestFigures, TheQuotationAndTheOrderSheetHoldTheirWidestFiguresAndFullestNames) {
    const QStringList quotationFaults = everyCase([&](const Widest &w) {
        storeWidest(100, w, slipprint::QuotationPrint::LinesPerPage);
        slipprint::QuotationSheet sheet;
        sheet.number = QStringLiteral("No.%1").arg(SlipNo);
        sheet.date = QStringLiteral("2024/06/10");
        sheet.addressee = slipprint::ReadQuotationHead(session, SlipNo).addressee;
        dialog::SetPaper(slipprint::QuotationPrint::paper().paper, slipprint::QuotationPrint::paper().orientation);
        slipprint::QuotationPrint quotation(session);
        EXPECT_TRUE(quotation.prepare(SlipNo, sheet));
        PB::RunJob(quotation.job());
        return faultsOf(doc(), lineFiguresInYen(w));  // its prices in whole yen
    });
    EXPECT_TRUE(quotationFaults.isEmpty()) << faultReport(quotationFaults, 40);
    const QStringList orderFaults = everyCase([&](const Widest &w) {
        storeWidest(100, w, slipprint::OrderSheetPrint::LinesPerPage);
        dialog::SetPaper(slipprint::OrderSheetPrint::paper().paper, slipprint::OrderSheetPrint::paper().orientation);
        slipprint::OrderSheetPrint sheet(session);
        EXPECT_TRUE(sheet.prepare(SlipNo, {QStringLiteral("2024"), QStringLiteral("6"), QStringLiteral("10")}));
        PB::RunJob(sheet.job());
        return faultsOf(doc(), {plain(quantity(w.byQuantity))});
    });
    EXPECT_TRUE(orderFaults.isEmpty()) << faultReport(orderFaults, 40);
}

}  // namespace
}  // namespace zv::test

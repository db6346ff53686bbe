// A statement longer than a page on every drawn print that lists lines
// (LinePrints.h), with everyday figures (12.5 x 1,234.56 = 15,432 a
// line) and every optional text the prints print: customer 100's June of
// one slip of twelve lines and fifteen of three, and of one slip of forty
// lines, each line of a size of its own. Each page keeps its rows and
// texts inside the printable area, none over another, no row is lost
// (every line, or every slip where the print lists slips, appears exactly
// once across the pages) and the statement's total is printed whole.

#include "LinePrints.h"
#include "LongData.h"
#include "PrintLayoutCheck.h"

namespace zv::test {
namespace {

struct Statement {
    const char *label;
    std::vector<int> slipLines;  // the lines of each slip, in slip order
};
void PrintTo(const Statement &s, std::ostream *out) { *out << s.label; }

const Statement SixteenSlips{"SixteenSlips", {12, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}};
const Statement FortyLines{"FortyLines", {40}};

constexpr long FirstStatementSlip = 24060101;
const Currency EverydayAmount(15432);  // 12.5 x 1,234.56
const Currency EverydayTax(1543);

// Each line's own description ("*" first), which every print shows as it
// is stored, the order sheet after its first five characters (the line's
// product is none of the master's, so the sheet takes the line's name).
QString statementLine(int line) { return QStringLiteral("*特選品目明細%1").arg(line, 3, 10, QLatin1Char('0')); }
QString lineMark(int line) { return statementLine(line).mid(5); }
const QString UnlistedProduct = QStringLiteral("0000000009999");

class StatementPages : public LongDataTest, public ::testing::WithParamInterface<Statement> {
protected:
    const YearNames &names() const override { return ShortNames; }

    void SetUp() override {
        LongDataTest::SetUp();
        for (const char *table : {"Dur", "Dud", "Dny", "Mit", "Mtd", "Dcr", "Dcd", "Dsr", "Dsd", "Dhr", "Dhd", "TempDud"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        int line = 0;
        for (size_t n = 0; n < GetParam().slipLines.size(); ++n) {
            const long dno = FirstStatementSlip + long(n);
            const QString date = QStringLiteral("2024-06-%1").arg(n + 1, 2, 10, QLatin1Char('0'));
            exec("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, Tekiyo, TanCode, EigCode) "
                 "VALUES (?, ?, 100, 0, 0, '', 1, 1)",
                 {qlonglong(dno), date});
            exec("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (101, ?, 1)", {qlonglong(dno)});  // for the interim run
            for (int eda = 1; eda <= GetParam().slipLines[n]; ++eda)
                exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, "
                     "UTanka, UGaku, STanka, SGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) VALUES (?, ?, 0, "
                     "?, ?, ?, ?, ?, 1, 12.5, 1234.56, ?, 1234.56, ?, 100, ?, 1, 1, 6, 0)",
                     {qlonglong(dno), eda, date, UnlistedProduct, statementLine(++line), QString::asprintf("%013d", line),
                      names().size, EverydayAmount.toVariant(), EverydayAmount.toVariant(), EverydayTax.toVariant()});
        }
        lines = line;
        // The first slip again as an estimate and a purchase order.
        exec("INSERT INTO Mit (Dno, Hizuke, TorCode, NouCode, Kubun, Tekiyo, EigCode) "
             "SELECT Dno, Hizuke, TorCode, NouCode, Kubun, Tekiyo, EigCode FROM Dur WHERE Dno = ?",
             {qlonglong(FirstStatementSlip)});
        exec("INSERT INTO Dhr (Dno, Hizuke, SirCode, Kubun, Tekiyo, EigCode) "
             "SELECT Dno, Hizuke, 200, Kubun, Tekiyo, EigCode FROM Dur WHERE Dno = ?",
             {qlonglong(FirstStatementSlip)});
        const QString fields = QStringLiteral(
            "Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, UGaku, STanka, SGaku, "
            "ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag");
        exec(QStringLiteral("INSERT INTO Mtd (%1, TorCode) SELECT %1, TorCode FROM Dud WHERE Dno = ?").arg(fields),
             {qlonglong(FirstStatementSlip)});
        exec(QStringLiteral("INSERT INTO Dhd (%1, SirCode) SELECT %1, 200 FROM Dud WHERE Dno = ?").arg(fields),
             {qlonglong(FirstStatementSlip)});
        // The month as the ledger run posts it: the sales, their tax,
        // nothing brought forward or received.
        const Currency sales = EverydayAmount * lines, tax = EverydayTax * lines;
        exec("UPDATE TtoD SET Zenkaigaku = 0, NTotal = 0, Gaku = ?, HGaku = 0, NGaku = 0, KGaku = 0, Zeigaku = ?, KTotal = ? "
             "WHERE TorCode = 100 AND NouCode = 0 AND Getudo = 6",
             {sales.toVariant(), tax.toVariant(), sales.toVariant()});
        lineprints::printEveryOptionalText(yearSession(), folder.path());
    }

    // The lines printed by a print of one slip: the first one's.
    int linesOf(const LinePrint &p) const { return p.month ? lines : GetParam().slipLines.front(); }

    int lines = 0;
};

TEST_P(StatementPages, EveryRowOnThePaperOnceAndTheTotalWhole) {
    for (const LinePrint &p : lineprints::every()) {
        SCOPED_TRACE(p.name.toStdString());
        lineprints::onItsPaper(p);
        const print::RecordedDocument doc = p.print(yearSession(), FirstStatementSlip);
        EXPECT_GT(doc.pageCount(), 0);
        const QStringList faults = layoutFaults(doc);
        EXPECT_TRUE(faults.isEmpty()) << faultReport(faults, 20);
        EXPECT_EQ(namesCutShort(pageTexts(doc), lineprints::wholeOptionalTexts()), QStringList());
        if (p.remark) {
            EXPECT_EQ(lineprints::pagesWithout(doc, lineprints::InvoiceRemark), QList<int>()) << "the remark whole on every page";
        }
        QStringList lost;
        if (p.rows == LinePrint::Rows::Lines)
            for (int line = 1; line <= linesOf(p); ++line) {
                const int times = lineprints::timesShownWhole(doc, lineMark(line));
                if (times != p.copies) lost << QStringLiteral("%1 %2 times").arg(lineMark(line)).arg(times);
            }
        if (p.rows == LinePrint::Rows::Slips)
            for (size_t n = 0; n < GetParam().slipLines.size(); ++n) {
                const QString dno = QString::number(FirstStatementSlip + long(n));
                const int times = lineprints::timesShownWhole(doc, dno);
                if (times != p.copies) lost << QStringLiteral("slip %1 %2 times").arg(dno).arg(times);
            }
        EXPECT_TRUE(lost.isEmpty()) << lost.join(QStringLiteral(", ")).toStdString();
        if (p.totals) {
            EXPECT_TRUE(lineprints::showsTotals(doc, lineprints::rowAmount(p, EverydayAmount, EverydayTax), linesOf(p)))
                << "the total of the lines";
        }
        questions.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Statements, StatementPages, ::testing::Values(SixteenSlips, FortyLines),
                         [](const ::testing::TestParamInfo<Statement> &info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zv::test

// Which way a slip goes to print (markup layout, spreadsheet form, the
// slip as an invoice, nothing), and the shared services of Slip_prn.

#include "SlipPrintFixture.h"

#include "slips/print/SlipSpreadsheets.h"
#include "slips/print/Slip_prn.h"
#include "support/TestServices.h"

#include <optional>

namespace zv::test {
namespace {

using SlipSpreadsheets::Form;

class SlipPrn : public SlipPrintTest {
protected:
    void SetUp() override {
        SlipPrintTest::SetUp();
        addCustomer(100, QStringLiteral("山田商店"), 2);
        storeSlip(StoredSlip{}, numberedLines(3));
    }
    void printSlip(long dno, bool dotBox = false, bool asInvoice = false, bool copyAsked = false) {
        Slip_prn prn(session, {.dotPrinterBox = dotBox, .asInvoice = asInvoice, .saveSlipCopy = copyAsked});
        struct Printing {
            Slip_prn *&slot;
            ~Printing() { slot = nullptr; }
        } during{printing = &prn};
        prn.PrintSlip(dno, session.gSlipLayout);
    }
    bool markupPrinted() const { return !pdfFiles().isEmpty(); }
    // Every spreadsheet form recorded in place of its routine.
    const TestServices formsRecord{{.slipSheets = [this](Form f) -> std::optional<SlipSpreadsheets::Routine> {
        return [this, f](const Session &, const SlipSpreadsheets::SheetPrint &p) {
            calls << QStringLiteral("%1:%2").arg(SlipSpreadsheets::FormName(f)).arg(p.dno);
            fullSizeDuringCall << (printing && printing->job().FullSize);
            copiesAsked << p.saveCopy;
        };
    }}};
    QStringList calls;
    Slip_prn *printing = nullptr;  // the print under way
    QList<bool> fullSizeDuringCall;
    QList<bool> copiesAsked;  // what each form was told of the copy
};

TEST_F(SlipPrn, LayoutNumbersWithoutANotePrintNothing) {
    for (int layout : {15, 17, -2}) {
        session.gSlipLayout = layout;
        printSlip(1);
        EXPECT_FALSE(markupPrinted()) << layout;
        EXPECT_FALSE(Slip_prn(session).job().FullSize);  // the job a print made next starts with
    }
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(SlipPrn, LayoutsAndTheirSpreadsheetForms) {
    struct Case {
        int layout;
        QString call;
    };
    const Case cases[] = {{8, "共通納品書:1"}, {14, "納品書（様式14）:1"}, {16, "納品書（様式16）:1"}};
    for (const Case &c : cases) {
        calls.clear();
        fullSizeDuringCall.clear();
        session.gSlipLayout = c.layout;
        printSlip(1);
        EXPECT_EQ(calls, QStringList{c.call});
        EXPECT_EQ(fullSizeDuringCall, QList<bool>{true});
        EXPECT_FALSE(Slip_prn(session).job().FullSize);  // the job a print made next starts with
    }
    EXPECT_FALSE(markupPrinted());
}

// The copy the printer choice asked for reaches the form of that print.
TEST_F(SlipPrn, TheCopyAskedForGoesToTheSpreadsheetForm) {
    session.gSlipLayout = 7;
    printSlip(1, false, false, true);
    printSlip(1);
    EXPECT_EQ(calls, (QStringList{"納品書（様式7）:1", "納品書（様式7）:1"}));
    EXPECT_EQ(copiesAsked, (QList<bool>{true, false}));
}

// A form no routine fills (the form's own is taken away) is told of.
TEST_F(SlipPrn, AFormNotYetAvailableIsToldAndNothingPrints) {
    const TestServices withoutForm{{.slipSheets = [](Form f) -> std::optional<SlipSpreadsheets::Routine> {
        if (f == Form::Common) return SlipSpreadsheets::Routine();
        return std::nullopt;
    }}};
    session.gSlipLayout = 8;
    printSlip(1);
    EXPECT_EQ(messages, QStringList{"「共通納品書」の印刷はまだ使用できません。"});
    EXPECT_FALSE(markupPrinted());
}

// Rows 400 and 401 set up the common spreadsheet note for layout 0.
TEST_F(SlipPrn, TheSpreadsheetRuleOfLayoutZero) {
    session.gSlipLayout = 0;
    session.gDotPrinterOption = -1;
    session.gCommonExcelSlip = -1;
    printSlip(1);
    EXPECT_EQ(calls, QStringList{"共通納品書:1"});
    EXPECT_EQ(fullSizeDuringCall, QList<bool>{false});

    calls.clear();
    dialog::SetDefaultPrinter(dotPrinter().name);
    printSlip(1);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(messages, QStringList{"レーザープリンターを選択して下さい"});

    // The box asks for the markup note.
    dialog::SetDefaultPrinter(print::pdfPrinterName());
    printSlip(1, true);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(markupPrinted());
}

TEST_F(SlipPrn, OneOfTheTwoRowsAloneKeepsTheMarkupNote) {
    session.gSlipLayout = 0;
    session.gCommonExcelSlip = -1;
    printSlip(1);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(markupPrinted());
}

TEST_F(SlipPrn, LayoutSevenNeedsAPagePrinterUnlessTheBoxIsTicked) {
    session.gSlipLayout = 7;
    printSlip(1);
    EXPECT_EQ(calls, QStringList{"納品書（様式7）:1"});

    calls.clear();
    dialog::SetDefaultPrinter(dotPrinter().name);
    printSlip(1);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(messages, QStringList{"レーザープリンターを選択して下さい"});

    dialog::SetDefaultPrinter(print::pdfPrinterName());
    printSlip(1, true);  // the dot layout itself, on any printer
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(markupPrinted());
}

// The invoice entry of the chooser prints the invoice whatever delivery
// note the layout would print, the spreadsheet notes and the dot printer's
// box included: the customer gets the paper the operator chose.
TEST_F(SlipPrn, TheInvoiceEntryPrintsTheInvoiceInEveryLayout) {
    session.gDotPrinterOption = -1;
    session.gCommonExcelSlip = -1;
    for (const int layout : Slip_prn::Layouts())
        for (const bool dotBox : {false, true}) {
            SCOPED_TRACE(QStringLiteral("layout %1 box %2").arg(layout).arg(dotBox).toStdString());
            calls.clear();
            session.gSlipLayout = layout;
            printSlip(1, dotBox, true);
            EXPECT_EQ(calls, QStringList{"共通請求書:1"});
            EXPECT_EQ(fullSizeDuringCall.value(fullSizeDuringCall.size() - 1), true);
            EXPECT_FALSE(markupPrinted());
        }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(SlipPrn, AsAnInvoiceTheLinesGoToMeiAndTheInvoiceForm) {
    storeSlip(StoredSlip{.hizuke = QDate(2024, 6, 11), .eigCode = 2}, numberedLines(5));  // office 2
    session.gSlipLayout = 0;
    printSlip(1, false, true);
    EXPECT_EQ(calls, QStringList{"共通請求書:1"});
    EXPECT_EQ(fullSizeDuringCall, QList<bool>{true});
    EXPECT_FALSE(markupPrinted());

    const db::Recordset mei = session.db().openRecordset("SELECT * FROM Mei ORDER BY Eda");
    ASSERT_EQ(mei.recordCount(), 3);  // the current office's slip only
    db::Recordset rows = mei;
    for (int eda = 1; !rows.eof(); rows.moveNext(), ++eda) {
        EXPECT_EQ(rows.integer("Eda"), eda);
        EXPECT_EQ(rows.integer("EigCode"), 1);
        EXPECT_EQ(rows.integer("Kubun"), 0);
        EXPECT_EQ(rows.currency("UGaku"), Currency(eda * 100));
        EXPECT_TRUE(rows.isNull("UriFlag"));
    }

    // Filled again, it holds the new slip alone.
    storeSlip(StoredSlip{.dno = 2}, numberedLines(1));
    Slip_prn(session).FillMeiFromSlip(2);
    EXPECT_EQ(session.db().scalar("SELECT COUNT(*) FROM Mei").toInt(), 1);
}

TEST_F(SlipPrn, SlipHeaderAndLineRemarksOfTheCurrentOffice) {
    storeSlip(StoredSlip{.dno = 7, .torCode = 300, .nouCode = 2, .hizuke = QDate(2024, 7, 1), .eigCode = 2}, numberedLines(1));  // office 2
    exec("INSERT INTO DudB (Dno, Eda, EigCode, Bikou) VALUES (1, 2, 1, '冷蔵'), (7, 1, 2, '他営業所')");
        Slip_prn prn(session);
    long tor = -5, nou = -5;
    QString hizuke = "x";
    prn.SlipHeader(1, tor, nou, hizuke);
    EXPECT_EQ(tor, 100);
    EXPECT_EQ(nou, 0);
    EXPECT_EQ(hizuke, "2024-06-10");
    prn.SlipHeader(7, tor, nou, hizuke);  // not this office's
    EXPECT_EQ(tor, 0);
    EXPECT_EQ(nou, 0);
    EXPECT_EQ(hizuke, "");

    EXPECT_EQ(prn.LineRemark(1, 2), "冷蔵");
    EXPECT_EQ(prn.LineRemark(1, 1), "");
    EXPECT_EQ(prn.LineRemark(7, 1), "");
}

TEST_F(SlipPrn, SumsOverTheLinesCountNullAsZero) {
    exec("UPDATE Dud SET ZeiGaku = NULL, UGaku = NULL WHERE Eda = 2");
    db::Recordset lines = session.db().openRecordset("SELECT Eda, ZeiGaku, UGaku FROM Dud ORDER BY Eda");
    lines.moveLast();
    EXPECT_EQ(Slip_prn::SumZeigaku(lines), Currency(40));
    EXPECT_EQ(lines.integer("Eda"), 1) << "left on the first line";
    lines.moveLast();
    EXPECT_EQ(Slip_prn::SumUGaku(lines), Currency(400));
    EXPECT_EQ(lines.integer("Eda"), 1) << "left on the first line";
}

// The figures a markup note is set up with come back from the print: the
// customer's tax notice, the slip's tax and amounts, its date.
TEST_F(SlipPrn, TheFiguresOfTheSlipSetUpAreReadBack) {
    Slip_prn prn(session);
    ASSERT_TRUE(prn.PrepareSlip(1, 0));
    EXPECT_EQ(prn.figures().taxNotice, 2);
    EXPECT_EQ(prn.figures().tax, Currency(60));
    EXPECT_EQ(prn.figures().amount, Currency(600));
    EXPECT_EQ(prn.figures().date, QDate(2024, 6, 10));
    EXPECT_FALSE(prn.PrepareSlip(99, 0));
    EXPECT_EQ(prn.figures().amount, Currency(600)) << "a slip the office lacks leaves them";
}

}  // namespace
}  // namespace zv::test

// The printer choice window and the printer helpers, over a fixed list
// of printers (no printer exists where the tests run).

#include "PrintTestSupport.h"

#include "print/KeptPapers.h"
#include "print/PaperNames.h"
#include "print/Prt_frm.h"
#include "support/PrinterChoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace zv::test {
namespace {

class PrinterChoice : public PrintTest {
protected:
    static QComboBox *list(const Prt_frm &f) { return control<QComboBox>(f, "cbox"); }
    static QString shown(const Prt_frm &f, const char *label) { return shownText(control(f, label)); }
};

TEST_F(PrinterChoice, ListsThePrintersAndShowsTheOneInUse) {
    Prt_frm f(nullptr, QStringLiteral("見本"), std::nullopt);
    EXPECT_EQ(f.windowTitle(), "印刷");
    QStringList names;
    for (int i = 0; i < list(f)->count(); ++i) names << list(f)->itemText(i);
    EXPECT_EQ(names, (QStringList{"LBP-Office", "VP-Dot", print::pdfPrinterName()}));
    EXPECT_EQ(list(f)->currentText(), "LBP-Office");  // the system's default first
    EXPECT_EQ(shown(f, "sPrtName"), "LBP-Office");
    EXPECT_EQ(shown(f, "sPort"), "ipp://office/lbp");
    EXPECT_EQ(shownPaperAndOrientation(f), (QStringList{"A4、210 x 297 mm", "縦"}));
    EXPECT_FALSE(f.Flag);
    EXPECT_TRUE(control(f, "excelsave")->isHidden());
}

// A layout drawn for A4 landscape: every printer that offers A4 starts
// from it, the PDF entry too; a printer without A4 keeps its own paper.
TEST_F(PrinterChoice, ThePaperOfTheLayoutIsProposedWhereThePrinterOffersIt) {
    print::PrinterInfo b5 = laserPrinter();
    b5.name = QStringLiteral("B5-Only");
    b5.papers = {13};
    b5.defaultPaper = 13;
    printers->printers << b5;
    Prt_frm f(nullptr, QStringLiteral("見本"), LayoutPaper{LayoutPaper::A4, LayoutPaper::Landscape});
    EXPECT_EQ(shown(f, "sPrtName"), "LBP-Office");
    EXPECT_EQ(shownPaperAndOrientation(f), (QStringList{"A4、210 x 297 mm", "横"}));
    const struct {
        QString printer;
        int paper;
        const char *orientation;
    } cases[] = {
        {QStringLiteral("VP-Dot"), 9, "横"},
        {print::pdfPrinterName(), 9, "横"},
        {QStringLiteral("B5-Only"), 13, "縦"},
        {QStringLiteral("LBP-Office"), 9, "横"},
    };
    for (const auto &c : cases) {
        pickPrinter(f, c.printer);
        EXPECT_EQ(shown(f, "sPrtName"), c.printer);
        EXPECT_EQ(shownPaperAndOrientation(f), (QStringList{print::paperName(c.paper), QString::fromUtf8(c.orientation)}))
            << c.printer.toStdString();
    }
    pickPrinter(f, print::pdfPrinterName());
    pressOk(f);
    EXPECT_EQ(dialog::CurrentPrinter().name, print::pdfPrinterName());
    EXPECT_EQ(dialog::CurrentPaper(), 9);
    EXPECT_EQ(dialog::CurrentOrientation(), 2);
}

// A paper chosen in the page setup is kept for that print alone, in the
// settings folder (a later run reads it there); choosing the print's own
// paper again forgets it. (The page setup opens for the PDF entry: the
// printers of the test are no devices it could ask.)
TEST_F(PrinterChoice, APaperChosenForAPrintIsKeptForItAcrossRuns) {
    const LayoutPaper b4Landscape{12, LayoutPaper::Landscape};
    const auto opened = [](const QString &print, LayoutPaper drawnFor) {
        Prt_frm f(nullptr, print, drawnFor);
        return shownPaperAndOrientation(f);
    };
    {
        Prt_frm f(nullptr, QStringLiteral("得意先元帳"), b4Landscape);
        pickPrinter(f, print::pdfPrinterName());
        choosePaperInPageSetup(f, 9, false);
        EXPECT_EQ(shownPaperAndOrientation(f), (QStringList{"A4、210 x 297 mm", "縦"}));
        pressOk(f);
    }
    EXPECT_EQ(dialog::CurrentPaper(), 9);
    EXPECT_TRUE(QFile::exists(QDir(settingsFolder.path()).filePath("PrintPapers.ini")));
    EXPECT_EQ(opened(QStringLiteral("得意先元帳"), b4Landscape), (QStringList{"A4、210 x 297 mm", "縦"}));
    EXPECT_EQ(opened(QStringLiteral("売掛残高一覧表"), b4Landscape), (QStringList{"B4 (JIS)、257 x 364 mm", "横"}));
    {
        Prt_frm f(nullptr, QStringLiteral("得意先元帳"), b4Landscape);
        pressOk(f);  // OK without the page setup keeps what was kept
    }
    EXPECT_EQ(opened(QStringLiteral("得意先元帳"), b4Landscape), (QStringList{"A4、210 x 297 mm", "縦"}));
    {
        Prt_frm f(nullptr, QStringLiteral("得意先元帳"), b4Landscape);
        choosePaperInPageSetup(f, 12, true);
        pressOk(f);
    }
    EXPECT_FALSE(print::KeptPaper(QStringLiteral("得意先元帳")));
    // A kept paper the printer does not offer gives way to the print's own.
    dialog::SetDefaultPrinter(QStringLiteral("LBP-Office"));
    print::KeepPaper(QStringLiteral("得意先元帳"), LayoutPaper{70, LayoutPaper::Portrait});
    EXPECT_EQ(opened(QStringLiteral("得意先元帳"), b4Landscape), (QStringList{"B4 (JIS)、257 x 364 mm", "横"}));
}

TEST_F(PrinterChoice, APickShowsThePrinterButChangesNothingBeforeOk) {
    Prt_frm f(nullptr, QStringLiteral("見本"), std::nullopt);
    pickPrinter(f, "VP-Dot");
    EXPECT_EQ(shown(f, "sPrtName"), "VP-Dot");
    EXPECT_EQ(shownPaperAndOrientation(f), (QStringList{"B4 (JIS)、257 x 364 mm", "横"}));
    EXPECT_EQ(dialog::CurrentPrinter().name, "LBP-Office");
    pressCancel(f);
    EXPECT_FALSE(f.Flag);
    EXPECT_EQ(dialog::CurrentPrinter().name, "LBP-Office");
}

TEST_F(PrinterChoice, OkKeepsTheChoiceForTheRunOnly) {
    {
        Prt_frm f(nullptr, QStringLiteral("見本"), std::nullopt);
        pickPrinter(f, "VP-Dot");
        pressOk(f);
        EXPECT_TRUE(f.Flag);
    }
    EXPECT_EQ(dialog::CurrentPrinter().name, "VP-Dot");
    EXPECT_EQ(dialog::CurrentPaper(), 12);
    EXPECT_EQ(printers->systemDefault, "LBP-Office");  // the system's setting is left alone
    // The next choice starts from it.
    Prt_frm again(nullptr, QStringLiteral("見本"), std::nullopt);
    EXPECT_EQ(list(again)->currentText(), "VP-Dot");
}

TEST_F(PrinterChoice, ClosingTheWindowIsCancel) {
    Prt_frm f(nullptr, QStringLiteral("見本"), std::nullopt);
    QTimer::singleShot(0, &f, [&f] {
        pickPrinter(f, "VP-Dot");
        f.close();
    });
    f.exec();
    EXPECT_FALSE(f.Flag);
    EXPECT_EQ(dialog::CurrentPrinter().name, "LBP-Office");
}

TEST_F(PrinterChoice, ATypedNameChangesNoPrinter) {
    Prt_frm f(nullptr, QStringLiteral("見本"), std::nullopt);
    list(f)->setEditText("どこにもないプリンタ");  // typed over the list's text
    QTest::keyClick(list(f)->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(shown(f, "sPrtName"), "LBP-Office");
    pressOk(f);
    EXPECT_EQ(dialog::CurrentPrinter().name, "LBP-Office");
}

// The slip screen says so when it opens the choice for a delivery note;
// which window is active decides nothing (a print of a window over the
// slip screen is no delivery note of it).
TEST_F(PrinterChoice, TheSlipCopyBoxIsOfferedOnlyWhenTheSlipScreenAsksForLayout7) {
    QWidget slip;
    slip.setObjectName("Slip_frm");
    slip.show();
    QApplication::setActiveWindow(&slip);

    for (const auto &[slipScreenLayout, offered] : {std::pair{7, true}, {3, false}, {0, false}}) {
        Prt_frm f(&slip, QStringLiteral("見本"), std::nullopt, slipScreenLayout);
        auto *saveCopy = control<QCheckBox>(f, "excelsave");
        EXPECT_EQ(saveCopy->isHidden(), !offered) << slipScreenLayout;
        EXPECT_FALSE(saveCopy->isChecked());
        saveCopy->setChecked(true);  // even a hidden box ticked by code does not count
        pressOk(f);
        EXPECT_EQ(f.SaveSlipCopy, offered) << slipScreenLayout;
    }
    Prt_frm f(nullptr, QStringLiteral("見本"), std::nullopt, 7);
    control<QCheckBox>(f, "excelsave")->click();
    pressCancel(f);
    EXPECT_FALSE(f.SaveSlipCopy);  // cancel asks for nothing
}

TEST_F(PrinterChoice, WithoutPrintersThePdfFileIsTheChoice) {
    printers->printers.clear();
    printers->systemDefault.clear();
    Prt_frm f(nullptr, QStringLiteral("見本"), std::nullopt);
    ASSERT_EQ(list(f)->count(), 1);
    EXPECT_EQ(list(f)->currentText(), print::pdfPrinterName());
    EXPECT_EQ(shown(f, "sPort"), dialog::PdfFolder());
    EXPECT_EQ(shownPaperAndOrientation(f).first(), "A4、210 x 297 mm");
    pressOk(f);
    EXPECT_TRUE(dialog::CurrentPrinter().isPdf);
    EXPECT_FALSE(dialog::IsDotPrinter());
}

TEST_F(PrinterChoice, DotPrinterBelow300DotsPerInch) {
    for (const auto &[dpi, dot] : {std::pair{180, true}, {299, true}, {300, false}, {600, false}}) {
        printers->printers[0].dpiX = dpi;
        bool isDot = !dot;
        dialog::IsDotPrinter(isDot);
        EXPECT_EQ(isDot, dot) << dpi;
    }
}

TEST(PaperNames, TheTableOfPaperNumbers) {
    using print::paperName;
    EXPECT_EQ(paperName(9), "A4、210 x 297 mm");
    EXPECT_EQ(paperName(1), "レター、8 1/2 x 11 in");
    EXPECT_EQ(paperName(43), "はがき 100 x 148");
    EXPECT_EQ(paperName(48), "RESERVED--DO NOT USE");
    EXPECT_EQ(paperName(49), paperName(48));
    EXPECT_EQ(paperName(69), "往復はがき　200 x 148 mm");
    EXPECT_EQ(paperName(71), "角形２号 240 x 332");
    EXPECT_EQ(paperName(118).isEmpty(), false);
    for (int empty : {0, 119, 200, 255}) EXPECT_EQ(paperName(empty), "") << empty;
    EXPECT_EQ(paperName(256), "ユーザ定義");
    EXPECT_EQ(paperName(300), "ユーザ定義");
}

// The sides a name gives in millimetres are those of the page the paper
// number prints on (either way round), to the millimetre: B4 is the
// Japanese B4 of 257 x 364 mm that the invoices and lists come out on.
TEST(PaperNames, EveryNameInMillimetresIsThePageThePaperPrintsOn) {
    static const QRegularExpression sides(QStringLiteral("(\\d+) x (\\d+)(?: mm)?$"));
    constexpr double TwipsPerMm = 1440 / 25.4;
    int named = 0;
    for (int paper = 1; paper <= 118; ++paper) {
        const QString name = print::paperName(paper);
        const QRegularExpressionMatch m = sides.match(name);
        if (!m.hasMatch() || QPageSize::id(paper) == QPageSize::Custom) continue;
        ++named;
        print::PrinterInfo printer;
        printer.papers = {paper};
        const QSizeF page = print::PageGeometry::forPaper(printer, paper, 1).pageTwips / TwipsPerMm;
        const double shorter = std::min(m.captured(1).toDouble(), m.captured(2).toDouble());
        const double longer = std::max(m.captured(1).toDouble(), m.captured(2).toDouble());
        EXPECT_NEAR(std::min(page.width(), page.height()), shorter, 1.0) << paper << " " << name.toStdString();
        EXPECT_NEAR(std::max(page.width(), page.height()), longer, 1.0) << paper << " " << name.toStdString();
    }
    EXPECT_GT(named, 60);
    EXPECT_EQ(print::paperName(12), "B4 (JIS)、257 x 364 mm");
}

}  // namespace
}  // namespace zv::test

// Every spreadsheet form of the system filled from the long data (both
// kinds of delivery place among it) as the operator prints it, and turned
// into PDF by the office suite itself, all in one conversion: each word of
// every page stands clear of the borders of its cells, of the word before
// it on its line, and shows every character in ink; an amount of eight
// figures prints at 8 points or more, a wider one at 7; slip numbers and
// postal codes read whole, and a form addressed to a partner keeps its
// honorific and the shop name it prints whole after the name (cut, if at
// all, at a whole character).

#include "LongData.h"
#include "WidestYear.h"
#include "PdfCharacters.h"
#include "PdfLayoutCheck.h"
#include "support/PdfTextSizes.h"

#include "accounting/KaikeiZandaka_frm.h"
#include "billing/interim/InterimRun.h"
#include "support/CopyingConverter.h"
#include "billing/invoices/InvoiceRun.h"
#include "billing/invoices/ReceiptIssue.h"
#include "ledgers/lists/BalanceList.h"
#include "ledgers/lists/BalanceOutputs.h"
#include "ledgers/lists/LedgerSheets.h"
#include "ledgers/lists/LedgerView.h"
#include "platform/xlsx/XlsxBook.h"
#include "prices/PartnerPrices.h"
#include "prices/PriceSheet.h"
#include "print/Excel.h"
#include "print/ExcelHost.h"
#include "print/ExcelPdf.h"
#include "print/dialog.h"
#include "slips/entry/SlipLines.h"
#include "slips/print/SlipSpreadsheets.h"
#include "slips/print/Slip_prn.h"
#include "stock/Syuzei_frm.h"
#include "support/ModalAnswer.h"
#include "support/TestServices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace zv::test {
namespace {

struct FormCase {
    QString name;
    std::function<void(Session &)> print;  // as the operator prints it, with the test's session
    QString paperOf;  // the template whose paper the printer choice opens on
    QStringList shows = {};  // figures it must show whole
    std::optional<Addressing> addressee = std::nullopt;  // none: the form is addressed to no partner
};

// The printer choice holds the form's own paper, as it opens on it, and
// the form is printed.
void printOnItsPaper(const FormCase &c, Session &s) {
    const std::optional<LayoutPaper> paper = Excel::TemplatePaper(c.paperOf);
    ASSERT_TRUE(paper.has_value()) << c.paperOf.toStdString();
    dialog::SetPaper(paper->paper, paper->orientation);
    c.print(s);
}

invoices::RunInput invoiceInput(int layout) {
    invoices::RunInput in;
    in.month = 6;
    in.closingDay = 31;
    in.issueDate = QDate(2024, 6, 30);
    in.choice.layout = layout;
    in.choice.commonSheet = layout == 0;
    return in;
}

FormCase invoice(int layout) {
    const std::map<int, const char *> templates = {
        {0, "共通請求書"}, {5, "ガモル請求書"}, {11, "ベスカ請求書"}, {12, "ソルタ請求書"}, {16, "ロデナ請求書"}};
    return {QStringLiteral("請求書 %1").arg(layout),
            [layout](Session &s) {
                const invoices::RunResult r = invoices::InvoiceRun(s, invoiceInput(layout)).SelectInvoiceCustomers();
                EXPECT_FALSE(r.failed) << r.error.toStdString();
            },
            // Layout 16's cover prints the shop name, its statement the
            // name and honorific only, as layouts 11 and 12 do, with no
            // postal code.
            QString::fromUtf8(templates.at(layout)), layout == 16 ? QStringList{LongShop} : QStringList{},
            Addressing{.shop = layout == 0 || layout == 5, .postalCode = layout != 11 && layout != 12}};
}

FormCase deliveryNote(int layout, long dno) {
    const std::map<int, const char *> templates = {
        {7, "ガモル納品書"}, {8, "共通納品書"}, {14, "ベスカ納品書"}, {16, "ロデナ納品書"}};
    return {QStringLiteral("納品書 %1 No.%2").arg(layout).arg(dno),
            [layout, dno](Session &s) {
                s.gSlipLayout = layout;
                Slip_prn(s).PrintSlip(dno, layout);
            },
            QString::fromUtf8(templates.at(layout)), {QString::number(dno)},
            // Layout 14 writes no honorific; 14 and 16 no postal code.
            Addressing{.honorific = layout != 14, .postalCode = layout != 14 && layout != 16}};
}

std::vector<FormCase> invoices() {
    std::vector<FormCase> out;
    for (const int layout : {0, 5}) out.push_back(invoice(layout));
    out.push_back({QStringLiteral("請求書印字 共通"), [](Session &s) {
                       interim::InterimInput in;
                       in.month = 6;
                       in.closingDay = 31;
                       in.issueDate = QDate(2024, 6, 30);
                       in.commonSheet = true;
                       const invoices::RunResult r = interim::InterimRun(s, in).SelectInvoiceCustomers();
                       EXPECT_FALSE(r.failed) << r.error.toStdString();
                   }, QStringLiteral("共通請求書"), {}, Addressing{}});
    // The customer's name before the form's own "様".
    out.push_back({QStringLiteral("領収証"), [](Session &s) {
                       EXPECT_GT(invoices::SelectReceiptCustomers(s, {6, 31, {}, {}}), 0);
                   }, QStringLiteral("共通領収証"), {}, Addressing{.shop = false, .postalCode = false}});
    return out;
}

// The spreadsheet delivery notes and the slip printed as an invoice, of
// the long slip and of the slips of both kinds of delivery place.
std::vector<FormCase> slipForms() {
    std::vector<FormCase> out;
    for (const long dno : {LongSlipNo, PlaceSlipNo, OwnAccountSlipNo}) {
        for (const int layout : {7, 8}) out.push_back(deliveryNote(layout, dno));
        out.push_back({QStringLiteral("伝票の請求書 No.%1").arg(dno), [dno](Session &s) {
                           Slip_prn(s).FillMeiFromSlip(dno);
                           SlipSpreadsheets::Run(SlipSpreadsheets::Form::Invoice, s, {dno});
                       }, QStringLiteral("共通請求書"), {QString::number(dno)}, Addressing{}});
    }
    return out;
}

std::vector<FormCase> lists() {
    std::vector<FormCase> out;
    out.push_back({QStringLiteral("A4元帳"), [](Session &s) {
                       lists::LedgerRange range;
                       range.kind = QStringLiteral("Tdc");
                       range.month = 6;
                       range.torCode = 100;
                       EXPECT_TRUE(lists::LedgerSheets::PrintTemplate(lists::LedgerView::Make(s, range)));
                   }, QStringLiteral("A4元帳")});
    for (const char *kind : {"Uza", "UzaDtl", "Kza"})
        out.push_back({QStringLiteral("A4残高一覧表 ") + QLatin1String(kind), [k = QString::fromLatin1(kind)](Session &s) {
                           lists::BalanceList list(s, k, true);
                           list.Run(6, 0);
                           EXPECT_TRUE(lists::BalanceOutputs::PrintTemplate(list, QDate(2024, 7, 1)));
                       }, QStringLiteral("A4残高一覧表")});
    // Headed by the customer's code and name.
    out.push_back({QStringLiteral("得意先別単価"), [](Session &s) {
                       ModalAnswer printer({QStringLiteral("OK")});
                       prices::PrintPriceSheet(nullptr, s, prices::PriceKind::of(QStringLiteral("Tka")), 100);
                   }, QStringLiteral("得意先別単価"), {}, Addressing{.shop = false, .honorific = false, .postalCode = false}});
    out.push_back({QStringLiteral("A4会計残高一覧表"), [](Session &s) {
                       s.gAccountingListExcel = 1;
                       accounting::KaikeiZandaka_frm form(ScreenOpening{s, {}, {}});
                       form.ebox->setText(QStringLiteral("6"));
                       form.ShowList();
                       ModalAnswer printer({QStringLiteral("OK")});
                       form.PrintList();
                   }, QStringLiteral("A4会計残高一覧表")});
    out.push_back({QStringLiteral("酒税報告書"), [](Session &s) {
                       stock::Syuzei_frm form(s);
                       form.ebox[0]->setText(QStringLiteral("2024/06/01"));
                       form.ebox[1]->setText(QStringLiteral("2024/06/30"));
                       form.Shuukei_Click();
                       ModalAnswer printer({QStringLiteral("OK")});
                       form.Prt_Click();
                   }, QStringLiteral("酒税報告書")});
    return out;
}

// The forms that print an amount a figure a box refuse the long data's
// amounts (saying which), and print the widest their boxes take: seven
// figures for invoice layout 11, eight for the others.
std::vector<FormCase> boxedForms() {
    std::vector<FormCase> out{invoice(11), invoice(12), invoice(16)};
    for (const long dno : {LongSlipNo, PlaceSlipNo, OwnAccountSlipNo})
        for (const int layout : {14, 16}) out.push_back(deliveryNote(layout, dno));
    return out;
}

// The figures of a converted form drawn smaller than a reader takes them
// at 100 %: an amount of eight figures under 8 points, a wider one under 7.
// Every text is read from what it draws; one that cannot be read is a
// fault of its own, never passed over.
QStringList smallFigures(const QString &pdf) {
    static const QRegularExpression figure(QStringLiteral("^[-−▲△¥￥\\\\]?[0-9][0-9,.]*$"));
    QStringList small;
    for (const DrawnText &t : pdfTextSizes(pdf)) {
        if (!t.read) {
            small << QStringLiteral("p.%1 a text of %2 pt at x %3, y %4 pt cannot be read")
                         .arg(t.page)
                         .arg(t.points, 0, 'f', 2)
                         .arg(qRound(t.at.x()))
                         .arg(qRound(t.at.y()));
            continue;
        }
        if (!figure.match(t.text).hasMatch()) continue;
        const qsizetype digits = std::count_if(t.text.begin(), t.text.end(), [](QChar c) { return c.isDigit(); });
        const double floor = digits <= 8 ? 8 : 7;
        if (t.points < floor - 0.05)
            small << QStringLiteral("p.%1 「%2」 %3 pt, under %4").arg(t.page).arg(t.text).arg(t.points, 0, 'f', 2).arg(floor);
    }
    return small;
}

class EverySpreadsheetForm : public LongDataTest {
protected:
    void SetUp() override {
        LongDataTest::SetUp();
        const QString generator = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../zorvek-templates"));
        QProcess make;
        make.start(generator, {folder.filePath(QStringLiteral("Prt"))});
        ASSERT_TRUE(make.waitForFinished(30000) && make.exitCode() == 0) << generator.toStdString();
        office = Excel::findOfficeProgram();
        ASSERT_FALSE(office.isEmpty()) << "LibreOffice (soffice) is needed: scripts/install-deps.sh installs it";
        // The runs hand their books to a copier in place of the office
        // suite; all of them are converted at the end, in one start of it.
        const QString copier = folder.filePath(QStringLiteral("copier"));
        ASSERT_TRUE(writeCopyingConverter(copier));
        ASSERT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("books"))));
        Excel::Host h = Excel::ProgramHost();
        h.officeProgram = [copier] { return copier; };
        h.printPdf = [this](const QStringList &copies) {
            for (const QString &copy : copies) {
                const QString book = folder.filePath(QStringLiteral("books/%1.xlsx").arg(books.size()));
                if (!QFile::copy(copy, book)) return false;
                books << book;
            }
            return true;
        };
        sheets.emplace(Services{.spreadsheets = std::make_shared<const Excel::Host>(h)});
        prices();
        liquor();
    }
    void TearDown() override {
        sheets.reset();
        LongDataTest::TearDown();
    }

    // Customer 100's prices kept by hand: the long product in every size.
    void prices() {
        exec("INSERT INTO Tka (TorCode, HinCode, SizCode, Tanka, Kake, IFlag) "
             "SELECT 100, HinCode, Code, 12345678.9, 100, 1 FROM Siz WHERE HinCode = '0000000001001'");
    }
    // Lines as wide as a slip of seven figures lets them be (833,333
    // each of twelve, 99,009 each of a hundred and one) and month amounts
    // of seven figures (a payment of 999,999, shown with its sign): a
    // balance billed of 9,663,124.
    void amountsTheBoxesTake() {
        exec("UPDATE Dud SET UGaku = 9999999 / (SELECT COUNT(*) FROM Dud WHERE Dno = ? AND UGaku <> 0) WHERE UGaku <> 0",
             {qlonglong(LongSlipNo)});
        exec("UPDATE Dud SET ZeiGaku = UGaku / 10 WHERE UGaku <> 0");
        exec("UPDATE Dny SET NGaku = 999999");
        exec("UPDATE TtoD SET Zenkaigaku = 1234567, NTotal = 999999, Genkin = 999999, Gaku = 8571420, HGaku = 0, "
             "NGaku = 0, KGaku = 0, Zeigaku = 857136, KTotal = 9428556");
    }
    // The long product is sake (class 1) in cases of twelve 1.8-litre
    // bottles: June's sales make seven figures of litres.
    void liquor() {
        exec("INSERT INTO Tni (Code, Namae) VALUES (2, 'ml')");
        exec("UPDATE Hin SET BgrCode = 1 WHERE Code = '0000000001001'");
        exec("UPDATE Siz SET Irisu = 12, Youryo = 1800, TniCode = 2 WHERE HinCode = '0000000001001'");
    }

    // The amounts of an everyday shop, a month of a few hundred thousand
    // yen in lines of twelve bottles, and its delivery places named as
    // shops name their branches.
    void everydayAmountsAndPlaces() {
        exec("UPDATE Nou SET Namae = '梅田店', Ryaku = '梅田店', Kana = 'ｳﾒﾀﾞﾃﾝ'");
        exec("UPDATE Tto SET NouNamae = '梅田店' WHERE NouCode <> 0");
        for (const char *lines : {"Dud", "Mtd", "Dcd", "Dsd", "Dhd"})
            exec(QStringLiteral("UPDATE %1 SET Suu = 12, UTanka = 1200, UGaku = 14400, STanka = 800, SGaku = 9600, "
                                "ZeiGaku = 1440 WHERE UGaku <> 0")
                     .arg(QLatin1String(lines)));
        exec("UPDATE Siz SET STanka = 800, Teika = 1500, Uri1 = 1200, Uri2 = 1200, Uri3 = 1200, Uri4 = 1200, Uri5 = 1200");
        exec("UPDATE ThiD SET TSuu = 150, SSuu = 12, USuu = 24, KSuu = 0");
        exec("UPDATE Tka SET Tanka = 1180, Kake = 98.33");
        exec("UPDATE Dny SET NGaku = 150000");
        for (const char *month : {"TtoD", "TsiD"})
            exec(QStringLiteral("UPDATE %1 SET Zenkaigaku = 254000, NTotal = 150000, Genkin = 150000, Gaku = 172800, "
                                "HGaku = 0, NGaku = 0, KGaku = 0, Zeigaku = 17280, KTotal = 294080")
                     .arg(QLatin1String(month)));
    }

    // Each case printed on its paper, with the books it printed.
    void printEach(const std::vector<FormCase> &cases) {
        for (const FormCase &c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            const qsizetype first = books.size();
            printOnItsPaper(c, yearSession());
            EXPECT_GT(books.size(), first) << "nothing printed\n" << messages.join('\n').toStdString();
            printed.push_back({c, first, books.size() - first});
        }
    }
    // The invoices, slip forms and lists, each as `as` gives it, printed
    // (the price list's hint the only message); then each form of boxed
    // figures refused, its figures wider than its boxes.
    template <typename As>
    void printAllAndRefuseTheBoxed(As as) {
        for (const auto &part : {invoices(), slipForms(), lists()}) printEach(as(part));
        EXPECT_EQ(messages, QStringList{QStringLiteral("Ａ４縦を設定してください。")}) << "the price list's hint only";
        messages.clear();
        for (const FormCase &c : boxedForms()) {
            SCOPED_TRACE(c.name.toStdString());
            printOnItsPaper(c, yearSession());
            EXPECT_TRUE(messages.join('\n').contains(QStringLiteral("欄に収まらないため印刷しませんでした")));
            messages.clear();
        }
    }
    // The forms of boxed figures printed with the amounts their boxes
    // take, without a message.
    void printTheBoxedAtTheirWidest(const QString &label = QString()) {
        amountsTheBoxesTake();
        std::vector<FormCase> cases = boxedForms();
        for (FormCase &c : cases) c.name += label;
        printEach(cases);
        EXPECT_EQ(messages, QStringList());
    }
    // Every book printed, turned into PDF in one start of the office suite.
    QStringList convertAll() {
        QStringList pdfs;
        QString error;
        const QString out = folder.filePath(QStringLiteral("pdf"));
        EXPECT_TRUE(QDir().mkpath(out));
        EXPECT_TRUE(Excel::convertToPdf(office, books, out, &pdfs, &error)) << error.toStdString();
        return pdfs;
    }

    struct Printed {
        FormCase form;
        qsizetype firstBook, books;
    };
    QString office;
    std::vector<Printed> printed;
    QStringList books;  // every book printed, in order
    std::optional<TestServices> sheets;  // the books handed to the copier and kept
};

TEST_F(EverySpreadsheetForm, EveryWordStandsClearOfItsBordersAndNeighboursInInk) {
    printAllAndRefuseTheBoxed([](const std::vector<FormCase> &part) { return part; });
    printTheBoxedAtTheirWidest();
    const QStringList pdfs = convertAll();
    ASSERT_EQ(pdfs.size(), books.size());
    for (const Printed &p : printed) {
        SCOPED_TRACE(p.form.name.toStdString());
        QStringList faults, small;
        QString blank;
        PageTexts pages;
        for (qsizetype b = p.firstBook; b < p.firstBook + p.books; ++b) {
            faults << pdfLayoutFaults(pdfs[b]);
            small << smallFigures(pdfs[b]);
            blank += pdfCharactersWithoutInk(pdfs[b]);
            for (auto &page : pdfPageTexts(pdfs[b])) pages.push_back(std::move(page));
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 40).join(u'\n').toStdString();
        EXPECT_EQ(small, QStringList());
        EXPECT_EQ(blank, QString());
        EXPECT_EQ(missingFigures(pages, p.form.shows), QStringList());
        if (p.form.addressee) {
            EXPECT_EQ(addresseeFaults(pages, LongAddressee, *p.form.addressee), QStringList());
        }
    }
}

// The texts of a printed book's cells, each in a box of its row and
// column, so that a name read on in the cell under it reads whole.
PageTexts cellTexts(const QString &book) {
    xlsx::Book b;
    QString error;
    if (!b.open(book, QStringLiteral("Sheet1"), &error)) return {{{error, {}}}};
    std::vector<PlacedText> cells;
    for (const xlsx::CellPlace &c : b.cellPlaces()) {
        const xlsx::CellValue v = b.value(c.row, c.column);
        if (v.kind == xlsx::CellValue::Kind::Text) cells.push_back({v.text, QRectF(100 * c.column, 100 * c.row, 90, 90)});
    }
    return {cells};
}

// The widest year (WidestYear.h), with negative figures and again with
// positive ones and the long slip at the slip screen's capacity (a
// hundred and one lines: the widest sums a slip makes, on every page of
// it), on every spreadsheet form: every figure whole in its cell, clear
// of the borders and of its neighbours, at 7 points or more (8 for one of
// eight figures), every name as long as its field whole in its cell and
// on the paper, a partner's with its shop name and honorific. The forms
// whose boxes hold fewer figures refuse the widest and print, with the
// same names, the widest they take. All the books in one start of the
// office suite.
class WidestSpreadsheetForm : public EverySpreadsheetForm {
protected:
    const YearNames &names() const override { return FullNames; }
    void SetUp() override {
        EverySpreadsheetForm::SetUp();
        fillTexts(yearSession().db());
    }
    // The long slip as many lines long as the slip screen takes, in each
    // of its tables: its first line again up to the last.
    void fillLongSlipToCapacity() {
        for (const char *lines : {"Dud", "Mtd", "Dcd", "Dsd", "Dhd"}) {
            const QString table = QLatin1String(lines);
            exec(QStringLiteral("CREATE TEMP TABLE CopiedLine AS SELECT * FROM %1 WHERE Dno = ? AND Eda = 1").arg(table),
                 {qlonglong(LongSlipNo)});
            for (int eda = LongLines + 3; eda <= slips::SlipLines::Capacity; ++eda) {
                exec("UPDATE CopiedLine SET Eda = ?", {eda});
                exec(QStringLiteral("INSERT INTO %1 SELECT * FROM CopiedLine").arg(table));
            }
            exec("DROP TABLE CopiedLine");
        }
    }
    // Customer 100's month as wide as the long slip at its capacity and
    // the lines of its place billed through it make it: purchases and tax
    // of twelve figures with the widest lines.
    void monthOfTheFullSlip(const WidestFigures &f) {
        // The slip's lines of figures (all but its set and its remark) and the place's two.
        constexpr int lines = slips::SlipLines::Capacity;
        exec("UPDATE TtoD SET Gaku = ?, Zeigaku = ?, KTotal = ? WHERE TorCode = 100 AND NouCode = 0",
             {(f.amount * lines).toVariant(), (f.tax * lines).toVariant(), (f.amount * lines + f.eachAdjustment * 3).toVariant()});
    }
    // The cases again under names that tell which figures they print; a
    // bill's lines show their quantity whole.
    static std::vector<FormCase> labelled(std::vector<FormCase> cases, const WidestFigures &f) {
        for (FormCase &c : cases) {
            if (c.name.contains(QStringLiteral("請求書")) || c.name.contains(QStringLiteral("納品書")))
                c.shows << figureText(f.quantity);
            c.name += QStringLiteral(" (%1)").arg(QLatin1String(f.label));
        }
        return cases;
    }
};

TEST_F(WidestSpreadsheetForm, EveryFigureAndNameStandsWholeInItsCellAndOnThePaper) {
    const auto printWidest = [this](const WidestFigures &f) {
        printAllAndRefuseTheBoxed([&f](const std::vector<FormCase> &part) { return labelled(part, f); });
        printTheBoxedAtTheirWidest(QStringLiteral(" (%1)").arg(QLatin1String(f.label)));
    };
    widenYear(yearSession(), NegativeFigures);
    printWidest(NegativeFigures);
    // The widest sums: positive figures, the long slip at its capacity.
    fillLongSlipToCapacity();
    widenYear(yearSession(), PositiveFigures);
    monthOfTheFullSlip(PositiveFigures);
    printWidest(PositiveFigures);
    const QStringList pdfs = convertAll();
    ASSERT_EQ(pdfs.size(), books.size());
    const QStringList whole = fullNamesOf(names());
    for (const Printed &p : printed) {
        SCOPED_TRACE(p.form.name.toStdString());
        QStringList faults, small, cut;
        QString blank;
        PageTexts pages;
        for (qsizetype b = p.firstBook; b < p.firstBook + p.books; ++b) {
            faults << pdfLayoutFaults(pdfs[b]);
            small << smallFigures(pdfs[b]);
            blank += pdfCharactersWithoutInk(pdfs[b]);
            cut << namesCutShort(cellTexts(books[b]), whole);
            for (auto &page : pdfPageTexts(pdfs[b])) pages.push_back(std::move(page));
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 40).join(u'\n').toStdString();
        EXPECT_EQ(small, QStringList());
        EXPECT_EQ(blank, QString());
        EXPECT_EQ(cut, QStringList()) << "in the cells";
        EXPECT_EQ(namesCutShort(pages, whole), QStringList()) << "on the paper";
        EXPECT_EQ(missingFigures(pages, p.form.shows), QStringList());
        if (p.form.addressee) {
            Addressing wholeName = *p.form.addressee;
            wholeName.wholeName = true;
            EXPECT_EQ(addresseeFaults(pages, addresseeOf(names()), wholeName), QStringList());
        }
    }
}

// The template a printed book was filled on: the one whose merged blocks
// it has (filling never merges nor splits a block).
QString templateOf(const QString &book, const std::map<QString, xlsx::SheetGeometry> &templates) {
    xlsx::Book b;
    QString error;
    if (!b.open(book, QStringLiteral("Sheet1"), &error)) return {};
    const std::vector<xlsx::CellRange> merges = b.geometry().merges;
    for (const auto &[name, geometry] : templates)
        if (geometry.merges == merges) return name;
    return {};
}

// Read on the paper its printer choice opens on, with everyday names and
// amounts, every spreadsheet form prints its texts at 8 points or more
// (nothing shrinks them: the templates are drawn for their paper, not
// fitted to it), and each sheet of a book on its own orientation (a
// landscape sheet of a portrait invoice comes out landscape).
// The same year as an everyday shop keeps it: short names, everyday amounts.
class EverydaySpreadsheetForm : public EverySpreadsheetForm {
protected:
    const YearNames &names() const override { return ShortNames; }
    void SetUp() override {
        EverySpreadsheetForm::SetUp();
        everydayAmountsAndPlaces();
    }
};

TEST_F(EverydaySpreadsheetForm, EveryFormPrintsItsTextsAtEightPointsOrMoreOnItsOwnOrientation) {
    for (const auto &part : {invoices(), slipForms(), lists(), boxedForms()}) printEach(part);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Ａ４縦を設定してください。")}) << "the price list's hint only";
    std::map<QString, xlsx::SheetGeometry> templates;
    std::map<QString, LayoutPaper> papers;
    for (const QString &file : QDir(folder.filePath(QStringLiteral("Prt"))).entryList({QStringLiteral("*.xlsx")})) {
        const QString name = QFileInfo(file).completeBaseName();
        xlsx::Book b;
        QString error;
        ASSERT_TRUE(b.open(folder.filePath(QStringLiteral("Prt/") + file), QStringLiteral("Sheet1"), &error));
        templates[name] = b.geometry();
        papers[name] = *Excel::TemplatePaper(name);
    }
    const QStringList pdfs = convertAll();
    ASSERT_EQ(pdfs.size(), books.size());
    for (const Printed &p : printed) {
        SCOPED_TRACE(p.form.name.toStdString());
        for (qsizetype b = p.firstBook; b < p.firstBook + p.books; ++b) {
            const QString form = templateOf(books[b], templates);
            ASSERT_FALSE(form.isEmpty()) << "no template has the blocks of " << books[b].toStdString();
            const auto doc = openPdf(pdfs[b]);
            ASSERT_TRUE(doc);
            for (int page = 0; page < doc->numPages(); ++page) {
                const QSizeF size = doc->page(page)->pageSizeF();
                EXPECT_EQ(size.width() > size.height(), papers.at(form).orientation == LayoutPaper::Landscape)
                    << form.toStdString() << " p." << page + 1 << " comes out " << size.width() << " x " << size.height();
            }
            QStringList small;
            for (const DrawnText &t : pdfTextSizes(pdfs[b]))
                if (t.points < 8 - 0.05)
                    small << QStringLiteral("p.%1 「%2」 %3 pt").arg(t.page).arg(t.text).arg(t.points, 0, 'f', 1);
            EXPECT_TRUE(small.isEmpty()) << form.toStdString() << ": " << small.size() << " texts under 8 pt\n"
                                         << small.mid(0, 12).join(u'\n').toStdString();
        }
    }
}

}  // namespace
}  // namespace zv::test

/*
 * Checks how month rows become printed bank transfer forms, from the database to the recorded
 * page. The tests of collected requests seed customers, places and month rows, let CollectRequests
 * pick what is owed for month 3 and closing day 20 and, where the page matters, hand the result to
 * PrintRequests, which gives one page per request. The tests of the amount-only screen drive its
 * boxes and button and look at alerts, focus and the PDF files in pdfFolder. Printed texts are
 * found by exact position, so moving a field on a form means changing the coordinates here too.
 */
#include "InterimFixture.h"

#include "billing/interim/FurikoGakuOnly_frm.h"
#include "billing/interim/TransferRequests.h"
#include "print/PrintLayoutCheck.h"
#include "shell/DispatchRegistry.h"
#include "support/ModalAnswer.h"
#include "support/PdfReading.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <iterator>

namespace zv::test {
namespace {

class TransferRequestsTest : public InterimTest {
protected:
    void SetUp() override {
        InterimTest::SetUp();
        // Accounts 1 and 3 get different banks, so the bank name on a page tells which account was
        // chosen.
        exec("UPDATE Com SET Bank1 = '大阪銀行', Mise1 = '梅田支店', Koza1 = '1234567', Shurui1 = 1, "
             "Bank3 = '京都銀行', Mise3 = '四条支店', Koza3 = '7654321', Shurui3 = 2");
    }
    // The characters of the nine boxes of a group starting at x0, y.
    static QString boxes(const print::RecordedDocument &doc, int page, int x0, int y) {
        // Boxes lie 288 units apart and a box with no text, or an empty one, reads as a blank. For
        // 23000 in a group at x0 3800 the "2" is found at k = 4, x = 4952, and the result is four
        // blanks and five digits.
        QString text;
        for (int k = 0; k < 9; ++k) {
            QString c = QStringLiteral(" ");
            for (const auto &t : doc.texts(page))
                if (t.x == x0 + 288 * k && t.y == y && !t.text.isEmpty()) c = t.text;
            text += c;
        }
        return text;
    }
    // An empty optional means nothing was drawn at that point, while an empty string means an
    // empty text was. boxes() can't tell the two apart.
    static std::optional<QString> at(const print::RecordedDocument &doc, int page, int x, int y) {
        for (const auto &t : doc.texts(page))
            if (t.x == x && t.y == y) return t.text;
        return std::nullopt;
    }
};

TEST_F(TransferRequestsTest, TheMonthsClosingBalanceFillsEveryGroupOfBoxesWithTheCustomersId) {
    addCustomer(57, 20, QStringLiteral("山田商店"));
    addCustomer(58, 20, QStringLiteral("佐藤商店"));
    exec("UPDATE Tor SET BankCode = 3 WHERE Code = 58");
    // The amount asked for is the carried balance less receipts plus sales and tax: 5000 - 3000 +
    // 20000 + 1000 = 23000. Customer 58 comes to 10000 - 10000 = 0 and so gets no page.
    monthRow(57, 0, 3, {Currency(5000), Currency(3000), Currency(20000), 0, 0, 0, Currency(1000)});
    monthRow(58, 0, 3, {Currency(10000), Currency(10000)});  // owes nothing
    addPlace(57, 1, 2, QStringLiteral("北店"));
    addPlace(57, 2, 1, QStringLiteral("南店"));
    // The place with flag 2 gets its own page for 700. The 900 of the place with flag 1 makes no
    // page and isn't added to the customer's 23000 either.
    monthRow(57, 1, 3, {0, 0, Currency(700)}, 2);
    monthRow(57, 2, 3, {0, 0, Currency(900)}, 1);

    const interim::TransferRequests r = interim::CollectRequests(session(), 3, 20, std::nullopt, std::nullopt);
    ASSERT_EQ(r.requests.size(), 2);
    EXPECT_EQ(r.requests[1].nouCode, 1) << "the place billed on its own; the joint one makes none";
    EXPECT_EQ(r.requests[1].namae, QStringLiteral("北店"));
    const print::RecordedDocument doc = interim::PrintRequests(session(), r.requests, 0);
    ASSERT_EQ(doc.pageCount(), 2);
    // One group of boxes in each of the four parts of the form, all with the same amount.
    for (const auto &[x0, y] : {std::pair{3800, 880}, {6960, 2580}, {11740, 2160}, {16520, 2160}})
        EXPECT_EQ(boxes(doc, 0, x0, y), QStringLiteral("    23000")) << x0;
    EXPECT_EQ(at(doc, 0, 5040, 3600), QStringLiteral("ID=98057"));
    // The place's page carries the customer's code 57 in its ID, not the place's own code.
    EXPECT_EQ(at(doc, 1, 17860, 4080), QStringLiteral("ID=98057"));
    EXPECT_EQ(at(doc, 0, 360, 1800), QStringLiteral("大阪銀行"));
    EXPECT_EQ(at(doc, 0, 3360, 1800), QStringLiteral("(普通)"));
    EXPECT_EQ(at(doc, 0, 360, 4500), QStringLiteral("山田商店"));
    EXPECT_EQ(boxes(doc, 1, 3800, 880), QStringLiteral("      700"));

    const print::RecordedDocument form1 = interim::PrintRequests(session(), r.requests, 1);
    EXPECT_EQ(boxes(form1, 0, 13640, 1440), QStringLiteral("    23000"));
    EXPECT_EQ(at(form1, 0, 40, 2160), QStringLiteral("○"));
}

// A bank's and a branch's name of twenty bytes are wider than their boxes
// in any size of 7 points or more: each copy prints them on two lines, the
// second right under the first, or on one line where it has the room,
// clear of the texts beside and under them.
TEST_F(TransferRequestsTest, ALongBankAndBranchNameReadWholeInEveryCopyInSevenPointsOrMore) {
    const QString bank = QStringLiteral("北浜髙﨑信用金庫本店"), branch = QStringLiteral("梅田髙﨑支店出張所①");
    exec("UPDATE Com SET Bank1 = ?, Mise1 = ?", {bank, branch});
    addCustomer(57, 20, QStringLiteral("山田商店"));
    monthRow(57, 0, 3, {Currency(5000)});
    const interim::TransferRequests r = interim::CollectRequests(session(), 3, 20, std::nullopt, std::nullopt);
    ASSERT_EQ(r.requests.size(), 1);
    // Layout 0 repeats the bank's details in four copies, layout 1 in three.
    for (const auto &[layout, copies] : {std::pair{0, 4}, {1, 3}}) {
        const print::RecordedDocument doc = interim::PrintRequests(session(), r.requests, layout);
        const auto texts = doc.texts(0);
        // How many times the name reads whole, on its line or on two.
        const auto wholeReads = [&texts](const QString &name) {
            // A text counts as a start when the name begins with it, so a second line isn't
            // counted by itself. Empty texts are passed over because every string starts with the
            // empty one. The continuation is the nearest text below at the same x.
            int reads = 0;
            for (const auto &t : texts) {
                if (t.text.isEmpty() || !name.startsWith(t.text)) continue;
                QString read = t.text;
                const print::RecordedDocument::Text *under = nullptr;
                for (const auto &u : texts)
                    if (u.x == t.x && u.y > t.y && (!under || u.y < under->y)) under = &u;
                // A name already whole on one line is left as it is; joining the text below would
                // spoil the match.
                if (read != name && under) read += under->text;
                reads += read == name;
            }
            return reads;
        };
        EXPECT_EQ(wholeReads(bank), copies) << layout;
        EXPECT_EQ(wholeReads(branch), copies) << layout;
        const QStringList faults = layoutFaults(doc);
        EXPECT_TRUE(faults.isEmpty()) << layout << "\n" << faultReport(faults);
        // Uses contains rather than startsWith so that the second line of a split name has its
        // size checked as well.
        for (const auto &t : texts)
            if (!t.text.isEmpty() && (bank.contains(t.text) || branch.contains(t.text))) {
                EXPECT_GE(t.fontSize, 7) << layout << " " << t.text.toStdString();
            }
    }
}

// The four parts of the layout-0 form are torn apart at the bank: a
// remitter whose name and address fill their fields (the customer's and a
// place's billed on its own) prints every text inside its own part, whole
// except in the small copy of the second part.
TEST_F(TransferRequestsTest, ANameAndAddressThatFillTheirFieldsStayInTheirPartOfTheForm) {
    // One character repeated makes any shortened copy still a prefix of the full text, which is
    // how the loop below recognises a name or address that was cut.
    const QString name = QString(20, QChar(0x9AD9));     // 髙
    const QString address = QString(30, QChar(0x5D0E));  // 崎
    addCustomer(57, 20, name);
    exec("UPDATE Tor SET Addr1 = ?, Addr2 = ?, Tel = '0123-456-7890' WHERE Code = 57", {address, address});
    // The place gets the same name and address as the customer, so both pages can go through the
    // same checks.
    addPlace(57, 1, 2, name);
    exec("UPDATE Nou SET Addr1 = ?, Addr2 = ?, Tel = '0123-456-7890' WHERE TorCode = 57", {address, address});
    monthRow(57, 0, 3, {Currency(5000)});
    monthRow(57, 1, 3, {0, 0, Currency(700)}, 2);
    const interim::TransferRequests r = interim::CollectRequests(session(), 3, 20, std::nullopt, std::nullopt);
    ASSERT_EQ(r.requests.size(), 2);
    const print::RecordedDocument doc = interim::PrintRequests(session(), r.requests, 0);
    ASSERT_EQ(doc.pageCount(), 2);
    // Right edges of the four parts. A text belongs to the first part whose edge lies beyond its
    // left side: one starting at exactly 6960 is in the second part, where that part's amount
    // boxes begin.
    const int partEnds[] = {6960, 10260, 15080, 20880};
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        int remitterTexts = 0;
        for (const InkedText &t : inkedTexts(doc, page)) {
            const double left = t.ink.left();
            const int end = *std::find_if(std::begin(partEnds), std::end(partEnds), [&](int e) { return left < e; });
            // Measures the drawn ink, not the start point, with one unit of slack at the edge.
            EXPECT_LE(t.ink.right(), end + 1) << t.text.toStdString() << " at " << left;
            if (!name.startsWith(t.text) && !address.startsWith(t.text)) continue;
            ++remitterTexts;
            // The small copy keeps what its part holds; the others read whole.
            if (end != 10260) {
                EXPECT_TRUE(t.text == name || t.text == address) << t.text.toStdString() << " at " << left;
            }
        }
        // Counting catches a name or address line that was left out altogether, which the checks
        // in the loop would let pass.
        EXPECT_EQ(remitterTexts, 3 + 2 * 3) << "the name three times, both address lines three times";
        const QStringList faults = layoutFaults(doc);
        EXPECT_TRUE(faults.isEmpty()) << faultReport(faults);
    }
}

TEST_F(TransferRequestsTest, AnAmountTooWideOrAnUnknownAccountMakesNoRequestAndIsNamed) {
    // The limit is nine characters, one per box, and a minus sign takes one: 999999999 and
    // -99999999 fit, 1000000000 and -100000000 don't. A null or 0 bank code falls back to account
    // 1. Code 4 is accepted as it stands, while 5 is skipped. An account of 0 here means no
    // request is expected, so it isn't compared.
    struct Case {
        Currency zenkaigaku;
        QVariant bankCode;
        int requests, skipped, account;
    } cases[] = {
        {Currency(999999999), QVariant(), 1, 0, 1},
        {Currency(-99999999), 0, 1, 0, 1},
        {Currency(1000000000), 1, 0, 1, 0},
        {Currency(-100000000), 1, 0, 1, 0},
        {Currency(5000), 5, 0, 1, 0},
        {Currency(5000), 4, 1, 0, 4},
    };
    for (const Case &c : cases) {
        // Customer 1 is entered anew for each case, so the rows of the case before must go first.
        exec("DELETE FROM Tor");
        exec("DELETE FROM Tto");
        exec("DELETE FROM TtoD");
        addCustomer(1);
        exec("UPDATE Tor SET BankCode = ?", {c.bankCode});
        monthRow(1, 0, 3, {c.zenkaigaku});
        const interim::TransferRequests r = interim::CollectRequests(session(), 3, 20, 1, 1);
        EXPECT_EQ(r.requests.size(), c.requests) << c.zenkaigaku.raw();
        EXPECT_EQ(r.skipped.size(), c.skipped) << c.zenkaigaku.raw();
        if (c.skipped) {
            EXPECT_TRUE(r.skipped[0].startsWith(QStringLiteral("得意先 1："))) << r.skipped[0].toStdString();
        }
        if (c.requests) {
            EXPECT_EQ(r.requests[0].account, c.account);
        }
    }
}

TEST_F(TransferRequestsTest, TheAmountOnlyRequestPrintsEightCharactersAndOneJobPerCopy) {
    FakeDialogs dialogs;
    interim::FurikoGakuOnly_frm form(ScreenOpening{session(), {}, {}});
    form.ebox[0]->setText("15000");
    form.ebox_LostFocus(0);
    // Padded to ten characters, just the width of eight digits with their two commas, as in
    // 12,345,678.
    EXPECT_EQ(form.ebox[0]->text(), QStringLiteral("    15,000"));
    const print::RecordedDocument one = interim::PrintAmountOnly(session(), *form.AmountText(), true, "A1", "お振込");
    // These groups start 240 units to the right of those on the collected requests' form.
    for (const auto &[x0, y] : {std::pair{4040, 880}, {7200, 2580}, {11980, 2160}, {16760, 2160}}) {
        EXPECT_EQ(boxes(one, 0, x0, y), QStringLiteral("   15000 ")) << x0;
        // Asks at() because boxes() would show a blank for a missing text too; here the text must
        // exist and be empty.
        EXPECT_EQ(at(one, 0, x0 + 288 * 8, y), QString("")) << "the ninth line is empty";
    }
    EXPECT_EQ(at(one, 0, 1080, 3600), QStringLiteral("ID=A1"));

    // Box 1 holds the number of copies and box 2 the ID.
    form.ebox[1]->setText("3");
    form.ebox[2]->setText("A1");
    {
        // The answer has to be in place before the click, since a modal dialog holds up the call
        // until it is closed.
        ModalAnswer printer({QStringLiteral("OK")});
        form.Command_Click();
    }
    const QStringList pdfs = pdfFilesIn(pdfFolder.path());
    ASSERT_EQ(pdfs.size(), 3);
    for (const QString &pdf : pdfs) {
        const QString text = pdfToText(QDir(pdfFolder.path()).filePath(pdf), {"-layout"});
        // Digits are drawn one to a box, so the extracted text needn't hold "15000" in one piece;
        // a single digit is looked for instead.
        EXPECT_TRUE(text.contains(QLatin1Char('5'))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("ID="))) << "no ID line on several copies";
    }

    form.ebox[0]->setText("123456789");
    form.ebox_LostFocus(0);
    // Nine digits are over the limit of eight, and the text stays as typed, without commas or
    // padding.
    EXPECT_EQ(form.ebox[0]->text(), QStringLiteral("123456789")) << "never cut to the box";
    {
        ModalAnswer printer({QStringLiteral("OK")});
        form.Command_Click();
    }
    // Alerts pile up over the whole test, so those about the PDF files of the first printing are
    // filtered out.
    EXPECT_EQ(besidesPdfFiles(dialogs.alerts), QStringList{QStringLiteral("金額は８桁までで入力して下さい。")});
    // hasFocus() can be true only in the active window, so the focus is judged only when the form
    // is active.
    EXPECT_TRUE(form.ebox[0]->hasFocus() || !form.isActiveWindow()) << "the amount box takes the focus";
    // Still the three files of the first click: the refused amount printed nothing.
    EXPECT_EQ(pdfFilesIn(pdfFolder.path()).size(), 3);
}

// The button pressed with no amount or no copies to print says which box
// wants a figure and puts the focus there, instead of doing nothing.
TEST_F(TransferRequestsTest, TheAmountOnlyButtonNamesTheBoxThatWantsAFigure) {
    FakeDialogs dialogs;
    interim::FurikoGakuOnly_frm form(ScreenOpening{session(), {}, {}});
    form.show();
    QApplication::setActiveWindow(&form);
    // box is the index in ebox of the box that must get the focus. A zero amount is treated like
    // an empty one, and the copies must be at least 1.
    const struct {
        const char *amount, *copies;
        int box;
        QString message;
    } cases[] = {{"", "1", 0, QStringLiteral("金額が入力されていません。")},
                 {"0", "2", 0, QStringLiteral("金額が入力されていません。")},
                 {"15000", "", 1, QStringLiteral("「枚数」の範囲は１から９９９９です。")},
                 {"15000", "0", 1, QStringLiteral("「枚数」の範囲は１から９９９９です。")},
                 {"15000", "-1", 1, QStringLiteral("「枚数」の範囲は１から９９９９です。")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.copies);
        dialogs.alerts.clear();
        form.ebox[0]->setText(QString::fromLatin1(c.amount));
        form.ebox[1]->setText(QString::fromLatin1(c.copies));
        // No printer dialog should open. Should one appear, it is cancelled and counted, so the
        // case fails instead of waiting for an answer.
        ModalAnswer printer({QStringLiteral("ｷｬﾝｾﾙ")});
        // Goes through the button itself, so its connection to the handler is tested too.
        form.Command->click();
        EXPECT_EQ(printer.count(), 0);
        EXPECT_EQ(dialogs.alerts, QStringList{c.message});
        // focusWidget() names the child that last took the focus even if the window isn't active,
        // so no exception is needed here.
        EXPECT_EQ(form.focusWidget(), form.ebox[c.box]);
    }
    EXPECT_TRUE(pdfFilesIn(pdfFolder.path()).isEmpty());
}

}  // namespace
}  // namespace zv::test

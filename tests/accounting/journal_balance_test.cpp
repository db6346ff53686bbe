// The journal file of a month, run from its screen, against the accounting
// receivable balance list of the same month listed from its screen: what
// the file books to and from 売掛金 for each customer moves the account
// as the list does, a cash sale and an exempt customer's tax-included
// price among them.

#include "accounting/JournalFile.h"
#include "accounting/KaikeiZandaka_frm.h"
#include "accounting/Yayoi_frm.h"

#include "foundation/ImportText.h"
#include "foundation/TextBox.h"
#include "foundation/YearFixture.h"
#include "shell/DispatchRegistry.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipRemoval.h"
#include "slips/entry/SlipStamp.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/ListCells.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace zv;
using namespace zv::accounting;

namespace {

class JournalBalanceTest : public test::YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        yearSession().gTaxRateBefore = Currency(8);
        yearSession().gTaxRateAfter = Currency(10);
        yearSession().gTaxChangeDate = QDate(2019, 9, 30);
        // 10 per delivery note, 11 per invoice, 12 exempt; all closing on
        // the 31st, each with its head row so that the list shows it.
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Sime, Zeituuchi, HsuType, Hsu) VALUES "
             "(10, 1, '山田商店', '山田', 31, 2, 1, 1), (11, 1, '川村商会', '川村', 31, 1, 1, 1), "
             "(12, 1, '免税会', '免税', 31, 4, 1, 1)");
        exec("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae) SELECT Code, 0, 1, Namae FROM Tor");
    }
    // A slip (settlement 0 on account, 1 cash) of lines {tax kind, amount, tax}.
    void slip(long dno, long tor, int settle, const char *date, const QVector<std::array<long long, 3>> &lines) {
        exec("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Kubun, EigCode) VALUES (?, ?, ?, 0, ?, 1)",
             {qlonglong(dno), QString::fromLatin1(date), qlonglong(tor), settle});
        int eda = 0;
        for (const auto &[kind, amount, tax] : lines)
            exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, UGaku, ZeiGaku, ZeiFlag, TorCode, EigCode, Getudo, ThiFlag) "
                 "VALUES (?, ?, 0, ?, ?, ?, ?, ?, 1, 6, 0)",
                 {qlonglong(dno), ++eda, QString::fromLatin1(date), amount, tax, kind, qlonglong(tor)});
    }
    void enter(const QString &text) {
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    template <class Form>
    std::unique_ptr<Form> open(const char *name) {
        const ScreenFactory make = ScreenRegistry::find(QString::fromLatin1(name));
        if (!make) return nullptr;
        std::unique_ptr<Form> form(qobject_cast<Form *>(make(ScreenOpening{yearSession(), {}, {}})));
        if (!form) return nullptr;
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
        return form;
    }
    // June's journal of closing day `closingDay`, typed and run on its
    // screen: per customer (named by its short name in the line's
    // description), what the lines debit to 売掛金 less what they credit to
    // it, and how many receipt lines of each the file holds.
    QMap<QString, QString> journalMoves(const char *closingDay = "31", QMap<QString, int> *receipts = nullptr) {
        data.writeFile(JournalPathFile, data.file("yayoi.csv").toUtf8());
        test::CurrentFolder here(data.root());
        const std::unique_ptr<Yayoi_frm> form = open<Yayoi_frm>("Yayoi_frm");
        if (!form) return {};
        form->ebox[0]->setFocus();
        enter("2024"), enter("6"), enter("1");
        enter("2024"), enter("6"), enter("30");
        enter(QString::fromLatin1(closingDay));
        QTest::keyClick(form->Command, Qt::Key_Space);
        EXPECT_EQ(dialogs.alerts, QStringList{"終了しました。"});
        QFile f(data.file("yayoi.csv"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QMap<QString, Currency> moves;
        for (const ImportText::Line &line : ImportText::readLines(f.readAll())) {
            EXPECT_EQ(line.fault, QString());
            const Currency amount = Currency::fromVariant(line.items.value(7).text);
            for (const QString &customer :
                 {QStringLiteral("山田"), QStringLiteral("川村"), QStringLiteral("免税"), QStringLiteral("三十")}) {
                if (!line.items.value(13).text.contains(customer)) continue;
                if (line.items.value(3).text == QStringLiteral("売掛金")) moves[customer] += amount;
                if (line.items.value(8).text == QStringLiteral("売掛金")) moves[customer] -= amount;
                if (receipts && line.items.value(13).text.contains(QStringLiteral("入金"))) ++(*receipts)[customer];
            }
        }
        QMap<QString, QString> shown;
        for (auto it = moves.cbegin(); it != moves.cend(); ++it) shown[it.key()] = it.value().toString();
        return shown;
    }
    // June rebuilt and listed on "会計売掛残高一覧": each customer's
    // closing balance as shown.
    QMap<QString, QString> listedBalances() {
        const std::unique_ptr<KaikeiZandaka_frm> form = open<KaikeiZandaka_frm>("KaikeiZandaka_frm");
        if (!form) return {};
        form->ebox->setFocus();
        enter("6");
        QTest::keyClick(form->Command[0], Qt::Key_Return);
        QCoreApplication::processEvents();
        QMap<QString, QString> balances;
        for (int r = 0; r < test::listRows(form->List); ++r)
            balances[test::cellText(form->List, r, 1)] = test::cellText(form->List, r, 15);
        return balances;
    }
    test::FakeDialogs dialogs;
};

}  // namespace

// By hand, June at 10 %:
//   山田 (per delivery note): on account 1,300 with 130 tax; a cash sale at
//   1,000 with 91 tax included (909 and 91), received at the counter; 330
//   received on the 20th. Sales 2,209, tax 221, received 1,330: 1,100.
//   川村 (per invoice): on account 1,000, tax on the invoice 100: 1,100.
//   免税 (exempt): on account 1,000 with 100 tax included, and 500 with
//   tax added, which the exempt owes none of: 1,600.
TEST_F(JournalBalanceTest, TheJournalMovesEachCustomersAccountAsTheBalanceListDoes) {
    slip(1, 10, 0, "2024-06-05", {{1, 1300, 130}});
    slip(2, 10, 1, "2024-06-10", {{2, 909, 91}});
    exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, NGaku, Getudo, EigCode) "
         "VALUES (1, 1, '2024-06-20', 10, 0, 1, '山田 集金', 330, 6, 1)");
    slip(3, 11, 0, "2024-06-12", {{1, 1000, 0}});
    slip(4, 12, 0, "2024-06-15", {{2, 1000, 100}, {1, 500, 0}});

    const QMap<QString, QString> moves = journalMoves();
    EXPECT_EQ(moves.value(QStringLiteral("山田")), "1100");
    EXPECT_EQ(moves.value(QStringLiteral("川村")), "1100");
    EXPECT_EQ(moves.value(QStringLiteral("免税")), "1600");

    const QMap<QString, QString> listed = listedBalances();
    EXPECT_EQ(listed.value(QStringLiteral("山田商店")), "1,100");
    EXPECT_EQ(listed.value(QStringLiteral("川村商会")), "1,100");
    EXPECT_EQ(listed.value(QStringLiteral("免税会")), "1,600");
}

// Posted slips corrected and deleted before the ledger run leave negated
// copies (numbers below 0) until that run; the journal and the list count
// the slips as they now stand. By hand: 山田's 1,300 with 130 tax corrected
// to 2,000 with 200: 2,200; 川村's 1,000 deleted: nothing; 免税's 500
// untouched: 500.
TEST_F(JournalBalanceTest, SlipsCorrectedOrDeletedBeforeTheLedgerRunCountAsTheyNowStand) {
    slip(1, 10, 0, "2024-06-05", {{1, 1300, 130}});
    slip(3, 11, 0, "2024-06-12", {{1, 1000, 0}});
    slip(4, 12, 0, "2024-06-15", {{3, 500, 0}});
    const slips::SlipKind &sales = *slips::SlipKind::of(QStringLiteral("Dur"));
    {
        db::Transaction correction(yearSession().db());
        ASSERT_EQ(slips::RemoveStoredSlip(yearSession(), sales, 1, 1, true), slips::Removal::Negated);
        slip(1, 10, 0, "2024-06-05", {{1, 2000, 200}});
        correction.commit();
    }
    const slips::WriteOutcome deleted =
        slips::DeleteStoredSlip(yearSession(), sales, 3, 1, slips::StoredSlipStamp(yearSession().db(), sales.tables(), 3, 1));
    ASSERT_TRUE(deleted.committed) << deleted.message.toStdString();
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM Dud WHERE Dno < 0").toInt(), 2);

    const QMap<QString, QString> moves = journalMoves();
    EXPECT_EQ(moves.value(QStringLiteral("山田")), "2200");
    EXPECT_FALSE(moves.contains(QStringLiteral("川村"))) << moves.value(QStringLiteral("川村")).toStdString();
    EXPECT_EQ(moves.value(QStringLiteral("免税")), "500");

    const QMap<QString, QString> listed = listedBalances();
    EXPECT_EQ(listed.value(QStringLiteral("山田商店")), "2,200");
    EXPECT_EQ(listed.value(QStringLiteral("川村商会"), QStringLiteral("0")), "0");
    EXPECT_EQ(listed.value(QStringLiteral("免税会")), "500");
}

// One journal file per closing day: customer 30 closes on the 20th; its
// receipt goes into the file of the 20th alone, so the files of the 20th,
// the 31st and the 99th, imported together, book it once: 2,200 sold,
// 630 received, 1,570 owed.
TEST_F(JournalBalanceTest, EachClosingDaysFileHoldsTheReceiptsOfItsOwnCustomersAlone) {
    exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Sime, Zeituuchi, HsuType, Hsu) VALUES "
         "(30, 1, '三十商店', '三十', 20, 2, 1, 1)");
    slip(5, 30, 0, "2024-06-05", {{1, 2000, 200}});
    exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, NGaku, Getudo, EigCode) "
         "VALUES (2, 1, '2024-06-18', 30, 0, 1, '三十 入金', 630, 6, 1)");
    Currency owed;
    QMap<QString, int> receipts;
    for (const char *day : {"20", "31", "99"}) {
        SCOPED_TRACE(day);
        dialogs.alerts.clear();
        owed += Currency::fromVariant(journalMoves(day, &receipts).value(QStringLiteral("三十"), QStringLiteral("0")));
    }
    EXPECT_EQ(owed.toString(), "1570");
    EXPECT_EQ(receipts.value(QStringLiteral("三十")), 1);
}

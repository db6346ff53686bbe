#pragma once
// The roads a count and the slips it takes in go by, as an operator goes
// them: a count typed and posted on the single stocktaking screen, slips
// saved through slip entry or made by the receiving run, and shown,
// deleted and corrected on the slip screen itself; and what the lists
// show of a size: the daily stock list's closing stock and shortage, the
// stock on hand.

#include "exchange/ReceiveRun.h"
#include "ledgers/engine/LedgerRebuild.h"
#include "ledgers/posting/LedgerFixture.h"
#include "ledgers/posting/LedgerSnapshot.h"
#include "platform/Cp932.h"
#include "shell/DispatchRegistry.h"
#include "slips/entry/LineImport.h"
#include "slips/entry/SlipGrid.h"
#include "slips/entry/Slip_frm.h"
#include "stock/SingleTana_frm.h"
#include "stock/StockList.h"
#include "support/CurrentFolder.h"
#include "support/FakeDialogs.h"
#include "support/KeyTyping.h"
#include "support/QtPrint.h"
#include "support/ScreenControls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace zv::test {

// A size the stocktaking screen and slip entry keep as typed, and one the
// line file names (a code of digits, size 0).
const QString Kept = QStringLiteral("K");
const QString KeptSize = QStringLiteral("L");
const QString Imported = QStringLiteral("0000000000009");
const QString ImportedSize = QStringLiteral("0000000000000");

class CountRoadsBase : public LedgerFixture, protected KeyTyping {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        if (!ready()) return;
        exec("INSERT INTO Hin (Code, Namae, ZaiFlag) VALUES (?, '清酒', 0), (?, '焼酎', 0)", {Kept, Imported});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Uri1) VALUES (?, ?, '一升', 100), (?, ?, ' ', 100)",
             {Kept, KeptSize, Imported, ImportedSize});
        session.gLineImport = -1;
    }
    void TearDown() override {
        form.reset();
        LedgerFixture::TearDown();
    }

    // A slip of one line of the size made by the receiving run from a row
    // another program left, waiting for the ledger run.
    long received(bool sales, const QString &hin, const QString &siz, int qty, const QDate &day) {
        const long number = counter(sales ? "Dur" : "Dsr");
        exec(QStringLiteral("INSERT INTO %1 (EigCode, Hizuke, %2, HinCode, SizCode, KubunD, HinNamae, Suu, %3, %4, "
                            "ZeiFlag, ZeiGaku, Flag) VALUES (1, ?, %5, ?, ?, 0, '清酒', ?, 100, ?, 3, 0, 0)")
                 .arg(sales ? "DudR" : "DsdR", sales ? "TorCode" : "SirCode", sales ? "UTanka" : "STanka",
                      sales ? "UGaku" : "SGaku", sales ? "10" : "20"),
             {day.toString(Qt::ISODate), hin, siz, qty, 100 * qty});
        const exchange::ReceiveOutcome out = exchange::runReceiving(
            session, sales ? exchange::ReceiveKind::Sales : exchange::ReceiveKind::Purchases, {0, 1});
        EXPECT_TRUE(out.done) << qPrintable(out.failure);
        EXPECT_EQ(count(sales ? "Dud" : "Dsd", "Dno = ? AND ThiFlag = -1", {qlonglong(number)}), 1)
            << "received, waiting for the run";
        return number;
    }
    // The size's posted history: bought 10 (May 10th), sold 4 (May 20th)
    // and 3 (June 15th).
    void history(const QString &hin, const QString &siz) {
        storeOneLine(false, hin, siz, 10, QDate(2024, 5, 10));
        storeOneLine(true, hin, siz, 4, QDate(2024, 5, 20));
        storeOneLine(true, hin, siz, 3, QDate(2024, 6, 15));
        run();
    }
    // Sizes counted on a day (May 31st) on the single stocktaking screen,
    // one after the other, and posted together with F8.
    struct Counted {
        QString hin, siz;
        int counted;
    };
    void countOnScreen(const QList<Counted> &counts, const QDate &day = QDate(2024, 5, 31)) {
        stock::SingleTana_frm screen(session);
        screen.ebox[0]->setText(QString::number(day.year()));
        screen.ebox[1]->setText(QString::number(day.month()));
        screen.ebox[2]->setText(QString::number(day.day()));
        for (const Counted &c : counts) {
            screen.eHinCode->setText(c.hin);
            screen.eSizCode->setText(c.siz);
            screen.LookupSize();
            screen.dTsuu->setText(QString::number(c.counted));
            ASSERT_TRUE(screen.Confirm()) << qPrintable(dialogs.alerts.join('\n'));
        }
        dialogs.choices = {true};  // 転記します。
        screen.Command_Click(1);
    }
    void countOnScreen(const QString &hin, const QString &siz, int counted, const QDate &day = QDate(2024, 5, 31)) {
        countOnScreen({{hin, siz, counted}}, day);
    }

    // The sales or purchase slip screen, opened from the menu, showing
    // stored slip `number` as the operator calls it up: its number typed
    // over the one proposed, and Enter.
    void showOnScreen(bool sales, long number) {
        form.reset();
        menu = session;
        form = std::make_unique<slips::Slip_frm>(ScreenOpening{session, QString::fromLatin1(sales ? "Dur" : "Dsr"), {}}, &menu);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        QApplication::setActiveWindow(form.get());
        settle();
        control<QLineEdit>(*form, QStringLiteral("ebox0"))->setFocus();
        selectText();
        enter(QString::number(number));
        ASSERT_EQ(form->slip().mode, slips::SlipMode::Edit) << qPrintable(dialogs.alerts.join('\n'));
    }
    // F2 on the slip shown, its question answered はい.
    void deleteOnScreen(bool sales, long number) {
        showOnScreen(sales, number);
        if (HasFatalFailure()) return;
        dialogs.choices = {true};  // この伝票を削除してもよろしいですか？
        key(Qt::Key_F2);
        EXPECT_EQ(count(sales ? "Dur" : "Dsr", "Dno = ?", {qlonglong(number)}), 0) << qPrintable(dialogs.alerts.join('\n'));
    }
    // The first line's quantity typed over on the slip shown, and F10.
    void correctQuantityOnScreen(bool sales, long number, int qty) {
        showOnScreen(sales, number);
        if (HasFatalFailure()) return;
        form->grid().row(0).fSuu->setFocus();
        selectText();
        enter(QString::number(qty));
        saveOnScreen(sales, number, QStringLiteral("Suu = %1 AND Hizuke = '2024-05-25'").arg(qty));
    }
    // The slip's date typed over on the slip shown, and F10.
    void redateOnScreen(bool sales, long number, const QDate &day) {
        showOnScreen(sales, number);
        if (HasFatalFailure()) return;
        for (int i = 1; i <= 3; ++i) {
            QLineEdit *box = control<QLineEdit>(*form, QStringLiteral("ebox%1").arg(i));
            box->setFocus();
            selectText();
            type(QString::number(i == 1 ? day.year() : i == 2 ? day.month() : day.day()));
        }
        saveOnScreen(sales, number, QStringLiteral("Hizuke = '%1' AND Getudo = %2").arg(day.toString(Qt::ISODate)).arg(day.month()));
    }
    // The sales slip's lines replaced from the line file (F12 in the first
    // line's kind box) on the slip shown, and F10.
    void importOnScreen(long number, int qty) {
        QFile file(QDir(folder.path()).filePath(slips::LineImportFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(cp932::encode(QStringLiteral("1,A,9,x,\"焼酎\",y,本,備考,%1,100,40,z,%2,,w\r\n").arg(qty).arg(100 * qty)));
        file.close();
        const CurrentFolder programFolder(folder.path());
        showOnScreen(true, number);
        if (HasFatalFailure()) return;
        form->grid().row(0).fKubun->setFocus();
        key(Qt::Key_F12);
        saveOnScreen(true, number, QStringLiteral("Suu = %1 AND HinCode = '%2'").arg(qty).arg(Imported));
    }
    // F10 on the slip shown: stored as `stored` says, nothing told.
    void saveOnScreen(bool sales, long number, const QString &stored) {
        dialogs.alerts.clear();
        key(Qt::Key_F10);
        EXPECT_TRUE(dialogs.alerts.isEmpty()) << qPrintable(dialogs.alerts.join('\n'));
        EXPECT_EQ(count(sales ? "Dud" : "Dsd", QStringLiteral("Dno = ? AND ") + stored, {qlonglong(number)}), 1)
            << "stored as corrected";
    }

    // The rows of the stock list of a month (day 0) or of a day of it, by
    // "product/size"; a row that does not add up fails.
    QMap<QString, stock::StockList::Values> listedRows(int month, int day) {
        stock::StockList list(session);
        list.Build(month, day, 0, {});
        QMap<QString, stock::StockList::Values> rows;
        list.ForEachRow([&](const db::Recordset &r) {
            const stock::StockList::Values v = list.ValuesOf(r);
            EXPECT_EQ(v.opening + v.purchases - v.sales + v.shortage, v.closing) << "the row adds up";
            rows[r.text("HinCode") + '/' + r.text("SizCode")] = v;
        });
        return rows;
    }
    stock::StockList::Values listedRow(const QString &hin, const QString &siz, int month, int day) {
        return listedRows(month, day).value(hin + '/' + siz);
    }
    // The day list's closing stock and shortage of the size on a day.
    std::pair<Currency, Currency> listed(const QString &hin, const QString &siz, int month, int day) {
        const stock::StockList::Values v = listedRow(hin, siz, month, day);
        return {v.closing, v.shortage};
    }
    Currency onHand(const QString &hin, const QString &siz) {
        return value("SELECT Zan FROM Thi WHERE HinCode = ? AND SizCode = ? AND EigCode = 1", {hin, siz});
    }
    void rebuild() { ledgers::RebuildMonths(ledgers::PostingContext::of(session, {}), 4, 3, ledgers::RebuildKind::All, 1); }
    // The ledger run, then the rebuild of the year, each followed by
    // `check`, told which of the two it follows.
    void afterRunAndRebuild(const std::function<void(const char *when)> &check) {
        run();
        check("after the run");
        rebuild();
        check("after the rebuild");
    }
    // The set "G" (詰合せ) holding two of the kept size.
    QString setOfTwo() {
        const QString gift = QStringLiteral("G");
        exec("INSERT INTO Hin (Code, Namae, ZaiFlag) VALUES (?, '詰合せ', 0)", {gift});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Uri1) VALUES (?, ?, '箱', 200)", {gift, KeptSize});
        exec("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu) VALUES (?, ?, ?, ?, 2)",
             {gift, KeptSize, Kept, KeptSize});
        return gift;
    }

    FakeDialogs dialogs;
    QTemporaryDir folder;  // the program's folder, with the line file
    Session menu;          // the menu's session the slip screen is opened from
    std::unique_ptr<slips::Slip_frm> form;
};

}  // namespace zv::test

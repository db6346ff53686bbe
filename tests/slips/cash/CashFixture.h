#pragma once
// A fiscal year from April 2024 to March 2025 with office 1 (receipt and
// payment counters at 1) and office 2, and:
//   customer classes 1 小売 and 2 卸; supplier class 3 問屋;
//   customer 100 (class 1, closing day 20, staff 4, usual kind 振込) with
//     delivery places 5 本町 (billed with it) and 6 駅前 (billed
//     separately); customer 200 (class 2, closing day 31);
//   supplier 300 (class 3, no closing day of its own: the company's 31);
//   staff 4 佐藤; new receipts logged for the running interim invoice.

#include "foundation/YearFixture.h"
#include "platform/db/Recordset.h"
#include "slips/cash/CashKind.h"
#include "slips/cash/CashRegister.h"
#include "slips/cash/CashSlip.h"
#include "slips/cash/CashSlipQueries.h"
#include "slips/SlipTestSession.h"

namespace zv::test {

class CashFixture : public YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        if (!ready()) return;
        exec("INSERT INTO Eig (Code, Namae, DnyNo, DshNo) VALUES (1, '本店', 1, 1), (2, '支店', 1, 1)");
        exec("INSERT INTO Tbn (Code, Namae) VALUES (1, '小売'), (2, '卸')");
        exec("INSERT INTO Sbn (Code, Namae) VALUES (3, '問屋')");
        exec("INSERT INTO Tan (Code, Namae) VALUES (4, '佐藤')");
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Kana, Tenmei, Sime, TanCode, Shicode) "
             "VALUES (100, 1, '山田商店', 'ﾔﾏﾀﾞ', '', 20, 4, 3), (200, 2, '川村商会', 'ｶﾜﾑﾗ', '本店', 31, 0, 1)");
        exec("INSERT INTO Nou (TorCode, Code, Ryaku, Tenmei, SeiFlag) VALUES (100, 5, '本町', '', 1), "
             "(100, 6, '駅前', '', 2)");
        exec("INSERT INTO Sir (Code, SbnCode, Namae, Kana, Sime, SimeFlag, Shicode) "
             "VALUES (300, 3, '丸一問屋', 'ﾏﾙｲﾁ', 10, 1, 3)");
        session = slipTestSession(yearSession().MasterDB);
        session.gLogNewSlips = -1;
        session.gCashSlipDate = QDateTime(QDate(2024, 5, 21), QTime());
    }

    cash::CashSaveResult save(const cash::CashSlip &slip, cash::CashMode mode,
                              cash::CashScreen screen = cash::CashScreen::Menu) {
        return cash::RegisterCashSlip(session, slip, mode, screen);
    }

    // A correction of a stored slip as a screen that read the slip just now
    // hands it over: carrying that reading.
    cash::CashSlip readFirst(cash::CashSlip correction) {
        cash::CashSlip stored;
        cash::LoadCashSlip(session.db(), *correction.kind, correction.number, 1, stored);
        correction.readStamp = stored.readStamp;
        return correction;
    }

    // The deletion of a stored slip by a screen that read it just now:
    // empty when the slip is gone, else why nothing was removed.
    QString deleteRead(const cash::CashKind &kind, long number, int office = 1) {
        cash::CashSlip stored;
        cash::LoadCashSlip(session.db(), kind, number, office, stored);
        const slips::WriteOutcome out = cash::DeleteCashSlip(session, kind, number, office, stored.readStamp);
        return out.committed ? QString() : out.message;
    }

    // No slip, no balance row, the counters at 1.
    void clearSlips() {
        for (const char *t : {"Dny", "Dsh", "Tto", "TtoD", "Tsi", "TsiD", "TempDud"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("UPDATE Eig SET DnyNo=1, DshNo=1");
    }

    static const cash::CashKind &receipts() { return *cash::CashKind::of("Dny"); }
    static const cash::CashKind &payments() { return *cash::CashKind::of("Dsh"); }

    // A receipt of customer 100 (place `nou`) on `date` in month `getudo`:
    // 現金 10,000 and 振込 5,000.
    static cash::CashSlip receipt(long number, long nou = 0, const QDate &date = QDate(2024, 5, 21),
                                  const QString &getudo = QStringLiteral("6")) {
        cash::CashSlip s;
        s.kind = &receipts();
        s.number = number;
        s.date = date;
        s.tanCode = 4;
        s.classCode = 1;
        s.partnerCode = 100;
        s.nouCode = nou;
        s.invoiceNo = 0;
        s.getudo = getudo;
        s.lines[0] = {1, QStringLiteral("集金"), Currency(10000)};
        s.lines[1] = {3, QString(), Currency(5000)};
        return s;
    }

    Currency month(const char *field, int getudo, long tor = 100, long nou = 0) {
        return Currency::fromVariant(
            scalar(QStringLiteral("SELECT %1 FROM TtoD WHERE TorCode=? AND NouCode=? AND EigCode=1 AND Getudo=?")
                       .arg(QString::fromLatin1(field)),
                   {qlonglong(tor), qlonglong(nou), getudo}));
    }
    Currency supplierMonth(const char *field, int getudo, long sir = 300) {
        return Currency::fromVariant(
            scalar(QStringLiteral("SELECT %1 FROM TsiD WHERE SirCode=? AND EigCode=1 AND Getudo=?")
                       .arg(QString::fromLatin1(field)),
                   {qlonglong(sir), getudo}));
    }
    Currency zan(long tor = 100, long nou = 0) {
        return Currency::fromVariant(
            scalar("SELECT Zan FROM Tto WHERE TorCode=? AND NouCode=? AND EigCode=1", {qlonglong(tor), qlonglong(nou)}));
    }
    int count(const QString &table, const QString &where = QStringLiteral("1=1"), const QVariantList &params = {}) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params).toInt();
    }
    long counter(const char *field, int office = 1) {
        return long(scalar(QStringLiteral("SELECT %1 FROM Eig WHERE Code=?").arg(QString::fromLatin1(field)), {office})
                        .toLongLong());
    }
    // Every row of a table as text, in a fixed order: to see that nothing changed.
    QStringList dump(const QString &table) {
        QStringList out;
        session.db().forEachRow(QStringLiteral("SELECT * FROM %1").arg(table), {}, [&](const db::Recordset &r) {
            QStringList cells;
            for (const QString &f : r.fieldNames()) cells << r.value(f).toString();
            out << cells.join('|');
        });
        out.sort();
        return out;
    }
    QStringList dumpAll() {
        QStringList all;
        for (const char *t : {"Dny", "Dsh", "Tto", "TtoD", "Tsi", "TsiD", "Eig", "TempDud"})
            all << QString::fromLatin1(t) << dump(QString::fromLatin1(t));
        return all;
    }

    Session session;
};

}  // namespace zv::test

#pragma once
// A fiscal year (April 2024 to March 2025) with office 1, a customer and a
// supplier, tax 8% up to 2019-09-30 and 10% after, and helpers to build
// and read back slips.

#include "foundation/YearFixture.h"
#include "platform/db/Recordset.h"
#include "slips/SlipTestSession.h"
#include "slips/entry/SlipDraft.h"
#include "slips/entry/SlipKind.h"
#include "slips/entry/SlipLines.h"
#include "slips/entry/SlipRegister.h"
#include "slips/entry/SlipStamp.h"

#include <memory>
#include <vector>

namespace zv::test {

class SlipFixture : public YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        if (!ready()) return;
        session = slipTestSession(yearSession().MasterDB);
        session.gTaxRateBefore = Currency(8);
        session.gTaxRateAfter = Currency(10);
        session.gTaxChangeDate = QDate(2019, 9, 30);
        if (joined()) return;  // the year has its rows
        exec("INSERT INTO Eig (Code, Namae, DurNo, DsrNo, MitNo, DcrNo, DhrNo) VALUES (1, '本店', 1, 1, 1, 1, 1)");
        exec("INSERT INTO Eig (Code, Namae, DurNo, DsrNo, MitNo, DcrNo, DhrNo) VALUES (2, '支店', 1, 1, 1, 1, 1)");
        exec(
            "INSERT INTO Tor (Code, TbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) VALUES (10, 1, '得意先', 3, 1, 1, "
            "31)");
        exec(
            "INSERT INTO Sir (Code, SbnCode, Namae, Zeituuchi, HsuType, Hsu, Sime) VALUES (20, 2, '仕入先', 3, 1, 1, "
            "31)");
    }

    long counter(const QString &kind, int office = 1) {
        return long(scalar(QStringLiteral("SELECT %1No FROM Eig WHERE Code=?").arg(kind), {office}).toLongLong());
    }

    // A line of `qty` at `price`, amounts worked out, tax added at 10%.
    static slips::SlipLine line(const QString &code, int qty, int price) {
        slips::SlipLine l;
        l.Kubun = 0;
        l.HinCode = code;
        l.HinNamae = QStringLiteral("商品") + code;
        l.Suu = Currency(qty);
        l.UTanka = Currency(price);
        l.STanka = Currency(price / 2);
        l.Gaku = l.Suu * l.UTanka;
        l.SGaku = l.Suu * l.STanka;
        l.UGaku = l.Gaku;
        l.ZeiFlag = 1;
        l.ZeiGaku = Currency(qty * price / 10);
        l.TniCode = 1;
        return l;
    }

    // A new slip of the kind dated 2024-06-10 for the customer or supplier,
    // with one line per code given.
    slips::SlipDraft draft(const QString &kind, long number, const QStringList &codes = {"1"}) {
        auto lines = std::make_shared<slips::SlipLines>(15);
        kept.push_back(lines);
        for (int i = 0; i < codes.size(); ++i) (*lines)[i] = line(codes[i], i + 1, 100 * (i + 1));
        slips::SlipDraft d;
        d.kind = slips::SlipKind::of(kind);
        d.number = number;
        d.date = QDate(2024, 6, 10);
        d.getudo = QStringLiteral("6");
        d.tanCode = 3;
        d.classCode = d.kind->customerSide() ? 1 : 2;
        d.partnerCode = d.kind->customerSide() ? 10 : 20;
        d.lines = lines.get();
        return d;
    }

    // The draft stored with the test's session; a correction without a
    // reading of its own as a screen that read the slip just now stores it.
    slips::RegisterResult store(const slips::SlipDraft &d) {
        slips::SlipDraft read = d;
        if (read.mode == slips::SlipMode::Edit && read.readStamp.isEmpty())
            read.readStamp = slips::StoredSlipStamp(session.db(), read.kind->tables(), read.number, session.gEigCode);
        return slips::RegisterSlip(session, read);
    }
    slips::RegisterResult save(const slips::SlipDraft &d) { return store(d); }
    // A new slip of one line, `qty` of the size on `day`, stored under the
    // kind's next number: a sale to customer 10 or a purchase from
    // supplier 20. Its number.
    long storeOneLine(bool sales, const QString &hin, const QString &siz, int qty, const QDate &day) {
        slips::SlipDraft d = draft(sales ? "Dur" : "Dsr", counter(sales ? "Dur" : "Dsr"));
        slips::SlipLine &l = linesOf(d)[0];
        l.HinCode = hin;
        l.SizCode = siz;
        l.Suu = Currency(qty);
        l.Gaku = l.UGaku = l.Suu * l.UTanka;
        l.SGaku = l.Suu * l.STanka;
        d.date = day;
        d.getudo = QString::number(day.month());
        const slips::RegisterResult saved = store(d);
        EXPECT_TRUE(saved.saved) << qPrintable(saved.message);
        return saved.number;
    }

    db::Recordset rows(const QString &sql, const QVariantList &params = {}) {
        return session.db().openRecordset(sql, params);
    }
    int count(const QString &table, const QString &where = QStringLiteral("1=1"), const QVariantList &params = {}) {
        return int(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params).toLongLong());
    }

    // The lines of a draft, to change before it is saved.
    static slips::SlipLines &linesOf(const slips::SlipDraft &d) { return const_cast<slips::SlipLines &>(*d.lines); }

    Session session;

private:
    std::vector<std::shared_ptr<slips::SlipLines>> kept;
};

}  // namespace zv::test

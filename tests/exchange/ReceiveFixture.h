/*
 * Prepares a year whose masters a receiving run can refer to and gives tests short ways to stage
 * rows and start the run. A test stages rows with sale and purchase, which lay its own values over
 * a plain row and hand the result to insert. Then run passes the same year session to
 * runReceiving, and text reads back a single value. Rows must be staged before run is called.
 */
#pragma once
// A year from April 2024 with offices 1 and 2, customers 10 (closing day
// 20) and 11 (the company's), supplier 20 and products 1 to 20 with one
// size each, and the staging rows a test leaves for the receiving run.

#include "exchange/ReceiveRun.h"
#include "foundation/YearFixture.h"

namespace zv::test {

class ReceiveFixture : public YearFixture {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        if (!ready()) return;
        // The plain rows are dated 2024-06-10, after the change date, so the later rate is the one
        // that fits them: 10 percent of 1500 is their ZeiGaku of 150.
        yearSession().gTaxRateBefore = Currency(8);
        yearSession().gTaxRateAfter = Currency(10);
        yearSession().gTaxChangeDate = QDate(2019, 9, 30);
        exec("INSERT INTO Eig (Code, Namae, DurNo, DsrNo) VALUES (1, '本店', 1, 1), (2, '支店', 1, 1)");
        exec("INSERT INTO Tor (Code, Namae, TbnCode, Sime, HsuType, Hsu) VALUES (10, '得意先', 3, 20, 1, 1), (11, '月末', 3, 0, 1, 1)");
        exec("INSERT INTO Sir (Code, Namae, SbnCode, Sime, SimeFlag, HsuType, Hsu) VALUES (20, '仕入先', 4, 31, 1, 1, 1)");
        // The number is padded to 13 digits, so n = 7 gives the code 0000000000007 with the name
        // 商品7.
        for (int n = 1; n <= 20; ++n) product(QStringLiteral("%1").arg(n, 13, 10, QChar(u'0')), QStringLiteral("商品%1").arg(n));
    }
    void product(const QString &code, const QString &name, int zeiFlag = 1) {
        exec("INSERT INTO Hin (Code, Namae, ZeiFlag) VALUES (?, ?, ?)", {code, name, zeiFlag});
        exec("INSERT INTO Siz (HinCode, Code, Namae, STanka, Teika) VALUES (?, '0000000000000', ' ', 400, 800)", {code});
    }
    // A sales row; the fields not given are those of a plain sale.
    void sale(const QString &hin, const QVariantMap &over = {}) {
        QVariantMap v{{"EigCode", 1}, {"Hizuke", "2024-06-10"}, {"TorCode", 10}, {"Tekiyo", "摘要"}, {"HinCode", hin},
                      {"SizCode", "0000000000000"}, {"KubunD", 0}, {"HinNamae", "受信名"}, {"SizNamae", ""},
                      {"Suu", 3}, {"UTanka", 500}, {"UGaku", 1500}, {"ZeiFlag", 1}, {"ZeiGaku", 150}, {"Flag", 0}};
        insert("DudR", v, over);
    }
    void purchase(const QString &hin, const QVariantMap &over = {}) {
        QVariantMap v{{"EigCode", 1}, {"Hizuke", "2024-06-10"}, {"SirCode", 20}, {"HinCode", hin},
                      {"SizCode", "0000000000000"}, {"KubunD", 0}, {"HinNamae", "仕入名"}, {"Suu", 3},
                      {"STanka", 500}, {"SGaku", 1500}, {"ZeiFlag", 1}, {"ZeiGaku", 150}, {"Flag", 0}};
        insert("DsdR", v, over);
    }
    void insert(const QString &table, QVariantMap v, const QVariantMap &over) {
        // A key the plain row already has is replaced, and a new key becomes one more column of
        // the statement.
        for (auto it = over.cbegin(); it != over.cend(); ++it) v[it.key()] = it.value();
        // keys() and values() of a QVariantMap both follow key order, so each mark is bound to the
        // value of its own column.
        QStringList marks(v.size(), QStringLiteral("?"));
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, v.keys().join(u','), marks.join(u',')), v.values());
    }
    QString text(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toString(); }
    exchange::ReceiveOutcome run(exchange::ReceiveKind kind = exchange::ReceiveKind::Sales, int mode = 0) {
        return exchange::runReceiving(yearSession(), kind, {mode, 1});
    }
};

}  // namespace zv::test

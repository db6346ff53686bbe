#pragma once
// Interim invoice tests: the invoice tests' year, office and printers,
// with the slips of the running period listed in TempDud as slip entry
// and the cash-slip screen list them.

#include "billing/interim/InterimRun.h"
#include "billing/invoices/InvoiceFixture.h"

namespace zv::test {

class InterimTest : public InvoiceTest {
protected:
    void SetUp() override {
        InvoiceTest::SetUp();
        s.gTaxRateBefore = Currency(8);
        s.gTaxRateAfter = Currency(10);
        s.gTaxChangeDate = QDate(2019, 9, 30);
        s.gInvoicePerCustomer = 0;
        s.gInvoiceLinePerSlip = 0;
    }
    void list(int cls, long dno, int eig = 1) {
        exec("INSERT INTO TempDud (Class, Dno, EigCode) VALUES (?, ?, ?) ON CONFLICT DO NOTHING", {cls, qlonglong(dno), eig});
    }
    // A sale of the period (listed), dated in June.
    void periodSale(long dno, long tor, long nou, const QList<QPair<int, Currency>> &lines, const QDate &date = {2024, 6, 3}) {
        addSale(dno, tor, nou, date, 3, lines);
        list(101, dno);
    }
    void periodReceipt(long dno, long tor, long nou, int kind, Currency amount, const QString &remark = QString()) {
        addReceipt(dno, tor, nou, QDate(2024, 6, 10), 3, kind, amount, remark);
        list(201, dno);
    }
    // A field of the period row of an account in office 1.
    Currency period(long tor, long nou, const char *field) {
        return Currency::fromVariant(scalar(QStringLiteral("SELECT %1 FROM TtoD WHERE TorCode = ? AND NouCode = ? "
                                                           "AND EigCode = 1 AND Getudo = 101")
                                                .arg(QString::fromLatin1(field)),
                                            {qlonglong(tor), qlonglong(nou)}));
    }
    void head(long tor, long nou, int seiFlag = 0) {
        exec("INSERT OR IGNORE INTO Tto (TorCode, NouCode, EigCode, NouNamae, SeiFlag) VALUES (?, ?, 1, ?, ?)",
             {qlonglong(tor), qlonglong(nou), QStringLiteral("納品先%1").arg(nou), seiFlag});
    }
    static interim::InterimInput interimInput(int layout = 0) {
        interim::InterimInput in;
        in.month = 6;
        in.closingDay = 20;
        in.issueDate = QDate(2024, 6, 25);
        in.layout = layout;
        return in;
    }
    const print::RecordedDocument &runInterim(const interim::InterimInput &in = interimInput()) {
        runner = std::make_unique<interim::InterimRun>(session(), in);
        result = runner->SelectInvoiceCustomers();
        return runner->Pages();
    }
    std::optional<QString> textAt(int page, double x, double y) const {
        for (const auto &t : runner->Pages().texts(page))
            if (t.x == x && t.y == y) return t.text.trimmed();
        return std::nullopt;
    }
    std::unique_ptr<interim::InterimRun> runner;
    invoices::RunResult result;
};

}  // namespace zv::test

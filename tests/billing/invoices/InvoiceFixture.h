#pragma once
// Invoice tests: a session of fiscal year 2024 (April start) in office 1,
// the print tests' printers with the PDF entry chosen, and rows
// the ledger run and the cash slips would have written (customers,
// places, month rows, sales slips, receipts) inserted directly. The year
// is the year fixture's; the tests pass their session `s` to what they
// run.

#include "billing/invoices/InvoiceForms.h"
#include "billing/invoices/InvoiceRun.h"
#include "foundation/YearFixture.h"
#include "platform/db/Recordset.h"
#include "print/PrintTestSupport.h"
#include "support/FakeDialogs.h"
#include "support/TestData.h"
#include "support/TestServices.h"

#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <optional>

namespace zv::test {

// The amounts of a month row.
struct Month {
    Currency zenkaigaku = {}, nTotal = {}, gaku = {}, hGaku = {}, nGaku = {}, kGaku = {}, zeigaku = {};
    Currency kTotal() const { return gaku + hGaku + nGaku + kGaku; }
};

class InvoiceTest : public YearFixture, protected CaughtPrints {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        s.MasterDB = yearSession().MasterDB;
        s.gNendo = 2024;
        s.gFiscalStartMonth = 4;
        s.gCalendarMode = 2;
        s.gEigCode = 1;
        s.gInvoiceLayout = 0;
        s.gInvoiceIssuer = 0;
        exec("INSERT INTO Eig (Code, Namae, SeikyuNo) VALUES (1, '本店', 100)");
        exec("INSERT INTO Eig (Code, Namae, SeikyuNo) VALUES (2, '支店', 500)");
        exec("INSERT INTO Tni (Code, Namae) VALUES (1, '本')");
        ASSERT_TRUE(pdfFolder.isValid());
        catchPrints({laserPrinter(), dotPrinter()}, {}, pdfFolder.path());  // pages past the paper print as drawn
        dialog::SetDefaultPrinter(print::pdfPrinterName());
    }
    void TearDown() override {
        releasePrints();
        s.MasterDB.reset();
        YearFixture::TearDown();
    }

    // The session a test passes to what it runs, as the test has set it
    // up in `s`.
    const Session &session() { return s; }

    db::Database &db() { return s.db(); }
    void exec(const QString &sql, const QVariantList &params = {}) { db().execute(sql, params); }
    QVariant scalar(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params); }

    void addCustomer(long code, int sime = 20, const QString &namae = QStringLiteral("山田商店")) {
        exec("INSERT INTO Tor (Code, Namae, Tenmei, KeishoCode, Yubin, Addr1, Addr2, Sime, Zeituuchi) "
             "VALUES (?, ?, '', 2, '5300001', '大阪市北区梅田1-1', '梅田ビル3F', ?, 1)",
             {qlonglong(code), namae, sime});
    }
    void addPlace(long tor, long code, int seiFlag, const QString &namae = QStringLiteral("支店")) {
        exec("INSERT INTO Nou (TorCode, Code, Namae, SeiFlag) VALUES (?, ?, ?, ?)",
             {qlonglong(tor), qlonglong(code), namae, seiFlag});
    }
    // The month row of an account (and its head row) in office `eig`.
    void monthRow(long tor, long nou, int getudo, const Month &m, int seiFlag = 0, int eig = 1) {
        exec("INSERT INTO Tto (TorCode, NouCode, EigCode, NouNamae, SeiFlag) VALUES (?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
             {qlonglong(tor), qlonglong(nou), eig, QStringLiteral("納品先%1").arg(nou), seiFlag});
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, NTotal, Gaku, HGaku, NGaku, KGaku, "
             "Zeigaku, KTotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {qlonglong(tor), qlonglong(nou), eig, getudo, m.zenkaigaku.toVariant(), m.nTotal.toVariant(),
              m.gaku.toVariant(), m.hGaku.toVariant(), m.nGaku.toVariant(), m.kGaku.toVariant(), m.zeigaku.toVariant(),
              m.kTotal().toVariant()});
    }
    // A posted sales slip of month `getudo` with lines of the given kinds
    // and amounts (tax a tenth).
    void addSale(long dno, long tor, long nou, const QDate &date, int getudo, const QList<QPair<int, Currency>> &lines,
                 int eig = 1, int thiFlag = 0) {
        exec("INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Tekiyo, EigCode) VALUES (?, ?, ?, ?, ?, ?)",
             {qlonglong(dno), db::dateParam(date), qlonglong(tor), qlonglong(nou), QStringLiteral("伝票%1").arg(dno), eig});
        int eda = 0;
        for (const auto &[kubun, amount] : lines) {
            ++eda;
            exec("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, Suu, UTanka, "
                 "UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) "
                 "VALUES (?, ?, ?, ?, '0000000001001', '商品', '0000000000001', '720ml', 1, 1, ?, ?, ?, ?, 1, ?, ?, ?)",
                 {qlonglong(dno), eda, kubun, db::dateParam(date), amount.toVariant(), amount.toVariant(), qlonglong(tor),
                  Currency::fromRaw(amount.raw() / 10).toVariant(), eig, getudo, thiFlag});
        }
    }
    void addReceipt(long dno, long tor, long nou, const QDate &date, int getudo, int kind, Currency amount,
                    const QString &remark = QString(), int eig = 1) {
        exec("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, NGaku, Getudo, EigCode) "
             "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
             {qlonglong(dno), db::dateParam(date), qlonglong(tor), qlonglong(nou), kind, remark, amount.toVariant(),
              getudo, eig});
    }
    long counter(int eig = 1) { return long(scalar("SELECT SeikyuNo FROM Eig WHERE Code = ?", {eig}).toLongLong()); }

    static invoices::RunInput input(int month = 6, int day = 20, int layout = 0) {
        invoices::RunInput in;
        in.month = month;
        in.closingDay = day;
        in.issueDate = QDate(2024, 6, 25);
        in.choice.layout = layout;
        return in;
    }

    // One invoice as a recording form saw it.
    struct Seen {
        long tor = 0, nou = 0, number = 0;
        bool summary = false;
        QList<QVariantMap> lines;  // Mei in the invoice order
    };
    // Puts `routine` in place of the form the program installed, for the
    // test (an empty routine takes the form away).
    void replaceForm(invoices::InvoiceForm form, invoices::FormRoutine routine) { replacedForms[form] = std::move(routine); }
    // A recording form in place of layout 1 (a numbered form) for the
    // test; `fail` may throw for a customer.
    void recordLayout1(std::function<void(long tor)> fail = {}) {
        replaceForm(invoices::InvoiceForm::Layout1, [this, fail](invoices::InvoiceRun &run, long tor, long nou, int) {
            if (fail) fail(tor);
            Seen s{tor, nou, run.InvoiceNumber(), run.GatherHead(tor, nou).summary, {}};
            run.db().forEachRow(
                "SELECT * FROM temp.Mei ORDER BY Hizuke IS NOT NULL, Hizuke, "
                "UriFlag IS NOT NULL, UriFlag, Dno, Eda",
                {}, [&](const db::Recordset &rs) {
                    QVariantMap m;
                    for (const QString &f : rs.fieldNames()) m[f] = rs.value(f);
                    s.lines << m;
                });
            seen << s;
            return true;
        });
    }

    Session s;
    QTemporaryDir pdfFolder;
    QList<Seen> seen;
    // The forms the test put in place of the program's, handed in with the
    // services of its work (Services::invoiceForms).
    std::map<invoices::InvoiceForm, invoices::FormRoutine> replacedForms;
    const TestServices formsInPlace{{.invoiceForms = [this](invoices::InvoiceForm form) -> std::optional<invoices::FormRoutine> {
        const auto it = replacedForms.find(form);
        if (it == replacedForms.end()) return std::nullopt;
        return it->second;
    }}};
};

}  // namespace zv::test

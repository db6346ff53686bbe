#include "accounting/AccountingMonths.h"

#include "foundation/BoxRefusal.h"
#include "foundation/Dates.h"
#include "foundation/Session.h"
#include "foundation/dbAccess.h"
#include "foundation/Lookups.h"
#include "foundation/TextBox.h"
#include "ledgers/engine/AccountPeriod.h"
#include "ledgers/engine/BalanceRoll.h"
#include "ledgers/engine/CarriedBalances.h"
#include "ledgers/engine/InvoiceTax.h"
#include "ledgers/engine/LedgerSide.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/db/OtherYearSlips.h"
#include "platform/db/Recordset.h"

#include <QMap>
#include <optional>
#include "slips/entry/SlipKind.h"

namespace zv::accounting {

namespace {

constexpr int MonthBase = 200;
const QString PreviousYear = QStringLiteral("prevyear");

// Where a step reads its slips: the working year's tables, or the
// previous year's without the slips it counted to its month 13.
struct Source {
    QString prefix;
    QString notCarried;  // a condition on the line or receipt table "d"
};
const Source ThisYear{QString(), QString()};
Source lastYear(const QString &prefix) { return {prefix, QStringLiteral(" AND d.Getudo <> 13")}; }

struct Key {
    long tor;
    long nou;
    auto operator<=>(const Key &) const = default;
};

namespace AccountPeriod = ledgers::AccountPeriod;
using TaxTerms = AccountPeriod::TaxTerms;

int calendarYearOf(const Session &session, int month) { return month < session.gFiscalStartMonth ? session.gNendo + 1 : session.gNendo; }

bool calendarMode(const Session &session) {
    const QDate start = QDate::fromString(session.gFiscalStartDate, QStringLiteral("yyyy/MM/dd"));
    return !start.isValid() || start.day() == 1;
}

class Rebuild {
public:
    // `lastYearSlips`: the prefix of the previous year's slip tables; empty: none.
    Rebuild(const Session &session, int month, const RebuildProgress &progress, const QString &lastYearSlips)
        : session_(session), getudo_(MonthBase + month), period_(AccountingMonthPeriod(session, month)),
          progress_(progress) {
        sources_ << ThisYear;
        if (!lastYearSlips.isEmpty()) sources_ << lastYear(lastYearSlips);
    }

    void run() {
        AccountPeriod::ClearAmounts(session_.db(), session_.gEigCode, getudo_);
        for (const Source &from : std::as_const(sources_)) {
            const SalesGroups sales = readSales(from);
            salesStep(from, sales);
            cashSlipStep(from, sales);
            receiptStep(from);
        }
        writeRows();
        rechainMonthKeys();
    }

private:
    QVariantList range() const { return {session_.gEigCode, db::dateParam(period_.first), db::dateParam(period_.last)}; }

    // Posts a group to its place's row and, unless the place is billed
    // separately, to the customer's total row.
    template <class Fill>
    void post(long tor, long nou, Fill fill) {
        fill(rows_[{tor, nou}]);
        if (nou != 0 && billedWithCustomer(tor, nou)) fill(rows_[{tor, 0}]);
    }
    bool billedWithCustomer(long tor, long nou) {
        const Key k{tor, nou};
        auto it = seiFlags_.find(k);
        if (it == seiFlags_.end())
            it = seiFlags_.insert(k, int(Daichou::DeliverySeiFlag(session_.db(), tor, nou).toLongLong()));
        return it.value() != 2;
    }

    // Runs a step's groups in turn, each posted, with its progress.
    template <class Group, class Row>
    void steps(const QString &label, const QVector<Group> &groups, Row row) {
        for (int i = 0; i < groups.size(); ++i) {
            row(groups[i]);
            if (progress_) progress_(QStringLiteral("%1 %2 / %3").arg(label).arg(i + 1).arg(groups.size()));
        }
    }

    static QString label(const char *step, const Source &from) {
        return QString::fromLatin1(step) + (from.prefix.isEmpty() ? QStringLiteral(":") : QStringLiteral("-1:"));
    }

    // One group of the month's sales lines: a place and a line kind, its
    // amount by kind and the tax its lines store.
    struct SalesGroup {
        Key key;
        AccountPeriod::Figures sums;
    };
    // The cash-settled sales of a place: their amount with tax.
    struct CashGroup {
        Key key;
        Currency amountWithTax;
    };
    struct SalesGroups {
        QVector<SalesGroup> byKind;
        QVector<CashGroup> cash;
    };

    // The month's sales lines read once for the sales step, the cash-slip
    // step and the per-invoice tax bases (kept for every customer; only a
    // per-invoice customer's rows use them), the slips as they now stand:
    // the negated copy a corrected or deleted posted slip leaves until the
    // ledger run (a number below 0) is none.
    SalesGroups readSales(const Source &from) {
        SalesGroups out;
        QMap<Key, Currency> cash;
        QVariantList params = AccountPeriod::LineSumsParameters(db::dateParam(session_.gTaxChangeDate));
        params << range();
        const ledgers::InvoiceTaxColumns line{QStringLiteral("d.ZeiFlag"), QStringLiteral("h.Kubun"),
                                              QStringLiteral("d.UGaku"), QStringLiteral("d.ZeiGaku")};
        session_.db().forEachRow(
            QStringLiteral("SELECT d.TorCode, h.NouCode, %3, SUM(CASE WHEN h.Kubun = 1 THEN 1 ELSE 0 END) AS CashLines "
                           "FROM %1Dud d JOIN %1Dur h ON h.EigCode = d.EigCode AND h.Dno = d.Dno "
                           "WHERE d.EigCode = ? AND d.Hizuke >= ? AND d.Hizuke <= ? AND h.Dno > 0%2 "
                           "GROUP BY d.TorCode, h.NouCode, d.Kubun")
                .arg(from.prefix, from.notCarried,
                     AccountPeriod::LineSums(line, QStringLiteral("d.Kubun"), QStringLiteral("h.Hizuke"))),
            params, [&](const db::Recordset &r) {
                const Key key{long(r.valueAt(0).toLongLong()), long(r.valueAt(1).toLongLong())};
                AccountPeriod::Figures sums;
                AccountPeriod::AddLineSums(sums, r);
                if (r.integer(QStringLiteral("CashLines")) > 0) cash[key] += sums.payments[0];
                invoiceBases_[key] += sums.taxSumsOf(slips::PerInvoice);
                out.byKind << SalesGroup{key, sums};
            });
        for (auto it = cash.cbegin(); it != cash.cend(); ++it) out.cash << CashGroup{it.key(), it.value()};
        return out;
    }

    void salesStep(const Source &from, const SalesGroups &sales) {
        steps(label("1", from), sales.byKind, [this](const SalesGroup &g) {
            post(g.key.tor, g.key.nou, [&](AccountPeriod::Figures &a) {
                for (size_t k = 0; k < a.kinds.size(); ++k) a.kinds[k] += g.sums.kinds[k];
                a.addTaxSums(g.sums);
            });
        });
    }

    // A cash sale is received at once: its amount with tax counts as cash.
    void cashSlipStep(const Source &from, const SalesGroups &sales) {
        steps(label("2", from), sales.cash, [this](const CashGroup &g) {
            post(g.key.tor, g.key.nou, [&](AccountPeriod::Figures &a) { a.payments[0] += g.amountWithTax; });
        });
    }

    struct ReceiptGroup {
        Key key;
        int kind = 0;
        Currency amount;
    };

    void receiptStep(const Source &from) {
        QVector<ReceiptGroup> groups;
        session_.db().forEachRow(
            QStringLiteral("SELECT d.TorCode, d.NouCode, d.Kubun, SUM(d.NGaku) FROM %1Dny d "
                           "WHERE d.EigCode = ? AND d.Hizuke >= ? AND d.Hizuke <= ? AND d.Eda >= 0%2 "
                           "GROUP BY d.TorCode, d.NouCode, d.Kubun")
                .arg(from.prefix, from.notCarried),
            range(), [&](const db::Recordset &r) {
                groups << ReceiptGroup{{long(r.valueAt(0).toLongLong()), long(r.valueAt(1).toLongLong())},
                                       int(r.valueAt(2).toLongLong()), Currency::fromVariant(r.valueAt(3))};
            });
        steps(label("3", from), groups, [this](const ReceiptGroup &g) {
            post(g.key.tor, g.key.nou, [&](AccountPeriod::Figures &a) { a.addPayment(g.kind, g.amount); });
        });
    }

    TaxTerms terms(long tor) {
        auto it = terms_.find(tor);
        if (it != terms_.end()) return it.value();
        TaxTerms t;
        auto rs = session_.db().openRecordset(QStringLiteral("SELECT Zeituuchi, HsuType, Hsu FROM Tor WHERE Code=?"),
                                          {qlonglong(tor)});
        if (!rs.eof())
            t = {int(rs.integer(QStringLiteral("Zeituuchi"))), int(rs.integer(QStringLiteral("HsuType"))),
                 int(rs.integer(QStringLiteral("Hsu")))};
        return terms_.insert(tor, t).value();
    }

    // A per-invoice row's tax: that of its own lines, and for a total row
    // also that of its places billed with it.
    Currency invoiceTax(const Key &k, const TaxTerms &t) {
        const auto own = [&](const Key &key) { return ledgers::InvoiceTaxOf(session_, invoiceBases_.value(key), t.hsuType, t.hsu); };
        Currency total = own(k);
        if (k.nou != 0) return total;
        for (auto it = invoiceBases_.lowerBound({k.tor, 1}); it != invoiceBases_.end() && it.key().tor == k.tor; ++it)
            if (billedWithCustomer(k.tor, it.key().nou)) total += own(it.key());
        return total;
    }

    // Each row's figures written, with its tax: per invoice that of its
    // own lines (InvoiceTax.h); a row the month lacks is added opening on 0.
    void writeRows() {
        QVector<AccountPeriod::Row> rows;
        for (auto it = rows_.begin(); it != rows_.end(); ++it) {
            const TaxTerms t = terms(it.key().tor);
            const Currency tax = t.zeituuchi == slips::PerInvoice ? invoiceTax(it.key(), t) : it.value().tax(session_, t);
            rows << AccountPeriod::Row{it.key().tor, it.key().nou, it.value(), tax};
        }
        AccountPeriod::WriteRows(ledgers::PostingContext::of(session_, {}), session_.gEigCode, getudo_, rows);
    }

    // Every key of the office with a row in the month re-chained.
    void rechainMonthKeys() {
        QVector<ledgers::PartnerKey> keys;
        session_.db().forEachRow(
            QStringLiteral("SELECT DISTINCT TorCode, NouCode FROM TtoD WHERE Getudo = ? AND EigCode = ?"),
            {getudo_, session_.gEigCode}, [&](const db::Recordset &r) {
                keys << ledgers::PartnerKey{r.integer(QStringLiteral("TorCode")), r.integer(QStringLiteral("NouCode")),
                                            session_.gEigCode};
            });
        ledgers::RollAccountingMonths(ledgers::PostingContext::of(session_, {}), keys);
    }

    const Session &session_;
    int getudo_;
    MonthPeriod period_;
    RebuildProgress progress_;
    QVector<Source> sources_;
    QMap<Key, AccountPeriod::Figures> rows_;
    QMap<Key, ledgers::InvoiceTaxSums> invoiceBases_;
    QMap<Key, int> seiFlags_;
    QMap<long, TaxTerms> terms_;
};

}  // namespace

bool ClosingDayMonths(const Session &session) { return !calendarMode(session); }

MonthPeriod AccountingMonthPeriod(const Session &session, int month) {
    const int year = calendarYearOf(session, month);
    if (calendarMode(session)) {
        const QDate first(year, month, 1);
        return {first, first.addMonths(1).addDays(-1)};
    }
    const Utility2::ClosingPeriod p = Utility2::SimePeriod(session, year, month, session.gCompanySime);
    return {p.first, p.last};
}

void RechainAccountingMonths(const Session &session, long torCode, long nouCode, int office) {
    ledgers::RollAccountingMonths(ledgers::PostingContext::of(session, {}), {{torCode, nouCode, office}});
}

std::optional<Currency> StoredOpeningBalance(db::Database &db, long torCode, long nouCode, int month, int office) {
    const QVariant v = db.scalar(
        QStringLiteral("SELECT Zenkaigaku FROM TtoD WHERE TorCode=? AND NouCode=? AND Getudo=? AND EigCode=?"),
        {qlonglong(torCode), qlonglong(nouCode), MonthBase + month, office});
    if (!v.isValid()) return std::nullopt;
    return Currency::fromVariant(v);
}

QString SaveOpeningBalance(const Session &session, long torCode, long nouCode, int month, const QString &typed,
                           OpeningBalanceBox *box) {
    const auto refuse = [box](OpeningBalanceBox which, const QString &message) {
        if (box) *box = which;
        return message;
    };
    if (torCode == 0) return refuse(OpeningBalanceBox::Customer, QStringLiteral("得意先を確認して下さい。"));
    if (month < 1 || month > 12) return refuse(OpeningBalanceBox::Month, Utility::RangeRefusal(QStringLiteral("月度"), 1, 12));
    // Every later month opens with the balance the chain carries into it:
    // a figure stored there would be replaced at once.
    if (month != session.gFiscalStartMonth)
        return refuse(OpeningBalanceBox::Month,
                      QStringLiteral("「月度」には期首月の%1を入力して下さい。").arg(session.gFiscalStartMonth));
    Currency amount;
    // Whole yen of the box's nine digits: a fraction or a wider figure
    // would be stored as it was never shown.
    if (const QString why = numberRefusal(QStringLiteral("「前月繰越額」"), typed, QStringLiteral("###,###,##0"), &amount);
        !why.isEmpty())
        return refuse(OpeningBalanceBox::Amount, why);
    try {
        db::Transaction tx(session.db());
        ledgers::TypeBroughtForward(session.db(), ledgers::LedgerSide::ofSales(), {torCode, nouCode, session.gEigCode},
                                    MonthBase + month, amount);
        RechainAccountingMonths(session, torCode, nouCode, session.gEigCode);
        tx.commit();
        return {};
    } catch (const db::DbError &e) {
        return QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description());
    }
}

RebuildOutcome RebuildAccountingMonth(const Session &session, int month, const RebuildProgress &progress) {
    if (month < 1 || month > 12) return {false, QStringLiteral("１から１２までを入力します。")};
    RebuildOutcome out;
    // The previous year's slips are reached from this connection only,
    // before the transaction (files are not attached inside one).
    std::optional<db::OtherYearSlips> previous;
    if (!calendarMode(session) && month == session.gFiscalStartMonth) {
        QString path;
        previous.emplace(session.db(), session.gNendo - 1, PreviousYear,
                         [&path, &session] { return path = dbAccess::SlipDbPath(session.gNendo - 1); });
        if (!previous->reached())
            out.message = QStringLiteral("前年度の伝票ファイル %1 が開けないので、前年度の伝票を含めずに集計しました。")
                              .arg(path.isEmpty() ? QStringLiteral("SLIP.MDB") : path);
    }
    try {
        db::Transaction tx(session.db());
        if (progress) progress(QStringLiteral("集計中です..."));
        Rebuild(session, month, progress, previous ? previous->prefix() : QString()).run();
        tx.commit();
        out.done = true;
    } catch (const db::DbError &e) {
        out = {false, QStringLiteral("エラー：%1 %2").arg(e.number()).arg(e.description())};
    }
    return out;
}

}  // namespace zv::accounting

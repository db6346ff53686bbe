#pragma once
// The balances of every partner for one month code and closing day, from
// the month totals: "Uza" receivables (each customer's own account and
// each delivery place billed separately), "UzaDtl" the same with the
// delivery places billed with their customer listed beneath it, "Kza"
// payables. Each account counts once in the totals, so the breakdown
// list totals what the receivable list totals.
//
// A list keeps its session (the year's database, the office, the year and
// the settings its outputs follow) and its query: the count and the totals
// are read at once, the rows when they are shown or output.

#include "foundation/Session.h"
#include "ledgers/engine/ClosingBalance.h"
#include "platform/Currency.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>
#include <QVector>
#include <array>

namespace zv::lists {

struct BalanceRow {
    long code = 0;      // TorCode or SirCode
    long nouCode = 0;   // delivery place, 0 the customer's own row
    int eigCode = 0;
    int seiFlag = 0;
    QString name;       // TorNamae or SirNamae, trimmed
    QString nouName;    // NouNamae, trimmed
    Currency zenkai, nyukin, gaku, returns, zei, kTotal;

    Currency carried() const { return zenkai - nyukin; }
    Currency monthWithTax() const { return gaku + returns + zei; }
    Currency balance() const { return ledgers::ClosingBalance({zenkai, kTotal, zei, nyukin}); }
    // An account of its own: the customer's row or a place billed separately.
    bool ownAccount() const { return nouCode == 0 || seiFlag == 2; }

    // The row at the current position of a list's recordset.
    static BalanceRow Of(const db::Recordset &r);
};

class BalanceList {
public:
    // The seven columns: previous, received, carried, sales, returns, tax, balance.
    using Amounts = std::array<Currency, 7>;

    // `officeOnly`: the session's office; else every office.
    BalanceList(const Session &session, QString kind, bool officeOnly)
        : session_(session), kind_(std::move(kind)), officeOnly_(officeOnly) {}

    // The month and day boxes read as numbers; a message when one is out
    // of range (month first), else "". The closing day 99 (month end) and
    // days beyond 31 are taken as the settings allow.
    static QString Check(const Settings &settings, const QString &monthText, const QString &dayText, int *month,
                         int *day);

    // Lists the month (closing day 0: every closing day): its count and totals.
    void Run(int month, int day);

    const Session &session() const { return session_; }
    const QString &kind() const { return kind_; }
    bool officeOnly() const { return officeOnly_; }
    bool suppliers() const { return kind_ == QLatin1String("Kza"); }
    bool breakdown() const { return kind_ == QLatin1String("UzaDtl"); }
    int count() const { return count_; }
    const Amounts &totals() const { return totals_; }
    int month() const { return month_; }
    int day() const { return day_; }

    // The rows from `first` on (`count` of them, every one when -1), in
    // partner, place and office order; or all of them as a recordset
    // (fields Code, NouCode, EigCode, SeiFlag, Namae, NouNamae and the
    // month amounts).
    QVector<BalanceRow> Rows(int first = 0, int count = -1) const;
    db::Recordset Result() const;

    // What a row shows: "1005", "1005-3", "[2]1005-3"; the name with the
    // place's; the seven amounts (a place billed with its customer shows
    // 0 as previous, received and carried, and its month with tax).
    QString codeText(const BalanceRow &row) const;
    QString nameText(const BalanceRow &row) const;
    Amounts shown(const BalanceRow &row) const;

private:
    QString rowsSql() const;

    Session session_;
    QString kind_;
    bool officeOnly_;
    int month_ = 0;
    int day_ = 0;
    QString from_;  // FROM ... WHERE ... of the last list
    QVariantList params_;
    int count_ = 0;
    Amounts totals_{};
};

}  // namespace zv::lists

#pragma once
// The balances of every partner for one month code and closing day, from
// the month totals: "Uza" receivables (each customer's own account and
// each delivery place billed separately), "UzaDtl" the same with the
// delivery places billed with their customer listed beneath it, "Kza"
// payables. Each account counts once in the totals, so the breakdown
// list totals what the receivable list totals.

#include "platform/Currency.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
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
    Currency balance() const { return carried() + kTotal + zei; }
    // An account of its own: the customer's row or a place billed separately.
    bool ownAccount() const { return nouCode == 0 || seiFlag == 2; }
};

class BalanceList {
public:
    // The seven columns: previous, received, carried, sales, returns, tax, balance.
    using Amounts = std::array<Currency, 7>;

    BalanceList(QString kind, bool officeOnly) : kind_(std::move(kind)), officeOnly_(officeOnly) {}

    // The month and day boxes read as numbers; a message when one is out
    // of range (month first), else "".
    static QString Check(const QString &monthText, const QString &dayText, int *month, int *day);

    // Lists the month (closing day 0: every closing day).
    void Run(int month, int day);

    const QString &kind() const { return kind_; }
    bool officeOnly() const { return officeOnly_; }
    bool suppliers() const { return kind_ == QLatin1String("Kza"); }
    bool breakdown() const { return kind_ == QLatin1String("UzaDtl"); }
    const QVector<BalanceRow> &rows() const { return rows_; }
    // The rows as the query gave them, in the same order (for the print).
    const db::Recordset &result() const { return result_; }
    const Amounts &totals() const { return totals_; }
    int month() const { return month_; }
    int day() const { return day_; }

    // What a row shows: "1005", "1005-3", "[2]1005-3"; the name with the
    // place's; the seven amounts (a place billed with its customer shows
    // 0 as previous, received and carried, and its month with tax).
    QString codeText(const BalanceRow &row) const;
    QString nameText(const BalanceRow &row) const;
    Amounts shown(const BalanceRow &row) const;

private:
    QString kind_;
    bool officeOnly_;
    int month_ = 0;
    int day_ = 0;
    QVector<BalanceRow> rows_;
    db::Recordset result_;
    Amounts totals_{};
};

}  // namespace zv::lists

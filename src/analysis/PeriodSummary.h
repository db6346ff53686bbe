#pragma once
// The period summary: the lines of an office over a date range added up
// per customer ("URI"), supplier ("KAI") or slip staff ("TAN"), split by
// line kind (売上/仕入, 返品, 値引, 経費), with the counter-amount of all
// the code's lines and the profit. The rows live in a TEMP table of the
// connection (MeiT unless a caller names its own), so runs on two
// workstations never mix; a screen keeps its own (SummaryWorkTable), so two
// summary windows of one workstation never print each other's rows.
//
// Lines whose partner or staff has no master row (one-time partners,
// deleted partners, slips without staff) count under their code with an
// empty name.

#include "foundation/ListModel.h"
#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace zv::db {
class Database;
using DatabasePtr = std::shared_ptr<Database>;
}

namespace zv::analysis {

enum class SummaryMode { Customers, Suppliers, Staff };
// "URI", "KAI", "TAN"; anything else is read as "URI".
SummaryMode summaryModeOf(const QString &kind);
// "売上明細表", "仕入明細表", "担当者別売上".
QString summaryTitle(SummaryMode mode);

// The order list's entries (their item data).
enum class SummaryOrder { ByCode = 1, BySales = 2, AllPartners = 3 };

struct SummaryRequest {
    SummaryMode mode = SummaryMode::Customers;
    QDate from, to;
    int eigCode = 1;
    SummaryOrder order = SummaryOrder::ByCode;
};

struct SummaryRow {
    long code = 0;
    QString name;
    Currency sales, returns, discounts, expenses, counter, profit;
    Currency net() const { return sales + returns + discounts + expenses; }
};

// The work table a caller that names none fills and reads.
inline const QString SummaryTable = QStringLiteral("MeiT");

// A work table of one screen's own: a TEMP table of the connection under a
// name no other holder has, dropped with its holder.
class SummaryWorkTable {
public:
    explicit SummaryWorkTable(db::DatabasePtr db);
    ~SummaryWorkTable();
    SummaryWorkTable(const SummaryWorkTable &) = delete;
    SummaryWorkTable &operator=(const SummaryWorkTable &) = delete;
    const QString &name() const { return name_; }

private:
    db::DatabasePtr db_;
    QString name_;
};

// Empties and fills the work table `table` (made when missing); the
// number of summed codes (0: no line in the range). Order AllPartners
// enters every customer (or supplier, or person of the staff) first with
// zero amounts.
int fillPeriodSummary(db::Database &db, const SummaryRequest &request, const QString &table = SummaryTable);
// "SELECT * FROM <table> ORDER BY ..." of the order.
QString summaryReadBack(SummaryOrder order, const QString &table = SummaryTable);
// The rows of the work table in the order.
QVector<SummaryRow> readPeriodSummary(db::Database &db, SummaryOrder order, const QString &table = SummaryTable);

// The ten grid headings of the mode.
QStringList summaryHeadings(SummaryMode mode);
// The sums of the rows' amounts (code 0, no name).
SummaryRow summaryTotals(const QVector<SummaryRow> &rows);
// A row of the screen's list: a code's row, or the totals row under them.
struct SummaryListRow {
    SummaryRow row;
    bool totals = false;
};
// The codes' rows, then their totals.
QVector<SummaryListRow> summaryListRows(const QVector<SummaryRow> &rows);
// The ten columns of the mode: code (empty for 0), name, the seven
// amounts ("###,###,###", empty for 0) and the rate "##0.00"; the totals
// row has an empty code, "合計" and no rate.
QVector<ListColumn<SummaryListRow>> summaryColumns(SummaryMode mode);
// The display format of the amounts on the screen, the print and the book.
extern const QString SummaryAmountFormat;
// profit / net × 100 in "##0.00"; "0.00" for a net of 0.
QString profitRateText(const Currency &profit, const Currency &net);

}  // namespace zv::analysis

#pragma once
// What the item totals window, its print and its book show of the item
// totals: the checks of the inputs, the texts of a row and of the totals
// line, the print job and the book "商品別日報". Every value comes from
// ItemRow, so the three never differ.

#include "analysis/ItemTotals.h"
#include "foundation/Session.h"
#include "print/PrintJob.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QStringList>
#include <QVector>
#include <optional>

namespace zv::analysis {

// The seven boxes as typed.
struct ItemInputs {
    QString sNen, sTuki, sHi, eNen, eTuki, eHi, partner;
};
enum class InputBox { sNen, sTuki, sHi, eNen, eTuki, eHi, Partner };
struct InputProblem {
    QString message;
    InputBox box;
};
// The first wrong box with its message; nothing when all are right. A
// partner code must name a customer (sales) or supplier (purchases) of
// the database.
std::optional<InputProblem> checkItemInputs(db::Database &db, const ItemInputs &inputs, bool sales);
// The message for what a date box (sNen to eHi) holds, when it is out of
// the box's range; empty when it is in range.
QString dateBoxRefusal(InputBox box, const QString &text);
// A period whose end comes before its start: the message, and the box of
// the end date where the two dates part (0 year, 1 month, 2 day), where the
// operator corrects it. Nothing for a period in order.
struct BackwardsRange {
    QString message;
    int endBox;
};
std::optional<BackwardsRange> backwardsRange(const QDate &from, const QDate &to);
// The request of valid inputs for the session's office: dates as typed, a
// day beyond the month's end taken as its last day.
ItemTotalsRequest itemRequest(const ItemInputs &inputs, bool sales, const Session &session);
// The session's company rounding of tax.
TaxRounding taxRounding(const Session &session);

// Headings of the four product columns (by the extended product list).
QStringList productColumnHeadings(const Settings &settings);
// Headings of the nine value columns.
QStringList valueHeadings(bool sales);
// The item totals as the window lists them: the rows of the result, and
// 13 columns: product code, size code, product name, size name, then the
// nine values, each text made when its row is shown. The rows are read
// from the result a stretch at a time as they are shown. Numbers are
// never cut to their mask. With the extended product list the product's
// two name lines take the places of the names and the size code stays
// empty.
class ItemTotalsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Columns = 4 + Slots;
    // The rows read at once for a page: a page moved down row by row, or
    // a page at a time, reads again only every so many rows.
    static constexpr int Stretch = 100;

    explicit ItemTotalsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows `totals` of sales (else purchases) with the session's settings.
    void setTotals(ItemTotals totals, const Session &session, bool sales);
    const ItemTotals &totals() const { return totals_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    // The rows could not be read (the message to show); the rows stay
    // blank until a new result is shown.
    void unreadable(const QString &message) const;

private:
    ItemTotals totals_;
    mutable ItemRowStretch shown_{Stretch};
    mutable bool unreadable_ = false;
    TaxRounding rounding_;
    bool extended_ = false;
    bool decimals_ = false;  // quantities with their tenth
    bool sales_ = true;
};

// What the operator is told when the rows of a result cannot be read.
QString unreadableRowsMessage(const std::exception &e);

// The nine texts of the totals line: "-" for 0. Where slips take decimal
// quantities (`decimalQuantities`), the quantity shows its tenth.
QStringList totalsTexts(const TotalsLine &totals, bool decimalQuantities = false);

// A column of the totals prints; its values come from the owner's alpha
// (source "@" and its index).
struct TotalsColumn {
    QString heading, kind, format;
    int gap = 120;
    bool totalled = false;
};
// The mask of a sum column of the totals prints: nine figures in full
// size, and eleven with a sign (a difference of two sums of a page of
// lines at the widest amount) shrunk into the same room at 7 points or
// more.
inline const QString PrintedSumMask = QStringLiteral("###,###,##0");
// The paper the totals lists are drawn for: B4 turned.
LayoutPaper totalsPaper();
// Sets `job` up as a totals list: one data row for each of the `rows`
// result rows, the columns, and the page: title, the session's fiscal
// year, range, and the data block of 45 rows a page on B4 paper, 50 on
// any other.
void prepareTotalsJob(PrintJobState &job, const Session &session, PrintOwner *owner, int rows, bool sales,
                      const ItemInputs &inputs, const QVector<TotalsColumn> &columns);
// The index of the result row `job` is printing.
int printedRow(const PrintJobState &job);

// The print of the item totals: the twelve columns.
class ItemTotalsPrint : public PrintOwner {
public:
    ItemTotalsPrint(const Session &session, const ItemTotals &totals, bool sales, const ItemInputs &inputs);
    // Builds a fresh print job (rows, columns, layout).
    void prepare();
    PrintJobState &job() { return job_; }
    QVariant alpha(int index) override;

private:
    // The rows read at once as the print goes down them.
    static constexpr int Stretch = 500;

    Session session_;
    PrintJobState job_;
    const ItemTotals &totals_;
    ItemRowStretch printed_{Stretch};
    bool sales_;
    ItemInputs inputs_;
};

// "平成 20 年度" / "令和 6 年度" in era mode, else "2024 年度".
QString fiscalYearText(const CompanyValues &company, long nendo);
// "＜ 2024/4/1 ～ 2024/4/30 ＞" from the boxes as typed.
QString rangeText(const ItemInputs &inputs);

// Saves the rows as the book "商品別日報" (18 columns), reading them in one
// pass; false when it was not saved (the user has been told).
bool writeItemBook(const Session &session, const ItemTotals &totals, bool sales);

}  // namespace zv::analysis

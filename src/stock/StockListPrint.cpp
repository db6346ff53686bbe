/*
 * Lays a built stock list out as a print job and hands it to the caller's output. A column names
 * either a field of the recordset or "@" with a number, which StockRows::alpha answers from the
 * job's current data. The job and its StockRows are locals of Print, so output has to be done with
 * the job before it returns.
 */
#include "stock/StockListPrint.h"

#include "foundation/ItemQueries.h"
#include "platform/db/Recordset.h"
#include "print/ListPrint.h"
#include "print/QuantityMask.h"

#include <memory>

namespace zv::stock::StockListPrint {

namespace {

constexpr int Gap = 180;
const QString Quantity = QStringLiteral("###,###,##0");
const QString Price = QStringLiteral("#,###,##0.00");

class StockRows : public PrintOwner {
public:
    // Keeps references only, so the job and the list have to outlive it.
    StockRows(const PrintJobState &job, const StockList &list) : job_(job), list_(list) {}
    QVariant alpha(int index) override {
        const db::Recordset &row = *job_.Data;
        // The name needs no figures and is answered before ValuesOf; the other numbers work the
        // row out anew at each call.
        if (index == 1) return Utility3::HinFullName(list_.session().db(), row.text(QStringLiteral("HinCode")), QString());
        const StockList::Values v = list_.ValuesOf(row);
        // These are the numbers after "@" in Print's columns, not places on the paper: 6, the
        // shortage, is printed ahead of 4, the closing stock.
        switch (index) {
        case 0: return QVariant::fromValue(v.opening);
        case 2: return QVariant::fromValue(v.purchases);
        case 3: return QVariant::fromValue(v.sales);
        case 4: return QVariant::fromValue(v.closing);
        case 5: return QVariant::fromValue(v.value);
        case 6: return QVariant::fromValue(v.shortage);
        default: return QString();
        }
    }

private:
    const PrintJobState &job_;
    const StockList &list_;
};

}  // namespace

LayoutPaper Paper() { return ListPrint::B4Landscape; }

bool Print(const StockList &list, const std::function<void(PrintJobState &)> &output) {
    auto rows = std::make_shared<db::Recordset>(list.Read());
    // An empty list ends here, before there is a job, so output is not called.
    if (rows->isEmpty()) return false;
    PrintJobState job(PrintOptions::of(list.session()));
    StockRows owner(job, list);
    ListPrint::Begin(job, rows, &owner, Paper(), 20640);
    const QString S = QStringLiteral("S"), N = QStringLiteral("N");
    QVector<ListPrint::Column> columns{{QStringLiteral("コード"), QStringLiteral("HinCode"), S, QStringLiteral("13"), Gap}};
    // One wide column with the full name takes the place of the separate name and size columns.
    if (list.session().gExtendedProductList) {
        columns << ListPrint::Column{QStringLiteral("商品名"), QStringLiteral("@1"), S, QStringLiteral("60"), Gap};
    } else {
        columns << ListPrint::Column{QStringLiteral("商品名"), QStringLiteral("HinNamae"), S, QStringLiteral("30"), Gap}
                << ListPrint::Column{QStringLiteral("サイズ名"), QStringLiteral("SizNamae"), S, QStringLiteral("20"), Gap};
    }
    // Only the quantities follow gDecimalQuantities; the stock value keeps the whole-number mask
    // and the price its two decimals.
    const QString pieces = print::QuantityMask(Quantity, list.session().gDecimalQuantities != 0);
    columns << ListPrint::Column{QStringLiteral("前月末残"), QStringLiteral("@0"), N, pieces, Gap}
            << ListPrint::Column{QStringLiteral("仕入数量"), QStringLiteral("@2"), N, pieces, Gap}
            << ListPrint::Column{QStringLiteral("売上数量"), QStringLiteral("@3"), N, pieces, Gap};
    // Placed so that a row adds up from left to right: 100 opening + 20 purchases - 30 sales - 5
    // shortage = 85 closing.
    if (list.showsDifference()) columns << ListPrint::Column{QStringLiteral("欠減数"), QStringLiteral("@6"), N, pieces, Gap};
    columns << ListPrint::Column{QStringLiteral("当月末残"), QStringLiteral("@4"), N, pieces, Gap}
            << ListPrint::Column{QStringLiteral("仕入原価"), QStringLiteral("STanka"), N, Price, Gap}
            << ListPrint::Column{QStringLiteral("在庫金額"), QStringLiteral("@5"), N, Quantity, Gap, true};
    ListPrint::AddColumns(job, columns);
    ListPrint::AddTitle(job, QStringLiteral("在庫一覧表"));
    ListPrint::AddRows(job, 240, 720, 12);
    output(job);
    return true;
}

}  // namespace zv::stock::StockListPrint

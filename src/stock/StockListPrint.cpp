#include "stock/StockListPrint.h"

#include "foundation/Global.h"
#include "foundation/ItemQueries.h"
#include "platform/db/Recordset.h"
#include "print/PB.h"
#include "print/dialog.h"

#include <memory>

namespace zv::stock::StockListPrint {

namespace {

constexpr int B4 = 12;  // the paper's number
const QString Quantity = QStringLiteral("###,###,##0");
const QString Price = QStringLiteral("#,###,##0.00");

class StockRows : public PrintOwner {
public:
    explicit StockRows(const StockList &list) : list_(list) {}
    QVariant alpha(int index) override {
        const db::Recordset &row = *PrintJob.Data;
        if (index == 1) return Utility3::HinFullName(row.text(QStringLiteral("HinCode")), QString());
        const StockList::Values v = list_.ValuesOf(row);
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
    const StockList &list_;
};

void column(const QString &heading, const QString &source, const QString &kind, const QString &format,
            bool totalled = false) {
    PrintColumn c;
    PB::ClearColumn(c);
    c.Heading = heading;
    c.Source = source;
    c.Kind = kind;
    c.Format = format;
    c.Gap = 180;
    c.Totalled = totalled;
    PB::AddColumn(c);
}

}  // namespace

LayoutPaper Paper() { return {B4, LayoutPaper::Landscape}; }

bool Print(const StockList &list, bool daily, const std::function<void()> &output) {
    auto rows = std::make_shared<db::Recordset>(list.Read());
    if (rows->isEmpty()) return false;
    StockRows owner(list);
    PrintJob.Data = rows;
    PrintJob.Owner = &owner;
    struct Release {
        ~Release() {
            PrintJob.Owner = nullptr;
            PrintJob.Data.reset();
        }
    } release;
    PB::BeginJob();
    PB::AddLine(QStringLiteral("<AREA>20640,16080"));
    column(QStringLiteral("コード"), QStringLiteral("HinCode"), QStringLiteral("S"), QStringLiteral("13"));
    if (gExtendedProductList) {
        column(QStringLiteral("商品名"), QStringLiteral("@1"), QStringLiteral("S"), QStringLiteral("60"));
    } else {
        column(QStringLiteral("商品名"), QStringLiteral("HinNamae"), QStringLiteral("S"), QStringLiteral("30"));
        column(QStringLiteral("サイズ名"), QStringLiteral("SizNamae"), QStringLiteral("S"), QStringLiteral("20"));
    }
    column(QStringLiteral("前月末残"), QStringLiteral("@0"), QStringLiteral("N"), Quantity);
    column(QStringLiteral("仕入数量"), QStringLiteral("@2"), QStringLiteral("N"), Quantity);
    column(QStringLiteral("売上数量"), QStringLiteral("@3"), QStringLiteral("N"), Quantity);
    if (!daily) column(QStringLiteral("欠減数"), QStringLiteral("@6"), QStringLiteral("N"), Quantity);
    column(QStringLiteral("当月末残"), QStringLiteral("@4"), QStringLiteral("N"), Quantity);
    column(QStringLiteral("仕入原価"), QStringLiteral("STanka"), QStringLiteral("N"), Price);
    column(QStringLiteral("在庫金額"), QStringLiteral("@5"), QStringLiteral("N"), Quantity, true);
    for (const QString &line :
         {QStringLiteral("<FONT>ＭＳ 明朝"), QStringLiteral("<SIZE>20"), QStringLiteral("<CENTER>"),
          QStringLiteral("在庫一覧表"), QStringLiteral("<LEFT>"), QStringLiteral("<SIZE>9"),
          QStringLiteral("<LOCATE>16800,120"), QStringLiteral("<PAGE>"), QStringLiteral("<LOCATE>16560,360"),
          QStringLiteral("<DATE>1"), QStringLiteral("<SIZE>12"), QStringLiteral("<LOCATE>240,720"),
          QStringLiteral("<DTPOS>"), QStringLiteral("<ZOUBUN>240"),
          dialog::CurrentPaper() == B4 ? QStringLiteral("<DTCNT>45") : QStringLiteral("<DTCNT>50")})
        PB::AddLine(line);
    output();
    return true;
}

}  // namespace zv::stock::StockListPrint

#include "stock/StockList.h"

#include "foundation/Global.h"
#include "foundation/Values.h"

namespace zv::stock {

const QStringList &StockList::FilterNames() {
    static const QStringList names{"すべての商品", "商品コード", "メーカー", "大分類", "中分類", "小分類", "部門グループ", "部門"};
    return names;
}

QStringList StockList::LookupsOf(int filter) {
    static const QList<QStringList> lookups{{},           {"Hin"}, {"Mak"}, {"Dai"}, {"Dai", "Chu"}, {"Dai", "Chu", "Sho"},
                                            {"Bgr"},      {"Bgr", "Bum"}};
    return lookups.value(filter);
}

void StockList::Build(int month, int filter, const QStringList &codes) {
    static const QList<QStringList> columns{{},
                                            {"ThiD.HinCode"},
                                            {"Hin.MakCode"},
                                            {"Hin.DaiCode"},
                                            {"Hin.DaiCode", "Hin.ChuCode"},
                                            {"Hin.DaiCode", "Hin.ChuCode", "Hin.ShoCode"},
                                            {"Hin.BgrCode"},
                                            {"Hin.BgrCode", "Hin.BumCode"}};
    sql_ = QStringLiteral(
        "SELECT ThiD.HinCode, Hin.Namae AS HinNamae, ThiD.SizCode, Siz.Namae AS SizNamae, SSuu, USuu, KSuu, TSuu, "
        "Siz.STanka FROM (ThiD INNER JOIN Hin ON ThiD.HinCode=Hin.Code) "
        "INNER JOIN Siz ON ThiD.HinCode=Siz.HinCode AND ThiD.SizCode=Siz.Code WHERE ThiD.Getudo=?");
    params_ = {month};
    const QStringList filterColumns = columns.value(filter);
    for (int i = 0; i < filterColumns.size() && i < codes.size(); ++i) {
        sql_ += QStringLiteral(" AND ") + filterColumns[i] + QStringLiteral("=?");
        QString code = codes[i];
        params_ << (filter == 1 ? QVariant(Utility::PadCode13(code)) : QVariant(qlonglong(Utility::NumVal(code))));
    }
    sql_ += QStringLiteral(" AND COALESCE(Hin.ZaiFlag, 0)<>2 AND ThiD.EigCode=? ORDER BY ThiD.HinCode, ThiD.SizCode");
    params_ << gEigCode;
}

void StockList::Clear() {
    sql_.clear();
    params_.clear();
}

db::Recordset StockList::Read() const { return MasterDB->openRecordset(sql_, params_); }

Currency StockList::Opening(const db::Recordset &row) {
    return row.currency(QStringLiteral("TSuu")) - row.currency(QStringLiteral("SSuu")) +
           row.currency(QStringLiteral("USuu")) - row.currency(QStringLiteral("KSuu"));
}

Currency StockList::Value(const db::Recordset &row) {
    return row.currency(QStringLiteral("STanka")) * row.currency(QStringLiteral("TSuu"));
}

}  // namespace zv::stock

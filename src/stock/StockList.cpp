#include "stock/StockList.h"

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

void StockList::Build(int month, int day, int filter, const QStringList &codes) {
    month_ = month;
    day_ = day;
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
    params_ << session_.gEigCode;
    readDayMoves();
}

void StockList::Clear() {
    sql_.clear();
    params_.clear();
    moves_.clear();
}

db::Recordset StockList::Read() const { return session_.db().openRecordset(sql_, params_); }

void StockList::ForEachRow(const std::function<void(const db::Recordset &)> &row) const {
    session_.db().forEachRow(sql_, params_, row);
}

namespace {
QString itemKey(const QString &hinCode, const QString &sizCode) { return hinCode + QLatin1Char('|') + sizCode; }

QVariant fiscalBound(const QString &slashed) {
    const QDate d = QDate::fromString(slashed, QStringLiteral("yyyy/MM/dd"));
    return d.isValid() ? db::dateParam(d) : QVariant();
}
}  // namespace

// The office's purchases and sales of the day's month up to the day, per
// item, by one grouped query on each line table.
void StockList::readDayMoves() {
    moves_.clear();
    if (day_ == 0 || month_ < 1 || month_ > 12) return;
    const long nendo = session_.gNendo;
    const QDate first(month_ < session_.gFiscalStartMonth ? int(nendo) + 1 : int(nendo), month_, 1);
    const QDate end = first.addMonths(1);
    const QDate on(first.year(), month_, day_);
    const QVariant from = fiscalBound(session_.gFiscalStartDate), to = fiscalBound(session_.gFiscalEndDate);
    for (const bool purchases : {true, false}) {
        session_.db().forEachRow(
            QStringLiteral("SELECT HinCode, SizCode, SUM(CASE WHEN Hizuke<? THEN Suu ELSE 0 END) AS Before, "
                           "SUM(CASE WHEN Hizuke=? THEN Suu ELSE 0 END) AS OnDay FROM %1 "
                           "WHERE Hizuke>=? AND Hizuke<? AND Hizuke>=COALESCE(?, Hizuke) AND Hizuke<=COALESCE(?, Hizuke) "
                           "AND EigCode=? GROUP BY HinCode, SizCode")
                .arg(purchases ? QStringLiteral("Dsd") : QStringLiteral("Dud")),
            {db::dateParam(on.isValid() ? on : end), on.isValid() ? db::dateParam(on) : QVariant(), db::dateParam(first),
             db::dateParam(end), from, to, session_.gEigCode},
            [&](const db::Recordset &r) {
                Moves &m = moves_[itemKey(r.text(QStringLiteral("HinCode")), r.text(QStringLiteral("SizCode")))];
                const Currency before = r.currency(QStringLiteral("Before"));
                const Currency onDay = r.currency(QStringLiteral("OnDay"));
                m.before += purchases ? before : -before;
                (purchases ? m.purchases : m.sales) = onDay;
            });
    }
}

StockList::Values StockList::ValuesOf(const db::Recordset &row) const {
    Values v;
    v.opening = row.currency(QStringLiteral("TSuu")) - row.currency(QStringLiteral("SSuu")) +
                row.currency(QStringLiteral("USuu")) - row.currency(QStringLiteral("KSuu"));
    if (day_ == 0) {
        v.purchases = row.currency(QStringLiteral("SSuu"));
        v.sales = row.currency(QStringLiteral("USuu"));
        v.shortage = row.currency(QStringLiteral("KSuu"));
        v.closing = row.currency(QStringLiteral("TSuu"));
    } else {
        const Moves m = moves_.value(itemKey(row.text(QStringLiteral("HinCode")), row.text(QStringLiteral("SizCode"))));
        v.opening += m.before;
        v.purchases = m.purchases;
        v.sales = m.sales;
        v.closing = v.opening + v.purchases - v.sales;
    }
    v.price = row.currency(QStringLiteral("STanka"));
    v.value = v.price * v.closing;
    return v;
}

}  // namespace zv::stock

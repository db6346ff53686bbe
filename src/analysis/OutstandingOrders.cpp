/*
 * Reads the order lines of one partner that still have a quantity open and describes the columns
 * that list them. outstandingLines fills plain records from the database, and outstandingColumns
 * returns functions that turn such a record into cell texts when called. The amount is not read
 * but worked out in its column, from the quantity shown there.
 */
#include "analysis/OutstandingOrders.h"

#include "foundation/NumberMask.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::analysis {

QVector<OutstandingLine> outstandingLines(db::Database &db, bool customers, long partner) {
    QVector<OutstandingLine> lines;
    // Read by place in the select list: looked up by name for every field
    // of every row, the columns cost more than the reading.
    db.forEachRow(QStringLiteral("SELECT Hizuke, Dno, HinNamae, SizNamae, COALESCE(Suu, 0) - COALESCE(ThiFlag, 0), "
                                 "TniCode, UTanka FROM %1 WHERE %2 = ? AND COALESCE(Suu, 0) - COALESCE(ThiFlag, 0) <> 0 "
                                 "ORDER BY Hizuke, Dno, Eda")
                      .arg(customers ? QStringLiteral("Dcd") : QStringLiteral("Dhd"),
                           customers ? QStringLiteral("TorCode") : QStringLiteral("SirCode")),
                  {qlonglong(partner)}, [&lines](const db::Recordset &rs) {
                      // The places 0 to 6 follow the select list, and the values follow the field
                      // order of OutstandingLine. A column added in the middle of the query shifts
                      // all the places after it.
                      lines.push_back({db::toDate(rs.valueAt(0)), long(rs.valueAt(1).toLongLong()),
                                       rs.valueAt(2).toString(), rs.valueAt(3).toString(),
                                       Currency::fromVariant(rs.valueAt(4)), long(rs.valueAt(5).toLongLong()),
                                       Currency::fromVariant(rs.valueAt(6))});
                  });
    return lines;
}

namespace {

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
Currency wholeOutstanding(const OutstandingLine &l) { return l.outstanding.rounded(0, RoundMode::HalfEven); }

}  // namespace

// The functions returned keep their own copies of the settings and of unitName, so anything
// unitName refers to must live as long as the columns are used.
QVector<ListColumn<OutstandingLine>> outstandingColumns(std::function<QString(long tniCode)> unitName,
                                                        bool decimalQuantities) {
    // The quantity shown, and the amount worked from it.
    const auto shown = [decimalQuantities](const OutstandingLine &l) {
        // Quantity and amount both go through this, so that a line multiplies out as read. Without
        // decimals, 2.5 open at a price of 100 shows 2 and an amount of 200, not 250.
        return decimalQuantities ? l.outstanding : wholeOutstanding(l);
    };
    const QString quantityMask = decimalQuantities ? QStringLiteral("#,##0.0") : QStringLiteral("##,##0");
    return {{.heading = QStringLiteral("番号"),
             .width = 400,
             .text = [](const OutstandingLine &, int index) { return QString::number(index + 1); },
             .alignment = Qt::AlignRight},
            {.heading = QStringLiteral("日付"),
             .width = 800,
             .text = [](const OutstandingLine &l) {
                 // Month and day only, without leading zeros, as in 4/1; a line without a valid
                 // date stays blank.
                 return l.day.isValid() ? QStringLiteral("%1/%2").arg(l.day.month()).arg(l.day.day()) : QString();
             }},
            {.heading = QStringLiteral("伝票No."),
             .width = 650,
             .text = [](const OutstandingLine &l) { return QString::number(l.dno); },
             .alignment = Qt::AlignRight},
            {.heading = QStringLiteral("商品名"), .width = 2200, .text = [](const OutstandingLine &l) { return l.hinNamae; }},
            {.heading = QStringLiteral("サイズ"), .width = 1400, .text = [](const OutstandingLine &l) { return l.sizNamae; }},
            {.heading = QStringLiteral("個数"),
             .width = 700,
             .text = [shown, quantityMask](const OutstandingLine &l) { return Utility::RightFormat(shown(l), quantityMask); },
             .alignment = Qt::AlignRight},
            {.heading = QStringLiteral("単位"),
             .width = 520,
             .text = [unitName = std::move(unitName)](const OutstandingLine &l) { return unitName(l.tniCode); }},
            {.heading = QStringLiteral("単価"),
             .width = 1200,
             .text = [](const OutstandingLine &l) { return Utility::RightFormat(l.unitPrice, QStringLiteral("#,###,##0.00")); },
             .alignment = Qt::AlignRight},
            {.heading = QStringLiteral("金額"),
             .width = 1000,
             .text = [shown](const OutstandingLine &l) {
                 return Utility::RightFormat(shown(l) * l.unitPrice, QStringLiteral("##,###,##0"));
             },
             .alignment = Qt::AlignRight}};
}

}  // namespace zv::analysis

/*
 * Reads slip lines from the database and describes the grid columns that show them. productHistory
 * and partnerHistory assemble a SELECT from table and column names, bind the codes as parameters
 * and pass both to readLines, which turns each row into a HistoryLine by column position. The
 * order of the fields in the SQL and the positions in readLines must therefore change together.
 * The column functions combine small builders whose lambdas read one HistoryLine at a time, and
 * nothing is kept between calls.
 */
#include "analysis/Histories.h"

#include "foundation/ItemQueries.h"
#include "foundation/NumberMask.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace zv::analysis {

namespace {

const QString SlipNumberMask = QStringLiteral("######");
const QString UnitPriceMask = QStringLiteral("#,###,##0.00");
const QString QuantityMask = QStringLiteral("##,##0");
// Where slips take decimal quantities: the tenth kept, as the slip holds it.
const QString DecimalQuantityMask = QStringLiteral("#,##0.0");
const QString AmountMask = QStringLiteral("#,###,##0");

// The columns every history reads, in this order; the product history
// adds the partner's short name, the partner history the product
// master's names when asked.
const QString LineFields = QStringLiteral("l.Dno, l.Hizuke, l.HinCode, l.HinNamae, l.SizNamae, l.UTanka, l.Suu, l.UGaku");
// LineFields fills positions 0 to 7, so the first added field is at 8. A field added to LineFields
// moves this number and needs its own read in readLines.
constexpr int ExtraColumn = 8;

// What a query reads beyond the line's fields.
enum class Extra { None, PartnerName, ProductNames };

// `extra` must match what `sql` selects after LineFields, because the positions from ExtraColumn
// on are read on its word alone. Lines keep the order of the query; no row gives an empty list.
QVector<HistoryLine> readLines(db::Database &db, const QString &sql, const QVariantList &params, Extra extra) {
    QVector<HistoryLine> lines;
    db.forEachRow(sql, params, [&lines, extra](const db::Recordset &rs) {
        HistoryLine l;
        l.dno = long(rs.valueAt(0).toLongLong());
        l.day = db::toDate(rs.valueAt(1));
        l.hinCode = rs.textAt(2);
        l.hinNamae = rs.textAt(3);
        l.sizNamae = rs.textAt(4);
        l.unitPrice = Currency::fromVariant(rs.valueAt(5));
        l.quantity = Currency::fromVariant(rs.valueAt(6));
        l.amount = Currency::fromVariant(rs.valueAt(7));
        if (extra == Extra::PartnerName) l.partnerName = rs.textAt(ExtraColumn);
        // Positions 8, 9 and 10 are Namae, PNamae and Kata, in the order partnerHistory appends
        // them.
        if (extra == Extra::ProductNames)
            l.hinFullName = Utility3::HinFullNameOf(rs.textAt(ExtraColumn), rs.textAt(ExtraColumn + 1),
                                                    rs.textAt(ExtraColumn + 2));
        lines.push_back(l);
    });
    return lines;
}

// Month and day are not padded: 5 March gives "3/5". An invalid date gives empty text instead of
// numbers without meaning.
QString monthDay(const QDate &d) {
    return d.isValid() ? QStringLiteral("%1/%2").arg(d.month()).arg(d.day()) : QString();
}

// The columns every list begins and ends with.
ListColumn<HistoryLine> slipNumber(const QString &heading, int width) {
    return {.heading = heading,
            .width = width,
            .text = [](const HistoryLine &l) { return Utility::RightFormat(Currency(l.dno), SlipNumberMask); },
            .alignment = Qt::AlignRight,
            .figure = [](const HistoryLine &l) { return Currency(l.dno); }};
}

ListColumn<HistoryLine> shortDay(int width) {
    return {.heading = QStringLiteral("日付"), .width = width, .text = [](const HistoryLine &l) { return monthDay(l.day); }};
}

// The member pointer chooses which amount the column shows, so one builder serves price, quantity
// and amount. The lambdas hold `value` and `mask` by copy, as they outlive this call.
ListColumn<HistoryLine> figure(const QString &heading, int width, Currency HistoryLine::*value, const QString &mask) {
    return {.heading = heading,
            .width = width,
            .text = [value, mask](const HistoryLine &l) { return Utility::RightFormat(l.*value, mask); },
            .alignment = Qt::AlignRight,
            .figure = [value](const HistoryLine &l) { return l.*value; },
            .format = mask};
}

// Both lists need three entries in the order price, quantity, amount, since they are indexed
// without a check. Only the quantity's mask depends on the flag.
QVector<ListColumn<HistoryLine>> figures(const QStringList &headings, const QVector<int> &widths, bool decimalQuantities) {
    return {figure(headings[0], widths[0], &HistoryLine::unitPrice, UnitPriceMask),
            figure(headings[1], widths[1], &HistoryLine::quantity, decimalQuantities ? DecimalQuantityMask : QuantityMask),
            figure(headings[2], widths[2], &HistoryLine::amount, AmountMask)};
}

ListColumn<HistoryLine> name(const QString &heading, int width, QString HistoryLine::*value) {
    return {.heading = heading, .width = width, .text = [value](const HistoryLine &l) { return l.*value; }};
}

}  // namespace

QVector<HistoryLine> productHistory(db::Database &db, bool sales, const QString &hinCode, const QString &sizCode,
                                    long eigCode) {
    // For sales this reads Dud joined to Tor on TorCode, with UTanka descending; for purchases Dsd
    // joined to Sir on SirCode, with UTanka ascending. The left join keeps lines whose partner has
    // no master row. Eda comes last so that the lines of one slip keep a fixed order.
    const QString sql =
        QStringLiteral("SELECT %1, p.Ryaku AS Partner FROM %2 l LEFT JOIN %3 p ON p.Code = l.%4 "
                       "WHERE l.HinCode = ? AND l.SizCode = ? AND l.EigCode = ? ORDER BY l.UTanka%5, l.Hizuke DESC, "
                       "l.Dno DESC, l.Eda")
            .arg(LineFields, sales ? QStringLiteral("Dud") : QStringLiteral("Dsd"),
                 sales ? QStringLiteral("Tor") : QStringLiteral("Sir"),
                 sales ? QStringLiteral("TorCode") : QStringLiteral("SirCode"),
                 sales ? QStringLiteral(" DESC") : QString());
    return readLines(db, sql, {hinCode, sizCode, qlonglong(eigCode)}, Extra::PartnerName);
}

QVector<HistoryLine> partnerHistory(db::Database &db, const PartnerQuery &q, PartnerOrder order, const QString &tables) {
    QString from, where;
    // Values must be appended in the order of the question marks: partner, then the place if one
    // is asked for, then the office, whose condition the final SELECT adds last.
    QVariantList params{qlonglong(q.partner)};
    // Purchases are decided first, so a place set together with them has no effect.
    if (!q.sales) {
        from = tables + QStringLiteral("Dsd l");
        where = QStringLiteral("l.SirCode = ?");
    } else if (q.place == 0) {
        from = tables + QStringLiteral("Dud l");
        where = QStringLiteral("l.TorCode = ?");
    } else {
        // The headers of the customer and place first (the engine keeps a
        // cross join's order), then their lines: never the office's every line.
        from = QStringLiteral("%1Dur h CROSS JOIN %1Dud l").arg(tables);
        where = QStringLiteral("h.TorCode = ? AND h.NouCode = ? AND l.Dno = h.Dno AND l.EigCode = h.EigCode");
        params << qlonglong(q.place);
    }
    params << qlonglong(q.eigCode);
    QString orderBy = QStringLiteral("l.Hizuke DESC, l.Dno DESC, l.Eda");
    // Price goes in front of the date order, which then only sorts lines of equal price. Purchases
    // sort on STanka while the list shows UTanka, so their price column can look unsorted.
    if (order == PartnerOrder::ByPrice)
        orderBy.prepend(q.sales ? QStringLiteral("l.UTanka DESC, ") : QStringLiteral("l.STanka, "));
    QString fields = LineFields;
    if (q.productNames) {
        fields += QStringLiteral(", m.Namae, m.PNamae, m.Kata");
        // The join has to follow the complete FROM text of whichever branch ran. Hin is written
        // without the `tables` prefix, so the names do not come from the schema given for the
        // slips.
        from += QStringLiteral(" LEFT JOIN Hin m ON m.Code = l.HinCode");
    }
    return readLines(db,
                     QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND l.EigCode = ? ORDER BY %4")
                         .arg(fields, from, where, orderBy),
                     params, q.productNames ? Extra::ProductNames : Extra::None);
}

QVector<ListColumn<HistoryLine>> productHistoryColumns(bool decimalQuantities) {
    return QVector<ListColumn<HistoryLine>>{slipNumber(QStringLiteral("No."), 600), shortDay(600),
                                            name(QStringLiteral("業者"), 2200, &HistoryLine::partnerName)} +
           figures({QStringLiteral("単価"), QStringLiteral("個数"), QStringLiteral("金額")}, {1300, 600, 1300}, decimalQuantities);
}

// `extended` needs lines read with productNames, otherwise the name column stays blank. Its width
// of 3600 equals the two columns of 1800 it replaces, so both forms total 8000.
QVector<ListColumn<HistoryLine>> partnerHistoryColumns(bool extended, bool decimalQuantities) {
    QVector<ListColumn<HistoryLine>> columns{slipNumber(QStringLiteral("No."), 600), shortDay(600)};
    if (extended)
        columns << name(QStringLiteral("商品名"), 3600, &HistoryLine::hinFullName);
    else
        columns << name(QStringLiteral("商品名"), 1800, &HistoryLine::hinNamae)
                << name(QStringLiteral("サイズ名"), 1800, &HistoryLine::sizNamae);
    return columns + figures({QStringLiteral("単価"), QStringLiteral("個数"), QStringLiteral("金額")}, {1500, 800, 900},
                             decimalQuantities);
}

QVector<ListColumn<HistoryLine>> yearHistoryColumns(bool decimalQuantities) {
    return QVector<ListColumn<HistoryLine>>{
               slipNumber(QStringLiteral("伝表No"), 800),
               {.heading = QStringLiteral("日  付"),
                .width = 1200,
                .text = [](const HistoryLine &l) {
                    // Here the year is shown and the parts are padded: 5 March 2024 gives
                    // "24/03/05".
                    return l.day.isValid() ? l.day.toString(QStringLiteral("yy/MM/dd")) : QString();
                },
                .alignment = Qt::AlignHCenter},
               name(QStringLiteral("品　名"), 2000, &HistoryLine::hinNamae),
               name(QStringLiteral("サイズ"), 2000, &HistoryLine::sizNamae)} +
           figures({QStringLiteral("単　価"), QStringLiteral("数　量"), QStringLiteral("金　額")}, {1200, 1000, 1200},
                   decimalQuantities);
}

}  // namespace zv::analysis

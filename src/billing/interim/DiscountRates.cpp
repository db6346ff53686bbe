/*
 * Reads a month's BBK rows into list lines, describes how the list shows and edits them, and
 * writes the rates back. LoadRates and NewRateLine build the lines, the rate column's entry
 * function changes them in place, and SaveRates takes the bare rates without names or shown texts.
 * The limit of 0 to 100 is held in two places, by typedRate for a single entry and by RefusalOf
 * for the whole list before a write, so a change to it belongs in both.
 */
#include "billing/interim/DiscountRates.h"

#include "foundation/NumberMask.h"
#include "foundation/NumberRefusals.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QSet>
#include <optional>

namespace zv::interim {

namespace {

// "  5.00": a rate as the list shows it.
QString rateText(const Currency &rate) { return Utility::RightFormat(rate, QStringLiteral("##0.00")); }

// A rate typed for the list: a number from 0 to 100.
std::optional<Currency> typedRate(const QString &text) {
    const std::optional<Currency> rate = NumberRefusals::typedFigure(text);
    // Both ends belong to the range: 0 and 100 pass, 100.01 and -1 do not.
    if (!rate || *rate < Currency(0) || Currency(100) < *rate) return std::nullopt;
    return rate;
}

}  // namespace

QList<RateLine> LoadRates(db::Database &db, int getudo, long tbnCode) {
    QString sql = QStringLiteral("SELECT BBK.TorCode, BBK.Nebikiritu, Tor.Namae FROM BBK "
                                 "LEFT JOIN Tor ON Tor.Code = BBK.TorCode WHERE BBK.Getudo = ? ");
    QVariantList params{getudo};
    // With a class given, a rate whose customer has no Tor row drops out, since its TbnCode is
    // NULL and equals nothing; with class 0 the LEFT JOIN keeps it, without a name.
    if (tbnCode != 0) {
        sql += QStringLiteral("AND Tor.TbnCode = ? ");
        params << qlonglong(tbnCode);
    }
    QList<RateLine> lines;
    db.forEachRow(sql + QStringLiteral("ORDER BY BBK.TorCode"), params, [&](const db::Recordset &rs) {
        const Currency rate = rs.currency(QStringLiteral("Nebikiritu"));
        lines << RateLine{{long(rs.integer(QStringLiteral("TorCode"))), rate}, rs.text(QStringLiteral("Namae")), rateText(rate)};
    });
    return lines;
}

RateLine NewRateLine(long torCode, const QString &namae) { return {{torCode, Currency(0)}, namae, QStringLiteral("0")}; }

QVector<ListColumn<RateLine>> RateListColumns() {
    return {{.heading = QStringLiteral("ｺｰﾄﾞ"), .width = 1000,
             .text = [](const RateLine &l) { return QString::number(l.rate.torCode); }},
            {.heading = QStringLiteral("得意先"), .width = 3500, .text = [](const RateLine &l) { return l.namae; }},
            {.heading = QStringLiteral("分引率"),
             .width = 1200,
             .text = [](const RateLine &l) { return l.shown; },
             .alignment = Qt::AlignRight,
             .figure = [](const RateLine &l) { return std::optional<Currency>(l.rate.rate); },
             .entry =
                 [](RateLine &l, const QVariant &typed) {
                     // The line changes only after the check, so a refused text leaves the old
                     // rate and its shown text as they were.
                     const std::optional<Currency> rate = typedRate(typed.toString());
                     if (!rate) return false;
                     l.rate.rate = *rate;
                     // Full-width digits become plain ones ("５" is shown as "5"), but the text is
                     // not brought to two decimals until the month is read again.
                     l.shown = typed.toString().normalized(QString::NormalizationForm_KC).trimmed();
                     return true;
                 }}};
}

QString RefusalOf(const QList<Rate> &rates) {
    QSet<long> seen;
    for (const Rate &r : rates) {
        if (r.rate < Currency(0) || r.rate > Currency(100))
            return QStringLiteral("得意先 %1 の分引率は０から１００の範囲で入力して下さい。").arg(r.torCode);
        if (seen.contains(r.torCode)) return QStringLiteral("得意先 %1 が二度あります。").arg(r.torCode);
        seen.insert(r.torCode);
    }
    return QString();
}

void SaveRates(db::Database &db, int getudo, const QList<Rate> &rates) {
    const QString refusal = RefusalOf(rates);
    // Thrown before the transaction is opened, so a refused list touches no row.
    if (!refusal.isEmpty()) throw db::DbError(0, refusal);
    db::Transaction t(db);
    for (const Rate &r : rates) {
        // Adds just the key of a missing row; the UPDATE below then sets the rate for new and old
        // rows alike, so writing the same list twice ends in the same rows.
        db.execute(QStringLiteral("INSERT INTO BBK (Getudo, TorCode) SELECT ?, ? WHERE NOT EXISTS "
                                  "(SELECT 1 FROM BBK WHERE Getudo = ? AND TorCode = ?)"),
                   {getudo, qlonglong(r.torCode), getudo, qlonglong(r.torCode)});
        db.execute(QStringLiteral("UPDATE BBK SET Nebikiritu = ? WHERE Getudo = ? AND TorCode = ?"),
                   {r.rate.toVariant(), getudo, qlonglong(r.torCode)});
    }
    t.commit();
}

}  // namespace zv::interim

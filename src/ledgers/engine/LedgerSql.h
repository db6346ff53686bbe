#pragma once
// Pieces of SQL text the postings share. They are built from column
// names and numbers of the program itself, never from what a user typed.

#include <QString>
#include <QStringList>

namespace zv::db {
class Database;
}

namespace zv::ledgers::sql {

// A figure in SQL text, added and subtracted as a rule adds and subtracts
// its figures, so that a rule defined once over its figures (StockRoll.h)
// gives its SQL as it gives its sums.
struct Figure {
    QString text;
    friend Figure operator+(const Figure &a, const Figure &b) {
        return {QStringLiteral("(%1 + %2)").arg(a.text, b.text)};
    }
    friend Figure operator-(const Figure &a, const Figure &b) {
        return {QStringLiteral("(%1 - %2)").arg(a.text, b.text)};
    }
};
// The column `name` of the row aliased `row` (none: the bare name) as a
// figure, a Null counting 0.
Figure Column(const QString &row, const QString &name);

// "<a>.HinCode = <b>.HinCode AND ..." : the product ledger's key (size and
// office) of two rows.
QString SizeKeyJoin(const QString &a, const QString &b);
// The name of a scratch table holding the month codes 1 to 13 (column M).
QString MonthsTable(db::Database &db);
// The month codes `first` to `last` as a FROM item with the column M, for
// a statement about a few keys, which a scratch table would cost more.
QString MonthCodes(int first, int last);
// The statements that add the month rows keys lack in `monthTable`
// (aliased t, joined to the keys by `keyJoin`), from `insert` (an INSERT
// ... SELECT over keys aliased k and the month codes m.M, its text ending
// where the WHERE condition goes): all 13 rows of a key holding none of
// the month codes 1 to 13, found by one look-up of the key; then the
// missing rows of a key holding some, looked up month by month. The
// caller runs both, with the parameters of `insert`.
QStringList MissingMonthInserts(const QString &insert, const QString &monthTable, const QString &keyJoin);

// The end of an INSERT ... SELECT (its SELECT with a WHERE clause) into
// `table`, keyed by `key` (its columns joined by commas), whose rows each
// have a key of their own: a row whose key is there already adds its
// `added` columns into that row's and sets its `flags` where it has them
// set (1).
QString AddedOnConflict(const QString &table, const QString &key, const QStringList &added, const QStringList &flags = {});
// The value of `value` rounded to a whole number, halves to the even
// neighbour, computed exactly on the ten-thousandths.
QString WholeHalfEven(const QString &value);
// The value in ten-thousandths, as a whole number (a money or quantity
// value of up to four decimals, exactly).
QString TenThousandths(const QString &value);
// numerator / denominator as a percent to two decimals (the ratio to four
// decimals), halves to the even neighbour, computed exactly on the
// ten-thousandths; 0 when the denominator is 0 or Null. The denominator is
// given in ten-thousandths (TenThousandths()), so that one worked out once
// serves many rows.
QString PercentHalfEven(const QString &numerator, const QString &denominatorTenThousandths);

}  // namespace zv::ledgers::sql

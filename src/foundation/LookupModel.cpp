#include "foundation/LookupModel.h"

#include "foundation/ReadingPrefix.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"

#include <QVector>
#include <initializer_list>
#include <utility>

namespace zv {

namespace {

bool isLookupOf(const QString &table, std::initializer_list<const char *> tables) {
    for (const char *t : tables)
        if (table == QLatin1String(t)) return true;
    return false;
}

bool hasLookupColumn(const QStringList &columns, const QString &column) {
    return columns.contains(column, Qt::CaseInsensitive);
}

// A parent key as typed or passed: its number.
QVariant parentKey(const QString &text) { return Utility::NumCur(text).toVariant(); }

}  // namespace

namespace {

// Where a lookup's row holds each field of its line: the code first, then
// the others the table has; -1 for a field the line leaves empty.
struct LinePlaces {
    bool productCodes = false;
    int reading = -1, shortName = -1, name = -1;
};

// The line of a lookup's row.
LookupModel::Line lineOf(const db::Recordset &row, const LinePlaces &places) {
    const auto text = [&row](int place) { return place < 0 ? QString() : row.textAt(place); };
    LookupModel::Line line;
    if (places.productCodes) line.code = row.textAt(0);
    else line.number = row.integerAt(0);
    line.reading = text(places.reading);
    line.shortName = text(places.shortName);
    line.name = text(places.name);
    return line;
}

// The query of a lookup on a table with those columns: the rows without
// their order, their values, the order, and the fields a line shows. The
// code is the first column read.
struct LookupSql {
    QString sql;
    QVariantList params;
    QString orderBy;
    // In the order of the code alone: the rows from a code on (its value,
    // then the rows' count and how many to pass over follow the params);
    // else empty.
    QString fromCode;
    LookupModel::Fields fields;
    LinePlaces places;
};

// The parent keys of a table, each a condition and its value.
void parentKeys(const LookupModel::Query &query, QStringList &where, QVariantList &params) {
    const QString &s = query.table;
    if (s == QLatin1String("Siz")) {
        where << QStringLiteral("HinCode = ?");
        QString code = query.sup1;
        params << Utility::PadCode13(code);
    } else if (s == QLatin1String("Nou")) {
        where << QStringLiteral("TorCode = ?");
        params << parentKey(query.sup1);
    } else if (s == QLatin1String("Bum")) {
        where << QStringLiteral("BgrCode = ?");
        params << parentKey(query.sup1);
    } else if (s == QLatin1String("Chu")) {
        where << QStringLiteral("DaiCode = ?");
        params << parentKey(query.sup1);
    } else if (s == QLatin1String("Sho")) {
        where << QStringLiteral("DaiCode = ?") << QStringLiteral("ChuCode = ?");
        params << parentKey(query.sup1) << parentKey(query.sup2);
    } else if (isLookupOf(s, {"Tor", "Sir"})) {
        const QString classField = s == QLatin1String("Tor") ? QStringLiteral("TbnCode") : QStringLiteral("SbnCode");
        if (query.sup1 == QLatin1String("ALL")) {
            where << QStringLiteral("Code > 0");
        } else {
            where << classField + QStringLiteral(" = ?");
            params << parentKey(query.sup1);
        }
    } else if (isLookupOf(s, {"Zip", "Zip7"})) {
        where << QStringLiteral("Code = ?");
        params << parentKey(query.sup1);
    } else if (s == QLatin1String("Hin") && !query.productCondition.sql.trimmed().isEmpty()) {
        where << QStringLiteral("(%1)").arg(query.productCondition.sql);
        params << query.productCondition.params;
    }
}

LookupSql lookupSql(const LookupModel::Query &query, const QStringList &columns) {
    LookupSql b;
    const QString &s = query.table;
    QString codeField = QStringLiteral("Code");
    if (s == QLatin1String("Dai")) codeField = QStringLiteral("DaiCode");
    else if (s == QLatin1String("Chu")) codeField = QStringLiteral("ChuCode");
    else if (s == QLatin1String("Sho")) codeField = QStringLiteral("ShoCode");
    b.fields.code = codeField;
    b.fields.productCodes = isLookupOf(s, {"Hin", "Siz"});
    b.fields.readings = !isLookupOf(s, {"Zip", "Zip7", "Tni"});
    if (s == QLatin1String("Hin") && !query.productShortNames) b.fields.shortName = QStringLiteral("Kata");
    if (isLookupOf(s, {"Zip", "Zip7"})) b.fields.name = QStringLiteral("Addr");

    // Only the fields a line shows are read.
    QStringList shown{codeField};
    const auto show = [&](const QString &field, int &place) {
        if (!hasLookupColumn(columns, field)) return;
        place = int(shown.size());
        shown << field;
    };
    b.places.productCodes = b.fields.productCodes;
    if (b.fields.readings) {
        show(QStringLiteral("Kana"), b.places.reading);
        show(b.fields.shortName, b.places.shortName);
    }
    show(b.fields.name, b.places.name);
    QStringList where;
    parentKeys(query, where, b.params);
    // A table without readings shows every row: there is nothing to filter on.
    if (query.readingPrefix != QLatin1String("*") && hasLookupColumn(columns, QStringLiteral("Kana")))
        where << readingPrefixCondition(QStringLiteral("Kana"), query.readingPrefix, b.params);
    const QString select = QStringLiteral("SELECT %1 FROM %2").arg(shown.join(QLatin1Char(',')), db::quoteIdent(s));
    const auto withWhere = [&select](const QStringList &conditions) {
        if (conditions.isEmpty()) return select;
        return select + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    };
    b.sql = withWhere(where);

    const QString &sortWanted = query.sortField;
    const QString sort =
        sortWanted == QLatin1String("Code") || !hasLookupColumn(columns, sortWanted) ? codeField : sortWanted;
    b.orderBy = sort == codeField ? codeField : sort + QStringLiteral(", ") + codeField;
    if (sort == codeField)
        b.fromCode = withWhere(where + QStringList{codeField + QStringLiteral(" >= ?")}) +
                     QStringLiteral(" ORDER BY %1 LIMIT ? OFFSET ?").arg(codeField);
    return b;
}

// Reads a lookup's rows a block at a time while the model's owner holds
// the database. A block is found by its place in the list's order (LIMIT
// and OFFSET, which passes over every row before it); in the order of the
// code alone, the block that follows the one read last is found from the
// last code read on by the code's index, passing over only the rows of
// that code read already. Their number is known when the rows of the code
// begin within the blocks read in a row (from the top or from a block
// holding another code too).
class BlockReader {
public:
    BlockReader(const db::DatabasePtr &db, const LookupSql &b)
        : held_(db), page_(QStringLiteral("%1 ORDER BY %2 LIMIT ? OFFSET ?").arg(b.sql, b.orderBy)),
          fromCode_(b.fromCode), params_(b.params), places_(b.places) {}

    QVector<LookupModel::Line> operator()(int first, int count) {
        QVector<LookupModel::Line> lines;
        const db::DatabasePtr db = held_.lock();
        if (!db) return lines;
        const bool follows = first == end_;
        QVariant last = follows ? lastCode_ : QVariant();
        int run = follows ? run_ : 0;  // rows of the last code, as far as seen
        const auto take = [&](const db::Recordset &r) {
            lines << lineOf(r, places_);
            const QVariant &code = r.valueAt(0);
            run = code == last ? run + 1 : 1;
            last = code;
        };
        if (follows) db->forEachRow(fromCode_, params_ + QVariantList{lastCode_, count, run_}, take);
        else db->forEachRow(page_, params_ + QVariantList{count, first}, take);
        // The next block follows on only when the last code's rows are all counted.
        const bool counted = follows || first == 0 || run < lines.size();
        end_ = !fromCode_.isEmpty() && counted && !lines.isEmpty() && !last.isNull() ? first + int(lines.size()) : -1;
        lastCode_ = last;
        run_ = run;
        return lines;
    }

private:
    std::weak_ptr<db::Database> held_;
    QString page_, fromCode_;
    QVariantList params_;
    LinePlaces places_;
    int end_ = -1;       // the place after the block read last, when the next block can follow on from it
    QVariant lastCode_;  // that block's last code
    int run_ = 0;        // the rows of that code up to there
};

}  // namespace

void LookupModel::list(const db::DatabasePtr &db, const Query &query) {
    // A narrowing or another order of the same table reads its columns once.
    if (query.table != columnsOf_ || db.get() != columnsIn_) {
        columns_ = db->columnNames(query.table);
        columnsOf_ = query.table;
        columnsIn_ = db.get();
    }
    const LookupSql b = lookupSql(query, columns_);
    const int total = db->scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) listed").arg(b.sql), b.params).toInt();
    beginResetModel();
    sql_ = b.sql;
    params_ = b.params;
    fields_ = b.fields;
    total_ = total;
    lines_.reset(BlockReader(db, b));
    endResetModel();
}

int LookupModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : total_; }

int LookupModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : Columns; }

QVariant LookupModel::data(const QModelIndex &index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= total_) return {};
    const Line *line = lines_.at(index.row());
    if (!line) return {};
    switch (index.column()) {
    case Code: {
        if (fields_.productCodes) {
            QString code = line->code;
            return code.isEmpty() ? code : Utility::StripLeadingZeros(code);
        }
        return line->number < 0 ? QString::number(line->number) : QLatin1Char(' ') + QString::number(line->number);
    }
    case Reading: return line->reading;
    case ShortName: return line->shortName;
    case Name: return line->name;
    default: return {};
    }
}

}  // namespace zv

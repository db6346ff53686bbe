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

LookupModel::Line LookupModel::lineOf(const db::Recordset &row, const Fields &fields) {
    const auto text = [&row](const QString &field) { return row.hasField(field) ? row.text(field) : QString(); };
    Line line;
    if (fields.productCodes) line.code = text(fields.code);
    else line.number = row.integer(fields.code);
    if (fields.readings) {
        line.reading = text(QStringLiteral("Kana"));
        line.shortName = text(fields.shortName);
    }
    line.name = text(fields.name);
    return line;
}

namespace {

// The query of a lookup on a table with those columns: the rows without
// their order, their values, the order, and the fields a line shows.
struct LookupSql {
    QString sql;
    QVariantList params;
    QString orderBy;
    LookupModel::Fields fields;
};

LookupSql lookupSql(const LookupModel::Query &query, const QStringList &columns) {
    LookupSql b;
    const QString &s = query.table;
    QString base;
    QStringList where;
    if (s == QLatin1String("Siz")) {
        base = QStringLiteral("SELECT HinCode,Code,Kana,Namae,Ryaku FROM Siz");
        where << QStringLiteral("HinCode = ?");
        QString code = query.sup1;
        b.params << Utility::PadCode13(code);
    } else if (s == QLatin1String("Nou")) {
        base = QStringLiteral("SELECT TorCode,Code,Kana,Namae,Ryaku FROM Nou");
        where << QStringLiteral("TorCode = ?");
        b.params << parentKey(query.sup1);
    } else if (s == QLatin1String("Bum")) {
        base = QStringLiteral("SELECT Code,BgrCode,Kana,Namae,Ryaku FROM Bum");
        where << QStringLiteral("BgrCode = ?");
        b.params << parentKey(query.sup1);
    } else if (s == QLatin1String("Dai")) {
        base = QStringLiteral("SELECT DaiCode,Kana,Namae,Ryaku FROM Dai");
    } else if (s == QLatin1String("Chu")) {
        base = QStringLiteral("SELECT DaiCode,ChuCode,Kana,Namae,Ryaku FROM Chu");
        where << QStringLiteral("DaiCode = ?");
        b.params << parentKey(query.sup1);
    } else if (s == QLatin1String("Sho")) {
        base = QStringLiteral("SELECT DaiCode,ChuCode,ShoCode,Kana,Namae,Ryaku FROM Sho");
        where << QStringLiteral("DaiCode = ?") << QStringLiteral("ChuCode = ?");
        b.params << parentKey(query.sup1) << parentKey(query.sup2);
    } else if (isLookupOf(s, {"Tor", "Sir"})) {
        const QString classField = s == QLatin1String("Tor") ? QStringLiteral("TbnCode") : QStringLiteral("SbnCode");
        base = QStringLiteral("SELECT Code,%1,Kana,Namae,Ryaku FROM %2").arg(classField, s);
        if (query.sup1 == QLatin1String("ALL")) {
            where << QStringLiteral("Code > 0");
        } else {
            where << classField + QStringLiteral(" = ?");
            b.params << parentKey(query.sup1);
        }
    } else {
        base = QStringLiteral("SELECT * FROM %1").arg(db::quoteIdent(s));
        if (isLookupOf(s, {"Zip", "Zip7"})) {
            where << QStringLiteral("Code = ?");
            b.params << parentKey(query.sup1);
        }
        if (s == QLatin1String("Hin") && !query.productCondition.sql.trimmed().isEmpty()) {
            where << QStringLiteral("(%1)").arg(query.productCondition.sql);
            b.params << query.productCondition.params;
        }
    }
    // A table without readings shows every row: there is nothing to filter on.
    if (query.readingPrefix != QLatin1String("*") && hasLookupColumn(columns, QStringLiteral("Kana")))
        where << readingPrefixCondition(QStringLiteral("Kana"), query.readingPrefix, b.params);
    b.sql = base + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")));

    QString codeField = QStringLiteral("Code");
    if (s == QLatin1String("Dai")) codeField = QStringLiteral("DaiCode");
    else if (s == QLatin1String("Chu")) codeField = QStringLiteral("ChuCode");
    else if (s == QLatin1String("Sho")) codeField = QStringLiteral("ShoCode");
    const QString &wanted = query.sortField;
    const QString sort = wanted == QLatin1String("Code") || !hasLookupColumn(columns, wanted) ? codeField : wanted;
    b.orderBy = sort == codeField ? codeField : sort + QStringLiteral(", ") + codeField;

    b.fields.code = codeField;
    b.fields.productCodes = isLookupOf(s, {"Hin", "Siz"});
    b.fields.readings = !isLookupOf(s, {"Zip", "Zip7", "Tni"});
    if (s == QLatin1String("Hin") && !query.productShortNames) b.fields.shortName = QStringLiteral("Kata");
    if (isLookupOf(s, {"Zip", "Zip7"})) b.fields.name = QStringLiteral("Addr");
    return b;
}

}  // namespace

void LookupModel::list(const db::DatabasePtr &db, const Query &query) {
    // A narrowing or another order of the same table reads its columns once.
    if (query.table != columnsOf_ || db.get() != columnsIn_) {
        columns_ = db->columnNames(query.table);
        columnsOf_ = query.table;
        columnsIn_ = db.get();
    }
    const LookupSql b = lookupSql(query, columns_);
    const int total = db->scalar(QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(b.sql), b.params).toInt();
    // A page's rows by their place in the list's order, while the owner
    // holds the database.
    const QString page = QStringLiteral("%1 ORDER BY %2 LIMIT ? OFFSET ?").arg(b.sql, b.orderBy);
    beginResetModel();
    sql_ = b.sql;
    params_ = b.params;
    fields_ = b.fields;
    total_ = total;
    lines_.reset([held = std::weak_ptr<db::Database>(db), page, fields = b.fields, params = b.params](int first, int count) {
        QVector<Line> lines;
        if (const db::DatabasePtr db = held.lock())
            db->forEachRow(page, params + QVariantList{count, first},
                           [&](const db::Recordset &r) { lines << lineOf(r, fields); });
        return lines;
    });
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

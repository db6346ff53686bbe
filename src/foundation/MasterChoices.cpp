/*
 * Builds the queries behind the selection lists without running them. Each public function but
 * oneRow picks the SQL, its values and an Entry that turns a row into text and code, and query()
 * packs them into a ChoiceQuery. The database is read only when the caller invokes rows, and again
 * at each further call. oneRow is the exception: it reads at once and uses the same Entry
 * functions, so a single entry looks as it does in a list.
 */
#include "foundation/MasterChoices.h"

#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QStringList>
#include <QVariantList>
#include <stdexcept>

namespace zv::MasterChoices {

namespace {

// The masters byCode serves: each a table with a numeric Code and a Namae.
const QStringList &codedMasters() {
    // Also the list of names allowed into the SQL by checkedCoded, so a table added here must have
    // both a numeric Code and a Namae.
    static const QStringList masters{QStringLiteral("Bgr"), QStringLiteral("Tbn"), QStringLiteral("Sbn"),
                                     QStringLiteral("Mak"), QStringLiteral("Tan"), QStringLiteral("Tak"),
                                     QStringLiteral("Tni"), QStringLiteral("Tn1"), QStringLiteral("Tn2"),
                                     QStringLiteral("Cku"), QStringLiteral("Chi")};
    return masters;
}

// Returns the reference it was given, so the result lives no longer than the argument. The throw
// happens while the query is being built, before anything is read.
const QString &checkedCoded(const QString &master) {
    if (!codedMasters().contains(master))
        throw std::invalid_argument("no coded master list of table " + master.toStdString());
    return master;
}

// An entry made from the current row of a query.
using Entry = std::function<ChoiceEntry(const db::Recordset &row)>;

// The entry of a row: the field as text, the code field as the code.
Entry field(const QString &text, const QString &code) {
    // The two column names are captured by value, because the function is kept and called long
    // after field() has returned.
    return [text, code](const db::Recordset &row) {
        return ChoiceEntry{dbAccess::NullToEmpty(row.value(text)).toString(), qlonglong(row.integer(code))};
    };
}

// A customer with its store name: "Namae･Tenmei", or Namae alone when
// the store name is blank.
ChoiceEntry withStore(const db::Recordset &row) {
    const QString namae = row.text(QStringLiteral("Namae"));
    const QString tenmei = row.text(QStringLiteral("Tenmei"));
    // The trim only decides whether there is a store name. The text joined is Tenmei as stored,
    // with its blanks.
    return {tenmei.trimmed().isEmpty() ? namae : namae + QStringLiteral("･") + tenmei,
            qlonglong(row.integer(QStringLiteral("Code")))};
}

ChoiceQuery query(db::Database &db, const QString &master, const QString &sql, const QVariantList &params, Entry entry) {
    // The key is the SQL followed by each value behind a U+001F separator. Without the separator,
    // smallClasses for 1 and 23 would have the same key as for 12 and 3. The Entry is not part of
    // the key, so two queries that show rows differently need different SQL, as customers and
    // customersWithStore have through their field lists.
    QString key = sql;
    for (const QVariant &value : params) key += QLatin1Char('\x1f') + value.toString();
    // The SQL, values and entry are copied or moved into the function, but the database is held by
    // reference and must still exist when rows is called.
    return {master,
            [&db, sql, params, entry = std::move(entry)] {
                QVector<ChoiceEntry> rows;
                db.forEachRow(sql, params, [&](const db::Recordset &row) { rows.push_back(entry(row)); });
                return rows;
            },
            key};
}

// The partners of one class (0: every class) in reading order; the class
// field is the table's own.
ChoiceQuery partners(db::Database &db, const QString &table, const QString &classField, int classCode,
                     const QString &fields, Entry entry) {
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(fields, table);
    QVariantList params;
    // Class 0 leaves out both the condition and its value, so the number of "?" marks and of
    // values stays equal. Class 5 gives "WHERE TbnCode = ?" with 5 bound.
    if (classCode != 0) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(classField);
        params << classCode;
    }
    // The order is added after the optional condition, since SQL wants WHERE before ORDER BY.
    return query(db, table, sql + QStringLiteral(" ORDER BY Kana"), params, std::move(entry));
}

}  // namespace

ChoiceQuery byCode(db::Database &db, const QString &master) {
    // checkedCoded runs as byCode is called, so an unknown table throws here and not later when
    // the list is filled.
    return query(db, master,
                 QStringLiteral("SELECT Code, Namae FROM %1 ORDER BY Code").arg(db::quoteIdent(checkedCoded(master))), {},
                 field(QStringLiteral("Namae"), QStringLiteral("Code")));
}

ChoiceQuery departments(db::Database &db, int bgrCode) {
    // Here 0 is looked up like any other group code. It does not mean every group, as class 0 does
    // in partners().
    return query(db, QStringLiteral("Bum"), QStringLiteral("SELECT Code, Namae FROM Bum WHERE BgrCode = ? ORDER BY Code"),
                 {bgrCode}, field(QStringLiteral("Namae"), QStringLiteral("Code")));
}

ChoiceQuery largeClasses(db::Database &db) {
    return query(db, QStringLiteral("Dai"), QStringLiteral("SELECT DaiCode, Namae FROM Dai ORDER BY DaiCode"), {},
                 field(QStringLiteral("Namae"), QStringLiteral("DaiCode")));
}

ChoiceQuery middleClasses(db::Database &db, int daiCode) {
    // ChuCode is read as the entry's code, but it identifies a row only together with daiCode,
    // which the entry does not carry.
    return query(db, QStringLiteral("Chu"),
                 QStringLiteral("SELECT ChuCode, Namae FROM Chu WHERE DaiCode = ? ORDER BY ChuCode"), {daiCode},
                 field(QStringLiteral("Namae"), QStringLiteral("ChuCode")));
}

ChoiceQuery smallClasses(db::Database &db, int daiCode, int chuCode) {
    return query(db, QStringLiteral("Sho"),
                 QStringLiteral("SELECT ShoCode, Namae FROM Sho WHERE DaiCode = ? AND ChuCode = ? ORDER BY ShoCode"),
                 {daiCode, chuCode}, field(QStringLiteral("Namae"), QStringLiteral("ShoCode")));
}

ChoiceQuery customers(db::Database &db, int tbnCode) {
    return partners(db, QStringLiteral("Tor"), QStringLiteral("TbnCode"), tbnCode, QStringLiteral("Code, Namae"),
                    field(QStringLiteral("Namae"), QStringLiteral("Code")));
}

ChoiceQuery suppliers(db::Database &db, int sbnCode) {
    return partners(db, QStringLiteral("Sir"), QStringLiteral("SbnCode"), sbnCode, QStringLiteral("Code, Namae"),
                    field(QStringLiteral("Namae"), QStringLiteral("Code")));
}

ChoiceQuery customersWithStore(db::Database &db, int tbnCode) {
    return partners(db, QStringLiteral("Tor"), QStringLiteral("TbnCode"), tbnCode, QStringLiteral("Code, Namae, Tenmei"),
                    withStore);
}

ChoiceQuery deliveryPlaces(db::Database &db, long torCode) {
    return query(db, QStringLiteral("Nou"),
                 QStringLiteral("SELECT Code, Tenmei, Ryaku FROM Nou WHERE TorCode = ? ORDER BY Code"),
                 {qlonglong(torCode)}, [](const db::Recordset &row) {
                     // Both parts are trimmed before they are joined, so " A " and " B " give "A
                     // B".
                     return ChoiceEntry{row.text(QStringLiteral("Ryaku")).trimmed() + QLatin1Char(' ') +
                                       row.text(QStringLiteral("Tenmei")).trimmed(),
                                   qlonglong(row.integer(QStringLiteral("Code")))};
                 });
}

std::optional<ChoiceEntry> oneRow(db::Database &db, const QString &master, qlonglong code) {
    const bool customer = master == QLatin1String("Tor");
    // "Tor" and "Sir" are not among the coded masters and are let through by name. Any other table
    // must pass checkedCoded, which throws if it is not listed.
    const QString table = customer || master == QLatin1String("Sir") ? master : checkedCoded(master);
    // Tenmei is selected for customers only, because withStore reads it and the other masters are
    // read by Code and Namae alone.
    const db::Recordset row =
        db.openRecordset(QStringLiteral("SELECT Code, Namae%1 FROM %2 WHERE Code = ?")
                             .arg(customer ? QStringLiteral(", Tenmei") : QString(), db::quoteIdent(table)),
                         {code});
    // A missing row is an ordinary result, told apart from an entry with an empty text. Only a
    // wrong table name throws.
    if (row.eof()) return std::nullopt;
    return customer ? withStore(row) : field(QStringLiteral("Namae"), QStringLiteral("Code"))(row);
}

}  // namespace zv::MasterChoices

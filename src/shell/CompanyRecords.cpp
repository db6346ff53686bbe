/*
 * Carries the company row between the table Com and a Company. Two tables pair plain columns with
 * members, while the rates and bank accounts use numbered columns. Read walks them to fill the
 * struct, and columnValues walks the same ones to build the lists Write binds. A new plain column
 * needs one table entry; a new numbered group has to be added to both walks.
 */
#include "shell/CompanyRecords.h"

#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/FiscalPeriod.h"
#include "shell/UserOptions.h"

#include <QStringList>
#include <QVariantList>

namespace zv::CompanyRecords {

namespace {

constexpr int TaxChangeRow = 725;
constexpr int RateAfterRow = 726;

const struct {
    const char *column;
    QString Company::*member;
} CompanyTextColumns[] = {
    {"Kaisya", &Company::Kaisya}, {"Tenmei", &Company::Tenmei}, {"Ryaku", &Company::Ryaku}, {"Tel", &Company::Tel},
    {"Fax", &Company::Fax},       {"Yubin", &Company::Yubin},   {"Addr1", &Company::Addr1}, {"Addr2", &Company::Addr2},
    {"SKai", &Company::SKai},     {"EKai", &Company::EKai},
};

const struct {
    const char *column;
    long Company::*member;
} CompanyNumberColumns[] = {
    {"sTuki", &Company::sTuki},         {"Ki", &Company::Ki},           {"Sime", &Company::Sime},
    {"sDate", &Company::sDate},         {"Zeituuchi", &Company::Zeituuchi}, {"HsuType", &Company::HsuType},
    {"Hsu", &Company::Hsu},             {"Hiz", &Company::Hiz},
};

// The column of a numbered group ("Kake", 0: "Kake1").
QString numbered(const char *group, size_t index) { return QLatin1String(group) + QString::number(index + 1); }

// Every column of the row with the value the company gives it.
struct ColumnValues {
    // The value at a position belongs to the column at the same position, so both lists grow
    // together through add; a slip between them would bind values to the wrong columns.
    QStringList columns;
    QVariantList values;
    void add(const QString &column, const QVariant &value) {
        columns << column;
        values << value;
    }
};

ColumnValues columnValues(const Company &c) {
    ColumnValues row;
    for (const auto &t : CompanyTextColumns) row.add(QLatin1String(t.column), dbAccess::EmptyToSpace(c.*t.member));
    for (const auto &n : CompanyNumberColumns) row.add(QLatin1String(n.column), qlonglong(c.*n.member));
    // The index counts from 0 and the columns from 1: the five rates go to Kake1 to Kake5, the
    // four accounts below to Bank1 to Bank4 and their companions.
    for (size_t i = 0; i < c.Kake.size(); ++i) row.add(numbered("Kake", i), c.Kake[i].toVariant());
    row.add(QStringLiteral("Zeiritu"), c.Zeiritu.toVariant());
    for (size_t i = 0; i < c.Bank.size(); ++i) {
        row.add(numbered("Bank", i), dbAccess::EmptyToSpace(c.Bank[i]));
        row.add(numbered("Mise", i), dbAccess::EmptyToSpace(c.Mise[i]));
        row.add(numbered("koza", i), dbAccess::EmptyToSpace(c.koza[i]));
        row.add(numbered("shurui", i), qlonglong(c.shurui[i]));
    }
    return row;
}

}  // namespace

std::optional<Company> Read(db::Database &db) {
    const db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM Com"));
    if (rs.isEmpty()) return std::nullopt;
    Company c;
    for (const auto &t : CompanyTextColumns) c.*t.member = rs.text(QLatin1String(t.column));
    for (const auto &n : CompanyNumberColumns) c.*n.member = long(rs.integer(QLatin1String(n.column)));
    for (size_t i = 0; i < c.Kake.size(); ++i) c.Kake[i] = rs.currency(numbered("Kake", i));
    c.Zeiritu = rs.currency(QStringLiteral("Zeiritu"));
    for (size_t i = 0; i < c.Bank.size(); ++i) {
        c.Bank[i] = rs.text(numbered("Bank", i));
        c.Mise[i] = rs.text(numbered("Mise", i));
        c.koza[i] = rs.text(numbered("koza", i));
        c.shurui[i] = long(rs.integer(numbered("shurui", i)));
    }
    return c;
}

void Write(db::Database &db, const Company &company, const QDate &taxChange, const Currency &rateAfter) {
    const ColumnValues row = columnValues(company);
    db::Transaction tx(db);
    // The update has no WHERE, so a count of 0 is taken to mean that Com is empty, and the same
    // lists then go into an INSERT. Joining with " = ?, " leaves the last column bare and the
    // pattern adds its mark: A and B give "A = ?, B = ?". The INSERT writes one mark itself and
    // repeats ", ?" for the other columns, 39 times for the present 40.
    if (db.execute(QStringLiteral("UPDATE Com SET %1 = ?").arg(row.columns.join(QStringLiteral(" = ?, "))), row.values) == 0)
        db.execute(QStringLiteral("INSERT INTO Com (%1) VALUES (?%2)")
                       .arg(row.columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(row.columns.size() - 1)),
                   row.values);
    UserOptions::Write(db, TaxChangeRow, FiscalPeriod::text(taxChange));
    UserOptions::Write(db, RateAfterRow, Utility::TrimStr(rateAfter));
    tx.commit();
}

}  // namespace zv::CompanyRecords

#include "foundation/DaichouBalance.h"

#include "foundation/Session.h"
#include "foundation/Lookups.h"
#include "foundation/Values.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <array>
#include <stdexcept>

namespace zv::Daichou {

namespace {

// The columns of a month row that a posting reads, in table order.
enum MonthColumn {
    Zenkaigaku, Gaku, HGaku, NGaku, KGaku, Zeigaku, KTotal,
    Genkin, Kogite, Furikomi, Tegata, Sousai, Chousei, NTotal, Point,
    MonthColumnCount
};
constexpr const char *MonthColumnNames[MonthColumnCount] = {
    "Zenkaigaku", "Gaku", "HGaku", "NGaku", "KGaku", "Zeigaku", "KTotal",
    "Genkin", "Kogite", "Furikomi", "Tegata", "Sousai", "Chousei", "NTotal", "Point",
};
// The payment kinds 1 to 6 and the amounts posted into them.
constexpr struct {
    MonthColumn column;
    Currency PartnerTotals::*field;
} PaymentColumns[] = {
    {Genkin, &PartnerTotals::Genkin}, {Kogite, &PartnerTotals::Kogite}, {Furikomi, &PartnerTotals::Furikomi},
    {Tegata, &PartnerTotals::Tegata}, {Sousai, &PartnerTotals::Sousai}, {Chousei, &PartnerTotals::Chousei},
};
// Columns a posting leaves as they are, apart from a Null turned into 0.
constexpr MonthColumn KeptColumns[] = {Gaku, HGaku, NGaku, KGaku, Zeigaku, KTotal, Point};

QString col(const char *name) { return QString::fromLatin1(name); }

int monthCodeOf(const QString &getudo) {
    bool ok = false;
    const int m = getudo.trimmed().toInt(&ok);
    if (!ok || m < 1 || m > 13)
        throw std::invalid_argument("month code outside 1 to 13: " + getudo.toStdString());
    return m;
}

// One month row of a key as read, with the columns changed since.
struct MonthRow {
    bool stored = false;
    std::array<QVariant, MonthColumnCount> values;
    std::array<bool, MonthColumnCount> changed{};

    Currency get(MonthColumn c) const { return Currency::fromVariant(values[c]); }
    // Keeps the value unless the row holds it already.
    void set(MonthColumn c, const Currency &v) {
        if (!values[c].isNull() && get(c) == v) return;
        values[c] = v.toVariant();
        changed[c] = true;
    }
    Currency closingBalance() const { return get(Zenkaigaku) + get(KTotal) + get(Zeigaku) - get(NTotal); }
};
// Month rows 1 to 13 of a key; index 0 unused.
using MonthRows = std::array<MonthRow, 14>;

// Column names and values of a row to insert.
struct RowValues {
    QStringList columns;
    QVariantList values;

    void add(const QString &column, const QVariant &value) {
        columns << column;
        values << value;
    }
    QString insertInto(const QString &table) const {
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QLatin1Char(',')), marks);
    }
};

// The tables of one side's ledgers, with the statements a posting reads
// and writes them with, made once.
struct LedgerTables {
    QString headTable;
    QString monthTable;
    QStringList keyFields;
    QString where;         // the key's condition
    QString selectHead;    // the Zan of the key's head
    QString selectMonths;  // Getudo and the month columns of the key's rows
    QString updateZan;

    LedgerTables(const QString &head, const QString &month, const QStringList &fields)
        : headTable(head), monthTable(month), keyFields(fields) {
        QStringList parts;
        for (const QString &f : fields) parts << f + QStringLiteral("=?");
        where = parts.join(QStringLiteral(" AND "));
        selectHead = QStringLiteral("SELECT Zan FROM %1 WHERE %2").arg(head, where);
        QStringList columns{QStringLiteral("Getudo")};
        for (const char *name : MonthColumnNames) columns << col(name);
        selectMonths = QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns.join(QLatin1Char(',')), month, where);
        updateZan = QStringLiteral("UPDATE %1 SET Zan=? WHERE %2").arg(head, where);
    }
};

const LedgerTables &ledgerTables(bool customer) {
    static const LedgerTables customers(
        QStringLiteral("Tto"), QStringLiteral("TtoD"),
        {QStringLiteral("TorCode"), QStringLiteral("NouCode"), QStringLiteral("EigCode")});
    static const LedgerTables suppliers(QStringLiteral("Tsi"), QStringLiteral("TsiD"),
                                        {QStringLiteral("SirCode"), QStringLiteral("EigCode")});
    return customer ? customers : suppliers;
}

// One partner's ledger: its tables and key values.
struct LedgerKey {
    const LedgerTables &tables;
    QVariantList values;

    RowValues row() const {
        RowValues r;
        for (int i = 0; i < tables.keyFields.size(); ++i) r.add(tables.keyFields[i], values[i]);
        return r;
    }
};

LedgerKey ledgerKey(bool customer, long partnerCode, long nouCode, int office) {
    if (customer) return {ledgerTables(true), {qlonglong(partnerCode), qlonglong(nouCode), office}};
    return {ledgerTables(false), {qlonglong(partnerCode), office}};
}

// The stored month rows 1 to 13 of the key; the others are new, with
// zeros in the amounts.
MonthRows readMonths(db::Database &db, const LedgerKey &key) {
    MonthRows months;
    db.forEachRow(key.tables.selectMonths, key.values, [&months](const db::Recordset &r) {
        const int getudo = int(r.valueAt(0).toLongLong());
        if (getudo < 1 || getudo > 13) return;
        MonthRow &row = months[getudo];
        row.stored = true;
        for (int c = 0; c < MonthColumnCount; ++c) row.values[c] = r.valueAt(c + 1);
    });
    for (int n = 1; n <= 13; ++n) {
        if (months[n].stored) continue;
        for (int c = Gaku; c < MonthColumnCount; ++c) months[n].set(MonthColumn(c), Currency());
    }
    return months;
}

// Adds the payment kinds into the month row; the other amounts lose
// their Nulls, NTotal is the sum of the kinds.
void postMonth(MonthRow &row, const PartnerTotals &amounts) {
    for (MonthColumn c : KeptColumns) row.set(c, row.get(c));
    Currency nTotal;
    for (const auto &p : PaymentColumns) {
        const Currency v = row.get(p.column) + amounts.*(p.field);
        row.set(p.column, v);
        nTotal += v;
    }
    row.set(NTotal, nTotal);
}

// Carries the balance from the fiscal year's first month to its last;
// returns the balance after the last (the head's Zan).
Currency RollTorMonth(const CompanyValues &company, MonthRows &months) {
    int month = company.gFiscalStartMonth;
    for (int step = 0; step < 12 && month != company.gFiscalEndMonth; ++step) {
        const Currency closing = months[month].closingBalance();
        month = month % 12 + 1;
        months[month].set(Zenkaigaku, closing);
    }
    return months[company.gFiscalEndMonth].closingBalance();
}

// Inserts the new month rows and writes the changed figures of the
// stored ones; the rows whose only change is the carried balance (the
// later months of a posting) in one statement.
void writeMonths(db::Database &db, const LedgerKey &key, const MonthRows &months) {
    QString carriedCases;
    QVariantList carriedValues, carriedMonths;
    for (int n = 1; n <= 13; ++n) {
        const MonthRow &row = months[n];
        if (!row.stored) {
            RowValues insert = key.row();
            insert.add(QStringLiteral("Getudo"), n);
            for (int c = 0; c < MonthColumnCount; ++c)
                if (!row.values[c].isNull()) insert.add(col(MonthColumnNames[c]), row.values[c]);
            db.executeLater(insert.insertInto(key.tables.monthTable), insert.values);
            continue;
        }
        QStringList sets;
        QVariantList params;
        for (int c = 0; c < MonthColumnCount; ++c) {
            if (!row.changed[c]) continue;
            sets << col(MonthColumnNames[c]) + QStringLiteral("=?");
            params << row.values[c];
        }
        if (sets.isEmpty()) continue;
        if (sets.size() == 1 && row.changed[Zenkaigaku]) {
            carriedCases += QStringLiteral(" WHEN ? THEN ?");
            carriedValues << n << row.values[Zenkaigaku];
            carriedMonths << n;
            continue;
        }
        db.executeLater(QStringLiteral("UPDATE %1 SET %2 WHERE %3 AND Getudo=?")
                            .arg(key.tables.monthTable, sets.join(QLatin1Char(',')), key.tables.where),
                        params + key.values + QVariantList{n});
    }
    if (carriedMonths.isEmpty()) return;
    // The ELSE branch also gives the server the column's type for the
    // values.
    db.executeLater(QStringLiteral("UPDATE %1 SET Zenkaigaku = CASE Getudo%2 ELSE Zenkaigaku END "
                                   "WHERE %3 AND Getudo IN (%4)")
                        .arg(key.tables.monthTable, carriedCases, key.tables.where,
                             QStringList(carriedMonths.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                    carriedValues + key.values + carriedMonths);
}

// A new head row with the partner's names, class and closing day.
RowValues newHead(const Session &session, const LedgerKey &key, bool customer, long partnerCode, long nouCode,
                  int seiFlag) {
    RowValues head = key.row();
    if (customer) {
        const TorInfo info = Utility::GetTorInfo(session.db(), partnerCode);
        head.add(QStringLiteral("TorNamae"), dbAccess::EmptyToSpace(info.Namae));
        head.add(QStringLiteral("TbnCode"), info.TbnCode);
        head.add(QStringLiteral("TbnNamae"), dbAccess::EmptyToSpace(info.TbnNamae));
        head.add(QStringLiteral("NouNamae"),
                 nouCode == 0 ? QStringLiteral(" ") : options::NouFullName(session.db(), partnerCode, nouCode));
        if (nouCode != 0) head.add(QStringLiteral("SeiFlag"), seiFlag);
        head.add(QStringLiteral("Sime"), info.Sime);
    } else {
        const SirInfo info = Utility::GetSirInfo(session, partnerCode);
        head.add(QStringLiteral("SirNamae"), dbAccess::EmptyToSpace(info.Namae));
        head.add(QStringLiteral("SbnCode"), info.SbnCode);
        head.add(QStringLiteral("SbnNamae"), dbAccess::EmptyToSpace(info.SbnNamae));
        head.add(QStringLiteral("Sime"), info.Sime.toInt());
    }
    head.add(QStringLiteral("Nendo"), qlonglong(session.gNendo));
    return head;
}

}  // namespace

void ClearPartnerTotals(PartnerTotals &amounts) { amounts = PartnerTotals(); }

void PartnerBalance(const Session &session, const QString &kind, long partnerCode, long nouCode,
                    const PartnerTotals &amounts, const QString &getudo, int office, int seiFlag) {
    const int month = monthCodeOf(getudo);
    const bool customer = kind == QLatin1String("TTO");
    const LedgerKey key = ledgerKey(customer, partnerCode, nouCode, office);
    db::Database &db = session.db();
    db::Transaction tx(db);

    bool headStored = false;
    QVariant storedZan;
    db.forEachRow(key.tables.selectHead, key.values, [&](const db::Recordset &r) {
        headStored = true;
        storedZan = r.valueAt(0);
    });
    MonthRows months = readMonths(db, key);
    postMonth(months[month], amounts);
    const Currency zan = RollTorMonth(session, months);
    months[13].set(Zenkaigaku, zan);
    writeMonths(db, key, months);

    if (!headStored) {
        RowValues head = newHead(session, key, customer, partnerCode, nouCode, seiFlag);
        head.add(QStringLiteral("Zan"), zan.toVariant());
        db.executeLater(head.insertInto(key.tables.headTable), head.values);
    } else if (storedZan.isNull() || Currency::fromVariant(storedZan) != zan) {
        db.executeLater(key.tables.updateZan, QVariantList{zan.toVariant()} + key.values);
    }
    tx.commit();
}

void TorBalance(const Session &session, long torCode, long nouCode, const PartnerTotals &amounts, const QString &getudo,
                int office, int seiFlag) {
    db::Transaction tx(session.db());
    PartnerBalance(session, QStringLiteral("TTO"), torCode, nouCode, amounts, getudo, office, seiFlag);
    if (nouCode != 0 && seiFlag != 2)
        PartnerBalance(session, QStringLiteral("TTO"), torCode, 0, amounts, getudo, office, seiFlag);
    tx.commit();
}

}  // namespace zv::Daichou

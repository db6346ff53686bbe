#include "foundation/DaichouBalance.h"

#include "foundation/Session.h"
#include "foundation/Lookups.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"

#include <stdexcept>

namespace zv::Daichou {

namespace {

using Field = Currency PartnerTotals::*;

struct Column {
    const char *name;
    Field field;
};

// The fourteen amount columns in table order.
constexpr Column AmountColumns[] = {
    {"Gaku", &PartnerTotals::Gaku},         {"HGaku", &PartnerTotals::HGaku},
    {"NGaku", &PartnerTotals::NGaku},       {"KGaku", &PartnerTotals::KGaku},
    {"Zeigaku", &PartnerTotals::Zeigaku},   {"KTotal", &PartnerTotals::KTotal},
    {"Genkin", &PartnerTotals::Genkin},     {"Kogite", &PartnerTotals::Kogite},
    {"Furikomi", &PartnerTotals::Furikomi}, {"Tegata", &PartnerTotals::Tegata},
    {"Sousai", &PartnerTotals::Sousai},     {"Chousei", &PartnerTotals::Chousei},
    {"NTotal", &PartnerTotals::NTotal},     {"Point", &PartnerTotals::Point},
};
// The payment kinds 1 to 6.
constexpr Column PaymentColumns[] = {
    {"Genkin", &PartnerTotals::Genkin}, {"Kogite", &PartnerTotals::Kogite}, {"Furikomi", &PartnerTotals::Furikomi},
    {"Tegata", &PartnerTotals::Tegata}, {"Sousai", &PartnerTotals::Sousai}, {"Chousei", &PartnerTotals::Chousei},
};
// Columns a posting leaves as they are, apart from a Null turned into 0.
constexpr const char *KeptColumns[] = {"Gaku", "HGaku", "NGaku", "KGaku", "Zeigaku", "KTotal", "Point"};

const QString Getudo = QStringLiteral("Getudo");
const QString Zenkaigaku = QStringLiteral("Zenkaigaku");
const QString Zan = QStringLiteral("Zan");

QString col(const char *name) { return QString::fromLatin1(name); }

int monthCodeOf(const QString &getudo) {
    bool ok = false;
    const int m = getudo.trimmed().toInt(&ok);
    if (!ok || m < 1 || m > 13)
        throw std::invalid_argument("month code outside 1 to 13: " + getudo.toStdString());
    return m;
}

bool findMonth(db::Recordset &months, int getudo) {
    return months.findFirst([getudo](const db::Recordset &r) { return r.integer(Getudo) == getudo; });
}

Currency closingBalance(const db::Recordset &row) {
    return row.currency(Zenkaigaku) + row.currency(QStringLiteral("KTotal")) +
           row.currency(QStringLiteral("Zeigaku")) - row.currency(QStringLiteral("NTotal"));
}

// Writes the value unless the row holds it already.
void setIfChanged(db::Recordset &row, const QString &field, const Currency &v) {
    if (!row.isNull(field) && row.currency(field) == v) return;
    row.edit();
    row.setValue(field, v);
    row.update();
}

// The tables and key of one partner's ledger.
struct LedgerKey {
    QString headTable;
    QString monthTable;
    QStringList fields;
    QVariantList values;

    QString where() const {
        QStringList parts;
        for (const QString &f : fields) parts << f + QStringLiteral("=?");
        return parts.join(QStringLiteral(" AND "));
    }
    void write(db::Recordset &rs) const {
        for (int i = 0; i < fields.size(); ++i) rs.setValue(fields[i], values[i]);
    }
};

LedgerKey ledgerKey(bool customer, long partnerCode, long nouCode, int office) {
    if (customer)
        return {QStringLiteral("Tto"), QStringLiteral("TtoD"),
                {QStringLiteral("TorCode"), QStringLiteral("NouCode"), QStringLiteral("EigCode")},
                {qlonglong(partnerCode), qlonglong(nouCode), office}};
    return {QStringLiteral("Tsi"), QStringLiteral("TsiD"), {QStringLiteral("SirCode"), QStringLiteral("EigCode")},
            {qlonglong(partnerCode), office}};
}

// Begins a new head row with the partner's names, class and closing day.
void addHead(const Session &session, db::Recordset &head, const LedgerKey &key, bool customer, long partnerCode,
             long nouCode, int seiFlag) {
    head.addNew();
    key.write(head);
    if (customer) {
        const TorInfo info = Utility::GetTorInfo(session.db(), partnerCode);
        head.setValue(QStringLiteral("TorNamae"), dbAccess::EmptyToSpace(info.Namae));
        head.setValue(QStringLiteral("TbnCode"), info.TbnCode);
        head.setValue(QStringLiteral("TbnNamae"), dbAccess::EmptyToSpace(info.TbnNamae));
        head.setValue(QStringLiteral("NouNamae"),
                      nouCode == 0 ? QStringLiteral(" ") : options::NouFullName(session.db(), partnerCode, nouCode));
        if (nouCode != 0) head.setValue(QStringLiteral("SeiFlag"), seiFlag);
        head.setValue(QStringLiteral("Sime"), info.Sime);
    } else {
        const SirInfo info = Utility::GetSirInfo(session, partnerCode);
        head.setValue(QStringLiteral("SirNamae"), dbAccess::EmptyToSpace(info.Namae));
        head.setValue(QStringLiteral("SbnCode"), info.SbnCode);
        head.setValue(QStringLiteral("SbnNamae"), dbAccess::EmptyToSpace(info.SbnNamae));
        head.setValue(QStringLiteral("Sime"), info.Sime.toInt());
    }
    head.setValue(QStringLiteral("Nendo"), qlonglong(session.gNendo));
    head.setValue(Zan, Currency());
}

// Month rows 1 to 13 of the key, each added with zeros when missing.
void completeMonths(db::Recordset &months, const LedgerKey &key) {
    for (int n = 1; n <= 13; ++n) {
        if (findMonth(months, n)) continue;
        months.addNew();
        key.write(months);
        months.setValue(Getudo, n);
        for (const Column &c : AmountColumns) months.setValue(col(c.name), Currency());
        months.update();
    }
}

// Adds the payment kinds into the month row; the other amounts lose
// their Nulls, NTotal is the sum of the kinds.
void postMonth(db::Recordset &months, int getudo, const PartnerTotals &amounts) {
    findMonth(months, getudo);
    months.edit();
    for (const char *name : KeptColumns) months.setValue(col(name), months.currency(col(name)));
    Currency nTotal;
    for (const Column &c : PaymentColumns) {
        const Currency v = months.currency(col(c.name)) + amounts.*(c.field);
        months.setValue(col(c.name), v);
        nTotal += v;
    }
    months.setValue(QStringLiteral("NTotal"), nTotal);
    months.update();
}

}  // namespace

void ClearPartnerTotals(PartnerTotals &amounts) {
    for (const Column &c : AmountColumns) amounts.*(c.field) = Currency();
}

void RollTorMonth(const CompanyValues &company, db::Recordset &head, db::Recordset &months) {
    int month = company.gFiscalStartMonth;
    for (int step = 0; step < 12 && month != company.gFiscalEndMonth; ++step) {
        const Currency closing = findMonth(months, month) ? closingBalance(months) : Currency();
        month = month % 12 + 1;
        if (findMonth(months, month)) setIfChanged(months, Zenkaigaku, closing);
    }
    head.setValue(Zan, findMonth(months, company.gFiscalEndMonth) ? closingBalance(months) : Currency());
}

void PartnerBalance(const Session &session, const QString &kind, long partnerCode, long nouCode,
                    const PartnerTotals &amounts, const QString &getudo, int office, int seiFlag) {
    const int month = monthCodeOf(getudo);
    const bool customer = kind == QLatin1String("TTO");
    const LedgerKey key = ledgerKey(customer, partnerCode, nouCode, office);
    db::Database &db = session.db();
    db::Transaction tx(db);

    auto head = db.openTable(key.headTable, key.where(), key.values);
    if (head.eof())
        addHead(session, head, key, customer, partnerCode, nouCode, seiFlag);
    else
        head.edit();

    auto months = db.openTable(key.monthTable, key.where(), key.values, Getudo);
    completeMonths(months, key);
    postMonth(months, month, amounts);
    RollTorMonth(session, head, months);
    findMonth(months, 13);
    setIfChanged(months, Zenkaigaku, head.currency(Zan));
    head.update();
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

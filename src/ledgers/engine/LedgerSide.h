#pragma once
// The two sides the ledgers are posted from: sales slips into the product
// ledger's sales columns, the customer ledger and the customer prices;
// purchase slips into the purchase columns, the supplier ledger and the
// supplier prices. The customer ledger is kept per delivery place as
// well; the supplier ledger has none (its place code is always 0).

#include <QString>
#include <QVariantList>

namespace zv::ledgers {

// One key of a side's ledger: the partner, its delivery place (always 0
// on the supplier side) and the office.
struct PartnerKey {
    qlonglong partner = 0;
    qlonglong place = 0;
    int office = 0;
};

// One of the two sides, as the engine makes them (ofSales(), ofPurchases()):
// the names a side's statements use are the engine's own, so no caller
// hands a step a table or column of its choosing.
struct LedgerSide {
    const bool sales;
    const QString lineTable;     // Dud / Dsd
    const QString headerTable;   // Dur / Dsr
    const QString partnerField;  // TorCode / SirCode
    const QString lines;         // the scratch table of the lines being posted
    const QString headTable;     // Tto / Tsi
    const QString monthTable;    // TtoD / TsiD
    const QString partnerTable;  // Tor / Sir
    const QString classTable;    // Tbn / Sbn
    const QString classField;    // TbnCode / SbnCode
    const QString partnerName;   // TorNamae / SirNamae
    const QString className;     // TbnNamae / SbnNamae
    const QString priceTable;    // Tka / Ska
    const QString caption;       // "得意先台帳：" / "仕入先台帳："

    // The ledger key columns of the head and month tables.
    QString keyColumns() const;
    // "<table>.<key> = <alias>.P ..." for a scratch row with columns P, N, E.
    QString keyJoin(const QString &table, const QString &alias) const;
    // The delivery place of a slip header aliased h.
    QString headerPlace() const;
    // The key of a month row aliased `alias` as the columns P, N and E.
    QString keyOf(const QString &alias) const;
    // "<table>.<key> = ? ..." for one key, and the key's values for it.
    QString keyMatch(const QString &table) const;
    QVariantList keyValues(const PartnerKey &key) const;
    // One key as a FROM item with the columns P, N and E, its values
    // those of keyRow().
    static QString keyRow();
    static QVariantList keyRow(const PartnerKey &key);

    static const LedgerSide &ofSales();
    static const LedgerSide &ofPurchases();

private:
    explicit LedgerSide(bool sales);
};

}  // namespace zv::ledgers

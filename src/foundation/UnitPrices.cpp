/*
 * Keeps the price rows of Tka and Ska and reads a customer's rank. A price procedure builds a
 * PriceKey, looks up its row and then adds or changes it; the procedures differ in when a price
 * may be written. Changes to an existing row pass through setPrice, so its guard for positive
 * prices holds for both tables.
 */
#include "foundation/UnitPrices.h"

#include "platform/db/Database.h"
#include "foundation/Values.h"
#include "platform/db/Recordset.h"

namespace zv::Utility {

namespace {

enum class Side { Customer, Supplier };

// The key of a price row, the codes in stored form (the lookup and a new
// row use the same form, so a row is always found again).
struct PriceKey {
    // The codes are taken as copies because PadCode13 may write to its argument. Code 7 becomes
    // 0000000000007; a code with letters stays as it is.
    PriceKey(Side s, long p, QString hin, QString siz)
        : side(s), partner(p), hinCode(PadCode13(hin)), sizCode(PadCode13(siz)) {}
    Side side;
    long partner;
    QString hinCode;
    QString sizCode;
    QString partnerField() const {
        return side == Side::Customer ? QStringLiteral("TorCode") : QStringLiteral("SirCode");
    }
};

// The price row of the key, open for change (empty when there is none).
db::Recordset priceRow(db::Database &db, const PriceKey &key) {
    return db.openTable(key.side == Side::Customer ? QStringLiteral("Tka") : QStringLiteral("Ska"),
                               key.partnerField() + QStringLiteral("=? AND HinCode=? AND SizCode=?"),
                               {qlonglong(key.partner), key.hinCode, key.sizCode});
}

void addRow(db::Recordset &rs, const PriceKey &key, const Currency &price) {
    rs.addNew();
    rs.setValue(key.partnerField(), qlonglong(key.partner));
    rs.setValue(QStringLiteral("HinCode"), key.hinCode);
    rs.setValue(QStringLiteral("SizCode"), key.sizCode);
    rs.setValue(QStringLiteral("Tanka"), price);
    // The other number fields start at 0 instead of Null, so a new row is not marked as kept by
    // hand.
    for (const char *f : {"IFlag", "Kake", "ZeiFlag", "ICnt", "Rivate"}) rs.setValue(QString::fromLatin1(f), QVariant(0));
    rs.update();
}

// Sets the row's price; a price of 0 or below never replaces a remembered
// positive price (a line given away or returned teaches no price).
void setPrice(db::Recordset &rs, const Currency &price) {
    // A remembered 120 stays when 0 comes in, while a row already at 0 or below takes whatever
    // price is given.
    if (price <= Currency(0) && rs.currency(QStringLiteral("Tanka")) > Currency(0)) return;
    rs.edit();
    rs.setValue(QStringLiteral("Tanka"), price);
    rs.update();
}

void storePrice(db::Database &db, const PriceKey &key, const Currency &price) {
    // Tested before the lookup so that no row is added for such a price either; the two Update
    // procedures can add one at 0.
    if (price <= Currency(0)) return;
    auto rs = priceRow(db, key);
    if (rs.eof())
        addRow(rs, key, price);
    else
        setPrice(rs, price);
}

}  // namespace

void UpdateTkaTanka(db::Database &db, int slipLayout, long torCode, const QString &hinCode, const QString &sizCode,
                    const Currency &price) {
    const PriceKey key(Side::Customer, torCode, hinCode, sizCode);
    auto rs = priceRow(db, key);
    if (slipLayout == 7) {
        if (rs.eof())
            addRow(rs, key, price);
        else
            setPrice(rs, price);
    } else if (!rs.eof() && rs.currency(QStringLiteral("Tanka")) < price) {
        // Reached only for a rise: 120 goes to 130 but not to 100, and a missing row is not added.
        setPrice(rs, price);
    }
}

void UpdateSkaTanka(db::Database &db, long sirCode, const QString &hinCode, const QString &sizCode, const Currency &price) {
    const PriceKey key(Side::Supplier, sirCode, hinCode, sizCode);
    auto rs = priceRow(db, key);
    // A new row takes even 0. An existing 120 falls to 100 but not to 130; a 0 passes the
    // comparison, yet setPrice turns it away.
    if (rs.eof())
        addRow(rs, key, price);
    else if (rs.currency(QStringLiteral("Tanka")) > price)
        setPrice(rs, price);
}

void SetTkaTanka(db::Database &db, long torCode, const QString &hinCode, const QString &sizCode, const Currency &price) {
    storePrice(db, PriceKey(Side::Customer, torCode, hinCode, sizCode), price);
}

void SetSkaTanka(db::Database &db, long sirCode, const QString &hinCode, const QString &sizCode, const Currency &price) {
    storePrice(db, PriceKey(Side::Supplier, sirCode, hinCode, sizCode), price);
}

int TorRank(db::Database &db, long torCode, int makCode) {
    // The maker's own row wins; the -1 row is read only when that one is missing, not when its
    // Rank is Null.
    for (const int maker : {makCode, -1}) {
        const auto rs = db.openRecordset(QStringLiteral("SELECT Rank FROM Rk1 WHERE TorCode=? AND MakCode=?"),
                                                {qlonglong(torCode), maker});
        if (!rs.eof()) return int(rs.integer(QStringLiteral("Rank")));
    }
    return 1;
}

}  // namespace zv::Utility

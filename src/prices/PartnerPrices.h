#pragma once
// The unit prices one partner gets or gives, kept by hand on the price
// screen: Tka per customer, Ska per supplier, one row per product size.
// A row saved here is fixed by hand (IFlag 1); price learning changes only
// the learned rows (IFlag 0). Codes go in as typed or stored; they are
// stored zero-padded.

#include "foundation/ListModel.h"
#include "platform/Currency.h"

#include <QString>
#include <QVector>
#include <optional>

namespace zv::db {
class Database;
}

namespace zv::prices {

// Which table the screen serves, by the menu's kind code.
struct PriceKind {
    bool customer = true;
    QString table;         // "Tka" / "Ska"
    QString partnerField;  // "TorCode" / "SirCode"
    QString partnerTable;  // "Tor" / "Sir"
    QString classTable;    // "Tbn" / "Sbn"

    static PriceKind of(const QString &kindCode);  // "Ska" for suppliers, anything else customers
};

// A stored price row, with the names the list shows.
struct PartnerPrice {
    QString hinCode, sizCode;  // stored form
    QString hinRyaku, sizRyaku;
    int hinZeiFlag = 0;        // the product's tax kind now
    Currency kake, tanka, rivate;
    int iFlag = 0;
};

// The partner's rows whose product and size still exist, by product and
// size code.
QVector<PartnerPrice> partnerPrices(db::Database &db, const PriceKind &kind, long partner);
// The screen's list of them: product code and short name, size code and
// short name (codes as typed), the product's tax kind, rate, price and
// rebate.
QVector<ListColumn<PartnerPrice>> partnerPriceColumns();
// The partner's row of one size, whether or not the masters still hold it.
std::optional<PartnerPrice> storedPrice(db::Database &db, const PriceKind &kind, long partner,
                                        const QString &hinCode, const QString &sizCode);

// "外税", "内税", "非課税" or "".
QString taxKindText(int zeiFlag);

// What the boxes take when a size is found: for customers the rate
// "100.00" and the list price, for suppliers the standard purchase price.
struct SizeProposal {
    bool found = false;
    QString sizRyaku;
    Currency teika, stanka;
};
SizeProposal proposeSize(db::Database &db, const QString &hinCode, const QString &sizCode);
// The product's first size in code order (stored form), if it has one.
std::optional<QString> firstSizeOf(db::Database &db, const QString &hinCode);
// The product's short name ("" for none); the code in stored form.
QString productRyaku(db::Database &db, const QString &hinCode);

// Customer side: the price of a rate of the list price, a whole number
// (rounded half away from zero); and the rate of a price, two decimals.
// Nothing when the list price is not above 0.
Currency priceOfRate(const Currency &rate, const Currency &teika);
std::optional<Currency> rateOfPrice(const Currency &price, const Currency &teika);

// The box masks and the shown forms of stored values: a whole price
// without decimals ("1,200"), any other with two.
inline constexpr const char *RateMask = "##0.00";
inline constexpr const char *PriceMask = "###,###,##0.00";
QString priceText(const Currency &v);
QString rateText(const Currency &v);

// A box filled from a stored value: what it showed, and the value. The
// stored value is kept while the box still shows that text, so decimals
// the box cannot show are never lost by saving the row again.
struct ShownValue {
    QString shown;
    Currency stored;
    // The stored value while the box shows it, else the figure typed (0
    // for a blank box or text that is no number, which its box refuses).
    Currency valueOf(const QString &boxText) const;
};

struct PriceEntry {
    long partner = 0;
    QString hinCode, sizCode;  // as typed
    Currency kake, tanka, rivate;
};

enum class SaveOutcome { Saved, Removed, Refused };
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Refused;
    QString message;  // why it was refused ("" when nothing was chosen)
};
// Saves the row as fixed by hand with the product's current tax kind. A
// price and rebate both 0 remove the row instead, unless keepZeroPrices
// (PriceMemoryMode 2). No partner, product or size: nothing is written.
// A rate or price wider than its mask is refused with a message.
SaveResult savePrice(db::Database &db, const PriceKind &kind, const PriceEntry &entry, bool keepZeroPrices);
// Removes the partner's row of one size; false when there was none.
bool deletePrice(db::Database &db, const PriceKind &kind, long partner, const QString &hinCode,
                 const QString &sizCode);

}  // namespace zv::prices

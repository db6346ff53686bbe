#pragma once
// Unit prices remembered per partner, product and size: Tka for customers,
// Ska for suppliers. Slip saving keeps them with these four procedures
// (the codes passed in stored form); a price kept by hand (IFlag 1) is
// treated like a learned one. A price of 0 or below never replaces a
// remembered positive price.

#include "platform/Currency.h"

#include <QString>

namespace zv::db {
class Database;
}

namespace zv::Utility {

// Customer price kept up: with slip layout 7 the row is added or set to
// any price; otherwise an existing row is raised to a higher price only.
void UpdateTkaTanka(db::Database &db, int slipLayout, long torCode, const QString &hinCode, const QString &sizCode, const Currency &price);
// Supplier price kept down: a missing row is added with any price; an
// existing row is lowered to a lower price only.
void UpdateSkaTanka(db::Database &db, long sirCode, const QString &hinCode, const QString &sizCode, const Currency &price);
// A positive price is stored, the row added or overwritten in both
// directions; a price of 0 or less changes nothing.
void SetTkaTanka(db::Database &db, long torCode, const QString &hinCode, const QString &sizCode, const Currency &price);
void SetSkaTanka(db::Database &db, long sirCode, const QString &hinCode, const QString &sizCode, const Currency &price);

// The customer's rank for a maker: its row for the maker, else its row for
// all makers (MakCode -1), else 1 (rank A). A Null rank gives 0.
int TorRank(db::Database &db, long torCode, int makCode);

}  // namespace zv::Utility

#pragma once
// What the slip screen's pickers list: a partner's earlier slips of a
// kind, the partner's remembered products by use, and each supplier's
// cheapest purchase of a product size.

#include "platform/Currency.h"

#include <QDate>
#include <QString>
#include <QVector>

namespace zv::db {
class Database;
}

namespace zv::slips {

struct SlipKind;

struct PartnerSlipRow {
    long dno = 0;
    QDate date;
    QString tekiyo;
};

// The partner's slips of the kind in the office as they now stand (no
// negated copy), the newest date first (the higher number first on one
// date).
QVector<PartnerSlipRow> PartnerSlips(db::Database &db, const SlipKind &kind, long partner, int office);

// "2024 / 4 / 5 金曜": always the Western year.
QString SlipListDate(const QDate &date);

struct HistoryRow {
    QString hinNamae;
    QString sizNamae;
    long uses = 0;
    QString hinCode;  // stored form
    QString sizCode;
};

// The products and sizes whose prices are remembered for the partner
// (customers on the customer side, suppliers on the other), the most used
// first; with `extended` the product name is followed by its print name.
QVector<HistoryRow> PartnerHistory(db::Database &db, const SlipKind &kind, long partner, bool extended);

struct SupplierPrice {
    QString supplier;  // name
    Currency uTanka;
    Currency suu;
    QDate date;
};

// For each supplier with purchase lines of the product size in the
// office (as the slips now stand: no negated copy), the line with its
// lowest unit price; the cheapest supplier first.
QVector<SupplierPrice> SupplierPrices(db::Database &db, const QString &hinCode, const QString &sizCode, int office);

}  // namespace zv::slips

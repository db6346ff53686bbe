#include "masters/products/ProductDelete.h"

#include "platform/db/Database.h"

#include <QVariant>

namespace zv::products {

const QString InUseMessage = QStringLiteral("この商品は伝票に存在するので、削除はできません。");
const QString InSetMessage = QStringLiteral("この商品はセット商品の構成品になっているので、削除はできません。");
const QString StockMessage = QStringLiteral("この商品には在庫があるので、削除はできません。");

namespace {

const char *const LineTables[] = {"Mtd", "Dcd", "Dhd", "Dsd", "Dud"};

bool anyLine(db::Database &db, const QString &condition, const QVariantList &params) {
    for (const char *table : LineTables) {
        const QVariant hit =
            db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(QLatin1String(table), condition), params);
        if (hit.isValid()) return true;
    }
    return false;
}

// Whether the stock ledger of the rows `condition` picks holds stock: on
// hand at the year's end, on the books or counted at a month's end (the
// stock brought in from the year before included), in any office.
bool stockHeld(db::Database &db, const QString &condition, const QVariantList &params) {
    return db.scalar(QStringLiteral("SELECT 1 FROM ThiD WHERE %1 AND (COALESCE(ZSuu, 0)<>0 OR COALESCE(TSuu, 0)<>0) LIMIT 1")
                         .arg(condition),
                     params)
               .isValid() ||
           db.scalar(QStringLiteral("SELECT 1 FROM Thi WHERE %1 AND COALESCE(Zan, 0)<>0 LIMIT 1").arg(condition), params)
               .isValid();
}

// Whether a set other than the one going names the size (or, with an
// empty `sizCode`, any size of the product) among its components.
bool namedInOtherSet(db::Database &db, const QString &hinCode, const QString &sizCode) {
    if (sizCode.isNull())
        return db.scalar(QStringLiteral("SELECT 1 FROM Mas WHERE SetHinCode=? AND HinCode<>? LIMIT 1"), {hinCode, hinCode})
            .isValid();
    return db.scalar(QStringLiteral("SELECT 1 FROM Mas WHERE SetHinCode=? AND SetSizCode=? "
                                    "AND NOT (HinCode=? AND SizCode=?) LIMIT 1"),
                     {hinCode, sizCode, hinCode, sizCode})
        .isValid();
}

}  // namespace

bool sizeUsedOnSlips(db::Database &db, const QString &hinCode, const QString &sizCode) {
    return anyLine(db, QStringLiteral("HinCode=? AND SizCode=?"), {hinCode, sizCode});
}

bool productUsedOnSlips(db::Database &db, const QString &hinCode) {
    return anyLine(db, QStringLiteral("HinCode=?"), {hinCode});
}

DeleteCheck checkDelete(db::Database &db, const QString &hinCode, const QString &sizCode) {
    if (!db.scalar(QStringLiteral("SELECT 1 FROM Hin WHERE Code=?"), {hinCode}).isValid())
        return DeleteCheck::ProductNotStored;
    const int sizes = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Siz WHERE HinCode=?"), {hinCode}).toInt();
    const bool sizeStored =
        db.scalar(QStringLiteral("SELECT 1 FROM Siz WHERE HinCode=? AND Code=?"), {hinCode, sizCode}).isValid();
    if (sizes > 0 && !sizeStored) return DeleteCheck::SizeNotStored;
    if (sizes > 1) {
        if (sizeUsedOnSlips(db, hinCode, sizCode)) return DeleteCheck::InUse;
        if (namedInOtherSet(db, hinCode, sizCode)) return DeleteCheck::InSet;
        return stockHeld(db, QStringLiteral("HinCode=? AND SizCode=?"), {hinCode, sizCode}) ? DeleteCheck::HasStock
                                                                                            : DeleteCheck::DeletesSize;
    }
    if (productUsedOnSlips(db, hinCode)) return DeleteCheck::InUse;
    if (namedInOtherSet(db, hinCode, QString())) return DeleteCheck::InSet;
    return stockHeld(db, QStringLiteral("HinCode=?"), {hinCode}) ? DeleteCheck::HasStock : DeleteCheck::DeletesProduct;
}

QString refusalMessage(DeleteCheck check) {
    switch (check) {
    case DeleteCheck::InUse: return InUseMessage;
    case DeleteCheck::InSet: return InSetMessage;
    case DeleteCheck::HasStock: return StockMessage;
    case DeleteCheck::ProductNotStored: return QStringLiteral("この商品は登録されていません。");
    case DeleteCheck::SizeNotStored: return QStringLiteral("このサイズは登録されていません。");
    case DeleteCheck::DeletesSize:
    case DeleteCheck::DeletesProduct: break;
    }
    return {};
}

DeleteCheck deleteShownSize(db::Database &db, const QString &hinCode, const QString &sizCode) {
    db::Transaction tx(db);
    const DeleteCheck check = checkDelete(db, hinCode, sizCode);
    if (check == DeleteCheck::DeletesSize || check == DeleteCheck::DeletesProduct) {
        // What hangs on the size goes with it: its office rows, remembered
        // prices, pictures and set components.
        for (const char *table : {"Tka", "Ska", "Pic", "Mas"})
            db.execute(QStringLiteral("DELETE FROM %1 WHERE HinCode=? AND SizCode=?").arg(QLatin1String(table)),
                       {hinCode, sizCode});
        db.execute(QStringLiteral("DELETE FROM SizX WHERE HinCode=? AND Code=?"), {hinCode, sizCode});
        db.execute(QStringLiteral("DELETE FROM Siz WHERE HinCode=? AND Code=?"), {hinCode, sizCode});
        if (check == DeleteCheck::DeletesProduct) {
            // A new product under the same code starts afresh, and no
            // alternate or customer's code stands for one that is gone.
            for (const char *table : {"SizX", "Tka", "Ska", "Pic", "Mas", "HinX", "AiteCode"})
                db.execute(QStringLiteral("DELETE FROM %1 WHERE HinCode=?").arg(QLatin1String(table)), {hinCode});
            db.execute(QStringLiteral("DELETE FROM Hin WHERE Code=?"), {hinCode});
        }
        tx.commit();
    }
    return check;
}

}  // namespace zv::products

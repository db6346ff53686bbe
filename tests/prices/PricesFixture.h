/*
 * Fills the master tables with plain INSERT statements, so that a price test starts from a few
 * rows it names itself. Product and size codes pass through one padding helper and text prices
 * through one parser. Rows written here and queries built with the same helpers therefore meet on
 * equal keys and exact decimals. A product goes in before its sizes, because a size row carries
 * the padded product code.
 */
#pragma once
// A fiscal year opened for the test's session with the masters the price
// screens read: products with their sizes, customers, suppliers and
// makers.

#include "foundation/Values.h"
#include "platform/Currency.h"
#include "masters/YearSessionFixture.h"

namespace zv::test {

class PricesFixture : public YearSessionFixture {
protected:
    // The masters hold the padded form, so a test's own SQL on these code columns has to wrap the
    // typed code in this as well.
    static QString code(QString typed) { return Utility::PadCode13(typed); }
    // Going through text keeps the four decimals exact: "123.4567" becomes the raw value 1234567.
    static QVariant money(const char *text) {
        Currency c;
        Currency::parse(QString::fromLatin1(text), &c);
        return c.toVariant();
    }

    // The short name gets the suffix "略", which lets a test tell whether a list shows Ryaku or
    // Namae.
    void addProduct(const QString &hin, const QString &namae, int zeiFlag = 1, long makCode = 0) {
        exec("INSERT INTO Hin (Code, Namae, Ryaku, ZeiFlag, MakCode, Kata) VALUES (?, ?, ?, ?, ?, ?)",
             {code(hin), namae, namae + QStringLiteral("略"), zeiFlag, qlonglong(makCode), QStringLiteral("K-") + hin});
    }
    // A size with list price, standard purchase price and the rank prices.
    void addSize(const QString &hin, const QString &siz, const QString &namae, const char *teika = "0",
                 const char *stanka = "0", const QVariantList &uri = {0, 0, 0, 0, 0}, const QString &kana = {}) {
        // The list gives seven values for twelve placeholders, so `uri` must hold exactly five, in
        // rank order.
        exec("INSERT INTO Siz (HinCode, Code, Namae, Ryaku, Kana, Teika, STanka, Uri1, Uri2, Uri3, Uri4, Uri5) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             QVariantList{code(hin), code(siz), namae, namae, kana, money(teika), money(stanka)} + uri);
    }
    void addCustomer(long c, const QString &namae, int tbn = 1) {
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Kana) VALUES (?, ?, ?, ?, ?)",
             {qlonglong(c), tbn, namae, namae, namae});
    }
    void addSupplier(long c, const QString &namae, int sbn = 1) {
        exec("INSERT INTO Sir (Code, SbnCode, Namae, Kana) VALUES (?, ?, ?, ?)", {qlonglong(c), sbn, namae, namae});
    }
    void addMaker(long c, const QString &namae) {
        exec("INSERT INTO Mak (Code, Namae) VALUES (?, ?)", {qlonglong(c), namae});
    }
    Currency stanka(const QString &hin, const QString &siz) {
        return Currency::fromVariant(scalar("SELECT STanka FROM Siz WHERE HinCode = ? AND Code = ?", {code(hin), code(siz)}));
    }
};

}  // namespace zv::test

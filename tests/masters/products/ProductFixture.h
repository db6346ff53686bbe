#pragma once
// A fiscal year's databases opened for the test's session, with helpers
// that store products, sizes and slip lines the way the product screen
// keeps them.

#include "masters/YearSessionFixture.h"
#include "masters/products/ProductRecords.h"

namespace zv::test {

class ProductFixture : public YearSessionFixture {
protected:
    db::Database &db() { return session.db(); }

    static products::HinRecord hin(const QString &code, const QString &name = QStringLiteral("商品")) {
        products::HinRecord r;
        r.Code = code;
        r.Namae = name;
        return r;
    }
    static products::SizRecord siz(const QString &hinCode, const QString &code) {
        products::SizRecord r;
        r.HinCode = hinCode;
        r.Code = code;
        r.Namae = QStringLiteral("サイズ");
        return r;
    }
    // Rows written straight to the tables, as another workstation or an
    // older version left them.
    void storeProduct(const QString &code, const QStringList &sizes) {
        exec("INSERT INTO Hin (Code, Namae) VALUES (?, '商品')", {code});
        for (const QString &s : sizes) exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, ?, 'サイズ')", {code, s});
    }
    void storeSlipLine(const QString &table, const QString &hinCode, const QString &sizCode) {
        exec(QStringLiteral("INSERT INTO %1 (Dno, Eda, EigCode, HinCode, SizCode) VALUES (?, 1, 1, ?, ?)").arg(table),
             {++lastDno_, hinCode, sizCode});
    }
    int count(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toInt(); }

private:
    int lastDno_ = 0;
};

}  // namespace zv::test

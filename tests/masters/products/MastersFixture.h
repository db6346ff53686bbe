#pragma once
// A fiscal year's databases opened for the test's session for the small
// product masters, with products stored straight into Hin the way the
// product screen leaves them.

#include "masters/YearSessionFixture.h"

namespace zv::test {

// A product's group, department, classes and maker; unnamed ones stay 0.
struct ProductCodes {
    long bgr = 0, bum = 0, dai = 0, chu = 0, sho = 0, mak = 0;
};

class MastersFixture : public YearSessionFixture {
protected:
    db::Database &db() { return session.db(); }

    void storeProduct(const QString &code, const QString &name, ProductCodes c = {}) {
        exec("INSERT INTO Hin (Code, Namae, BgrCode, BumCode, DaiCode, ChuCode, ShoCode, MakCode) "
             "VALUES (?,?,?,?,?,?,?,?)",
             {code, name, qint64(c.bgr), qint64(c.bum), qint64(c.dai), qint64(c.chu), qint64(c.sho), qint64(c.mak)});
    }
    int count(const QString &sql, const QVariantList &params = {}) { return scalar(sql, params).toInt(); }
};

}  // namespace zv::test

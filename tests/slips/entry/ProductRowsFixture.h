#pragma once
// A fiscal year (April 2024 to March 2025) with the products, sizes and
// makers that slip lines are entered with:
//   product 1001 "ボールペン" model "BP-1" of maker 7 "文具堂", unit 2,
//     tax added, 3 points per unit; sizes 1 (list 1,500, cost 1,000, rank
//     prices 1,400 ... 1,000) and 2 (cost 0);
//   product 2002 "ノート" model " A5 " of maker 8 (no Mak row) with the
//     one size 5 (cost 300), tax included, no points, no stock kept;
//   product 3003 without sizes;
//   product 4004 "消しゴム" with the sizes 6 and 4901234567894 (a bar
//     code), no tax kind, rank prices A and B only.

#include "foundation/YearFixture.h"
#include "slips/SlipTestSession.h"

namespace zv::test {

// The rows above, on the year's database.
struct ProductRows {
    static inline const QString Pen = QStringLiteral("0000000001001");
    static inline const QString Note = QStringLiteral("0000000002002");
    static inline const QString Bare = QStringLiteral("0000000003003");
    static inline const QString Eraser = QStringLiteral("0000000004004");
    static inline const QString Size1 = QStringLiteral("0000000000001");
    static inline const QString Size2 = QStringLiteral("0000000000002");
    static inline const QString Size5 = QStringLiteral("0000000000005");
    static inline const QString Size6 = QStringLiteral("0000000000006");
    static inline const QString BarCode = QStringLiteral("4901234567894");

    static void insert(db::Database &db) {
        auto exec = [&db](const char *sql, const QVariantList &params = {}) {
            db.execute(QString::fromUtf8(sql), params);
        };
        exec("INSERT INTO Mak (Code, Namae) VALUES (7, '文具堂')");
        exec("INSERT INTO Hin (Code, Namae, PNamae, Kata, MakCode, TniCode, ZeiFlag, PFlag, Point, ZaiFlag) "
             "VALUES (?, 'ボールペン', 'ペン', 'BP-1', 7, 2, 1, 2, 3, 1)", {Pen});
        exec("INSERT INTO Hin (Code, Namae, Kata, MakCode, TniCode, ZeiFlag, PFlag, Point, ZaiFlag) "
             "VALUES (?, 'ノート', ' A5 ', 8, 3, 2, 1, 5, 2)", {Note});
        exec("INSERT INTO Hin (Code, Namae) VALUES (?, '単品')", {Bare});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, STanka, Uri1, Uri2, Uri3, Uri4, Uri5) "
             "VALUES (?, ?, '黒', 1500, 1000, 1400, 1300, 1200, 1100, 1000)", {Pen, Size1});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, STanka, Uri1, Uri2, Uri3, Uri4, Uri5) "
             "VALUES (?, ?, '赤', 1600, 0, 1450, 1350, 1250, 1150, 1050)", {Pen, Size2});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, STanka, Uri1) VALUES (?, ?, 'A5', 500, 300, 450)",
             {Note, Size5});
        exec("INSERT INTO Hin (Code, Namae, MakCode, TniCode) VALUES (?, '消しゴム', 7, 1)", {Eraser});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, STanka, Uri1, Uri2) VALUES (?, ?, '小', 100, 40, 90, 85)",
             {Eraser, Size6});
        exec("INSERT INTO Siz (HinCode, Code, Namae, Teika, STanka, Uri1, Uri2) VALUES (?, ?, '大', 150, 60, 130, 125)",
             {Eraser, BarCode});
    }
};

class ProductRowsFixture : public YearFixture, protected ProductRows {
protected:
    void SetUp() override {
        YearFixture::SetUp();
        session = slipTestSession(yearSession().MasterDB);
        ProductRows::insert(session.db());
    }

    Session session;
};

}  // namespace zv::test

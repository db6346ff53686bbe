#pragma once
// A second year for the benchmarks, made independently of the shop's
// year (ShopYear.h) and shaped like a large shop's: 100,000 sales slips of
// 10 lines (1,000,000 lines), 50,000 products of one to three sizes
// (100,000 sizes) and 100 set products of two to four components, 10,000
// customers with 4,000 delivery places, 120,000 receipts. Where the
// shop's year follows patterns (a customer buying the same few products,
// slips in the order of their days, codes in the order they were made),
// this one scatters: every choice is drawn from a hash of the slip and
// line, the customers and the products drawn unevenly (a few buy and sell
// much, most little), the days of the slips in no order, the products'
// codes in no order of their making. Every sales line waits for the
// ledger run, as in the shop's year; the fiscal year runs from April, the
// masters' columns are those of the shop's year.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "platform/db/Database.h"

#include <QString>

namespace zv::bench {

// As measured; in a check (BenchCheck.h) far smaller.
struct LargeShopShape {
    int customers = sized(10000, 50);
    int products = sized(50000, 100);  // of one to three sizes: 100,000 sizes
    int sets = sized(100, 4);          // of two to four components
    int slips = sized(100000, 200);
    int linesPerSlip = 10;
    int receipts = sized(120000, 200);
    int suppliers = sized(150, 5);
};

// A hash of the number `x` salted by `salt`, 0 to 4,294,967,290, as SQL.
inline QString largeShopHash(const QString &x, int salt) {
    return QStringLiteral("((((%1) + %2) * 2654435761) % 4294967291)").arg(x).arg(salt * 40503);
}

// A number 1 to `count` drawn unevenly by two hashes of `x`: low numbers
// often, high ones seldom.
inline QString largeShopUneven(const QString &x, int salt, int count) {
    return QStringLiteral("(1 + (%1 % %3) * (%2 % %3) / %3)")
        .arg(largeShopHash(x, salt), largeShopHash(x, salt + 1))
        .arg(count);
}

// Product n's 13-digit code: in no order of n. Set n's code.
// Made by joining: QString::arg would take the "%01" of "%011d" for its own.
inline QString largeShopProductCode(const QString &n) {
    return QStringLiteral("printf('45%06d%05d', ((") + n + QStringLiteral(") * 7919) % 50021, ") + n + u')';
}
inline QString largeShopSetCode(const QString &n) { return QStringLiteral("printf('28%011d', ") + n + u')'; }
// How many sizes product n has (1 to 3, 2 on average).
inline QString largeShopSizes(const QString &n) {
    return QStringLiteral("CASE (%1) % 3 WHEN 0 THEN 2 WHEN 1 THEN 1 ELSE 3 END").arg(n);
}
// Size s's 13-digit code.
inline QString largeShopSizeCode(const QString &s) { return QStringLiteral("printf('%013d', ") + s + u')'; }
// Customer n's code.
inline QString largeShopCustomer(const QString &n) { return QStringLiteral("(1000 + 3 * (%1))").arg(n); }

// Fills the empty year's MASTER (main) and SLIP (attached), office 1, in
// one transaction.
inline void fillLargeShopYear(db::Database &db, int year = 2024, const LargeShopShape &shape = {}) {
    const auto run = [&](int count, const QString &sql) {
        db.execute(QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) ")
                       .arg(count) +
                   sql);
    };
    const auto day = [year](const QString &x, int salt) {
        return QStringLiteral("date('%1-04-01', '+' || (%2 % 365) || ' days')").arg(year).arg(largeShopHash(x, salt));
    };
    const QString customers = QString::number(shape.customers);
    db::Transaction tx(db);
    db.execute(QStringLiteral("INSERT OR IGNORE INTO Eig (Code, Namae, DurNo, DnyNo) VALUES (1, '本店', %1, %2)")
                   .arg(shape.slips + 1)
                   .arg(shape.receipts + 1));
    db.execute(QStringLiteral("INSERT OR IGNORE INTO Tni (Code, Namae) VALUES (1, '個')"));
    run(8, QStringLiteral("INSERT INTO Tbn (Code, Kana, Namae) SELECT n, 'ｸﾞﾙｰﾌﾟ' || n, '得意先グループ' || n FROM seq"));
    // Customer n: one in eight taxed per invoice; customers n = 1 (mod
    // 10) have two places (one billed through them, one on its own),
    // n = 3 or 7 (mod 10) one billed through them: 4,000 places.
    run(shape.customers,
        QStringLiteral("INSERT INTO Tor (Code, TbnCode, Kana, Namae, Ryaku, Tel, Yubin, Addr1, Addr2, Zeituuchi, HsuType, "
                       "Hsu, Sime, KeishoCode) SELECT %1, 1 + %2 % 8, 'ｺｳﾘ ｼｮｳｶｲ' || n, '有限会社 小売商会' || n, "
                       "'小売' || n, printf('06-%04d-%04d', n % 10000, %2 % 10000), printf('%03d-%04d', 500 + n % 400, "
                       "%2 % 10000), '大阪府大阪市北区梅田' || (1 + n % 5) || '丁目' || (1 + n % 30) || '番', "
                       "'小売ビル' || (1 + n % 12) || '階', CASE WHEN %2 % 8 = 0 THEN 1 ELSE 3 END, 1, 1, "
                       "CASE %2 % 4 WHEN 0 THEN 10 WHEN 1 THEN 15 WHEN 2 THEN 20 ELSE 99 END, 1 FROM seq")
            .arg(largeShopCustomer(QStringLiteral("n")), largeShopHash(QStringLiteral("n"), 1)));
    run(shape.customers,
        QStringLiteral("INSERT INTO Nou (TorCode, Code, Kana, Namae, Yubin, Addr1, Tel, SeiFlag) SELECT %1, c, "
                       "'ｼﾃﾝ' || c, '小売商会' || n || ' 第' || c || '支店', printf('%03d-%04d', 600 + n % 300, c), "
                       "'兵庫県神戸市中央区' || c || '丁目' || (n % 40 + 1) || '番', printf('078-%03d-%04d', c, n % 10000), "
                       "c FROM seq, (SELECT 1 AS c UNION ALL SELECT 2) WHERE n % 10 = 1 OR (c = 1 AND n % 10 IN (3, 7))")
            .arg(largeShopCustomer(QStringLiteral("n"))));
    run(300, QStringLiteral("INSERT INTO Mak (Code, Kana, Namae, Ryaku) SELECT n, 'ｾｲｿﾞｳ' || n, '製造' || n || '株式会社', "
                            "'製造' || n FROM seq"));
    run(20, QStringLiteral("INSERT INTO Bgr (Code, Kana, Namae) SELECT n - 1, 'ﾌﾞﾝﾙｲ' || n, '部門グループ' || n FROM seq"));
    run(100, QStringLiteral("INSERT INTO Bum (BgrCode, Code, Kana, Namae) SELECT (n - 1) / 5, (n - 1) % 5, "
                            "'ﾌﾞﾓﾝ' || n, '部門' || n FROM seq"));
    const QString product = largeShopProductCode(QStringLiteral("n"));
    const QString productHash = largeShopHash(QStringLiteral("n"), 2);
    run(shape.products,
        QStringLiteral("INSERT INTO Hin (Code, Namae, Kana, PNamae, Ryaku, BgrCode, BumCode, MakCode, Flag, Kata, ZeiFlag, "
                       "PFlag, Point, ZaiFlag) SELECT %1, '品目' || n || CASE %2 % 3 WHEN 0 THEN ' 大' WHEN 1 THEN ' 中' "
                       "ELSE ' 小' END, 'ﾋﾝﾓｸ' || n, '品目' || n, '品' || n, %2 % 20, %2 % 5, 1 + %2 % 300, 1, "
                       "'M-' || (%2 % 9973), 1, CASE WHEN %2 % 40 = 0 THEN 2 ELSE 0 END, "
                       "CASE WHEN %2 % 40 = 0 THEN 1 + n % 3 ELSE 0 END, 0 FROM seq")
            .arg(product, productHash));
    run(shape.products,
        QStringLiteral("INSERT INTO Siz (HinCode, Code, Kana, Namae, Teika, Irikata, Irisu, Uri1, Uri2, Uri3, Uri4, Uri5, "
                       "STanka, Youryo, TniCode) SELECT %1, %4, 'ｻｲｽﾞ' || s, "
                       "CASE s WHEN 1 THEN '単品' WHEN 2 THEN '箱' ELSE 'ケース' END, Base * Pieces * 2, s, Pieces, "
                       "Base * Pieces * 3 / 2, Base * Pieces * 7 / 5, Base * Pieces * 13 / 10, Base * Pieces * 6 / 5, "
                       "Base * Pieces * 11 / 10, Base * Pieces, 100 * s, 1 FROM (SELECT n, s, 50 + %2 % 2000 AS Base, "
                       "CASE s WHEN 1 THEN 1 WHEN 2 THEN 10 ELSE 24 END AS Pieces "
                       "FROM seq, (SELECT 1 AS s UNION ALL SELECT 2 UNION ALL SELECT 3) WHERE s <= %3)")
            .arg(product, productHash, largeShopSizes(QStringLiteral("n")), largeShopSizeCode(QStringLiteral("s"))));
    const QString set = largeShopSetCode(QStringLiteral("n"));
    run(shape.sets, QStringLiteral("INSERT INTO Hin (Code, Namae, Kana, PNamae, BgrCode, BumCode, MakCode, Flag, ZeiFlag, "
                                   "PFlag, Point) SELECT %1, '詰合せ' || n, 'ﾂﾒｱﾜｾ' || n, '詰合せ' || n, 0, 0, 1, 1, 1, 0, 0 "
                                   "FROM seq")
                        .arg(set));
    run(shape.sets, QStringLiteral("INSERT INTO Siz (HinCode, Code, Namae, Teika, Uri1) SELECT %1, %2, '詰合せ', 0, 0 "
                                   "FROM seq")
                        .arg(set, largeShopSizeCode(QStringLiteral("1"))));
    // Set n's components: two to four products drawn by a hash, each in
    // its first size.
    run(shape.sets,
        QStringLiteral("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu, Gyo) SELECT %1, %3, %2, %3, "
                       "1 + (n + k) % 3, k FROM seq, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL "
                       "SELECT 4) WHERE k <= 2 + n % 3")
            .arg(set,
                 largeShopProductCode(QStringLiteral("(1 + %1 % %2)")
                                          .arg(largeShopHash(QStringLiteral("n * 4 + k"), 3))
                                          .arg(shape.products)),
                 largeShopSizeCode(QStringLiteral("1"))));
    run(shape.suppliers, QStringLiteral("INSERT INTO Sir (Code, SbnCode, Kana, Namae, Zeituuchi, HsuType, Hsu, Sime) "
                                        "SELECT n, 1, 'ﾄﾝﾔ' || n, '問屋' || n, 3, 1, 1, 99 FROM seq"));
    db.execute(QStringLiteral("INSERT INTO Ska (SirCode, HinCode, SizCode, Rivate) SELECT 1 + rowid % %1, HinCode, Code, "
                              "1 + rowid % 7 FROM Siz WHERE rowid % 4 = 1")
                   .arg(shape.suppliers));

    // Slip n: a customer drawn unevenly, on a day drawn by a hash; a
    // customer with places delivers to any of them or to itself by
    // turns; one slip in seven cash.
    run(shape.slips,
        QStringLiteral("INSERT INTO Dur (Dno, EigCode, TanCode, TbnCode, TorCode, NouCode, Kubun, Hizuke, Tekiyo, SNo, "
                       "TakCode, Koguchi, Point) SELECT n, 1, 1 + n % 12, 1 + %1 % 8, %2, "
                       "CASE WHEN c % 10 = 1 THEN n % 3 WHEN c % 10 IN (3, 7) THEN n % 2 ELSE 0 END, "
                       "CASE WHEN %3 % 7 = 0 THEN 1 ELSE 0 END, %4, ' ', 0, 0, 0, 0 FROM (SELECT n, %5 AS c FROM seq)")
            .arg(largeShopHash(QStringLiteral("c"), 1), largeShopCustomer(QStringLiteral("c")),
                 largeShopHash(QStringLiteral("n"), 5), day(QStringLiteral("n"), 6),
                 largeShopUneven(QStringLiteral("n"), 7, shape.customers)));
    // Line x = 10 Dno + Eda: a product drawn unevenly, one of its sizes
    // drawn by a hash; one line in 80 a set, one in 40 a return of one or
    // two pieces, one in 200 given at no price; else 1 to 24 pieces.
    const QString lineHash = largeShopHash(QStringLiteral("x"), 9);
    const QString p = largeShopUneven(QStringLiteral("x"), 11, shape.products);
    db.execute(
        QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) ")
            .arg(shape.linesPerSlip) +
        QStringLiteral("INSERT INTO Dud (Dno, EigCode, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, "
                       "Suu, STanka, SGaku, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, Getudo, ThiFlag) "
                       "SELECT Dno, 1, Eda, CASE WHEN Kind = 1 THEN 1 ELSE 0 END, Hizuke, Item, h.Namae, Size, NULL, 1, q, "
                       "c, q * c, u, q * u, TorCode, q * u / 10, 1, CAST(substr(Hizuke, 6, 2) AS INTEGER), -1 "
                       "FROM (SELECT Dno, Eda, Hizuke, TorCode, Kind, "
                       "CASE WHEN Kind = 2 THEN %1 ELSE %2 END AS Item, "
                       "%5 AS Size, "
                       "CASE Kind WHEN 1 THEN -(1 + H % 2) ELSE 1 + H % 24 END AS q, "
                       "CASE WHEN H % 200 = 7 THEN 0 ELSE 120 + H % 2880 END AS u, 60 + H % 1500 AS c FROM ("
                       "SELECT *, CASE WHEN H % 80 = 3 THEN 2 WHEN H % 40 = 1 THEN 1 ELSE 0 END AS Kind FROM ("
                       "SELECT Dno, Eda, Hizuke, TorCode, %3 AS H, %4 AS P FROM (SELECT d.Dno, e.n AS Eda, d.Hizuke, "
                       "d.TorCode, d.Dno * 10 + e.n AS x FROM Dur d, seq e)))) LEFT JOIN Hin h ON h.Code = Item")
            .arg(largeShopSetCode(QStringLiteral("(1 + H % %1)").arg(shape.sets)), largeShopProductCode(QStringLiteral("P")),
                 lineHash, p,
                 largeShopSizeCode(QStringLiteral("CASE WHEN Kind = 2 THEN 1 ELSE 1 + H % (%1) END")
                                       .arg(largeShopSizes(QStringLiteral("P"))))));
    db.execute(QStringLiteral("UPDATE Dud SET SizNamae = (SELECT s.Namae FROM Siz s WHERE s.HinCode = Dud.HinCode "
                              "AND s.Code = Dud.SizCode)"));
    // Receipts: customers drawn unevenly on days drawn by a hash, kinds 1
    // to 6 by turns, mostly transfers.
    run(shape.receipts,
        QStringLiteral("INSERT INTO Dny (Dno, Eda, EigCode, Hizuke, TanCode, TbnCode, TorCode, NouCode, Kubun, Nnaiyo, "
                       "NGaku, Getudo) SELECT n, 1, 1, d, 1, 1 + %1 % 8, %2, 0, CASE WHEN n % 3 = 0 THEN 1 + n % 6 ELSE 3 END, "
                       "'入金', 500 + %3 % 80000, CAST(substr(d, 6, 2) AS INTEGER) FROM (SELECT n, %4 AS c, %5 AS d FROM seq)")
            .arg(largeShopHash(QStringLiteral("c"), 1), largeShopCustomer(QStringLiteral("c")),
                 largeShopHash(QStringLiteral("n"), 13), largeShopUneven(QStringLiteral("n"), 14, shape.customers),
                 day(QStringLiteral("n"), 15)));
    tx.commit();
}

}  // namespace zv::bench

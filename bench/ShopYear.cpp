/*
 * Generates the shop's rows inside the database with SQLite statements: a recursive counter yields
 * n, and modulo arithmetic on n picks codes, prices, partners and dates, so the same shape on an
 * empty year gives the same rows again. fillShopYear() writes masters first, then slip heads, then
 * the lines, because each stage reads or refers to the one before. The small code and day helpers
 * return SQL text, not values, which the fill functions splice into their statements.
 * useShopFiscalYear() sets a session to the same year and tax rates, and postShopYear() works from
 * such a session after the fill.
 */
#include "ShopYear.h"

namespace zv::bench {

// Number 42 becomes 4900000000042. The returned text carries printf's own percent sign and digits,
// which a later arg() could take for a place marker, so callers insert it in the last arg() call
// or together with the other arguments in one.
QString shopProductCode(const QString &n) { return QStringLiteral("printf('49%011d', ") + n + u')'; }

// The prefix 29 keeps set codes apart from product codes of the same number: set 2 is
// 2900000000002, product 2 is 4900000000002.
QString shopSetCode(const QString &n) { return QStringLiteral("printf('29%011d', ") + n + u')'; }

QString shopSizeCode(const QString &n) { return QStringLiteral("printf('%013d', ") + n + u')'; }

// The offset runs from 0 to 364, so the day stays within the fiscal year: slip 1 falls on 2 April,
// slip 364 of 2024 on 31 March 2025, and slip 365 on 1 April 2024 again. `n` stands bare before
// the modulo, so a sum passed here needs its own parentheses.
QString shopSlipDay(int year, const QString &n) {
    return fill(QStringLiteral("date('{year}-04-01', '+' || ({n} % 365) || ' days')"),
                {{QStringLiteral("year"), QString::number(year)}, {QStringLiteral("n"), n}});
}

// The change date is the last day at the old rate: the accounting reference counts slips dated up
// to and including it as before the change. fillShopYear() writes the same date and rates into the
// database, so a change here must be made there too.
void useShopFiscalYear(Session &s, int year) {
    s.gNendo = s.gLatestNendo = year;
    s.gFiscalStartMonth = 4;
    s.gFiscalEndMonth = 3;
    s.gFiscalStartDate = QStringLiteral("%1/04/01").arg(year);
    s.gFiscalEndDate = QStringLiteral("%1/03/31").arg(year + 1);
    s.gTaxRateBefore = Currency(8);
    s.gTaxRateAfter = Currency(10);
    s.gTaxChangeDate = QDate(year, 9, 30);
    s.gEigCode = 1;
}

QString shopLineItem(const ShopShape &shape) {
    return QStringLiteral("%1 AS p, %2 AS s")
        .arg(shopProductCode(QStringLiteral("(d.n * 13 + e.n * 101) % %1 + 1").arg(shape.products)),
             shopSizeCode(QStringLiteral("(d.n + e.n) % 2 + 1")));
}

// Needs the Hin and Siz rows in place, as the lines copy their names from there, and opens no
// transaction of its own: fillShopYear() calls it inside its own.
void fillShopPurchases(db::Database &db, int year, const ShopShape &shape) {
    // The counter's first row comes before its limit is tested, so a count of 0 would still yield
    // slip 1; the caller leaves the function out instead.
    const QString seq = QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1), "
                                       "eda(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM eda WHERE n < 10) ")
                            .arg(shape.purchaseSlips);
    // Heads go in before lines, which take date and supplier from them. With 200 suppliers slip 1
    // gets 211 % 200 + 1 = supplier 12.
    db.execute(seq + QStringLiteral("INSERT INTO Dsr (Dno, EigCode, Hizuke, TanCode, SbnCode, SirCode, Tekiyo, SNo, Kubun) "
                                    "SELECT n, 1, %1, 1, 1, (n * 211) % %2 + 1, ' ', 0, 0 FROM seq")
                         .arg(shopSlipDay(year, QStringLiteral("n")), QString::number(shape.suppliers)));
    // The inner select works out quantity q and price u once, so that amount and tax can both use
    // them. The tenth line of slips 4, 9, 14 and so on is a return: on slip 4, u = 80 + 38 = 118
    // and q = -1, giving an amount of -118 and a tax of -11, as integer division cuts toward zero.
    // The left joins would keep a line whose product or size had no master, with an empty name.
    db.execute(seq + QStringLiteral("INSERT INTO Dsd (Dno, Eda, EigCode, Kubun, Hizuke, HinCode, HinNamae, SizCode, "
                                    "SizNamae, TniCode, Suu, UTanka, UGaku, SirCode, ZeiGaku, ZeiFlag, Getudo, ThiFlag) "
                                    "SELECT x.Dno, x.Eda, 1, x.Kubun, x.Hizuke, x.p, h.Namae, x.s, z.Namae, 1, x.q, x.u, "
                                    "x.q * x.u, x.SirCode, x.q * x.u / 10, 1, CAST(substr(x.Hizuke, 6, 2) AS INTEGER), -1 "
                                    "FROM (SELECT r.Dno, e.n AS Eda, r.Hizuke, r.SirCode, %1, "
                                    "CASE WHEN (d.n * 10 + e.n) % 50 = 0 THEN 1 ELSE 0 END AS Kubun, "
                                    "CASE WHEN (d.n * 10 + e.n) % 50 = 0 THEN -1 ELSE 1 + (d.n + e.n) % 12 END AS q, "
                                    "80 + (d.n * 7 + e.n) % 1000 AS u FROM seq d JOIN Dsr r ON r.Dno = d.n AND r.EigCode = 1, "
                                    "eda e) x LEFT JOIN Hin h ON h.Code = x.p "
                                    "LEFT JOIN Siz z ON z.HinCode = x.p AND z.Code = x.s")
                         .arg(shopLineItem(shape)));
}

// Has the same needs as fillShopPurchases(): masters filled, a count above 0 and the caller's
// transaction.
void fillShopOrders(db::Database &db, int year, const ShopShape &shape) {
    const QString seq = QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1), "
                                       "eda(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM eda WHERE n < 10) ")
                            .arg(shape.orderSlips);
    // The customer number t is worked out in the sub-select because the group needs it too: 1 + t
    // % 5 is the group the customer's own master row holds.
    db.execute(seq + QStringLiteral("INSERT INTO Dcr (Dno, EigCode, Hizuke, TanCode, TbnCode, TorCode, Tekiyo, SNo, Kubun, "
                                    "NouCode, TakCode, Koguchi) SELECT n, 1, %1, 1, 1 + t % 5, t, ' ', 0, 0, 0, 0, 0 "
                                    "FROM (SELECT n, (n * 7919) % %2 + 1 AS t FROM seq)")
                         .arg(shopSlipDay(year, QStringLiteral("n")), QString::number(shape.customers)));
    // ThiFlag holds the pieces delivered here, where sales and purchase lines hold -1. It follows
    // the slip number, so a slip's ten lines agree: slip 10 is delivered in full, slip 11 not at
    // all, slip 12 one piece a line.
    db.execute(seq + QStringLiteral("INSERT INTO Dcd (Dno, Eda, EigCode, Kubun, Hizuke, HinCode, HinNamae, SizCode, "
                                    "SizNamae, TniCode, Suu, UTanka, UGaku, TorCode, ZeiFlag, Getudo, ThiFlag) "
                                    "SELECT x.Dno, x.Eda, 1, 0, x.Hizuke, x.p, h.Namae, x.s, z.Namae, 1, 10, 100, 1000, "
                                    "x.TorCode, 1, CAST(substr(x.Hizuke, 6, 2) AS INTEGER), x.Dno % 11 "
                                    "FROM (SELECT r.Dno, e.n AS Eda, r.Hizuke, r.TorCode, %1 FROM seq d "
                                    "JOIN Dcr r ON r.Dno = d.n AND r.EigCode = 1, eda e) x LEFT JOIN Hin h ON h.Code = x.p "
                                    "LEFT JOIN Siz z ON z.HinCode = x.p AND z.Code = x.s")
                         .arg(shopLineItem(shape)));
}

// Expects a year without these masters and slips, since most of the inserts are plain ones. The
// ranges of the masters and the modulo expressions of the slips belong together: a smaller master
// table needs a smaller modulus wherever its codes are used.
void fillShopYear(db::Database &db, int year, const ShopShape &shape) {
    // Counts 1 to n, but yields 1 even when n is 0 or less, because the limit only stops the
    // recursion. Hence the tests before the optional parts below.
    const auto seq = [](int n) {
        return QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) ").arg(n);
    };
    const auto run = [&](int count, const QString &sql) { db.execute(seq(count) + sql); };
    const QString product = shopProductCode(QStringLiteral("n"));
    db::Transaction tx(db);
    // The company's tax rates as useShopFiscalYear() gives them, so that
    // the program started on the year reads the rates a benchmark's
    // session holds.
    db.execute(QStringLiteral("UPDATE Com SET Zeiritu = 8"));
    db.execute(QStringLiteral("INSERT OR REPLACE INTO UserOP (Code, contents) VALUES (725, '%1'), (726, '10')")
                   .arg(QString::number(year) + QStringLiteral("0930")));
    // Both counters stand one past the last number written below, 100,001 and 120,001 in the full
    // shape. An office 1 already there would keep its own row and counters.
    db.execute(QStringLiteral("INSERT OR IGNORE INTO Eig (Code, Namae, DurNo, DnyNo) VALUES (1, '本店', %1, %2)")
                   .arg(shape.slips + 1)
                   .arg(shape.receipts + 1));
    // Counter 1 becomes office 2, the branch, and counter 2 office 3. Without the test a
    // single-office shop would still get office 2.
    if (shape.offices > 1)
        run(shape.offices - 1, QStringLiteral("INSERT OR IGNORE INTO Eig (Code, Namae) SELECT n + 1, "
                                              "CASE n WHEN 1 THEN '支店' ELSE '営業所' || (n - 1) END FROM seq"));
    db.execute(QStringLiteral("INSERT OR IGNORE INTO Tni (Code, Namae) VALUES (1, '本')"));
    // Five groups, because customers and slips choose theirs as 1 + number % 5.
    run(5, QStringLiteral("INSERT INTO Tbn (Code, Kana, Namae) SELECT n, 'ﾄｸｲｻｷﾌﾞﾝﾙｲ' || n, "
                          "CASE n WHEN 1 THEN '小売' WHEN 2 THEN '卸' WHEN 3 THEN '飲食店' WHEN 4 THEN '官公庁' "
                          "ELSE '個人' END FROM seq"));
    // Closing days go by n % 3. Customers divisible by 3 close on the 20th and are the ones the
    // June journal in accounting_bench.cpp picks; those divisible by 10 have Zeituuchi 1, whose
    // tax is worked out per invoice.
    run(shape.customers,
        QStringLiteral("INSERT INTO Tor (Code, TbnCode, Kana, Namae, Ryaku, Tel, Yubin, Addr1, Addr2, Zeituuchi, HsuType, "
                       "Hsu, Sime, KeishoCode) SELECT n, 1 + n % 5, 'ｶﾌﾞｼｷｶﾞｲｼｬ ﾄｸｲｻｷ' || n, '株式会社 得意先' || n, "
                       "'得意先' || n, printf('03-%04d-%04d', n % 10000, n * 7 % 10000), printf('%03d-%04d', 100 + n % 900, "
                       "n % 10000), '東京都千代田区丸の内' || (1 + n % 3) || '丁目' || (1 + n % 20) || '番', "
                       "'得意先ビル' || (1 + n % 9) || '階', CASE WHEN n % 10 = 0 THEN 1 ELSE 3 END, 1, 1, "
                       "CASE n % 3 WHEN 0 THEN 20 WHEN 1 THEN 25 ELSE 99 END, 2 FROM seq"));
    // Every fifth customer gets places 1 and 2, the codes the sales slips use for those same
    // customers, so both modulus tests must change together. SeiFlag equals the place code: the
    // accounting reference adds place 1 into its customer's total and leaves place 2 out of it.
    run(shape.customers,
        QStringLiteral("INSERT INTO Nou (TorCode, Code, Kana, Namae, Yubin, Addr1, Tel, SeiFlag) SELECT n, c, "
                       "'ﾃﾝﾎﾟ' || c, '得意先' || n || ' ' || CASE c WHEN 1 THEN '駅前店' ELSE '郊外店' END, "
                       "printf('%03d-%04d', 200 + n % 700, c), '神奈川県横浜市中区' || c || '丁目' || (n % 30 + 1) || '番', "
                       "printf('045-%03d-%04d', c, n % 10000), c FROM seq, (SELECT 1 AS c UNION ALL SELECT 2) "
                       "WHERE n % 5 = 0"));
    run(shape.makers, QStringLiteral("INSERT INTO Mak (Code, Kana, Namae, Ryaku) SELECT n, 'ﾒｰｶｰ' || n, "
                                     "'メーカー' || n || '株式会社', 'メーカー' || n FROM seq"));
    run(20, QStringLiteral("INSERT INTO Bgr (Code, Kana, Namae) SELECT n - 1, 'ﾌﾞﾝﾙｲ' || n, '部門グループ' || n FROM seq"));
    // Department n belongs to group (n - 1) / 5 with code 0 to 4 inside it, so department 7 is
    // group 1, code 1. Products use n % 20 and n % 5, pairs that all exist here.
    run(100, QStringLiteral("INSERT INTO Bum (BgrCode, Code, Kana, Namae) SELECT (n - 1) / 5, (n - 1) % 5, "
                            "'ﾌﾞﾓﾝ' || n, '部門' || n FROM seq"));
    run(shape.products,
        QStringLiteral("INSERT INTO Hin (Code, Namae, Kana, PNamae, Ryaku, BgrCode, BumCode, MakCode, Flag, Kata, ZeiFlag, "
                       "PFlag, Point, ZaiFlag) SELECT %1, '商品' || n || ' ' || CASE n % 4 WHEN 0 THEN '徳用' "
                       "WHEN 1 THEN '業務用' WHEN 2 THEN '詰替' ELSE '標準' END, 'ｼｮｳﾋﾝ' || n, '商品' || n, "
                       "'商' || n, n % 20, n % 5, 1 + n % %2, 1, 'K-' || (n % 997), 1, "
                       "CASE WHEN n % 25 = 0 THEN 2 ELSE 0 END, CASE WHEN n % 25 = 0 THEN 1 ELSE 0 END, 0 FROM seq")
            .arg(product, QString::number(shape.makers)));
    // The inner select gives Uri1 a name so that the rank prices can be taken from it, rounded
    // down. Product 7 sells at 107 a piece, 107 * 95 / 100 = 101 at the second rank, and 642 a
    // case of six.
    run(shape.products,
        QStringLiteral("INSERT INTO Siz (HinCode, Code, Kana, Namae, Teika, Irikata, Irisu, Uri1, Uri2, Uri3, Uri4, Uri5, "
                       "STanka, Youryo, TniCode) SELECT %1, %2, Kana, Namae, Teika, s, Irisu, Uri1, Uri1 * 95 / 100, "
                       "Uri1 * 90 / 100, Uri1 * 85 / 100, Uri1 * 80 / 100, STanka, Youryo, 1 FROM (SELECT n, s, "
                       "CASE s WHEN 1 THEN 'ｺ' ELSE 'ｹｰｽ' END AS Kana, CASE s WHEN 1 THEN '個' ELSE 'ケース' END AS Namae, "
                       "(200 + n % 50) * (CASE s WHEN 1 THEN 1 ELSE 6 END) AS Teika, CASE s WHEN 1 THEN 1 ELSE 6 END AS Irisu, "
                       "(100 + n % 50) * (CASE s WHEN 1 THEN 1 ELSE 6 END) AS Uri1, "
                       "(70 + n % 30) * (CASE s WHEN 1 THEN 1 ELSE 6 END) AS STanka, "
                       "CASE n % 4 WHEN 0 THEN 720 WHEN 1 THEN 1800 WHEN 2 THEN 350 ELSE 500 END AS Youryo "
                       "FROM seq, (SELECT 1 AS s UNION ALL SELECT 2))")
            .arg(product, shopSizeCode(QStringLiteral("s"))));
    const QString set = shopSetCode(QStringLiteral("n"));
    run(shape.sets, QStringLiteral("INSERT INTO Hin (Code, Namae, Kana, PNamae, BgrCode, BumCode, MakCode, Flag, ZeiFlag, "
                                   "PFlag, Point) SELECT %1, 'セット商品' || n, 'ｾｯﾄ' || n, 'セット' || n, 0, 0, 1, 1, 1, 0, 0 "
                                   "FROM seq")
                        .arg(set));
    run(shape.sets, QStringLiteral("INSERT INTO Siz (HinCode, Code, Namae, Teika, Uri1) SELECT %1, %2, 'セット', 0, 0 "
                                   "FROM seq")
                        .arg(set, shopSizeCode(QStringLiteral("1"))));
    // Set n takes k pieces of product 3n + k for k = 1 to 3: set 1 holds products 4, 5 and 6, and
    // no product is in two sets. The shape therefore needs at least 3 * sets + 3 products.
    run(shape.sets, QStringLiteral("INSERT INTO Mas (HinCode, SizCode, SetHinCode, SetSizCode, Irisu, Gyo) "
                                   "SELECT %1, %2, %3, %2, k, k FROM seq, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3)")
                        .arg(set, shopSizeCode(QStringLiteral("1")), shopProductCode(QStringLiteral("n * 3 + k"))));
    run(shape.suppliers, QStringLiteral("INSERT INTO Sir (Code, SbnCode, Kana, Namae, Zeituuchi, HsuType, Hsu, Sime) "
                                        "SELECT n, 1, 'ｼｲﾚｻｷ' || n, '仕入先' || n || '商事', 3, 1, 1, 99 FROM seq"));
    // Reads the sizes just written, those of the sets included. It selects by rowid, so reordering
    // the size inserts changes which sizes get a rebate and from whom.
    db.execute(QStringLiteral("INSERT INTO Ska (SirCode, HinCode, SizCode, Rivate) SELECT 1 + rowid % %1, HinCode, Code, 5 "
                              "FROM Siz WHERE rowid % 3 = 0")
                   .arg(shape.suppliers));

    // Slip n: customer (7919 n mod customers) + 1; a customer with places
    // delivers to none, the first or the second by turns; every tenth
    // slip cash.
    run(shape.slips,
        QStringLiteral("INSERT INTO Dur (Dno, EigCode, TanCode, TbnCode, TorCode, NouCode, Kubun, Hizuke, Tekiyo, SNo, "
                       "TakCode, Koguchi, Point) SELECT n, 1, 1 + n % 8, 1 + t % 5, t, "
                       "CASE WHEN t % 5 = 0 THEN n % 3 ELSE 0 END, CASE WHEN n % 10 = 0 THEN 1 ELSE 0 END, %2, "
                       "' ', 0, 0, 0, 0 FROM (SELECT n, (n * 7919) % %1 + 1 AS t FROM seq)")
            .arg(QString::number(shape.customers), shopSlipDay(year, QStringLiteral("n"))));
    // Line e of a slip: its product from the customer and the line, 1 to
    // 5 pieces (one back in a return, every fiftieth line); every
    // hundredth line a set.
    const QString lineProduct =
        QStringLiteral("CASE WHEN x % 100 = 3 THEN %1 ELSE %2 END")
            .arg(shopSetCode(QStringLiteral("x / 100 % %1 + 1").arg(shape.sets)),
                 shopProductCode(QStringLiteral("(TorCode * 31 + Eda * 977 + Dno / 1000) % %1 + 1").arg(shape.products)));
    db.execute(
        seq(shape.linesPerSlip) +
        QStringLiteral("INSERT INTO Dud (Dno, EigCode, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, TniCode, "
                       "Suu, STanka, SGaku, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, Getudo, ThiFlag) "
                       "SELECT Dno, 1, Eda, CASE WHEN x % 50 = 0 THEN 1 ELSE 0 END, Hizuke, p, h.Namae, "
                       "CASE WHEN x % 100 = 3 THEN %1 ELSE %2 END, NULL, 1, q, c, q * c, u, q * u, TorCode, "
                       "q * u / 10, 1, CAST(substr(Hizuke, 6, 2) AS INTEGER), -1 "
                       "FROM (SELECT *, %3 AS p FROM (SELECT d.Dno, d.Hizuke, d.TorCode, e.n AS Eda, "
                       "d.Dno * 10 + e.n AS x, CASE WHEN (d.Dno * 10 + e.n) % 50 = 0 THEN -1 ELSE 1 + (d.Dno + e.n) % 5 "
                       "END AS q, 100 + (d.Dno * 13 + e.n * 7) % 900 AS u, 60 + (d.Dno * 13 + e.n * 7) % 500 AS c "
                       "FROM Dur d, seq e)) LEFT JOIN Hin h ON h.Code = p")
            .arg(shopSizeCode(QStringLiteral("1")), shopSizeCode(QStringLiteral("x / 7 % 2 + 1")))
            .replace(QStringLiteral("%3"), lineProduct));
    // The insert left the size name empty because its size code was only being worked out there;
    // now the stored code finds it.
    db.execute(QStringLiteral("UPDATE Dud SET SizNamae = (SELECT s.Namae FROM Siz s WHERE s.HinCode = Dud.HinCode "
                              "AND s.Code = Dud.SizCode)"));
    // The year's last slips, sold after the last closing day, wait for
    // the next year in the carry-over month.
    if (shape.carrySlips > 0) {
        // Both updates share these values, the date and the last slip number that stays as it is:
        // with 500 of 100,000 carried, slips from 99,501 move.
        const QVariantList carried{QStringLiteral("%1-03-25").arg(year + 1), shape.slips - shape.carrySlips};
        db.execute(QStringLiteral("UPDATE Dur SET Hizuke = ? WHERE EigCode = 1 AND Dno > ?"), carried);
        // The lines hold their own copy of the date, and their month was taken from the old one,
        // so both are set again; the new date alone would mean month 3, not 13.
        db.execute(QStringLiteral("UPDATE Dud SET Hizuke = ?, Getudo = 13 WHERE EigCode = 1 AND Dno > ?"), carried);
    }
    // Receipts: customer (104729 n mod customers) + 1 (the busy
    // customer's first), kinds 1 to 6 by turns, mostly transfers.
    run(shape.receipts,
        QStringLiteral("INSERT INTO Dny (Dno, Eda, EigCode, Hizuke, TanCode, TbnCode, TorCode, NouCode, Kubun, Nnaiyo, "
                       "NGaku, Getudo) SELECT n, 1, 1, d, 1, 1 + t % 5, t, 0, CASE WHEN n % 4 = 0 THEN 1 + n % 6 ELSE 3 END, "
                       "'入金', 1000 + n * 37 % 50000, CAST(substr(d, 6, 2) AS INTEGER) FROM (SELECT n, "
                       "CASE WHEN n <= %3 THEN 1 ELSE (n * 104729) % %1 + 1 END AS t, %2 AS d FROM seq)")
            .arg(QString::number(shape.customers), shopSlipDay(year, QStringLiteral("n")),
                 QString::number(shape.busyReceipts)));
    // Still inside the transaction, so purchases and orders are committed together with the rest.
    if (shape.purchaseSlips > 0) fillShopPurchases(db, year, shape);
    if (shape.orderSlips > 0) fillShopOrders(db, year, shape);
    tx.commit();
}

// Separate from the fill, so a benchmark can also start from a year whose lines still wait.
void postShopYear(const Session &s) { ledgers::RunLedger(ledgers::PostingContext::of(s, {}), -1, true); }

}  // namespace zv::bench

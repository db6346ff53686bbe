#pragma once
// A year shaped like a shop's, the one year the benchmarks generate:
// named masters (customer groups, customers with their addresses, a fifth
// with two delivery places, one billed through its customer and one
// billed on its own, a tenth taxed per invoice; makers, product groups and
// departments, suppliers with rebates on every third size), products with
// 13-digit codes of two sizes each (a volume, rank prices) and set
// products of three components, sales slips of ten lines spread over the
// fiscal year from April (a tenth paid in cash, a line in fifty a return,
// a line in a hundred a set) and the customers' receipts; where the shape
// asks for them, purchase slips of ten lines from the suppliers, the
// customers' orders, branch offices, a busy customer's run of receipts and
// the year's last slips in the carry-over month 13. Every sales
// and purchase line waits for the ledger run; postShopYear() runs it,
// leaving the posted year.

#include "BenchCheck.h"
#include "GeneratedYear.h"
#include "foundation/Session.h"
#include "ledgers/engine/LedgerRunner.h"
#include "ledgers/engine/PostingContext.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

namespace zv::bench {

// A shop's year as measured; in a check (BenchCheck.h) far smaller.
struct ShopShape {
    int customers = sized(10000, 50);
    int makers = sized(500, 5);
    int products = sized(50000, 100);  // two sizes each
    int sets = sized(100, 3);          // set products, three components each
    int slips = sized(100000, 200);
    int linesPerSlip = 10;
    int receipts = sized(120000, 200);
    int suppliers = sized(200, 5);
    int purchaseSlips = 0;  // of ten lines each, waiting for the ledger run
    int orderSlips = 0;     // customers' orders of ten lines each, partly delivered
    int busyReceipts = 0;   // the first receipts, all of customer 1 (a customer paying slip by slip)
    int offices = 1;        // the head office 1 and its branches 2, 3, ... (no slips of their own)
    int carrySlips = 0;     // the year's last sales slips, dated 25 March, in the carry-over month 13
};

// A product's 13-digit code (as a shop's scanner reads it), a set's and a
// size's, as SQL on the number `n`.
QString shopProductCode(const QString &n);
QString shopSetCode(const QString &n);
QString shopSizeCode(const QString &n);

// The day of slip n: the fiscal year's day n mod 365.
QString shopSlipDay(int year, const QString &n);

// The shop's fiscal year from April, office 1, in `s`; the tax rate
// changes from 8 to 10 % at the end of September, so the year has both.
void useShopFiscalYear(Session &s, int year = 2024);

// A product-size pair of line e of slip n, as the columns "p" (product
// code) and "s" (size code) of a sub-select over slips d and lines e.
QString shopLineItem(const ShopShape &shape);

// Purchase slip n: supplier (211 n mod suppliers) + 1 on the day of slip
// n; line e 1 to 12 pieces at 80 to 1,079 yen, every fiftieth line a
// return of one piece.
void fillShopPurchases(db::Database &db, int year, const ShopShape &shape);

// Order n: customer (7919 n mod customers) + 1 on the day of slip n;
// line e 10 pieces at 100 yen, n mod 11 of them delivered.
void fillShopOrders(db::Database &db, int year, const ShopShape &shape);

// Fills the empty year's MASTER (main) and SLIP (attached) with the shop's
// rows, office 1, in one transaction.
void fillShopYear(db::Database &db, int year = 2024, const ShopShape &shape = {});

// The shop's year as the ledger run leaves it: every waiting line posted
// into the product and customer ledgers, the customers' prices learned.
// A shop's year in generated files with a session open on it in the
// shop's fiscal year; a benchmark derives its year from it, fills it, and
// makes it once for its whole run.
class OpenShopYear {
public:
    OpenShopYear() : session(files_.open()) { useShopFiscalYear(session); }
    db::Database &db() { return *session.MasterDB; }

private:
    GeneratedYear files_;  // made before the session that opens it

public:
    Session session;
};

// `s` holds the shop's fiscal year (useShopFiscalYear).
void postShopYear(const Session &s);

}  // namespace zv::bench

#pragma once
// The invoice run's year: `customers` customers of closing day 20 (the
// first fifth with places 1 and 2), 20 slips of five lines each over the
// year (2 in month 6), one receipt each in month 6 and month rows for
// every account; made once per size in a temporary folder, with a session
// open on it.

#include "GeneratedYear.h"
#include "foundation/Session.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"

#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace zv::bench {

constexpr int Month = 6;

// A year of `customers` customers, made once per size.
class Year {
public:
    static Year &get(int customers) {
        static std::map<int, std::unique_ptr<Year>> years;
        auto &year = years[customers];
        if (!year) year.reset(new Year(customers));
        return *year;
    }
    db::Database &db() { return *session.MasterDB; }
    Session session;

private:
    explicit Year(int customers) {
        session.MasterDB = bench::openEmptyYear(dir_.path());
        session.gNendo = 2024;
        session.gFiscalStartMonth = 4;
        session.gEigCode = 1;
        generate(db(), customers);
    }

    // Customers 1..n of closing day 20; the first fifth with places 1 and
    // 2. 20 slips of five lines per customer over the year (2 in the
    // month), each slip on place (slip % 3) of a customer with places;
    // one receipt per customer in the month; month rows for every account.
    static void generate(db::Database &db, int n) {
        db::Transaction tx(db);
        const QString seq = QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq "
                                           "WHERE n < %1) ");
        const int withPlaces = n / 5;
        const int slips = n * 20;
        db.execute(QStringLiteral("INSERT INTO Eig (Code, Namae, SeikyuNo) VALUES (1, '本店', 1)"));
        db.execute(QStringLiteral("INSERT INTO Tni (Code, Namae) VALUES (1, '本')"));
        db.execute(seq.arg(n) + QStringLiteral("INSERT INTO Tor (Code, Namae, Tenmei, KeishoCode, Yubin, Addr1, Addr2, "
                                               "Sime, Zeituuchi) SELECT n, '得意先' || n, '', 1, '5300001', "
                                               "'大阪市北区', '梅田', 20, 1 FROM seq"));
        db.execute(seq.arg(withPlaces) + QStringLiteral("INSERT INTO Nou (TorCode, Code, Namae, SeiFlag) "
                                                        "SELECT n, p, '納品先' || p, 1 FROM seq, "
                                                        "(SELECT 1 AS p UNION ALL SELECT 2)"));
        db.execute(seq.arg(slips) + QStringLiteral(
                                        "INSERT INTO Dur (Dno, Hizuke, TorCode, NouCode, Tekiyo, EigCode) "
                                        "SELECT n, '2024-' || substr('0' || (((n - 1) / %1) % 12 + 1), -2) || '-10', "
                                        "(n - 1) % %1 + 1, CASE WHEN (n - 1) % %1 + 1 <= %2 THEN n % 3 ELSE 0 END, ' ', 1 "
                                        "FROM seq")
                                        .arg(n)
                                        .arg(withPlaces));
        db.execute(QStringLiteral("INSERT INTO Dud (Dno, Eda, Kubun, Hizuke, HinCode, HinNamae, SizCode, SizNamae, "
                                  "TniCode, Suu, UTanka, UGaku, TorCode, ZeiGaku, ZeiFlag, EigCode, Getudo, ThiFlag) "
                                  "SELECT Dno, e, 0, Hizuke, '0000000001001', '商品', '0000000000001', '720ml', 1, 1, "
                                  "1000, 1000, TorCode, 100, 1, 1, CAST(substr(Hizuke, 6, 2) AS INTEGER), 0 "
                                  "FROM Dur, (SELECT 1 AS e UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
                                  "UNION ALL SELECT 5)"));
        db.execute(seq.arg(n) + QStringLiteral("INSERT INTO Dny (Dno, Eda, Hizuke, TorCode, NouCode, Kubun, Nnaiyo, "
                                               "NGaku, Getudo, EigCode) SELECT n, 1, '2024-06-15', n, 0, 3, ' 振込 ', "
                                               "5000, 6, 1 FROM seq"));
        db.execute(QStringLiteral("INSERT INTO Tto (TorCode, NouCode, EigCode, NouNamae, SeiFlag) "
                                  "SELECT Code, 0, 1, ' ', 0 FROM Tor UNION ALL "
                                  "SELECT TorCode, Code, 1, Namae, SeiFlag FROM Nou"));
        db.execute(QStringLiteral("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku, Gaku, KTotal, "
                                  "Zeigaku, Furikomi, NTotal) SELECT TorCode, NouCode, 1, 6, 5000, 90000, 90000, "
                                  "9000, 5000, 5000 FROM Tto"));
        tx.commit();
    }

    QTemporaryDir dir_;
};


}  // namespace zv::bench

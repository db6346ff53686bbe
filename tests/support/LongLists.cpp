/*
 * Puts long runs of rows into an open year's database so that lists have more to show than fits at
 * once. Partners and their balances go in first. The last loop then builds each sale whole, from
 * product and stock to slip and slip line, and reuses the codes of the first loop's partners.
 * Codes are computed from the loop counter, so a second call on the same database would offer the
 * same codes again.
 */
#include "support/LongLists.h"

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace zv::test {

void fillLongLists(db::Database &db, const QDate &day, int month) {
    // The statements hold Japanese names, so the literal is read as UTF-8; the values fill the
    // question marks in order.
    const auto exec = [&db](const char *sql, const QVariantList &values) { db.execute(QString::fromUtf8(sql), values); };
    for (int i = 1; i <= 500; ++i) {
        exec("INSERT INTO Tto (TorCode, NouCode, EigCode, TorNamae, SeiFlag, Sime, TbnCode) VALUES (?, 0, 1, '得意先', 0, 31, 1)",
             {1000 + i});
        // Balances differ from row to row: 100 for code 1001, 50000 for 1500.
        exec("INSERT INTO TtoD (TorCode, NouCode, EigCode, Getudo, Zenkaigaku) VALUES (?, 0, 1, ?, ?)", {1000 + i, month, i * 100});
    }
    for (int i = 1; i <= 60; ++i) {
        exec("INSERT INTO Tsi (SirCode, EigCode, SirNamae, Sime) VALUES (?, 1, '仕入先', 31)", {2000 + i});
        exec("INSERT INTO TsiD (SirCode, EigCode, Getudo, Zenkaigaku) VALUES (?, 1, ?, ?)", {2000 + i, month, i * 100});
    }
    const QString sold = day.toString(Qt::ISODate);
    for (int i = 1; i <= 40; ++i) {
        // Pads to 13 digits: i = 1 gives 0000000005001.
        const QString hin = QStringLiteral("%1").arg(5000 + i, 13, 10, QLatin1Char('0'));
        exec("INSERT INTO Hin (Code, Namae, ZaiFlag) VALUES (?, '商品', 1)", {hin});
        exec("INSERT INTO Siz (HinCode, Code, Namae) VALUES (?, '0000000000001', '標準')", {hin});
        exec("INSERT INTO Thi (HinCode, SizCode, EigCode, HinNamae, SizNamae, Zan) VALUES (?, '0000000000001', 1, '商品', '標準', 1)",
             {hin});
        // The stock row above holds 1, under the minimum of 5.
        exec("INSERT INTO SizX (HinCode, Code, EigCode, ZaikoMin, ZaikoMax) VALUES (?, '0000000000001', 1, 5, 10)", {hin});
        exec("INSERT INTO Tor (Code, TbnCode, Namae, Ryaku, Sime) VALUES (?, 1, '得意先', '得意先', 31)", {1000 + i});
        exec("INSERT INTO Tan (Code, Namae) VALUES (?, '担当')", {10 + i});
        exec("INSERT INTO Dur (Dno, EigCode, Hizuke, TanCode, TorCode) VALUES (?, 1, ?, ?, ?)", {100 + i, sold, 10 + i, 1000 + i});
        exec("INSERT INTO Dud (Dno, Eda, EigCode, Hizuke, Kubun, HinCode, SizCode, Suu, UGaku, SGaku, ZeiFlag, TorCode) "
             "VALUES (?, 1, 1, ?, 0, ?, '0000000000001', 1, 1000, 600, 1, ?)",
             {100 + i, sold, hin, 1000 + i});
    }
}

}  // namespace zv::test

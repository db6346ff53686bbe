#include "slips/print/MeiTable.h"

#include "platform/db/Database.h"

namespace zv::MeiTable {

void Prepare(db::Database &db) {
    // Money as NUMERIC(19,4): the server's type of the year's money
    // columns, and on files of the same affinity as theirs.
    db.execute(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS Mei ("
        "TorCode INTEGER, Dno INTEGER, Eda INTEGER, Kubun INTEGER, Hizuke TEXT, HinCode TEXT, HinNamae TEXT, "
        "SizCode TEXT, SizNamae TEXT, IriSuu NUMERIC(19,4), TniCode INTEGER, Suu NUMERIC(19,4), "
        "STanka NUMERIC(19,4), SGaku NUMERIC(19,4), UTanka NUMERIC(19,4), UGaku NUMERIC(19,4), ZeiFlag INTEGER, "
        "ZeiGaku NUMERIC(19,4), EigCode INTEGER, ThiFlag INTEGER, Getudo INTEGER, Ngaku NUMERIC(19,4), Nnaiyo TEXT, "
        "UriFlag TEXT)"));
    db.execute(QStringLiteral("DELETE FROM Mei"));
}

}  // namespace zv::MeiTable

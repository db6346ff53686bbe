#include "slips/print/MeiTable.h"

#include "foundation/Global.h"

namespace zv::MeiTable {

void Prepare() {
    MasterDB->execute(QStringLiteral(
        "CREATE TEMP TABLE IF NOT EXISTS Mei ("
        "TorCode INTEGER, Dno INTEGER, Eda INTEGER, Kubun INTEGER, Hizuke TEXT, HinCode TEXT, HinNamae TEXT, "
        "SizCode TEXT, SizNamae TEXT, IriSuu CURRENCY, TniCode INTEGER, Suu CURRENCY, STanka CURRENCY, "
        "SGaku CURRENCY, UTanka CURRENCY, UGaku CURRENCY, ZeiFlag INTEGER, ZeiGaku CURRENCY, EigCode INTEGER, "
        "ThiFlag INTEGER, Getudo INTEGER, Ngaku CURRENCY, Nnaiyo TEXT, UriFlag TEXT)"));
    MasterDB->execute(QStringLiteral("DELETE FROM temp.Mei"));
}

}  // namespace zv::MeiTable

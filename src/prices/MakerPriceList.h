#pragma once
// The maker price list: one maker's product sizes with the prices of the
// five ranks, printed as "メーカー別商品価格表" with the rank columns the
// user switched on and, for the list handed to customers, the company's
// own name and address.

#include "foundation/ListModel.h"
#include "platform/Currency.h"
#include "print/PrintJob.h"

#include <QString>
#include <QVector>
#include <array>

namespace zv::db {
class Database;
}

namespace zv::prices {

struct MakerPriceRow {
    QString hinNamae, sizNamae;
    std::array<Currency, 5> uri;
};
QVector<MakerPriceRow> makerPriceRows(db::Database &db, long makCode);
// The screen's seven columns: product name, size name, the five prices.
QVector<ListColumn<MakerPriceRow>> makerPriceColumns();

struct MakerPrintChoice {
    long makCode = 0;
    QString makerName;                 // as the screen shows it
    std::array<bool, 5> ranks{true, true, true, true, true};
    bool companyBlock = true;
};
// The paper the list is drawn for: B4 turned.
LayoutPaper makerListPaper();
// Sets `job` up for the list (rows, columns, layout): 45 rows a page on
// B4 paper, 50 on any other; false when the maker has no sizes.
bool prepareMakerPriceList(PrintJobState &job, db::Database &db, const MakerPrintChoice &choice);

}  // namespace zv::prices

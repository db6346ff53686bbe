#pragma once
// The customer price table ("単価表", "得意先別単価表"): every price one
// customer has remembered, with list price and rate; copy and select-all
// in the edit menu, and the export.

#include "foundation/ListModel.h"
#include "prices/CustomerTable.h"
#include "prices/PriceTables.h"

namespace zv {

struct ScreenOpening;

class Tanka_frm : public prices::CustomerTable {
    Q_OBJECT
public:
    explicit Tanka_frm(const ScreenOpening &opening);
    void build() override;

private:
    Tanka_frm(const ScreenOpening &opening, RowListModel<prices::CustomerPriceRow> *prices);
    RowListModel<prices::CustomerPriceRow> *prices_;
};

}  // namespace zv

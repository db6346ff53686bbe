#pragma once
// The rank price table ("ランク別価格表", "ランク別単価表"): every size of
// one maker with one rank's price beside a customer's remembered price,
// in one of nine orders, and the export. The customer's own rank for the
// maker is shown for information.

#include "foundation/ListModel.h"
#include "prices/CustomerTable.h"
#include "prices/PriceTables.h"

#include <QVector>

class QRadioButton;

namespace zv {

struct ScreenOpening;

class hinTanka_frm : public prices::CustomerTable {
    Q_OBJECT
public:
    explicit hinTanka_frm(const ScreenOpening &opening);

    QVector<QRadioButton *> Option1;  // code: 昇順 降順 無し; reading: 昇順 降順 無し
    QLabel *Label1 = nullptr;         // the customer's rank for the maker

    void build() override;

protected:
    void choiceLeft(int box) override;

private:
    hinTanka_frm(const ScreenOpening &opening, RowListModel<prices::RankPriceRow> *prices);
    int chosenOption(int first) const;
    RowListModel<prices::RankPriceRow> *prices_;
};

}  // namespace zv

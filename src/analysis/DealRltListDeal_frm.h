#pragma once
// The partner history: every purchase line from one supplier
// ("仕入別仕入歴", pState 2) or sales line to one customer ("得意先別販売歴",
// any other pState), optionally of one of its delivery places, of the
// office in the working year. Purchases by expected selling price, sales
// dearest first; within one price the newest first. With the extended
// product list one column holds the product's full name.
//
// The chooser "選択" sets pState and calls init; the window exists once.

#include "analysis/HistoryWindow.h"

namespace zv {

namespace analysis {
class PartnerBoxes;
}

class DealRltListDeal_frm : public analysis::HistoryWindow {
    Q_OBJECT
public:
    explicit DealRltListDeal_frm(const ScreenOpening &opening);

    int pState = 3;
    void init();

    analysis::PartnerBoxes *boxes = nullptr;

    void Action_Click() override;

private:
    bool extended_ = false;  // the columns init set
};

}  // namespace zv

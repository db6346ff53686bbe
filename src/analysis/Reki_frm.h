#pragma once
// The history across years: the sales lines of one customer (optionally
// of one delivery place; "売上履歴一覧") or the purchase lines of one
// supplier ("仕入履歴一覧", kind "Sir") of the office, in the working year
// and every earlier year that has slips, newest line first. Earlier years
// are read from their own files, opened read-only, or from their schemas
// on the server; a year that cannot be read is named and the others are
// listed.

#include "analysis/HistoryWindow.h"
#include "analysis/YearHistory.h"

namespace zv {

namespace analysis {
class PartnerBoxes;
}

class Reki_frm : public analysis::HistoryWindow {
    Q_OBJECT
public:
    // Sales ("Tor") or purchases ("Sir") by the opening's kind.
    explicit Reki_frm(const ScreenOpening &opening);

    analysis::PartnerBoxes *boxes = nullptr;
    // The years found when the window opened.
    const analysis::HistoryYears &years() const { return years_; }

    void Action_Click() override;

private:
    analysis::HistoryYears years_;
};

}  // namespace zv

/*
 * Lists the sales or purchase lines of one partner across the years. The opening's kind fixes the
 * side for the life of the window, and the years are looked up once in the constructor. Each
 * search then reads those same years for the partner chosen in the boxes.
 */
#include "analysis/Reki_frm.h"

#include "analysis/PartnerBoxes.h"
#include "foundation/Dialogs.h"
#include "foundation/SysFunc.h"
#include "foundation/dbAccess.h"
#include "shell/DispatchRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace zv {

using namespace analysis;

namespace {

// The initializer of this constant does the registering at program start, so the screen can be
// opened by name without other code calling its constructor.
const bool rekiRegistered =
    ScreenRegistry::add(QStringLiteral("Reki_frm"), [](const ScreenOpening &o) { return new Reki_frm(o); });

}  // namespace

Reki_frm::Reki_frm(const ScreenOpening &opening) : HistoryWindow(QStringLiteral("Reki_frm"), opening) {
    // Any kind other than "Sir" opens the sales side.
    const bool customers = opening.kind != QLatin1String("Sir");
    setWindowTitle(customers ? QStringLiteral("売上履歴一覧") : QStringLiteral("仕入履歴一覧"));
    Action->setObjectName(QStringLiteral("Kensaku"));
    boxes = addPartnerBoxes();
    boxes->setCustomers(customers);
    setColumns(yearHistoryColumns(session_.gDecimalQuantities != 0));
    years_ = findHistoryYears(session_.db(), dbAccess::ProgramFolder(), session_.gNendo);
}

void Reki_frm::Action_Click() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PartnerQuery query{boxes->customers(), boxes->partner(), boxes->place(), session_.gEigCode};
    YearsHistory found = historyAcrossYears(session_.db(), years_, query);
    showLines(std::move(found.lines));
    // The cursor is set back before the messages, which wait for the user. Moving the lines out
    // leaves the list of unreadable years intact for the last one. The note on missing years comes
    // again after each search, as it was found at opening.
    QApplication::restoreOverrideCursor();
    if (!years_.missing.isEmpty()) Utility::Alert(years_.missing + QStringLiteral("\n今年度の行だけを表示しています。"));
    if (!found.unreadable.isEmpty()) Utility::Alert(unreadableYearsMessage(found.unreadable));
}

}  // namespace zv

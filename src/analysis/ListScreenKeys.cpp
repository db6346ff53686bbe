/*
 * Gives list screens their shared handling of keys and of wrong periods. Both period functions ask
 * DateRangeBoxes first which box is refused, a negative number meaning none. Boxes 3 to 5 are the
 * end date.
 */
#include "analysis/ListScreenKeys.h"

#include "analysis/ItemTotalsView.h"
#include "foundation/DateBox.h"
#include "foundation/Dialogs.h"
#include "foundation/FigureBox.h"
#include "foundation/TextBoxes.h"
#include "foundation/DateRangeBoxes.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QWidget>

namespace zv::analysis {

bool takeListScreenKey(QWidget &screen, const QAbstractItemView &list, const QObject *watched, int key) {
    if (key == Qt::Key_Escape) {
        screen.close();
        return true;
    }
    return watched == &list && (key == Qt::Key_Left || key == Qt::Key_Right);
}

QLineEdit *periodBoxToCorrect(const DateRangeBoxes &dates) {
    if (const int box = dates.refusedBox(); box >= 0) return dates.ebox[box];
    // endBox counts from the end year: a period whose dates part at the month gives 3 + 1, the end
    // month.
    if (const auto backwards = backwardsRange(dates.from(), dates.to())) return dates.ebox[3 + backwards->endBox];
    return dates.ebox[3];
}

bool refuseUnformedDate(const DateRangeBoxes &dates, bool completing) {
    // Figure boxes come first; if one refuses its text, the dates are not examined.
    if (!FigureBox::takeAll(dates.ebox[0]->window())) return true;
    const int box = dates.refusedBox(completing);
    if (box < 0) return false;
    Utility::Alert(DateRangeBoxes::refusal(box));
    Utility::FocusSelectAll(dates.ebox[box]);
    return true;
}

}  // namespace zv::analysis

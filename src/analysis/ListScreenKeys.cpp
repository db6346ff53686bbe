#include "analysis/ListScreenKeys.h"

#include "analysis/ItemTotalsView.h"
#include "foundation/DateBox.h"
#include "foundation/DateRangeBoxes.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QWidget>

namespace zv::analysis {

bool takeListScreenKey(QWidget &screen, QAbstractItemView &list, QWidget &button, const QObject *watched, int key) {
    if (key == Qt::Key_Escape) {
        screen.close();
        return true;
    }
    if (watched != &list) return false;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: return true;
    case Qt::Key_Up:
        if (list.currentIndex().row() > 0) return false;
        button.setFocus();
        return true;
    default: return false;
    }
}

QLineEdit *periodBoxToCorrect(const DateRangeBoxes &dates, int calendarMode) {
    for (int row = 0; row < 2; ++row)
        if (!Utility::IsDateBoxes(calendarMode, dates.ebox[3 * row], dates.ebox[3 * row + 1], dates.ebox[3 * row + 2]))
            return dates.ebox[3 * row];
    if (const auto backwards = backwardsRange(dates.from(), dates.to())) return dates.ebox[3 + backwards->endBox];
    return dates.ebox[3];
}

}  // namespace zv::analysis

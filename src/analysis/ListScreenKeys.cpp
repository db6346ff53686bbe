#include "analysis/ListScreenKeys.h"

#include <QAbstractItemView>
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

}  // namespace zv::analysis

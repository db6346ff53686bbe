#pragma once
// The keys both slip screens' headers read alike.

#include <Qt>

namespace zv::slips {

// Enter and Down both go on from a box and have its entry checked.
inline bool enterOrDown(int key) { return key == Qt::Key_Return || key == Qt::Key_Down; }

// Keys that would change a header choice (class, partner, settlement,
// delivery place, staff) of a stored slip on show: it keeps them.
inline bool changesLoadedChoice(int key) {
    switch (key) {
    case Qt::Key_Right: case Qt::Key_Left: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Delete: case Qt::Key_Help: case Qt::Key_Home: case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

}  // namespace zv::slips

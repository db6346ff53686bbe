/*
 * Starts on a shared default font and then points into this surface's own cache, filled as new
 * names and sizes are set.
 */
#include "platform/print/PrintSurface.h"

namespace zv::print {

const PrintFont &PrintSurface::defaultFont() {
    static const PrintFont f;
    return f;
}

void PrintSurface::setFontName(const QString &name) { setFont(name, fontSize()); }

void PrintSurface::setFontSize(double points) { setFont(fontName(), points); }

void PrintSurface::setFont(const QString &name, double points) {
    if (name == fontName() && points == fontSize()) return;
    // The separator keeps name and size apart: without it "A1" at 2 and "A" at 12 would share a
    // key.
    const QString key = name + QLatin1Char('\x1f') + QString::number(points, 'g', 10);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) it = fonts_.emplace(key, PrintFont(name, points)).first;
    // Map entries never move, so the pointer survives later insertions.
    font_ = &it->second;
}

void PrintSurface::Box(double x1, double y1, double x2, double y2) {
    drawLine(x1, y1, x2, y1);
    drawLine(x2, y1, x2, y2);
    drawLine(x2, y2, x1, y2);
    drawLine(x1, y2, x1, y1);
}

}  // namespace zv::print

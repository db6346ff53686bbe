#include "shell/Orbits.h"

#include <cmath>

namespace zv {

QPoint Orbits::offset(Circle c) const {
    QPoint at;
    for (int i = Large; i <= c; ++i) {
        const double rad = angle(Circle(i)) * 3.14 / 180;
        at += QPoint(int(std::lround(radius_[i] * std::cos(rad))), int(std::lround(radius_[i] * std::sin(rad))));
    }
    return at;
}

void Orbits::step() {
    // 0.2, 0.5 and -1 degrees a step; a full turn starts again at 0.
    const int turns[3] = {2000, 5000, -10000};
    for (int i = Large; i <= Small; ++i) {
        angle_[i] += turns[i];
        if (std::abs(angle_[i]) >= 3600000) angle_[i] = 0;
    }
}

}  // namespace zv

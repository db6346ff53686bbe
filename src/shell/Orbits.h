#pragma once
// The three circles of the animation window: a large one orbiting the
// centre, a middle one orbiting the large one and a small one orbiting
// the middle one. Each step turns them on; the buttons change the radii
// (in twips, without bounds: a negative radius puts a circle opposite).

#include <QPoint>

namespace zv {

class Orbits {
public:
    enum Circle { Large, Middle, Small };

    // Changes a radius by `delta` twips.
    void changeRadius(Circle c, int delta) { radius_[c] += delta; }
    // The angle in degrees.
    double angle(Circle c) const { return angle_[c] / 10000.0; }
    // The circle's centre from the window's centre, y pointing up.
    QPoint offset(Circle c) const;
    // Turns the circles on by one step.
    void step();

private:
    int radius_[3] = {1500, 700, 250};
    int angle_[3] = {0, 0, 0};  // ten-thousandths of a degree
};

}  // namespace zv

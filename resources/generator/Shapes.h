#pragma once

#include <functional>
#include <vector>

namespace artwork {

struct Point {
    double x = 0;
    double y = 0;
};

// Signed distance in pixels from a point to a shape's edge, negative inside. Unions and cuts
// built with min/max only bound the true distance from below, which is all the canvas needs.
using Field = std::function<double(Point)>;

Field disc(Point centre, double radius);
Field capsule(Point from, Point to, double radius);
Field box(double left, double top, double right, double bottom, double cornerRadius = 0);
Field ellipse(Point centre, double rx, double ry);

// A ring stroke with round caps, open around the angle `gapAt` (radians, screen y downwards).
Field openRing(Point centre, double radius, double halfWidth, double gapAt, double gapHalfAngle);

Field unite(std::vector<Field> parts);
Field cut(Field shape, Field hole);
Field grow(Field shape, double by);

}  // namespace artwork

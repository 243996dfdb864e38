/*
 * Builds shapes as closures that capture their geometry by value, so a Field stays usable after
 * the function that made it has returned. The combinators keep their operands inside a new Field,
 * so a composed shape is a tree evaluated afresh for every sample point. They rely on the sign
 * convention: the minimum joins shapes, and the maximum with a negated hole cuts one out of
 * another.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {

Field disc(Point centre, double radius) {
    return [=](Point p) { return std::hypot(p.x - centre.x, p.y - centre.y) - radius; };
}

Field capsule(Point from, Point to, double radius) {
    return [=](Point p) {
        const double dx = to.x - from.x;
        const double dy = to.y - from.y;
        const double lengthSq = dx * dx + dy * dy;
        // `t` is the nearest position along the segment, clamped to its ends. When both ends
        // coincide, t = 0 avoids dividing by zero and leaves a disc around `from`.
        const double t =
            lengthSq > 0
                ? std::clamp(((p.x - from.x) * dx + (p.y - from.y) * dy) / lengthSq, 0.0, 1.0)
                : 0.0;
        return std::hypot(p.x - (from.x + t * dx), p.y - (from.y + t * dy)) - radius;
    };
}

Field box(double left, double top, double right, double bottom, double cornerRadius) {
    const Point centre{(left + right) / 2, (top + bottom) / 2};
    // Shrinking by the corner radius here and subtracting it again below rounds the corners
    // without moving the edges: from 0 to 10 with radius 2, hx is 3, and at x = 10 qx is 2, so the
    // distance is 0.
    const double hx = (right - left) / 2 - cornerRadius;
    const double hy = (bottom - top) / 2 - cornerRadius;
    return [=](Point p) {
        const double qx = std::abs(p.x - centre.x) - hx;
        const double qy = std::abs(p.y - centre.y) - hy;
        const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return outside + std::min(std::max(qx, qy), 0.0) - cornerRadius;
    };
}

Field ellipse(Point centre, double rx, double ry) {
    // Scaled circle distance: exact on the axes, close enough for soft shadows.
    const double r = std::min(rx, ry);
    return [=](Point p) {
        const double nx = (p.x - centre.x) / rx;
        const double ny = (p.y - centre.y) / ry;
        return (std::hypot(nx, ny) - 1.0) * r;
    };
}

Field openRing(Point centre, double radius, double halfWidth, double gapAt, double gapHalfAngle) {
    const Point capA{centre.x + radius * std::cos(gapAt + gapHalfAngle),
                     centre.y + radius * std::sin(gapAt + gapHalfAngle)};
    const Point capB{centre.x + radius * std::cos(gapAt - gapHalfAngle),
                     centre.y + radius * std::sin(gapAt - gapHalfAngle)};
    return [=](Point p) {
        const double angle = std::atan2(p.y - centre.y, p.x - centre.x);
        // Wraps the difference into -pi to pi, so a gap across the jump of atan2 still works:
        // gapAt 3 and angle -3 give about 0.28, not -6.
        double offset = std::remainder(angle - gapAt, 2 * std::numbers::pi);
        if (std::abs(offset) >= gapHalfAngle) {
            return std::abs(std::hypot(p.x - centre.x, p.y - centre.y) - radius) - halfWidth;
        }
        return std::min(std::hypot(p.x - capA.x, p.y - capA.y),
                        std::hypot(p.x - capB.x, p.y - capB.y)) -
               halfWidth;
    };
}

Field unite(std::vector<Field> parts) {
    return [parts = std::move(parts)](Point p) {
        // Needs at least one part, as front() of an empty vector is undefined.
        double d = parts.front()(p);
        for (std::size_t i = 1; i < parts.size(); ++i) {
            d = std::min(d, parts[i](p));
        }
        return d;
    };
}

Field cut(Field shape, Field hole) {
    return [=](Point p) { return std::max(shape(p), -hole(p)); };
}

Field grow(Field shape, double by) {
    return [=](Point p) { return shape(p) - by; };
}

}  // namespace artwork

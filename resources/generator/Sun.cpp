#include "Sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artwork {
namespace {

// A bar from `start` to `end` along the direction (dx, dy), a unit vector.
Field ray(Point centre, double dx, double dy, double start, double end, double halfWidth,
          double rounding) {
    const double halfLength = (end - start) / 2;
    const double middle = (start + end) / 2;
    return [=](Point p) {
        const double px = p.x - centre.x;
        const double py = p.y - centre.y;
        const double along = std::abs(px * dx + py * dy - middle) - (halfLength - rounding);
        const double across = std::abs(-px * dy + py * dx) - (halfWidth - rounding);
        return std::hypot(std::max(along, 0.0), std::max(across, 0.0)) +
               std::min(std::max(along, across), 0.0) - rounding;
    };
}

}  // namespace

Sun sunWithin(Point centre, double radius, bool hinted) {
    Sun sun;
    sun.centre = centre;
    sun.discRadius = 0.42 * radius;
    sun.rayHalfWidth = 0.125 * radius;
    sun.rayEnd = radius;
    sun.rayStart = sun.discRadius + 0.15 * radius;
    sun.rayRounding = sun.rayHalfWidth;
    if (!hinted) {
        return sun;
    }
    // An even ray width wants the centre on a pixel corner, an odd one on a pixel centre.
    const double width = std::max(1.0, std::round(0.22 * radius));
    const bool odd = std::fmod(width, 2.0) == 1.0;
    const auto snap = [odd](double v) { return odd ? std::floor(v) + 0.5 : std::round(v); };
    sun.centre = {snap(centre.x), snap(centre.y)};
    sun.rayHalfWidth = width / 2;
    sun.rayRounding = 0.35 * sun.rayHalfWidth;
    // Tips and inner ends on pixel edges, one clear pixel between disc and rays.
    sun.rayEnd = std::floor(sun.centre.x + radius + (centre.x - sun.centre.x)) - sun.centre.x;
    sun.discRadius = std::round(sun.discRadius * 2) / 2;
    sun.rayStart =
        std::min(std::ceil(sun.centre.x + sun.discRadius + 1.0) - sun.centre.x, sun.rayEnd - 1.0);
    // Where rays barely fit, the disc gives way to keep the gap.
    sun.discRadius = std::min(sun.discRadius, sun.rayStart - 1.0);
    return sun;
}

Field sunShape(const Sun& sun) {
    std::vector<Field> parts = {disc(sun.centre, sun.discRadius)};
    for (int i = 0; i < 8; ++i) {
        const double angle = i * std::numbers::pi / 4;
        parts.push_back(ray(sun.centre, std::cos(angle), std::sin(angle), sun.rayStart, sun.rayEnd,
                            sun.rayHalfWidth, sun.rayRounding));
    }
    return unite(std::move(parts));
}

}  // namespace artwork

#pragma once

#include "Shapes.h"

namespace artwork {

// The program's one motif: a filled disc with eight short rays.
struct Sun {
    Point centre;
    double discRadius = 0;
    double rayStart = 0;  // distance of a ray's inner end from the sun's centre
    double rayEnd = 0;    // distance of its outer end
    double rayHalfWidth = 0;
    double rayRounding = 0;  // corner radius of the rays' ends
};

// The sun in its standard proportions, reaching out to `radius` (ray tips included). With
// `hinted`, for small pictures, the straight rays get a whole number of pixels in width and
// end on pixel edges, so they stay crisp instead of smeared over two half-covered rows; the
// centre may move by half a pixel for that.
Sun sunWithin(Point centre, double radius, bool hinted);

Field sunShape(const Sun& sun);

}  // namespace artwork

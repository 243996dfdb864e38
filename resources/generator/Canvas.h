#pragma once

#include <functional>
#include <vector>

#include "Image.h"
#include "Shapes.h"

namespace artwork {

// Straight (not premultiplied) colour, components 0..1.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

Colour rgb(int r, int g, int b, double alpha = 1.0);
Colour mix(Colour a, Colour b, double t);

using Paint = std::function<Colour(Point)>;

Paint solid(Colour colour);
Paint verticalGradient(double top, Colour atTop, double bottom, Colour atBottom);
Paint radialGradient(Point centre, double radius, Colour inside, Colour outside);

// Opacity as a function of the signed distance to a shape's edge.
using Profile = std::function<double(double distance)>;

Profile hardEdge();
// Fully opaque up to `full` outside the edge, fading smoothly to nothing at `none`.
Profile softEdge(double full, double none);

// Gaussian blur of a square mask of side `size`; what spreads past the border is lost.
std::vector<double> blurred(const std::vector<double>& mask, int size, double sigma);

// A square drawing surface. Each pixel averages an n x n grid of samples of every shape, so
// edges are anti-aliased at the size being drawn instead of scaled from another size.
class Canvas {
  public:
    explicit Canvas(int size, int samplesPerAxis = 8);

    int size() const { return size_; }

    void fill(const Field& shape, const Paint& paint) { draw(shape, hardEdge(), paint); }
    void draw(const Field& shape, const Profile& profile, const Paint& paint, double reach = 0);

    // Per-pixel coverage of a shape, 0..1, for effects built from it.
    std::vector<double> coverage(const Field& shape) const;
    // Paints `colour` with a per-pixel opacity taken from `mask` (values 0..1).
    void paintMask(const std::vector<double>& mask, Colour colour);

    Image image() const;

  private:
    int size_;
    int samples_;
    std::vector<double> premultiplied_;  // R, G, B, A per pixel
};

}  // namespace artwork

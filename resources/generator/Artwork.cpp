#include "Artwork.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Sun.h"

namespace artwork {
namespace {

// Maps a design drawn on a grid of `grid` units to `size` pixels. Box edges snap to whole
// pixels so that straight edges stay crisp at every size.
class Grid {
  public:
    Grid(int size, double grid) : unit_(size / grid) {}

    double operator()(double v) const { return v * unit_; }
    double edge(double v) const { return std::round(v * unit_); }
    Point at(double x, double y) const { return {x * unit_, y * unit_}; }
    double unit() const { return unit_; }

    Field box(double left, double top, double right, double bottom, double radius = 0) const {
        return artwork::box(edge(left), edge(top), edge(right), edge(bottom), radius * unit_);
    }

  private:
    double unit_;
};

const Colour kWhite = rgb(255, 255, 255);

}  // namespace

Image traySun(int size) {
    Canvas canvas(size);
    const double half = size / 2.0;
    // The outline needs a whole pixel to show at 16 pixels; it grows slowly with the icon.
    const double outline = std::max(1.0, size / 24.0);
    const Field shape = sunShape(sunWithin({half, half}, half - outline, size <= 24));
    // A halo rather than a stroke: the grown sun, blurred, then strengthened so that it is
    // dark right at the white edge and fades outwards.
    std::vector<double> halo =
        blurred(canvas.coverage(grow(shape, outline * 0.5)), size, outline * 0.55);
    for (double& v : halo) {
        v = std::min(1.0, v * 1.6);
    }
    canvas.paintMask(halo, rgb(24, 24, 28, 0.85));
    canvas.fill(shape, verticalGradient(0, kWhite, size, rgb(236, 238, 242)));
    return canvas.image();
}

Image sunGlyph(int size, Colour colour) {
    Canvas canvas(size);
    const double half = size / 2.0;
    canvas.fill(sunShape(sunWithin({half, half}, half - std::max(0.5, size / 32.0), size <= 24)),
                solid(colour));
    return canvas.image();
}

Image monitorOff(int size) {
    Canvas canvas(size);
    const Grid g(size, 24);
    const Colour screenTop = rgb(58, 60, 66);
    const Colour screenBottom = rgb(28, 30, 34);

    canvas.fill(g.box(1, 2, 23, 18, 1.75), solid(kGlyphGrey));
    canvas.fill(g.box(2.5, 3.5, 21.5, 16, 0.5),
                verticalGradient(g(3.5), screenTop, g(16), screenBottom));
    canvas.fill(g.box(10, 18, 14, 20), solid(kGlyphGrey));
    canvas.fill(g.box(6, 20, 18, 22, 1), solid(kGlyphGrey));

    const double stroke = std::max(0.65, g(0.8));
    const Point centre = g.at(12, 10);
    const double radius = g(3.6);
    const Field power = unite({openRing(centre, radius, stroke, -std::numbers::pi / 2, 0.75),
                               capsule({centre.x, centre.y - radius - stroke * 0.4},
                                       {centre.x, centre.y - stroke * 0.6}, stroke)});
    canvas.fill(power, solid(rgb(245, 247, 250)));
    return canvas.image();
}

Image brightScreen(int size) {
    Canvas canvas(size);
    const Colour bezelTop = rgb(84, 90, 100);
    const Colour bezelBottom = rgb(44, 48, 55);
    const Colour screenTop = rgb(48, 160, 245);
    const Colour screenBottom = rgb(0, 98, 190);

    // Up to 24 pixels a compact layout on a 16-unit grid: a one-pixel bezel and a short stand
    // leave the sun enough room to keep its rays. Larger sizes use a 32-unit grid with a chin,
    // and from 48 pixels gloss, glow and a shadow.
    const bool compact = size <= 24;
    const bool detailed = size >= 48;
    const Grid g(size, compact ? 16 : 32);
    const double pixel = 1.0 / g.unit();  // one pixel in grid units

    struct Layout {
        double left, top, right, bottom, radius;  // bezel
        double inset, chin;                       // screen inside the bezel
        double neckLeft, neckRight, neckBottom;
        double footLeft, footTop, footRight, footBottom;
    };
    const Layout l = compact ? Layout{0, 1, 16, 13, 1, pixel, 1, 7, 9, 14, 4, 14, 12, 15.5}
                             : Layout{0.5, 3, 31.5, 25, 2.5, 2, 0.5, 13, 19, 28.5, 8, 27.5, 24, 30};

    if (detailed) {
        canvas.draw(ellipse(g.at(16, 30.4), g(10), g(1.2)), softEdge(-g(0.8), g(1.2)),
                    solid(rgb(0, 0, 0, 0.28)), g(1.2));
    }
    canvas.fill(g.box(l.neckLeft, l.bottom - 1, l.neckRight, l.neckBottom),
                verticalGradient(g(l.bottom), bezelBottom, g(l.neckBottom), bezelTop));
    canvas.fill(g.box(l.footLeft, l.footTop, l.footRight, l.footBottom, compact ? 0.5 : 1),
                verticalGradient(g(l.footTop), bezelTop, g(l.footBottom), bezelBottom));

    const Field bezel = g.box(l.left, l.top, l.right, l.bottom, l.radius);
    canvas.fill(bezel, verticalGradient(g(l.top), bezelTop, g(l.bottom), bezelBottom));
    const double screenTopY = l.top + l.inset;
    const double screenBottomY = l.bottom - l.inset - l.chin;
    const Field screen =
        g.box(l.left + l.inset, screenTopY, l.right - l.inset, screenBottomY, compact ? 0 : 0.75);
    canvas.fill(screen, verticalGradient(g(screenTopY), screenTop, g(screenBottomY), screenBottom));

    const Point sunCentre{g((l.left + l.right) / 2),
                          (g.edge(screenTopY) + g.edge(screenBottomY)) / 2};
    const double sunRadius =
        (g.edge(screenBottomY) - g.edge(screenTopY)) / 2 - std::max(0.5, g(compact ? 0.5 : 1.5));
    if (detailed) {
        canvas.draw(disc(sunCentre, sunRadius * 0.45), softEdge(-sunRadius * 0.2, sunRadius * 0.9),
                    solid(rgb(255, 255, 255, 0.35)), sunRadius * 0.9);
    }
    canvas.fill(sunShape(sunWithin(sunCentre, sunRadius, size <= 32)), solid(kWhite));

    if (detailed) {
        // Gloss: a faint light band across the upper screen, clipped to the screen.
        const double glossEdge = g(screenTopY + 6);
        const double middle = g(16);
        const Field band = [=](Point p) {
            return std::max(screen(p), p.y - glossEdge + 0.25 * (p.x - middle));
        };
        canvas.fill(band, solid(rgb(255, 255, 255, 0.10)));
        // A lighter top edge on the bezel.
        const double rim = std::max(1.0, g(0.35));
        canvas.fill(cut(bezel, artwork::box(-1, g.edge(l.top) + rim, size + 1, size + 1)),
                    solid(rgb(140, 148, 160, 0.8)));
    }
    return canvas.image();
}

}  // namespace artwork

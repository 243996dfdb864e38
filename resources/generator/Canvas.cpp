/*
 * Draws shapes by supersampling into a square buffer of premultiplied doubles and turns the result
 * into 8-bit straight-alpha pixels. A field gives the signed distance at a point, a profile turns
 * that distance into opacity and a paint gives the colour; draw combines the three and lays the
 * result over what the pixel already holds. Coverage yields a mask with one value per pixel, row
 * by row, which blurred can soften and paintMask lays back as a flat colour. Later calls cover
 * earlier ones, and nothing is rounded to bytes before image.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace artwork {
namespace {

// The cubic has zero slope at both ends, so a fade starts and stops without a visible crease. With
// edges 0 and 2, x = 0.5 gives t = 0.25 and 0.0625 * 2.5 = 0.156. The edges must differ, since
// their difference is the divisor.
double smoothstep(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Clamping comes first so that a value slightly outside 0..1 cannot wrap in the cast; 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

}  // namespace

Colour rgb(int r, int g, int b, double alpha) {
    return {r / 255.0, g / 255.0, b / 255.0, alpha};
}

// t is not clamped here, so a value outside 0..1 extrapolates; both gradients clamp it before they
// call.
Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Paint solid(Colour colour) {
    return [=](Point) { return colour; };
}

Paint verticalGradient(double top, Colour atTop, double bottom, Colour atBottom) {
    return [=](Point p) {
        return mix(atTop, atBottom, std::clamp((p.y - top) / (bottom - top), 0.0, 1.0));
    };
}

Paint radialGradient(Point centre, double radius, Colour inside, Colour outside) {
    return [=](Point p) {
        return mix(inside, outside,
                   std::clamp(std::hypot(p.x - centre.x, p.y - centre.y) / radius, 0.0, 1.0));
    };
}

Profile hardEdge() {
    return [](double d) { return d <= 0 ? 1.0 : 0.0; };
}

// A draw with this profile needs a reach of at least `none`, or the outer part of the fade is
// skipped.
Profile softEdge(double full, double none) {
    return [=](double d) { return 1.0 - smoothstep(full, none, d); };
}

Canvas::Canvas(int size, int samplesPerAxis)
    : size_(size),
      samples_(samplesPerAxis),
      premultiplied_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0.0) {}

// Each sample's colour is weighted by its alpha before averaging, so samples outside the shape do
// not darken the edge. The default reach of 0 suits hardEdge, which paints nothing outside the
// shape.
void Canvas::draw(const Field& shape, const Profile& profile, const Paint& paint, double reach) {
    const double n = samples_;
    // A pixel whose centre lies farther out than half its diagonal plus the profile's reach
    // cannot receive any paint; the fields never overstate the distance, so skipping is safe.
    const double skip = std::sqrt(0.5) + reach + 1e-9;
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            if (shape({x + 0.5, y + 0.5}) > skip) {
                continue;
            }
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples_; ++sy) {
                for (int sx = 0; sx < samples_; ++sx) {
                    // Samples sit in the middle of their sub-cells: for n = 8 the offsets run from
                    // 0.0625 to 0.9375.
                    const Point p{x + (sx + 0.5) / n, y + (sy + 0.5) / n};
                    const double coverage = profile(shape(p));
                    if (coverage <= 0) {
                        continue;
                    }
                    const Colour c = paint(p);
                    const double alpha = coverage * c.a;
                    r += c.r * alpha;
                    g += c.g * alpha;
                    b += c.b * alpha;
                    a += alpha;
                }
            }
            const double count = n * n;
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            // The share of the old pixel that stays visible. If 16 of 64 samples hit an opaque
            // paint, a / count is 0.25 and 0.75 of the old content remains.
            const double keep = 1.0 - a / count;
            premultiplied_[i] = r / count + premultiplied_[i] * keep;
            premultiplied_[i + 1] = g / count + premultiplied_[i + 1] * keep;
            premultiplied_[i + 2] = b / count + premultiplied_[i + 2] * keep;
            premultiplied_[i + 3] = a / count + premultiplied_[i + 3] * keep;
        }
    }
}

std::vector<double> Canvas::coverage(const Field& shape) const {
    Canvas scratch(size_, samples_);
    // Opaque white on an empty canvas leaves in alpha exactly the share of samples inside the
    // shape.
    scratch.fill(shape, solid({1, 1, 1, 1}));
    std::vector<double> out(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = scratch.premultiplied_[i * 4 + 3];
    }
    return out;
}

// The mask is indexed like the pixels and must not hold more than size * size values, because its
// length alone bounds the loop.
void Canvas::paintMask(const std::vector<double>& mask, Colour colour) {
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const double alpha = std::clamp(mask[i], 0.0, 1.0) * colour.a;
        const double keep = 1.0 - alpha;
        premultiplied_[i * 4] = colour.r * alpha + premultiplied_[i * 4] * keep;
        premultiplied_[i * 4 + 1] = colour.g * alpha + premultiplied_[i * 4 + 1] * keep;
        premultiplied_[i * 4 + 2] = colour.b * alpha + premultiplied_[i * 4 + 2] * keep;
        premultiplied_[i * 4 + 3] = alpha + premultiplied_[i * 4 + 3] * keep;
    }
}

// Sigma must be above 0, as it is a divisor. The kernel is cut at three sigma: 1.5 gives a reach
// of 5 and 11 weights.
std::vector<double> blurred(const std::vector<double>& mask, int size, double sigma) {
    const int reach = static_cast<int>(std::ceil(sigma * 3));
    std::vector<double> kernel;
    double total = 0;
    for (int k = -reach; k <= reach; ++k) {
        kernel.push_back(std::exp(-(k * k) / (2 * sigma * sigma)));
        total += kernel.back();
    }
    // Weights that sum to 1 keep the level of an evenly filled area unchanged.
    for (double& w : kernel) {
        w /= total;
    }
    const auto at = [size](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
               static_cast<std::size_t>(x);
    };
    // Separable: rows, then columns.
    std::vector<double> rows(mask.size(), 0.0);
    std::vector<double> out(mask.size(), 0.0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            for (int k = -reach; k <= reach; ++k) {
                if (x + k >= 0 && x + k < size) {
                    rows[at(x, y)] +=
                        mask[at(x + k, y)] * kernel[static_cast<std::size_t>(k + reach)];
                }
            }
        }
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            for (int k = -reach; k <= reach; ++k) {
                if (y + k >= 0 && y + k < size) {
                    out[at(x, y)] +=
                        rows[at(x, y + k)] * kernel[static_cast<std::size_t>(k + reach)];
                }
            }
        }
    }
    return out;
}

Image Canvas::image() const {
    Image out;
    out.size = size_;
    out.rgba.resize(premultiplied_.size());
    for (std::size_t i = 0; i < premultiplied_.size(); i += 4) {
        const std::uint8_t alpha = toByte(premultiplied_[i + 3]);
        out.rgba[i + 3] = alpha;
        if (alpha == 0) {
            continue;  // transparent pixels stay black
        }
        // Dividing by the unrounded alpha recovers the straight colour. The check above leaves
        // only alphas of about 0.5 / 255 or more, so the divisor is never zero.
        const double a = premultiplied_[i + 3];
        out.rgba[i] = toByte(premultiplied_[i] / a);
        out.rgba[i + 1] = toByte(premultiplied_[i + 1] / a);
        out.rgba[i + 2] = toByte(premultiplied_[i + 2] / a);
    }
    return out;
}

}  // namespace artwork

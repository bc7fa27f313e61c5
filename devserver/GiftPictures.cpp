/*
 * Draws gift and sticker icons as RGBA pixels from shapes computed in code. A drawing is a list of
 * layers, each a test for whether a point of the unit square lies inside a shape, together with a
 * colour. The shape helpers build those tests, the drawing functions stack them from back to
 * front, and the renderer samples the stack at the requested size. Gifts are chosen by name and
 * stickers by id, and the same input gives the same picture.
 */
#include "devserver/GiftPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace devserver {
namespace {

struct GiftPicturesColour {
  std::uint8_t r, g, b;
};

// One shape of a drawing: where it is (in a unit square, y downwards) and
// its colour. Later layers paint over earlier ones.
struct GiftPicturesLayer {
  // Must own all it needs, since the layer outlives the helper that built it. That is why the
  // helpers' lambdas capture by value.
  std::function<bool(double, double)> inside;
  GiftPicturesColour colour;
};

using GiftPicturesDrawing = std::vector<GiftPicturesLayer>;

// Four by four samples a pixel: edges are smooth and the alpha falls off
// with the shape's coverage, so the icon has no ragged rim on any ground.
std::vector<std::uint8_t> giftPicturesRender(const GiftPicturesDrawing& drawing, int side) {
  constexpr int kSamples = 4;
  // Starts fully transparent, so pixels that no shape touches need no writing.
  std::vector<std::uint8_t> rgba(static_cast<size_t>(side) * side * 4, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      double r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          // Samples sit at the centres of a 4 by 4 grid, at 0.125, 0.375, 0.625 and 0.875 of the
          // pixel. Dividing by `side` takes them into the unit square, so a drawing has no size of
          // its own.
          const double u = (x + (sx + 0.5) / kSamples) / side;
          const double v = (y + (sy + 0.5) / kSamples) / side;
          const GiftPicturesLayer* top = nullptr;
          // Runs through all layers without stopping, because the last hit is the one on top.
          for (const auto& layer : drawing)
            if (layer.inside(u, v)) top = &layer;
          if (!top) continue;
          r += top->colour.r;
          g += top->colour.g;
          b += top->colour.b;
          ++covered;
        }
      // Leaves the pixel transparent and keeps the divisions below from dividing by zero.
      if (!covered) continue;
      auto* p = &rgba[(static_cast<size_t>(y) * side + x) * 4];
      // The average is over covered samples only, so an edge pixel keeps the shape's full colour
      // and the alpha alone carries the coverage.
      p[0] = static_cast<std::uint8_t>(r / covered);
      p[1] = static_cast<std::uint8_t>(g / covered);
      p[2] = static_cast<std::uint8_t>(b / covered);
      // 8 covered samples of 16 give 255 * 8 / 16 = 127, and all 16 give 255.
      p[3] = static_cast<std::uint8_t>(255 * covered / (kSamples * kSamples));
    }
  return rgba;
}

// Scales the offsets by the radii and tests against the unit circle; both radii must be other than
// zero.
auto giftPicturesEllipse(double cx, double cy, double rx, double ry) {
  return [=](double u, double v) {
    const double dx = (u - cx) / rx, dy = (v - cy) / ry;
    return dx * dx + dy * dy <= 1;
  };
}

auto giftPicturesCircle(double cx, double cy, double r) {
  return giftPicturesEllipse(cx, cy, r, r);
}

auto giftPicturesBox(double left, double top, double right, double bottom) {
  return [=](double u, double v) { return u >= left && u <= right && v >= top && v <= bottom; };
}

// Even-odd test: a ray from the point towards larger u flips `in` at each edge it crosses, so an
// odd number of crossings means inside. Concave outlines such as the star and the crown work too.
auto giftPicturesPolygon(std::vector<std::pair<double, double>> points) {
  return [points = std::move(points)](double u, double v) {
    bool in = false;
    // `j` trails `i` by one and starts at the last point, so the closing edge is tested without
    // repeating the first point.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto [xi, yi] = points[i];
      const auto [xj, yj] = points[j];
      // The first half is true only if the edge spans v, which rules out horizontal edges and with
      // them a division by zero.
      if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
}

// A stroke of `width` from (x0, y0) to (x1, y1), with round ends.
auto giftPicturesLine(double x0, double y0, double x1, double y1, double width) {
  return [=](double u, double v) {
    const double dx = x1 - x0, dy = y1 - y0;
    // `t` is the place on the stroke nearest to the point, 0 at the start and 1 at the end. The
    // clamp holds points beyond an end to that end, which makes the ends round. The two ends must
    // differ, or the divisor is zero.
    const double t = std::clamp(((u - x0) * dx + (v - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double ex = u - (x0 + t * dx), ey = v - (y0 + t * dy);
    // Compares squares: half the width, squared, is width * width / 4.
    return ex * ex + ey * ey <= width * width / 4;
  };
}

std::vector<std::pair<double, double>> giftPicturesStarPoints(double cx, double cy, double outer,
                                                              double inner) {
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 10; ++i) {
    // Starts at minus 90 degrees, which is straight up as y runs downwards, and goes on in steps
    // of 36 degrees. Outer and inner radius take turns, which makes five tips. With centre 0.54
    // and outer radius 0.48 the top tip lies at 0.06.
    const double angle = -M_PI / 2 + i * M_PI / 5;
    const double r = i % 2 ? inner : outer;
    points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  return points;
}

// `v` is negated because the curve is defined with y upwards; otherwise the heart would stand on
// its head. For centre 0.5 and size 0.4 the notch lies at v = 0.1 and the lower tip at 0.9, while
// the lobes rise a little above the notch.
auto giftPicturesHeartShape(double cx, double cy, double size) {
  return [=](double u, double v) {
    // The heart curve (x² + y² − 1)³ ≤ x² y³, y upwards.
    const double x = (u - cx) / size, y = -(v - cy) / size;
    const double a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
  };
}

// The stem comes first and starts at 0.45, inside the bloom that reaches down to 0.6, so the
// petals hide its upper end. The smaller ellipses alternate dark and light to suggest folded
// petals.
GiftPicturesDrawing giftPicturesRose() {
  const GiftPicturesColour stem{46, 125, 50}, leaf{76, 175, 80};
  const GiftPicturesColour petal{198, 40, 40}, light{229, 57, 53}, dark{142, 20, 30};
  return {
      {giftPicturesLine(0.5, 0.45, 0.5, 0.96, 0.07), stem},
      {giftPicturesPolygon({{0.5, 0.74}, {0.68, 0.6}, {0.8, 0.62}, {0.66, 0.76}}), leaf},
      {giftPicturesPolygon({{0.5, 0.82}, {0.32, 0.7}, {0.2, 0.72}, {0.34, 0.84}}), leaf},
      {giftPicturesEllipse(0.5, 0.33, 0.3, 0.27), petal},
      {giftPicturesEllipse(0.36, 0.36, 0.15, 0.16), light},
      {giftPicturesEllipse(0.64, 0.36, 0.15, 0.16), light},
      {giftPicturesEllipse(0.5, 0.3, 0.17, 0.15), dark},
      {giftPicturesEllipse(0.5, 0.29, 0.11, 0.09), petal},
      {giftPicturesEllipse(0.52, 0.28, 0.05, 0.04), dark},
  };
}

GiftPicturesDrawing giftPicturesCake() {
  const GiftPicturesColour sponge{161, 110, 70}, icing{244, 143, 177}, plate{224, 224, 224};
  const GiftPicturesColour candle{100, 181, 246}, flame{255, 179, 0}, core{255, 241, 118},
      cherry{211, 47, 47};
  // The lower icing stripe must follow the sponge, which would otherwise cover it.
  GiftPicturesDrawing drawing = {
      {giftPicturesEllipse(0.5, 0.9, 0.44, 0.06), plate},
      {giftPicturesBox(0.14, 0.5, 0.86, 0.88), sponge},
      {giftPicturesBox(0.14, 0.44, 0.86, 0.56), icing},
      {giftPicturesBox(0.14, 0.68, 0.86, 0.72), icing},
  };
  // The icing runs down the side in drips.
  for (double x : {0.22, 0.4, 0.58, 0.76}) drawing.push_back({giftPicturesCircle(x, 0.57, 0.05), icing});
  drawing.push_back({giftPicturesBox(0.465, 0.22, 0.535, 0.44), candle});
  // The flame's lowest point, 0.14 + 0.08 = 0.22, meets the top of the candle. Its lighter core is
  // added after it to stay visible.
  drawing.push_back({giftPicturesEllipse(0.5, 0.14, 0.05, 0.08), flame});
  drawing.push_back({giftPicturesEllipse(0.5, 0.16, 0.025, 0.04), core});
  drawing.push_back({giftPicturesCircle(0.3, 0.42, 0.045), cherry});
  drawing.push_back({giftPicturesCircle(0.7, 0.42, 0.045), cherry});
  return drawing;
}

// The same star twice around one centre: the smaller gold one leaves the larger one showing as a
// rim.
GiftPicturesDrawing giftPicturesStar() {
  const GiftPicturesColour rim{245, 127, 23}, gold{253, 216, 53}, shine{255, 249, 196};
  return {
      {giftPicturesPolygon(giftPicturesStarPoints(0.5, 0.54, 0.48, 0.2)), rim},
      {giftPicturesPolygon(giftPicturesStarPoints(0.5, 0.54, 0.4, 0.165)), gold},
      {giftPicturesEllipse(0.42, 0.44, 0.05, 0.035), shine},
  };
}

GiftPicturesDrawing giftPicturesHeart() {
  const GiftPicturesColour red{229, 57, 53}, shine{255, 205, 210};
  return {
      {giftPicturesHeartShape(0.5, 0.5, 0.4), red},
      {giftPicturesEllipse(0.33, 0.35, 0.07, 0.05), shine},
  };
}

// The band covers the foot of the gold outline, and the gems come after the band they sit on. The
// three gold balls are centred slightly above the tips of the points.
GiftPicturesDrawing giftPicturesCrown() {
  const GiftPicturesColour gold{251, 192, 45}, band{245, 127, 23}, ruby{211, 47, 47}, sapphire{30, 136, 229};
  return {
      {giftPicturesPolygon(
           {{0.1, 0.78}, {0.1, 0.3}, {0.3, 0.52}, {0.5, 0.2}, {0.7, 0.52}, {0.9, 0.3}, {0.9, 0.78}}),
       gold},
      {giftPicturesCircle(0.1, 0.27, 0.06), gold},
      {giftPicturesCircle(0.5, 0.17, 0.06), gold},
      {giftPicturesCircle(0.9, 0.27, 0.06), gold},
      {giftPicturesBox(0.1, 0.7, 0.9, 0.84), band},
      {giftPicturesCircle(0.3, 0.77, 0.04), sapphire},
      {giftPicturesCircle(0.5, 0.77, 0.045), ruby},
      {giftPicturesCircle(0.7, 0.77, 0.04), sapphire},
  };
}

// The picture for names without a drawing of their own. It is not in the name table, so the list
// of drawn gifts leaves it out.
GiftPicturesDrawing giftPicturesPresent() {
  const GiftPicturesColour box{142, 36, 170}, lid{171, 71, 188}, ribbon{255, 213, 79};
  return {
      {giftPicturesBox(0.16, 0.44, 0.84, 0.9), box},
      {giftPicturesBox(0.1, 0.32, 0.9, 0.46), lid},
      {giftPicturesBox(0.44, 0.32, 0.56, 0.9), ribbon},
      {giftPicturesEllipse(0.36, 0.24, 0.13, 0.08), ribbon},
      {giftPicturesEllipse(0.64, 0.24, 0.13, 0.08), ribbon},
      {giftPicturesCircle(0.5, 0.28, 0.06), ribbon},
  };
}

// Pairs each name with a function, so a drawing is built only when asked for. Names must be in
// lower case here, because the lookup lowers only the requested name. The order is also that of
// the drawn gifts list.
const std::vector<std::pair<std::string, GiftPicturesDrawing (*)()>>& giftPicturesByName() {
  static const std::vector<std::pair<std::string, GiftPicturesDrawing (*)()>> drawings = {
      {"rose", giftPicturesRose},   {"cake", giftPicturesCake},   {"star", giftPicturesStar},
      {"heart", giftPicturesHeart}, {"crown", giftPicturesCrown},
  };
  return drawings;
}

// A sticker is a face: a yellow disc whose eyes and mouth the id picks.
GiftPicturesDrawing giftPicturesFace(std::uint64_t id) {
  const GiftPicturesColour rim{249, 168, 37}, skin{255, 213, 79}, ink{78, 52, 46}, red{229, 57, 53};
  const GiftPicturesColour white{255, 255, 255}, blush{255, 138, 101};
  // The smaller disc leaves a rim 0.04 wide. Both must come before the features, which are painted
  // over them.
  GiftPicturesDrawing face = {
      {giftPicturesCircle(0.5, 0.5, 0.47), rim},
      {giftPicturesCircle(0.5, 0.5, 0.43), skin},
  };
  // Appends to `face`, so the order of the calls below is the order of painting.
  auto add = [&face](std::function<bool(double, double)> inside, GiftPicturesColour colour) {
    face.push_back({std::move(inside), colour});
  };
  auto roundEyes = [&] {
    add(giftPicturesEllipse(0.35, 0.4, 0.055, 0.08), ink);
    add(giftPicturesEllipse(0.65, 0.4, 0.055, 0.08), ink);
  };
  auto smile = [&](double width, double depth) {
    // A curved stroke below the eyes, lowest at the middle.
    add(
        [=](double u, double v) {
          // `width` is half the mouth's span and `t` runs from -1 to 1 across it. The stroke is at
          // 0.6 at its ends and at 0.6 + depth in the middle: smile(0.2, 0.08) spans u 0.3 to 0.7
          // and dips to 0.68. A negative depth bends it upwards into a frown.
          const double t = (u - 0.5) / width;
          return std::abs(t) <= 1 && std::abs(v - (0.6 + depth * (1 - t * t))) <= 0.035;
        },
        ink);
  };
  // Ids seven apart share a face: 3 and 10 are both in love. The remainder 6 is the one that
  // reaches the default.
  switch (id % 7) {
    case 0:  // a smile
      roundEyes();
      smile(0.2, 0.08);
      add(giftPicturesEllipse(0.25, 0.6, 0.06, 0.035), blush);
      add(giftPicturesEllipse(0.75, 0.6, 0.06, 0.035), blush);
      break;
    case 1:  // laughing, mouth open
      add(giftPicturesLine(0.28, 0.4, 0.38, 0.36, 0.04), ink);
      add(giftPicturesLine(0.62, 0.36, 0.72, 0.4, 0.04), ink);
      // The ellipse is cut off at its middle, which leaves an open mouth with a straight upper
      // edge.
      add([](double u, double v) { return v >= 0.56 && giftPicturesEllipse(0.5, 0.56, 0.22, 0.2)(u, v); },
          ink);
      // Tests the same ellipse from 0.68 down, so the red fills the bottom of the mouth without
      // spilling over its edge.
      add([](double u, double v) { return v >= 0.68 && giftPicturesEllipse(0.5, 0.56, 0.22, 0.2)(u, v); },
          red);
      break;
    case 2:  // a wink
      add(giftPicturesEllipse(0.35, 0.4, 0.055, 0.08), ink);
      add(giftPicturesLine(0.58, 0.41, 0.72, 0.41, 0.05), ink);
      smile(0.18, 0.07);
      break;
    case 3:  // in love
      add(giftPicturesHeartShape(0.34, 0.4, 0.1), red);
      add(giftPicturesHeartShape(0.66, 0.4, 0.1), red);
      smile(0.18, 0.08);
      break;
    case 4:  // surprised
      roundEyes();
      add(giftPicturesEllipse(0.5, 0.68, 0.08, 0.1), ink);
      break;
    case 5:  // sad, with a tear
      roundEyes();
      // The negative depth puts the middle of the mouth at 0.53, above its ends at 0.6.
      smile(0.16, -0.07);
      // The tear's top, 0.54 - 0.06 = 0.48, touches the lower end of the right eye.
      add(giftPicturesEllipse(0.68, 0.54, 0.035, 0.06), GiftPicturesColour{100, 181, 246});
      break;
    default:  // cool, in sunglasses
      add(giftPicturesEllipse(0.34, 0.42, 0.13, 0.09), ink);
      add(giftPicturesEllipse(0.66, 0.42, 0.13, 0.09), ink);
      // The bar joins the two lenses; the white glints are added later so that they show on the
      // dark glass.
      add(giftPicturesBox(0.3, 0.37, 0.7, 0.41), ink);
      add(giftPicturesEllipse(0.3, 0.39, 0.035, 0.02), white);
      add(giftPicturesEllipse(0.62, 0.39, 0.035, 0.02), white);
      smile(0.16, 0.06);
      break;
  }
  return face;
}

}  // namespace

// Built once from the name table, in its order; the returned reference stays good for later calls.
const std::vector<std::string>& GiftPictures::drawnGifts() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, draw] : giftPicturesByName()) out.push_back(name);
    return out;
  }();
  return names;
}

std::vector<std::uint8_t> GiftPictures::gift(const std::string& name, int side) {
  std::string lower = name;
  // Takes the character as unsigned char because std::tolower is undefined for negative values,
  // which bytes beyond ASCII can be where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The whole name has to match apart from case: "Rose" finds the rose, while "red rose" falls
  // through to the present.
  for (const auto& [drawn, draw] : giftPicturesByName())
    if (lower == drawn) return giftPicturesRender(draw(), side);
  return giftPicturesRender(giftPicturesPresent(), side);
}

// Every id has a face, so there is no failing case. `side` is the width and height in pixels, and
// the result holds side * side * 4 bytes.
std::vector<std::uint8_t> GiftPictures::sticker(std::uint64_t id, int side) {
  return giftPicturesRender(giftPicturesFace(id), side);
}

}  // namespace devserver

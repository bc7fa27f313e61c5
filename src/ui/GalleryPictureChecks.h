#pragma once
// Test-only: what a person checks in a gallery picture, so a gallery fails
// when its picture is wrong instead of only being written: the picture is not
// blank, no picture box is a flat square of one colour (a placeholder where a
// picture belongs), no label's text is cut (truncated without a readable
// ellipsis, taller or wider than its label, or outside a clipping ancestor or
// the picture), and every label's colour stands out from the colour behind
// it. Run in each theme, the last check is "light and dark both legible".

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Utf16.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeChat.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeLoading.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan::testing {

// A known fault a gallery keeps drawing while it stands: the picture (its
// name without the theme) and the text of the label it concerns ("" for a
// fault of the whole picture), with the reason. Listed faults are not
// reported; a listed fault that no longer happens is, so the entry goes.
struct GalleryKnownFault {
  std::string picture;
  std::string text;
  std::string reason;
};

// The known faults every gallery file lists beside its tests, gathered at
// start-up (picture names are unique across the app, so one list serves a
// test executable). A file lists its own with
//   [[maybe_unused]] const bool kMyGalleryKnownFaults = registerGalleryKnownFaults({...});
inline std::vector<GalleryKnownFault>& galleryKnownFaults() {
  static std::vector<GalleryKnownFault> all;
  return all;
}
inline bool registerGalleryKnownFaults(const std::vector<GalleryKnownFault>& faults) {
  auto& all = galleryKnownFaults();
  all.insert(all.end(), faults.begin(), faults.end());
  return true;
}

namespace gallery_detail {

// Below this contrast (WCAG's ratio, 1 to 21) text cannot be read in the
// picture; grey secondary text on white is about 2.8.
inline constexpr double kMinimumContrast = 2.0;
// An empty field's hint is drawn faint on purpose, so a person tells an
// empty field from a filled one; it must still show on its field.
inline constexpr double kMinimumHintContrast = 1.25;

inline double channel(double c) {
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
inline double luminance(const platform::Color& c) {
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
inline double contrast(const platform::Color& a, const platform::Color& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
inline platform::Color over(const platform::Color& top, const platform::Color& below) {
  const double a = std::clamp(top.a, 0.0, 1.0);
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

inline bool shown(const platform::ui::View& view, const platform::ui::View& root) {
  for (const platform::ui::View* v = &view; v; v = v->superview()) {
    if (v->isHidden() || v->alpha() < 0.05) return false;
    if (v == &root) return true;
  }
  return true;
}

// The colour behind `view`: the nearest opaque background at or above it.
inline std::optional<platform::Color> backdrop(const platform::ui::View& view,
                                               const platform::ui::View& root) {
  for (const platform::ui::View* v = &view; v; v = v->superview()) {
    const auto bg = v->backgroundColor();
    if (bg.a >= 0.9) return bg;
    if (v == &root) break;
  }
  return std::nullopt;
}

// One colour over the whole image (sampled on a grid).
inline bool flat(const platform::ui::Image& image) {
  const int w = image.pixelWidth(), h = image.pixelHeight();
  if (w < 4 || h < 4) return false;
  const auto first = image.pixelAt(0, 0);
  const int steps = 48;
  for (int j = 0; j < steps; ++j)
    for (int i = 0; i < steps; ++i)
      if (!(image.pixelAt(i * (w - 1) / (steps - 1), j * (h - 1) / (steps - 1)) == first)) return false;
  return true;
}

// One colour over the middle of `rect` (in the root's points) as drawn: the
// middle, so a round box's corners (the colour behind it) do not count.
inline bool drawnFlat(const platform::ui::Image& picture, const platform::ui::Rect& rect) {
  const double scale = picture.scale();
  const double inset = 0.2;
  const int x0 = std::max(0, int((rect.minX() + rect.width() * inset) * scale));
  const int y0 = std::max(0, int((rect.minY() + rect.height() * inset) * scale));
  const int x1 = std::min(picture.pixelWidth() - 1, int((rect.maxX() - rect.width() * inset) * scale));
  const int y1 = std::min(picture.pixelHeight() - 1, int((rect.maxY() - rect.height() * inset) * scale));
  if (x1 <= x0 || y1 <= y0) return false;
  const auto first = picture.pixelAt(x0, y0);
  const int steps = 24;
  for (int j = 0; j < steps; ++j)
    for (int i = 0; i < steps; ++i) {
      const auto p = picture.pixelAt(x0 + i * (x1 - x0) / (steps - 1), y0 + j * (y1 - y0) / (steps - 1));
      if (std::abs(p.r - first.r) + std::abs(p.g - first.g) + std::abs(p.b - first.b) > 12) return false;
    }
  return true;
}

inline std::string describe(const platform::ui::Rect& r) {
  std::ostringstream out;
  out << "{" << r.minX() << ", " << r.minY() << ", " << r.width() << " × " << r.height() << "}";
  return out.str();
}

struct Fault {
  std::string text;  // the label's text, "" for the picture
  std::string what;
};

// A text shadow: the same text drawn again by a later sibling over it, so
// it is the later label that must be legible.
inline bool shadowOfALaterLabel(const platform::ui::Label& label) {
  const auto* parent = label.superview();
  if (!parent) return false;
  bool after = false;
  for (const auto& sibling : parent->subviews()) {
    if (sibling.get() == &label) {
      after = true;
      continue;
    }
    auto* other = dynamic_cast<const platform::ui::Label*>(sibling.get());
    if (after && other && !other->isHidden() && other->text() == label.text() &&
        other->frame().intersects(label.frame()))
      return true;
  }
  return false;
}

// A see-through pixel is judged over white, as the picture is shown.
inline platform::ui::Pixel shownPixel(const platform::ui::Image& picture, int x, int y) {
  auto p = picture.pixelAt(x, y);
  if (p.a < 255) {
    const int a = p.a;
    p = {uint8_t((p.r * a + 255 * (255 - a)) / 255), uint8_t((p.g * a + 255 * (255 - a)) / 255),
         uint8_t((p.b * a + 255 * (255 - a)) / 255), 255};
  }
  return p;
}

// The best contrast any pixel of `rect` (in the root's points) has with
// `behind`: how far the text's strokes stand out as drawn.
inline double drawnContrast(const platform::ui::Image& picture, const platform::ui::Rect& rect,
                            const platform::Color& behind) {
  const double scale = picture.scale();
  const int x0 = std::max(0, int(rect.minX() * scale)), y0 = std::max(0, int(rect.minY() * scale));
  const int x1 = std::min(picture.pixelWidth(), int(std::ceil(rect.maxX() * scale)));
  const int y1 = std::min(picture.pixelHeight(), int(std::ceil(rect.maxY() * scale)));
  double best = 1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto p = shownPixel(picture, x, y);
      best = std::max(best, contrast({p.r / 255.0, p.g / 255.0, p.b / 255.0, 1}, behind));
    }
  return best;
}

// The commonest colour of the picture in `rect` (in the root's points;
// the picture is drawn at 2×): what the text is drawn on, its ink being the
// smaller part of its lines' boxes.
inline std::optional<platform::Color> drawnBackdrop(const platform::ui::Image& picture,
                                                    const platform::ui::Rect& rect) {
  const double scale = picture.scale();
  const int x0 = std::max(0, int(rect.minX() * scale)), y0 = std::max(0, int(rect.minY() * scale));
  const int x1 = std::min(picture.pixelWidth(), int(std::ceil(rect.maxX() * scale)));
  const int y1 = std::min(picture.pixelHeight(), int(std::ceil(rect.maxY() * scale)));
  std::map<int, std::array<double, 4>> buckets;  // r, g, b sums and the count
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto p = shownPixel(picture, x, y);
      auto& b = buckets[(p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4)];
      b[0] += p.r, b[1] += p.g, b[2] += p.b, b[3] += 1;
    }
  if (buckets.empty()) return std::nullopt;
  const auto& top = std::max_element(buckets.begin(), buckets.end(), [](const auto& a, const auto& b) {
                      return a.second[3] < b.second[3];
                    })->second;
  return platform::Color{top[0] / top[3] / 255, top[1] / top[3] / 255, top[2] / top[3] / 255, 1};
}

// The colour most of the label's text is drawn in: an attributed text's
// own colours (its longest run of one colour), else the label's.
inline platform::Color inkColour(const platform::ui::Label& label) {
  const auto& attributed = label.attributedText();
  if (!attributed || attributed->empty()) return label.textColor();
  std::vector<std::pair<platform::Color, uint32_t>> lengths;
  for (const auto& run : attributed->runs()) {
    const auto colour = run.attributes->foregroundColor.value_or(label.textColor());
    auto it = std::find_if(lengths.begin(), lengths.end(), [&](const auto& l) { return l.first == colour; });
    if (it == lengths.end())
      lengths.push_back({colour, run.range.length});
    else
      it->second += run.range.length;
  }
  if (lengths.empty()) return label.textColor();
  return std::max_element(lengths.begin(), lengths.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// A disabled control's title is dimmed on purpose: it tells the person the
// control cannot be used yet.
inline bool inDisabledControl(const platform::ui::Label& label) {
  for (const platform::ui::View* v = label.superview(); v; v = v->superview())
    if (auto* control = dynamic_cast<const platform::ui::Control*>(v); control && !control->isEnabled())
      return true;
  return false;
}

// The hint an empty field shows in place of its text (a text field's
// placeholder, the hint label of a text view): the colour the field's
// typed text takes; none for any other label.
inline std::optional<platform::Color> typedColourOfHint(const platform::ui::Label& label) {
  const auto* parent = label.superview();
  if (auto* field = dynamic_cast<const platform::ui::TextField*>(parent)) {
    if (field->text().empty() && !field->placeholder().empty() && label.text() == field->placeholder())
      return field->textColor();
    return std::nullopt;
  }
  if (auto* view = dynamic_cast<const platform::ui::TextView*>(parent); view && view->text().empty())
    return view->textColor();
  return std::nullopt;
}

inline bool sameColour(const platform::Color& a, const platform::Color& b) {
  const double near = 4.0 / 255;
  return std::abs(a.r - b.r) <= near && std::abs(a.g - b.g) <= near && std::abs(a.b - b.b) <= near &&
         std::abs(a.a - b.a) <= near;
}

// A text colour the theme gives one element together with the background
// it is drawn on: a chat's timestamp pill (white on light grey by day), the
// titles of a row of choice chips and of the share targets (the lighter
// grey on the chips and on the panel by night), the faint "Loading..." of a
// content page on the page. The picture shows such a
// pair as the theme has it; that colour on any other background, and any
// other colour on that background, is judged as all text is.
inline bool themesOwnPair(const platform::Color& ink, const platform::Color& behind) {
  const auto theme = currentAppTheme();
  if (!theme) return false;
  const auto& common = *theme->common();
  const std::array<std::pair<platform::Color, platform::Color>, 4> pairs = {{
      {theme->chat()->colorTimestamp(), theme->chat()->colorTimestampBG()},
      {common.primaryLighterTextColor(), common.colorBtnBg()},
      {common.primaryLighterTextColor(), theme->popover()->bgColor()},
      {theme->loading()->webTextColor(), common.bgColor()},
  }};
  return std::any_of(pairs.begin(), pairs.end(), [&](const auto& pair) {
    return sameColour(ink, pair.first) && sameColour(behind, pair.second);
  });
}

// The order the picture's views are drawn in: each view's place and the
// end of its subtree's, and the opaque views with where they lie in the
// root, so a view drawn over later can be told.
struct DrawOrder {
  std::map<const platform::ui::View*, std::pair<size_t, size_t>> span;
  std::vector<std::pair<size_t, platform::ui::Rect>> opaque;
};

inline void orderOfDrawing(const platform::ui::View& view, const platform::ui::View& root, double alpha,
                           DrawOrder& order) {
  if (view.isHidden()) return;
  alpha *= view.alpha();
  const size_t index = order.span.size();
  order.span[&view] = {index, index};
  if (&view != &root && alpha >= 0.99 && view.backgroundColor().a >= 0.99)
    order.opaque.push_back({index, view.convertRect(view.bounds(), &root)});
  for (const auto& sub : view.subviews()) orderOfDrawing(*sub, root, alpha, order);
  order.span[&view].second = order.span.size() - 1;
}

// `rect` (in the root's points) of `view` wholly under an opaque view drawn
// after it and all it holds: not in the picture.
inline bool coveredLaterAt(const platform::ui::View& view, const platform::ui::Rect& rect,
                           const DrawOrder& order) {
  const auto it = order.span.find(&view);
  if (it == order.span.end()) return false;
  return std::any_of(order.opaque.begin(), order.opaque.end(), [&](const auto& over) {
    return over.first > it->second.second && over.second.contains(rect);
  });
}

// Wholly under an opaque view drawn after it and all it holds (a list
// under the search results over it): not in the picture.
inline bool coveredLater(const platform::ui::View& view, const platform::ui::View& root,
                         const DrawOrder& order) {
  return coveredLaterAt(view, view.convertRect(view.bounds(), &root), order);
}

// A text cut where its label asks for it (at the number of lines it is
// limited to, in a truncating line break mode) shows the cut with an
// ellipsis, as a long name or address in a box of its own is drawn: a
// person sees there is more and reads where it starts. It is a fault when
// it is cut without an ellipsis (lines dropped unmarked), before its line
// limit (a label too short for the lines it asks for), or down to so little
// (under half its characters and under 8) that what it says is lost, as in
// a label laid out too narrow for its text.
inline bool cutWithAReadableEllipsis(const platform::ui::Label& label) {
  const auto& lines = label.currentLayout().lines();
  if (label.numberOfLines() == 0 || lines.size() != label.numberOfLines()) return false;
  size_t shown = 0;
  for (const auto& line : lines)
    shown += size_t(std::count_if(line.sourceIndex.begin(), line.sourceIndex.end(),
                                  [](uint32_t i) { return i != platform::ui::TextRange::kNotFound; }));
  const size_t length = platform::utf8ToUtf16(label.text()).size();
  return lines.back().truncated && (shown * 2 >= length || shown >= 8);
}

inline void checkLabel(const platform::ui::Label& label, const platform::ui::View& root,
                       const platform::ui::Image& picture, const DrawOrder& order,
                       std::vector<Fault>& faults) {
  const std::string text = label.text();
  if (text.empty() || label.bounds().width() <= 0 || label.bounds().height() <= 0) return;
  const auto& layout = label.currentLayout();
  const auto bounds = label.bounds();
  if (layout.isTruncated() && !cutWithAReadableEllipsis(label))
    faults.push_back({text, "is cut short (truncated) in " + describe(bounds)});
  // A line's box is 1.2 × its font's size, the glyphs fill the size: a label
  // as tall as its font shows its text whole, so only text taller than its
  // label by more than that leading is cut.
  const double leading = layout.size().height - layout.size().height / 1.2;
  if (layout.size().height > bounds.height() + leading + 1 || layout.size().width > bounds.width() + 1) {
    std::ostringstream out;
    out << "needs " << layout.size().width << " × " << layout.size().height << " but has "
        << describe(bounds);
    faults.push_back({text, out.str()});
  }
  // The drawn lines must lie inside every clipping ancestor and the picture.
  platform::ui::Rect ink;
  bool any = false;
  const auto origin = label.textOrigin();
  for (const auto& line : layout.lines()) {
    platform::ui::Rect r{line.frame.minX() + origin.x, line.frame.minY() + origin.y, line.frame.width(),
                         line.frame.height()};
    if (r.width() <= 0) continue;
    ink = any ? ink.unionWith(r) : r;
    any = true;
  }
  if (any) {
    // Past a scroll view, text is only looked for being in sight at all.
    bool scrolled = false;
    for (const platform::ui::View* v = label.superview(); v; v = v->superview()) {
      // Content past a scroll view's edge is reached by scrolling, not cut;
      // text scrolled wholly out of it is not in the picture at all. Nor is
      // text in sight of its own list that sits on a page its pager shows
      // none of, or past the picture's edge (a segment's page beside the
      // one shown): the scroll views and boxes above are asked too.
      if (v != &root && dynamic_cast<const platform::ui::ScrollView*>(v)) {
        if (!label.convertRect(ink, v).intersects(v->bounds())) return;
        scrolled = true;
        continue;
      }
      if (v == &root || v->clipsToBounds()) {
        const auto inV = label.convertRect(ink, v);
        const auto b = v->bounds();
        // Text wholly past the picture's edge or a clipping box's (a panel
        // parked out of sight until it slides in) is not drawn at all: not
        // cut, not in the picture.
        if (!inV.intersects(b)) return;
        if (!scrolled && (inV.minX() < b.minX() - 1 || inV.minY() < b.minY() - 1 ||
                          inV.maxX() > b.maxX() + 1 || inV.maxY() > b.maxY() + 1)) {
          faults.push_back({text, "runs out of " + std::string(v == &root ? "the picture" : v->className()) +
                                      " " + describe(b) + " (its text at " + describe(inV) + ")"});
          break;
        }
      }
      if (v == &root) break;
    }
  }
  // The colour behind the text as drawn (images, overlays and gradients
  // included), else the nearest opaque background above the label.
  // The text is hard to read when neither its colour nor its strokes as
  // drawn stand out: a label dimmed under an overlay or drawn in its
  // button's colour is read by its strokes, one hidden under another view
  // is not this label's fault.
  const auto inkInRoot = label.convertRect(ink, &root);
  // Its drawn text wholly under an opaque view drawn later (a selected
  // photo's number under the album pop-up, though its badge peeks out):
  // not read in this picture.
  if (any && coveredLaterAt(label, inkInRoot, order)) return;
  auto behind = any ? drawnBackdrop(picture, inkInRoot) : std::nullopt;
  if (!behind) behind = backdrop(label, root);
  if (behind && !shadowOfALaterLabel(label) && !inDisabledControl(label) &&
      !themesOwnPair(inkColour(label), *behind)) {
    const auto colour = over(inkColour(label), *behind);
    double ratio = contrast(colour, *behind);
    if (any) ratio = std::max(ratio, drawnContrast(picture, inkInRoot, *behind));
    std::ostringstream out;
    if (const auto typed = typedColourOfHint(label)) {
      // A hint is read as a hint: it shows on its field, the text typed
      // there reads, and the hint is the fainter of the two.
      const double typedRatio = contrast(over(*typed, *behind), *behind);
      if (ratio < kMinimumHintContrast)
        out << "is a hint that does not show: contrast " << ratio << " with its field";
      else if (typedRatio < kMinimumContrast)
        out << "is the hint of a field whose typed text is hard to read: contrast " << typedRatio;
      else if (contrast(colour, *behind) >= typedRatio)
        out << "is a hint as strong as the field's typed text: an empty field looks filled";
    } else if (ratio < kMinimumContrast) {
      out << "is hard to read: contrast " << ratio << " with the colour behind it";
    }
    if (!out.str().empty()) faults.push_back({text, out.str()});
  }
}

inline void checkTree(const platform::ui::View& view, const platform::ui::View& root,
                      const platform::ui::Image& picture, const DrawOrder& order,
                      std::vector<Fault>& faults) {
  if (!shown(view, root) || coveredLater(view, root, order)) return;
  if (auto* label = dynamic_cast<const platform::ui::Label*>(&view))
    checkLabel(*label, root, picture, order, faults);
  if (auto* box = dynamic_cast<const platform::ui::ImageView*>(&view)) {
    const auto size = view.bounds().size;
    const auto inRoot = view.convertRect(view.bounds(), &root);
    // Judged by what is drawn there: a letter avatar or a spinner over a
    // plain colour is content, not a placeholder.
    if (size.width >= 8 && size.height >= 8 && drawnFlat(picture, inRoot)) {
      const auto& image = box->image();
      // A stretchable picture (one with caps) is a strip, ribbon or frame
      // stretched between its caps: drawn in one colour on purpose.
      if (image && flat(*image) && image->capInsets() == platform::ui::EdgeInsets{})
        faults.push_back({"", "a picture box " + describe(inRoot) + " shows one flat colour"});
      else if (!image && view.backgroundColor().a >= 0.9)
        faults.push_back(
            {"", "an empty picture box " + describe(inRoot) + " is a flat square of its background"});
    }
  }
  for (const auto& sub : view.subviews()) checkTree(*sub, root, picture, order, faults);
}

// Blank: next to nothing differs from the colour of the top left pixel.
// Every gallery picture of every test passes here, pixel by pixel in the
// test's unoptimised code: a pixel stored as the top left one's word is that
// colour (no conversion needed), and the answer is known once enough differ.
inline bool blank(const platform::ui::Image& picture) {
  const int w = picture.pixelWidth(), h = picture.pixelHeight();
  if (w == 0 || h == 0) return true;
  const auto base = picture.pixelAt(0, 0);
  const uint32_t baseWord = picture.data()[0];
  const size_t enough = std::max<size_t>(50, size_t(w) * size_t(h) / 2000);
  size_t differing = 0;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = picture.data() + size_t(y) * size_t(w);
    for (int x = 0; x < w; ++x) {
      if (row[x] == baseWord) continue;
      const auto p = picture.pixelAt(x, y);
      if (std::abs(p.r - base.r) + std::abs(p.g - base.g) + std::abs(p.b - base.b) + std::abs(p.a - base.a) >
              24 &&
          ++differing >= enough)
        return false;
    }
  }
  return true;
}

}  // namespace gallery_detail

// Checks `root` (laid out) and its drawn `picture`, named `name` with its
// theme ("…_light", "…_dark"), failing the test for each fault not in
// `known` or the registered lists. An entry's picture is the name with or
// without the theme.
inline void expectSoundGalleryPicture(const platform::ui::View& root, const platform::ui::Image& picture,
                                      const std::string& name,
                                      const std::vector<GalleryKnownFault>& given = {}) {
  using gallery_detail::Fault;
  std::vector<GalleryKnownFault> known = given;
  known.insert(known.end(), galleryKnownFaults().begin(), galleryKnownFaults().end());
  std::vector<Fault> faults;
  if (gallery_detail::blank(picture)) faults.push_back({"", "the picture is blank"});
  gallery_detail::DrawOrder order;
  gallery_detail::orderOfDrawing(root, root, 1, order);
  gallery_detail::checkTree(root, root, picture, order, faults);
  auto concerns = [&](const GalleryKnownFault& k) {
    return name == k.picture || name == k.picture + "_light" || name == k.picture + "_dark";
  };
  std::set<size_t> used;
  for (const auto& fault : faults) {
    auto it = std::find_if(known.begin(), known.end(),
                           [&](const GalleryKnownFault& k) { return concerns(k) && k.text == fault.text; });
    if (it != known.end()) {
      used.insert(size_t(it - known.begin()));
      continue;
    }
    ADD_FAILURE() << "gallery picture " << name << ": "
                  << (fault.text.empty() ? fault.what : "\"" + fault.text + "\" " + fault.what);
  }
  for (size_t i = 0; i < known.size(); ++i)
    if (concerns(known[i]) && !used.count(i))
      ADD_FAILURE() << "gallery picture " << name << " no longer shows the known fault of \"" << known[i].text
                    << "\" (" << known[i].reason << "): remove its entry";
}

}  // namespace tolvan::testing

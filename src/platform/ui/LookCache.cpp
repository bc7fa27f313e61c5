#include "platform/ui/LookCache.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/DrawContext.h"

namespace platform::ui {

struct LookCache::Entry {
  Key key;
  double scale;
  cairo_surface_t* picture;
};

namespace {

constexpr double kPixelSlack = 1e-6;

bool onWholePixels(double v) {
  return std::abs(v - std::round(v)) <= kPixelSlack;
}

}  // namespace

LookCache::LookCache() = default;

LookCache::~LookCache() {
  clear();
}

LookCache& LookCache::forThisThread() {
  static thread_local LookCache cache;
  return cache;
}

size_t LookCache::entries() const {
  return entries_.size();
}

void LookCache::clear() {
  for (auto& e : entries_) cairo_surface_destroy(e.picture);
  entries_.clear();
}

bool LookCache::draw(DrawContext& ctx, const Rect& bounds, const Key& key,
                     const std::function<void(DrawContext&)>& drawLook) {
  cairo_t* cr = ctx.cairo();
  // A copy of pixels equals drawing only with no rotation, skew or
  // stretch, on the device pixel grid, in the state a fresh context has.
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy != 0 || m.yx != 0 || m.xx != m.yy || !(m.xx > 0)) return false;
  // (A surface with a device scale or a fractional device offset puts its
  // pixels elsewhere than the matrix says.)
  cairo_surface_t* target = cairo_get_group_target(cr);
  double sx = 1, sy = 1, ox = 0, oy = 0;
  cairo_surface_get_device_scale(target, &sx, &sy);
  cairo_surface_get_device_offset(target, &ox, &oy);
  if (sx != 1 || sy != 1 || !onWholePixels(ox) || !onWholePixels(oy)) return false;
  const double s = m.xx;
  const double x = m.x0 + s * bounds.x();
  const double y = m.y0 + s * bounds.y();
  if (!onWholePixels(x) || !onWholePixels(y)) return false;
  if (cairo_get_operator(cr) != CAIRO_OPERATOR_OVER || cairo_get_antialias(cr) != CAIRO_ANTIALIAS_DEFAULT ||
      cairo_get_fill_rule(cr) != CAIRO_FILL_RULE_WINDING || cairo_get_tolerance(cr) != 0.1)
    return false;
  const double pw = std::ceil(bounds.width() * s - kPixelSlack);
  const double ph = std::ceil(bounds.height() * s - kPixelSlack);
  if (!(pw >= 1 && ph >= 1) || pw * ph > kMaxPixels) return false;

  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.scale == s && e.key == key; });
  cairo_surface_t* picture = nullptr;
  if (it != entries_.end()) {
    picture = it->picture;
    std::rotate(it, it + 1, entries_.end());
  } else {
    // Taken before drawing: a look that holds subviews draws them through
    // the renderer, which may reuse the key's storage for theirs.
    Key stored = key;
    picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(pw), int(ph));
    cairo_t* pc = cairo_create(picture);
    cairo_scale(pc, s, s);
    cairo_translate(pc, -bounds.x(), -bounds.y());
    DrawContext pictureCtx(pc, ctx.scale());
    drawLook(pictureCtx);
    cairo_destroy(pc);
    cairo_surface_flush(picture);
    auto bytesOf = [](cairo_surface_t* p) {
      return size_t(cairo_image_surface_get_stride(p)) * size_t(cairo_image_surface_get_height(p));
    };
    size_t bytes = bytesOf(picture);
    for (const auto& e : entries_) bytes += bytesOf(e.picture);
    while (!entries_.empty() && (entries_.size() >= kMaxEntries || bytes > kMaxBytes)) {
      bytes -= bytesOf(entries_.front().picture);
      cairo_surface_destroy(entries_.front().picture);
      entries_.erase(entries_.begin());
    }
    entries_.push_back({std::move(stored), s, picture});
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, picture, std::round(x), std::round(y));
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  // Only the picture's own pixels: a paint would composite the whole clip
  // (the row, or the screen) with the transparent outside of the picture.
  cairo_rectangle(cr, std::round(x), std::round(y), cairo_image_surface_get_width(picture),
                  cairo_image_surface_get_height(picture));
  cairo_fill(cr);
  cairo_restore(cr);
  return true;
}

}  // namespace platform::ui

#pragma once
// Pictures of looks that many views share. A list shows dozens of switches
// that look alike, and each one's rounded, clipped fills cost more to
// rasterise than the rest of its row: a view that names what its look
// depends on (View::lookKey) is drawn once per look, size and scale into an
// image, and after that the image's pixels are copied wherever a view of the
// same look lands on whole device pixels. Elsewhere (fractional positions,
// rotations, unusual drawing state) the view is drawn as usual.
//
// Bounded by entries and by the pictures' bytes, the least recently used
// going first (a chat list shows a look per user: initials on a colour). One
// cache per thread, so renderers on other threads never share pictures.

#include <functional>
#include <typeindex>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class DrawContext;

class LookCache {
 public:
  static constexpr size_t kMaxEntries = 128;
  static constexpr size_t kMaxBytes = size_t{4} << 20;
  // Larger looks are drawn directly: the cache is for small controls.
  static constexpr int kMaxPixels = 512 * 512;

  struct Key {
    std::type_index type;
    std::vector<double> values;
    bool operator==(const Key&) const = default;
  };

  LookCache();
  ~LookCache();
  LookCache(const LookCache&) = delete;
  LookCache& operator=(const LookCache&) = delete;
  static LookCache& forThisThread();

  // Draws the look of `bounds` (in the context's current user space) from
  // its picture, made first through `drawLook` when missing. False, with
  // nothing drawn, when a picture cannot stand in for drawing here.
  bool draw(DrawContext& ctx, const Rect& bounds, const Key& key,
            const std::function<void(DrawContext&)>& drawLook);
  size_t entries() const;
  void clear();

 private:
  struct Entry;
  std::vector<Entry> entries_;  // most recently used last
};

}  // namespace platform::ui

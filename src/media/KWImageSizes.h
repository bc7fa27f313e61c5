#pragma once
// The bounds pictures are fitted into (always with the aspect-fit resize):
// the chat's thumbnails and transfer copies of the image manager, and the
// larger transfer copies and thumbnails of the file client's uploads. An
// unbounded side is the largest finite double, so only the other side
// decides. A size with a side that is not positive (or not finite) has no
// shape to keep: it is answered unchanged (the zero size for the file
// client's thumbnail).

#include <cstdint>

#include "platform/ui/Geometry.h"

namespace tolvan {

class KWImageSizes {
 public:
  // The image manager's thumbnail bounds: long side 150 (300 for transfer),
  // short side at least 80 (160), shapes beyond 3.5 capped.
  static platform::ui::Size thumbSizeForOriginalSize(platform::ui::Size size, bool forTransfer);
  // The image manager's transfer copy: within 640 × 960.
  static platform::ui::Size optimalTransferSizeForSize(platform::ui::Size size);

  // The file client's transfer copy: within 960 on the side that matters.
  static platform::ui::Size fileClientTransferSizeForSize(platform::ui::Size size);
  // The file client's thumbnail bounds for an upload source; the zero size
  // means no thumbnail (a small chat picture).
  static platform::ui::Size fileClientThumbSizeForOriginalSize(platform::ui::Size size, int64_t source);

  // The size the aspect-fit resize gives for `size` in `bounds` (sides cut to
  // whole pixels), as the resize of util/ui computes it.
  static platform::ui::Size aspectFitSize(platform::ui::Size size, platform::ui::Size bounds);

  static bool isUsable(platform::ui::Size size);
};

}  // namespace tolvan

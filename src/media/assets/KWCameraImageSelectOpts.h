#pragma once
// The options of the photo and video picker (presentImageSelectAndSelect-
// ImagesWithOpts): the picker's kind, how many items may be chosen, of what
// kind, the shortest video taken without a warning, and the crop size the
// opener edits a single picture to.

#include <cstdint>
#include <optional>

#include "platform/ui/Geometry.h"

namespace tolvan {

struct KWCameraImageSelectOpts {
  // 0: the plain picker with a done button; 1: the chat's, with a preview
  // and send bar instead.
  uint8_t type = 0;
  // The most items that may be chosen; below 1 counts as 1 (effectiveLimit).
  int64_t limit = 0;
  // 0 photos, 1 videos, 2 both.
  uint32_t resourceType = 0;
  // Seconds; none (the default) is no minimum.
  std::optional<double> minVideoDuration;
  std::optional<platform::ui::Size> cropSize;

  int64_t effectiveLimit() const { return limit < 1 ? 1 : limit; }
  // The photo library's media mask of the resource type (photos for an unknown one).
  uint32_t mediaMask() const { return resourceType == 1 ? 2u : resourceType == 2 ? 3u : 1u; }
};

}  // namespace tolvan

#pragma once
// Small image operations: a solid-colour image, reading pixels, cutting out
// a part at screen scale, greyscale, and the pixel size of an image file read
// from its header without decoding it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/foundation/Result.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

// A 1 × 1 point image (scale 1) of the colour.
std::shared_ptr<platform::ui::Image> imageWithColor(const platform::ui::Color& color);

// `count` pixels of the bitmap from (x, y) on, row after row, as colours of
// the stored (premultiplied) components. Reading outside the bitmap is an
// error value (NSCocoaErrorDomain, NSRangeException-like code 1), not a read
// past the buffer.
platform::Result<std::vector<platform::ui::Color>> getRGBAsAtX(const platform::ui::Image& image, int32_t x,
                                                               int32_t y, int32_t count);

// The part of the image inside `rect` (points), at `scale` (the screen's).
std::shared_ptr<platform::ui::Image> kw_croppedWithRect(const platform::ui::Image& image,
                                                        const platform::ui::Rect& rect, double scale);

// Opaque greyscale by luminosity (transparent parts turn black).
std::shared_ptr<platform::ui::Image> kw_greyscaleImage(const platform::ui::Image& image);

// The pixel size of a PNG or JPEG from its header; (0, 0) for a missing,
// unreadable or unknown file.
platform::ui::Size sizeForRefImage(const std::filesystem::path& file);
// The same for bytes in memory (the header reader itself).
platform::ui::Size imageSizeFromHeader(std::span<const uint8_t> data);

}  // namespace tolvan

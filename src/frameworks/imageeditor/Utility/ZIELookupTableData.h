#pragma once
// Colour cubes from lookup pictures: 33 tiles of 33 × 33 pixels, tile n
// holding blue level n, the pixel column the red level and the pixel row
// (from the top) the green level. The cube holds 33³ RGBA float entries,
// red fastest, then green, then blue: 574,992 bytes.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "frameworks/imageeditor/ZIEExport.h"
#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"

namespace tolvan {

inline constexpr int kZIELookupTableDimension = 33;
inline constexpr size_t kZIELookupTableBytes = 574992;
inline constexpr const char* kZIELookupTableErrorDomain = "ZIELookupTableErrorDomain";
enum ZIELookupTableErrorCode : int64_t {
  kZIELookupTableErrorNoImage = 1,
  kZIELookupTableErrorLayout = 2,  // not 33 tiles of 33 × 33 pixels
};

// The picture's premultiplied RGBA bytes as floats 0...255, row by row from
// the top; nullopt for an empty picture.
ZIE_EXPORT std::optional<std::vector<float>> ZIECreateRGBABitmapFromImage(const platform::ui::Image& image);

// The cube of a lookup picture, or null (and *error) when the picture is
// missing or its size is not the tile layout: sides multiples of 33 and
// exactly 33 tiles. Never reads or writes past either buffer.
ZIE_EXPORT std::shared_ptr<const std::vector<float>> ZIELookupTableDataFromImage(
    const platform::ui::Image* image, platform::Error* error = nullptr);

}  // namespace tolvan

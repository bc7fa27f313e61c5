#pragma once
// One picture of a library asset, synchronously: for work that already runs
// off the main loop and needs the pixels before it goes on (the editor's
// source picture, a QR scan of a picked photo).

#include <memory>

#include "platform/photos/PhotoFetchResult.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

class KWAssetUtils {
 public:
  // The asset's picture within `size` pixels (aspect fit); null for no
  // asset or one the library cannot read. Blocks the caller while it reads:
  // never on the main loop.
  static std::shared_ptr<platform::ui::Image> getAssetImage(const platform::photos::PhotoLibraryAsset* asset,
                                                            platform::ui::Size size);
};

}  // namespace tolvan

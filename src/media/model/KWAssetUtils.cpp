/*
 * Passes the shared photo library a reference once the asset pointer is known to be set, and
 * returns its answer unchanged.
 */
#include "media/model/KWAssetUtils.h"

#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Image.h"

namespace tolvan {

std::shared_ptr<platform::ui::Image> KWAssetUtils::getAssetImage(
    const platform::photos::PhotoLibraryAsset* asset, platform::ui::Size size) {
  if (!asset) return nullptr;
  return platform::photos::PhotoLibrary::shared().image(*asset, size, false);
}

}  // namespace tolvan

/*
 * Saves pictures as PNG files named after the platform clock's time in milliseconds, creating the
 * album folder on the first save.
 */
#include "app/KWPhotoAlbum.h"

#include <chrono>
#include <string>
#include <system_error>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ImageCodec.h"

namespace tolvan {

std::filesystem::path kw_photoAlbumFolder() {
  return platform::appPaths().documents() / "Photos";
}

std::optional<std::filesystem::path> kw_savePictureToPhotoAlbum(const platform::ui::Image& image) {
  const auto folder = kw_photoAlbumFolder();
  // With an error code, a failure is returned as none instead of thrown; a folder that already
  // exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return std::nullopt;
  const auto stamp =
      std::chrono::duration_cast<std::chrono::milliseconds>(platform::clock().now().time_since_epoch())
          .count();
  const std::string stem = "picture-" + std::to_string(stamp);
  auto path = folder / (stem + ".png");
  // Counts up from 2 until a name is free: picture-1000.png, then picture-1000-2.png, then
  // picture-1000-3.png.
  for (int n = 2; std::filesystem::exists(path, ec); ++n)
    path = folder / (stem + "-" + std::to_string(n) + ".png");
  if (!platform::ui::writeImageFile(image, path, platform::ui::ImageFormat::PNG)) return std::nullopt;
  return path;
}

}  // namespace tolvan

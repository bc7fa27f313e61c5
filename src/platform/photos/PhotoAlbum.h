#pragma once
// The saved-photos album: one folder under the data root ("Photos"), where
// every saved picture becomes a PNG file of its own. A save is written on
// the album's own queue and answered once on the main loop: with nothing
// when the file is in place, with an error when the album may not be used
// (the person refused access) or the write failed. The desktop has no
// permission prompt: access is granted unless a test takes it away.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"

namespace platform::photos {

inline constexpr const char* kPhotosErrorDomain = "PHPhotosErrorDomain";
// Access to the album was refused.
inline constexpr int64_t kPhotosErrorAccessUserDenied = 3311;
// The picture could not be written.
inline constexpr int64_t kPhotosErrorWriteFailed = 3300;

class PhotoAlbum {
 public:
  using Completion = std::function<void(const std::optional<Error>& error)>;

  static PhotoAlbum& savedPhotos();

  // "<data root>/Photos".
  std::filesystem::path folder() const;
  // Saves a copy of `image`; `completion` runs once on the main loop.
  void saveImage(std::shared_ptr<const ui::Image> image, Completion completion);
  // The saved pictures, oldest first.
  std::vector<std::filesystem::path> pictures() const;

  void setAccessGranted(bool granted) { accessGranted_ = granted; }
  bool accessGranted() const { return accessGranted_; }

 private:
  std::atomic<bool> accessGranted_{true};
  std::atomic<uint64_t> sequence_{0};
};

}  // namespace platform::photos

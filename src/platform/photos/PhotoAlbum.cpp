/*
 * Saves pictures as PNG files in one folder and lists them again. saveImage() checks access and
 * input and picks the name on the calling thread, then leaves the disk work to the album's queue.
 * Every outcome goes through one helper that posts the completion to the main loop. After a
 * successful write the photo library is notified first, and then the caller is answered.
 */
#include "platform/photos/PhotoAlbum.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace platform::photos {
namespace {

SerialQueue& albumQueue() {
  static SerialQueue queue("com.tolvan.photos.write");
  return queue;
}

// Names sort in the order of saving: the wall time, then a sequence number
// for pictures of the same millisecond.
std::string pictureName(uint64_t sequence) {
  // At 1700000000000 ms, sequence 7 gives IMG-001700000000000-000007.png. The zero padding makes
  // text order agree with number order.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(clock().now().time_since_epoch()).count();
  char name[64];
  std::snprintf(name, sizeof name, "IMG-%015lld-%06llu.png", static_cast<long long>(ms),
                static_cast<unsigned long long>(sequence % 1000000));
  return name;
}

}  // namespace

PhotoAlbum& PhotoAlbum::savedPhotos() {
  static PhotoAlbum album;
  return album;
}

std::filesystem::path PhotoAlbum::folder() const {
  return appPaths().root / "Photos";
}

void PhotoAlbum::saveImage(std::shared_ptr<const ui::Image> image, Completion completion) {
  auto answer = [completion = std::move(completion)](std::optional<Error> error) {
    if (completion) dispatchMain([completion, error] { completion(error); });
  };
  // Access is checked before the picture, so a refused save without a picture reports the refusal.
  if (!accessGranted_) {
    answer(
        Error::described(kPhotosErrorDomain, kPhotosErrorAccessUserDenied, "Access to photos was denied."));
    return;
  }
  if (!image) {
    answer(Error::described(kPhotosErrorDomain, kPhotosErrorWriteFailed, "No picture to save."));
    return;
  }
  // Named before queueing, so the time and number follow the calls to saveImage(), not the moment
  // of writing.
  auto path = folder() / pictureName(sequence_++);
  albumQueue().async([image = std::move(image), path, answer]() mutable {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // A picture of an earlier run with the same name stays as it is.
    const auto stem = path.stem().string();
    // Tries -2, -3 and so on until a name is free. The stem is taken beforehand so that suffixes
    // don't pile up, and an error from exists() ends the loop and is answered as a failed write.
    for (int n = 2; !ec && std::filesystem::exists(path, ec); ++n)
      path.replace_filename(stem + "-" + std::to_string(n) + ".png");
    Error encodeError;
    if (ec || !ui::writeImageFile(*image, path, ui::ImageFormat::PNG, &encodeError)) {
      answer(
          Error::described(kPhotosErrorDomain, kPhotosErrorWriteFailed, "The picture could not be saved."));
      return;
    }
    // The picker's library reads the same folder: it hears of the new picture.
    PhotoLibrary::shared().libraryDidChange();
    answer(std::nullopt);
  });
}

std::vector<std::filesystem::path> PhotoAlbum::pictures() const {
  std::vector<std::filesystem::path> out;
  // A folder that doesn't exist yet gives an empty list instead of an exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder(), ec))
    if (entry.is_regular_file() && entry.path().extension() == ".png") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform::photos

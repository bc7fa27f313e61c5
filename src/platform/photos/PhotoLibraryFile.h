#pragma once
// Reading one file of the photo library: what kind of asset it is (by its
// content, whatever its name: PNG and JPEG pictures, MP4 and QuickTime
// videos), its pixel size, a video's length
// and first picture, and the picture scaled for a thumbnail. Everything
// here reads outside data (any file a person drops into the folder), so it
// is bounded: a picture file above kMaxPictureBytes or kMaxPixels is not
// decoded, a video frame above kMaxVideoSide on a side is not made, and
// every failure is an empty answer, never a crash. Safe on any thread.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace platform::photos {

enum class PhotoLibraryMediaType : uint8_t { Unknown = 0, Image = 1, Video = 2 };

inline constexpr uint64_t kMaxPictureBytes = 48ull * 1024 * 1024;
// Tighter than an image may hold: a library picture is shown, not edited
// at full size on this path.
inline constexpr int64_t kMaxPixels = 40ll * 1024 * 1024;
inline constexpr int kMaxVideoSide = 4096;
inline constexpr uint64_t kMaxVideoBytes = 2ull * 1024 * 1024 * 1024;
// What mediaTypeForContent needs of a file's start.
inline constexpr size_t kMediaSniffBytes = 12;

// By the first bytes: the PNG signature, a JPEG start of image, an ISO
// media file's "ftyp" box; Unknown for anything else.
PhotoLibraryMediaType mediaTypeForContent(std::span<const uint8_t> head);
// The same for a file (Unknown when it cannot be read).
PhotoLibraryMediaType mediaTypeForFile(const std::filesystem::path& path);

struct PhotoLibraryFileInfo {
  PhotoLibraryMediaType mediaType = PhotoLibraryMediaType::Unknown;
  int pixelWidth = 0;
  int pixelHeight = 0;
  // Seconds; 0 for pictures and for videos whose length is not known.
  double duration = 0;
};

// The size of a PNG or JPEG from its header alone (no pixels decoded).
std::optional<PhotoLibraryFileInfo> readPictureInfo(std::span<const uint8_t> data);
// The whole picture, under the caps above; null when it is none.
std::shared_ptr<ui::Image> decodePicture(std::span<const uint8_t> data);

// A video's size and length, and (with `firstFrame`) its first picture.
struct PhotoLibraryVideo {
  PhotoLibraryFileInfo info;
  std::shared_ptr<ui::Image> firstFrame;
};
std::optional<PhotoLibraryVideo> readVideo(std::span<const uint8_t> data, bool firstFrame);
std::optional<PhotoLibraryVideo> readVideoFile(const std::filesystem::path& path, bool firstFrame);

// Info of a library file of either kind; nullopt for a file that is no asset.
std::optional<PhotoLibraryFileInfo> readFileInfo(const std::filesystem::path& path);
// The file's picture (a video's first frame); null when there is none.
// With a target, a JPEG is decoded only as large as the target needs
// (covering it with `fill`, else fitting in it).
std::shared_ptr<ui::Image> readFileImage(const std::filesystem::path& path);
std::shared_ptr<ui::Image> readFileImage(const std::filesystem::path& path, ui::Size target, bool fill);
// decodePicture wanted at a target size, under the same caps.
std::shared_ptr<ui::Image> decodePictureForTarget(std::span<const uint8_t> data, ui::Size target, bool fill);

// `image` scaled to `target` pixels with its proportions kept: aspect fill
// (covers the target, the excess cut off evenly) or aspect fit (inside
// it). Never larger than the image itself; the result has scale 1.
std::shared_ptr<ui::Image> scaledPicture(const ui::Image& image, ui::Size target, bool fill);

}  // namespace platform::photos

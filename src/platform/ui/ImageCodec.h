#pragma once
// Reading PNG, JPEG and GIF files and writing PNG and JPEG. A file that is
// not an image, is cut short or corrupt, or claims more than
// Image::kMaxPixels gives an error value, never a crash. A JPEG's Exif
// orientation becomes the image's orientation (the pixels stay as stored,
// drawing turns them). A GIF decodes to its first frame, which carries the
// file's animation when it has more than one (AnimatedImage, under its
// memory cap; a GIF past the cap decodes to its first frame alone).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class Image;

inline constexpr const char* kImageErrorDomain = "TolvanImageErrorDomain";
enum ImageErrorCode : int64_t {
  kImageErrorUnknownFormat = 1,  // not PNG, JPEG or GIF
  kImageErrorCorrupt = 2,        // the decoder gave up on the data
  kImageErrorTooLarge = 3,       // more pixels than an image may hold
  kImageErrorFile = 4,           // the file could not be read or written
  kImageErrorEncode = 5,
};

enum class ImageFormat { Unknown, PNG, JPEG, GIF };

ImageFormat sniffImageFormat(std::span<const uint8_t> data);

// On failure: nullptr, and *error (when given) says why.
std::shared_ptr<Image> decodeImage(std::span<const uint8_t> data, double scale = 1, Error* error = nullptr);
std::shared_ptr<Image> readImageFile(const std::filesystem::path& path, double scale = 1,
                                     Error* error = nullptr);
// A picture wanted at `pixels` (covering it with `fill`, else fitting in
// it): a JPEG is decoded at the smallest of its DCT scales (1/8 to 8/8)
// that still reaches the target, so a thumbnail never pays for the whole
// picture; other formats decode whole. Scale 1; scaling to the target
// itself is the caller's.
struct DecodeTarget {
  Size pixels;
  bool fill = true;
};
std::shared_ptr<Image> decodeImageForTarget(std::span<const uint8_t> data, const DecodeTarget& target,
                                            Error* error = nullptr);
// A picture to be drawn at most `target.pixels` large (a view's size times
// the screen's scale): decoded as for decodeImageForTarget and, when still
// larger than needed, redrawn (smoothly filtered) to the least size that
// covers or fits the target, orientation applied. Its size in points stays
// the whole picture's, to within one of the pixels it keeps (its scale says
// how many pixels it keeps per point),
// so layout and content modes treat it as the whole picture; it only holds
// fewer pixels. A target without area decodes the whole picture.
std::shared_ptr<Image> decodeImageForDrawing(std::span<const uint8_t> data, const DecodeTarget& target,
                                             Error* error = nullptr);

// How hard the PNG encoder works. Small for files that are kept or sent;
// Fast for pictures written once to be looked at (snapshots, the tests'
// pictures): no row filters and a lighter deflate, a fifth to a quarter of
// the time for files a few per cent larger.
enum class PNGEffort { Small, Fast };

// Encoded bytes; nullopt (and *error) on failure. JPEG quality is 0...1 and
// has no alpha: transparent pixels are laid over white.
std::optional<std::vector<uint8_t>> encodePNG(const Image& image, Error* error = nullptr,
                                              PNGEffort effort = PNGEffort::Small);
std::optional<std::vector<uint8_t>> encodeJPEG(const Image& image, double quality = 0.9,
                                               Error* error = nullptr);
// Written atomically (temporary file, then rename).
bool writeImageFile(const Image& image, const std::filesystem::path& path, ImageFormat format,
                    Error* error = nullptr, double jpegQuality = 0.9, PNGEffort pngEffort = PNGEffort::Small);

}  // namespace platform::ui

#include "platform/ui/ImageCodec.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/foundation/AtomicFile.h"
#include "platform/ui/AnimatedImage.h"
#include "platform/ui/Image.h"

namespace platform::ui {

namespace {

void imageCodecFail(Error* error, ImageErrorCode code, std::string_view description) {
  if (error) *error = Error::described(kImageErrorDomain, code, description);
}

bool tooLarge(uint64_t width, uint64_t height) {
  return width > uint64_t(Image::kMaxSide) || height > uint64_t(Image::kMaxSide) ||
         width * height > uint64_t(Image::kMaxPixels);
}

// ---- PNG, through libpng's simplified interface (it keeps its longjmp inside).

std::shared_ptr<Image> decodePNG(std::span<const uint8_t> data, double scale, Error* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) {
    imageCodecFail(error, kImageErrorCorrupt, png.message);
    png_image_free(&png);
    return nullptr;
  }
  if (tooLarge(png.width, png.height)) {
    png_image_free(&png);
    imageCodecFail(error, kImageErrorTooLarge, "image too large");
    return nullptr;
  }
  png.format = PNG_FORMAT_BGRA;  // straight alpha, bytes B, G, R, A
  auto image = std::make_shared<Image>(static_cast<int>(png.width), static_cast<int>(png.height), scale);
  std::vector<uint8_t> rows(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rows.data(), 0, nullptr)) {
    imageCodecFail(error, kImageErrorCorrupt, png.message);
    png_image_free(&png);
    return nullptr;
  }
  for (int y = 0; y < image->pixelHeight(); ++y) {
    for (int x = 0; x < image->pixelWidth(); ++x) {
      const uint8_t* p = &rows[(size_t(y) * image->pixelWidth() + x) * 4];
      image->setPixel(x, y, {p[2], p[1], p[0], p[3]});
    }
  }
  return image;
}

std::optional<std::vector<uint8_t>> encodePNGBytes(const Image& image, Error* error, PNGEffort effort) {
  // Straight RGBA from the premultiplied words, row by row over the raw data
  // (every test snapshot passes here, so per-pixel calls add up).
  const int width = image.pixelWidth(), height = image.pixelHeight();
  const size_t count = size_t(width) * size_t(height);
  // Every byte is written below: left uninitialised rather than zeroed first.
  std::unique_ptr<uint8_t[]> straight(new uint8_t[std::max<size_t>(count, 1) * 4]);
  // Each pixel is stored as one word in RGBA byte order: one store (and one
  // check of the sanitizer build's) where four byte stores took four.
  const uint32_t* words = image.data();
  uint8_t* o = straight.get();
  for (size_t i = 0; i < count; ++i, o += 4) {
    const uint32_t w = words[i];
    const uint32_t a = w >> 24;
    uint32_t r = (w >> 16) & 0xFF, g = (w >> 8) & 0xFF, b = w & 0xFF;
    if (a == 0) {
      r = g = b = 0;
    } else if (a != 0xFF) {
      r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
      g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
      b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
    }
    const uint32_t rgba = std::endian::native == std::endian::little ? r | g << 8 | b << 16 | a << 24
                                                                     : r << 24 | g << 16 | b << 8 | a;
    std::memcpy(o, &rgba, sizeof rgba);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGBA;
  if (effort == PNGEffort::Fast) png.flags |= PNG_IMAGE_FLAG_FAST;
  // One compression pass into a buffer of the largest size the picture can
  // take (asking libpng for the size first compresses it twice), left
  // uninitialised: the compressed picture fills a fraction of it, and zeroing
  // it wrote and paged in as many bytes again as the picture has.
  const png_alloc_size_t capacity = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::unique_ptr<uint8_t[]> buffer(new uint8_t[capacity]);
  png_alloc_size_t size = capacity;
  if (!png_image_write_to_memory(&png, buffer.get(), &size, 0, straight.get(), 0, nullptr)) {
    imageCodecFail(error, kImageErrorEncode, png.message);
    return std::nullopt;
  }
  return std::vector<uint8_t>(buffer.get(), buffer.get() + size);
}

// ---- JPEG, through libjpeg with an error handler that jumps back here
// instead of exiting. Nothing with a destructor lives between setjmp and the
// libjpeg calls that may jump.

struct JpegError {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  // libjpeg only warns when the data ends early (and fills the rest grey).
  bool endOfData = false;
  bool cutScan = false;
  bool truncated = false;
};

void jpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  err->base.format_message(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

void jpegNoteWarning(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  if (level >= 0) return;
  if (err->base.msg_code == JWRN_JPEG_EOF) {
    err->endOfData = true;
    // Before the picture's size is known: cut in its header.
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->output_height == 0) err->truncated = true;
  }
  // The entropy decoder needed bits the data no longer had: cut in a scan.
  // (A file that lacks only its end marker reaches its end too, but with
  // every scan whole; it is kept.)
  if (err->base.msg_code == JWRN_HIT_MARKER) err->cutScan = true;
  if (err->endOfData && err->cutScan) err->truncated = true;
}

// The orientation entry (tag 0x0112) of the first IFD of an Exif block (the
// bytes after "Exif\0\0"); 0 when absent or malformed. Every offset is
// checked against the block: the bytes come from anywhere.
int exifOrientation(const uint8_t* d, size_t size) {
  if (size < 8) return 0;
  bool little;
  if (d[0] == 'I' && d[1] == 'I') {
    little = true;
  } else if (d[0] == 'M' && d[1] == 'M') {
    little = false;
  } else {
    return 0;
  }
  auto u16 = [&](size_t at) -> uint32_t {
    return little ? d[at] | (d[at + 1] << 8) : (d[at] << 8) | d[at + 1];
  };
  auto u32 = [&](size_t at) -> uint64_t {
    return little ? u16(at) | (uint64_t(u16(at + 2)) << 16) : (uint64_t(u16(at)) << 16) | u16(at + 2);
  };
  if (u16(2) != 42) return 0;
  const uint64_t ifd = u32(4);
  if (ifd + 2 > size) return 0;
  const uint64_t count = u16(static_cast<size_t>(ifd));
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t entry = ifd + 2 + 12 * i;
    if (entry + 12 > size) return 0;
    const size_t e = static_cast<size_t>(entry);
    if (u16(e) != 0x0112) continue;
    // SHORT, at least one value, held in the entry itself.
    if (u16(e + 2) != 3 || u32(e + 4) < 1) return 0;
    const uint32_t v = u16(e + 8);
    return v >= 1 && v <= 8 ? static_cast<int>(v) : 0;
  }
  return 0;
}

ImageOrientation orientationFromExif(int value) {
  switch (value) {
    case 2:
      return ImageOrientation::UpMirrored;
    case 3:
      return ImageOrientation::Down;
    case 4:
      return ImageOrientation::DownMirrored;
    case 5:
      return ImageOrientation::LeftMirrored;
    case 6:
      return ImageOrientation::Right;
    case 7:
      return ImageOrientation::RightMirrored;
    case 8:
      return ImageOrientation::Left;
    default:
      return ImageOrientation::Up;
  }
}

int jpegExifOrientation(const jpeg_decompress_struct& cinfo) {
  static constexpr uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
  for (auto* m = cinfo.marker_list; m; m = m->next) {
    if (m->marker != JPEG_APP0 + 1 || m->data_length < sizeof(kExif)) continue;
    if (!std::equal(std::begin(kExif), std::end(kExif), m->data)) continue;
    return exifOrientation(m->data + sizeof(kExif), m->data_length - sizeof(kExif));
  }
  return 0;
}

// With `keepPointSize`, a picture decoded smaller for `target` keeps the
// whole picture's size in points: its scale is the fraction decoded.
std::shared_ptr<Image> decodeJPEG(std::span<const uint8_t> data, double scale, Error* error,
                                  const DecodeTarget* target = nullptr, bool keepPointSize = false) {
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = jpegErrorExit;
  err.base.emit_message = jpegNoteWarning;
  std::shared_ptr<Image> image;
  std::vector<uint8_t> row;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    imageCodecFail(error, kImageErrorCorrupt, err.message);
    return nullptr;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  // The camera's orientation lives in the Exif block (APP1).
  jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&cinfo, TRUE);
  const int orientation = jpegExifOrientation(cinfo);
  if (tooLarge(cinfo.image_width, cinfo.image_height)) {
    jpeg_destroy_decompress(&cinfo);
    imageCodecFail(error, kImageErrorTooLarge, "image too large");
    return nullptr;
  }
  cinfo.out_color_space = JCS_RGB;
  if (target && target->pixels.width > 0 && target->pixels.height > 0) {
    // The DCT scales by M/8 while it decodes: the smallest M whose picture
    // still covers (or, to fit, reaches) the target, once it is turned upright.
    const bool turned = orientation >= 5;
    const double tw = turned ? target->pixels.height : target->pixels.width;
    const double th = turned ? target->pixels.width : target->pixels.height;
    const double fx = tw / cinfo.image_width, fy = th / cinfo.image_height;
    const double f = target->fill ? std::max(fx, fy) : std::min(fx, fy);
    const int m = static_cast<int>(std::clamp(std::ceil(f * 8 - 1e-9), 1.0, 8.0));
    if (m < 8) {
      cinfo.scale_num = static_cast<unsigned>(m);
      cinfo.scale_denom = 8;
    }
  }
  jpeg_start_decompress(&cinfo);
  // A local of its own: the arguments stay untouched after setjmp.
  const double decodedScale =
      keepPointSize && cinfo.image_width > 0 ? scale * double(cinfo.output_width) / cinfo.image_width : scale;
  image = std::make_shared<Image>(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                                  decodedScale);
  row.resize(size_t(cinfo.output_width) * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&cinfo, rows, 1);
    uint32_t* out = image->mutableData() + size_t(y) * image->pixelWidth();
    for (int x = 0; x < image->pixelWidth(); ++x) {
      const uint8_t* p = &row[size_t(x) * 3];
      out[x] = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  // A file cut short decodes "successfully" with its missing rows grey; it
  // is a damaged file all the same.
  if (err.truncated) {
    imageCodecFail(error, kImageErrorCorrupt, "JPEG data ends early");
    return nullptr;
  }
  if (orientation > 1) return image->withOrientation(orientationFromExif(orientation));
  return image;
}

std::optional<std::vector<uint8_t>> encodeJPEGBytes(const Image& image, double quality, Error* error) {
  jpeg_compress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = jpegErrorExit;
  err.base.emit_message = jpegQuiet;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<uint8_t> row(size_t(image.pixelWidth()) * 3);
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    imageCodecFail(error, kImageErrorEncode, err.message);
    return std::nullopt;
  }
  jpeg_create_compress(&cinfo);
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(image.pixelWidth());
  cinfo.image_height = static_cast<JDIMENSION>(image.pixelHeight());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, static_cast<int>(std::clamp(quality, 0.0, 1.0) * 100), TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < image.pixelWidth(); ++x) {
      // Premultiplied over white: c + (255 - a).
      uint32_t w = image.data()[size_t(y) * image.pixelWidth() + x];
      uint32_t inv = 255 - (w >> 24);
      row[size_t(x) * 3] = static_cast<uint8_t>(((w >> 16) & 0xFF) + inv);
      row[size_t(x) * 3 + 1] = static_cast<uint8_t>(((w >> 8) & 0xFF) + inv);
      row[size_t(x) * 3 + 2] = static_cast<uint8_t>((w & 0xFF) + inv);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<uint8_t> out(buffer, buffer + size);
  free(buffer);
  return out;
}

std::shared_ptr<Image> decodeGIF(std::span<const uint8_t> data, double scale, Error* error) {
  Error animationError;
  if (auto animated = AnimatedImage::decodeGIF(data, &animationError)) {
    auto poster = animated->frameAt(0)->withScale(scale > 0 ? scale : 1);
    return animated->frameCount() > 1 ? poster->withAnimatedImage(std::move(animated)) : poster;
  }
  // Too large to play: still shown, as its first frame.
  if (!animationError.is(kImageErrorDomain, kImageErrorTooLarge)) {
    if (error) *error = animationError;
    return nullptr;
  }
  auto poster = AnimatedImage::decodeGIFPoster(data, error);
  return poster ? poster->withScale(scale > 0 ? scale : 1) : nullptr;
}

}  // namespace

ImageFormat sniffImageFormat(std::span<const uint8_t> d) {
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (d.size() >= 8 && std::equal(std::begin(kPng), std::end(kPng), d.begin())) return ImageFormat::PNG;
  if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImageFormat::JPEG;
  if (d.size() >= 6 && (std::memcmp(d.data(), "GIF87a", 6) == 0 || std::memcmp(d.data(), "GIF89a", 6) == 0))
    return ImageFormat::GIF;
  return ImageFormat::Unknown;
}

std::shared_ptr<Image> decodeImageForTarget(std::span<const uint8_t> data, const DecodeTarget& target,
                                            Error* error) {
  if (sniffImageFormat(data) == ImageFormat::JPEG) return decodeJPEG(data, 1, error, &target);
  return decodeImage(data, 1, error);
}

std::shared_ptr<Image> decodeImageForDrawing(std::span<const uint8_t> data, const DecodeTarget& target,
                                             Error* error) {
  const double tw = target.pixels.width, th = target.pixels.height;
  if (!(tw > 0 && th > 0)) return decodeImage(data, 1, error);
  auto image = sniffImageFormat(data) == ImageFormat::JPEG ? decodeJPEG(data, 1, error, &target, true)
                                                           : decodeImage(data, 1, error);
  // An animation keeps its own frames: a redrawn first frame would stand still.
  if (!image || image->pixelWidth() == 0 || image->pixelHeight() == 0 || image->animatedImage()) return image;
  // The decoded pixels as drawn upright.
  const Size points = image->size();
  const double ow = points.width * image->scale(), oh = points.height * image->scale();
  const double k = target.fill ? std::max(tw / ow, th / oh) : std::min(tw / ow, th / oh);
  // Within a pixel or two of the target already: redrawing would only blur it.
  if (k * ow > ow - 2 || k * oh > oh - 2) return image;
  return image->resized(points, image->scale() * k);
}

std::shared_ptr<Image> decodeImage(std::span<const uint8_t> data, double scale, Error* error) {
  switch (sniffImageFormat(data)) {
    case ImageFormat::PNG:
      return decodePNG(data, scale, error);
    case ImageFormat::JPEG:
      return decodeJPEG(data, scale, error);
    case ImageFormat::GIF:
      return decodeGIF(data, scale, error);
    case ImageFormat::Unknown:
      break;
  }
  imageCodecFail(error, kImageErrorUnknownFormat, "not a PNG, JPEG or GIF image");
  return nullptr;
}

std::shared_ptr<Image> readImageFile(const std::filesystem::path& path, double scale, Error* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    imageCodecFail(error, kImageErrorFile, "cannot open " + path.string());
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decodeImage(bytes, scale, error);
}

std::optional<std::vector<uint8_t>> encodePNG(const Image& image, Error* error, PNGEffort effort) {
  return encodePNGBytes(image, error, effort);
}

std::optional<std::vector<uint8_t>> encodeJPEG(const Image& image, double quality, Error* error) {
  return encodeJPEGBytes(image, quality, error);
}

bool writeImageFile(const Image& image, const std::filesystem::path& path, ImageFormat format, Error* error,
                    double jpegQuality, PNGEffort pngEffort) {
  auto bytes = format == ImageFormat::JPEG ? encodeJPEG(image, jpegQuality, error)
                                           : encodePNG(image, error, pngEffort);
  if (!bytes) return false;
  if (!writeFileAtomically(path, *bytes)) {
    imageCodecFail(error, kImageErrorFile, "cannot write " + path.string());
    return false;
  }
  return true;
}

}  // namespace platform::ui

/*
 * Tells pictures and videos apart by their first bytes, reads their size and length, and decodes
 * them to images. readFileInfo and readFileImage both sniff the file and then branch. Pictures
 * pass through a small header parser that enforces the size limits before a decoder sees the data.
 * Videos go through readVideoFrom, which lets FFmpeg pull bytes from a VideoSource over memory or
 * an open file. Failures come back as nullopt or null, and scaledPicture fits a decoded image to a
 * target as a separate last step.
 */
#include "platform/photos/PhotoLibraryFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "platform/ffmpeg/FFmpegLibraries.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageContext.h"

namespace platform::photos {
namespace {

// Each byte is widened before the shift, because a byte of 0x80 or more shifted by 24 would
// overflow an int. The caller must have checked that four bytes are there: 00 00 02 80 gives 640.
uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Takes 64-bit sides so that a PNG's full 32-bit width arrives unchanged. The sides are tested
// before the product, which keeps w * h from overflowing.
bool withinCaps(int64_t w, int64_t h) {
  return w > 0 && h > 0 && w <= ui::Image::kMaxSide && h <= ui::Image::kMaxSide && w * h <= kMaxPixels;
}

std::optional<PhotoLibraryFileInfo> pngInfo(std::span<const uint8_t> d) {
  // Signature (8), IHDR length (4), "IHDR" (4), width (4), height (4).
  if (d.size() < 24 || std::memcmp(d.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  PhotoLibraryFileInfo info;
  info.mediaType = PhotoLibraryMediaType::Image;
  const uint32_t w = bigEndian32(d.data() + 16), h = bigEndian32(d.data() + 20);
  // Has to come before the casts to int below, which could turn a width above 2,147,483,647
  // negative.
  if (!withinCaps(w, h)) return std::nullopt;
  info.pixelWidth = static_cast<int>(w);
  info.pixelHeight = static_cast<int>(h);
  return info;
}

// Walks the segments from marker to marker until a frame header gives the size. Each turn moves
// forward by at least one byte, so broken data can't hold the loop; running off the end gives
// nullopt.
std::optional<PhotoLibraryFileInfo> jpegInfo(std::span<const uint8_t> d) {
  // Skips the two bytes of the start marker, which the caller's format check has already seen.
  size_t i = 2;
  while (i + 4 <= d.size()) {
    if (d[i] != 0xFF) return std::nullopt;
    const uint8_t marker = d[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone, with no length after them; reading one would take the next
    // marker's bytes for a length.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      i += 2;
      continue;
    }
    const size_t length = (size_t{d[i + 2]} << 8) | d[i + 3];
    // The length counts its own two bytes, so a smaller value is malformed.
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie in the frame range but hold Huffman tables, a reserved extension and
    // arithmetic coding settings, not a picture size.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // From the marker: marker (2), length (2), precision (1), height (2), width (2), nine bytes
      // in all. The length leaves out the marker, hence at least 7.
      if (i + 9 > d.size() || length < 7) return std::nullopt;
      const int h = (d[i + 5] << 8) | d[i + 6];
      const int w = (d[i + 7] << 8) | d[i + 8];
      if (!withinCaps(w, h)) return std::nullopt;
      PhotoLibraryFileInfo info;
      info.mediaType = PhotoLibraryMediaType::Image;
      info.pixelWidth = w;
      info.pixelHeight = h;
      return info;
    }
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // scan before any frame header
    // The marker's two bytes are not part of the length. A segment at 2 with length 16 puts the
    // next marker at 20.
    i += 2 + length;
  }
  return std::nullopt;
}

// FFmpeg reads the video through these, over bytes in memory or a file, so
// that one bounded path serves the library and its fuzz target.
struct VideoSource {
  // Used when `file` is null. Neither the bytes nor the stream is owned, so both must outlive the
  // read.
  std::span<const uint8_t> memory;
  std::ifstream* file = nullptr;
  int64_t fileSize = 0;
  // The one true read position, from 0 to size(). seek changes just this number, and read moves
  // the stream to it.
  int64_t position = 0;

  int64_t size() const { return file ? fileSize : static_cast<int64_t>(memory.size()); }

  static int read(void* opaque, uint8_t* buf, int n) {
    auto* s = static_cast<VideoSource*>(opaque);
    const int64_t left = s->size() - s->position;
    // FFmpeg expects the end-of-file code at the end, not a count of 0.
    if (left <= 0 || n <= 0) return AVERROR_EOF;
    const int64_t take = std::min<int64_t>(left, n);
    if (s->file) {
      // An earlier short read leaves the stream's fail bit set, and seekg would then do nothing.
      s->file->clear();
      s->file->seekg(s->position);
      s->file->read(reinterpret_cast<char*>(buf), take);
      // The file may have shrunk since its size was taken, so the position moves by what really
      // came.
      const auto got = static_cast<int64_t>(s->file->gcount());
      if (got <= 0) return AVERROR_EOF;
      s->position += got;
      return static_cast<int>(got);
    }
    std::memcpy(buf, s->memory.data() + s->position, static_cast<size_t>(take));
    s->position += take;
    return static_cast<int>(take);
  }

  static int64_t seek(void* opaque, int64_t offset, int whence) {
    auto* s = static_cast<VideoSource*>(opaque);
    // FFmpeg may add this flag to the mode; it has to go before the comparisons below can match.
    whence &= ~AVSEEK_FORCE;
    // A question about the size, not a move: the position stays.
    if (whence == AVSEEK_SIZE) return s->size();
    int64_t base = 0;
    if (whence == SEEK_CUR)
      base = s->position;
    else if (whence == SEEK_END)
      base = s->size();
    else if (whence != SEEK_SET)
      return -1;
    // The base is never negative, so only a positive offset can overflow. A negative one is caught
    // below: base 100 with offset -120 gives -20 and is refused.
    if ((offset > 0 && base > std::numeric_limits<int64_t>::max() - offset)) return -1;
    const int64_t target = base + offset;
    // The end itself is a valid position; the next read there reports end of file.
    if (target < 0 || target > s->size()) return -1;
    s->position = target;
    return target;
  }
};

// The log level is global to FFmpeg, so this quiets its other users in the process as well.
void silenceFFmpeg() {
  static std::once_flag once;
  std::call_once(once, [] { TOLVAN_FFMPEG(av_log_set_level)(AV_LOG_QUIET); });
}

// Owns what readVideoFrom allocates, so that each early return there frees whatever exists by
// then.
struct VideoReader {
  AVFormatContext* format = nullptr;
  AVIOContext* io = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* scaler = nullptr;

  ~VideoReader() {
    TOLVAN_FFMPEG(sws_freeContext)(scaler);
    TOLVAN_FFMPEG(av_frame_free)(&frame);
    TOLVAN_FFMPEG(av_packet_free)(&packet);
    TOLVAN_FFMPEG(avcodec_free_context)(&codec);
    // Closed before the I/O context, which it may still use. With AVFMT_FLAG_CUSTOM_IO set,
    // closing leaves that context to us.
    if (format) TOLVAN_FFMPEG(avformat_close_input)(&format);
    if (io) {
      // Freed through io->buffer and not the pointer first allocated, as FFmpeg may have replaced
      // the buffer. Freeing the context does not free it.
      TOLVAN_FFMPEG(av_freep)(&io->buffer);
      TOLVAN_FFMPEG(avio_context_free)(&io);
    }
  }
};

std::shared_ptr<ui::Image> frameImage(VideoReader& r) {
  AVFrame* f = r.frame;
  // Checked again on the frame itself: the decoder can deliver another size than the container
  // announced.
  if (f->width <= 0 || f->height <= 0 || f->width > kMaxVideoSide || f->height > kMaxVideoSide)
    return nullptr;
  // Source and target sizes are equal, so this converts the pixel format without scaling.
  r.scaler = TOLVAN_FFMPEG(sws_getCachedContext)(r.scaler, f->width, f->height,
                                                 static_cast<AVPixelFormat>(f->format), f->width, f->height,
                                                 AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!r.scaler) return nullptr;
  auto image = std::make_shared<ui::Image>(f->width, f->height);
  // Native-endian ARGB32 is BGRA in memory on little-endian machines.
  uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(image->mutableData()), nullptr, nullptr, nullptr};
  int dstStride[4] = {image->stride(), 0, 0, 0};
  TOLVAN_FFMPEG(sws_scale)(r.scaler, f->data, f->linesize, 0, f->height, dst, dstStride);
  // Video pictures carry no alpha: make every pixel opaque.
  uint32_t* px = image->mutableData();
  // Counts whole rows including padding, so one flat loop covers the image: 0x00123456 becomes
  // 0xFF123456.
  const size_t count = static_cast<size_t>(image->stride() / 4) * static_cast<size_t>(f->height);
  for (size_t i = 0; i < count; ++i) px[i] |= 0xFF000000u;
  return image;
}

// Up to the point where `out` is filled, a failure means this is no usable video and gives
// nullopt. After it, a failure only leaves firstFrame empty and the size and length still count.
std::optional<PhotoLibraryVideo> readVideoFrom(VideoSource& source, bool wantFrame) {
  silenceFFmpeg();
  VideoReader r;
  constexpr int kBuffer = 32 * 1024;
  auto* buffer = static_cast<uint8_t*>(TOLVAN_FFMPEG(av_malloc)(kBuffer));
  if (!buffer) return std::nullopt;
  r.io = TOLVAN_FFMPEG(avio_alloc_context)(buffer, kBuffer, 0, &source, &VideoSource::read, nullptr,
                                           &VideoSource::seek);
  if (!r.io) {
    // Without a context nothing owns the buffer yet, so VideoReader could not free it.
    TOLVAN_FFMPEG(av_free)(buffer);
    return std::nullopt;
  }
  r.format = TOLVAN_FFMPEG(avformat_alloc_context)();
  if (!r.format) return std::nullopt;
  r.format->pb = r.io;
  r.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  // These two bound the probing to 4 MiB and five seconds of media, so an odd file can't make the
  // library scan read on and on.
  r.format->probesize = 4 * 1024 * 1024;
  r.format->max_analyze_duration = 5 * AV_TIME_BASE;
  // Only the MP4 family: a file named .mp4 is not read as any other format.
  const AVInputFormat* mp4 = TOLVAN_FFMPEG(av_find_input_format)("mp4");
  if (TOLVAN_FFMPEG(avformat_open_input)(&r.format, nullptr, mp4, nullptr) < 0) {
    r.format = nullptr;  // freed by a failed open
    return std::nullopt;
  }
  if (TOLVAN_FFMPEG(avformat_find_stream_info)(r.format, nullptr) < 0) return std::nullopt;
  const AVCodec* decoder = nullptr;
  // Because a decoder is asked for, streams that FFmpeg has no decoder for are not chosen; a video
  // with no other stream ends as nullopt.
  const int stream = TOLVAN_FFMPEG(av_find_best_stream)(r.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (stream < 0) return std::nullopt;
  const AVStream* st = r.format->streams[stream];
  const AVCodecParameters* par = st->codecpar;
  if (par->width <= 0 || par->height <= 0 || par->width > kMaxVideoSide || par->height > kMaxVideoSide)
    return std::nullopt;

  PhotoLibraryVideo out;
  out.info.mediaType = PhotoLibraryMediaType::Video;
  out.info.pixelWidth = par->width;
  out.info.pixelHeight = par->height;
  double seconds = 0;
  // The container's length counts in AV_TIME_BASE units: 2,500,000 is 2.5 seconds. Failing that,
  // the stream's own ticks are used: 75,000 at 1/30,000 is 2.5 seconds too.
  if (r.format->duration != AV_NOPTS_VALUE && r.format->duration > 0)
    seconds = static_cast<double>(r.format->duration) / AV_TIME_BASE;
  else if (st->duration != AV_NOPTS_VALUE && st->duration > 0 && st->time_base.den > 0)
    seconds = static_cast<double>(st->duration) * av_q2d(st->time_base);
  // A length no camera makes (over a day) is taken as unknown.
  out.info.duration = std::isfinite(seconds) && seconds > 0 && seconds < 86400 ? seconds : 0;
  // Library scans stop here, as they need no picture and opening a decoder is the costly part.
  if (!wantFrame || !decoder) return out;

  // Lets the demuxer drop the sound and other tracks, so they use up little of the packet limit
  // below.
  for (unsigned i = 0; i < r.format->nb_streams; ++i)
    if (static_cast<int>(i) != stream) r.format->streams[i]->discard = AVDISCARD_ALL;
  r.codec = TOLVAN_FFMPEG(avcodec_alloc_context3)(decoder);
  if (!r.codec || TOLVAN_FFMPEG(avcodec_parameters_to_context)(r.codec, par) < 0 ||
      TOLVAN_FFMPEG(avcodec_open2)(r.codec, decoder, nullptr) < 0)
    return out;
  r.packet = TOLVAN_FFMPEG(av_packet_alloc)();
  r.frame = TOLVAN_FFMPEG(av_frame_alloc)();
  if (!r.packet || !r.frame) return out;
  // At most this many packets are read looking for the first picture.
  for (int packets = 0; packets < 600;) {
    // The decoder is asked before it is fed. EAGAIN means it needs more data; other errors, the
    // end of the stream among them, finish the search.
    const int got = TOLVAN_FFMPEG(avcodec_receive_frame)(r.codec, r.frame);
    if (got == 0) {
      out.firstFrame = frameImage(r);
      break;
    }
    if (got != AVERROR(EAGAIN)) break;
    const int read = TOLVAN_FFMPEG(av_read_frame)(r.format, r.packet);
    if (read == AVERROR_EOF) {
      // A null packet tells the decoder that no more will come, so it gives up frames it was
      // holding back for reordering. The next turns then receive a frame or the end, not EAGAIN.
      TOLVAN_FFMPEG(avcodec_send_packet)(r.codec, nullptr);
      continue;
    }
    if (read < 0) break;
    ++packets;
    if (r.packet->stream_index == stream) {
      const int sent = TOLVAN_FFMPEG(avcodec_send_packet)(r.codec, r.packet);
      TOLVAN_FFMPEG(av_packet_unref)(r.packet);
      // A damaged packet is skipped and the search goes on, since a later one may still give a
      // picture.
      if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) break;
    } else {
      TOLVAN_FFMPEG(av_packet_unref)(r.packet);
    }
  }
  return out;
}

// The size is checked before the buffer is allocated. A file that shrinks in between reads short
// and is refused rather than decoded with zeros at its end.
std::optional<std::vector<uint8_t>> readPictureBytes(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > kMaxPictureBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (static_cast<uint64_t>(in.gcount()) != size) return std::nullopt;
  return bytes;
}

}  // namespace

// Each test checks the length first, so short or empty data ends as Unknown. An MP4 or QuickTime
// file starts with a four-byte box size, which is why "ftyp" is looked for at offset 4. Video is
// only a first guess: readVideoFrom still has to find a video stream.
PhotoLibraryMediaType mediaTypeForContent(std::span<const uint8_t> d) {
  static constexpr uint8_t kPNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (d.size() >= 8 && std::memcmp(d.data(), kPNG, 8) == 0) return PhotoLibraryMediaType::Image;
  if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return PhotoLibraryMediaType::Image;
  if (d.size() >= 8 && std::memcmp(d.data() + 4, "ftyp", 4) == 0) return PhotoLibraryMediaType::Video;
  return PhotoLibraryMediaType::Unknown;
}

PhotoLibraryMediaType mediaTypeForFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return PhotoLibraryMediaType::Unknown;
  uint8_t head[kMediaSniffBytes] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  // Just the bytes really read are judged, so the zeros that fill a short file's buffer play no
  // part.
  return mediaTypeForContent(std::span<const uint8_t>(head, static_cast<size_t>(in.gcount())));
}

// Formats other than these two are refused here, even if the image decoder could read them.
std::optional<PhotoLibraryFileInfo> readPictureInfo(std::span<const uint8_t> data) {
  switch (ui::sniffImageFormat(data)) {
    case ui::ImageFormat::PNG:
      return pngInfo(data);
    case ui::ImageFormat::JPEG:
      return jpegInfo(data);
    default:
      return std::nullopt;
  }
}

std::shared_ptr<ui::Image> decodePicture(std::span<const uint8_t> data) {
  if (data.empty() || data.size() > kMaxPictureBytes) return nullptr;
  // The header is read first so that a picture over the cap is never decoded.
  if (!readPictureInfo(data)) return nullptr;
  return ui::decodeImage(data);
}

// Passes the same checks as decodePicture. The result need not have the target's exact size, so
// PhotoLibrary::image runs it through scaledPicture afterwards.
std::shared_ptr<ui::Image> decodePictureForTarget(std::span<const uint8_t> data, ui::Size target, bool fill) {
  if (data.empty() || data.size() > kMaxPictureBytes) return nullptr;
  if (!readPictureInfo(data)) return nullptr;
  return ui::decodeImageForTarget(data, {target, fill});
}

// The data is needed only during the call: a returned frame has pixels of its own.
std::optional<PhotoLibraryVideo> readVideo(std::span<const uint8_t> data, bool firstFrame) {
  if (data.empty()) return std::nullopt;
  VideoSource source;
  source.memory = data;
  return readVideoFrom(source, firstFrame);
}

std::optional<PhotoLibraryVideo> readVideoFile(const std::filesystem::path& path, bool firstFrame) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size == 0 || size > kMaxVideoBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  VideoSource source;
  source.file = &in;
  // Fixed at this point, so a file that grows during the read is still read only up to the size
  // that was checked.
  source.fileSize = static_cast<int64_t>(size);
  return readVideoFrom(source, firstFrame);
}

std::optional<PhotoLibraryFileInfo> readFileInfo(const std::filesystem::path& path) {
  switch (mediaTypeForFile(path)) {
    case PhotoLibraryMediaType::Image: {
      // A picture too large to decode is no asset: it could never be shown.
      std::error_code ec;
      const auto size = std::filesystem::file_size(path, ec);
      if (ec || size > kMaxPictureBytes) return std::nullopt;
      // The header is at the start; 64 KiB holds it (and JPEG's Exif before it) in every camera file.
      std::ifstream in(path, std::ios::binary);
      if (!in) return std::nullopt;
      std::vector<uint8_t> head(64 * 1024);
      in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
      head.resize(static_cast<size_t>(in.gcount()));
      // An empty result can mean a damaged header or one beyond these bytes. A single segment of
      // the largest length, 65,535, puts the next marker at 2 + 2 + 65,535 = 65,539, past the
      // 65,536 bytes read.
      auto info = readPictureInfo(head);
      if (info) return info;
      // A header further in (a very large Exif block): read the whole file, within the cap.
      auto bytes = readPictureBytes(path);
      return bytes ? readPictureInfo(*bytes) : std::nullopt;
    }
    case PhotoLibraryMediaType::Video: {
      auto video = readVideoFile(path, false);
      if (!video) return std::nullopt;
      return video->info;
    }
    default:
      return std::nullopt;
  }
}

std::shared_ptr<ui::Image> readFileImage(const std::filesystem::path& path) {
  // A zero target stands for the whole picture at its own size.
  return readFileImage(path, {0, 0}, false);
}

std::shared_ptr<ui::Image> readFileImage(const std::filesystem::path& path, ui::Size target, bool fill) {
  switch (mediaTypeForFile(path)) {
    case PhotoLibraryMediaType::Image: {
      auto bytes = readPictureBytes(path);
      if (!bytes) return nullptr;
      if (target.width > 0 && target.height > 0) return decodePictureForTarget(*bytes, target, fill);
      return decodePicture(*bytes);
    }
    case PhotoLibraryMediaType::Video: {
      // The target is not used for videos: the first frame comes back at full size and the caller
      // scales it.
      auto video = readVideoFile(path, true);
      return video ? video->firstFrame : nullptr;
    }
    default:
      return nullptr;
  }
}

// Works in pixels, so the image's size is multiplied by its scale first. For 4000 x 3000 and a
// target of 200 x 200, fit takes the smaller factor 0.05 and gives 200 x 150; fill takes the
// larger, 0.0667, and gives 267 x 200 before the cut.
std::shared_ptr<ui::Image> scaledPicture(const ui::Image& image, ui::Size target, bool fill) {
  const ui::Size size = image.size();
  const double sw = size.width * image.scale(), sh = size.height * image.scale();
  // Written as !(x > 0) so that a NaN target is refused too.
  if (sw <= 0 || sh <= 0 || !(target.width > 0) || !(target.height > 0)) return nullptr;
  const double factor = fill ? std::max(target.width / sw, target.height / sh)
                             : std::min(target.width / sw, target.height / sh);
  // Never above 1, so a small picture is not blown up: 100 x 50 stays 100 x 50 for a 200 x 200
  // target, with fill as well.
  const double f = std::min(1.0, factor);
  // At least one pixel a side: 5000 x 10 fitted into 100 x 100 would otherwise round to a height
  // of 0.
  const double w = std::max(1.0, std::round(sw * f)), h = std::max(1.0, std::round(sh * f));
  if (!fill) return image.resized({w, h}, 1);
  // Cover, then cut the excess off evenly.
  const double cw = std::min(w, std::round(target.width)), ch = std::min(h, std::round(target.height));
  ui::ImageContext context({std::max(1.0, cw), std::max(1.0, ch)}, 1);
  // Half the excess falls off each side: a width of 267 in a context of 200 is drawn from x =
  // -33.5.
  context.drawImage(image, ui::Rect{(cw - w) / 2, (ch - h) / 2, w, h});
  return context.image();
}

}  // namespace platform::photos

/*
 * Encodes a short moving picture into an MP4 held in memory and serves it, with a preview PNG, on
 * two GET routes. encodeMP4 passes frames drawn by HlsStreams through the encoder and the muxer,
 * whose output reaches MemoryOut through writeOut and seekOut. mp4() runs that once per process
 * and keeps the bytes, so the first request to need them waits for the encoding. The video route
 * prefers a completed upload and falls back to this shared MP4.
 */
#include "devserver/ForumVideoFiles.h"

#include "devserver/VideoSharingService.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

#include "devserver/CaptchaImages.h"
#include "devserver/DevServer.h"
#include "devserver/HlsStreams.h"
#include "devserver/HttpRouter.h"
#include "platform/ffmpeg/FFmpegLibraries.h"

namespace devserver {

namespace {

constexpr int kFramesPerSecond = HlsStreams::kFramesPerSecond;

// A seekable in-memory output: the MP4 muxer goes back to write its index.
struct MemoryOut {
  std::string bytes;
  size_t position = 0;
};

// Writes over what is there and grows the string only past its end. With 100 bytes held, 20 bytes
// written at position 40 leave the size at 100; written at 90 they make it 110.
int writeOut(void* opaque, uint8_t* data, int size) {
  auto* out = static_cast<MemoryOut*>(opaque);
  const auto n = static_cast<size_t>(size);
  if (out->bytes.size() < out->position + n) out->bytes.resize(out->position + n);
  std::memcpy(out->bytes.data() + out->position, data, n);
  out->position += n;
  return size;
}

int64_t seekOut(void* opaque, int64_t offset, int whence) {
  auto* out = static_cast<MemoryOut*>(opaque);
  // AVSEEK_SIZE asks for the total size and must not move the position. AVSEEK_FORCE can be mixed
  // into whence, so it is masked out below before the comparison.
  if (whence & AVSEEK_SIZE) return static_cast<int64_t>(out->bytes.size());
  int64_t target = offset;
  if ((whence & ~AVSEEK_FORCE) == SEEK_CUR) target += static_cast<int64_t>(out->position);
  if ((whence & ~AVSEEK_FORCE) == SEEK_END) target += static_cast<int64_t>(out->bytes.size());
  if (target < 0) return -1;
  // A target past the end is accepted; the next write fills the gap with zero bytes through
  // resize.
  out->position = static_cast<size_t>(target);
  return target;
}

std::string encodeMP4() {
  // The log level is process-wide, so it is only ever made quieter here, never more verbose.
  if (TOLVAN_FFMPEG(av_log_get_level)() > AV_LOG_ERROR) TOLVAN_FFMPEG(av_log_set_level)(AV_LOG_ERROR);
  const AVCodec* codec = TOLVAN_FFMPEG(avcodec_find_encoder)(AV_CODEC_ID_MPEG4);
  // An empty string is the failure result, which the video route turns into a 500.
  if (!codec) return {};
  AVFormatContext* oc = nullptr;
  if (TOLVAN_FFMPEG(avformat_alloc_output_context2)(&oc, nullptr, "mp4", nullptr) < 0 || !oc) return {};
  AVCodecContext* ctx = TOLVAN_FFMPEG(avcodec_alloc_context3)(codec);
  ctx->width = ForumVideoFiles::kWidth;
  ctx->height = ForumVideoFiles::kHeight;
  ctx->pix_fmt = AV_PIX_FMT_YUV420P;
  ctx->time_base = {1, kFramesPerSecond};
  ctx->framerate = {kFramesPerSecond, 1};
  ctx->gop_size = kFramesPerSecond;
  // Without B-frames packets leave the encoder in display order.
  ctx->max_b_frames = 0;
  ctx->bit_rate = 400000;
  // MP4 keeps the codec's setup data in its own header, so the encoder must put it in extradata.
  // The flag has to be set before avcodec_open2.
  ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  std::string result;
  MemoryOut out;
  AVStream* stream = TOLVAN_FFMPEG(avformat_new_stream)(oc, nullptr);
  auto* buffer = static_cast<uint8_t*>(TOLVAN_FFMPEG(av_malloc)(32 * 1024));
  oc->pb = TOLVAN_FFMPEG(avio_alloc_context)(buffer, 32 * 1024, 1, &out, nullptr, &writeOut, &seekOut);
  AVFrame* frame = TOLVAN_FFMPEG(av_frame_alloc)();
  AVPacket* packet = TOLVAN_FFMPEG(av_packet_alloc)();
  bool ok = stream && oc->pb && TOLVAN_FFMPEG(avcodec_open2)(ctx, codec, nullptr) >= 0 &&
            TOLVAN_FFMPEG(avcodec_parameters_from_context)(stream->codecpar, ctx) >= 0;
  if (ok) {
    // Only a wish: the muxer may pick another time base while writing the header, which is why
    // drain rescales each packet.
    stream->time_base = ctx->time_base;
    ok = TOLVAN_FFMPEG(avformat_write_header)(oc, nullptr) >= 0;
  }
  if (ok) {
    frame->format = ctx->pix_fmt;
    frame->width = ctx->width;
    frame->height = ctx->height;
    TOLVAN_FFMPEG(av_frame_get_buffer)(frame, 0);
    // One frame sent can give no packet or several, so this reads until the encoder has nothing
    // ready.
    auto drain = [&] {
      while (TOLVAN_FFMPEG(avcodec_receive_packet)(ctx, packet) == 0) {
        TOLVAN_FFMPEG(av_packet_rescale_ts)(packet, ctx->time_base, stream->time_base);
        packet->stream_index = stream->index;
        TOLVAN_FFMPEG(av_interleaved_write_frame)(oc, packet);
      }
    };
    for (int n = 0; n < ForumVideoFiles::kSeconds * kFramesPerSecond; ++n) {
      // The encoder may still hold a reference to the last picture; this gives the frame its own
      // copy then, so drawing does not change it.
      TOLVAN_FFMPEG(av_frame_make_writable)(frame);
      HlsStreams::drawFrame(*frame, n);
      // The time base is one frame, so frame n is shown at n / kFramesPerSecond seconds.
      frame->pts = n;
      if (TOLVAN_FFMPEG(avcodec_send_frame)(ctx, frame) < 0) break;
      drain();
    }
    // A null frame makes the encoder give up the packets it still holds. They must be written
    // before the trailer, which builds the index.
    TOLVAN_FFMPEG(avcodec_send_frame)(ctx, nullptr);
    drain();
    ok = TOLVAN_FFMPEG(av_write_trailer)(oc) >= 0;
  }
  // The flush must come before out.bytes is taken. The buffer is freed through the context, as
  // FFmpeg may have replaced the one allocated above, and avformat_free_context does not free a
  // custom pb.
  if (oc->pb) {
    TOLVAN_FFMPEG(avio_flush)(oc->pb);
    TOLVAN_FFMPEG(av_freep)(&oc->pb->buffer);
    TOLVAN_FFMPEG(avio_context_free)(&oc->pb);
  }
  if (ok) result = std::move(out.bytes);
  TOLVAN_FFMPEG(av_packet_free)(&packet);
  TOLVAN_FFMPEG(av_frame_free)(&frame);
  TOLVAN_FFMPEG(avcodec_free_context)(&ctx);
  TOLVAN_FFMPEG(avformat_free_context)(oc);
  return result;
}

// A plain file name below a prefix: letters, digits, "_", "-" and ".".
bool plainName(std::string_view name) {
  // The character set has no slash, so a name stays a single path segment; ".." is refused
  // although its dots are allowed one by one.
  if (name.empty() || name.size() > 128 || name.find("..") != std::string_view::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.';
  });
}

// The preview: the picture's scrolling band in the service's blue.
std::string previewPNG() {
  constexpr int w = 320, h = 180;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 3];
      // In whole numbers the square covers x 40 to 69 and y 75 to 104, 30 pixels each way.
      // Elsewhere x + y is at most 498, so the brightest blue is 140 + 62 = 202 and fits a byte.
      const bool square = y >= h * 5 / 12 && y < h * 7 / 12 && x >= w / 8 && x < w / 8 + h / 6;
      p[0] = square ? 240 : static_cast<uint8_t>(20 + (x + y) / 8);
      p[1] = square ? 240 : static_cast<uint8_t>(60 + (x + y) / 6);
      p[2] = square ? 240 : static_cast<uint8_t>(140 + (x + y) / 8);
    }
  auto png = CaptchaImages::rgbPNG(rgb, w, h);
  return std::string(png.begin(), png.end());
}

}  // namespace

const std::string& ForumVideoFiles::mp4() {
  static std::once_flag once;
  static std::string bytes;
  // Callers arriving together wait for the one encoding. A failed one is kept as well: the bytes
  // stay empty and it is not tried again.
  std::call_once(once, [] { bytes = encodeMP4(); });
  return bytes;
}

void ForumVideoFiles::install(DevServer& server) {
  server.router().get("/video/*", [&server](const HttpRequest& r) {
    const std::string_view name = std::string_view(r.path).substr(std::string_view("/video/").size());
    if (!plainName(name) || !name.ends_with(".mp4")) return HttpResponse::notFound();
    // A finished upload of the video-sharing service plays back as it came.
    if (auto sharing = VideoSharingService::of(server))
      if (auto upload = sharing->upload(std::string(name.substr(0, name.size() - 4)));
          upload && upload->complete())
        return HttpResponse::text(upload->stored, 200, "video/mp4");
    const std::string& bytes = mp4();
    if (bytes.empty()) return HttpResponse::empty(500);
    return HttpResponse::text(bytes, 200, "video/mp4");
  });
  server.router().get("/preview/*", [](const HttpRequest& r) {
    const std::string_view name = std::string_view(r.path).substr(std::string_view("/preview/").size());
    if (!plainName(name)) return HttpResponse::notFound();
    static const std::string png = previewPNG();
    return HttpResponse::text(png, 200, "image/png");
  });
}

}  // namespace devserver

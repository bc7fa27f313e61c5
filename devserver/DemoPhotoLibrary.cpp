/*
 * Fills a folder with demo videos, a QR code and photographs whose file times put them in a fixed
 * order. Videos are drawn and encoded here with FFmpeg, and writeDemoVideo puts a cache in front
 * of the encoder, so a video with known options is copied instead of encoded again.
 * writeDemoPhotoLibrary calls these in turn, notes each path as it is written, and sets the times
 * at the very end.
 */
#include "devserver/DemoPhotoLibrary.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
}

#include "devserver/DemoAccount.h"
#include "devserver/DemoPhotos.h"
#include "devserver/DemoVideoCache.h"
#include "devserver/KeyCache.h"
#include "devserver/UserQRCodes.h"
#include "platform/ffmpeg/FFmpegLibraries.h"
#include "platform/foundation/AtomicFile.h"

namespace devserver {
namespace {

// Pictures per second when the options give none, or a number that is not positive.
constexpr int kFps = 12;

// Paints picture n of a moving pattern into a YUV 4:2:0 frame. Raising n by one shifts the luma
// four steps to the left and changes the first chroma plane by one, so successive pictures differ.
void drawVideoFrame(AVFrame& f, int n) {
  // Each luma row is the same ramp shifted by y + 4n (the pattern repeats
  // every 256 steps), so a row is one copy out of a longer ramp.
  static thread_local std::vector<uint8_t> ramp;
  // The start offset is at most 255, so a row reads up to index width + 254, inside the ramp.
  const size_t need = static_cast<size_t>(f.width) + 256;
  // The ramp's values depend on the index alone, so one made for a wide frame also serves narrower
  // ones and is never shrunk.
  if (ramp.size() < need) {
    ramp.resize(need);
    // The mask 0xBF clears bit 6, so the luma steps between bands and stays within 16 to 207.
    for (size_t v = 0; v < need; ++v) ramp[v] = static_cast<uint8_t>(16 + (v & 0xBF));
  }
  // Copied row by row because linesize may be larger than the width. For y = 10 and n = 3 the row
  // starts at ramp index 22.
  for (int y = 0; y < f.height; ++y)
    std::memcpy(f.data[0] + static_cast<ptrdiff_t>(y) * f.linesize[0], ramp.data() + ((y + n * 4) & 255),
                static_cast<size_t>(f.width));
  // The chroma planes have half the width and height. The first runs from 90 to 153 with n, the
  // second from 170 down to 107 with y.
  for (int y = 0; y < f.height / 2; ++y) {
    std::memset(f.data[1] + static_cast<ptrdiff_t>(y) * f.linesize[1], 90 + (n & 0x3F),
                static_cast<size_t>(f.width / 2));
    std::memset(f.data[2] + static_cast<ptrdiff_t>(y) * f.linesize[2], 170 - (y & 0x3F),
                static_cast<size_t>(f.width / 2));
  }
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Declared ahead for writeDemoVideo; the unnamed namespace further down is the same one, so the
// definition there matches.
bool encodeDemoVideo(const std::filesystem::path& path, const DemoVideoOptions& o);

}  // namespace

bool writeDemoVideoMP4(const std::filesystem::path& path, double seconds, int width, int height) {
  DemoVideoOptions options;
  options.seconds = seconds;
  options.width = width;
  options.height = height;
  return writeDemoVideo(path, options);
}

bool writeDemoVideo(const std::filesystem::path& path, const DemoVideoOptions& options) {
  return writeDemoVideo(path, options, defaultDevServerCacheDir());
}

bool writeDemoVideo(const std::filesystem::path& path, const DemoVideoOptions& options,
                    const std::filesystem::path& cacheDir) {
  // An empty cache folder turns caching off.
  if (cacheDir.empty()) return encodeDemoVideo(path, options);
  const auto file = demoVideoCacheFile(cacheDir, options);
  const auto key = demoVideoCacheKey(options);
  // The key is checked as well as the file name, so a file stored under another key is not used.
  if (auto cached = readDemoVideoCache(file, key)) return writeFile(path, *cached);
  if (!encodeDemoVideo(path, options)) return false;
  // The finished file is read back to fill the cache. If that read fails the video is still good,
  // so the result stays true and the next call encodes again.
  if (auto encoded = platform::readFile(path))
    writeDemoVideoCache(file, key, platform::asStringView(*encoded));
  return true;
}

namespace {

// Encodes the pictures, and a tone if asked, into an MP4 at path. After the container exists,
// failures are gathered in ok instead of returning, so that every path reaches the releases at the
// end.
bool encodeDemoVideo(const std::filesystem::path& path, const DemoVideoOptions& o) {
  // The log level is global to the process; it is lowered to errors and never raised.
  if (TOLVAN_FFMPEG(av_log_get_level)() > AV_LOG_ERROR) TOLVAN_FFMPEG(av_log_set_level)(AV_LOG_ERROR);
  const AVCodec* codec = TOLVAN_FFMPEG(avcodec_find_encoder)(AV_CODEC_ID_MPEG4);
  const int fps = o.fps > 0 ? o.fps : kFps;
  if (!codec || o.width <= 0 || o.height <= 0 || o.seconds <= 0) return false;
  AVFormatContext* oc = nullptr;
  if (TOLVAN_FFMPEG(avformat_alloc_output_context2)(&oc, nullptr, "mp4", path.c_str()) < 0 || !oc)
    return false;
  AVCodecContext* ctx = TOLVAN_FFMPEG(avcodec_alloc_context3)(codec);
  // 4:2:0 halves both sides, so odd sizes are rounded down to even: 321 becomes 320.
  ctx->width = o.width & ~1;
  ctx->height = o.height & ~1;
  ctx->pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick is one picture, which lets the picture number serve as its pts.
  ctx->time_base = {1, fps};
  ctx->framerate = {fps, 1};
  ctx->gop_size = fps;
  ctx->bit_rate = 200000;
  // MP4 keeps the codec's setup data in the file header, not in the stream. The flag must be set
  // before the codec is opened.
  if (oc->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  bool ok = TOLVAN_FFMPEG(avcodec_open2)(ctx, codec, nullptr) >= 0;
  AVStream* stream = ok ? TOLVAN_FFMPEG(avformat_new_stream)(oc, nullptr) : nullptr;
  // Copied after opening, because it is the opened encoder that holds the setup data.
  ok = ok && stream && TOLVAN_FFMPEG(avcodec_parameters_from_context)(stream->codecpar, ctx) >= 0;
  if (ok) stream->time_base = ctx->time_base;
  if (ok && o.quarterTurn) {
    // Shown turned a quarter clockwise, as a phone stores a portrait video.
    auto* matrix = reinterpret_cast<int32_t*>(
        TOLVAN_FFMPEG(av_stream_new_side_data)(stream, AV_PKT_DATA_DISPLAYMATRIX, 9 * sizeof(int32_t)));
    ok = matrix != nullptr;
    if (ok) TOLVAN_FFMPEG(av_display_rotation_set)(matrix, 90);
  }
  // Both stay null for a silent video, and the code below takes a null actx to mean no sound.
  AVCodecContext* actx = nullptr;
  AVStream* astream = nullptr;
  if (ok && o.sound) {
    const AVCodec* aac = TOLVAN_FFMPEG(avcodec_find_encoder)(AV_CODEC_ID_AAC);
    actx = aac ? TOLVAN_FFMPEG(avcodec_alloc_context3)(aac) : nullptr;
    ok = actx != nullptr;
    if (ok) {
      actx->sample_fmt = AV_SAMPLE_FMT_FLTP;
      actx->sample_rate = 48000;
      TOLVAN_FFMPEG(av_channel_layout_default)(&actx->ch_layout, 1);
      actx->bit_rate = 64000;
      actx->time_base = {1, 48000};
      if (oc->oformat->flags & AVFMT_GLOBALHEADER) actx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
      ok = TOLVAN_FFMPEG(avcodec_open2)(actx, aac, nullptr) >= 0;
    }
    astream = ok ? TOLVAN_FFMPEG(avformat_new_stream)(oc, nullptr) : nullptr;
    ok = ok && astream && TOLVAN_FFMPEG(avcodec_parameters_from_context)(astream->codecpar, actx) >= 0;
    if (ok) astream->time_base = actx->time_base;
  }
  ok = ok && TOLVAN_FFMPEG(avio_open)(&oc->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
  // Streams, their parameters and the rotation must be complete by now, as the header describes
  // them.
  ok = ok && TOLVAN_FFMPEG(avformat_write_header)(oc, nullptr) >= 0;
  AVFrame* frame = TOLVAN_FFMPEG(av_frame_alloc)();
  AVFrame* samples = TOLVAN_FFMPEG(av_frame_alloc)();
  AVPacket* packet = TOLVAN_FFMPEG(av_packet_alloc)();
  if (ok) {
    frame->format = ctx->pix_fmt;
    frame->width = ctx->width;
    frame->height = ctx->height;
    ok = TOLVAN_FFMPEG(av_frame_get_buffer)(frame, 0) >= 0;
  }
  // Writes out the packets the encoder has ready; the loop ends when it wants more input or is
  // finished. The muxer may have changed a stream's time base in the header, hence the rescaling.
  // The interleaved write takes over the packet's data and leaves it blank for the next round.
  auto drain = [&](AVCodecContext* c, AVStream* st) {
    while (TOLVAN_FFMPEG(avcodec_receive_packet)(c, packet) == 0) {
      TOLVAN_FFMPEG(av_packet_rescale_ts)(packet, c->time_base, st->time_base);
      packet->stream_index = st->index;
      TOLVAN_FFMPEG(av_interleaved_write_frame)(oc, packet);
    }
  };
  // A part of a picture is cut off: 2.6 seconds at 6 per second make 15 pictures.
  const int frames = static_cast<int>(o.seconds * fps);
  const int64_t totalSamples = actx ? static_cast<int64_t>(o.seconds * actx->sample_rate) : 0;
  int64_t sampleAt = 0;
  for (int n = 0; ok && n < frames; ++n) {
    // The encoder may still hold the last picture's buffer, so drawing needs one of its own.
    TOLVAN_FFMPEG(av_frame_make_writable)(frame);
    drawVideoFrame(*frame, n);
    frame->pts = n;
    if (TOLVAN_FFMPEG(avcodec_send_frame)(ctx, frame) < 0) ok = false;
    drain(ctx, stream);
    // Sound up to this picture's end: a 440 Hz tone.
    const int64_t until =
        actx ? std::min(totalSamples, static_cast<int64_t>(n + 1) * actx->sample_rate / fps) : 0;
    // Only whole encoder frames are sent, and what is left waits for the next picture. At 6
    // pictures per second each spans 8000 samples: with AAC's 1024 the first sends 7 frames (7168)
    // and the second 8 more (15360 of 16000). A last remainder shorter than a frame is left out.
    while (ok && actx && sampleAt + actx->frame_size <= until) {
      // Released and allocated anew each time, since the encoder may keep a reference to the
      // samples sent before.
      TOLVAN_FFMPEG(av_frame_unref)(samples);
      samples->nb_samples = actx->frame_size;
      samples->format = actx->sample_fmt;
      samples->sample_rate = actx->sample_rate;
      ok = TOLVAN_FFMPEG(av_channel_layout_copy)(&samples->ch_layout, &actx->ch_layout) >= 0 &&
           TOLVAN_FFMPEG(av_frame_get_buffer)(samples, 0) >= 0;
      if (!ok) break;
      auto* out = reinterpret_cast<float*>(samples->data[0]);
      // The phase comes from the sample's place in the whole track, so the tone runs on without a
      // click between frames.
      for (int i = 0; i < actx->frame_size; ++i)
        out[i] = 0.2f * static_cast<float>(
                            std::sin(2 * M_PI * 440 * static_cast<double>(sampleAt + i) / actx->sample_rate));
      samples->pts = sampleAt;
      sampleAt += actx->frame_size;
      if (TOLVAN_FFMPEG(avcodec_send_frame)(actx, samples) < 0) ok = false;
      drain(actx, astream);
    }
  }
  if (ok) {
    // A null frame tells the encoder that no more come, and drain then collects the packets it
    // held back.
    TOLVAN_FFMPEG(avcodec_send_frame)(ctx, nullptr);
    drain(ctx, stream);
    if (actx) {
      TOLVAN_FFMPEG(avcodec_send_frame)(actx, nullptr);
      drain(actx, astream);
    }
    // The trailer completes the index a player needs, so it follows the last packet of both
    // streams.
    ok = TOLVAN_FFMPEG(av_write_trailer)(oc) >= 0;
  }
  // The free functions accept null, so this also serves a run that stopped early.
  TOLVAN_FFMPEG(av_packet_free)(&packet);
  TOLVAN_FFMPEG(av_frame_free)(&frame);
  TOLVAN_FFMPEG(av_frame_free)(&samples);
  TOLVAN_FFMPEG(avcodec_free_context)(&ctx);
  TOLVAN_FFMPEG(avcodec_free_context)(&actx);
  // Freeing the context does not close the file, so it is closed first; pb is null if it was never
  // opened.
  if (oc->pb) TOLVAN_FFMPEG(avio_closep)(&oc->pb);
  TOLVAN_FFMPEG(avformat_free_context)(oc);
  return ok;
}

}  // namespace

// Stops with false at the first file that cannot be written and leaves the earlier ones in place.
// The pictures take entries 0 to 8, so the shared photographs must number at least nine.
bool writeDemoPhotoLibrary(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder / "Nature", ec);
  if (!ec) std::filesystem::create_directories(folder / "City", ec);
  if (ec) return false;
  const auto& photos = DemoPhotos::shared();
  // The order of this list becomes the order by date, so a new file belongs where it should
  // appear.
  std::vector<std::filesystem::path> written;
  // Newest first in this order: the two videos to trim, the clip, demo2's QR code, four pictures,
  // then the albums' three and two.
  // The two videos to trim: a 20-second wide one with sound, and a
  // portrait one stored wide with a quarter turn (a phone's portrait).
  DemoVideoOptions wide;
  wide.seconds = 20;
  wide.width = 1920;
  wide.height = 1080;
  // Half the default rate keeps the largest video to 120 pictures instead of 240.
  wide.fps = 6;
  wide.sound = true;
  if (!writeDemoVideo(folder / "Match_highlights.mp4", wide)) return false;
  written.push_back(folder / "Match_highlights.mp4");
  DemoVideoOptions portrait;
  portrait.seconds = 12;
  portrait.width = 640;
  portrait.height = 360;
  // Stored as 640 by 360 and shown as 360 by 640.
  portrait.quarterTurn = true;
  if (!writeDemoVideo(folder / "Portrait.mp4", portrait)) return false;
  written.push_back(folder / "Portrait.mp4");
  if (!writeDemoVideoMP4(folder / "Clip.mp4", 10, 320, 180)) return false;
  written.push_back(folder / "Clip.mp4");
  // A code the QR scanner's album button can read: demo2's profile.
  if (!writeUserQRCodePNG(folder / "QR_demo2.png", kDemo2UID)) return false;
  written.push_back(folder / "QR_demo2.png");
  // The first four photographs become IMG_1001.jpg to IMG_1004.jpg; the albums' pictures below
  // keep their own names.
  for (int i = 0; i < 4; ++i) {
    const auto& p = photos.at(static_cast<size_t>(i)).picture;
    auto path = folder / ("IMG_" + std::to_string(1001 + i) + ".jpg");
    if (!writeFile(path, p.jpeg)) return false;
    written.push_back(path);
  }
  for (int i = 4; i < 7; ++i) {
    const auto& p = photos.at(static_cast<size_t>(i)).picture;
    auto path = folder / "Nature" / (p.name + ".jpg");
    if (!writeFile(path, p.jpeg)) return false;
    written.push_back(path);
  }
  for (int i = 7; i < 9; ++i) {
    const auto& p = photos.at(static_cast<size_t>(i)).picture;
    auto path = folder / "City" / (p.name + ".jpg");
    if (!writeFile(path, p.jpeg)) return false;
    written.push_back(path);
  }
  const auto now = std::filesystem::file_time_type::clock::now();
  // Done after all the writing, since a write sets its own time. One shared now, less a minute per
  // place, puts the first file at now and the thirteenth 12 minutes back. A time that cannot be
  // set does not fail the call.
  for (size_t i = 0; i < written.size(); ++i)
    std::filesystem::last_write_time(written[i], now - std::chrono::minutes(i), ec);
  return true;
}

}  // namespace devserver

/*
 * Serves looping test video over HTTP as HLS playlists and MPEG-TS segments. A request is split
 * into height and sequence number; a playlist is plain text built on the spot, while a segment
 * takes the height's loop from loopFor, which loads it through the cache file or encodes it on
 * first use. mux then wraps one segment's packets with timestamps computed from the sequence
 * number, so no state is kept between requests. The shared state is the table of loops, guarded by
 * a mutex and kept until the process exits. Segment length, key frames and packet indexes all rest
 * on the same frames-per-segment count.
 */
#include "devserver/HlsStreams.h"

#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"
#include "devserver/KeyCache.h"
#include "platform/ffmpeg/FFmpegLibraries.h"
#include "platform/foundation/Clock.h"

namespace devserver {

namespace {

// One height's loop: its packets by segment and the stream parameters the
// muxer copies.
struct EncodedLoop {
  HlsLoopData data;
  // Owned by this struct and freed with its extradata in the destructor, also when building the
  // loop stops halfway.
  AVCodecParameters* parameters = nullptr;
  // Looked up with the loop: the loops are freed at exit, after the FFmpeg
  // loader's own table of libraries (made later, so destroyed earlier).
  decltype(&avcodec_parameters_free) freeParameters = TOLVAN_FFMPEG(avcodec_parameters_free);
  ~EncodedLoop() { freeParameters(&parameters); }
};

// 12 frames a second for 1 second gives 12 frames, and 4 such segments make a loop of 48.
constexpr int kFramesPerSegment = HlsStreams::kFramesPerSecond * HlsStreams::kSegmentSeconds;

// The picture of frame `n`: a diagonal gradient that scrolls and a bright
// square that walks across the frame, so any region changes over time. Rows
// are copied out of one precomputed ramp, so making the loop stays cheap
// even at 1080 lines.
void drawLoopFrame(AVFrame& frame, int n) {
  const int w = frame.width, h = frame.height;
  const int square = h / 6;
  // The modulus keeps the whole square inside the row, so the memset below cannot run past it. At
  // 640 × 360 the square is 60 wide: frame 24 puts it at 320, and frame 47 wraps from 626 to 46.
  const int sx = (n * w / (kFramesPerSegment * HlsStreams::kLoopSegments)) % (w - square);
  const int sy = (h - square) / 2;
  static thread_local std::vector<uint8_t> luma, chroma;
  // The extra 512 entries are one full period of the ramp (128 steps of 4 pixels). The copy below
  // starts at most 4 × 127 = 508 entries in, so reading w bytes stays inside the vector.
  luma.resize(static_cast<size_t>(w) + 512);
  // Same idea for chroma: the start offset is at most 63, under the 64 spare entries.
  chroma.resize(static_cast<size_t>(w) / 2 + 64);
  for (size_t i = 0; i < luma.size(); ++i) luma[i] = static_cast<uint8_t>(16 + ((i / 4) & 0x7F));
  for (size_t i = 0; i < chroma.size(); ++i) chroma[i] = static_cast<uint8_t>(96 + (i & 0x3F));
  for (int y = 0; y < h; ++y) {
    uint8_t* row = frame.data[0] + static_cast<ptrdiff_t>(y) * frame.linesize[0];
    // Each four rows shift the ramp by one step, which makes it diagonal, and each frame shifts it
    // by six steps, or 24 pixels.
    const int base = (y / 4 + n * 6) & 0x7F;
    std::memcpy(row, luma.data() + 4 * base, static_cast<size_t>(w));
    if (y >= sy && y < sy + square) std::memset(row + sx, 235, static_cast<size_t>(square));
  }
  // The chroma planes of 4:2:0 have half the width and half the height of luma.
  for (int y = 0; y < h / 2; ++y) {
    uint8_t* u = frame.data[1] + static_cast<ptrdiff_t>(y) * frame.linesize[1];
    uint8_t* v = frame.data[2] + static_cast<ptrdiff_t>(y) * frame.linesize[2];
    std::memcpy(u, chroma.data() + ((n * 3) & 0x3F), static_cast<size_t>(w / 2));
    std::memset(v, 160 - ((y + n * 2) & 0x3F), static_cast<size_t>(w / 2));
  }
}

const AVCodec* pickEncoder() {
  // H.264 as real streams carry it; MPEG-2 (always built in) otherwise.
  if (const AVCodec* c = TOLVAN_FFMPEG(avcodec_find_encoder_by_name)("libx264")) return c;
  return TOLVAN_FFMPEG(avcodec_find_encoder)(AV_CODEC_ID_MPEG2VIDEO);
}

const char* hlsStreamsEncoderName() {
  const AVCodec* codec = pickEncoder();
  return codec ? codec->name : "none";
}

// Raised whenever the picture drawLoopFrame draws or the encoder's settings
// change, so that a kept loop of the old ones is made again.
constexpr int kHlsLoopVersion = 1;

// Names what the packets depend on, for example "v1 640x360 12fps 1s x4 libx264 avcodec" and the
// library's version number. A difference in any part makes readHlsLoopCache refuse the stored
// file.
std::string hlsStreamsLoopKey(int width, int height) {
  return "v" + std::to_string(kHlsLoopVersion) + " " + std::to_string(width) + "x" + std::to_string(height) +
         " " + std::to_string(HlsStreams::kFramesPerSecond) + "fps " +
         std::to_string(HlsStreams::kSegmentSeconds) + "s x" + std::to_string(HlsStreams::kLoopSegments) +
         " " + hlsStreamsEncoderName() + " avcodec " + std::to_string(TOLVAN_FFMPEG(avcodec_version)());
}

// Draws and encodes the whole loop, sorting packets into segments as they come out. Gives nothing
// when no encoder opens or when a segment ends up without packets.
std::optional<HlsLoopData> hlsStreamsEncode(int width, int height) {
  // The encoder's statistics lines are noise in every test's output.
  if (TOLVAN_FFMPEG(av_log_get_level)() > AV_LOG_ERROR) TOLVAN_FFMPEG(av_log_set_level)(AV_LOG_ERROR);
  const AVCodec* codec = pickEncoder();
  if (!codec) return std::nullopt;
  AVCodecContext* ctx = TOLVAN_FFMPEG(avcodec_alloc_context3)(codec);
  ctx->width = width;
  ctx->height = height;
  ctx->pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick is one frame, so a packet's pts is its frame number. The sorting in drain relies on
  // this.
  ctx->time_base = {1, HlsStreams::kFramesPerSecond};
  ctx->framerate = {HlsStreams::kFramesPerSecond, 1};
  ctx->gop_size = kFramesPerSegment;  // every segment starts with a key frame
  // Without B-frames packets leave in display order, which lets mux use one value for both pts and
  // dts.
  ctx->max_b_frames = 0;
  ctx->bit_rate = static_cast<int64_t>(width) * height;  // small: a few hundred kB per second
  AVDictionary* options = nullptr;
  if (std::string_view(codec->name) == "libx264") {
    TOLVAN_FFMPEG(av_dict_set)(&options, "preset", "ultrafast", 0);
    TOLVAN_FFMPEG(av_dict_set)(&options, "tune", "zerolatency", 0);
    // The 12 here is kFramesPerSegment written out as text and must follow it. Turning scene cuts
    // off keeps the encoder from placing key frames of its own inside a segment.
    TOLVAN_FFMPEG(av_dict_set)(&options, "x264-params", "keyint=12:min-keyint=12:scenecut=0", 0);
  }
  HlsLoopData loop;
  if (TOLVAN_FFMPEG(avcodec_open2)(ctx, codec, &options) < 0) {
    TOLVAN_FFMPEG(av_dict_free)(&options);
    TOLVAN_FFMPEG(avcodec_free_context)(&ctx);
    return std::nullopt;
  }
  // avcodec_open2 leaves the options it did not use in the dictionary, so it is freed on success
  // as well as on failure.
  TOLVAN_FFMPEG(av_dict_free)(&options);
  // Read after opening, since the encoder may settle its profile, level and extradata only then.
  loop.codecId = ctx->codec_id;
  loop.pixelFormat = ctx->pix_fmt;
  loop.width = ctx->width;
  loop.height = ctx->height;
  loop.profile = ctx->profile;
  loop.level = ctx->level;
  if (ctx->extradata && ctx->extradata_size > 0)
    loop.extradata.assign(reinterpret_cast<const char*>(ctx->extradata),
                          static_cast<size_t>(ctx->extradata_size));
  loop.segments.resize(HlsStreams::kLoopSegments);

  AVFrame* frame = TOLVAN_FFMPEG(av_frame_alloc)();
  frame->format = ctx->pix_fmt;
  frame->width = width;
  frame->height = height;
  TOLVAN_FFMPEG(av_frame_get_buffer)(frame, 0);
  AVPacket* packet = TOLVAN_FFMPEG(av_packet_alloc)();
  auto drain = [&] {
    while (TOLVAN_FFMPEG(avcodec_receive_packet)(ctx, packet) == 0) {
      const int64_t index = packet->pts;
      // Frame 13 goes to segment 13 / 12 = 1.
      const size_t segment = static_cast<size_t>(index / kFramesPerSegment);
      if (segment < loop.segments.size())
        loop.segments[segment].push_back(
            {std::string(reinterpret_cast<const char*>(packet->data), packet->size), index,
             (packet->flags & AV_PKT_FLAG_KEY) != 0});
      TOLVAN_FFMPEG(av_packet_unref)(packet);
    }
  };
  const int total = kFramesPerSegment * HlsStreams::kLoopSegments;
  for (int n = 0; n < total; ++n) {
    // The encoder may still hold a reference to the last picture's buffer. This gives the frame a
    // buffer of its own before it is drawn over.
    TOLVAN_FFMPEG(av_frame_make_writable)(frame);
    drawLoopFrame(*frame, n);
    frame->pts = n;
    // A key frame at each segment start, whatever the encoder would choose.
    frame->pict_type = n % kFramesPerSegment == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (TOLVAN_FFMPEG(avcodec_send_frame)(ctx, frame) < 0) break;
    drain();
  }
  // A null frame tells the encoder that the input has ended, so that the last drain gets any
  // packets it held back.
  TOLVAN_FFMPEG(avcodec_send_frame)(ctx, nullptr);
  drain();
  TOLVAN_FFMPEG(av_packet_free)(&packet);
  TOLVAN_FFMPEG(av_frame_free)(&frame);
  TOLVAN_FFMPEG(avcodec_free_context)(&ctx);
  // An encode that broke off at frame 30, say, leaves segment 3 empty. Such a loop is dropped
  // here, as readHlsLoopBody would refuse it too.
  for (const auto& segment : loop.segments)
    if (segment.empty()) return std::nullopt;
  return loop;
}

// The muxer's view of a loop: its parameters as FFmpeg's structure.
std::unique_ptr<EncodedLoop> hlsStreamsLoopOf(HlsLoopData data) {
  auto loop = std::make_unique<EncodedLoop>();
  loop->parameters = TOLVAN_FFMPEG(avcodec_parameters_alloc)();
  if (!loop->parameters) return nullptr;
  AVCodecParameters& p = *loop->parameters;
  p.codec_type = AVMEDIA_TYPE_VIDEO;
  p.codec_id = static_cast<AVCodecID>(data.codecId);
  p.format = data.pixelFormat;
  p.width = data.width;
  p.height = data.height;
  p.profile = data.profile;
  p.level = data.level;
  if (!data.extradata.empty()) {
    // Allocated with FFmpeg's allocator because avcodec_parameters_free releases it. The zeroed
    // padding is there for FFmpeg's parsers, which may read a little past the end.
    p.extradata = static_cast<uint8_t*>(
        TOLVAN_FFMPEG(av_mallocz)(data.extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!p.extradata) return nullptr;
    std::copy(data.extradata.begin(), data.extradata.end(), p.extradata);
    p.extradata_size = static_cast<int>(data.extradata.size());
  }
  // Moved last, as the parameters above are filled from data.
  loop->data = std::move(data);
  return loop;
}

// Read from the cache folder or encoded, once per process and height.
const EncodedLoop* loopFor(int height) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<EncodedLoop>> loops;
  // Tested before the table is touched, so an unknown height adds no entry.
  if (!HlsStreams::widthForHeight(height)) return nullptr;
  std::lock_guard lock(mutex);
  auto& slot = loops[height];
  // A failed load leaves the slot empty, and the next request for this height tries again.
  if (!slot)
    if (auto data = HlsStreams::loadLoop(defaultDevServerCacheDir(), height))
      slot = hlsStreamsLoopOf(std::move(*data));
  return slot.get();
}

// Builds a complete MPEG-TS file in memory with a muxer of its own, so each segment carries its
// own stream tables and calls share nothing but the read-only loop. Returns an empty string when
// the muxer cannot be set up.
std::string mux(const EncodedLoop& loop, uint64_t sequence) {
  AVFormatContext* oc = nullptr;
  if (TOLVAN_FFMPEG(avformat_alloc_output_context2)(&oc, nullptr, "mpegts", nullptr) < 0 || !oc) return {};
  AVStream* stream = TOLVAN_FFMPEG(avformat_new_stream)(oc, nullptr);
  TOLVAN_FFMPEG(avcodec_parameters_copy)(stream->codecpar, loop.parameters);
  stream->time_base = {1, 90000};
  std::string out;
  if (TOLVAN_FFMPEG(avio_open_dyn_buf)(&oc->pb) == 0 &&
      TOLVAN_FFMPEG(avformat_write_header)(oc, nullptr) >= 0) {
    // The loop repeats by remainder while the timestamps go on: with 4 segments, sequence 5 takes
    // the packets of segment 1 but starts at frame 5 × 12 = 60.
    const auto& packets = loop.data.segments[sequence % loop.data.segments.size()];
    const int64_t first = static_cast<int64_t>(sequence) * kFramesPerSegment;
    AVPacket* packet = TOLVAN_FFMPEG(av_packet_alloc)();
    for (const auto& p : packets) {
      if (TOLVAN_FFMPEG(av_new_packet)(packet, static_cast<int>(p.data.size())) < 0) break;
      std::copy(p.data.begin(), p.data.end(), packet->data);
      // The stored index counts over the whole loop, so only its place within the segment is
      // added. Packet 13 in sequence 5 becomes frame 60 + 1 = 61, which is 457500 at 90000 ticks a
      // second.
      const int64_t index = first + p.index % kFramesPerSegment;
      packet->pts = packet->dts =
          TOLVAN_FFMPEG(av_rescale_q)(index, {1, HlsStreams::kFramesPerSecond}, stream->time_base);
      packet->duration = TOLVAN_FFMPEG(av_rescale_q)(1, {1, HlsStreams::kFramesPerSecond}, stream->time_base);
      if (p.key) packet->flags |= AV_PKT_FLAG_KEY;
      packet->stream_index = 0;
      TOLVAN_FFMPEG(av_write_frame)(oc, packet);
      // av_write_frame leaves the packet with its caller, so its data is released here before the
      // packet is used again.
      TOLVAN_FFMPEG(av_packet_unref)(packet);
    }
    TOLVAN_FFMPEG(av_packet_free)(&packet);
    // The trailer flushes what the muxer still buffers, so it has to come before the buffer is
    // closed and copied.
    TOLVAN_FFMPEG(av_write_trailer)(oc);
    uint8_t* bytes = nullptr;
    const int size = TOLVAN_FFMPEG(avio_close_dyn_buf)(oc->pb, &bytes);
    // Marks the buffer as closed, so the clean-up below does not close it a second time.
    oc->pb = nullptr;
    out.assign(reinterpret_cast<const char*>(bytes), size > 0 ? static_cast<size_t>(size) : 0);
    TOLVAN_FFMPEG(av_free)(bytes);
  }
  // Reached with an open buffer only when the header could not be written.
  if (oc->pb) {
    uint8_t* bytes = nullptr;
    TOLVAN_FFMPEG(avio_close_dyn_buf)(oc->pb, &bytes);
    TOLVAN_FFMPEG(av_free)(bytes);
  }
  TOLVAN_FFMPEG(avformat_free_context)(oc);
  return out;
}

// Segment addresses are relative to the playlist's own: "360/7.ts" in /hls/room/360.m3u8 leads to
// /hls/room/360/7.ts, the form serve takes apart. Without the end tag a player keeps reloading the
// playlist for new segments.
std::string playlist(int height, uint64_t first, int count, bool ended) {
  std::string text =
      "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:" + std::to_string(HlsStreams::kSegmentSeconds) +
      "\n#EXT-X-MEDIA-SEQUENCE:" + std::to_string(first) + "\n";
  for (int i = 0; i < count; ++i) {
    text += "#EXTINF:" + std::to_string(HlsStreams::kSegmentSeconds) + ".000,\n";
    text += std::to_string(height) + "/" + std::to_string(first + i) + ".ts\n";
  }
  if (ended) text += "#EXT-X-ENDLIST\n";
  return text;
}

// "<a>/<b>" below a prefix: the two parts, or nothing.
std::optional<std::pair<std::string, std::string>> hlsStreamsSplit(std::string_view rest) {
  // Cuts at the first slash only, so the second part may hold more of them. serve splits that part
  // again for a segment's path.
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  return std::make_pair(std::string(rest.substr(0, slash)), std::string(rest.substr(slash + 1)));
}

std::optional<uint64_t> wholeNumber(std::string_view text) {
  // Eighteen digits always fit in 64 bits, so the sum below cannot overflow. Signs, spaces and
  // empty text are refused.
  if (text.empty() || text.size() > 18) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value;
}

// `finished`: the segments of a finished stream (a recording or a clip); 0
// for a live one.
HttpResponse serve(const std::string& path, std::string_view prefix, int finished,
                   platform::MonoTime started) {
  const bool live = finished == 0;
  // The path must start with prefix, which the routes in install see to. "/hls/room/360/7.ts"
  // gives "room" and "360/7.ts". The first part is not looked at further, so every channel or
  // video name shows the same pictures.
  auto parts = hlsStreamsSplit(std::string_view(path).substr(prefix.size()));
  if (!parts) return HttpResponse::notFound();
  const std::string& name = parts->second;  // "<height>.m3u8" or "<height>/<seq>.ts"
  constexpr std::string_view kPlaylist = ".m3u8", kSegment = ".ts";
  if (name.size() > kPlaylist.size() && name.ends_with(kPlaylist)) {
    auto height = wholeNumber(std::string_view(name).substr(0, name.size() - kPlaylist.size()));
    if (!height || !HlsStreams::widthForHeight(static_cast<int>(*height))) return HttpResponse::notFound();
    std::string body;
    if (live) {
      const auto elapsed = platform::clock().monotonicNow() - started;
      // After 7.9 seconds the window starts at segment 7 and lists 7 to 10. The floor of 0 keeps a
      // negative time from turning into a huge unsigned number.
      const auto first = static_cast<uint64_t>(std::max<int64_t>(
          0,
          std::chrono::duration_cast<std::chrono::seconds>(elapsed).count() / HlsStreams::kSegmentSeconds));
      body = HlsStreams::livePlaylist(static_cast<int>(*height), first);
    } else {
      body = playlist(static_cast<int>(*height), 0, finished, true);
    }
    return HttpResponse::text(std::move(body), 200, "application/vnd.apple.mpegurl");
  }
  auto segment = hlsStreamsSplit(name);
  if (!segment || !segment->second.ends_with(kSegment)) return HttpResponse::notFound();
  auto height = wholeNumber(segment->first);
  auto sequence =
      wholeNumber(std::string_view(segment->second).substr(0, segment->second.size() - kSegment.size()));
  if (!height || !sequence || !HlsStreams::widthForHeight(static_cast<int>(*height)))
    return HttpResponse::notFound();
  // Only finished streams have a last segment. A live one answers for any sequence number, inside
  // the playlist's window or not.
  if (!live && *sequence >= static_cast<uint64_t>(finished)) return HttpResponse::notFound();
  auto bytes = HlsStreams::segment(static_cast<int>(*height), *sequence);
  // The height is known to be served by now, so empty bytes mean that loading or muxing failed,
  // not that the address was wrong.
  if (bytes.empty()) return HttpResponse::empty(500);
  return HttpResponse::text(std::move(bytes), 200, "video/mp2t");
}

}  // namespace

// The one list of served heights: the playlists, the segments and the loop loader all ask it
// first. A new height needs a case here.
std::optional<int> HlsStreams::widthForHeight(int height) {
  switch (height) {
    case 360:
      return 640;
    case 720:
      return 1280;
    case 1080:
      return 1920;
    default:
      return std::nullopt;
  }
}

std::optional<HlsLoopData> HlsStreams::loadLoop(const std::filesystem::path& cacheDir, int height) {
  const auto width = widthForHeight(height);
  if (!width) return std::nullopt;
  if (cacheDir.empty()) return hlsStreamsEncode(*width, height);
  const auto key = hlsStreamsLoopKey(*width, height);
  const auto file = cacheDir / ("hls-loop-" + std::to_string(height) + ".bin");
  // The size is compared again because the key and the stored numbers are separate fields of the
  // file, and the body check only bounds width and height.
  if (auto kept = readHlsLoopCache(file, key, kLoopSegments, kFramesPerSegment);
      kept && kept->width == *width && kept->height == height)
    return kept;
  auto made = hlsStreamsEncode(*width, height);
  // Failing to store the loop does not fail the load: the fresh loop is returned either way.
  if (made) writeHlsLoopCache(file, key, *made);
  return made;
}

std::string HlsStreams::segment(int height, uint64_t sequence) {
  const EncodedLoop* loop = loopFor(height);
  return loop ? mux(*loop, sequence) : std::string();
}

std::string HlsStreams::livePlaylist(int height, uint64_t firstSequence) {
  return playlist(height, firstSequence, kWindowSegments, false);
}

void HlsStreams::drawFrame(AVFrame& frame, int n) {
  drawLoopFrame(frame, n);
}

void HlsStreams::install(DevServer& server) {
  // Copied into the handlers, so live sequence numbers count from this call. The recording and
  // clip routes pass it along, but serve reads it only for live playlists.
  const auto started = platform::clock().monotonicNow();
  server.router().get("/hls/*",
                      [started](const HttpRequest& r) { return serve(r.path, "/hls/", 0, started); });
  server.router().get(
      "/vod/*", [started](const HttpRequest& r) { return serve(r.path, "/vod/", kVodSegments, started); });
  server.router().get(
      "/clip/*", [started](const HttpRequest& r) { return serve(r.path, "/clip/", kClipSegments, started); });
}

}  // namespace devserver

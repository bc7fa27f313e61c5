// Seeking the devserver's 720p recorded stream (its first twenty 1 s MPEG-TS
// segments of H.264 at 12 pictures per second, the bytes the forum player
// fetches) to ten positions and producing the first picture at or after each,
// as the player shows it (converted to the UI's ARGB32 image) — beside
// FFmpeg's own loop on the same bytes: av_seek_frame back to the key frame,
// flush, decode until the first picture at the target and convert that one
// picture with swscale. The ratio is what our decoder's seek (its skip of the
// pictures before the target, its bookkeeping) costs over the bare loop.
// Both sides decode on one thread.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "BenchSize.h"
#include "PairedTiming.h"
#include "devserver/HlsStreams.h"
#include "platform/media/StreamDecoder.h"
#include "platform/ui/Image.h"

namespace {

constexpr int kPositions = 10;

std::string recordedStream() {
  std::string bytes;
  for (int i = 0; i < 20; ++i) bytes += devserver::HlsStreams::segment(720, static_cast<uint64_t>(i));
  return bytes;
}

// Ten targets spread over the stream, not in order (a person drags back and forth).
double target(int i) {
  static const double spots[kPositions] = {9.5, 2.25, 17.0, 4.75, 12.4, 0.5, 15.6, 7.1, 18.9, 10.8};
  return spots[i];
}

struct Memory {
  const std::string* data;
  size_t position = 0;
};

int readMemory(void* opaque, uint8_t* buffer, int size) {
  auto* m = static_cast<Memory*>(opaque);
  const size_t n = std::min(m->data->size() - m->position, static_cast<size_t>(size));
  if (n == 0) return AVERROR_EOF;
  std::memcpy(buffer, m->data->data() + m->position, n);
  m->position += n;
  return static_cast<int>(n);
}

int64_t seekMemory(void* opaque, int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(opaque);
  if (whence & AVSEEK_SIZE) return static_cast<int64_t>(m->data->size());
  int64_t to = offset;
  if ((whence & ~AVSEEK_FORCE) == SEEK_CUR) to += static_cast<int64_t>(m->position);
  if ((whence & ~AVSEEK_FORCE) == SEEK_END) to += static_cast<int64_t>(m->data->size());
  if (to < 0 || to > static_cast<int64_t>(m->data->size())) return -1;
  m->position = static_cast<size_t>(to);
  return to;
}

// FFmpeg's own seek-and-decode loop; the pictures produced (one per target).
int ffmpegSeeks(const std::string& bytes) {
  Memory memory{&bytes};
  auto* buffer = static_cast<uint8_t*>(av_malloc(32 * 1024));
  AVIOContext* pb = avio_alloc_context(buffer, 32 * 1024, 0, &memory, &readMemory, nullptr, &seekMemory);
  AVFormatContext* format = avformat_alloc_context();
  format->pb = pb;
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  int shown = 0;
  if (avformat_open_input(&format, nullptr, av_find_input_format("mpegts"), nullptr) == 0 &&
      avformat_find_stream_info(format, nullptr) >= 0) {
    const AVCodec* decoder = nullptr;
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, format->streams[video]->codecpar);
    avcodec_open2(codec, decoder, nullptr);
    const AVRational tb = format->streams[video]->time_base;
    const double start = format->start_time != AV_NOPTS_VALUE ? double(format->start_time) / AV_TIME_BASE : 0;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    for (int i = 0; i < kPositions; ++i) {
      const double t = target(i);
      av_seek_frame(format, -1, int64_t((t + start) * AV_TIME_BASE), AVSEEK_FLAG_BACKWARD);
      avcodec_flush_buffers(codec);
      bool found = false;
      while (!found && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == video) avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        while (!found && avcodec_receive_frame(codec, frame) == 0) {
          if (double(frame->best_effort_timestamp) * av_q2d(tb) - start + 5e-4 >= t) {
            scaler = sws_getCachedContext(
                scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
                frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            std::unique_ptr<uint32_t[]> pixels(new uint32_t[size_t(frame->width) * size_t(frame->height)]);
            uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(pixels.get()), nullptr, nullptr, nullptr};
            int dstStride[4] = {frame->width * 4, 0, 0, 0};
            sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
            benchmark::DoNotOptimize(pixels.get());
            found = true;
            ++shown;
          }
          av_frame_unref(frame);
        }
      }
    }
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
  } else if (format) {
    avformat_free_context(format);
  }
  av_freep(&pb->buffer);
  avio_context_free(&pb);
  return shown;
}

// The player's decoder: seek, then the next picture (the first it shows).
int playerSeeks(const std::string& bytes) {
  std::atomic<bool> cancelled{false};
  platform::media::StreamDecoder decoder({}, cancelled);
  if (decoder.openMemory(bytes)) return 0;
  int shown = 0;
  for (int i = 0; i < kPositions; ++i) {
    if (!decoder.seek(target(i))) return shown;
    auto frame = decoder.next();
    if (!frame || frame->seconds + 1e-3 < target(i)) return shown;
    benchmark::DoNotOptimize(frame->image->data());
    ++shown;
  }
  return shown;
}

void BM_Seek720pRecordedTenPositions(benchmark::State& state) {
  const std::string bytes = recordedStream();
  bench::runPaired(
      state,
      [&] {
        if (playerSeeks(bytes) != kPositions) state.SkipWithError("a seek showed no picture at its target");
      },
      [&] {
        if (ffmpegSeeks(bytes) != kPositions) state.SkipWithError("ffmpeg's loop showed no picture");
      },
      "player_seek_ms", "ffmpeg_seek_ms");
}
BENCHMARK(BM_Seek720pRecordedTenPositions)->Unit(benchmark::kMillisecond);

}  // namespace

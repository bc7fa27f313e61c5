// Ten seconds of the devserver's 720p live stream (ten 1 s MPEG-TS segments
// of H.264 at 12 pictures per second, the bytes the player fetches), decoded
// and converted to the UI's ARGB32 images by the player's decoder, beside
// FFmpeg's own demux-and-decode loop over the same bytes with no conversion:
// the ratio is what the conversion and our decoder's bookkeeping cost over
// the bare decode. A second benchmark puts the conversion into the limit
// (the same loop, each picture converted by swscale into a new BGRA buffer
// with the player's settings): what the player costs beyond decoding and
// converting at all. Both sides decode on one thread.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>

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

std::string stream(int segments) {
  std::string bytes;
  for (int i = 0; i < segments; ++i) bytes += devserver::HlsStreams::segment(720, static_cast<uint64_t>(i));
  return bytes;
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

// FFmpeg's own loop: demux, send packets, receive pictures; with `convert`,
// each picture also converted to BGRA in a buffer of its own.
int ffmpegDecode(const std::string& bytes, bool convert = false) {
  Memory memory{&bytes};
  auto* buffer = static_cast<uint8_t*>(av_malloc(32 * 1024));
  AVIOContext* pb = avio_alloc_context(buffer, 32 * 1024, 0, &memory, &readMemory, nullptr, nullptr);
  AVFormatContext* format = avformat_alloc_context();
  format->pb = pb;
  format->flags |= AVFMT_FLAG_CUSTOM_IO;
  int pictures = 0;
  if (avformat_open_input(&format, nullptr, av_find_input_format("mpegts"), nullptr) == 0 &&
      avformat_find_stream_info(format, nullptr) >= 0) {
    const AVCodec* decoder = nullptr;
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    AVCodecContext* codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec, format->streams[video]->codecpar);
    avcodec_open2(codec, decoder, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    SwsContext* scaler = nullptr;
    auto drain = [&] {
      while (avcodec_receive_frame(codec, frame) == 0) {
        ++pictures;
        if (convert) {
          scaler = sws_getCachedContext(
              scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
              frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
          std::unique_ptr<uint32_t[]> pixels(new uint32_t[size_t(frame->width) * size_t(frame->height)]);
          uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(pixels.get()), nullptr, nullptr, nullptr};
          int dstStride[4] = {frame->width * 4, 0, 0, 0};
          sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
          benchmark::DoNotOptimize(pixels.get());
        }
        av_frame_unref(frame);
      }
    };
    while (av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == video) avcodec_send_packet(codec, packet);
      av_packet_unref(packet);
      drain();
    }
    avcodec_send_packet(codec, nullptr);
    drain();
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
  return pictures;
}

int playerDecode(const std::string& bytes) {
  std::atomic<bool> cancelled{false};
  platform::media::StreamDecoder decoder({}, cancelled);
  if (decoder.openMemory(bytes)) return 0;
  int pictures = 0;
  while (auto frame = decoder.next()) {
    benchmark::DoNotOptimize(frame->image->data());
    ++pictures;
  }
  return pictures;
}

void BM_Decode720pTenSeconds(benchmark::State& state) {
  const std::string bytes = stream(bench::sized(10, 1));
  const int expected = bench::sized(10, 1) * 12;
  bench::runPaired(
      state,
      [&] {
        if (playerDecode(bytes) != expected) state.SkipWithError("pictures lost");
      },
      [&] {
        if (ffmpegDecode(bytes) != expected) state.SkipWithError("ffmpeg lost pictures");
      },
      "player_decode_convert_ms", "ffmpeg_decode_ms");
}
BENCHMARK(BM_Decode720pTenSeconds)->Unit(benchmark::kMillisecond);

void BM_Decode720pTenSecondsBesideDecodeAndConvert(benchmark::State& state) {
  const std::string bytes = stream(bench::sized(10, 1));
  const int expected = bench::sized(10, 1) * 12;
  bench::runPaired(
      state,
      [&] {
        if (playerDecode(bytes) != expected) state.SkipWithError("pictures lost");
      },
      [&] {
        if (ffmpegDecode(bytes, true) != expected) state.SkipWithError("ffmpeg lost pictures");
      },
      "player_decode_convert_ms", "ffmpeg_decode_convert_ms");
}
BENCHMARK(BM_Decode720pTenSecondsBesideDecodeAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace

#include "devserver/DemoPhotoLibrary.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
}

#include "devserver/DemoAccount.h"
#include "devserver/DemoPhotos.h"
#include "devserver/UserQRCodes.h"

namespace devserver {
namespace {

constexpr int kFps = 12;

void drawVideoFrame(AVFrame& f, int n) {
  for (int y = 0; y < f.height; ++y) {
    uint8_t* row = f.data[0] + static_cast<ptrdiff_t>(y) * f.linesize[0];
    for (int x = 0; x < f.width; ++x) row[x] = static_cast<uint8_t>(16 + ((x + y + n * 4) & 0xBF));
  }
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

}  // namespace

bool writeDemoVideoMP4(const std::filesystem::path& path, double seconds, int width, int height) {
  if (av_log_get_level() > AV_LOG_ERROR) av_log_set_level(AV_LOG_ERROR);
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  if (!codec || width <= 0 || height <= 0 || seconds <= 0) return false;
  AVFormatContext* oc = nullptr;
  if (avformat_alloc_output_context2(&oc, nullptr, "mp4", path.c_str()) < 0 || !oc) return false;
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  ctx->width = width & ~1;
  ctx->height = height & ~1;
  ctx->pix_fmt = AV_PIX_FMT_YUV420P;
  ctx->time_base = {1, kFps};
  ctx->framerate = {kFps, 1};
  ctx->gop_size = kFps;
  ctx->bit_rate = 200000;
  if (oc->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  bool ok = avcodec_open2(ctx, codec, nullptr) >= 0;
  AVStream* stream = ok ? avformat_new_stream(oc, nullptr) : nullptr;
  ok = ok && stream && avcodec_parameters_from_context(stream->codecpar, ctx) >= 0;
  if (ok) stream->time_base = ctx->time_base;
  ok = ok && avio_open(&oc->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
  ok = ok && avformat_write_header(oc, nullptr) >= 0;
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  if (ok) {
    frame->format = ctx->pix_fmt;
    frame->width = ctx->width;
    frame->height = ctx->height;
    ok = av_frame_get_buffer(frame, 0) >= 0;
  }
  auto drain = [&] {
    while (avcodec_receive_packet(ctx, packet) == 0) {
      av_packet_rescale_ts(packet, ctx->time_base, stream->time_base);
      packet->stream_index = stream->index;
      av_interleaved_write_frame(oc, packet);
    }
  };
  const int frames = static_cast<int>(seconds * kFps);
  for (int n = 0; ok && n < frames; ++n) {
    av_frame_make_writable(frame);
    drawVideoFrame(*frame, n);
    frame->pts = n;
    if (avcodec_send_frame(ctx, frame) < 0) ok = false;
    drain();
  }
  if (ok) {
    avcodec_send_frame(ctx, nullptr);
    drain();
    ok = av_write_trailer(oc) >= 0;
  }
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&ctx);
  if (oc->pb) avio_closep(&oc->pb);
  avformat_free_context(oc);
  return ok;
}

bool writeDemoPhotoLibrary(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder / "Nature", ec);
  if (!ec) std::filesystem::create_directories(folder / "City", ec);
  if (ec) return false;
  const auto& photos = DemoPhotos::shared();
  std::vector<std::filesystem::path> written;
  // Newest first in this order: the clip, demo2's QR code, four pictures,
  // then the albums' three and two.
  if (!writeDemoVideoMP4(folder / "Clip.mp4", 10, 320, 180)) return false;
  written.push_back(folder / "Clip.mp4");
  // A code the QR scanner's album button can read: demo2's profile.
  if (!writeUserQRCodePNG(folder / "QR_demo2.png", kDemo2UID)) return false;
  written.push_back(folder / "QR_demo2.png");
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
  for (size_t i = 0; i < written.size(); ++i)
    std::filesystem::last_write_time(written[i], now - std::chrono::minutes(i), ec);
  return true;
}

}  // namespace devserver

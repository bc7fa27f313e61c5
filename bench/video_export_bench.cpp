// Exporting 10 s of a 1080p video with sound to 800 × 450 (H.264 Main at
// 960 kbit/s through libx264, AAC stereo 44.1 kHz at 128 kbit/s, MPEG-4),
// as the thread editor's upload does — beside FFmpeg's libraries doing the
// same job directly: decode, scale straight to the output's YUV, encode,
// resample and encode the sound, mux. The ratio is what our export's path
// (the upright turn step through 32-bit pictures, the range cut, the FIFO)
// costs over the bare loop. Both sides use the same encoder settings and
// thread counts; the time is wall time, since the encoders work on threads
// of their own.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "BenchSize.h"
#include "devserver/DemoPhotoLibrary.h"
#include "platform/media/VideoAsset.h"
#include "platform/media/VideoExportSession.h"

namespace {

namespace fs = std::filesystem;

// Times two exports of one generated clip, the app's own session and a hand-written FFmpeg loop,
// and reports both averages and their ratio. The clip is written once and both sides read the same
// file and write into its folder. In the FFmpeg loop, packets go to a decoder, pictures through
// the scaler to the video encoder, and sound through the resampler and a FIFO to the audio
// encoder, with one shared step writing all encoded packets. At the end of the input the order is
// fixed: decoders are drained first, then the FIFO, then the encoders, and the trailer comes last.
constexpr int kOutW = 800, kOutH = 450;

struct Clip {
  // The process id keeps two runs at the same time out of each other's files. This member must
  // stay declared before source, whose initializer reads it.
  fs::path folder = fs::temp_directory_path() / ("tolvan_video_export_bench_" + std::to_string(::getpid()));
  fs::path source = folder / "source.mp4";
  double seconds = bench::sized(10.0, 1.0);
  Clip() {
    fs::create_directories(folder);
    devserver::DemoVideoOptions o;
    o.seconds = seconds;
    o.width = bench::sized(1920, 320);
    o.height = bench::sized(1080, 180);
    o.fps = 24;
    o.sound = true;
    devserver::writeDemoVideo(source, o);
  }
  ~Clip() {
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // process if it left a destructor.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

// FFmpeg's own loop: one decode of each stream, scale to the output's YUV, encode, mux.
bool ffmpegExport(const fs::path& in, const fs::path& out, double seconds) {
  AVFormatContext* ic = nullptr;
  if (avformat_open_input(&ic, in.c_str(), nullptr, nullptr) < 0) return false;
  avformat_find_stream_info(ic, nullptr);
  const AVCodec* vdec = nullptr;
  const AVCodec* adec = nullptr;
  const int vi = av_find_best_stream(ic, AVMEDIA_TYPE_VIDEO, -1, -1, &vdec, 0);
  const int ai = av_find_best_stream(ic, AVMEDIA_TYPE_AUDIO, -1, -1, &adec, 0);
  AVCodecContext* vd = avcodec_alloc_context3(vdec);
  avcodec_parameters_to_context(vd, ic->streams[vi]->codecpar);
  vd->thread_count = 2;
  avcodec_open2(vd, vdec, nullptr);
  AVCodecContext* ad = avcodec_alloc_context3(adec);
  avcodec_parameters_to_context(ad, ic->streams[ai]->codecpar);
  avcodec_open2(ad, adec, nullptr);

  AVFormatContext* oc = nullptr;
  avformat_alloc_output_context2(&oc, nullptr, "mp4", out.c_str());
  const AVCodec* x264 = avcodec_find_encoder_by_name("libx264");
  AVCodecContext* ve = avcodec_alloc_context3(x264);
  ve->width = kOutW;
  ve->height = kOutH;
  ve->pix_fmt = AV_PIX_FMT_YUV420P;
  // Ticks of 1/90000 s let source time stamps pass through without being tied to a frame rate; at
  // 24 frames per second, pictures lie 3750 ticks apart.
  ve->time_base = {1, 90000};
  ve->framerate = av_guess_frame_rate(ic, ic->streams[vi], nullptr);
  ve->bit_rate = 960000;
  ve->thread_count = 0;
  av_opt_set(ve->priv_data, "profile", "main", 0);
  av_opt_set(ve->priv_data, "preset", "veryfast", 0);
  // MP4 keeps the codec's parameter sets in its header rather than in the packets. The flag has to
  // be set before the encoder opens, so that the extradata exists when the parameters are copied
  // to the stream.
  ve->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  avcodec_open2(ve, x264, nullptr);
  AVStream* vs = avformat_new_stream(oc, nullptr);
  avcodec_parameters_from_context(vs->codecpar, ve);
  // Only a hint: avformat_write_header may choose another time base for the stream, which is why
  // write rescales each packet.
  vs->time_base = ve->time_base;
  const AVCodec* aac = avcodec_find_encoder_by_name("aac");
  AVCodecContext* ae = avcodec_alloc_context3(aac);
  ae->sample_fmt = AV_SAMPLE_FMT_FLTP;
  ae->sample_rate = 44100;
  av_channel_layout_default(&ae->ch_layout, 2);
  ae->bit_rate = 128000;
  ae->time_base = {1, 44100};
  ae->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  avcodec_open2(ae, aac, nullptr);
  AVStream* as = avformat_new_stream(oc, nullptr);
  avcodec_parameters_from_context(as->codecpar, ae);
  as->time_base = ae->time_base;
  avio_open(&oc->pb, out.c_str(), AVIO_FLAG_WRITE);
  if (avformat_write_header(oc, nullptr) < 0) return false;

  AVPacket* pkt = av_packet_alloc();
  AVPacket* opkt = av_packet_alloc();
  AVFrame* f = av_frame_alloc();
  AVFrame* yuv = av_frame_alloc();
  yuv->format = AV_PIX_FMT_YUV420P;
  yuv->width = kOutW;
  yuv->height = kOutH;
  av_frame_get_buffer(yuv, 0);
  AVFrame* af = av_frame_alloc();
  SwsContext* sws = nullptr;
  SwrContext* swr = nullptr;
  AVAudioFifo* fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 2, 4096);
  int64_t samples = 0;
  // The sound is cut to this many samples. For 10 s that is 441000, which makes 430 full frames of
  // 1024 and a last one of 680.
  const int64_t wantedSamples = static_cast<int64_t>(seconds * 44100);
  // Sends one frame and writes whatever packets are ready, which may be none while the encoder
  // looks ahead. A null frame starts the flush, and the same loop then empties the encoder. The
  // muxer takes over the packet's data and leaves opkt blank, so it can be reused without an
  // unref.
  auto write = [&](AVCodecContext* c, AVStream* st, AVFrame* frame) {
    avcodec_send_frame(c, frame);
    while (avcodec_receive_packet(c, opkt) == 0) {
      av_packet_rescale_ts(opkt, c->time_base, st->time_base);
      opkt->stream_index = st->index;
      av_interleaved_write_frame(oc, opkt);
    }
  };
  // Cuts the FIFO into frames of 1024 samples, the size the AAC encoder expects; only the final
  // frame may be shorter. Without last, a remainder below 1024 waits for the next decoded sound.
  auto encodeAudio = [&](bool last) {
    while (samples < wantedSamples &&
           (av_audio_fifo_size(fifo) >= 1024 || (last && av_audio_fifo_size(fifo) > 0))) {
      const int n =
          static_cast<int>(std::min<int64_t>({1024, av_audio_fifo_size(fifo), wantedSamples - samples}));
      // Unref also clears the format, rate and layout, so they are set again for each frame. The
      // fresh buffer matters because the encoder may still hold a reference to the previous one.
      av_frame_unref(af);
      af->nb_samples = n;
      af->format = AV_SAMPLE_FMT_FLTP;
      af->sample_rate = 44100;
      av_channel_layout_copy(&af->ch_layout, &ae->ch_layout);
      av_frame_get_buffer(af, 0);
      av_audio_fifo_read(fifo, reinterpret_cast<void**>(af->data), n);
      // The time stamp is the count of samples sent before this frame, which fits the encoder's
      // time base of 1/44100: 0, 1024, 2048 and so on.
      af->pts = samples;
      samples += n;
      write(ae, as, af);
    }
  };
  auto onVideo = [&](AVFrame* frame) {
    // Returns the same scaler while the frame's size and format stay the same, and builds a new
    // one if they change.
    sws = sws_getCachedContext(sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                               kOutW, kOutH, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // The encoder may still refer to the last picture. This gives yuv a buffer of its own in that
    // case, so scaling doesn't overwrite a picture waiting to be encoded.
    av_frame_make_writable(yuv);
    sws_scale(sws, frame->data, frame->linesize, 0, frame->height, yuv->data, yuv->linesize);
    // Converts from the source stream's time base to encoder ticks; a picture at 0.5 s gets 45000.
    yuv->pts = av_rescale_q(frame->best_effort_timestamp, ic->streams[vi]->time_base, ve->time_base);
    write(ve, vs, yuv);
  };
  auto onAudio = [&](AVFrame* frame) {
    // Built on the first decoded frame, because the input layout, format and rate are taken from
    // that frame.
    if (!swr) {
      swr_alloc_set_opts2(&swr, &ae->ch_layout, AV_SAMPLE_FMT_FLTP, 44100, &frame->ch_layout,
                          static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
      swr_init(swr);
    }
    uint8_t** buffers = nullptr;
    // An upper bound that includes samples held back inside the resampler, so n can be smaller
    // than room.
    const int room = swr_get_out_samples(swr, frame->nb_samples);
    av_samples_alloc_array_and_samples(&buffers, nullptr, 2, room, AV_SAMPLE_FMT_FLTP, 0);
    const int n =
        swr_convert(swr, buffers, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    if (n > 0) av_audio_fifo_write(fifo, reinterpret_cast<void**>(buffers), n);
    // The sample data is one block that starts at buffers[0]. It must be freed before the pointer
    // array, or its address is lost.
    av_freep(&buffers[0]);
    av_freep(&buffers);
    encodeAudio(false);
  };
  while (av_read_frame(ic, pkt) >= 0) {
    // Packets of any other stream get no decoder and are just released below.
    AVCodecContext* dec = pkt->stream_index == vi ? vd : pkt->stream_index == ai ? ad : nullptr;
    if (dec) {
      avcodec_send_packet(dec, pkt);
      while (avcodec_receive_frame(dec, f) == 0) {
        if (dec == vd)
          onVideo(f);
        else
          onAudio(f);
        av_frame_unref(f);
      }
    }
    av_packet_unref(pkt);
  }
  // A null packet makes a decoder hand out the frames it still holds. This must come before
  // encodeAudio(true), or the last sound would miss the FIFO.
  for (AVCodecContext* dec : {vd, ad}) {
    avcodec_send_packet(dec, nullptr);
    while (avcodec_receive_frame(dec, f) == 0) {
      if (dec == vd)
        onVideo(f);
      else
        onAudio(f);
      av_frame_unref(f);
    }
  }
  encodeAudio(true);
  write(ve, vs, nullptr);
  write(ae, as, nullptr);
  // The trailer writes the MP4's sample index, so every packet has to be in the muxer before this
  // call.
  const bool ok = av_write_trailer(oc) >= 0;
  sws_freeContext(sws);
  swr_free(&swr);
  av_audio_fifo_free(fifo);
  av_frame_free(&f);
  av_frame_free(&yuv);
  av_frame_free(&af);
  av_packet_free(&pkt);
  av_packet_free(&opkt);
  avcodec_free_context(&vd);
  avcodec_free_context(&ad);
  avcodec_free_context(&ve);
  avcodec_free_context(&ae);
  avio_closep(&oc->pb);
  avformat_free_context(oc);
  avformat_close_input(&ic);
  return ok;
}

void BM_ExportTenSeconds1080pTo800x450(benchmark::State& state) {
  // Static, so repeated calls reuse one generated source; its folder is removed when the process
  // exits.
  static Clip clip;
  // The export reads only the app's own files: the probe goes through bytes
  // here, with the clip's path set for the session.
  auto asset = platform::media::VideoAsset::assetWithBytes([&] {
    std::string bytes;
    FILE* file = std::fopen(clip.source.c_str(), "rb");
    if (file) {
      char buffer[65536];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
      std::fclose(file);
    }
    return bytes;
  }());
  if (!asset) {
    state.SkipWithError("no clip");
    return;
  }
  auto withPath = platform::media::VideoAsset::withPathForTesting(*asset, clip.source);
  platform::media::VideoExportSettings settings;
  settings.width = kOutW;
  settings.height = kOutH;
  std::atomic<bool> cancelled{false};
  using Clock = std::chrono::steady_clock;
  Clock::duration ours{}, theirs{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    // A truthy result means failure here, the opposite of ffmpegExport below.
    if (platform::media::exportVideoFile(withPath, 0, clip.seconds, clip.folder / "ours.mp4", settings,
                                         cancelled))
      state.SkipWithError("the export failed");
    auto t1 = Clock::now();
    if (!ffmpegExport(clip.source, clip.folder / "theirs.mp4", clip.seconds))
      state.SkipWithError("ffmpeg's loop failed");
    auto t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  // The floor of 1 avoids a division by zero when no iteration ran.
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters["export_ms"] = std::chrono::duration<double, std::milli>(ours).count() / n;
  state.counters["ffmpeg_ms"] = std::chrono::duration<double, std::milli>(theirs).count() / n;
  // Formed from the summed times, not from the average of per-iteration ratios: 3 s against 2 s
  // gives 1.5, and values above 1 mean the app's export is slower.
  state.counters["ratio"] = double(ours.count()) / double(std::max<Clock::rep>(1, theirs.count()));
}
BENCHMARK(BM_ExportTenSeconds1080pTo800x450)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

}  // namespace

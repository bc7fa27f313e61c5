/*
 * Cuts a time range out of a video asset and re-encodes it as an MP4 with H.264 pictures and,
 * where the source's sound can be opened, AAC audio. exportInto does the work in a fixed order:
 * open the inputs, open the encoders, write the header, alternate between pictures and sound,
 * flush the encoders, write the trailer. Pictures and sound come from two separate inputs of the
 * same file and meet in one Output, whose muxer interleaves their packets. exportVideoFile wraps
 * this and removes the file on failure. VideoExportSession runs it on a worker thread and reports
 * back on the main loop, with an atomic flag as the way to stop it.
 */
#include "platform/media/VideoExportSession.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/ffmpeg/FFmpegLibraries.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/media/MediaInput.h"
#include "platform/media/StreamDecoder.h"
#include "platform/media/VideoFrameReader.h"
#include "platform/ui/Image.h"

namespace platform::media {

namespace {

// Ticks of 1/90000 s: a picture half a second into the range gets timestamp 45000.
constexpr AVRational kVideoTimeBase{1, 90000};

Error exportError(const std::string& text) {
  return Error::described(kMediaErrorDomain, kMediaErrorUnknown, text);
}

// The output side: the MP4 muxer with its two encoders.
struct Output {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  // Both streams belong to `format` and go with avformat_free_context, so the destructor does not
  // free them itself.
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  // One packet serves both encoders in turn, since encode() hands its contents on before asking
  // for the next.
  AVPacket* packet = TOLVAN_FFMPEG(av_packet_alloc)();
  bool headerWritten = false;
  ~Output() {
    TOLVAN_FFMPEG(avcodec_free_context)(&video);
    TOLVAN_FFMPEG(avcodec_free_context)(&audio);
    if (format) {
      // Freeing the format context does not close its file, so the file is closed first, while
      // `pb` can still be reached.
      if (format->pb) TOLVAN_FFMPEG(avio_closep)(&format->pb);
      TOLVAN_FFMPEG(avformat_free_context)(format);
    }
    TOLVAN_FFMPEG(av_packet_free)(&packet);
  }
  // Sends a frame (null: flush) and writes every packet it gives.
  bool encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    // Each successful call drains the encoder until it asks for more input, so the next frame is
    // not turned away for lack of room. After a null frame the encoder takes no more, so a flush
    // must be the last call for that codec.
    if (TOLVAN_FFMPEG(avcodec_send_frame)(codec, frame) < 0) return false;
    while (true) {
      const int got = TOLVAN_FFMPEG(avcodec_receive_packet)(codec, packet);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
      if (got < 0) return false;
      // The muxer may pick another stream time base when the header is written, so the stream's
      // value is read here each time. With 1/90000 in the encoder and 1/15360 in the stream, 3000
      // ticks become 512.
      TOLVAN_FFMPEG(av_packet_rescale_ts)(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // This call takes over the packet's data and leaves the packet blank, so it can be filled
      // again without an unref.
      if (TOLVAN_FFMPEG(av_interleaved_write_frame)(format, packet) < 0) return false;
    }
  }
};

// The sound of the clip: decoded from an input of its own, resampled to the
// output's format, and cut to the range at sample precision.
struct AudioPath {
  std::unique_ptr<MediaInput> input;
  // Points into the context held by `input`, so it is valid only as long as that input lives.
  AVStream* stream = nullptr;
  AVCodecContext* decoder = nullptr;
  SwrContext* resampler = nullptr;
  AVAudioFifo* fifo = nullptr;
  AVPacket* packet = TOLVAN_FFMPEG(av_packet_alloc)();
  AVFrame* decoded = TOLVAN_FFMPEG(av_frame_alloc)();
  AVFrame* out = TOLVAN_FFMPEG(av_frame_alloc)();
  double fileStart = 0;
  // -1 means not yet known. stepAudio sets it from the first decoded frame and then counts it down
  // to 0.
  int64_t toSkip = -1;  // output samples before the range's start, once known
  int64_t wanted = 0;   // output samples of the range
  int64_t written = 0;
  // Set once the input has no more packets and the decoder has been told to give up what it still
  // holds.
  bool draining = false;
  bool done = false;
  // exportInto compares this with the time of the last picture to decide which side goes next.
  double time = 0;  // seconds of the range reached
  ~AudioPath() {
    TOLVAN_FFMPEG(av_frame_free)(&decoded);
    TOLVAN_FFMPEG(av_frame_free)(&out);
    TOLVAN_FFMPEG(av_packet_free)(&packet);
    if (fifo) TOLVAN_FFMPEG(av_audio_fifo_free)(fifo);
    TOLVAN_FFMPEG(swr_free)(&resampler);
    TOLVAN_FFMPEG(avcodec_free_context)(&decoder);
  }
};

// False means no usable sound, and exportInto then goes on with the pictures alone instead of
// failing. What was opened up to that point is released by AudioPath's destructor.
bool openAudio(AudioPath& a, const VideoAsset& asset, double start, double duration,
               const std::atomic<bool>& cancelled) {
  Error e;
  a.input = MediaInput::openFile(asset.path(), e, &cancelled);
  if (!a.input) return false;
  AVFormatContext* f = a.input->format();
  const AVCodec* codec = nullptr;
  const int index = TOLVAN_FFMPEG(av_find_best_stream)(f, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (index < 0 || !codec) return false;
  a.stream = f->streams[index];
  a.decoder = TOLVAN_FFMPEG(avcodec_alloc_context3)(codec);
  if (!a.decoder || TOLVAN_FFMPEG(avcodec_parameters_to_context)(a.decoder, a.stream->codecpar) < 0 ||
      TOLVAN_FFMPEG(avcodec_open2)(a.decoder, codec, nullptr) < 0)
    return false;
  a.fileStart = f->start_time == AV_NOPTS_VALUE ? 0 : static_cast<double>(f->start_time) / AV_TIME_BASE;
  // The seek wants the stream's own units on the file's own clock: a start of 2 s in a file
  // beginning at 0.5 s, with a base of 1/48000, gives 120000.
  const double target = (start + a.fileStart) / av_q2d(a.stream->time_base);
  // Landing at or before the target leaves some surplus sound, which toSkip cuts off later. The
  // result can be ignored for the same reason: if the seek fails and reading starts further back,
  // the skip is simply longer.
  TOLVAN_FFMPEG(av_seek_frame)(f, index, static_cast<int64_t>(target), AVSEEK_FLAG_BACKWARD);
  (void)duration;
  return true;
}

// Encodes whole frames from the FIFO; with `last`, the rest as a short frame.
bool drainAudio(AudioPath& a, Output& o, bool last) {
  // An encoder with a fixed frame size takes exactly that many samples in every frame but the
  // last; 0 means any size will do.
  const int frameSize = o.audio->frame_size > 0 ? o.audio->frame_size : 1024;
  while (a.written < a.wanted) {
    // The cap ends the sound exactly at the range's end. For 48000 wanted samples and frames of
    // 1024, 46 full frames make 47104 and the last one takes 896.
    int n = std::min<int64_t>(frameSize, a.wanted - a.written);
    if (TOLVAN_FFMPEG(av_audio_fifo_size)(a.fifo) < n) {
      // Too few samples for a frame wait in the FIFO for the next decoded sound. At the end of the
      // input what is left goes out short, and an empty FIFO ends the loop even if `wanted` was
      // not reached.
      if (!last) return true;
      n = TOLVAN_FFMPEG(av_audio_fifo_size)(a.fifo);
      if (n <= 0) return true;
    }
    // The encoder may still hold a reference to the previous buffer, so each frame gets a new one.
    TOLVAN_FFMPEG(av_frame_unref)(a.out);
    a.out->nb_samples = n;
    a.out->format = o.audio->sample_fmt;
    a.out->sample_rate = o.audio->sample_rate;
    if (TOLVAN_FFMPEG(av_channel_layout_copy)(&a.out->ch_layout, &o.audio->ch_layout) < 0 ||
        TOLVAN_FFMPEG(av_frame_get_buffer)(a.out, 0) < 0)
      return false;
    if (TOLVAN_FFMPEG(av_audio_fifo_read)(a.fifo, reinterpret_cast<void**>(a.out->data), n) != n)
      return false;
    // Timestamps count samples, matching the encoder's time base of one sample, so the output's
    // sound runs on without gaps from 0.
    a.out->pts = a.written;
    a.written += n;
    if (!o.encode(o.audio, o.audioStream, a.out)) return false;
  }
  return true;
}

// One decoded frame of sound through the resampler into the FIFO; false on failure.
bool stepAudio(AudioPath& a, Output& o, double start) {
  // Feeds packets until the decoder gives one frame. Leaving the loop by `break` means `decoded`
  // is filled; the end of the sound and failures return from inside.
  while (true) {
    const int got = TOLVAN_FFMPEG(avcodec_receive_frame)(a.decoder, a.decoded);
    if (got == 0) break;
    // While draining, a request for more input also counts as the end, since no packet will follow
    // and the loop would not finish.
    if (got == AVERROR_EOF || (got == AVERROR(EAGAIN) && a.draining)) {
      a.done = true;
      // Without a single decoded frame no resampler was made, and there is nothing to collect.
      if (a.resampler) {
        // What the resampler still holds.
        uint8_t** buffers = nullptr;
        const int room = TOLVAN_FFMPEG(swr_get_out_samples)(a.resampler, 0);
        if (room > 0 &&
            TOLVAN_FFMPEG(av_samples_alloc_array_and_samples)(
                &buffers, nullptr, o.audio->ch_layout.nb_channels, room, o.audio->sample_fmt, 0) >= 0) {
          const int n = TOLVAN_FFMPEG(swr_convert)(a.resampler, buffers, room, nullptr, 0);
          if (n > 0) TOLVAN_FFMPEG(av_audio_fifo_write)(a.fifo, reinterpret_cast<void**>(buffers), n);
          TOLVAN_FFMPEG(av_freep)(&buffers[0]);
          TOLVAN_FFMPEG(av_freep)(&buffers);
        }
      }
      return drainAudio(a, o, true);
    }
    if (got != AVERROR(EAGAIN)) return false;
    const int read = TOLVAN_FFMPEG(av_read_frame)(a.input->format(), a.packet);
    if (read < 0) {
      // Any read failure counts as the end of the sound. The null packet switches the decoder to
      // draining, and the loop goes on to fetch the frames it held back.
      a.draining = true;
      TOLVAN_FFMPEG(avcodec_send_packet)(a.decoder, nullptr);
      continue;
    }
    // The decoder has just asked for input, so it has room for this packet. Packets of other
    // streams are dropped, as the pictures are read through an input of their own.
    if (a.packet->stream_index == a.stream->index) TOLVAN_FFMPEG(avcodec_send_packet)(a.decoder, a.packet);
    TOLVAN_FFMPEG(av_packet_unref)(a.packet);
  }
  AVFrame* d = a.decoded;
  // Made from the first decoded frame, whose format, layout and rate are known for certain by
  // then, and kept for the frames after it.
  if (!a.resampler) {
    if (TOLVAN_FFMPEG(swr_alloc_set_opts2)(
            &a.resampler, &o.audio->ch_layout, o.audio->sample_fmt, o.audio->sample_rate, &d->ch_layout,
            static_cast<AVSampleFormat>(d->format), d->sample_rate, 0, nullptr) < 0 ||
        TOLVAN_FFMPEG(swr_init)(a.resampler) < 0)
      return false;
  }
  const double frameTime =
      d->best_effort_timestamp == AV_NOPTS_VALUE
          ? a.time
          : static_cast<double>(d->best_effort_timestamp) * av_q2d(a.stream->time_base) - a.fileStart;
  // Fixed once, from the first frame after the seek. With a start of 2.0 s, a frame at 1.98 s and
  // 48000 samples a second, 960 samples are to be dropped; a first frame at or after the start
  // drops none.
  if (a.toSkip < 0) a.toSkip = std::max<int64_t>(0, std::llround((start - frameTime) * o.audio->sample_rate));
  const int room = TOLVAN_FFMPEG(swr_get_out_samples)(a.resampler, d->nb_samples);
  uint8_t** buffers = nullptr;
  if (room <= 0 || TOLVAN_FFMPEG(av_samples_alloc_array_and_samples)(
                       &buffers, nullptr, o.audio->ch_layout.nb_channels, room, o.audio->sample_fmt, 0) < 0)
    return false;
  const int n = TOLVAN_FFMPEG(swr_convert)(a.resampler, buffers, room,
                                           const_cast<const uint8_t**>(d->extended_data), d->nb_samples);
  bool ok = n >= 0;
  if (n > 0) {
    // A frame may lie wholly before the start, so the skip is spread over as many frames as it
    // takes. With 960 to drop and 1024 converted, 64 samples are kept.
    int skip = static_cast<int>(std::min<int64_t>(a.toSkip, n));
    a.toSkip -= skip;
    if (n > skip) {
      // The output format is planar, one buffer per channel, so each channel's pointer moves on by
      // the skipped samples: 960 samples of 4 bytes are 3840 bytes.
      uint8_t* planes[AV_NUM_DATA_POINTERS] = {};
      const int channels = o.audio->ch_layout.nb_channels;
      for (int c = 0; c < channels && c < AV_NUM_DATA_POINTERS; ++c)
        planes[c] = buffers[c] +
                    static_cast<size_t>(skip) * TOLVAN_FFMPEG(av_get_bytes_per_sample)(o.audio->sample_fmt);
      ok = TOLVAN_FFMPEG(av_audio_fifo_write)(a.fifo, reinterpret_cast<void**>(planes), n - skip) == n - skip;
    }
  }
  // The samples are one block that starts at buffers[0] and the pointer array is a second one. The
  // block goes first, because its address is kept in the array.
  TOLVAN_FFMPEG(av_freep)(&buffers[0]);
  TOLVAN_FFMPEG(av_freep)(&buffers);
  TOLVAN_FFMPEG(av_frame_unref)(d);
  // Counts samples waiting in the FIFO as well as encoded ones. While sound before the start is
  // still being dropped, the time stays at `start`.
  a.time = start +
           static_cast<double>(a.written + TOLVAN_FFMPEG(av_audio_fifo_size)(a.fifo)) / o.audio->sample_rate;
  if (!ok) return false;
  if (!drainAudio(a, o, false)) return false;
  // Samples past the range may remain in the FIFO; they are not encoded.
  if (a.written >= a.wanted) a.done = true;
  return true;
}

// Must run before the header is written, since the muxer needs its streams and their parameters by
// then.
bool openVideoEncoder(Output& o, const VideoExportSettings& s, double frameRate) {
  const AVCodec* codec = TOLVAN_FFMPEG(avcodec_find_encoder_by_name)("libx264");
  if (!codec) return false;
  o.video = TOLVAN_FFMPEG(avcodec_alloc_context3)(codec);
  if (!o.video) return false;
  o.video->width = s.width;
  o.video->height = s.height;
  o.video->pix_fmt = AV_PIX_FMT_YUV420P;
  o.video->time_base = kVideoTimeBase;
  // Only a nominal rate for the encoder; the pictures keep their own timestamps. A missing rate or
  // one above 240 becomes 30, and the bound on the fraction leaves room for 30000/1001.
  o.video->framerate = TOLVAN_FFMPEG(av_d2q)(frameRate > 0 && frameRate <= 240 ? frameRate : 30, 1001000);
  o.video->bit_rate = s.videoAverageBitRate;
  o.video->thread_count = 0;
  // Profile and preset are the encoder's private options and take effect when it is opened, so
  // they are set before avcodec_open2.
  TOLVAN_FFMPEG(av_opt_set)(o.video->priv_data, "profile", s.videoProfile.c_str(), 0);
  TOLVAN_FFMPEG(av_opt_set)(o.video->priv_data, "preset", "veryfast", 0);
  // MP4 keeps the codec's setup data in the file's header instead of in the packets. The flag has
  // to be set before opening, and the parameters are copied to the stream after it, once that data
  // exists.
  if (o.format->oformat->flags & AVFMT_GLOBALHEADER) o.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (TOLVAN_FFMPEG(avcodec_open2)(o.video, codec, nullptr) < 0) return false;
  o.videoStream = TOLVAN_FFMPEG(avformat_new_stream)(o.format, nullptr);
  if (!o.videoStream || TOLVAN_FFMPEG(avcodec_parameters_from_context)(o.videoStream->codecpar, o.video) < 0)
    return false;
  o.videoStream->time_base = o.video->time_base;
  return true;
}

bool openAudioEncoder(Output& o, const VideoExportSettings& s) {
  const AVCodec* codec = TOLVAN_FFMPEG(avcodec_find_encoder_by_name)("aac");
  if (!codec) return false;
  o.audio = TOLVAN_FFMPEG(avcodec_alloc_context3)(codec);
  if (!o.audio) return false;
  // FFmpeg's own AAC encoder takes planar float. The FIFO, the resampler and the skip arithmetic
  // in stepAudio all read the format from here.
  o.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
  o.audio->sample_rate = s.audioSampleRate;
  TOLVAN_FFMPEG(av_channel_layout_default)(&o.audio->ch_layout, s.audioChannels);
  o.audio->bit_rate = s.audioBitRate;
  o.audio->time_base = {1, s.audioSampleRate};
  if (o.format->oformat->flags & AVFMT_GLOBALHEADER) o.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (TOLVAN_FFMPEG(avcodec_open2)(o.audio, codec, nullptr) < 0) return false;
  o.audioStream = TOLVAN_FFMPEG(avformat_new_stream)(o.format, nullptr);
  if (!o.audioStream || TOLVAN_FFMPEG(avcodec_parameters_from_context)(o.audioStream->codecpar, o.audio) < 0)
    return false;
  o.audioStream->time_base = o.audio->time_base;
  return true;
}

// One picture, upright at the output's size, into a YUV frame for the encoder.
bool encodePicture(Output& o, const AVFrame* decoded, const TrackTransform& transform, int64_t pts,
                   SwsContext*& converter, AVFrame* yuv) {
  // Quarter turns and the half turn, where a and d are both -1, go through an upright image
  // further down; the identity takes the short way.
  if (!transform.isQuarterTurn() && !(transform.a == -1 && transform.d == -1)) {
    // Stored upright: scaled straight from the decoder's picture into the
    // encoder's, one pass with a scaler kept for the whole export, rather
    // than through a 32-bit picture made and converted again each time.
    converter = TOLVAN_FFMPEG(sws_getCachedContext)(
        converter, decoded->width, decoded->height, static_cast<AVPixelFormat>(decoded->format),
        o.video->width, o.video->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // The encoder may still refer to the picture sent before. This gives `yuv` a buffer of its own
    // in that case, so earlier pictures are not overwritten.
    if (!converter || TOLVAN_FFMPEG(av_frame_make_writable)(yuv) < 0) return false;
    TOLVAN_FFMPEG(sws_scale)
    (converter, decoded->data, decoded->linesize, 0, decoded->height, yuv->data, yuv->linesize);
    yuv->pts = pts;
    return o.encode(o.video, o.videoStream, yuv);
  }
  auto upright = VideoFrameReader::uprightImage(decoded, transform, o.video->width, o.video->height);
  if (!upright) return false;
  converter = TOLVAN_FFMPEG(sws_getCachedContext)(
      converter, upright->pixelWidth(), upright->pixelHeight(), AV_PIX_FMT_BGRA, o.video->width,
      o.video->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!converter || TOLVAN_FFMPEG(av_frame_make_writable)(yuv) < 0) return false;
  // BGRA is a single plane, so only the first pointer and stride are used.
  const uint8_t* src[4] = {reinterpret_cast<const uint8_t*>(upright->data()), nullptr, nullptr, nullptr};
  const int stride[4] = {upright->stride(), 0, 0, 0};
  TOLVAN_FFMPEG(sws_scale)(converter, src, stride, 0, upright->pixelHeight(), yuv->data, yuv->linesize);
  yuv->pts = pts;
  return o.encode(o.video, o.videoStream, yuv);
}

// Returns nothing on success. The outputs and inputs are locals, so by the time it returns the
// file has been closed on every path.
std::optional<Error> exportInto(const VideoAsset& asset, double start, double duration,
                                const std::filesystem::path& output, const VideoExportSettings& s,
                                const std::atomic<bool>& cancelled) {
  // YUV 4:2:0 stores colour at half the width and height, so both sides must be even.
  if (s.width <= 0 || s.height <= 0 || s.width % 2 || s.height % 2 || s.width > MediaInput::kMaxSide ||
      s.height > MediaInput::kMaxSide)
    return exportError("The output size is not allowed.");
  // Written as negations so that NaN is refused too.
  if (!(duration > 0) || !(start >= 0) || asset.path().empty()) return exportError("Nothing to export.");
  Error e;
  auto input = MediaInput::openFile(asset.path(), e, &cancelled);
  if (!input) return e;
  auto reader = VideoFrameReader::open(*input, e);
  if (!reader) return e;
  const TrackTransform transform =
      asset.videoTracks().empty() ? TrackTransform{} : asset.videoTracks().front().preferredTransform;

  Output o;
  // The file's name is kept with the writer: moving the index to the front
  // at the end reads the file back.
  const std::string target = "file:" + output.string();
  if (TOLVAN_FFMPEG(avformat_alloc_output_context2)(&o.format, nullptr, "mp4", target.c_str()) < 0 ||
      !o.format || !o.packet)
    return exportError("The MPEG-4 writer is missing.");
  if (!openVideoEncoder(o, s, reader->frameRate())) return exportError("The H.264 encoder is missing.");
  AudioPath audio;
  const bool withAudio = asset.hasAudio() && openAudio(audio, asset, start, duration, cancelled);
  if (withAudio) {
    if (!openAudioEncoder(o, s)) return exportError("The AAC encoder is missing.");
    // 4096 is just the starting size; the FIFO grows when more is written to it.
    audio.fifo =
        TOLVAN_FFMPEG(av_audio_fifo_alloc)(o.audio->sample_fmt, o.audio->ch_layout.nb_channels, 4096);
    // The length in samples, which drainAudio does not exceed: 1.5 s at 44100 a second is 66150.
    audio.wanted = std::llround(duration * s.audioSampleRate);
    audio.time = start;
    if (!audio.fifo || !audio.packet || !audio.decoded || !audio.out) return exportError("Out of memory.");
  }
  if (TOLVAN_FFMPEG(avio_open)(&o.format->pb, target.c_str(), AVIO_FLAG_WRITE) < 0)
    return exportError("The output file cannot be written.");
  AVDictionary* options = nullptr;
  // Takes effect in av_write_trailer, which moves the index in front of the media data so that
  // playback can begin before the whole file is read.
  TOLVAN_FFMPEG(av_dict_set)(&options, "movflags", "+faststart", 0);
  const int header = TOLVAN_FFMPEG(avformat_write_header)(o.format, &options);
  TOLVAN_FFMPEG(av_dict_free)(&options);
  if (header < 0) return exportError("The output file's header cannot be written.");
  o.headerWritten = true;

  AVFrame* yuv = TOLVAN_FFMPEG(av_frame_alloc)();
  SwsContext* converter = nullptr;
  std::unique_ptr<AVFrame, void (*)(AVFrame*)> yuvOwner(yuv, [](AVFrame* f) {
    TOLVAN_FFMPEG(av_frame_free)(&f);
  });
  if (!yuv) return exportError("Out of memory.");
  yuv->format = AV_PIX_FMT_YUV420P;
  yuv->width = s.width;
  yuv->height = s.height;
  if (TOLVAN_FFMPEG(av_frame_get_buffer)(yuv, 0) < 0) return exportError("Out of memory.");

  const double end = start + duration;
  // A failed seek leaves no pictures to read, and the export then ends with the error for an empty
  // range.
  bool videoDone = !reader->seek(start);
  double videoTime = start;
  // One below the first valid timestamp, so the first picture may get 0.
  int64_t lastPts = -1;
  int pictures = 0;
  std::optional<Error> failure;
  if (!withAudio) audio.done = true;
  // Failures end the loop rather than return, so the converter is freed in one place below.
  while (!failure && (!videoDone || !audio.done)) {
    if (cancelled.load()) {
      failure = Error(kMediaErrorDomain, kMediaErrorUnknown);
      break;
    }
    // The side that is behind goes next, which keeps the two streams close in the file and the
    // muxer's queue short. With a picture at 2.1 s and sound up to 2.05 s, the sound goes on until
    // it reaches 2.1. Once the sound is done, the pictures run alone.
    if (!videoDone && (audio.done || videoTime <= audio.time)) {
      AVFrame* f = reader->next();
      if (!f) {
        if (reader->error()) failure = *reader->error();
        videoDone = true;
        continue;
      }
      const double t = reader->frameSeconds(f);
      // A seek may land on an earlier picture. Those before the start are decoded but not encoded,
      // and the small tolerance keeps a picture that misses the start through rounding alone.
      if (t + 1e-6 < start) continue;
      // The end is exclusive: from 2 s for 1 s at 30 pictures a second, the one at 3.0 is left out
      // and 30 are encoded.
      if (t >= end - 1e-6) {
        videoDone = true;
        continue;
      }
      videoTime = t;
      int64_t pts = std::llround((t - start) * kVideoTimeBase.den);
      // Timestamps must rise strictly. Two pictures that round to the same tick, or one that steps
      // back, are moved to one tick after the last.
      if (pts <= lastPts) pts = lastPts + 1;
      lastPts = pts;
      if (!encodePicture(o, f, transform, pts, converter, yuv))
        failure = exportError("The video could not be encoded.");
      ++pictures;
    } else {
      if (!stepAudio(audio, o, start)) failure = exportError("The sound could not be encoded.");
    }
  }
  TOLVAN_FFMPEG(sws_freeContext)(converter);
  if (!failure && pictures == 0) failure = exportError("The range holds no picture.");
  // The encoders hold back some frames, so both are flushed before the trailer, which writes the
  // index of all packets.
  if (!failure && !o.encode(o.video, o.videoStream, nullptr))
    failure = exportError("The video could not be encoded.");
  if (!failure && withAudio && !o.encode(o.audio, o.audioStream, nullptr))
    failure = exportError("The sound could not be encoded.");
  if (!failure && TOLVAN_FFMPEG(av_write_trailer)(o.format) < 0)
    failure = exportError("The output file cannot be finished.");
  return failure;
}

}  // namespace

std::optional<Error> exportVideoFile(const VideoAsset& asset, double start, double duration,
                                     const std::filesystem::path& output, const VideoExportSettings& settings,
                                     const std::atomic<bool>& cancelled) {
  quietMediaLog();
  auto failure = exportInto(asset, start, duration, output, settings, cancelled);
  if (failure) {
    // exportInto has closed the file by now, so a partial one can be removed. The error_code form
    // does not throw, and a file that was never made is no trouble.
    std::error_code ec;
    std::filesystem::remove(output, ec);
    // The flag also reaches the inputs, so a cancel may surface as some read or encode error; the
    // caller is told of the cancel instead.
    if (cancelled.load()) failure = Error::described(kMediaErrorDomain, kMediaErrorUnknown, "Cancelled.");
  }
  return failure;
}

std::shared_ptr<VideoExportSession> VideoExportSession::create(VideoAsset asset) {
  return std::shared_ptr<VideoExportSession>(new VideoExportSession(std::move(asset)));
}

// The flag is raised before the join so that the worker leaves its loop at the next picture or
// piece of sound. Without the join, destroying a running std::thread would terminate the program.
VideoExportSession::~VideoExportSession() {
  cancelled_->store(true);
  if (worker_.joinable()) worker_.join();
}

// Only raises the flag and returns at once; the status changes later, when the worker's result
// reaches the main loop.
void VideoExportSession::cancelExport() {
  cancelled_->store(true);
}

void VideoExportSession::exportAsynchronously(std::function<void()> completion) {
  // One export at a time. A worker that has not been joined counts as busy, since assigning over a
  // joinable std::thread would terminate the program.
  if (status_ == ExportSessionStatus::Exporting || worker_.joinable()) return;
  status_ = ExportSessionStatus::Exporting;
  std::weak_ptr<VideoExportSession> weak = platform::weakSelf(this);
  // The worker gets its own copies of the asset, range, path and settings, so later changes to the
  // session do not reach a running export. It holds the session weakly, or it could become the
  // last owner and have to join itself.
  worker_ = std::thread([weak, asset = asset_, start = timeRangeStart, duration = timeRangeDuration,
                         path = outputPath, settings = settings, cancelled = cancelled_,
                         completion = std::move(completion)]() mutable {
    auto failure = exportVideoFile(asset, start, duration, path, settings, *cancelled);
    const bool wasCancelled = cancelled->load();
    // The completion (which may hold this session) moves to the main loop:
    // the last owner must never be this thread, which the session joins.
    RunLoop::main().post([weak, failure, wasCancelled, completion = std::move(completion)] {
      // If the session is gone, the completion is not called. Otherwise `self` keeps it alive
      // until the callback has returned.
      auto self = weak.lock();
      if (!self) return;
      // Posting this was the worker's last step, so the wait is short. After the join,
      // exportAsynchronously can start again.
      if (self->worker_.joinable()) self->worker_.join();
      // Tested before `failure`, because a cancelled export normally brings an error as well and
      // would otherwise be reported as Failed.
      if (wasCancelled) {
        self->status_ = ExportSessionStatus::Cancelled;
      } else if (failure) {
        self->status_ = ExportSessionStatus::Failed;
        self->error_ = failure;
      } else {
        self->status_ = ExportSessionStatus::Completed;
      }
      // Comes last, so the callback sees the final status and error and may start another export.
      if (completion) completion();
    });
  });
}

}  // namespace platform::media

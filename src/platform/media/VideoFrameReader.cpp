/*
 * Decodes one video stream with libavcodec and converts its frames to 32-bit pictures. After open,
 * next feeds the decoder packets only when it asks for more, and drains it once reading ends; seek
 * moves the input's read position and empties the decoder so that next starts afresh. Both seek
 * and frameSeconds count from the file's start time, so their values can be compared. Drawing a
 * frame upright needs no reader and keeps no state.
 */
#include "platform/media/VideoFrameReader.h"

#include <cmath>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/ffmpeg/FFmpegLibraries.h"
#include "platform/media/MediaInput.h"
#include "platform/media/StreamDecoder.h"
#include "platform/ui/Image.h"

namespace platform::media {

// The input and stream are borrowed, so the MediaInput must outlive the reader; codec, packet and
// frame are owned. The FFmpeg free calls accept null, which lets open return early with an Impl
// only partly filled.
struct VideoFrameReader::Impl {
  MediaInput* input = nullptr;
  AVStream* stream = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  double fileStart = 0;
  bool draining = false;
  ~Impl() {
    TOLVAN_FFMPEG(av_frame_free)(&frame);
    TOLVAN_FFMPEG(av_packet_free)(&packet);
    TOLVAN_FFMPEG(avcodec_free_context)(&codec);
  }
};

VideoFrameReader::VideoFrameReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VideoFrameReader::~VideoFrameReader() = default;

std::unique_ptr<VideoFrameReader> VideoFrameReader::open(MediaInput& input, Error& error) {
  AVFormatContext* f = input.format();
  const AVCodec* decoder = nullptr;
  const int index = TOLVAN_FFMPEG(av_find_best_stream)(f, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (index < 0 || !decoder) {
    error =
        Error::described(kMediaErrorDomain, kMediaErrorDecoderNotFound, "The file has no video to decode.");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->input = &input;
  impl->stream = f->streams[index];
  const AVCodecParameters* p = impl->stream->codecpar;
  // The stated size is checked before a decoder is set up; next checks each decoded frame again,
  // since a stream can change size midway.
  if (p->width <= 0 || p->height <= 0 || p->width > MediaInput::kMaxSide ||
      p->height > MediaInput::kMaxSide) {
    error = Error::described(kMediaErrorDomain, kMediaErrorTooLarge, "The video is larger than allowed.");
    return nullptr;
  }
  impl->codec = TOLVAN_FFMPEG(avcodec_alloc_context3)(decoder);
  impl->packet = TOLVAN_FFMPEG(av_packet_alloc)();
  impl->frame = TOLVAN_FFMPEG(av_frame_alloc)();
  if (!impl->codec || !impl->packet || !impl->frame ||
      TOLVAN_FFMPEG(avcodec_parameters_to_context)(impl->codec, p) < 0) {
    error = Error::described(kMediaErrorDomain, kMediaErrorUnknown, "Out of memory.");
    return nullptr;
  }
  // Has to be set before avcodec_open2, which sets up the decoder's threads.
  impl->codec->thread_count = 2;
  if (TOLVAN_FFMPEG(avcodec_open2)(impl->codec, decoder, nullptr) < 0) {
    error = Error::described(kMediaErrorDomain, kMediaErrorDecoderNotFound, "The video cannot be decoded.");
    return nullptr;
  }
  // The container's start time is in microseconds: 500000 gives 0.5 s. A file that states none
  // counts from 0.
  impl->fileStart = f->start_time == AV_NOPTS_VALUE ? 0 : static_cast<double>(f->start_time) / AV_TIME_BASE;
  return std::unique_ptr<VideoFrameReader>(new VideoFrameReader(std::move(impl)));
}

int VideoFrameReader::streamIndex() const {
  return impl_->stream->index;
}

double VideoFrameReader::frameRate() const {
  const AVRational r = TOLVAN_FFMPEG(av_guess_frame_rate)(impl_->input->format(), impl_->stream, nullptr);
  return r.num > 0 && r.den > 0 ? av_q2d(r) : 0;
}

double VideoFrameReader::frameSeconds(const AVFrame* frame) const {
  const int64_t pts = frame->best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE) return 0;
  // With a time base of 1/600 and a file start of 0.5 s, timestamp 900 gives 1.5 - 0.5 = 1 s.
  return static_cast<double>(pts) * av_q2d(impl_->stream->time_base) - impl_->fileStart;
}

bool VideoFrameReader::seek(double seconds) {
  const AVRational tb = impl_->stream->time_base;
  // The reverse of frameSeconds: 1 s with a file start of 0.5 s and a time base of 1/600 gives
  // 900. Negative times count as 0, and an infinite one is refused before the cast to an integer.
  const double target = (std::max(0.0, seconds) + impl_->fileStart) / av_q2d(tb);
  if (!std::isfinite(target)) return false;
  // The flag asks for a keyframe at or before the target, so next may first return earlier frames;
  // callers pass over them by frameSeconds.
  if (TOLVAN_FFMPEG(av_seek_frame)(impl_->input->format(), impl_->stream->index, static_cast<int64_t>(target),
                                   AVSEEK_FLAG_BACKWARD) < 0)
    return false;
  // Without the flush the decoder would mix in frames from the old position, and once drained it
  // would accept no more packets.
  TOLVAN_FFMPEG(avcodec_flush_buffers)(impl_->codec);
  impl_->draining = false;
  return true;
}

AVFrame* VideoFrameReader::next() {
  Impl& m = *impl_;
  // One frame is reused for all calls, so the picture handed out last time is released here.
  TOLVAN_FFMPEG(av_frame_unref)(m.frame);
  while (true) {
    const int got = TOLVAN_FFMPEG(avcodec_receive_frame)(m.codec, m.frame);
    if (got == 0) {
      if (m.frame->width > MediaInput::kMaxSide || m.frame->height > MediaInput::kMaxSide) {
        error_ =
            Error::described(kMediaErrorDomain, kMediaErrorTooLarge, "The video is larger than allowed.");
        return nullptr;
      }
      return m.frame;
    }
    if (got == AVERROR_EOF) return nullptr;
    // EAGAIN only means that the decoder wants another packet; other errors end the reading.
    if (got != AVERROR(EAGAIN)) {
      error_ = Error::described(kMediaErrorDomain, kMediaErrorUnknown, "The video could not be decoded.");
      return nullptr;
    }
    if (m.draining) return nullptr;
    const int read = TOLVAN_FFMPEG(av_read_frame)(m.input->format(), m.packet);
    if (read < 0) {
      m.draining = true;
      // A null packet announces the end of input; the loop then collects the frames the decoder
      // held back, until AVERROR_EOF.
      TOLVAN_FFMPEG(avcodec_send_packet)(m.codec, nullptr);
      continue;
    }
    if (m.packet->stream_index == m.stream->index) TOLVAN_FFMPEG(avcodec_send_packet)(m.codec, m.packet);
    TOLVAN_FFMPEG(av_packet_unref)(m.packet);
  }
}

std::shared_ptr<ui::Image> VideoFrameReader::uprightImage(const AVFrame* frame, const TrackTransform& t,
                                                          int width, int height) {
  if (!frame || width <= 0 || height <= 0 || width > MediaInput::kMaxSide || height > MediaInput::kMaxSide)
    return nullptr;
  const bool quarter = t.isQuarterTurn();
  // Scaled first at the stored orientation, then turned.
  const int sw = quarter ? height : width;
  // For an upright 90 × 160 with a quarter turn the scaler makes 160 × 90, so the turn only moves
  // pixels.
  const int sh = quarter ? width : height;
  SwsContext* scaler =
      TOLVAN_FFMPEG(sws_getContext)(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                    sw, sh, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler) return nullptr;
  auto stored = std::make_shared<ui::Image>(sw, sh);
  uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(stored->mutableData()), nullptr, nullptr, nullptr};
  int stride[4] = {stored->stride(), 0, 0, 0};
  TOLVAN_FFMPEG(sws_scale)(scaler, frame->data, frame->linesize, 0, frame->height, dst, stride);
  TOLVAN_FFMPEG(sws_freeContext)(scaler);
  // A transform that is neither a quarter nor a half turn gives the scaled picture unturned.
  const bool half = t.a == -1 && t.d == -1;
  if (!quarter && !half) return stored;
  auto out = std::make_shared<ui::Image>(width, height);
  const uint32_t* src = stored->data();
  uint32_t* o = out->mutableData();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int sx, sy;
      if (half) {
        sx = sw - 1 - x;
        sy = sh - 1 - y;
      } else if (t.b == 1) {  // a clockwise quarter turn
        // Output (0, 0) reads (0, sh - 1): the stored bottom left corner becomes the top left.
        sx = y;
        sy = sh - 1 - x;
      } else {
        // The opposite turn: output (0, 0) reads (sw - 1, 0), the stored top right corner.
        sx = sw - 1 - y;
        sy = x;
      }
      o[static_cast<size_t>(y) * width + x] = src[static_cast<size_t>(sy) * sw + sx];
    }
  return out;
}

}  // namespace platform::media

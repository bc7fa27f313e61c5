/*
 * Turns an HLS stream or a single media file into BGRA pictures with times counted from 0. An open
 * method gets the bytes, hands them to libavformat through an in-memory I/O context and sets up
 * the video decoder; after that, next or decodeOnly pulls one picture per call, and seek moves the
 * position. Whatever an HLS stream names is downloaded whole by a callback, inside libavformat's
 * own calls, so opening and decoding may block on the network. Errors are kept: after a failure or
 * the end of the stream, decoding calls return nothing until a seek succeeds, where one is
 * possible.
 */
#include "platform/media/StreamDecoder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "platform/ffmpeg/FFmpegLibraries.h"
#include "platform/media/MediaFetcher.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageBufferPool.h"

namespace platform::media {

namespace {

constexpr int kStreamDecoderIOBufferSize = 32 * 1024;

// A fetched resource served to libavformat from memory.
struct MemorySource {
  std::string data;
  size_t position = 0;
};

int readMemory(void* opaque, uint8_t* buffer, int size) {
  auto* source = static_cast<MemorySource*>(opaque);
  // Cannot wrap, because seekMemory keeps the position between 0 and the size.
  const size_t left = source->data.size() - source->position;
  if (left == 0) return AVERROR_EOF;
  const size_t n = std::min(left, static_cast<size_t>(size));
  std::memcpy(buffer, source->data.data() + source->position, n);
  source->position += n;
  return static_cast<int>(n);
}

int64_t seekMemory(void* opaque, int64_t offset, int whence) {
  auto* source = static_cast<MemorySource*>(opaque);
  const auto size = static_cast<int64_t>(source->data.size());
  // A question about the size, not a move, so the position stays as it is.
  if (whence & AVSEEK_SIZE) return size;
  int64_t target = offset;
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      break;
    case SEEK_CUR:
      target += static_cast<int64_t>(source->position);
      break;
    case SEEK_END:
      target += size;
      break;
    default:
      return -1;
  }
  // Equal to the size is allowed and makes the next read report end of file.
  if (target < 0 || target > size) return -1;
  source->position = static_cast<size_t>(target);
  return target;
}

// Takes over the bytes and returns a context that owns them, or null with everything freed. The
// result must be released by freeMemoryContext, since libavformat does not know about the
// MemorySource.
AVIOContext* memoryContext(std::string bytes) {
  auto* buffer = static_cast<uint8_t*>(TOLVAN_FFMPEG(av_malloc)(kStreamDecoderIOBufferSize));
  if (!buffer) return nullptr;
  auto* source = new MemorySource{std::move(bytes), 0};
  AVIOContext* pb = TOLVAN_FFMPEG(avio_alloc_context)(buffer, kStreamDecoderIOBufferSize, 0, source,
                                                      &readMemory, nullptr, &seekMemory);
  if (!pb) {
    TOLVAN_FFMPEG(av_free)(buffer);
    delete source;
  }
  return pb;
}

// Only for contexts made by memoryContext, because `opaque` is deleted as a MemorySource. The
// pointer is null afterwards, so a second call does nothing.
void freeMemoryContext(AVIOContext*& pb) {
  if (!pb) return;
  delete static_cast<MemorySource*>(pb->opaque);
  // The buffer is taken from the context, as libavformat may have replaced the one allocated at
  // the start.
  TOLVAN_FFMPEG(av_freep)(&pb->buffer);
  TOLVAN_FFMPEG(avio_context_free)(&pb);
}

bool looksLikePlaylist(const std::string& url) {
  auto end = url.find_first_of("?#");
  const std::string path = url.substr(0, end);
  return path.size() >= 5 && (path.ends_with(".m3u8") || path.ends_with(".m3u"));
}

void quietFFmpeg() {
  // FFmpeg's own lines name URLs with their secrets; our errors are values.
  static const bool once = [] {
    TOLVAN_FFMPEG(av_log_set_level)(AV_LOG_QUIET);
    return true;
  }();
  (void)once;
}

}  // namespace

// Holds the FFmpeg objects and serves as the `opaque` pointer of the callbacks, so its address has
// to stay the same while a format context is open.
struct StreamDecoder::Impl {
  DecodeLimits limits;
  // A reference to the caller's flag, which therefore must outlive the decoder.
  const std::atomic<bool>& cancelled;
  AVFormatContext* format = nullptr;
  // The context of the bytes first opened. libavformat does not free custom I/O, so it is kept
  // here for the destructor.
  AVIOContext* rootIO = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int videoStream = -1;
  // Set by the opener callback, which can return only an error number to libavformat. Callers
  // prefer this detailed error to their general one, and its presence also interrupts the demuxer.
  std::optional<Error> fetchFailure;
  // The stream's first timestamp, so that times count from 0.
  double startSeconds = 0;
  // After a seek: pictures before this time are decoded but not handed out.
  std::optional<double> skipBefore;
  // The pictures handed out are made in the buffers of those already
  // dropped: a player holds a few queued and one shown, and drops one as
  // the next is decoded, so two kept buffers serve a steady stream.
  ui::ImageBufferPool pictures{2};

  Impl(DecodeLimits l, const std::atomic<bool>& c) : limits(l), cancelled(c) {}
  ~Impl() {
    // The FFmpeg free functions used here accept null, so a decoder that was never fully opened is
    // destroyed the same way. The format is closed before rootIO because the demuxer reads from
    // it.
    TOLVAN_FFMPEG(sws_freeContext)(scaler);
    TOLVAN_FFMPEG(av_frame_free)(&frame);
    TOLVAN_FFMPEG(av_packet_free)(&packet);
    TOLVAN_FFMPEG(avcodec_free_context)(&codec);
    if (format) TOLVAN_FFMPEG(avformat_close_input)(&format);
    freeMemoryContext(rootIO);
  }

  // libavformat's opener of playlists and segments.
  static int open(AVFormatContext* s, AVIOContext** pb, const char* url, int flags, AVDictionary**) {
    auto* self = static_cast<Impl*>(s->opaque);
    // Writing is refused: media is only ever read through this opener.
    if (!self || (flags & AVIO_FLAG_WRITE) || !url) return AVERROR(EPERM);
    const std::string target(url);
    if (!isHTTPURL(target)) {
      self->fetchFailure = Error::described(kMediaErrorDomain, kMediaErrorContentUnavailable,
                                            "Only http and https media can be opened.");
      return AVERROR(EPERM);
    }
    // Whatever does not look like a playlist falls under the segment cap.
    const size_t limit =
        looksLikePlaylist(target) ? self->limits.maxPlaylistBytes : self->limits.maxSegmentBytes;
    // Downloads the whole resource before returning, so a call such as av_read_frame can block for
    // as long as that takes. The cancel flag is watched inside.
    FetchResult fetched = fetchResource(target, limit, self->cancelled);
    if (!fetched.ok) {
      // A cancelled fetch leaves no failure behind; next recognises it by the flag and reports a
      // cancellation instead.
      if (!fetched.cancelled) self->fetchFailure = failure(fetched);
      return AVERROR(EIO);
    }
    *pb = memoryContext(std::move(fetched.body));
    return *pb ? 0 : AVERROR(ENOMEM);
  }
  static int close(AVFormatContext*, AVIOContext* pb) {
    freeMemoryContext(pb);
    return 0;
  }
  // A failed fetch ends the demuxer's waiting too: it would otherwise skip
  // the segment and wait for the next one, hiding the failure.
  static int interrupted(void* opaque) {
    auto* self = static_cast<Impl*>(opaque);
    return self->cancelled.load() || self->fetchFailure ? 1 : 0;
  }

  // Size is tested first, because an oversized body usually comes with a successful status. Having
  // no answer at all (status 0) ends in the general message.
  static Error failure(const FetchResult& fetched) {
    if (fetched.tooLarge)
      return Error::described(kMediaErrorDomain, kMediaErrorTooLarge, "The media resource is too large.");
    if (fetched.status >= 400)
      return Error::described(kMediaErrorDomain, kMediaErrorContentUnavailable,
                              "The server answered " + std::to_string(fetched.status) + ".");
    return Error::described(kMediaErrorDomain, kMediaErrorContentUnavailable,
                            "The media could not be loaded.");
  }

  // The part common to all open methods, run once the format context is open. Returns none on
  // success; the caller has to store a returned error in error_, which is what stops later
  // decoding.
  std::optional<Error> openDecoder() {
    if (TOLVAN_FFMPEG(avformat_find_stream_info)(format, nullptr) < 0)
      return fetchFailure.value_or(Error::described(kMediaErrorDomain, kMediaErrorFormatNotRecognized,
                                                    "The stream has no readable media."));
    const AVCodec* decoder = nullptr;
    videoStream = TOLVAN_FFMPEG(av_find_best_stream)(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (videoStream < 0 || !decoder)
      return Error::described(kMediaErrorDomain, kMediaErrorDecoderNotFound,
                              "The stream has no playable video.");
    const AVCodecParameters* par = format->streams[videoStream]->codecpar;
    // Refuses by the declared size before a decoder exists. next checks again, since pictures may
    // turn out differently.
    if (par->width > limits.maxWidth || par->height > limits.maxHeight)
      return Error::described(kMediaErrorDomain, kMediaErrorTooLarge, "The video is larger than allowed.");
    // Makes the demuxer drop the packets of audio and other streams, so they are not handed out
    // only to be thrown away.
    for (unsigned i = 0; i < format->nb_streams; ++i)
      if (static_cast<int>(i) != videoStream) format->streams[i]->discard = AVDISCARD_ALL;
    // start_time counts in units of AV_TIME_BASE, a millionth of a second: 1400000 gives 1.4.
    if (format->start_time != AV_NOPTS_VALUE)
      startSeconds = static_cast<double>(format->start_time) / AV_TIME_BASE;
    codec = TOLVAN_FFMPEG(avcodec_alloc_context3)(decoder);
    if (!codec || TOLVAN_FFMPEG(avcodec_parameters_to_context)(codec, par) < 0 ||
        TOLVAN_FFMPEG(avcodec_open2)(codec, decoder, nullptr) < 0)
      return Error::described(kMediaErrorDomain, kMediaErrorDecoderNotFound, "The video cannot be decoded.");
    packet = TOLVAN_FFMPEG(av_packet_alloc)();
    frame = TOLVAN_FFMPEG(av_frame_alloc)();
    return std::nullopt;
  }

  // Converts a timestamp to seconds from the stream's start. With a time base of 1/90000, a pts of
  // 216000 is 2.4 s, and with startSeconds 1.4 the result is 1.0. A picture without a timestamp
  // gets 0.
  double frameSeconds(const AVFrame* f) const {
    const AVRational tb = format->streams[videoStream]->time_base;
    const int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    return pts == AV_NOPTS_VALUE ? 0 : static_cast<double>(pts) * av_q2d(tb) - startSeconds;
  }

  // Like decodeOne, but passes over the pictures before a seek's target.
  int decodeNext() {
    while (true) {
      const int got = decodeOne();
      // End and failure are returned at once, even while a seek's target has not been reached.
      if (got != 1 || !skipBefore) return got;
      // Half a millisecond of slack for timestamps rounded to the time base.
      if (frameSeconds(frame) + 5e-4 >= *skipBefore) {
        skipBefore.reset();
        return 1;
      }
      TOLVAN_FFMPEG(av_frame_unref)(frame);
    }
  }

  // 1: a picture is in `frame`; 0: end of stream; -1: failure (error set by caller).
  int decodeOne() {
    // The decoder is emptied before it is fed, because one packet can yield no picture or several.
    // Only when it asks for more input is another packet read.
    while (true) {
      // Looked at in each round, so that a long run of skipped pictures can also be stopped.
      if (cancelled.load()) return -1;
      const int got = TOLVAN_FFMPEG(avcodec_receive_frame)(codec, frame);
      if (got == 0) return 1;
      if (got == AVERROR_EOF) return 0;
      if (got != AVERROR(EAGAIN)) return -1;
      const int read = TOLVAN_FFMPEG(av_read_frame)(format, packet);
      // Comes before the value of `read` is examined: an interrupted demuxer may report an end of
      // file, which would pass a failed download off as a normal end.
      if (fetchFailure) return -1;
      if (read == AVERROR_EOF) {
        // A null packet starts draining. Pictures still held back by the decoder come out in the
        // next rounds, then AVERROR_EOF ends the loop with 0.
        TOLVAN_FFMPEG(avcodec_send_packet)(codec, nullptr);
        continue;
      }
      if (read < 0) return -1;
      if (packet->stream_index == videoStream) {
        const int sent = TOLVAN_FFMPEG(avcodec_send_packet)(codec, packet);
        // av_read_frame hands over a reference with each packet; it is released whatever the
        // decoder answered.
        TOLVAN_FFMPEG(av_packet_unref)(packet);
        // A damaged packet is skipped; the decoder recovers at the next key frame.
        if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA) return -1;
      } else {
        TOLVAN_FFMPEG(av_packet_unref)(packet);
      }
    }
  }
};

StreamDecoder::StreamDecoder(DecodeLimits limits, const std::atomic<bool>& cancelled)
    : impl_(std::make_unique<Impl>(limits, cancelled)) {
  quietFFmpeg();
}

StreamDecoder::~StreamDecoder() = default;

// Fetches the playlist itself and then lets libavformat's HLS demuxer work through it, with
// Impl::open supplying whatever the playlist names. Returns none on success.
std::optional<Error> StreamDecoder::openHLS(const std::string& url) {
  // Stores the error as well as returning it, so later decoding calls see that the stream is
  // unusable.
  auto fail = [this](Error e) {
    error_ = e;
    return error_;
  };
  if (!isHTTPURL(url))
    return fail(Error::described(kMediaErrorDomain, kMediaErrorContentUnavailable,
                                 "Only http and https streams can be opened."));
  // Loading the first playlist here, ahead of libavformat, keeps the exact reason of a failure:
  // cancelled, too large or the server's status.
  FetchResult playlist = fetchResource(url, impl_->limits.maxPlaylistBytes, impl_->cancelled);
  if (!playlist.ok)
    return fail(playlist.cancelled ? Error(kURLErrorDomain, kURLErrorCancelled) : Impl::failure(playlist));
  // The tag an HLS playlist must begin with; an HTML page answered with status 200 stops here.
  if (!playlist.body.starts_with("#EXTM3U"))
    return fail(
        Error::described(kMediaErrorDomain, kMediaErrorFormatNotRecognized, "The playlist is malformed."));
  impl_->format = TOLVAN_FFMPEG(avformat_alloc_context)();
  impl_->rootIO = memoryContext(std::move(playlist.body));
  if (!impl_->format || !impl_->rootIO)
    return fail(Error::described(kMediaErrorDomain, kMediaErrorUnknown, "Out of memory."));
  // With `pb` set, libavformat reads the playlist from memory. The URL passed to
  // avformat_open_input then serves as the base for relative addresses in it.
  impl_->format->pb = impl_->rootIO;
  impl_->format->flags |= AVFMT_FLAG_CUSTOM_IO;
  // Impl::open finds its Impl through this pointer, so it is set before avformat_open_input, which
  // may already open further playlists.
  impl_->format->opaque = impl_.get();
  impl_->format->io_open = &Impl::open;
  impl_->format->io_close2 = &Impl::close;
  impl_->format->interrupt_callback = {&Impl::interrupted, impl_.get()};
  AVDictionary* options = nullptr;
  // Our opener hands out plain memory contexts: no persistent HTTP tricks.
  TOLVAN_FFMPEG(av_dict_set)(&options, "http_persistent", "0", 0);
  TOLVAN_FFMPEG(av_dict_set)(&options, "http_multiple", "0", 0);
  TOLVAN_FFMPEG(av_dict_set)(&options, "protocol_whitelist", "http,https", 0);
  const AVInputFormat* hls = TOLVAN_FFMPEG(av_find_input_format)("hls");
  const int opened = TOLVAN_FFMPEG(avformat_open_input)(&impl_->format, url.c_str(), hls, &options);
  // Options that were not consumed remain in the dictionary, so it is freed on success and failure
  // alike.
  TOLVAN_FFMPEG(av_dict_free)(&options);
  if (opened < 0) {
    impl_->format = nullptr;  // freed by avformat_open_input
    // If a nested playlist or segment could not be loaded, that is the real cause and is reported
    // in place of a malformed playlist.
    return fail(impl_->fetchFailure.value_or(
        Error::described(kMediaErrorDomain, kMediaErrorFormatNotRecognized, "The playlist is malformed.")));
  }
  if (auto e = impl_->openDecoder()) return fail(*e);
  return std::nullopt;
}

// Chooses the way in by the URL: a playlist goes to openHLS, other HTTP media is downloaded whole,
// and a file inside the app's data root is read from disk. Since the whole file sits in memory,
// maxFileBytes also bounds the memory used.
std::optional<Error> StreamDecoder::openURL(const std::string& url) {
  if (isHTTPURL(url) && looksLikePlaylist(url)) return openHLS(url);
  FetchResult file;
  if (isHTTPURL(url)) {
    file = fetchResource(url, impl_->limits.maxFileBytes, impl_->cancelled);
  } else if (auto path = localMediaPath(url)) {
    file = readLocalFile(*path, impl_->limits.maxFileBytes);
  } else {
    error_ = Error::described(kMediaErrorDomain, kMediaErrorContentUnavailable,
                              "Only http and https media and the app's own files can be opened.");
    return error_;
  }
  if (!file.ok) {
    error_ = file.cancelled ? Error(kURLErrorDomain, kURLErrorCancelled) : Impl::failure(file);
    return error_;
  }
  return openMemoryFile(std::move(file.body));
}

// Opens a complete file of a format that libavformat detects from its content. Unlike openHLS, it
// lets the demuxer open nothing further.
std::optional<Error> StreamDecoder::openMemoryFile(std::string bytes) {
  impl_->format = TOLVAN_FFMPEG(avformat_alloc_context)();
  impl_->rootIO = memoryContext(std::move(bytes));
  if (!impl_->format || !impl_->rootIO) {
    error_ = Error::described(kMediaErrorDomain, kMediaErrorUnknown, "Out of memory.");
    return error_;
  }
  impl_->format->pb = impl_->rootIO;
  impl_->format->flags |= AVFMT_FLAG_CUSTOM_IO;
  impl_->format->opaque = impl_.get();
  // A file may name other resources (a playlist, a reference movie): none is opened.
  impl_->format->io_open = [](AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
  };
  impl_->format->interrupt_callback = {&Impl::interrupted, impl_.get()};
  if (TOLVAN_FFMPEG(avformat_open_input)(&impl_->format, nullptr, nullptr, nullptr) < 0) {
    // avformat_open_input frees the context when it fails; a pointer left behind would be closed
    // again by Impl's destructor. rootIO is still freed there.
    impl_->format = nullptr;
    error_ =
        Error::described(kMediaErrorDomain, kMediaErrorFormatNotRecognized, "The media file is malformed.");
    return error_;
  }
  // Playlists and segment lists only come through openHLS with its opener.
  const std::string name = impl_->format->iformat ? impl_->format->iformat->name : "";
  if (name == "hls" || name == "concat" || name == "image2") {
    error_ = Error::described(kMediaErrorDomain, kMediaErrorFormatNotRecognized, "Not a media file.");
    return error_;
  }
  if (auto e = impl_->openDecoder()) error_ = e;
  return error_;
}

// None until a decoder exists, and none for streams of unknown length, which seek takes as live.
std::optional<double> StreamDecoder::duration() const {
  const AVFormatContext* f = impl_->format;
  if (!f || !impl_->codec || f->duration == AV_NOPTS_VALUE || f->duration <= 0) return std::nullopt;
  const double seconds = static_cast<double>(f->duration) / AV_TIME_BASE;
  if (!std::isfinite(seconds)) return std::nullopt;
  return seconds;
}

// Goes to a key frame at or before the target and leaves the rest to decodeNext, which drops the
// pictures in between. On success the end and any stored error are cleared, so decoding can go on.
bool StreamDecoder::seek(double seconds) {
  // Having reached the end does not prevent a seek, so a finished video can be played again.
  if (!impl_->codec || (error_ && !ended_) || !std::isfinite(seconds)) return false;
  if (!duration()) return false;  // a live stream has nowhere to seek to
  const double target = std::max(0.0, seconds);
  // Turns our zero-based seconds back into the stream's clock: 2.0 with startSeconds 1.4 becomes
  // 3400000. Stream index -1 below means that the value is in AV_TIME_BASE units.
  const auto ts = static_cast<int64_t>((target + impl_->startSeconds) * AV_TIME_BASE);
  // Passing `ts` as the upper bound too keeps the landing point from lying after the target.
  // av_seek_frame is the second attempt if the first call fails.
  if (TOLVAN_FFMPEG(avformat_seek_file)(impl_->format, -1, INT64_MIN, ts, ts, AVSEEK_FLAG_BACKWARD) < 0 &&
      TOLVAN_FFMPEG(av_seek_frame)(impl_->format, -1, ts, AVSEEK_FLAG_BACKWARD) < 0)
    return false;
  // The seek may have fetched a segment, and a failure there counts even if the call itself
  // reported success.
  if (impl_->fetchFailure) {
    error_ = impl_->fetchFailure;
    return false;
  }
  // Discards pictures and references from the old position, and takes the decoder out of draining
  // if the end had been reached; without this it would accept no more packets.
  TOLVAN_FFMPEG(avcodec_flush_buffers)(impl_->codec);
  ended_ = false;
  error_.reset();
  // Stored on the same zero-based scale that frameSeconds returns, so the two can be compared
  // directly.
  impl_->skipBefore = target;
  return true;
}

// Opens bytes with the MPEG-TS demuxer named outright, without detecting the format first.
std::optional<Error> StreamDecoder::openMemory(std::string bytes) {
  impl_->format = TOLVAN_FFMPEG(avformat_alloc_context)();
  impl_->rootIO = memoryContext(std::move(bytes));
  impl_->format->pb = impl_->rootIO;
  impl_->format->flags |= AVFMT_FLAG_CUSTOM_IO;
  const AVInputFormat* ts = TOLVAN_FFMPEG(av_find_input_format)("mpegts");
  if (TOLVAN_FFMPEG(avformat_open_input)(&impl_->format, nullptr, ts, nullptr) < 0) {
    impl_->format = nullptr;
    error_ = Error::described(kMediaErrorDomain, kMediaErrorFormatNotRecognized, "Not an MPEG-TS stream.");
    return error_;
  }
  if (auto e = impl_->openDecoder()) error_ = e;
  return error_;
}

// Advances by one picture like next, but without converting it to BGRA or making an image. A
// seek's target is honoured here too.
bool StreamDecoder::decodeOnly() {
  if (!impl_->codec || error_ || ended_) return false;
  const int got = impl_->decodeNext();
  if (got == 1) {
    TOLVAN_FFMPEG(av_frame_unref)(impl_->frame);
    return true;
  }
  if (got == 0)
    ended_ = true;
  else
    error_ = impl_->fetchFailure.value_or(
        Error::described(kMediaErrorDomain, kMediaErrorUnknown, "The stream could not be read."));
  return false;
}

std::optional<DecodedFrame> StreamDecoder::next() {
  // The end and errors are lasting states, so repeated calls return none without touching the
  // demuxer.
  if (!impl_->codec || error_ || ended_) return std::nullopt;
  const int got = impl_->decodeNext();
  if (got != 1) {
    // decodeNext answers -1 for a cancellation and for a failure alike; the flag tells them apart
    // here. At the end only ended_ is set, so a caller can distinguish it from an error.
    if (got == 0)
      ended_ = true;
    else if (impl_->cancelled.load())
      error_ = Error(kURLErrorDomain, kURLErrorCancelled);
    else
      error_ = impl_->fetchFailure.value_or(
          Error::described(kMediaErrorDomain, kMediaErrorUnknown, "The stream could not be read."));
    return std::nullopt;
  }
  AVFrame* f = impl_->frame;
  // The size can change in the middle of a stream, so each picture is checked before an image of
  // that size is made.
  if (f->width <= 0 || f->height <= 0 || f->width > impl_->limits.maxWidth ||
      f->height > impl_->limits.maxHeight) {
    TOLVAN_FFMPEG(av_frame_unref)(f);
    error_ = Error::described(kMediaErrorDomain, kMediaErrorTooLarge, "The video is larger than allowed.");
    return std::nullopt;
  }
  // Reuses the scaler while size and pixel format stay the same, and otherwise frees it and makes
  // a new one, so the result has to be stored back. Source and target sizes are equal: only the
  // pixel format is converted.
  impl_->scaler = TOLVAN_FFMPEG(sws_getCachedContext)(
      impl_->scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width, f->height,
      AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!impl_->scaler) {
    TOLVAN_FFMPEG(av_frame_unref)(f);
    error_ =
        Error::described(kMediaErrorDomain, kMediaErrorDecoderNotFound, "The picture format is unsupported.");
    return std::nullopt;
  }
  DecodedFrame out;
  out.image = impl_->pictures.makeImage(f->width, f->height);
  // Native-endian ARGB32 is BGRA in memory on this platform's little-endian machines.
  uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(out.image->mutableData()), nullptr, nullptr, nullptr};
  // The image's own stride is used, since its rows may be longer than four bytes per pixel times
  // the width.
  int dstStride[4] = {out.image->stride(), 0, 0, 0};
  TOLVAN_FFMPEG(sws_scale)(impl_->scaler, f->data, f->linesize, 0, f->height, dst, dstStride);
  // Read before the unref on the next line, which resets the frame's timestamps.
  out.seconds = impl_->frameSeconds(f);
  TOLVAN_FFMPEG(av_frame_unref)(f);
  return out;
}

// Known from the stream's parameters as soon as an open method succeeds, before any picture is
// decoded; 0 until there is a decoder.
int StreamDecoder::width() const {
  return impl_->codec ? impl_->codec->width : 0;
}
int StreamDecoder::height() const {
  return impl_->codec ? impl_->codec->height : 0;
}

}  // namespace platform::media

/*
 * Opens a media file, from disk or from bytes in memory, so that libavformat reads it only through
 * the callbacks here. openFile and openBytes each build a Source, wrap it in an AVIOContext and
 * pass the half-built MediaInput to open, which attaches the context, detects the format and reads
 * the stream information. From the moment the AVIOContext exists, the MediaInput's destructor is
 * responsible for the Source behind it, so an early return from open cleans up by itself. Failures
 * come back as a null pointer with the reason in `error`.
 */
#include "platform/media/MediaInput.h"

#include <cstdio>
#include <cstring>
#include <string_view>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include "platform/ffmpeg/FFmpegLibraries.h"
#include "platform/media/StreamDecoder.h"

namespace platform::media {

namespace {

constexpr int kIOBufferSize = 64 * 1024;

// What our AVIOContext reads from: a file of its own, or bytes in memory.
struct Source {
  // Owned, and closed by the destructor. When null, reads come from `bytes` at `position` instead.
  std::FILE* file = nullptr;
  std::string bytes;
  size_t position = 0;
  int64_t size = 0;
  ~Source() {
    if (file) std::fclose(file);
  }
};

int readSource(void* opaque, uint8_t* buffer, int size) {
  auto* s = static_cast<Source*>(opaque);
  if (s->file) {
    const size_t n = std::fread(buffer, 1, static_cast<size_t>(size), s->file);
    if (n == 0) return AVERROR_EOF;
    return static_cast<int>(n);
  }
  // Cannot wrap below zero, because seekSource refuses a position past the end.
  const size_t left = s->bytes.size() - s->position;
  if (left == 0) return AVERROR_EOF;
  const size_t n = std::min(left, static_cast<size_t>(size));
  std::memcpy(buffer, s->bytes.data() + s->position, n);
  s->position += n;
  return static_cast<int>(n);
}

int64_t seekSource(void* opaque, int64_t offset, int whence) {
  auto* s = static_cast<Source*>(opaque);
  // libavformat asks for the total size this way; nothing may move.
  if (whence & AVSEEK_SIZE) return s->size;
  int64_t current = s->file ? static_cast<int64_t>(std::ftell(s->file)) : static_cast<int64_t>(s->position);
  int64_t target = offset;
  // AVSEEK_FORCE is only a hint that may be combined with the origin, so it is masked out before
  // the comparison.
  switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
      break;
    case SEEK_CUR:
      target += current;
      break;
    case SEEK_END:
      target += s->size;
      break;
    default:
      return -1;
  }
  // The end itself is a valid position, where the next read gives end of file. In a source of 100
  // bytes, SEEK_END with -10 lands on 90 and with +1 is refused.
  if (target < 0 || target > s->size) return -1;
  if (s->file) {
    if (std::fseek(s->file, static_cast<long>(target), SEEK_SET) != 0) return -1;
  } else {
    s->position = static_cast<size_t>(target);
  }
  return target;
}

// Polled by libavformat during blocking work; 1 makes it give up. The flag is null for openBytes
// and for an openFile call without one, and then nothing is interrupted.
int mediaInputInterrupted(void* opaque) {
  auto* flag = static_cast<const std::atomic<bool>*>(opaque);
  return flag && flag->load() ? 1 : 0;
}

}  // namespace

void quietMediaLog() {
  // A function-local static is initialised once even when several threads arrive together, so
  // later calls cost next to nothing.
  static const bool once = [] {
    TOLVAN_FFMPEG(av_log_set_level)(AV_LOG_QUIET);
    return true;
  }();
  (void)once;
}

MediaInput::~MediaInput() {
  // The demuxer goes first, as it may still refer to the I/O context. With AVFMT_FLAG_CUSTOM_IO it
  // leaves that context alone, so the Source, the buffer and the context are freed below.
  if (format_) TOLVAN_FFMPEG(avformat_close_input)(&format_);
  if (io_) {
    delete static_cast<Source*>(io_->opaque);
    // Freed through the context and not through the pointer first allocated, because libavformat
    // may have replaced the buffer meanwhile.
    TOLVAN_FFMPEG(av_freep)(&io_->buffer);
    TOLVAN_FFMPEG(avio_context_free)(&io_);
  }
}

std::unique_ptr<MediaInput> MediaInput::openFile(const std::filesystem::path& path, Error& error,
                                                 const std::atomic<bool>* cancelled) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || !std::filesystem::is_regular_file(path, ec)) {
    error = Error::described(kMediaErrorDomain, kMediaErrorContentUnavailable, "The file is not there.");
    return nullptr;
  }
  // Checked before anything is opened. The size is also kept in the Source, where it bounds seeks.
  if (size > kMaxFileBytes) {
    error = Error::described(kMediaErrorDomain, kMediaErrorTooLarge, "The file is larger than allowed.");
    return nullptr;
  }
  auto source = std::make_unique<Source>();
  source->file = std::fopen(path.c_str(), "rb");
  source->size = static_cast<int64_t>(size);
  if (!source->file) {
    error = Error::described(kMediaErrorDomain, kMediaErrorContentUnavailable, "The file cannot be read.");
    return nullptr;
  }
  std::unique_ptr<MediaInput> input(new MediaInput());
  input->cancelled_ = cancelled;
  auto* buffer = static_cast<uint8_t*>(TOLVAN_FFMPEG(av_malloc)(kIOBufferSize));
  if (buffer)
    input->io_ = TOLVAN_FFMPEG(avio_alloc_context)(buffer, kIOBufferSize, 0, source.get(), &readSource,
                                                   nullptr, &seekSource);
  // Without a context nobody has taken over the buffer, so it is freed here; av_free accepts null,
  // which covers a failed av_malloc. The Source is still held by its unique_ptr.
  if (!input->io_) {
    TOLVAN_FFMPEG(av_free)(buffer);
    error = Error::described(kMediaErrorDomain, kMediaErrorUnknown, "Out of memory.");
    return nullptr;
  }
  // The context's opaque pointer now owns the Source, and the MediaInput's destructor deletes it.
  // Keeping the unique_ptr would delete it twice.
  source.release();
  return open(std::move(input), error);
}

std::unique_ptr<MediaInput> MediaInput::openBytes(std::string bytes, Error& error) {
  auto source = std::make_unique<Source>();
  // Read before the move on the next line, which leaves `bytes` without its content.
  source->size = static_cast<int64_t>(bytes.size());
  source->bytes = std::move(bytes);
  std::unique_ptr<MediaInput> input(new MediaInput());
  auto* buffer = static_cast<uint8_t*>(TOLVAN_FFMPEG(av_malloc)(kIOBufferSize));
  if (buffer)
    input->io_ = TOLVAN_FFMPEG(avio_alloc_context)(buffer, kIOBufferSize, 0, source.get(), &readSource,
                                                   nullptr, &seekSource);
  if (!input->io_) {
    TOLVAN_FFMPEG(av_free)(buffer);
    error = Error::described(kMediaErrorDomain, kMediaErrorUnknown, "Out of memory.");
    return nullptr;
  }
  source.release();
  return open(std::move(input), error);
}

// Takes the input by value, so each early return destroys it along with its Source and context.
std::unique_ptr<MediaInput> MediaInput::open(std::unique_ptr<MediaInput> input, Error& error) {
  quietMediaLog();
  input->format_ = TOLVAN_FFMPEG(avformat_alloc_context)();
  if (!input->format_) {
    error = Error::described(kMediaErrorDomain, kMediaErrorUnknown, "Out of memory.");
    return nullptr;
  }
  input->format_->pb = input->io_;
  // Tells libavformat that `pb` belongs to us and must not be closed by it.
  input->format_->flags |= AVFMT_FLAG_CUSTOM_IO;
  // The file is all we read: nothing it names is opened.
  input->format_->io_open = [](AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
  };
  // The callback takes a plain void pointer, hence the const_cast; mediaInputInterrupted only
  // loads the flag.
  input->format_->interrupt_callback = {&mediaInputInterrupted,
                                        const_cast<std::atomic<bool>*>(input->cancelled_)};
  if (TOLVAN_FFMPEG(avformat_open_input)(&input->format_, nullptr, nullptr, nullptr) < 0) {
    // A failed avformat_open_input has already freed the context, so the destructor must find null
    // here. The I/O context is still ours and is freed there.
    input->format_ = nullptr;
    error =
        Error::described(kMediaErrorDomain, kMediaErrorFormatNotRecognized, "The media file is malformed.");
    return nullptr;
  }
  const std::string_view name = input->format_->iformat ? input->format_->iformat->name : "";
  // These demuxers treat the content as a list of other resources or as still pictures. The search
  // for "pipe" catches a whole family of names, such as "png_pipe" and "image2pipe".
  if (name == "hls" || name == "concat" || name == "image2" || name.find("pipe") != std::string_view::npos) {
    error = Error::described(kMediaErrorDomain, kMediaErrorFormatNotRecognized, "Not a media file.");
    return nullptr;
  }
  // Some formats carry their stream parameters in the packets rather than the header, so a part of
  // the file is read ahead here.
  if (TOLVAN_FFMPEG(avformat_find_stream_info)(input->format_, nullptr) < 0) {
    error =
        Error::described(kMediaErrorDomain, kMediaErrorFormatNotRecognized, "The media file is malformed.");
    return nullptr;
  }
  return input;
}

}  // namespace platform::media

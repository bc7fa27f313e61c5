// FFmpeg's libraries, opened with the first call that needs them, so that a
// process that never opens a video does not load them (README.md).
#pragma once

namespace platform::ffmpeg {

// The address of FFmpeg's function `name`, the five libraries opened on the
// first call. Ends the process, naming the library and the loader's reason,
// when one will not load or lacks the function. Thread-safe.
void* symbol(const char* name);

template <typename Function>
Function function(const char* name) {
  return reinterpret_cast<Function>(symbol(name));
}

}  // namespace platform::ffmpeg

// A call of FFmpeg's function: `TOLVAN_FFMPEG(av_frame_alloc)()`. The type is
// the function's own declaration from FFmpeg's header; the pointer is looked
// up once per call site.
#define TOLVAN_FFMPEG(name)                                                           \
  ([]() {                                                                             \
    static const auto found = ::platform::ffmpeg::function<decltype(&::name)>(#name); \
    return found;                                                                     \
  }())

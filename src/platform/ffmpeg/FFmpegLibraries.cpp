#include "platform/ffmpeg/FFmpegLibraries.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform::ffmpeg {
namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "FFmpeg: %s\n", what.c_str());
  std::abort();
}

// The libraries, by the names of the versions the tree was built against
// (cmake: TOLVAN_FFMPEG_SONAMES, "libavformat.so.59:libavcodec.so.59:..."),
// opened once and never closed: FFmpeg keeps process-long state (its codec
// lists, its log callback).
const std::vector<void*>& libraries() {
  static const std::vector<void*> handles = [] {
    std::vector<void*> opened;
    const std::string names = TOLVAN_FFMPEG_SONAMES;
    size_t start = 0;
    while (start <= names.size()) {
      const size_t end = std::min(names.find(':', start), names.size());
      const std::string name = names.substr(start, end - start);
      start = end + 1;
      if (name.empty()) continue;
      void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) {
        const char* why = ::dlerror();
        fail(name + " did not load (" + (why ? why : "unknown") + "); videos need it (scripts/install-deps)");
      }
      opened.push_back(handle);
    }
    return opened;
  }();
  return handles;
}

}  // namespace

void* symbol(const char* name) {
  for (void* handle : libraries()) {
    if (void* address = ::dlsym(handle, name)) return address;
  }
  fail(std::string("no library of ") + TOLVAN_FFMPEG_SONAMES + " has " + name);
}

}  // namespace platform::ffmpeg

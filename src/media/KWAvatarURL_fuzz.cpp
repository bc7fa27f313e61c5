// Arbitrary avatar id bytes to picture addresses: an id gives an address or
// none, never a crash; an address is always a web address with a host, and
// one that was not spelled out in the id lies under one of the configured
// bases.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "media/KWMediaManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  static const KWMediaManager::AvatarBases bases{"https://files.test/fileserver", "http://cdn.test/",
                                                 "mox/resource/avatar/", "https://avatar.test/avatar/user/",
                                                 42};
  const std::string id(reinterpret_cast<const char*>(data), size);
  for (bool thumbnail : {false, true}) {
    auto url = KWMediaManager::urlForAvatarIdWithBases(id, thumbnail, bases);
    if (!url) continue;
    if (!url->isHTTP() || url->host().empty()) std::abort();
    if (id.rfind("http", 0) == 0) continue;
    const std::string& text = url->absoluteString();
    if (text.rfind(bases.fileServer, 0) != 0 && text.rfind("http://cdn.test/mox/resource/avatar/", 0) != 0 &&
        text.rfind(bases.customAvatarBase, 0) != 0)
      std::abort();
  }
  return 0;
}

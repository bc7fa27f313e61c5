// Arbitrary image-upload replies: the address, the server's error, the
// parser's error or "image url missing", never a crash, and never an address
// together with an error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "forum/KWForumWebService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto url = tolvan::kwForumImageURLFromUploadReply(platform::Bytes(data, data + size));
  if (url.ok() && url->size() > size) std::abort();  // the address comes from the reply itself
  return 0;
}

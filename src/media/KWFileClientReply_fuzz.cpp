// Arbitrary file server replies through both reply records: the first byte
// picks the HTTP status (200 or a refusal), the rest is the body. A reply
// gives an item, never a crash; a refusal always carries its error and no
// data fields, a 200 reply never an error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "media/KWFileClientUploadHeaderResponseItem.h"
#include "media/KWFileClientUploadPartResponseItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  if (size == 0) return 0;
  const int status = data[0] % 2 == 0 ? 200 : 400 + data[0] % 200;
  const platform::Bytes body(data + 1, data + size);
  auto header = KWFileClientUploadHeaderResponseItem::itemFromData(body, status);
  auto part = KWFileClientUploadPartResponseItem::itemFromData(body, status);
  if (status == 200) {
    if (header.error || part.error) std::abort();
  } else {
    if (!header.error || !part.error || header.filename || part.requestID || header.fileExist) std::abort();
    if (header.error->domain().empty()) std::abort();
  }
  return 0;
}

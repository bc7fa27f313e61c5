#pragma once
// The file server's reply to one chunk: with status 200 the chunk it
// acknowledged ("ChunkID"), the file's name ("FileName") and the request id
// the next chunk goes under ("RequestID"); with any other status the refusal
// ("ErrorStr" as domain, "ErrorCode" as code). Never fails to make an item;
// absent or ill-typed fields stay unset.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"

namespace tolvan {

class KWFileClientUploadPartResponseItem {
 public:
  static KWFileClientUploadPartResponseItem itemFromData(const platform::Bytes& body, int statusCode);

  std::optional<std::string> requestID;
  std::optional<std::string> filename;
  int64_t chunkID = 0;
  std::optional<platform::Error> error;
};

}  // namespace tolvan

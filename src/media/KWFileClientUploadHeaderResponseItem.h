#pragma once
// The file server's reply to an upload's announce form: whether it already
// has the file, the name it gives the file and the request id the chunks go
// under; with a status other than 200 only the refusal ("ErrorStr" as the
// domain, "ErrorCode" as the code). Read from outside bytes: a body that is
// no JSON object, or fields of the wrong kind, leave the fields unset.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"

namespace tolvan {

// The domain of a refusal whose body names none.
inline constexpr const char* kKWFileClientErrorDomain = "com.tolvan.fileclient";

class KWFileClientUploadHeaderResponseItem {
 public:
  static KWFileClientUploadHeaderResponseItem itemFromData(const platform::Bytes& body, int statusCode);

  bool fileExist = false;
  std::optional<std::string> filename;
  std::optional<std::string> requestID;
  std::optional<platform::Error> error;
};

// The refusal of a non-200 reply (shared by both reply kinds).
platform::Error kwFileClientRefusal(const platform::Bytes& body, int statusCode);

}  // namespace tolvan
